#pragma once

#include "PersistentModel.h"
#include "Schema.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <unordered_map>
#include <vector>

class Database;
class Statement;

// The unit of work over the store. It holds every record of the store (an identity map, loaded
// when the context is made) together with the pending inserts, deletes and property changes;
// save() writes them all in one transaction. Live queries follow its signals, so they reflect a
// change at once, before any save.
class ModelContext : public QObject {
    Q_OBJECT
public:
    // Loads every record of the schema's types. Throws StoreError.
    ModelContext(Database& database, const Schema& schema, QObject* parent = nullptr);
    ~ModelContext() override;

    void insert(const std::shared_ptr<PersistentModel>& record);
    // `delete` in the store's vocabulary; named so because `delete` is reserved in C++.
    void deleteRecord(const std::shared_ptr<PersistentModel>& record);
    bool hasChanges() const;
    // Writes every pending change in one transaction. On failure the transaction is rolled back,
    // every change stays pending and the StoreError is thrown.
    void save();

    // Every live record of one type, pending inserts included, deleted ones left out, in the
    // store's fixed order (order of arrival in the context). Throws StoreError.
    std::vector<std::shared_ptr<PersistentModel>> fetch(const Entity& entity) const;
    template <class T>
    std::vector<std::shared_ptr<T>> fetch() const
    {
        std::vector<std::shared_ptr<T>> records;
        for (const auto& record : fetch(T::description()))
            records.push_back(std::static_pointer_cast<T>(record));
        return records;
    }

    // Automatic saving: pending changes are saved `autosaveDelay` after the last change.
    void setAutosaveEnabled(bool enabled);
    bool isAutosaveEnabled() const { return autosaveEnabled_; }
    void setAutosaveDelay(std::chrono::milliseconds delay);
    // Saves pending changes now, as automatic saving does (the application leaving the
    // foreground, or quitting). A failure is written to standard error and keeps them pending.
    void saveAutomatically();

signals:
    void recordInserted(const std::shared_ptr<PersistentModel>& record);
    void recordDeleted(PersistentModel* record);
    void recordChanged(PersistentModel* record);
    void didSave();

private:
    friend class PersistentModel;
    void recordDidChange(PersistentModel& record);
    void scheduleAutosave();

    struct Table;
    Table& tableOf(const Entity& entity) const;
    void load(Table& table);

    Database& database_;
    std::vector<std::unique_ptr<Table>> tables_;
    std::vector<std::shared_ptr<PersistentModel>> inserted_;
    std::vector<std::shared_ptr<PersistentModel>> deleted_;
    std::vector<std::shared_ptr<PersistentModel>> changed_;
    quint64 nextSequence_ = 1;
    bool autosaveEnabled_ = false;
    QTimer autosaveTimer_;
};
