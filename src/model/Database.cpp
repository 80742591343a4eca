#include "model/Database.h"

#include "model/Statement.h"

#include <sqlite3.h>

static_assert(StoreError::ReadOnly == SQLITE_READONLY && StoreError::NotFound == SQLITE_NOTFOUND &&
              StoreError::CannotOpen == SQLITE_CANTOPEN && StoreError::Mismatch == SQLITE_MISMATCH &&
              StoreError::NotAStore == SQLITE_NOTADB);

Database Database::openExisting(const QString& path, const QString& vfsName)
{
    sqlite3* handle = nullptr;
    const QByteArray vfs = vfsName.toUtf8();
    // A link in the store's place is never followed to a file somewhere else.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, flags,
                                   vfsName.isEmpty() ? nullptr : vfs.constData());
    if (rc != SQLITE_OK) {
        const QString message = handle ? QString::fromUtf8(sqlite3_errmsg(handle))
                                       : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(handle);
        throw StoreError(rc, message, QStringLiteral("open"));
    }
    sqlite3_extended_result_codes(handle, 1);
    return Database(handle);
}

Database::Database(sqlite3* handle)
    : handle_(handle)
{
}

Database::Database(Database&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr))
    , busyTimeout_(other.busyTimeout_)
{
}

Database& Database::operator=(Database&& other) noexcept
{
    std::swap(handle_, other.handle_);
    std::swap(busyTimeout_, other.busyTimeout_);
    return *this;
}

void Database::setBusyTimeout(int milliseconds)
{
    busyTimeout_ = milliseconds;
    sqlite3_busy_timeout(handle_, milliseconds);
}

bool Database::truncateLog()
{
    // A reader elsewhere can hold the log for as long as it likes; waiting for it here would
    // freeze the window. SQLite reports a checkpoint it could not finish as busy, not as an
    // error, and what it could not copy stays in the log for the next try.
    sqlite3_busy_timeout(handle_, 0);
    int logFrames = 0;
    int copiedFrames = 0;
    const int rc = sqlite3_wal_checkpoint_v2(handle_, nullptr, SQLITE_CHECKPOINT_TRUNCATE,
                                             &logFrames, &copiedFrames);
    sqlite3_busy_timeout(handle_, busyTimeout_);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        return false;
    if (rc != SQLITE_OK)
        throw lastError(QStringLiteral("checkpoint"));
    return true;
}

Database::~Database()
{
    // A statement still alive somewhere keeps the connection open until it is finalised, instead
    // of the close being refused and the file left open for the rest of the process.
    sqlite3_close_v2(handle_);
}

void Database::execute(const QString& sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(handle_, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        throw StoreError(sqlite3_extended_errcode(handle_), text, sql);
    }
}

SqlValue Database::queryValue(const QString& sql)
{
    Statement statement = prepare(sql);
    return statement.step() ? statement.column(0) : SqlValue{};
}

Statement Database::prepare(const QString& sql)
{
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v3(handle_, text.constData(), static_cast<int>(text.size()),
                                      SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (rc != SQLITE_OK)
        throw lastError(sql);
    return Statement(statement, sql);
}

QString Database::path() const
{
    return QString::fromUtf8(sqlite3_db_filename(handle_, "main"));
}

qint64 Database::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(handle_);
}

bool Database::isInTransaction() const
{
    return sqlite3_get_autocommit(handle_) == 0;
}

bool Database::isReadOnly() const
{
    return sqlite3_db_readonly(handle_, "main") == 1;
}

StoreError Database::lastError(const QString& operation) const
{
    return StoreError(sqlite3_extended_errcode(handle_), QString::fromUtf8(sqlite3_errmsg(handle_)),
                      operation);
}
