#pragma once

#include "model/PersistentModel.h"
#include "model/Schema.h"
#include "model/StoreError.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class Database;

// The unit of work over the store (each table's SQL is its StoredTable's). It holds every record of the store (an identity map, loaded
// when the context is made) together with the pending inserts, deletes and property changes;
// save() writes them all in one transaction. Live queries follow its signals, so they reflect a
// change at once, before any save. Columns read on demand (the notes' texts) stay in the file
// until a record is asked for one or given one: a hundred thousand notes cost their records, not
// their texts.
class ModelContext : public QObject {
    Q_OBJECT
public:
    // Loads every record of the schema's types. Throws StoreError, also when a stored value
    // cannot be read (the error names the table, the row key and the column).
    ModelContext(Database& database, const Schema& schema, QObject* parent = nullptr);
    ~ModelContext() override;

    void insert(const std::shared_ptr<PersistentModel>& record);
    // `delete` in the store's vocabulary; named so because `delete` is reserved in C++.
    void deleteRecord(const std::shared_ptr<PersistentModel>& record);
    // Deletes each of `records` in turn, as deleteRecord would, in time proportional to the size
    // of the store rather than to the size of the store for every record.
    void deleteRecords(std::span<const std::shared_ptr<PersistentModel>> records);
    bool hasChanges() const;
    // Writes every pending change in one transaction. On failure the transaction is rolled back,
    // every change stays pending and the StoreError is thrown. `alongside`, when given, writes
    // what belongs with the changes (outside the records' tables) in the same transaction; a
    // save with it runs even when no record changed.
    void save(const std::function<void(Database&)>& alongside = {});
    // Saves as save() does and reports a failure the one way the application has: logged under
    // tessel.store as the failed save of `what`, the changes left pending for the next save, and
    // the error returned for the caller to print or show. Returns nothing when the save succeeded.
    std::optional<StoreError> trySave(const QString& what,
                                      const std::function<void(Database&)>& alongside = {});

    // Every live record of one type, pending inserts included, deleted ones left out, in the
    // store's fixed order (order of arrival in the context). Reads nothing from the file: every
    // record was loaded when the context was made.
    const std::vector<std::shared_ptr<PersistentModel>>& fetch(const Entity& entity) const;
    template <class T>
    std::vector<std::shared_ptr<T>> fetch() const
    {
        const auto& all = fetch(T::description());
        std::vector<std::shared_ptr<T>> records;
        records.reserve(all.size());
        for (const auto& record : all)
            records.push_back(std::static_pointer_cast<T>(record));
        return records;
    }

    // The value of `column` of `record`'s row as the store holds it now. Throws StoreError, also
    // when the row is no longer in the store.
    SqlValue storedValue(const PersistentModel& record, const QString& column);
    // The live records of `entity` whose value of `column` satisfies `predicate`, in the store's
    // fixed order. For a column read on demand, the values that records hold are tested as they
    // are and the others as stored, read in one pass over the table. Throws StoreError.
    std::vector<const PersistentModel*>
    recordsWhere(const Entity& entity, const QString& column,
                 const std::function<bool(const SqlValue&)>& predicate);

    // What one save writes, for those that keep records of their own about the records.
    struct SavedChanges {
        std::span<const std::shared_ptr<PersistentModel>> inserted;
        std::span<const std::shared_ptr<PersistentModel>> changed;
        std::span<const std::shared_ptr<PersistentModel>> deleted;
    };
    using SaveParticipant = std::function<void(Database&, const SavedChanges&)>;
    // Called inside every save's transaction once the records are written, with what the save
    // writes: what it writes in turn is committed with the records or not at all. A StoreError
    // it throws fails the save. One at a time; an empty function removes it.
    void setSaveParticipant(SaveParticipant participant);

    // The file the store lives in.
    QString storePath() const;

    // Automatic saving: pending changes are saved `autosaveDelay` after the first change that
    // made the context unsaved, however many changes follow it. Someone typing steadily would
    // otherwise never pause long enough for a save, and a crash would take everything typed.
    static constexpr std::chrono::milliseconds defaultAutosaveDelay{2000};
    void setAutosaveEnabled(bool enabled);
    void setAutosaveDelay(std::chrono::milliseconds delay);
    // Saves pending changes now, as automatic saving does (the application leaving the
    // foreground, or quitting). A failure is logged and keeps them pending.
    void saveAutomatically();
    // Whether deleted text may still be in the store's log because another program reads the
    // store: the log is emptied as soon as it lets go, tried again on the main queue.
    bool isErasingOldPages() const { return logEraseRetryDelay_ > 0; }

signals:
    void recordInserted(const std::shared_ptr<PersistentModel>& record);
    // The records deleted by one call, in the order they were deleted.
    void recordsDeleted(const std::vector<PersistentModel*>& records);
    // A field of `record` is about to change; live queries find its row while its sort key is
    // still the old one.
    void recordWillChange(PersistentModel* record);
    void recordChanged(PersistentModel* record);
    void didSave();

private:
    friend class PersistentModel;
    void willChange(PersistentModel& record);
    void didChange(PersistentModel& record);
    void scheduleAutosave();
    void cancelAutosave();

    struct Table;
    Table& tableOf(const Entity& entity) const;
    void writePendingChanges(const std::function<void(Database&)>& alongside);
    void eraseOldPages();
    void scheduleLogErase();

    Database& database_;
    SaveParticipant saveParticipant_;
    std::vector<std::unique_ptr<Table>> tables_;
    std::vector<std::shared_ptr<PersistentModel>> inserted_;
    std::vector<std::shared_ptr<PersistentModel>> deleted_;
    std::vector<std::shared_ptr<PersistentModel>> changed_;
    quint64 nextSequence_ = 1;
    bool autosaveEnabled_ = false;
    std::chrono::milliseconds autosaveDelay_ = defaultAutosaveDelay;
    // Tells the automatic save that is due from one that a save or a stop has made obsolete.
    quint64 autosaveGeneration_ = 0;
    bool autosaveScheduled_ = false;
    // Seconds until the next try at emptying a log that a reader kept in use; 0 while none is due.
    static constexpr double firstLogEraseRetryDelay = 0.5;
    static constexpr double lastLogEraseRetryDelay = 5.0;
    double logEraseRetryDelay_ = 0;
};
