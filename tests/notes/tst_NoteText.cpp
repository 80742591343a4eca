/*
 * Table-driven tests of three NoteText helpers: notePreview, timeRemainingText and
 * continueBulletList. Each _data function fills a table that its test fetches row by row. The
 * preview keeps only the text before the first line feed and cuts it to thirty user-visible
 * characters plus "...". The remaining-time text goes from "Expired" through "< 1 min" and minutes
 * to hours and minutes, never days. The list helper adds a "- " marker only when an edit ends a
 * line that is a non-empty "- " item.
 */
#include "notes/NoteText.h"
#include "platform/Clock.h"
#include "support/MockClock.h"

#include <QTest>

namespace {

// A fixed "now", so that the texts do not depend on when the test runs.

const Date referenceNow(1'700'000'000.0);

} // namespace

class tst_NoteText : public QObject {
    Q_OBJECT

private slots:
    void previewShowsFirstLineCutAtThirtyCharacters_data();
    void previewShowsFirstLineCutAtThirtyCharacters();

    void timeRemainingCountsDownToExpired_data();
    void timeRemainingCountsDownToExpired();
    void timeRemainingWithoutNowReadsTheInstalledClock();

    void lineBreakAfterListItemStartsNextItem_data();
    void lineBreakAfterListItemStartsNextItem();
};

void tst_NoteText::previewShowsFirstLineCutAtThirtyCharacters_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("preview");

    // 26 letters and 4 digits: exactly thirty characters, each one UTF-16 unit.
    const QString thirty = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123");
    // Two regional-indicator code points, four UTF-16 units, that display as one character.
    const QString flag = QStringLiteral("\U0001F1EB\U0001F1F7");
    // A letter plus a combining mark: two code points, one character.
    const QString eAcute = QStringLiteral("e\u0301");
    // Several code points joined into one drawing.
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");

    // Empty content gives an empty preview with no "..." added.
    QTest::newRow("empty content") << QString() << QString();
    QTest::newRow("short single line") << QStringLiteral("Buy milk") << QStringLiteral("Buy milk");
    QTest::newRow("exactly thirty characters shown whole") << thirty << thirty;
    // Only text longer than thirty characters gets the three periods, appended after the thirtieth
    // character.
    QTest::newRow("thirty-one characters cut to thirty")
        << thirty + QStringLiteral("4") << thirty + QStringLiteral("...");
    QTest::newRow("long line cut at thirty")
        << thirty + QStringLiteral(" and much more text") << thirty + QStringLiteral("...");
    QTest::newRow("only the first line")
        << QStringLiteral("Groceries\n- milk\n- eggs") << QStringLiteral("Groceries");
    QTest::newRow("long first line cut, later lines ignored")
        << thirty + QStringLiteral("45\nsecond") << thirty + QStringLiteral("...");
    // The first line is empty, so the preview is empty even though text follows.
    QTest::newRow("leading line feed gives empty preview")
        << QStringLiteral("\nHidden text") << QString();
    // Only a line feed ends the first line, so a carriage return before it is kept in the preview.
    QTest::newRow("carriage return stays in the line")
        << QStringLiteral("Windows\r\nsecond") << QStringLiteral("Windows\r");
    QTest::newRow("lone carriage return does not end the line")
        << QStringLiteral("one\rtwo\nthree") << QStringLiteral("one\rtwo");
    QTest::newRow("line separator does not end the line")
        << QStringLiteral("one\u2028two") << QStringLiteral("one\u2028two");
    // 31 UTF-16 units but thirty characters, so the cut counts characters, not code units.
    QTest::newRow("flag counts as one character, thirty shown whole")
        << QString(29, u'a') + flag << QString(29, u'a') + flag;
    QTest::newRow("flag as thirty-first character is cut off")
        << thirty + flag << thirty + QStringLiteral("...");
    // The cut drops the whole letter-plus-mark sequence rather than leaving a bare 'e' behind.
    QTest::newRow("combining sequence as thirty-first character is cut off")
        << thirty + eAcute << thirty + QStringLiteral("...");
    // Sixty code points but thirty characters, so nothing is cut.
    QTest::newRow("combining sequences count once each")
        << eAcute.repeated(30) << eAcute.repeated(30);
    QTest::newRow("thirty-one combining sequences keep thirty whole")
        << eAcute.repeated(31) << eAcute.repeated(30) + QStringLiteral("...");
    // A code point Unicode has not assigned yet, in a line of Devanagari, where Qt finds a
    // character boundary inside it.
    const QString unassigned = QStringLiteral("\U000CE2DE");
    // Twenty-nine characters, which makes the unassigned code point the thirtieth.
    const QString devanagari = QString(29, u'\u0909');
    QTest::newRow("unassigned code point as thirtieth character is kept whole")
        << devanagari + unassigned + QStringLiteral("\u0909\u0909")
        << devanagari + unassigned + QStringLiteral("...");
    // Twenty-nine x's plus one joined emoji make thirty characters. The second emoji is dropped
    // whole, none of its code points kept.
    QTest::newRow("joined emoji is never split at the cut")
        << QString(29, u'x') + family + family
        << QString(29, u'x') + family + QStringLiteral("...");
}

void tst_NoteText::previewShowsFirstLineCutAtThirtyCharacters()
{
    QFETCH(QString, content);
    QFETCH(QString, preview);

    QCOMPARE(NoteText::notePreview(content), preview);
}

void tst_NoteText::timeRemainingCountsDownToExpired_data()
{
    QTest::addColumn<double>("secondsLeft");
    QTest::addColumn<QString>("text");

    // Zero and anything below it count as expired.
    QTest::newRow("expiring now") << 0.0 << QStringLiteral("Expired");
    QTest::newRow("expired a minute ago") << -60.0 << QStringLiteral("Expired");
    QTest::newRow("expired a fraction ago") << -0.25 << QStringLiteral("Expired");
    // Any positive amount under 60 seconds shows "< 1 min".
    QTest::newRow("a fraction of a second") << 0.4 << QStringLiteral("< 1 min");
    QTest::newRow("one second") << 1.0 << QStringLiteral("< 1 min");
    QTest::newRow("just under a minute") << 59.5 << QStringLiteral("< 1 min");
    QTest::newRow("one minute") << 60.0 << QStringLiteral("1m");
    // Minutes are rounded down: 119.9 s is 1 whole minute.
    QTest::newRow("almost two minutes rounds down") << 119.9 << QStringLiteral("1m");
    QTest::newRow("last minute of the first hour") << 3599.0 << QStringLiteral("59m");
    // From 3600 s on, hours and minutes are both shown, even when minutes are 0.
    QTest::newRow("one hour") << 3600.0 << QStringLiteral("1h 0m");
    QTest::newRow("two hours five minutes") << 2 * 3600.0 + 5 * 60.0 << QStringLiteral("2h 5m");
    QTest::newRow("seconds within the hour are dropped")
        << 2 * 3600.0 + 5 * 60.0 + 59.9 << QStringLiteral("2h 5m");
    // 90000 s is 25 × 3600, so the hours keep counting instead of turning into days.
    QTest::newRow("more than a day stays in hours") << 90000.0 << QStringLiteral("25h 0m");
    // 604861 s is 168 × 3600 + 61, so 168 hours and 1 whole minute.
    QTest::newRow("a week") << 7 * 86400.0 + 61.0 << QStringLiteral("168h 1m");
}

void tst_NoteText::timeRemainingCountsDownToExpired()
{
    QFETCH(double, secondsLeft);
    QFETCH(QString, text);

    // The expiration lies secondsLeft after referenceNow, before it when negative.
    const Date expiration = referenceNow.addingTimeInterval(secondsLeft);

    QCOMPARE(NoteText::timeRemainingText(expiration, referenceNow), text);
}

void tst_NoteText::timeRemainingWithoutNowReadsTheInstalledClock()
{
    // While clock exists, the overload without a "now" measures from referenceNow: 3 × 3600 + 120
    // = 10920 s gives "3h 2m", and 1 s before gives "Expired".
    const MockClock clock(referenceNow);

    QCOMPARE(NoteText::timeRemainingText(referenceNow.addingTimeInterval(3 * 3600.0 + 120.0)),
             QStringLiteral("3h 2m"));
    QCOMPARE(NoteText::timeRemainingText(referenceNow.addingTimeInterval(-1.0)),
             QStringLiteral("Expired"));
}

void tst_NoteText::lineBreakAfterListItemStartsNextItem_data()
{
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("result");

    // Taken together, the rows add a marker only when newText ends with a line feed, has more line
    // feeds than oldText, and the line before is "- " followed by text.
    QTest::newRow("line break after an item adds a marker")
        << QStringLiteral("- a") << QStringLiteral("- a\n") << QStringLiteral("- a\n- ");
    QTest::newRow("item on the second line after other text")
        << QStringLiteral("Groceries\n- milk") << QStringLiteral("Groceries\n- milk\n")
        << QStringLiteral("Groceries\n- milk\n- ");
    QTest::newRow("item after earlier items")
        << QStringLiteral("- milk\n- eggs") << QStringLiteral("- milk\n- eggs\n")
        << QStringLiteral("- milk\n- eggs\n- ");
    // Several lines added at once still count; only the last line before the final line feed
    // decides.
    QTest::newRow("pasted block ending after an item")
        << QStringLiteral("Note") << QStringLiteral("Note\nList:\n- x\n")
        << QStringLiteral("Note\nList:\n- x\n- ");
    QTest::newRow("item whose text starts with a tab")
        << QStringLiteral("- \tx") << QStringLiteral("- \tx\n") << QStringLiteral("- \tx\n- ");
    // A bare "- " item ends the list, so newText comes back unchanged.
    QTest::newRow("empty item adds nothing")
        << QStringLiteral("- a\n- ") << QStringLiteral("- a\n- \n") << QStringLiteral("- a\n- \n");
    // The marker needs exactly one space after the hyphen, with the item text right after it.
    QTest::newRow("two spaces after the hyphen add nothing")
        << QStringLiteral("-  word") << QStringLiteral("-  word\n") << QStringLiteral("-  word\n");
    QTest::newRow("hyphen without a space adds nothing")
        << QStringLiteral("-word") << QStringLiteral("-word\n") << QStringLiteral("-word\n");
    // The hyphen has to be the line's first character.
    QTest::newRow("indented hyphen adds nothing")
        << QStringLiteral(" - a") << QStringLiteral(" - a\n") << QStringLiteral(" - a\n");
    QTest::newRow("plain line adds nothing")
        << QStringLiteral("Hello") << QStringLiteral("Hello\n") << QStringLiteral("Hello\n");
    // The new line feed is not at the end of the text, so nothing is added.
    QTest::newRow("line break in the middle of an item adds nothing")
        << QStringLiteral("- ab") << QStringLiteral("- a\nb") << QStringLiteral("- a\nb");
    QTest::newRow("line break in the middle below an item adds nothing")
        << QStringLiteral("- a\nbc") << QStringLiteral("- a\nb\nc") << QStringLiteral("- a\nb\nc");
    // Fewer line feeds than before means text was deleted, so nothing is added.
    QTest::newRow("deleting down to a line break adds nothing")
        << QStringLiteral("- a\n- b\n") << QStringLiteral("- a\n") << QStringLiteral("- a\n");
    QTest::newRow("deleting the text after a line break adds nothing")
        << QStringLiteral("- a\nb") << QStringLiteral("- a\n") << QStringLiteral("- a\n");
    // The text still ends after an item, but the line count did not grow, so nothing is added.
    QTest::newRow("typing on the item line keeps the line count")
        << QStringLiteral("- a\n") << QStringLiteral("- ab\n") << QStringLiteral("- ab\n");
    // The line before the line feed is empty, not an item.
    QTest::newRow("first line break in empty text adds nothing")
        << QString() << QStringLiteral("\n") << QStringLiteral("\n");
    QTest::newRow("text without a line break is returned as typed")
        << QStringLiteral("- a") << QStringLiteral("- ab") << QStringLiteral("- ab");
}

void tst_NoteText::lineBreakAfterListItemStartsNextItem()
{
    QFETCH(QString, oldText);
    QFETCH(QString, newText);
    QFETCH(QString, result);

    QCOMPARE(NoteText::continueBulletList(oldText, newText), result);
}

QTEST_MAIN(tst_NoteText)
#include "tst_NoteText.moc"
