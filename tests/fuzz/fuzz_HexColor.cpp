// colorFromHex and isValidHexColor on any text. A colour text read from the store may be anything
// that someone wrote there, so reading one must give a colour whose every component lies in
// [0, 1], or none; and every text the colour editor lets through must read as the very colour its
// digits name, fully opaque.

#include "settings/HexColor.h"

#include "FuzzCheck.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

// Whether every code point of `text` is a character of its own, so that characters can be
// counted by code points: no combining marks, joiners, variation selectors, flags, skin tones,
// Hangul jamo or control characters, which join their neighbours into one character.
bool eachCodePointIsACharacter(const QString& text)
{
    for (const char32_t c : text.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing || category == QChar::Other_Control ||
            category == QChar::Other_Format || category == QChar::Other_Surrogate)
            return false;
        const auto within = [c](char32_t first, char32_t last) { return c >= first && c <= last; };
        if (within(0xFE00, 0xFE0F) || within(0xE0100, 0xE01EF) || within(0x1F1E6, 0x1F1FF) ||
            within(0x1F3FB, 0x1F3FF) || within(0x1100, 0x11FF) || within(0xA960, 0xA97F) ||
            within(0xD7B0, 0xD7FF) || within(0xAC00, 0xD7A3))
            return false;
    }
    return true;
}

void checkText(const QString& text)
{
    const std::optional<QColor> color = HexColor::colorFromHex(text);
    const bool valid = HexColor::isValidHexColor(text);
    const QString trimmed = text.trimmed();

    if (color) {
        FUZZ_CHECK(color->isValid(), text);
        for (const float component :
             {color->redF(), color->greenF(), color->blueF(), color->alphaF()})
            FUZZ_CHECK(component >= 0.0f && component <= 1.0f, text);
    }

    if (valid) {
        FUZZ_CHECK(color.has_value(), text);
        FUZZ_CHECK(color->alphaF() == 1.0f, text);
        // QColor::name() writes "#rrggbb" from the 8-bit components.
        FUZZ_CHECK(color->name() == trimmed.toLower(), text);
    }

    // Only six or eight characters after the "#" can name a colour: characters as a reader
    // counts them, not UTF-16 units ("#1234😀" is five). Counted by code points where each is a
    // character of its own.
    const QString digits = trimmed.startsWith(u'#') ? trimmed.mid(1) : trimmed;
    if (eachCodePointIsACharacter(digits)) {
        const qsizetype characters = digits.toUcs4().size();
        if (characters != 6 && characters != 8)
            FUZZ_CHECK(!color, text);
    }
    // Six or eight hexadecimal digits are red, green, blue and, when given, the opacity.
    const bool allHex = std::all_of(digits.begin(), digits.end(), [](QChar c) {
        return c.unicode() < 0x80 && std::isxdigit(c.unicode());
    });
    if (allHex && (digits.size() == 6 || digits.size() == 8)) {
        FUZZ_CHECK(color.has_value(), text);
        const QString rgba = QString::asprintf("%02x%02x%02x%02x", color->red(), color->green(),
                                               color->blue(), color->alpha());
        FUZZ_CHECK(rgba == (digits.size() == 6 ? digits + QStringLiteral("ff") : digits).toLower(),
                   text);
    }

    // Blanks and line breaks around a text change neither answer.
    const QString padded = QStringLiteral(" \t\n") + text + QStringLiteral("\r\n ");
    FUZZ_CHECK(HexColor::colorFromHex(padded) == color, text);
    FUZZ_CHECK(HexColor::isValidHexColor(padded) == valid, text);

    // The "#" is optional for reading: a text without one reads as it does with one.
    if (!trimmed.startsWith(u'#'))
        FUZZ_CHECK(HexColor::colorFromHex(QStringLiteral("#") + trimmed) == color, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkText(Fuzz::utf8Text(data, size));
    checkText(Fuzz::utf16Text(data, size));
    return 0;
}
