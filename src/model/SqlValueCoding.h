#pragma once

#include "model/Entity.h"
#include "model/OnDemandText.h"
#include "model/PersistentModel.h"
#include "model/SqlValue.h"
#include "platform/Date.h"

#include <QUuid>

#include <optional>
#include <stdexcept>

// How field values are written in the store file: UUIDs as upper-case 8-4-4-4-12 text, dates as
// seconds since 1970 (REAL, or INTEGER when written by hand), Booleans as 0 or 1, absent values
// as NULL. Reading is strict: a value of any other kind is an error, never a guess, because a
// guessed date of 1970 would have the next sweep delete the note.
namespace SqlValueCoding {

// A stored value that the field cannot hold; what() says what was found and what was expected.
class ValueDecodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class Value>
struct Coding;

template <>
struct Coding<QUuid> {
    static constexpr ColumnType type = ColumnType::Text;
    static constexpr bool notNull = true;
    static SqlValue encode(const QUuid& uuid);
    static QUuid decode(const SqlValue& value);
};

template <>
struct Coding<QString> {
    static constexpr ColumnType type = ColumnType::Text;
    static constexpr bool notNull = true;
    static SqlValue encode(const QString& text);
    static QString decode(const SqlValue& value);
};

// Text read on demand: as text, but left in the store when the record is loaded.
template <>
struct Coding<OnDemandText> {
    static constexpr ColumnType type = ColumnType::Text;
    static constexpr bool notNull = true;
    static constexpr bool readOnDemand = true;
    static SqlValue encode(const OnDemandText& text);
    static OnDemandText decode(const SqlValue& value);
};

template <>
struct Coding<Date> {
    static constexpr ColumnType type = ColumnType::Real;
    static constexpr bool notNull = true;
    static SqlValue encode(Date date);
    static Date decode(const SqlValue& value);
};

template <>
struct Coding<bool> {
    static constexpr ColumnType type = ColumnType::Integer;
    static constexpr bool notNull = true;
    static SqlValue encode(bool flag);
    static bool decode(const SqlValue& value);
};

template <>
struct Coding<std::optional<double>> {
    static constexpr ColumnType type = ColumnType::Real;
    static constexpr bool notNull = false;
    static SqlValue encode(std::optional<double> number);
    static std::optional<double> decode(const SqlValue& value);
};

// What kind of value `value` is, for messages: "NULL", "an integer", "a real number", "text".
QString kindOf(const SqlValue& value);

} // namespace SqlValueCoding

template <class Record, class Value>
ColumnDefinition column(const char* name, Value Record::*field)
{
    using Coding = SqlValueCoding::Coding<Value>;
    ColumnDefinition definition{QString::fromLatin1(name), Coding::type, Coding::notNull,
                                [field](const PersistentModel& record) {
                                    return Coding::encode(static_cast<const Record&>(record).*
                                                          field);
                                },
                                [field](PersistentModel& record, const SqlValue& value) {
                                    static_cast<Record&>(record).*field = Coding::decode(value);
                                }};
    if constexpr (requires { Coding::readOnDemand; }) {
        definition.readOnDemand = true;
        definition.isHeld = [field](const PersistentModel& record) {
            return (static_cast<const Record&>(record).*field).isHeld();
        };
        definition.read = [field, name = definition.name](const PersistentModel& record) {
            const Value& value = static_cast<const Record&>(record).*field;
            return value.isHeld() ? Coding::encode(value) : record.storedValue(name);
        };
    }
    return definition;
}
