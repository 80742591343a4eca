// The whole application in this process, on a store of its own: a note written from the main
// screen reaches the file, as another connection reads it, and is there after a restart.
#include "app/EmptyStateButtons.h"
#include "app/Tessel_NotesApp.h"
#include "model/Note.h"
#include "notes/ContentView.h"
#include "notes/NoteTextEditor.h"
#include "notes/OptionButton.h"
#include "platform/NavigationStack.h"
#include "platform/Sheet.h"
#include "support/DiagnosticLines.h"
#include "support/RawStore.h"
#include "support/TemporaryStore.h"

#include <QApplication>
#include <QDateTime>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Wall-clock seconds since the Unix epoch, with milliseconds as the fraction, on the scale the
// test compares the stored timestamp against.
double secondsNow()
{
    return static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

} // namespace

class EndToEndTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void noteWrittenOnTheMainScreenReachesTheFile_data();
    void noteWrittenOnTheMainScreenReachesTheFile();

private:
    // Each test row gets a fresh store, and an application opened on it, from init.
    std::unique_ptr<TemporaryStore> store_;
    std::unique_ptr<Tessel_NotesApp> app_;
};

void EndToEndTest::init()
{
    store_ = std::make_unique<TemporaryStore>();
    app_ = std::make_unique<Tessel_NotesApp>(store_->configuration());
}

// Reverse of init, so the application is gone before the store it was opened on.
void EndToEndTest::cleanup()
{
    app_.reset();
    store_.reset();
}

// Position indexes the three empty-state buttons; the interval is what the note's expiration
// should sit past its timestamp, for example 2 hours = 7200 s and 1 week = 7 × 86400 = 604800 s.
void EndToEndTest::noteWrittenOnTheMainScreenReachesTheFile_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("timeInterval");

    QTest::newRow("first option") << 0 << QStringLiteral("2 Hours") << 7200.0;
    QTest::newRow("last option") << 2 << QStringLiteral("1 Week") << 604800.0;
}

void EndToEndTest::noteWrittenOnTheMainScreenReachesTheFile()
{
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(double, timeInterval);
    const QString content = QStringLiteral("Pick up the parcel\n- bring ID");

    // The launch screen has to give way before the content view and its buttons can be found.
    app_->showWindow();
    QVERIFY(QTest::qWaitForWindowActive(app_->window()));
    QTRY_VERIFY(!app_->showLaunchScreen());
    ContentView* contentView = app_->contentView();
    QVERIFY(contentView);
    QTRY_VERIFY(contentView->isVisible());

    const auto buttons = emptyStateButtons(contentView);
    QCOMPARE(buttons.size(), 3);
    OptionButton* option = buttons[position];
    QCOMPARE(option->text(), name);
    QTest::mouseClick(option, Qt::LeftButton);

    // A QPointer turns null once the sheet is destroyed, which is how the wait after saving sees
    // it close.
    QPointer<Sheet> sheet = contentView->window()->findChild<Sheet*>();
    QVERIFY(sheet);
    QVERIFY(QTest::qWaitForWindowActive(sheet));
    auto* editor = sheet->findChild<NoteTextEditor*>(QStringLiteral("noteEditor"));
    QVERIFY(editor);
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClicks(editor, QStringLiteral("Pick up the parcel"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The Return key must come through as a newline in the content, or the stored text would not
    // match.
    QCOMPARE(editor->noteContent(), QStringLiteral("Pick up the parcel\n"));
    QTest::keyClicks(editor, QStringLiteral("- bring ID"));

    // Set up before the click so that it catches the line the save prints.
    DiagnosticLines output;
    // Readings on both sides of the click bound the moment the note was stamped.
    const double before = secondsNow();
    QTest::mouseClick(sheet->findChild<QToolButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
    const double after = secondsNow();
    QTRY_VERIFY(!sheet);
    QVERIFY(output.lines().contains(QStringLiteral("New note added and context saved.")));
    QTRY_COMPARE(contentView->notes().size(), 1);

    // Another connection finds the row in the file.
    {
        // A separate connection on the file, so the row is seen only if the save reached disk, not
        // just the application's context.
        const auto rows =
            RawStore(store_->path())
                .rows(QStringLiteral("SELECT content, timestamp, expirationDate FROM Note"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][0].toString(), content);
        const double timestamp = rows[0][1].toDouble();
        const double expirationDate = rows[0][2].toDouble();
        // The store's clock reading and ours differ by at most the rounding to milliseconds.
        QVERIFY2(timestamp >= before - 0.001 && timestamp <= after + 0.001,
                 qPrintable(QStringLiteral("%1 not in [%2, %3]")
                                .arg(timestamp, 0, 'f', 6)
                                .arg(before, 0, 'f', 6)
                                .arg(after, 0, 'f', 6)));
        // With the "1 Week" row, an expirationDate of 1000604800.0 against a timestamp of
        // 1000000000.0 gives 604800, within the millisecond tolerance.
        QVERIFY2(qAbs(expirationDate - timestamp - timeInterval) < 0.001,
                 qPrintable(QString::number(expirationDate - timestamp, 'f', 6)));
    }

    // A new start of the application lists the note.
    app_.reset();
    // Built on the same configuration, so the note can only come from the file, not from memory.
    app_ = std::make_unique<Tessel_NotesApp>(store_->configuration());
    app_->showWindow();
    QTRY_VERIFY(!app_->showLaunchScreen());
    QCOMPARE(app_->contentView()->notes().size(), 1);
    QCOMPARE(app_->contentView()->notes()[0]->readContent().value(), content);
}

QTEST_MAIN(EndToEndTest)
#include "tst_EndToEnd.moc"
