#pragma once

#include <QSet>
#include <QString>

class Database;

// Which default options the seeding has written into this store, kept in the store itself (a
// table of its own beside the records): a default the user deleted afterwards is not written
// again at the next start. A store without the table (one written before it existed) remembers
// nothing, so a default it lacks is written once more, and remembered from then on.
class SeedingMemory {
public:
    explicit SeedingMemory(Database& database);

    // The keys remembered so far; none when the table cannot be read.
    QSet<QString> keys();
    // Remembers `keys`, inside a transaction of the caller's (the save that writes the
    // defaults). Throws StoreError.
    static void remember(Database& database, const QStringList& keys);

    // The key of a default colour pair.
    static QString colorPairKey(const QString& primaryHex, const QString& secondaryHex);

private:
    Database& database_;
};
