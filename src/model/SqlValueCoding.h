#pragma once

#include "Date.h"
#include "SqlValue.h"

#include <QUuid>

#include <optional>

// How field values are written in the store file: UUIDs as upper-case 8-4-4-4-12 text, dates as
// REAL seconds since 1970, Booleans as 0 or 1, absent values as NULL.
namespace SqlValueCoding {

SqlValue encode(const QUuid& uuid);
SqlValue encode(const QString& text);
SqlValue encode(Date date);
SqlValue encode(bool flag);
SqlValue encode(std::optional<double> number);

QUuid decodeUuid(const SqlValue& value);
QString decodeText(const SqlValue& value);
Date decodeDate(const SqlValue& value);
bool decodeBool(const SqlValue& value);
std::optional<double> decodeOptionalDouble(const SqlValue& value);

} // namespace SqlValueCoding
