#pragma once

#include <QColor>
#include <QString>

#include <optional>

// Hex colour texts: "#" and six hexadecimal digits, red, green and blue.
namespace HexColor {

// Reads "#RRGGBB", "RRGGBB" or "RRGGBBAA" (spaces and line breaks around it ignored); reading
// stops at the first character that is not a digit, so "12345G" reads as 0x12345.
std::optional<QColor> colorFromHex(const QString& text);

// What an editor lets the user save: exactly "#" and six hexadecimal digits, blanks around
// allowed.
bool isValidHexColor(const QString& text);

} // namespace HexColor
