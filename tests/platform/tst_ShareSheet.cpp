/*
 * Checks the sharing functions: mailUrlForText must build a mailto URL whose body survives
 * encoding and decoding exactly, writeTextFile must write UTF-8 bytes and report failure through
 * an optional error string, and menuForText must build a three-action menu owned by the given
 * window. The menu tests trigger each action and look at what it reached: the Pasteboard, a
 * FakeDesktop that records the address handed to a mail program (or has none registered), or a
 * file chosen in a file dialog. answerNextFileDialog has to be called before the save action is
 * triggered, because its answer is queued to run while that action waits on the dialog.
 */
#include "platform/Pasteboard.h"
#include "platform/ShareSheet.h"
#include "support/FakeDesktop.h"
#include "support/UserInput.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

namespace {

// A file that cannot be opened reads as an empty array.
QByteArray fileContents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Answers the next file dialog the way a user would who picks `path`.
void answerNextFileDialog(const QString& path)
{
    // A zero-delay timer runs only once an event loop turns, which here happens while the
    // triggered save action waits on its dialog. That is why the answer has to be queued before
    // the trigger.
    QTimer::singleShot(0, [path] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            // Only a visible file dialog is answered; hidden top-level widgets are skipped.
            if (dialog && dialog->isVisible()) {
                dialog->selectFile(path);
                // Through QDialog, where accepting is public; the file dialog still checks
                // the chosen name.
                static_cast<QDialog*>(dialog)->accept();
                return;
            }
        }
        // Reached only if no visible file dialog was open when the timer fired; it marks the
        // running test as failed.
        QFAIL("no file dialog was shown");
    });
}

} // namespace

class tst_ShareSheet : public QObject {
    Q_OBJECT

private slots:
    void mailBodyArrivesExactly_data();
    void mailBodyArrivesExactly();

    void writesTextAsUtf8Bytes_data();
    void writesTextAsUtf8Bytes();
    void writingReplacesLongerFile();
    void writingIntoMissingFolderFails();

    void menuOffersCopyEmailAndSave();
    void copyPutsTextOnPasteboard();
    void emailOpensMailProgramWithText();
    void emailWithoutMailProgramOffersTheText();
    void saveWritesChosenFile();
};

void tst_ShareSheet::mailBodyArrivesExactly_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("plain word") << QStringLiteral("Hello");
    QTest::newRow("spaces") << QStringLiteral("Buy milk and eggs");
    QTest::newRow("line breaks") << QStringLiteral("first\nsecond\r\nthird\n");
    QTest::newRow("ampersand and equals sign") << QStringLiteral("salt & pepper, a=b&c=d");
    QTest::newRow("number sign") << QStringLiteral("#todo item #2");
    QTest::newRow("question mark") << QStringLiteral("why? because?body=x");
    QTest::newRow("plus sign") << QStringLiteral("1+1 = 2");
    QTest::newRow("percent sign") << QStringLiteral("100% done, %20 stays");
    QTest::newRow("emoji") << QStringLiteral(
        "Paris \U0001F1EB\U0001F1F7 \U0001F468\u200D\U0001F467");
    // Empty text must still produce exactly one body item, with an empty value.
    QTest::newRow("empty") << QString();
}

void tst_ShareSheet::mailBodyArrivesExactly()
{
    QFETCH(QString, text);

    const QUrl url = ShareSheet::mailUrlForText(text);
    // What the mail program receives is the encoded form; it decodes that on its own.
    const QByteArray encoded = url.toEncoded();
    // Strict parsing rejects malformed percent sequences, so a body that only a lenient reader
    // could decode fails here.
    const QUrl received = QUrl::fromEncoded(encoded, QUrl::StrictMode);

    QVERIFY2(url.isValid(), qPrintable(url.errorString()));
    QCOMPARE(received.scheme(), QStringLiteral("mailto"));
    // No recipient goes into the path; the address is left for the user to fill in.
    QVERIFY(received.path().isEmpty());
    const QByteArray prefix("mailto:?body=");
    QVERIFY2(encoded.startsWith(prefix), encoded.constData());
    // Everything after "mailto:?body=" is the encoded body alone.
    const QByteArray body = encoded.sliced(prefix.size());
    // None of these characters may appear raw: '&', '=' and '?' would reshape the query, '#' would
    // start a fragment, whitespace breaks the URL, and form-style decoders read '+' as a space.
    for (const char special : {' ', '\n', '\r', '&', '#', '?', '+', '='})
        QVERIFY2(!body.contains(special), encoded.constData());
    const QUrlQuery query(received);
    // One item only: an unencoded '&' in the text would split the body into further items.
    QCOMPARE(query.queryItems().size(), 1);
    // Full decoding must give back the text itself. For the "%20 stays" row this holds only if '%'
    // was sent as %25, so that a literal "%20" comes back rather than a space.
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), text);
}

void tst_ShareSheet::writesTextAsUtf8Bytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("ascii") << QStringLiteral("note") << QByteArray("note");
    QTest::newRow("line breaks kept as typed")
        << QStringLiteral("a\nb\r\nc\n") << QByteArray("a\nb\r\nc\n");
    QTest::newRow("accented letters without byte order mark")
        << QStringLiteral("caf\u00e9") << QByteArray("caf\xc3\xa9");
    QTest::newRow("emoji as four bytes")
        << QStringLiteral("\U0001F600!") << QByteArray("\xf0\x9f\x98\x80!");
    QTest::newRow("empty text gives empty file") << QString() << QByteArray();
}

void tst_ShareSheet::writesTextAsUtf8Bytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("note.txt"));
    QString error;

    // The error string is passed so that a failed write shows its reason in the test output.
    QVERIFY2(ShareSheet::writeTextFile(path, text, &error), qPrintable(error));

    QCOMPARE(fileContents(path), bytes);
}

void tst_ShareSheet::writingReplacesLongerFile()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("note.txt"));

    // A null error pointer is accepted when the caller does not want the reason.
    QVERIFY(ShareSheet::writeTextFile(path, QStringLiteral("a long first version"), nullptr));
    QVERIFY(ShareSheet::writeTextFile(path, QStringLiteral("short"), nullptr));

    // The file holds only the five new bytes, so the earlier, longer content was truncated and not
    // merely overwritten at the start.
    QCOMPARE(fileContents(path), QByteArray("short"));
}

void tst_ShareSheet::writingIntoMissingFolderFails()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The parent folder does not exist, and writeTextFile must not create it.
    const QString path = folder.filePath(QStringLiteral("missing/note.txt"));
    QString error;

    QVERIFY(!ShareSheet::writeTextFile(path, QStringLiteral("text"), &error));

    QVERIFY(!error.isEmpty());
    // A failed write leaves no file behind.
    QVERIFY(!QFile::exists(path));
    // Failure must still be reported when no error string is passed.
    QVERIFY(!ShareSheet::writeTextFile(path, QStringLiteral("text"), nullptr));
}

void tst_ShareSheet::menuOffersCopyEmailAndSave()
{
    QWidget window;
    QMenu* menu = ShareSheet::menuForText(QStringLiteral("text"), &window);

    // The menu is a child of the window, so it is deleted with it.
    QCOMPARE(menu->parent(), &window);
    const QList<QAction*> actions = menu->actions();
    QCOMPARE(actions.size(), 3);
    // The other tests find the actions by these object names, so renaming one breaks them.
    QCOMPARE(actions.at(0)->objectName(), QStringLiteral("shareCopyAction"));
    QCOMPARE(actions.at(0)->text(), QStringLiteral("Copy"));
    QCOMPARE(actions.at(1)->objectName(), QStringLiteral("shareEmailAction"));
    // The label ends in the single ellipsis character "…", not three dots, and has to match
    // exactly.
    QCOMPARE(actions.at(1)->text(), QStringLiteral("Send by E-mail…"));
    QCOMPARE(actions.at(2)->objectName(), QStringLiteral("shareSaveAction"));
    QCOMPARE(actions.at(2)->text(), QStringLiteral("Save as Text File…"));
}

void tst_ShareSheet::copyPutsTextOnPasteboard()
{
    QWidget window;
    const QString text = QStringLiteral("Shopping\n- milk \U0001F95B");
    // Seeded with other text so a copy action that did nothing cannot pass on a value left by an
    // earlier test.
    Pasteboard::setString(QStringLiteral("something else"));
    QMenu* menu = ShareSheet::menuForText(text, &window);

    menu->findChild<QAction*>(QStringLiteral("shareCopyAction"))->trigger();

    QCOMPARE(Pasteboard::string(), text);
}

void tst_ShareSheet::emailOpensMailProgramWithText()
{
    FakeDesktop desktop;
    // The fake desktop answers mailto addresses only once a mail program is registered.
    QVERIFY(desktop.registerMailProgram());
    QWidget window;
    const QString text = QStringLiteral("Dinner & drinks?\n#friday");
    QMenu* menu = ShareSheet::menuForText(text, &window);

    menu->findChild<QAction*>(QStringLiteral("shareEmailAction"))->trigger();

    // The address reaches the desktop asynchronously, so the test polls for up to 15 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(desktop.receivedAddress().has_value(), 15000);
    // An encoded URL is pure ASCII, so Latin-1 conversion loses nothing.
    const QUrl opened = QUrl::fromEncoded(desktop.receivedAddress()->toLatin1());
    QCOMPARE(opened.scheme(), QStringLiteral("mailto"));
    QCOMPARE(QUrlQuery(opened).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), text);
    // With a mail program present, no alert may appear.
    QVERIFY(!window.findChild<QMessageBox*>());
}

void tst_ShareSheet::emailWithoutMailProgramOffersTheText()
{
    FakeDesktop desktop; // knows no mail program
    QWidget window;
    // The window is shown so the alert raised from the menu has a visible parent to appear over.
    window.show();
    const QString text = QStringLiteral("Dinner & drinks?\n#friday");
    QMenu* menu = ShareSheet::menuForText(text, &window);

    menu->findChild<QAction*>(QStringLiteral("shareEmailAction"))->trigger();

    // The alert comes asynchronously, so the test polls until a message box named "alert" exists
    // under the window.
    QTRY_VERIFY(window.findChild<QMessageBox*>(QStringLiteral("alert")));
    auto* notice = window.findChild<QMessageBox*>(QStringLiteral("alert"));
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), QStringLiteral("No Mail Application"));
    // Cleared so the check after the answer proves that accepting the alert copied the text.
    Pasteboard::setString(QString());
    QVERIFY(answerAlert(&window, "alertAcceptButton"));
    QCOMPARE(Pasteboard::string(), text);
    // Without a mail program, nothing may have been handed to the desktop.
    QVERIFY(!desktop.receivedAddress());
}

void tst_ShareSheet::saveWritesChosenFile()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("shared.txt"));
    const QString text = QStringLiteral("Saved note\nwith \u00fcmlauts");
    QWidget window;
    QMenu* menu = ShareSheet::menuForText(text, &window);

    // Must come before the trigger; see answerNextFileDialog.
    answerNextFileDialog(path);
    menu->findChild<QAction*>(QStringLiteral("shareSaveAction"))->trigger();

    // ü is written as C3 BC, with no byte order mark.
    QCOMPARE(fileContents(path), QByteArray("Saved note\nwith \xc3\xbcmlauts"));
}

QTEST_MAIN(tst_ShareSheet)
#include "tst_ShareSheet.moc"
