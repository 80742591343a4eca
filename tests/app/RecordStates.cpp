/*
 * Turns records into text keys and states, so they can be compared with differences(). It works
 * the same way whether the records are live objects in a model context or rows read back from the
 * store file. Both paths walk the schema's entities and each entity's columns in order and code
 * every value through encode(). That way a record seen live and the same record read from the file
 * give equal text. readable() undoes the text coding for failure messages.
 */
#include "app/RecordStates.h"

#include "model/ApplicationSchema.h"
#include "model/ModelContext.h"
#include "model/PersistentModel.h"
#include "support/RawStore.h"

#include <QStringList>

#include <stdexcept>

namespace {
const QString idColumn = QStringLiteral("id");

// A type prefix keeps values of different types apart: integer 5 gives "i:5", and real 5 gives
// "r:5". A text becomes Base64 of its UTF-8 bytes, so no ';', space or line break from the text
// enters a state.
QString encode(const SqlValue& value)
{
    if (std::holds_alternative<qint64>(value))
        return QStringLiteral("i:") + QString::number(std::get<qint64>(value));
    if (std::holds_alternative<double>(value))
        return QStringLiteral("r:") + QString::number(std::get<double>(value), 'g', 17);
    if (std::holds_alternative<QString>(value))
        return QStringLiteral("t:") +
               QString::fromLatin1(std::get<QString>(value).toUtf8().toBase64());
    if (std::holds_alternative<SqlBlob>(value))
        return QStringLiteral("b:") +
               QString::fromLatin1(std::get<SqlBlob>(value).bytes.toBase64());
    return QStringLiteral("null");
}

// Maps the QVariant types the store reader returns onto SqlValue. Any other type id becomes
// monostate, which is coded "null".
SqlValue fromVariant(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QByteArray:
        return SqlBlob{value.toByteArray()};
    default:
        return std::monostate();
    }
}

QString idText(const SqlValue& value)
{
    // A text id is used as it is, so keys read like "Note <uuid>". Any other id keeps its coded
    // form, such as "i:7".
    return std::holds_alternative<QString>(value) ? std::get<QString>(value) : encode(value);
}

QString keyOf(const Entity& entity, const SqlValue& id)
{
    return entity.name + u' ' + idText(id);
}
} // namespace

namespace RecordStates {

QString key(const PersistentModel& record)
{
    const Entity& entity = record.entity();
    for (const ColumnDefinition& column : entity.columns) {
        if (column.name == idColumn)
            return keyOf(entity, column.read(record));
    }
    throw std::logic_error("record type without an id");
}

QString state(const PersistentModel& record)
{
    QStringList fields;
    // Fields come in column-table order as name=code joined by ';', e.g. "id=t:...;count=i:3".
    for (const ColumnDefinition& column : record.entity().columns)
        fields << column.name + u'=' + encode(column.read(record));
    return fields.join(u';');
}

States ofContext(const ModelContext& context)
{
    States states;
    const Schema schema = applicationSchema();
    for (const Entity* entity : schema.entities()) {
        for (const auto& record : context.fetch(*entity))
            states[key(*record)] = state(*record);
    }
    return states;
}

States ofFile(const RawStore& store)
{
    States states;
    // A file with no tables would make every SELECT fail. An empty sqlite_schema therefore means
    // no records.
    if (store.value(QStringLiteral("SELECT count(*) FROM sqlite_schema")).toLongLong() == 0)
        return states;
    const Schema schema = applicationSchema();
    for (const Entity* entity : schema.entities()) {
        QStringList names;
        for (const ColumnDefinition& column : entity->columns)
            names << column.name;
        // Columns are selected by name in column-table order, so each field lines up with what
        // state() builds from a live record.
        const auto rows =
            store.rows(QStringLiteral("SELECT %1 FROM %2").arg(names.join(u','), entity->name));
        for (const QVariantList& row : rows) {
            QStringList fields;
            QString recordKey;
            for (qsizetype i = 0; i < names.size(); ++i) {
                const SqlValue value = fromVariant(row.value(i));
                fields << names[i] + u'=' + encode(value);
                if (names[i] == idColumn)
                    recordKey = keyOf(*entity, value);
            }
            // emplace keeps an existing entry and returns false for a key already present.
            if (!states.emplace(recordKey, fields.join(u';')).second)
                throw std::runtime_error(
                    QStringLiteral("two rows for %1").arg(recordKey).toStdString());
        }
    }
    return states;
}

QString readable(const QString& state)
{
    QStringList fields;
    for (const QString& field : state.split(u';')) {
        // The split is at the first '='. The value comes after it, and Base64 padding can hold
        // further '=' signs.
        const qsizetype equals = field.indexOf(u'=');
        const QString value = field.mid(equals + 1);
        if (!value.startsWith(QLatin1String("t:"))) {
            fields << field;
            continue;
        }
        const QString text = QString::fromUtf8(QByteArray::fromBase64(value.mid(2).toLatin1()));
        // A text of 100 characters shows its first 40 followed by "…[100 characters]". A text of
        // 60 or fewer is shown whole.
        const QString shown =
            text.size() > 60 ? text.left(40) + QStringLiteral("…[%1 characters]").arg(text.size())
                             : text;
        fields << field.left(equals) + QStringLiteral("=\"") + shown + u'"';
    }
    return fields.join(QStringLiteral(", "));
}

QStringList differences(const States& expected, const States& found)
{
    QStringList lines;
    // Both maps are ordered by key. Missing and changed records come first, then records that
    // should not be there.
    for (const auto& [recordKey, expectedState] : expected) {
        const auto match = found.find(recordKey);
        if (match == found.end())
            lines << QStringLiteral("%1 is missing; expected %2")
                         .arg(recordKey, readable(expectedState));
        else if (match->second != expectedState)
            lines << QStringLiteral("%1 holds %2; expected %3")
                         .arg(recordKey, readable(match->second), readable(expectedState));
    }
    for (const auto& [recordKey, foundState] : found) {
        if (!expected.contains(recordKey))
            lines << QStringLiteral("%1 should not be there; holds %2")
                         .arg(recordKey, readable(foundState));
    }
    return lines;
}

} // namespace RecordStates
