/*
 * Builds and runs the SQL for one entity's table from its column definitions. The constructor
 * prepares insert, update and delete once; readAll turns each row into a record through each
 * column's write; bindValues feeds each column's read into parameters in column order. Single
 * values use readStatements_, which prepares one statement per column name on first use and keeps
 * it, while readColumn prepares a new select on each call. Rows are keyed by a pk column, and a
 * field that cannot decode its value is rethrown as a StoreError naming the table, the row and the
 * column.
 */
#include "model/StoredTable.h"

#include "model/Database.h"
#include "model/SqlValueCoding.h"
#include "model/StoreError.h"

#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace {
// For an entity note with columns title and body this gives INSERT INTO note(title,body)
// VALUES(?,?); the placeholders follow the order of entity.columns, which bindValues uses as well.
QString insertSql(const Entity& entity)
{
    QStringList names, placeholders;
    for (const ColumnDefinition& column : entity.columns) {
        names << column.name;
        placeholders << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
        .arg(entity.name, names.join(u','), placeholders.join(u','));
}

QString updateSql(const Entity& entity)
{
    QStringList assignments;
    for (const ColumnDefinition& column : entity.columns)
        assignments << column.name + QStringLiteral("=?");
    // The key is the parameter after the columns: with two columns the SQL is UPDATE note SET
    // title=?,body=? WHERE pk=? and pk binds as parameter 3.
    return QStringLiteral("UPDATE %1 SET %2 WHERE pk=?").arg(entity.name, assignments.join(u','));
}
} // namespace

StoredTable::StoredTable(Database& database, const Entity& entity)
    : database_(database)
    , entity_(&entity)
    , insertStatement_(database.prepare(insertSql(entity)))
    , updateStatement_(database.prepare(updateSql(entity)))
    , deleteStatement_(database.prepare(QStringLiteral("DELETE FROM %1 WHERE pk=?").arg(entity.name)))
{
}

void StoredTable::readAll(
    const std::function<void(qint64 key, std::shared_ptr<PersistentModel>)>& each)
{
    // A column read on demand stays in the store. Reading only checks that it holds text, and
    // brings the value back only where it does not, to refuse it by name as any other.
    QStringList selected;
    for (const ColumnDefinition& column : entity_->columns) {
        // Each column read on demand takes two result columns: a flag that is 1 when the stored
        // value is text, and then the value itself only when it is not text.
        if (column.readOnDemand) {
            selected << QStringLiteral("typeof(%1)='text'").arg(column.name)
                     << QStringLiteral("CASE WHEN typeof(%1)='text' THEN NULL ELSE %1 END")
                            .arg(column.name);
        } else {
            selected << column.name;
        }
    }
    Statement select = database_.prepare(
        QStringLiteral("SELECT pk,%1 FROM %2 ORDER BY pk").arg(selected.join(u','), entity_->name));
    while (select.step()) {
        std::shared_ptr<PersistentModel> record = entity_->materialise();
        const qint64 key = select.columnInt(0);
        // Result column 0 is pk, so the fields start at 1, and the index moves by one for each
        // plain column and by two for each column read on demand.
        int result = 1;
        for (const ColumnDefinition& column : entity_->columns) {
            try {
                if (!column.readOnDemand) {
                    column.write(*record, select.column(result++));
                } else {
                    // A flag of 1 means text: nothing is written, and the field keeps what
                    // materialise gave it; any other value is passed to write, which may refuse
                    // it.
                    if (select.columnInt(result) != 1)
                        column.write(*record, select.column(result + 1));
                    result += 2;
                }
            } catch (const SqlValueCoding::ValueDecodingError& error) {
                // The decoding error is rethrown with the table, the row key and the column, so a
                // bad value in the file can be found.
                throw StoreError(StoreError::Mismatch,
                                 QStringLiteral("table %1, row %2, column %3 %4")
                                     .arg(entity_->name)
                                     .arg(key)
                                     .arg(column.name, QString::fromStdString(error.what())),
                                 QStringLiteral("load"));
            }
        }
        // The record is handed on only after every one of its columns has been written.
        each(key, std::move(record));
    }
}

void StoredTable::bindValues(Statement& statement, const PersistentModel& record)
{
    int parameter = 1;
    for (const ColumnDefinition& column : entity_->columns)
        statement.bind(parameter++, column.read(record));
}

qint64 StoredTable::insert(const PersistentModel& record)
{
    bindValues(insertStatement_, record);
    insertStatement_.run();
    // The row id is read from the same connection straight after the insert has run.
    return database_.lastInsertRowId();
}

void StoredTable::update(qint64 key, const PersistentModel& record)
{
    bindValues(updateStatement_, record);
    // bindValues numbers the columns from 1, so with n columns the key is parameter n+1.
    updateStatement_.bind(static_cast<int>(entity_->columns.size()) + 1, key);
    updateStatement_.run();
}

void StoredTable::remove(qint64 key)
{
    deleteStatement_.bind(1, key);
    deleteStatement_.run();
}

const ColumnDefinition& StoredTable::definition(const QString& column) const
{
    const auto& columns = entity_->columns;
    const auto found = std::find_if(columns.begin(), columns.end(),
                                    [&column](const ColumnDefinition& c) { return c.name == column; });
    if (found == columns.end())
        throw std::logic_error("no such column");
    return *found;
}

SqlValue StoredTable::storedValue(qint64 key, const QString& column)
{
    auto found = std::find_if(readStatements_.begin(), readStatements_.end(),
                              [&column](const auto& entry) { return entry.first == column; });
    if (found == readStatements_.end()) {
        // Called for its check alone: the name must be one of the entity's columns before it goes
        // into the SQL text and the cache.
        definition(column);
        readStatements_.emplace_back(
            column, database_.prepare(
                        QStringLiteral("SELECT %1 FROM %2 WHERE pk=?").arg(column, entity_->name)));
        // The new entry is the last one; emplace_back may reallocate, so the iterator is taken
        // again after it.
        found = readStatements_.end() - 1;
    }
    Statement& statement = found->second;
    statement.bind(1, key);
    if (!statement.step()) {
        // The statement is reset before the throw, so the cached statement can still be used for
        // later reads.
        statement.reset();
        throw StoreError(StoreError::NotFound,
                         QStringLiteral("table %1, row %2 is no longer in the store")
                             .arg(entity_->name)
                             .arg(key),
                         QStringLiteral("read"));
    }
    // The value is copied out before reset, which invalidates the current row's data.
    SqlValue value = statement.column(0);
    statement.reset();
    return value;
}

void StoredTable::readColumn(const QString& column,
                             const std::function<bool(qint64, const SqlValue&)>& each)
{
    definition(column);
    Statement select = database_.prepare(
        QStringLiteral("SELECT pk,%1 FROM %2 ORDER BY pk").arg(column, entity_->name));
    while (select.step()) {
        // Returning false stops the walk early; select is then destroyed and finalised without
        // being stepped to the end.
        if (!each(select.columnInt(0), select.column(1)))
            return;
    }
}
