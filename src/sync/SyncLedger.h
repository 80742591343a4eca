#pragma once

#include "model/ModelContext.h"
#include "model/Statement.h"
#include "sync/SyncRecord.h"

#include <QObject>

#include <map>
#include <optional>
#include <vector>

class Database;

// What this computer knows of each record's history, kept in the store beside the records (a
// table of its own) and written in the same transaction as every save: the version each record
// has reached, when this computer last changed it, the deletions by hand (which keep no text),
// and whether the synced folder holds the latest state yet.
//
// Once counting, a save counts one change of this computer's for every record it inserts, changes or deletes;
// a note deleted because its time was up leaves nothing behind. A default option as seeded has
// the empty version, as on every computer. The merge decides the versions of what it writes
// itself (decide()).
class SyncLedger : public QObject {
    Q_OBJECT
public:
    struct Entry {
        VersionVector version;
        Date modifiedAt;
        bool deleted = false;
        std::optional<Date> expirationDate;
        // The synced folder holds this state.
        bool written = false;
        bool operator==(const Entry&) const = default;
    };

    // Changes nothing in the store until synchronisation is first used: a store that never syncs
    // pays nothing for it.
    SyncLedger(ModelContext& context, Database& database, QObject* parent = nullptr);
    ~SyncLedger() override;

    // Takes part in every save of the context from now on (once synchronisation has been on, also
    // while it is off, so that what changes meanwhile is counted). Makes the tables and this
    // computer's id the first time. Throws StoreError.
    void startCounting();
    bool isCounting() const { return counting_; }

    // This computer's id: the name of its changes in every version, and of its files. Null
    // until counting started.
    QUuid computerId() const { return computerId_; }

    // Every entry. Throws StoreError.
    std::map<RecordKey, Entry> entries() const;
    // The entries whose state the synced folder does not hold yet. Throws StoreError.
    std::map<RecordKey, Entry> unwrittenEntries() const;

    // The entries that the next successful save writes for these records, as given, instead of
    // a change of this computer's.
    void decide(std::map<RecordKey, Entry> decided);
    // Writes entries outside a save (of records the save had nothing to do with). Throws
    // StoreError.
    void store(const std::map<RecordKey, Entry>& entries);
    // Marks these states as written to the synced folder, unless a save changed them since.
    // Throws StoreError.
    void markWritten(const std::map<RecordKey, VersionVector>& written);
    // Forgets these records altogether. Throws StoreError.
    void forget(const std::vector<RecordKey>& keys);

    // This computer's synchronisation settings, kept in the store. Setting one throws StoreError.
    QString setting(const QString& key) const;
    void setSetting(const QString& key, const QString& value);

    // The notes that saves deleted because their time was up, since the last call.
    std::vector<RecordKey> takeExpired();

    // Whether `record` is a default option exactly as the seeding writes it.
    static bool isDefaultAsSeeded(const PersistentModel& record);

private:
    void prepare();
    // The save's own connection is the ledger's: the store's one connection.
    void participate(const ModelContext::SavedChanges& changes);
    // `sql` prepared once for the ledger's life, ready to bind.
    Statement& statement(const QString& sql) const;
    std::optional<Entry> entryOf(const RecordKey& key) const;
    std::map<RecordKey, Entry> entriesWhere(const QString& condition) const;
    void write(const RecordKey& key, const Entry& entry);
    void erase(const RecordKey& key);
    void eraseAll(const std::vector<RecordKey>& keys);

    ModelContext& context_;
    Database& database_;
    QUuid computerId_;
    bool prepared_ = false;
    bool hasTables() const;

    bool counting_ = false;
    std::map<RecordKey, Entry> decided_;
    std::vector<RecordKey> expired_;
    mutable std::map<QString, Statement> statements_;
};

// The text form of a version in the store: "<computer id>=<count>" joined by commas.
namespace VersionText {
QString write(const VersionVector& version);
// Nothing for a text that is not one.
std::optional<VersionVector> read(const QString& text);
} // namespace VersionText
