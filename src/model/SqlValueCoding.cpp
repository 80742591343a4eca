#include "SqlValueCoding.h"

namespace SqlValueCoding {
namespace {
std::optional<double> asDouble(const SqlValue& value)
{
    if (const auto* real = std::get_if<double>(&value))
        return *real;
    if (const auto* integer = std::get_if<qint64>(&value))
        return static_cast<double>(*integer);
    return std::nullopt;
}
} // namespace

SqlValue encode(const QUuid& uuid)
{
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

SqlValue encode(const QString& text)
{
    return text;
}

SqlValue encode(Date date)
{
    return date.timeIntervalSince1970();
}

SqlValue encode(bool flag)
{
    return qint64(flag ? 1 : 0);
}

SqlValue encode(std::optional<double> number)
{
    if (!number)
        return std::monostate{};
    return *number;
}

QUuid decodeUuid(const SqlValue& value)
{
    return QUuid::fromString(decodeText(value));
}

QString decodeText(const SqlValue& value)
{
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    return {};
}

Date decodeDate(const SqlValue& value)
{
    return Date(asDouble(value).value_or(0.0));
}

bool decodeBool(const SqlValue& value)
{
    return asDouble(value).value_or(0.0) != 0.0;
}

std::optional<double> decodeOptionalDouble(const SqlValue& value)
{
    return asDouble(value);
}

} // namespace SqlValueCoding
