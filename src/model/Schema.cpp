/*
 * Creates or checks a store's tables from the entity list. prepare looks at the catalogue and
 * user_version: an empty file goes to create, which writes every table and then the version in one
 * immediate transaction; anything else goes to verify, which throws NotAStore at the first
 * difference in version, key or columns.
 */
#include "model/Schema.h"

#include "model/Database.h"
#include "model/Statement.h"

#include <QStringList>

namespace {
QString typeName(ColumnType type)
{
    switch (type) {
    case ColumnType::Integer:
        return QStringLiteral("INTEGER");
    case ColumnType::Real:
        return QStringLiteral("REAL");
    case ColumnType::Text:
        return QStringLiteral("TEXT");
    }
    return {};
}

StoreError mismatch(const QString& detail)
{
    return StoreError(StoreError::NotAStore, QStringLiteral("unexpected store format: ") + detail,
                      QStringLiteral("schema check"));
}
} // namespace

Schema::Schema(std::vector<const Entity*> entities, SchemaVersion version)
    : entities_(std::move(entities))
    , version_(version)
{
}

void Schema::prepare(Database& database) const
{
    // Reading the catalogue is the first access to the file: a file that is not a database fails
    // here, before anything could be written to it.
    const qint64 tableCount =
        std::get<qint64>(database.queryValue(QStringLiteral("SELECT count(*) FROM sqlite_schema")));
    const SqlValue userVersion = database.queryValue(QStringLiteral("PRAGMA user_version"));
    // Both must be zero: a file with no tables but a version set goes to verify and fails there,
    // as a wrong version or a missing table.
    if (tableCount == 0 && std::get<qint64>(userVersion) == 0)
        create(database);
    else
        verify(database);
}

void Schema::create(Database& database) const
{
    database.execute(QStringLiteral("PRAGMA journal_mode=WAL"));
    QString sql = QStringLiteral("BEGIN IMMEDIATE;");
    for (const Entity* entity : entities_) {
        QStringList columns{QStringLiteral("pk INTEGER PRIMARY KEY")};
        for (const ColumnDefinition& column : entity->columns) {
            columns << column.name + QLatin1Char(' ') + typeName(column.type) +
                           (column.notNull ? QStringLiteral(" NOT NULL") : QString());
        }
        // Example: an entity with one non-null Text column "name" adds "CREATE TABLE <entity>(pk
        // INTEGER PRIMARY KEY, name TEXT NOT NULL);".
        sql += QStringLiteral("CREATE TABLE %1(%2);").arg(entity->name, columns.join(u", "));
    }
    // The version is set inside the same transaction, so a creation that fails leaves both table
    // count and version at zero and the next start creates again.
    sql += QStringLiteral("PRAGMA user_version=%1;COMMIT;").arg(version_.userVersion());
    try {
        database.execute(sql);
    } catch (const StoreError&) {
        // A failure before BEGIN took effect leaves no transaction, and a ROLLBACK then would
        // itself fail and replace the original error.
        if (database.isInTransaction())
            database.execute(QStringLiteral("ROLLBACK"));
        throw;
    }
}

void Schema::verify(Database& database) const
{
    const qint64 userVersion =
        std::get<qint64>(database.queryValue(QStringLiteral("PRAGMA user_version")));
    if (userVersion != version_.userVersion()) {
        throw mismatch(QStringLiteral("schema version %1, expected %2")
                           .arg(userVersion)
                           .arg(version_.userVersion()));
    }
    for (const Entity* entity : entities_) {
        Statement info =
            database.prepare(QStringLiteral("PRAGMA table_info(%1)").arg(entity->name));
        // Columns come back as (cid, name, type, notnull, dflt_value, pk).
        struct FoundColumn {
            QString name;
            QString type;
            bool notNull;
        };
        std::vector<FoundColumn> found;
        bool keyMatches = false;
        while (info.step()) {
            // Column 0 must be the key named pk, INTEGER and flagged as primary key; whatever sits
            // there is kept out of the compared columns.
            if (info.columnInt(0) == 0) {
                keyMatches = info.columnText(1) == QLatin1String("pk") &&
                             info.columnText(2).toUpper() == QLatin1String("INTEGER") &&
                             info.columnInt(5) == 1;
                continue;
            }
            found.push_back(
                {info.columnText(1), info.columnText(2).toUpper(), info.columnInt(3) != 0});
        }
        // A table that does not exist returns no rows at all, so it is reported as missing rather
        // than as differing.
        if (found.empty() && !keyMatches)
            throw mismatch(QStringLiteral("table %1 is missing").arg(entity->name));
        // Compared position by position: the same columns in another order differ, and an extra or
        // missing one fails on the count. Types are upper-cased first, so "real" matches REAL.
        const bool columnsMatch = keyMatches && found.size() == entity->columns.size() &&
                                  std::equal(found.begin(), found.end(), entity->columns.begin(),
                                             [](const FoundColumn& a, const ColumnDefinition& b) {
                                                 return a.name == b.name &&
                                                        a.type == typeName(b.type) &&
                                                        a.notNull == b.notNull;
                                             });
        if (!columnsMatch)
            throw mismatch(QStringLiteral("the columns of table %1 differ").arg(entity->name));
    }
}
