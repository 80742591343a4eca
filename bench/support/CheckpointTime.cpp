#include "support/CheckpointTime.h"

#include <sqlite3.h>

#include <cstring>
#include <utility>

namespace {
std::chrono::nanoseconds spent{0};
std::chrono::steady_clock::time_point started;

// SQLite's own profile times are in whole milliseconds; the start and the end of the statement
// are read from the steady clock instead.
int trace(unsigned type, void*, void* statement, void*)
{
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    if (!sql || std::strncmp(sql, "PRAGMA wal_checkpoint", 21) != 0)
        return 0;
    if (type == SQLITE_TRACE_STMT)
        started = std::chrono::steady_clock::now();
    else if (type == SQLITE_TRACE_PROFILE)
        spent += std::chrono::steady_clock::now() - started;
    return 0;
}

int installTrace(sqlite3* db, char**, const sqlite3_api_routines*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, trace, nullptr);
    return SQLITE_OK;
}
} // namespace

namespace CheckpointTime {

void watchNewConnections()
{
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(installTrace));
}

std::chrono::nanoseconds take()
{
    return std::exchange(spent, std::chrono::nanoseconds{0});
}

} // namespace CheckpointTime
