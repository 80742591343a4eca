#pragma once

#include "model/SqlValue.h"

#include <QString>

struct sqlite3_stmt;
class Database;

// A prepared statement. Move-only; finalised when destroyed. Parameters are numbered from 1,
// result columns from 0, as in SQLite.
class Statement {
public:
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;
    ~Statement();

    void bind(int parameter, const SqlValue& value);
    // Steps once. Returns true while a row is available, false when done. Throws StoreError.
    bool step();
    // Steps until done; for statements that return no rows. Resets afterwards so it can run again.
    void run();
    void reset();

    SqlValue column(int index) const;
    qint64 columnInt(int index) const;
    double columnDouble(int index) const;
    QString columnText(int index) const;

private:
    friend class Database;
    Statement(sqlite3_stmt* handle, QString sql);
    sqlite3_stmt* handle_ = nullptr;
    QString sql_;
};
