#pragma once

#include "model/ModelConfiguration.h"
#include "model/Schema.h"

#include <memory>

class Database;
class ModelContext;
class SeedingMemory;

// The store of the process: one SQLite file opened over a schema, and its main context.
class ModelContainer {
public:
    // Opens (or creates) the store. Throws StoreError when the file cannot be used; the file is
    // then left exactly as it was.
    explicit ModelContainer(const Schema& schema, const ModelConfiguration& configuration =
                                                      ModelConfiguration::defaultConfiguration());
    ~ModelContainer();
    ModelContainer(const ModelContainer&) = delete;
    ModelContainer& operator=(const ModelContainer&) = delete;

    ModelContext& mainContext() { return *mainContext_; }
    SeedingMemory& seedingMemory() { return *seedingMemory_; }
    // The store's connection, for what keeps records of its own beside the records.
    Database& database() { return *database_; }
    const ModelConfiguration& configuration() const { return configuration_; }

private:
    void open(const Schema& schema);

    ModelConfiguration configuration_;
    std::unique_ptr<Database> database_;
    std::unique_ptr<ModelContext> mainContext_;
    std::unique_ptr<SeedingMemory> seedingMemory_;
};
