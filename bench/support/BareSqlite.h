#pragma once

#include <QString>

#include <sqlite3.h>

// A plain SQLite connection with the store's settings (WAL, synchronous=FULL, secure delete, the
// same busy timeout), for the baselines: what the same work costs through the C API alone. Only
// opening and closing are wrapped; the baselines call sqlite3_* themselves.
class BareSqlite {
public:
    explicit BareSqlite(const QString& path);
    ~BareSqlite();
    BareSqlite(const BareSqlite&) = delete;
    BareSqlite& operator=(const BareSqlite&) = delete;

    sqlite3* handle() const { return db_; }
    // Runs statements that return no rows; throws std::runtime_error on failure.
    void execute(const char* sql);
    // A prepared statement, finalised by the caller.
    sqlite3_stmt* prepare(const char* sql);
    // Steps `statement` to its end and resets it; throws on failure.
    void run(sqlite3_stmt* statement);

private:
    sqlite3* db_ = nullptr;
};
