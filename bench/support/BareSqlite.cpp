#include "support/BareSqlite.h"

#include <QFile>

#include <stdexcept>
#include <string>

namespace {
[[noreturn]] void fail(sqlite3* db, const char* what)
{
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}
} // namespace

BareSqlite::BareSqlite(const QString& path)
{
    // The file must already exist, since SQLITE_OPEN_CREATE is not passed; a failed open still
    // leaves a handle that sqlite3_errmsg can read the reason from.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        fail(db_, "open");
    execute("PRAGMA busy_timeout=2000; PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; "
            "PRAGMA secure_delete=ON");
}

BareSqlite::~BareSqlite()
{
    sqlite3_close_v2(db_);
}

void BareSqlite::execute(const char* sql)
{
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(db_, sql);
}

sqlite3_stmt* BareSqlite::prepare(const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK)
        fail(db_, sql);
    return statement;
}

void BareSqlite::run(sqlite3_stmt* statement)
{
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    // The reset comes before the result is judged, so the statement can be bound and run again
    // whether or not this step failed.
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE)
        fail(db_, sqlite3_sql(statement));
}
