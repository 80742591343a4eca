#include "ModelContext.h"

#include "Database.h"
#include "Statement.h"

#include <QTextStream>

#include <algorithm>

struct ModelContext::Table {
    const Entity* entity;
    std::vector<std::shared_ptr<PersistentModel>> records;
    Statement insertStatement;
    Statement updateStatement;
    Statement deleteStatement;
};

namespace {
QStringList columnNames(const Entity& entity)
{
    QStringList names;
    for (const ColumnDefinition& column : entity.columns)
        names << column.name;
    return names;
}

void bindValues(Statement& statement, const PersistentModel& record)
{
    int parameter = 1;
    for (const SqlValue& value : record.columnValues())
        statement.bind(parameter++, value);
}

void eraseRecord(std::vector<std::shared_ptr<PersistentModel>>& records,
                 const PersistentModel* record)
{
    std::erase_if(records, [record](const auto& candidate) { return candidate.get() == record; });
}
} // namespace

ModelContext::ModelContext(Database& database, const Schema& schema, QObject* parent)
    : QObject(parent)
    , database_(database)
{
    autosaveTimer_.setSingleShot(true);
    autosaveTimer_.setInterval(std::chrono::milliseconds(1500));
    connect(&autosaveTimer_, &QTimer::timeout, this, &ModelContext::saveAutomatically);

    for (const Entity* entity : schema.entities()) {
        const QStringList names = columnNames(*entity);
        const QString& table = entity->name;
        QStringList placeholders, assignments;
        for (qsizetype i = 0; i < names.size(); ++i) {
            placeholders << QStringLiteral("?");
            assignments << names[i] + QStringLiteral("=?");
        }
        tables_.push_back(std::make_unique<Table>(Table{
            entity,
            {},
            database_.prepare(QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                                  .arg(table, names.join(u','), placeholders.join(u','))),
            database_.prepare(
                QStringLiteral("UPDATE %1 SET %2 WHERE pk=?").arg(table, assignments.join(u','))),
            database_.prepare(QStringLiteral("DELETE FROM %1 WHERE pk=?").arg(table))}));
        load(*tables_.back());
    }
}

ModelContext::~ModelContext() = default;

void ModelContext::load(Table& table)
{
    const QStringList names = columnNames(*table.entity);
    Statement select = database_.prepare(QStringLiteral("SELECT pk,%1 FROM %2 ORDER BY pk")
                                             .arg(names.join(u','), table.entity->name));
    std::vector<SqlValue> values(names.size());
    while (select.step()) {
        for (int i = 0; i < names.size(); ++i)
            values[i] = select.column(i + 1);
        std::shared_ptr<PersistentModel> record = table.entity->materialise();
        record->setColumnValues(values);
        record->pk_ = select.columnInt(0);
        record->context_ = this;
        record->sequence_ = nextSequence_++;
        table.records.push_back(std::move(record));
    }
}

ModelContext::Table& ModelContext::tableOf(const Entity& entity) const
{
    for (const auto& table : tables_) {
        if (table->entity == &entity)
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
    if (!record || record->context_ != this || record->deleted_)
        return;
    record->deleted_ = true;
    eraseRecord(tableOf(record->entity()).records, record.get());
    if (record->pk_ == 0) {
        // Never written: forgetting the insert is the whole deletion.
        eraseRecord(inserted_, record.get());
    } else {
        if (record->hasUnsavedChanges_) {
            record->hasUnsavedChanges_ = false;
            eraseRecord(changed_, record.get());
        }
        deleted_.push_back(record);
    }
    scheduleAutosave();
    emit recordDeleted(record.get());
}

void ModelContext::recordDidChange(PersistentModel& record)
{
    // A deleted record takes no more changes to the store, even while its deletion is unsaved.
    if (record.deleted_)
        return;
    if (record.pk_ != 0 && !record.hasUnsavedChanges_) {
        record.hasUnsavedChanges_ = true;
        const auto& records = tableOf(record.entity()).records;
        const auto it = std::find_if(records.begin(), records.end(), [&](const auto& candidate) {
            return candidate.get() == &record;
        });
        if (it != records.end())
            changed_.push_back(*it);
    }
    scheduleAutosave();
    emit recordChanged(&record);
}

bool ModelContext::hasChanges() const
{
    return !inserted_.empty() || !deleted_.empty() || !changed_.empty();
}

void ModelContext::save()
{
    if (!hasChanges())
        return;
    std::vector<qint64> insertedKeys;
    try {
        database_.execute(QStringLiteral("BEGIN IMMEDIATE"));
        for (const auto& record : deleted_) {
            Statement& statement = tableOf(record->entity()).deleteStatement;
            statement.bind(1, record->pk_);
            statement.run();
        }
        for (const auto& record : changed_) {
            Statement& statement = tableOf(record->entity()).updateStatement;
            bindValues(statement, *record);
            statement.bind(static_cast<int>(record->entity().columns.size()) + 1, record->pk_);
            statement.run();
        }
        for (const auto& record : inserted_) {
            Statement& statement = tableOf(record->entity()).insertStatement;
            bindValues(statement, *record);
            statement.run();
            insertedKeys.push_back(database_.lastInsertRowId());
        }
        database_.execute(QStringLiteral("COMMIT"));
    } catch (const StoreError&) {
        if (database_.isInTransaction()) {
            try {
                database_.execute(QStringLiteral("ROLLBACK"));
            } catch (const StoreError&) {
                // The failure being reported is the one that matters; SQLite rolls back a
                // transaction it could not finish by itself.
            }
        }
        throw;
    }
    // Only now, with the transaction committed, do the records take their new state.
    for (std::size_t i = 0; i < inserted_.size(); ++i)
        inserted_[i]->pk_ = insertedKeys[i];
    for (const auto& record : changed_)
        record->hasUnsavedChanges_ = false;
    inserted_.clear();
    deleted_.clear();
    changed_.clear();
    autosaveTimer_.stop();
    emit didSave();
}

std::vector<std::shared_ptr<PersistentModel>> ModelContext::fetch(const Entity& entity) const
{
    return tableOf(entity).records;
}

void ModelContext::setAutosaveEnabled(bool enabled)
{
    autosaveEnabled_ = enabled;
    if (!enabled)
        autosaveTimer_.stop();
    else
        scheduleAutosave();
}

void ModelContext::setAutosaveDelay(std::chrono::milliseconds delay)
{
    autosaveTimer_.setInterval(delay);
}

void ModelContext::scheduleAutosave()
{
    if (autosaveEnabled_ && hasChanges())
        autosaveTimer_.start();
}

void ModelContext::saveAutomatically()
{
    try {
        save();
    } catch (const StoreError& error) {
        QTextStream(stderr) << "Automatic save failed: " << error.description() << Qt::endl;
    }
}
