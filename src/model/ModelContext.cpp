#include "model/ModelContext.h"

#include "model/Database.h"
#include "model/Logging.h"
#include "model/StoredTable.h"
#include "model/Transaction.h"
#include "platform/MainQueue.h"

#include <QPointer>

#include <algorithm>

struct ModelContext::Table {
    StoredTable stored;
    // In order of arrival: the store's fixed fetch order.
    std::vector<std::shared_ptr<PersistentModel>> records = {};
};

namespace {
void eraseDeleted(std::vector<std::shared_ptr<PersistentModel>>& records)
{
    std::erase_if(records, [](const auto& record) { return record->isDeleted(); });
}
} // namespace

ModelContext::ModelContext(Database& database, const Schema& schema, QObject* parent)
    : QObject(parent)
    , database_(database)
{
    for (const Entity* entity : schema.entities()) {
        tables_.push_back(std::make_unique<Table>(Table{StoredTable(database_, *entity)}));
        Table& table = *tables_.back();
        table.stored.readAll([&](qint64 key, std::shared_ptr<PersistentModel> record) {
            record->pk_ = key;
            record->context_ = this;
            record->sequence_ = nextSequence_++;
            table.records.push_back(std::move(record));
        });
    }
}

ModelContext::~ModelContext() = default;

ModelContext::Table& ModelContext::tableOf(const Entity& entity) const
{
    for (const auto& table : tables_) {
        if (&table->stored.entity() == &entity)
            return *table;
    }
    throw std::logic_error("record type outside the store's schema");
}

void ModelContext::insert(const std::shared_ptr<PersistentModel>& record)
{
    if (!record || record->context_)
        return;
    Table& table = tableOf(record->entity());
    record->context_ = this;
    record->sequence_ = nextSequence_++;
    table.records.push_back(record);
    inserted_.push_back(record);
    scheduleAutosave();
    emit recordInserted(record);
}

void ModelContext::deleteRecord(const std::shared_ptr<PersistentModel>& record)
{
    deleteRecords(std::span(&record, 1));
}

void ModelContext::deleteRecords(std::span<const std::shared_ptr<PersistentModel>> records)
{
    std::vector<PersistentModel*> deleted;
    bool forgetsInserts = false;
    bool forgetsChanges = false;
    for (const auto& record : records) {
        if (!record || record->context_ != this || record->deleted_)
            continue;
        record->deleted_ = true;
        deleted.push_back(record.get());
        if (record->pk_ == 0) {
            // Never written: forgetting the insert is the whole deletion.
            forgetsInserts = true;
            continue;
        }
        if (record->hasUnsavedChanges_) {
            record->hasUnsavedChanges_ = false;
            forgetsChanges = true;
        }
        deleted_.push_back(record);
    }
    if (deleted.empty())
        return;
    // One pass over each list, whatever the number of records deleted.
    for (const auto& table : tables_)
        eraseDeleted(table->records);
    if (forgetsInserts)
        eraseDeleted(inserted_);
    if (forgetsChanges)
        eraseDeleted(changed_);
    scheduleAutosave();
    emit recordsDeleted(deleted);
}

void ModelContext::willChange(PersistentModel& record)
{
    if (!record.deleted_)
        emit recordWillChange(&record);
}

void ModelContext::didChange(PersistentModel& record)
{
    // A deleted record takes no more changes to the store, even while its deletion is unsaved.
    if (record.deleted_)
        return;
    if (record.pk_ != 0 && !record.hasUnsavedChanges_) {
        record.hasUnsavedChanges_ = true;
        changed_.push_back(record.shared_from_this());
    }
    scheduleAutosave();
    emit recordChanged(&record);
}

bool ModelContext::hasChanges() const
{
    return !inserted_.empty() || !deleted_.empty() || !changed_.empty();
}

void ModelContext::save(const std::function<void(Database&)>& alongside)
{
    if (!hasChanges() && !alongside)
        return;
    if (database_.isInTransaction()) {
        // Left open by a save whose rollback was refused; nothing of it was committed.
        qCWarning(lcStore) << "rolling back a transaction left open by an earlier save";
        database_.execute(QStringLiteral("ROLLBACK"));
    }
    writePendingChanges(alongside);
    const bool deletedRecords = !deleted_.empty();
    inserted_.clear();
    deleted_.clear();
    changed_.clear();
    cancelAutosave();
    if (deletedRecords)
        eraseOldPages();
    emit didSave();
}

std::optional<StoreError> ModelContext::trySave(const QString& what,
                                                const std::function<void(Database&)>& alongside)
{
    try {
        save(alongside);
        return std::nullopt;
    } catch (const StoreError& error) {
        qCWarning(lcStore).noquote() << "saving" << what
                                     << "failed, the changes stay pending:" << error.printedForm();
        return error;
    }
}

void ModelContext::eraseOldPages()
{
    // The deletion is in the log; the main file still holds the pages as they were, with the
    // deleted text, until a checkpoint copies the new pages over them. Truncating the log then
    // leaves no copy of the text anywhere. The save itself has succeeded whatever happens here.
    // Another program reading the store (a backup, sqlite3) keeps the old pages in use for as
    // long as it reads: the checkpoint is tried again, without waiting for it, until it is done.
    bool done = false;
    try {
        done = database_.truncateLog();
    } catch (const StoreError& error) {
        qCWarning(lcStore) << "the log could not be folded into the store:" << error.printedForm();
    }
    if (done) {
        logEraseRetryDelay_ = 0;
        return;
    }
    if (logEraseRetryDelay_ > 0)
        return; // a try is already due
    logEraseRetryDelay_ = firstLogEraseRetryDelay;
    scheduleLogErase();
}

void ModelContext::scheduleLogErase()
{
    MainQueue::asyncAfter(logEraseRetryDelay_, [context = QPointer<ModelContext>(this)] {
        if (!context)
            return;
        bool done = false;
        try {
            done = context->database_.truncateLog();
        } catch (const StoreError& error) {
            qCWarning(lcStore) << "the log could not be folded into the store:"
                               << error.printedForm();
        }
        if (done) {
            context->logEraseRetryDelay_ = 0;
            return;
        }
        context->logEraseRetryDelay_ =
            std::min(context->logEraseRetryDelay_ * 2, lastLogEraseRetryDelay);
        context->scheduleLogErase();
    });
}

void ModelContext::writePendingChanges(const std::function<void(Database&)>& alongside)
{
    std::vector<qint64> insertedKeys;
    insertedKeys.reserve(inserted_.size());
    Transaction transaction(database_);
    for (const auto& record : deleted_)
        tableOf(record->entity()).stored.remove(record->pk_);
    for (const auto& record : changed_)
        tableOf(record->entity()).stored.update(record->pk_, *record);
    for (const auto& record : inserted_)
        insertedKeys.push_back(tableOf(record->entity()).stored.insert(*record));
    if (alongside)
        alongside(database_);
    if (saveParticipant_)
        saveParticipant_(database_, SavedChanges{inserted_, changed_, deleted_});
    transaction.commit();
    // Only now, with the transaction committed, do the records take their new state.
    for (std::size_t i = 0; i < inserted_.size(); ++i)
        inserted_[i]->pk_ = insertedKeys[i];
    for (const auto& record : changed_)
        record->hasUnsavedChanges_ = false;
}

const std::vector<std::shared_ptr<PersistentModel>>& ModelContext::fetch(const Entity& entity) const
{
    return tableOf(entity).records;
}

SqlValue ModelContext::storedValue(const PersistentModel& record, const QString& column)
{
    return tableOf(record.entity()).stored.storedValue(record.pk_, column);
}

std::vector<const PersistentModel*>
ModelContext::recordsWhere(const Entity& entity, const QString& column,
                           const std::function<bool(const SqlValue&)>& predicate)
{
    Table& table = tableOf(entity);
    const auto definition =
        std::find_if(entity.columns.begin(), entity.columns.end(),
                     [&column](const ColumnDefinition& c) { return c.name == column; });
    if (definition == entity.columns.end())
        throw std::logic_error("no such column");
    const auto& records = table.records;
    std::vector<char> matching(records.size(), 0);
    // Rows whose stored value is to be tested, by key.
    std::vector<std::pair<qint64, std::size_t>> stored;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const PersistentModel& record = *records[i];
        if (definition->readOnDemand && !definition->isHeld(record) && record.pk_ != 0)
            stored.emplace_back(record.pk_, i);
        else
            matching[i] = predicate(definition->read(record));
    }
    if (!stored.empty()) {
        // Records arrive in key order, so this seldom has anything to do.
        if (!std::is_sorted(stored.begin(), stored.end()))
            std::sort(stored.begin(), stored.end());
        auto next = stored.begin();
        table.stored.readColumn(column, [&](qint64 key, const SqlValue& value) {
            while (next != stored.end() && next->first < key)
                ++next;
            if (next != stored.end() && next->first == key) {
                matching[next->second] = predicate(value);
                ++next;
            }
            return next != stored.end();
        });
    }
    std::vector<const PersistentModel*> found;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (matching[i])
            found.push_back(records[i].get());
    }
    return found;
}

void ModelContext::setSaveParticipant(SaveParticipant participant)
{
    saveParticipant_ = std::move(participant);
}

QString ModelContext::storePath() const
{
    return database_.path();
}

void ModelContext::setAutosaveEnabled(bool enabled)
{
    autosaveEnabled_ = enabled;
    if (!enabled)
        cancelAutosave();
    else
        scheduleAutosave();
}

void ModelContext::setAutosaveDelay(std::chrono::milliseconds delay)
{
    autosaveDelay_ = delay;
    if (autosaveScheduled_) {
        cancelAutosave();
        scheduleAutosave();
    }
}

void ModelContext::scheduleAutosave()
{
    // Counted from the first unsaved change: later changes ride along with the save already due.
    if (!autosaveEnabled_ || autosaveScheduled_ || !hasChanges())
        return;
    autosaveScheduled_ = true;
    const quint64 generation = ++autosaveGeneration_;
    MainQueue::asyncAfter(std::chrono::duration<double>(autosaveDelay_).count(),
                          [context = QPointer<ModelContext>(this), generation] {
                              if (!context || context->autosaveGeneration_ != generation)
                                  return;
                              context->autosaveScheduled_ = false;
                              context->saveAutomatically();
                          });
}

void ModelContext::cancelAutosave()
{
    autosaveScheduled_ = false;
    ++autosaveGeneration_;
}

void ModelContext::saveAutomatically()
{
    // A failure leaves the changes pending; the next try comes one delay later, not at the next
    // keystroke.
    if (trySave(QStringLiteral("automatically")))
        scheduleAutosave();
}
