/*
 * Checks how hex colour text is read and validated, and how an accent theme takes its two colours
 * from a list of options. Each data-driven slot pairs a _data method that adds rows with a test
 * method that fetches one row at a time through QFETCH. Read colours are compared as red, green,
 * blue, alpha arrays, so an absent colour is simply an empty optional. The theme tests show three
 * rules. The last current option wins. An unreadable colour falls back to its default alone. A
 * list with no current option leaves both colours as they were.
 */
#include "model/AccentColorOption.h"
#include "settings/AccentTheme.h"
#include "settings/HexColor.h"

#include <QTest>

#include <array>

using HexColor::colorFromHex;
using HexColor::isValidHexColor;

using Rgba = std::array<int, 4>;
// Registered so the optional array can serve as a QTest data column; addColumn and QFETCH for the
// expected column need this type known to the meta-type system.
Q_DECLARE_METATYPE(std::optional<Rgba>)

namespace {
// An absent colour maps to nullopt; a present one maps to its four channels in red, green, blue,
// alpha order, so one comparison covers presence and every channel.
std::optional<Rgba> components(const std::optional<QColor>& color)
{
    if (!color)
        return std::nullopt;
    return Rgba{color->red(), color->green(), color->blue(), color->alpha()};
}

// Each call makes a new random id, so no two options in one list share an id; both texts are read
// as UTF-8 and the flag is passed on as the option's current mark.
std::shared_ptr<AccentColorOption> option(const char* primary, const char* secondary, bool current)
{
    return std::make_shared<AccentColorOption>(QUuid::createUuid(), QString::fromUtf8(primary),
                                               QString::fromUtf8(secondary), current);
}
} // namespace

class HexColorTest : public QObject {
    Q_OBJECT
private slots:
    void colorFromHexReadsTheStoredForms_data();
    void colorFromHexReadsTheStoredForms();
    void isValidHexColorAcceptsOnlyHashAndSixDigits_data();
    void isValidHexColorAcceptsOnlyHashAndSixDigits();
    void everyValidTextIsAnOpaqueColor();
    void themeTakesTheLastCurrentOption();
    void themeFallsBackColourByColour();
    void themeKeepsItsColoursWhenNoneIsCurrent();
};

void HexColorTest::colorFromHexReadsTheStoredForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<Rgba>>("expected");
    // The two texts the theme starts from in themeKeepsItsColoursWhenNoneIsCurrent: #00AECF reads
    // as 0, 174, 207, and with six digits alpha is 255.
    QTest::newRow("primary fallback")
        << QStringLiteral("#00AECF") << std::optional(Rgba{0, 174, 207, 255});
    QTest::newRow("secondary fallback")
        << QStringLiteral("#C6F6FF") << std::optional(Rgba{198, 246, 255, 255});
    QTest::newRow("lower case") << QStringLiteral("#00aecf")
                                << std::optional(Rgba{0, 174, 207, 255});
    // The reader accepts a missing hash, although isValidHexColor rejects this same text below.
    QTest::newRow("no hash") << QStringLiteral("00AECF") << std::optional(Rgba{0, 174, 207, 255});
    QTest::newRow("blanks around")
        << QStringLiteral("  #00AECF\n") << std::optional(Rgba{0, 174, 207, 255});
    // Two more digits give the alpha, 0x80 = 128; every six-digit row here expects 255.
    QTest::newRow("eight digits carry opacity")
        << QStringLiteral("#00AECF80") << std::optional(Rgba{0, 174, 207, 128});
    QTest::newRow("three digits") << QStringLiteral("#ABC") << std::optional<Rgba>();
    QTest::newRow("empty") << QString() << std::optional<Rgba>();
    QTest::newRow("two hashes") << QStringLiteral("##00AECF") << std::optional<Rgba>();
    QTest::newRow("first character not a digit")
        << QStringLiteral("G12345") << std::optional<Rgba>();
    // The length of six still passes, but reading stops at the G: 12345 is read as 0x012345,
    // giving red 0x01 = 1, green 0x23 = 35 and blue 0x45 = 69.
    QTest::newRow("reading stops at a non-digit")
        << QStringLiteral("12345G") << std::optional(Rgba{1, 35, 69, 255});
    // Characters are counted as a reader counts them, not in UTF-16 units.
    QTest::newRow("five characters, one of them taking two UTF-16 units")
        << QStringLiteral("#1234\U0001F600") << std::optional<Rgba>();
    // Qt's character boundaries split a code point that Unicode has not assigned yet into its
    // two UTF-16 units: still one character each, so four here.
    QTest::newRow("four characters, two of them unassigned code points")
        << QString::fromUtf16(u"2\U000CE2DE\U000CE2DE\u0909") << std::optional<Rgba>();
    // The mark joins the e into one character, so six are counted and the mark is not read as a
    // digit: 12, 34 and 5e give 18, 52 and 94.
    QTest::newRow("six characters, one with a combining mark")
        << QStringLiteral("#12345e\u0301") << std::optional(Rgba{0x12, 0x34, 0x5e, 255});
    // Six characters long, and the value fills the low bytes: red 0, green 0x12 = 18, blue 0x34 =
    // 52.
    QTest::newRow("0x prefix counts as characters")
        << QStringLiteral("0x1234") << std::optional(Rgba{0, 18, 52, 255});
    // Seven characters after the hash are neither six nor eight, so nothing is read.
    QTest::newRow("seven characters") << QStringLiteral("#1234567") << std::optional<Rgba>();
    // The text after the hash is six characters long and passes, but the space ends the number
    // after 12, so 0x12 = 18 lands in blue.
    QTest::newRow("inner space ends the number")
        << QStringLiteral("#12 456") << std::optional(Rgba{0, 0, 18, 255});
}

void HexColorTest::colorFromHexReadsTheStoredForms()
{
    QFETCH(QString, text);
    QFETCH(std::optional<Rgba>, expected);
    QCOMPARE(components(colorFromHex(text)), expected);
}

// The validator is stricter than the reader: it needs the hash and exactly six ASCII hex digits,
// though blanks around the text are still allowed.
void HexColorTest::isValidHexColorAcceptsOnlyHashAndSixDigits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("upper case") << QStringLiteral("#00AECF") << true;
    QTest::newRow("lower case") << QStringLiteral("#00aecf") << true;
    QTest::newRow("spaces around") << QStringLiteral("  #00AECF \n") << true;
    QTest::newRow("no hash") << QStringLiteral("00AECF") << false;
    QTest::newRow("eight digits") << QStringLiteral("#00AECF80") << false;
    QTest::newRow("letter G") << QStringLiteral("#00AGCF") << false;
    QTest::newRow("trailing character") << QStringLiteral("#00AECFx") << false;
    QTest::newRow("0x prefix") << QStringLiteral("0x00AECF") << false;
    QTest::newRow("five digits") << QStringLiteral("#00AEC") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("full-width digits") << QStringLiteral("#\uff10\uff10AECF") << false;
}

void HexColorTest::isValidHexColorAcceptsOnlyHashAndSixDigits()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(isValidHexColor(text), valid);
}

// Ties the two functions together: each text the validator accepts must also read as a colour,
// with alpha 255, including one with blanks around it.
void HexColorTest::everyValidTextIsAnOpaqueColor()
{
    for (const char* text : {"#000000", "#FFFFFF", "#a1B2c3", " #4A4AFF "}) {
        const QString hex = QString::fromLatin1(text);
        QVERIFY(isValidHexColor(hex));
        const auto color = colorFromHex(hex);
        QVERIFY(color.has_value());
        QCOMPARE(color->alpha(), 255);
    }
}

// Two options are current; the later one, third in the list, sets both colours rather than the
// first.
void HexColorTest::themeTakesTheLastCurrentOption()
{
    AccentTheme theme;
    theme.applyCurrentOption({option("#111111", "#222222", true),
                              option("#333333", "#444444", false),
                              option("#555555", "#666666", true)});
    QCOMPARE(theme.primary_color(), QColor(0x55, 0x55, 0x55));
    QCOMPARE(theme.secondary_color(), QColor(0x66, 0x66, 0x66));
}

// The second list has a readable primary and an unreadable secondary. The primary is taken, and
// the secondary drops to the default 198, 246, 255 rather than keeping #666666 from the first
// apply.
void HexColorTest::themeFallsBackColourByColour()
{
    AccentTheme theme;
    theme.applyCurrentOption({option("#555555", "#666666", true)});
    theme.applyCurrentOption({option("#123456", "not a colour", true)});
    QCOMPARE(theme.primary_color(), QColor(0x12, 0x34, 0x56));
    QCOMPARE(theme.secondary_color(), QColor(198, 246, 255));
}

// Starts from the defaults, then sets the primary by hand. It then applies a list whose only
// option is not current, and then an empty list. Neither changes the hand-set primary or the
// default secondary.
void HexColorTest::themeKeepsItsColoursWhenNoneIsCurrent()
{
    AccentTheme theme;
    QCOMPARE(theme.primary_color(), QColor(0, 174, 207));
    QCOMPARE(theme.secondary_color(), QColor(198, 246, 255));
    theme.setPrimary_color(QColor(1, 2, 3));
    theme.applyCurrentOption({option("#555555", "#666666", false)});
    theme.applyCurrentOption({});
    QCOMPARE(theme.primary_color(), QColor(1, 2, 3));
    QCOMPARE(theme.secondary_color(), QColor(198, 246, 255));
}

// Runs the slots with a QCoreApplication, since nothing in these tests opens a window.
QTEST_GUILESS_MAIN(HexColorTest)
#include "tst_HexColor.moc"
