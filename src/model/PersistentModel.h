#pragma once

#include "model/Entity.h"
#include "model/SqlValue.h"

#include <QtGlobal>

#include <memory>

class ModelContext;

// Base of the stored record types. Records are reference objects: a record equals only itself
// (compare pointers), whatever its field values. Setters tell the record's context before and
// after a change; the context keeps the change pending until the next save and tells live
// queries at once.
class PersistentModel : public std::enable_shared_from_this<PersistentModel> {
public:
    virtual ~PersistentModel() = default;
    PersistentModel(const PersistentModel&) = delete;
    PersistentModel& operator=(const PersistentModel&) = delete;

    virtual const Entity& entity() const = 0;

    // The store's identity of the record: its row key, 0 until the record has been saved.
    qint64 persistentIdentifier() const { return pk_; }
    // True once the record was deleted from its context (even while the deletion is unsaved).
    bool isDeleted() const { return deleted_; }
    // The value of `column` as the store holds it now, read from the store: how a field read on
    // demand that the record does not hold is read. Throws StoreError, also when the record has
    // no row in the store (it was never saved, or its deletion was).
    SqlValue storedValue(const QString& column) const;

protected:
    PersistentModel() = default;
    // Tell the context before and after a field changes; assign() does both.
    void willChange();
    void didChange();
    // Sets a field and, when its value changed, tells the context.
    template <class T>
    void assign(T& field, const T& value)
    {
        if (field == value)
            return;
        willChange();
        field = value;
        didChange();
    }

private:
    friend class ModelContext;
    friend class LiveQuery;
    ModelContext* context_ = nullptr;
    qint64 pk_ = 0;
    quint64 sequence_ = 0; // order of arrival in the context: the store's fixed fetch order
    bool deleted_ = false;
    bool hasUnsavedChanges_ = false;
};
