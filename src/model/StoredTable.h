#pragma once

#include "model/Entity.h"
#include "model/SqlValue.h"
#include "model/Statement.h"

#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Database;

// The SQL of one record type's table: reading its rows into records, writing a record's insert,
// update and deletion, and reading single stored values. It keeps its statements prepared; it
// knows nothing of pending changes, which are the context's.
class StoredTable {
public:
    StoredTable(Database& database, const Entity& entity);

    const Entity& entity() const { return *entity_; }

    // Every row in key order, as a key and a record made from it. A column read on demand stays
    // in the file: only its type is checked, and a value that is not text is decoded (and so
    // refused) as any other. Throws StoreError; a value a field cannot hold names the table, the
    // row key and the column.
    void readAll(const std::function<void(qint64 key, std::shared_ptr<PersistentModel>)>& each);

    // Returns the new row's key.
    qint64 insert(const PersistentModel& record);
    void update(qint64 key, const PersistentModel& record);
    void remove(qint64 key);

    // The value of `column` in the row `key`. Throws StoreError, also when there is no such row.
    SqlValue storedValue(qint64 key, const QString& column);
    // Calls `each` with the key and the value of `column` of every row, in key order, until it
    // returns false.
    void readColumn(const QString& column, const std::function<bool(qint64, const SqlValue&)>& each);

private:
    const ColumnDefinition& definition(const QString& column) const;
    void bindValues(Statement& statement, const PersistentModel& record);

    Database& database_;
    const Entity* entity_;
    Statement insertStatement_;
    Statement updateStatement_;
    Statement deleteStatement_;
    // Reading one column of one row, by column name; prepared when first needed.
    std::vector<std::pair<QString, Statement>> readStatements_;
};
