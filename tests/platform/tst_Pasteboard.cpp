/*
 * Checks that Pasteboard::setString and Pasteboard::string go through the system clipboard. Text
 * written with setString must read back unchanged both from Pasteboard and from QClipboard in
 * Clipboard mode. Text that QClipboard places directly must be read by Pasteboard, and a second
 * copy must replace the first.
 */
#include "platform/Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

class tst_Pasteboard : public QObject {
    Q_OBJECT

private slots:
    void copiedTextReachesOtherApplicationsUnchanged_data();
    void copiedTextReachesOtherApplicationsUnchanged();
    void readsTextCopiedElsewhere();
    void copyReplacesPreviousText();
};

void tst_Pasteboard::copiedTextReachesOtherApplicationsUnchanged_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("single word") << QStringLiteral("note");
    QTest::newRow("line feeds") << QStringLiteral("first\nsecond\n\nfourth\n");
    // No line-ending conversion is allowed: CR LF must come back as CR LF.
    QTest::newRow("carriage return and line feed") << QStringLiteral("first\r\nsecond");
    QTest::newRow("emoji and combining marks")
        << QStringLiteral("Trip \U0001F1EB\U0001F1F7 caf\u0065\u0301 \U0001F468\u200D\U0001F467");
    // Spaces at either end must not be trimmed.
    QTest::newRow("leading and trailing spaces") << QStringLiteral("  - item  ");
}

void tst_Pasteboard::copiedTextReachesOtherApplicationsUnchanged()
{
    QFETCH(QString, text);

    Pasteboard::setString(text);

    QCOMPARE(Pasteboard::string(), text);
    // Other applications read the clipboard proper, not the selection.
    QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Clipboard), text);
}

void tst_Pasteboard::readsTextCopiedElsewhere()
{
    const QString text = QStringLiteral("copied in another program\nwith two lines");
    // Written straight through QClipboard, the way another program's copy would arrive.
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);

    QCOMPARE(Pasteboard::string(), text);
}

void tst_Pasteboard::copyReplacesPreviousText()
{
    Pasteboard::setString(QStringLiteral("a much longer earlier text"));
    // The shorter second text must replace the first entirely; leftover characters of the longer
    // text would fail the comparison.
    Pasteboard::setString(QStringLiteral("short"));

    QCOMPARE(Pasteboard::string(), QStringLiteral("short"));
}

QTEST_MAIN(tst_Pasteboard)
#include "tst_Pasteboard.moc"
