/*
 * Converts hex colour text to a QColor and checks whether text has the strict "#RRGGBB" form an
 * editor accepts; the reader is more lenient than the check.
 */
#include "settings/HexColor.h"

#include "platform/Characters.h"

#include <QRegularExpression>

namespace HexColor {
namespace {
int hexDigitValue(QChar character)
{
    const char16_t c = character.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// The hexadecimal number at the start of `text` (an optional 0x prefix, then as many digits as
// follow), or nothing when no digit can be read.
std::optional<quint64> leadingHexNumber(QStringView text)
{
    // Only the prefix is skipped here; the caller has already checked the length, so the prefix
    // counts toward the six or eight characters.
    if (text.startsWith(u"0x") || text.startsWith(u"0X"))
        text = text.mid(2);
    quint64 value = 0;
    qsizetype digits = 0;
    for (const QChar character : text) {
        const int digit = hexDigitValue(character);
        if (digit < 0)
            break;
        value = value * 16 + static_cast<quint64>(digit);
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    return value;
}
} // namespace

std::optional<QColor> colorFromHex(const QString& text)
{
    QString hex = text.trimmed();
    if (hex.startsWith(QLatin1Char('#')))
        hex.remove(0, 1);
    const qsizetype length = Characters::count(hex);
    // The length is checked on the whole text before any digit is read, so trailing non-digits
    // count: "12345G" passes as six characters.
    if (length != 6 && length != 8)
        return std::nullopt;
    const std::optional<quint64> number = leadingHexNumber(hex);
    if (!number)
        return std::nullopt;
    const quint64 v = *number;
    // "#FF8000" gives v = 0xFF8000, so red is 255/255 = 1.0, green 128/255 and blue 0, fully
    // opaque.
    if (length == 6)
        return QColor::fromRgbF(((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f,
                                (v & 255) / 255.0f, 1.0f);
    // Eight characters read as RRGGBBAA, with alpha in the lowest byte.
    return QColor::fromRgbF(((v >> 24) & 255) / 255.0f, ((v >> 16) & 255) / 255.0f,
                            ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f);
}

bool isValidHexColor(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    return pattern.match(text.trimmed()).hasMatch();
}

} // namespace HexColor
