/*
 * Keeps the store and the synced folder in step: each computer writes one file per record, and
 * merges read the other computers' files back into the store. Saves of the model context schedule
 * writePending, which writes the records the ledger reports unwritten. folderChanged gathers
 * changed record keys and, after mergeDelay, merges those, or everything for an empty name. A
 * merge builds this computer's states from the ledger and store, adds each readable foreign file,
 * lets SyncMerge decide, then applies the outcome to store and ledger and removes expired and
 * merged conflict files before writing. Removals of many expired files run as background tasks,
 * which the destructor waits for.
 */
#include "sync/SyncEngine.h"

#include "model/AccentColorOption.h"
#include "model/ExpirationOption.h"
#include "model/ModelContext.h"
#include "model/Note.h"
#include "model/OptionCleanUp.h"
#include "platform/Clock.h"
#include "platform/MainQueue.h"
#include "sync/Logging.h"
#include "sync/RecordConversion.h"
#include "sync/RecordFile.h"
#include "sync/SyncLedger.h"
#include "sync/SyncMerge.h"

#include <QCryptographicHash>
#include <QPointer>

#include <map>
#include <set>

namespace {
// Up to this many files of expired notes are removed at once, more beside the window.
constexpr qsizetype removedInline = 200;

using Records = std::map<RecordKey, std::shared_ptr<PersistentModel>>;

// Every travelling record of the store, keyed by kind and id so a merge can look each one up.
Records recordsOf(ModelContext& context)
{
    Records records;
    for (const Entity* entity : {&Note::description(), &ExpirationOption::description(),
                                 &AccentColorOption::description()}) {
        for (const auto& record : context.fetch(*entity))
            records[RecordConversion::keyOf(*record)] = record;
    }
    return records;
}

// This computer's state of a record, as its ledger entry and the store hold it. Nothing when the
// store no longer has the record, or cannot give its text now (`cannotRead` then says so).
std::optional<SyncRecord> ownState(const RecordKey& key, const SyncLedger::Entry& entry, const QUuid& me,
                                   const Records& records, bool* cannotRead = nullptr)
{
    SyncRecord state;
    state.kind = key.kind;
    state.id = key.id;
    state.writer = me;
    state.version = entry.version;
    state.modifiedAt = entry.modifiedAt;
    state.expirationDate = entry.expirationDate;
    state.deleted = entry.deleted;
    // A deletion needs no record, since its state has no fields; a live entry whose record is gone
    // yields nothing without setting cannotRead.
    if (!entry.deleted) {
        const auto record = records.find(key);
        if (record == records.end())
            return std::nullopt;
        state.fields = RecordConversion::fieldsOf(*record->second);
        if (!state.fields) {
            if (cannotRead)
                *cannotRead = true;
            return std::nullopt;
        }
    }
    return state;
}

// The record a file name is about: a record file, a conflict copy of one, or Syncthing's
// temporary file of either.
std::optional<RecordKey> keyOfFile(const QString& name)
{
    // While a file arrives Syncthing writes ".syncthing.<name>.tmp"; stripping both ends maps it
    // to its record, so a change to it schedules that record's merge.
    static const QString temporaryPrefix = QStringLiteral(".syncthing.");
    static const QString temporarySuffix = QStringLiteral(".tmp");
    QString recordName = name;
    if (name.startsWith(temporaryPrefix) && name.endsWith(temporarySuffix))
        recordName = name.mid(temporaryPrefix.size(),
                              name.size() - temporaryPrefix.size() - temporarySuffix.size());
    const auto parsed = RecordFile::parseName(recordName);
    if (!parsed)
        return std::nullopt;
    return RecordKey{parsed->kind, parsed->id};
}

SyncLedger::Entry entryOf(const SyncRecord& state)
{
    // The ledger entry matching a merged state, used both to compare with the current entry and to
    // store.
    return {state.version, state.modifiedAt, state.deleted, state.expirationDate, false};
}
} // namespace

SyncEngine::SyncEngine(ModelContext& context, SyncLedger& ledger, const QString& folderPath,
                       QObject* parent)
    : QObject(parent)
    , context_(context)
    , ledger_(ledger)
    , folder_(folderPath)
{
    ledger_.startCounting();
    // Every save of the context queues a write; several saves in one turn share that one write.
    connect(&context_, &ModelContext::didSave, this, &SyncEngine::scheduleWrite);
}

void SyncEngine::start()
{
    // Records saved before the ledger knew them (a store older than synchronisation) count as
    // this computer's: the defaults as seeded are everyone's.
    try {
        const auto entries = ledger_.entries();
        std::map<RecordKey, SyncLedger::Entry> adopted;
        const Date now = Clock::now();
        for (const auto& [key, record] : recordsOf(context_)) {
            // Records the ledger already knows keep their entries; a record with
            // persistentIdentifier 0 is skipped too.
            if (entries.contains(key) || record->persistentIdentifier() == 0)
                continue;
            SyncLedger::Entry entry;
            entry.expirationDate = RecordConversion::expirationDateOf(*record);
            // A default as seeded keeps an empty version and no modification time, leaving it as
            // everyone's; anything else becomes this computer's first edit, count 1 at now.
            if (!SyncLedger::isDefaultAsSeeded(*record)) {
                entry.version[ledger_.computerId()] = 1;
                entry.modifiedAt = now;
            }
            adopted[key] = entry;
        }
        // All adopted entries are stored at once; if reading or storing fails, no merge runs.
        if (!adopted.empty())
            ledger_.store(adopted);
    } catch (const StoreError& error) {
        qCWarning(lcSync).noquote() << "the records could not be prepared for synchronisation:"
                                    << error.printedForm();
        return;
    }
    mergeNow();
}

void SyncEngine::folderChanged(const QString& fileName)
{
    // An empty name stands for the whole folder; a name that is no record file is ignored and
    // schedules nothing.
    const std::optional<RecordKey> key = fileName.isEmpty() ? std::nullopt : keyOfFile(fileName);
    if (key)
        pendingKeys_.insert(*key);
    else if (fileName.isEmpty())
        mergeAll_ = true;
    else
        return; // none of the folder's records
    // Changes within mergeDelay collect into one merge: the first schedules it, and later ones
    // only add keys.
    if (mergeScheduled_)
        return;
    mergeScheduled_ = true;
    MainQueue::asyncAfter(mergeDelay, [engine = QPointer<SyncEngine>(this)] {
        if (!engine)
            return;
        // The flag is cleared and the keys taken out before merging, so a change that arrives
        // during the merge schedules a new one instead of being lost.
        engine->mergeScheduled_ = false;
        const std::set<RecordKey> keys = std::exchange(engine->pendingKeys_, {});
        // A whole-folder request wins over the collected keys, which a full merge covers anyway.
        if (std::exchange(engine->mergeAll_, false))
            engine->mergeNow();
        else
            engine->mergeRecords(keys);
    });
}

void SyncEngine::scheduleWrite()
{
    if (writeScheduled_)
        return;
    writeScheduled_ = true;
    // The QPointer drops the write if the engine is destroyed before the queued call runs.
    MainQueue::async([engine = QPointer<SyncEngine>(this)] {
        if (!engine)
            return;
        engine->writeScheduled_ = false;
        engine->writePending();
    });
}

bool SyncEngine::mergeNow()
{
    return merge(nullptr);
}

bool SyncEngine::mergeRecords(const std::set<RecordKey>& keys)
{
    return merge(&keys);
}

bool SyncEngine::merge(const std::set<RecordKey>* scope)
{
    // A null scope means every record; otherwise only keys in it are merged, and other records'
    // files are neither read nor removed.
    const auto inScope = [scope](const RecordKey& key) { return !scope || scope->contains(key); };
    // Edits not saved yet get their versions first, so that they meet the others as edits.
    if (context_.hasChanges() && context_.trySave(QStringLiteral("before a merge")))
        return false;
    // Reached only when nothing was pending or trySave gave no result; a truthy result ends the
    // merge with false before anything is read.
    const QUuid me = ledger_.computerId();
    const Date now = Clock::now();
    std::map<RecordKey, SyncLedger::Entry> entries;
    try {
        entries = ledger_.entries();
    } catch (const StoreError& error) {
        qCWarning(lcSync).noquote() << "the versions could not be read:" << error.printedForm();
        return false;
    }
    Records records = recordsOf(context_);
    // Both maps are cut to the scope, so records outside it neither travel nor get applied.
    if (scope) {
        std::erase_if(entries, [&](const auto& entry) { return !inScope(entry.first); });
        std::erase_if(records, [&](const auto& record) { return !inScope(record.first); });
    }

    std::vector<SyncRecord> versions;
    // The records whose text the store cannot give now stay as they are: a merge never writes
    // over what it could not read.
    QSet<QUuid> unreadable;
    // This computer's states come from the ledger and store, not from its own file, which may not
    // have been written yet.
    for (const auto& [key, entry] : entries) {
        bool cannotRead = false;
        if (std::optional<SyncRecord> state = ownState(key, entry, me, records, &cannotRead))
            versions.push_back(std::move(*state));
        else if (cannotRead)
            unreadable.insert(key.id);
    }

    const QStringList fileNames = folder_.fileNames();
    std::map<RecordKey, QStringList> filesByRecord;
    QStringList conflictCopiesRead;
    for (const QString& name : fileNames) {
        const auto key = keyOfFile(name);
        if (!key || !inScope(*key))
            continue;
        // Every file of a record, temporary ones included, is kept so that an expiry can remove
        // them all.
        filesByRecord[*key] << name;
        const auto parsed = RecordFile::parseName(name);
        // A temporary file has a key but no parsable record name, so it is never read.
        if (!parsed)
            continue;
        // Each writer seen is remembered, so writePending can remove expired files of every
        // computer.
        writers_.insert(parsed->writer);
        // This computer's own record files are not read back; its conflict copies are read like
        // foreign files.
        if (parsed->writer == me && !parsed->isConflictCopy)
            continue;
        const SyncFolder::Read read = folder_.read(name, RecordFile::maximumSize);
        RecordFile::Decoded decoded;
        if (read.bytes)
            decoded = RecordFile::decode(*read.bytes, *parsed);
        if (!decoded.record) {
            // The fingerprint is the name plus a SHA-256 of the bytes, so a bad file is logged
            // once until its content changes; a failed read hashes as empty bytes.
            const QByteArray fingerprint =
                name.toUtf8() + '\0' +
                QCryptographicHash::hash(read.bytes.value_or(QByteArray()), QCryptographicHash::Sha256);
            if (!reportedBadFiles_.contains(fingerprint)) {
                reportedBadFiles_.insert(fingerprint);
                qCWarning(lcSync).noquote() << "skipped" << name << "of the synced folder:"
                                            << (read.bytes ? decoded.error : read.error);
            }
            continue;
        }
        // Only a conflict copy that decoded is removed after the merge; one that failed stays.
        if (parsed->isConflictCopy)
            conflictCopiesRead << name;
        // A record this computer cannot read keeps its state: others' versions of it are not
        // merged.
        if (unreadable.contains(parsed->id))
            continue;
        versions.push_back(std::move(*decoded.record));
    }

    const SyncMerge::Outcome outcome = SyncMerge::merge(std::move(versions), now);

    std::map<RecordKey, SyncLedger::Entry> decided;
    std::map<RecordKey, SyncLedger::Entry> restated;
    for (const SyncRecord& state : outcome.records) {
        const RecordKey key = keyOf(state);
        if (unreadable.contains(key.id))
            continue;
        const auto record = records.find(key);
        const auto entry = entries.find(key);
        const SyncLedger::Entry target = entryOf(state);
        // Whether the ledger already holds exactly this state; only then can a state that needs no
        // store change be skipped.
        const bool sameEntry = entry != entries.end() && entry->second.version == target.version &&
                               entry->second.deleted == target.deleted &&
                               entry->second.modifiedAt == target.modifiedAt &&
                               entry->second.expirationDate == target.expirationDate;
        // Store changes go to decided, which the ledger gets before the save; states that change
        // only the ledger go to restated, stored after it.
        if (state.deleted) {
            if (record != records.end()) {
                decided[key] = target;
                context_.deleteRecord(record->second);
            } else if (!sameEntry) {
                restated[key] = target;
            }
            continue;
        }
        if (record == records.end()) {
            decided[key] = target;
            context_.insert(RecordConversion::makeRecord(state));
        } else if (RecordConversion::fieldsOf(*record->second) != state.fields) {
            decided[key] = target;
            RecordConversion::assign(*record->second, *state.fields);
        } else if (!sameEntry) {
            restated[key] = target;
        }
    }
    std::vector<RecordKey> forgotten;
    QStringList filesToRemove = conflictCopiesRead;
    for (const RecordKey& key : outcome.expired) {
        if (const auto record = records.find(key); record != records.end()) {
            // An expired note's entry is cleared, not turned into a deletion, and then forgotten
            // below.
            decided[key] = SyncLedger::Entry{}; // not a deletion: nothing is kept
            context_.deleteRecord(record->second);
        }
        forgotten.push_back(key);
        // All listed files of the record go: every writer's, plus conflict copies and temporary
        // files.
        filesToRemove << filesByRecord[key];
    }
    // The ledger is given the decided entries before the save that carries these store changes.
    ledger_.decide(std::move(decided));
    if (context_.hasChanges() && context_.trySave(QStringLiteral("what other computers wrote")))
        return false;
    // A failed save or ledger write returns before any file is removed, so the next merge meets
    // the same files again.
    try {
        if (!restated.empty())
            ledger_.store(restated);
        if (!forgotten.empty())
            ledger_.forget(forgotten);
    } catch (const StoreError& error) {
        qCWarning(lcSync).noquote() << "the versions could not be written:" << error.printedForm();
        return false;
    }
    for (const QString& name : filesToRemove)
        folder_.remove(name);
    if (!filesToRemove.isEmpty())
        emit folderWritten(filesToRemove);

    // Copies of the same option from two computers become one, the same on both.
    OptionCleanUp::deleteRepeatedExpirationOptions(context_, OptionCleanUp::TieBreak::LastUpdatedAt);
    OptionCleanUp::deleteRepeatedAccentColorOptions(context_, OptionCleanUp::LetterCase::Counts);
    OptionCleanUp::saveIfChanged(context_);

    // States this merge left unwritten are written, and only then are listeners told the merge is
    // done.
    writePending();
    emit merged();
    return true;
}

void SyncEngine::writePending()
{
    const QUuid me = ledger_.computerId();
    std::map<RecordKey, SyncLedger::Entry> entries;
    try {
        // Only unwritten entries come back, and the store is fetched only when there are some.
        entries = ledger_.unwrittenEntries();
    } catch (const StoreError& error) {
        qCWarning(lcSync).noquote() << "the versions could not be read:" << error.printedForm();
        return;
    }
    const Records records = entries.empty() ? Records() : recordsOf(context_);
    std::map<RecordKey, VersionVector> written;
    QStringList changedFiles;
    for (const auto& [key, entry] : entries) {
        if (entry.written)
            continue;
        // A record gone from the store, or whose text cannot be read now, is skipped and stays
        // unwritten for a later write.
        const std::optional<SyncRecord> state = ownState(key, entry, me, records);
        if (!state)
            continue;
        QString error;
        const QString name = RecordFile::fileName(key.kind, key.id, me);
        if (folder_.write(name, RecordFile::encode(*state), &error)) {
            // Written versions are collected and handed to markWritten together after the loop; a
            // failed write leaves its entry out and is logged.
            written[key] = entry.version;
            changedFiles << name;
        } else
            qCWarning(lcSync).noquote() << "a record could not be written to the synced folder:" << error;
    }
    try {
        if (!written.empty())
            ledger_.markWritten(written);
    } catch (const StoreError& error) {
        qCWarning(lcSync).noquote() << "the versions could not be written:" << error.printedForm();
    }
    // The files of notes whose time is up: each computer's, where the folder has held files of
    // that computer. A conflict copy or a temporary file of one goes with the next merge that
    // meets it, which finds it expired.
    const std::vector<RecordKey> expired = ledger_.takeExpired();
    // Names are built for every writer seen plus this computer: two expired notes and three
    // writers give six names.
    writers_.insert(me);
    QStringList expiredFiles;
    for (const RecordKey& key : expired) {
        for (const QUuid& writer : std::as_const(writers_))
            expiredFiles << RecordFile::fileName(key.kind, key.id, writer);
    }
    if (!changedFiles.isEmpty())
        emit folderWritten(changedFiles);
    if (expiredFiles.isEmpty())
        return;
    // A sweep of thousands of notes would hold the window for as long as the disk takes to
    // remove their files: that happens beside it. Nothing writes these names again (their
    // records are gone), and a file that comes back meanwhile goes with the next merge.
    if (expiredFiles.size() <= removedInline) {
        // Up to removedInline names, 200 here, are removed at once on this thread.
        for (const QString& name : std::as_const(expiredFiles))
            folder_.remove(name);
        emit folderWritten(expiredFiles);
        return;
    }
    // Finished background removals are dropped; unfinished ones stay for the destructor to wait
    // on.
    std::erase_if(removals_, [](const std::future<void>& removal) {
        return removal.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    // The task works on its own copies of folder_ and the names; only the signal goes back to the
    // engine, queued to its thread.
    removals_.push_back(std::async(std::launch::async, [this, folder = folder_, expiredFiles] {
        for (const QString& name : expiredFiles)
            folder.remove(name);
        // this stays valid here because the destructor waits for every task.
        QMetaObject::invokeMethod(this, [this, expiredFiles] { emit folderWritten(expiredFiles); },
                                  Qt::QueuedConnection);
    }));
}

// Blocks until every background removal has ended, then forgets them.
void SyncEngine::waitForRemovals()
{
    for (std::future<void>& removal : removals_)
        removal.wait();
    removals_.clear();
}

SyncEngine::~SyncEngine()
{
    // Waiting here keeps running tasks from using the engine after it is destroyed.
    waitForRemovals();
}
