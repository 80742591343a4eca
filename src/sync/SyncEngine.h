#pragma once

#include "sync/SyncFolder.h"
#include "sync/SyncRecord.h"

#include <QObject>
#include <QSet>

#include <future>
#include <set>
#include <vector>

class ModelContext;
class SyncLedger;

// Keeps the store and the synced folder together while synchronisation is on. Each save's
// changes are written to this computer's files; what other computers wrote is merged into the
// store (see SyncMerge) when the folder changes, and once at the start. The option clean-ups
// run after every merge, so that copies from two computers become one option, the same one on
// both.
class SyncEngine : public QObject {
    Q_OBJECT
public:
    // Starts the ledger counting the store's changes. Throws StoreError when it cannot.
    SyncEngine(ModelContext& context, SyncLedger& ledger, const QString& folderPath,
               QObject* parent = nullptr);
    // Waits for the removals under way.
    ~SyncEngine() override;

    // Gives every record a place in the folder and merges what is there.
    void start();
    // The folder changed (`fileName` changed, or anything when empty): a merge of the records
    // concerned follows soon after, one for many changes at once.
    void folderChanged(const QString& fileName = {});
    // Merges what the folder holds into the store now, then writes what the folder lacks.
    // Returns false when the store could not be read or saved (it is tried again at the next
    // change).
    bool mergeNow();
    // The same for these records only: what one file brought concerns its record alone.
    bool mergeRecords(const std::set<RecordKey>& keys);
    // Writes the states of this computer that the folder does not hold yet, and removes the files
    // of notes whose time is up: many of them on a thread of their own, which the window does not
    // wait for.
    void writePending();
    // Returns once the files that writePending() is removing are gone.
    void waitForRemovals();

    const SyncFolder& folder() const { return folder_; }

    static constexpr double mergeDelay = 0.1;

signals:
    // A merge has finished (also one that changed nothing).
    void merged();
    // These files of the folder were written or removed: Syncthing can look at them now rather
    // than when it notices.
    void folderWritten(const QStringList& fileNames);

private:
    bool merge(const std::set<RecordKey>* scope);
    void scheduleWrite();

    ModelContext& context_;
    SyncLedger& ledger_;
    SyncFolder folder_;
    bool mergeScheduled_ = false;
    // What the scheduled merge is to look at; everything when `mergeAll_`.
    std::set<RecordKey> pendingKeys_;
    bool mergeAll_ = false;
    // The computers whose files the folder has held: where the files of a record are.
    QSet<QUuid> writers_;
    bool writeScheduled_ = false;
    // Removals under way on threads of their own.
    std::vector<std::future<void>> removals_;
    // The bad files already reported, by name and contents: each is logged once.
    QSet<QByteArray> reportedBadFiles_;
};
