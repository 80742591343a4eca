/*
 * Converts field values to and from SqlValue. Each decode accepts only what its encode writes,
 * plus INTEGER wherever a number belongs, and refuses anything else with a ValueDecodingError
 * built from kindOf, naming the kind found and the kind expected.
 */
#include "model/SqlValueCoding.h"

#include <cmath>

namespace SqlValueCoding {

namespace {
[[noreturn]] void refuse(const SqlValue& value, const char* expected)
{
    // Example: a blob read into a Boolean field gives "holds a blob where 0 or 1 belongs".
    throw ValueDecodingError(QStringLiteral("holds %1 where %2 belongs")
                                 .arg(kindOf(value), QLatin1String(expected))
                                 .toStdString());
}

std::optional<double> asNumber(const SqlValue& value)
{
    if (const auto* real = std::get_if<double>(&value))
        return *real;
    // Whole seconds written by hand as INTEGER are widened, so they read the same as REAL values.
    if (const auto* integer = std::get_if<qint64>(&value))
        return static_cast<double>(*integer);
    return std::nullopt;
}
} // namespace

QString kindOf(const SqlValue& value)
{
    if (std::holds_alternative<std::monostate>(value))
        return QStringLiteral("NULL");
    if (std::holds_alternative<qint64>(value))
        return QStringLiteral("an integer");
    if (std::holds_alternative<double>(value))
        return QStringLiteral("a real number");
    if (std::holds_alternative<QString>(value))
        return QStringLiteral("text");
    return QStringLiteral("a blob");
}

SqlValue Coding<QUuid>::encode(const QUuid& uuid)
{
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

QUuid Coding<QUuid>::decode(const SqlValue& value)
{
    const auto* text = std::get_if<QString>(&value);
    // Non-text and unparseable text both end as a null QUuid, and a null QUuid is refused either
    // way.
    const QUuid uuid = text ? QUuid::fromString(*text) : QUuid();
    if (uuid.isNull())
        refuse(value, "a UUID");
    return uuid;
}

SqlValue Coding<QString>::encode(const QString& text)
{
    return text;
}

QString Coding<QString>::decode(const SqlValue& value)
{
    const auto* text = std::get_if<QString>(&value);
    if (!text)
        refuse(value, "text");
    return *text;
}

SqlValue Coding<OnDemandText>::encode(const OnDemandText& text)
{
    return text.text();
}

OnDemandText Coding<OnDemandText>::decode(const SqlValue& value)
{
    return OnDemandText(Coding<QString>::decode(value));
}

SqlValue Coding<Date>::encode(Date date)
{
    return date.timeIntervalSince1970();
}

Date Coding<Date>::decode(const SqlValue& value)
{
    const std::optional<double> seconds = asNumber(value);
    // NaN is refused along with non-numbers: it would make a date that compares false with every
    // other; infinities pass.
    if (!seconds || std::isnan(*seconds))
        refuse(value, "a date");
    return Date(*seconds);
}

SqlValue Coding<bool>::encode(bool flag)
{
    return qint64(flag ? 1 : 0);
}

bool Coding<bool>::decode(const SqlValue& value)
{
    const auto* integer = std::get_if<qint64>(&value);
    // Only exactly 0 or 1: 2, 1.0 or the text "1" are refused rather than read as true.
    if (!integer || (*integer != 0 && *integer != 1))
        refuse(value, "0 or 1");
    return *integer == 1;
}

SqlValue Coding<std::optional<double>>::encode(std::optional<double> number)
{
    if (!number)
        return std::monostate{};
    return *number;
}

std::optional<double> Coding<std::optional<double>>::decode(const SqlValue& value)
{
    // NULL is the absent value; it is handled first because asNumber would refuse it.
    if (std::holds_alternative<std::monostate>(value))
        return std::nullopt;
    const std::optional<double> number = asNumber(value);
    if (!number)
        refuse(value, "a number or NULL");
    return number;
}

} // namespace SqlValueCoding
