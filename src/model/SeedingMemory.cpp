/*
 * Keeps the keys of defaults already written in a SeededDefault table of the store. keys() reads
 * it on its own and swallows failures; remember() writes inside the caller's transaction and lets
 * failures pass to the caller, whose save then fails with it.
 */
#include "model/SeedingMemory.h"

#include "model/Database.h"
#include "model/Logging.h"
#include "model/Statement.h"

namespace {
const QString table = QStringLiteral("SeededDefault");
}

SeedingMemory::SeedingMemory(Database& database)
    : database_(database)
{
}

QSet<QString> SeedingMemory::keys()
{
    QSet<QString> keys;
    try {
        const auto exists = database_.queryValue(
            QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE type='table' AND name='%1'")
                .arg(table));
        // A store without the table reads as an empty set, the same as a read that fails.
        if (std::get<qint64>(exists) == 0)
            return keys;
        Statement select = database_.prepare(QStringLiteral("SELECT key FROM %1").arg(table));
        while (select.step())
            keys.insert(select.columnText(0));
    } catch (const StoreError& error) {
        qCInfo(lcStore) << "the defaults written before could not be read:" << error.printedForm();
    }
    return keys;
}

void SeedingMemory::remember(Database& database, const QStringList& keys)
{
    if (keys.isEmpty())
        return;
    // The table is created on first use, inside the caller's transaction, so a failed save drops
    // it along with the keys.
    database.execute(
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1(key TEXT PRIMARY KEY)").arg(table));
    Statement insert =
        database.prepare(QStringLiteral("INSERT OR IGNORE INTO %1(key) VALUES(?)").arg(table));
    for (const QString& key : keys) {
        insert.bind(1, key);
        insert.run();
    }
}

QString SeedingMemory::colorPairKey(const QString& primaryHex, const QString& secondaryHex)
{
    return QStringLiteral("AccentColorOption:") + primaryHex + u'-' + secondaryHex;
}
