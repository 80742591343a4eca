#pragma once

#include "model/SqlValue.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class PersistentModel;

enum class ColumnType { Integer, Real, Text };

// One stored field of a record type: its column and how the field's value is written to and read
// from it. Loading, saving and the schema all read the same list, so they cannot disagree.
struct ColumnDefinition {
    QString name;
    ColumnType type;
    bool notNull;
    // The field's value as the store is to hold it; for a column read on demand whose value the
    // record does not hold, the stored value (which may throw StoreError).
    std::function<SqlValue(const PersistentModel&)> read;
    // Sets the field from a stored value; throws ValueDecodingError when the value is not one
    // the field can hold.
    std::function<void(PersistentModel&, const SqlValue&)> write;
    // A text column that loading leaves in the store: the record reads it when asked for.
    bool readOnDemand = false;
    // For a column read on demand: whether the record holds the field's value.
    std::function<bool(const PersistentModel&)> isHeld = {};
};

// How one record type is stored: its table, its columns in declaration order (after the integer
// key "pk", which is the record's identity in the store) and how to make an empty record of it.
// Names are fixed identifiers of the application and go into SQL as they are.
struct Entity {
    QString name;
    std::vector<ColumnDefinition> columns;
    std::function<std::shared_ptr<PersistentModel>()> materialise;
};

// Builds the column of `field`, a data member of `Record`, coded as SqlValueCoding codes its type.
// Used by each record type's description().
template <class Record, class Value>
ColumnDefinition column(const char* name, Value Record::*field);
