#pragma once

#include "model/SqlValue.h"
#include "model/StoreError.h"

#include <QString>

#include <memory>

struct sqlite3;
class Statement;

// An open SQLite connection. Move-only; closes the connection when destroyed.
class Database {
public:
    // Opens an existing file for reading and writing (never creates one). Throws StoreError.
    static Database openExisting(const QString& path, const QString& vfsName = {});

    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    ~Database();

    // Runs one or more statements that return no rows. Throws StoreError.
    void execute(const QString& sql);
    // Runs a statement and returns the first column of its first row (NULL when no row).
    SqlValue queryValue(const QString& sql);
    Statement prepare(const QString& sql);

    // The file the connection reads and writes.
    QString path() const;
    qint64 lastInsertRowId() const;
    bool isInTransaction() const;
    // SQLite opens a file it may not write read-only rather than failing.
    bool isReadOnly() const;

    // How long a statement waits for another program that holds the store before it fails.
    void setBusyTimeout(int milliseconds);

    // Copies the log into the file and empties it, without waiting: false when another
    // connection's reading keeps some of it in use (try again later). Throws StoreError on any
    // other failure.
    bool truncateLog();

    // A StoreError describing the connection's last failure.
    StoreError lastError(const QString& operation) const;

private:
    explicit Database(sqlite3* handle);
    friend class Statement;
    sqlite3* handle_ = nullptr;
    int busyTimeout_ = 0;
};
