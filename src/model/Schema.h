#pragma once

#include "model/Entity.h"

#include <vector>

class Database;

struct SchemaVersion {
    int major = 0;
    int minor = 0;
    int patch = 0;
    // How the version is kept in the file's user_version: major×10000 + minor×100 + patch.
    int userVersion() const { return major * 10000 + minor * 100 + patch; }
};

// The record types of a store and its version; creates their tables in a new file, or checks
// that an existing file has the version and holds each table with exactly its columns. Tables of
// other names in the file are left alone.
class Schema {
public:
    Schema(std::vector<const Entity*> entities, SchemaVersion version);

    const std::vector<const Entity*>& entities() const { return entities_; }
    SchemaVersion version() const { return version_; }

    // Creates the tables when the database holds nothing yet; otherwise verifies the version and
    // every table and column, and throws StoreError without writing anything when they differ.
    void prepare(Database& database) const;

private:
    void create(Database& database) const;
    void verify(Database& database) const;

    std::vector<const Entity*> entities_;
    SchemaVersion version_;
};
