#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class PersistentModel;

struct ColumnDefinition {
    QString name;
    QString type; // INTEGER, REAL or TEXT
    bool notNull;
};

// How one record type is stored: its table, its columns in declaration order (after the integer
// key "pk", which is the record's identity in the store) and how to make an empty record of it.
// Names are fixed identifiers of the application and go into SQL as they are.
struct Entity {
    QString name;
    std::vector<ColumnDefinition> columns;
    std::function<std::shared_ptr<PersistentModel>()> materialise;
};
