/*
 * Wraps one prepared SQLite statement. bind fills numbered parameters from an SqlValue, step walks
 * the result rows, the column readers turn the current row back into SqlValue or plain types, and
 * reset readies the statement for reuse. A failing SQLite call becomes a StoreError that carries
 * the connection's extended code, its message and the statement's SQL. The usual order is to bind,
 * step until step returns false, read columns between steps, then reset; run does the stepping and
 * resetting for statements that return no rows.
 */
#include "model/Statement.h"

#include "model/StoreError.h"

#include <sqlite3.h>

namespace {
// Reads the error from the connection that owns the statement, so it must be called right after
// the failing call, before another call on that connection replaces the message.
StoreError errorOf(sqlite3_stmt* statement, const QString& sql)
{
    sqlite3* db = sqlite3_db_handle(statement);
    return StoreError(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)), sql);
}
} // namespace

Statement::Statement(sqlite3_stmt* handle, QString sql)
    : handle_(handle)
    , sql_(std::move(sql))
{
}

Statement::Statement(Statement&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr))
    , sql_(std::move(other.sql_))
{
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    // Swapping hands this object's old handle to other, and other's destructor then finalises it.
    std::swap(handle_, other.handle_);
    std::swap(sql_, other.sql_);
    return *this;
}

Statement::~Statement()
{
    // A moved-from object holds null, which sqlite3_finalize accepts and does nothing with.
    sqlite3_finalize(handle_);
}

void Statement::bind(int parameter, const SqlValue& value)
{
    int rc = SQLITE_OK;
    if (std::holds_alternative<std::monostate>(value)) {
        rc = sqlite3_bind_null(handle_, parameter);
    } else if (const auto* integer = std::get_if<qint64>(&value)) {
        rc = sqlite3_bind_int64(handle_, parameter, *integer);
    } else if (const auto* real = std::get_if<double>(&value)) {
        rc = sqlite3_bind_double(handle_, parameter, *real);
    } else if (const auto* blob = std::get_if<SqlBlob>(&value)) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because the blob and text buffers live
        // only until this call returns.
        rc = sqlite3_bind_blob(handle_, parameter, blob->bytes.constData(),
                               static_cast<int>(blob->bytes.size()), SQLITE_TRANSIENT);
    } else {
        // Whatever is not null, integer, real or blob is taken to be a QString; std::get throws
        // bad_variant_access for any other alternative.
        const QByteArray text = std::get<QString>(value).toUtf8();
        rc = sqlite3_bind_text(handle_, parameter, text.constData(), static_cast<int>(text.size()),
                               SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK)
        throw errorOf(handle_, sql_);
}

bool Statement::step()
{
    const int rc = sqlite3_step(handle_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The error is read before sqlite3_reset, which can change the connection's error state; the
    // reset leaves the statement able to run again after the throw.
    StoreError error = errorOf(handle_, sql_);
    sqlite3_reset(handle_);
    throw error;
}

void Statement::run()
{
    while (step()) {
    }
    reset();
}

void Statement::reset()
{
    sqlite3_reset(handle_);
    // Bindings are cleared as well, so a later run starts with every parameter null unless it is
    // bound again.
    sqlite3_clear_bindings(handle_);
}

SqlValue Statement::column(int index) const
{
    // The stored type of this row's value picks the alternative: an integer gives qint64 and NULL
    // gives std::monostate, while any type not listed is read as text.
    switch (sqlite3_column_type(handle_, index)) {
    case SQLITE_INTEGER:
        return columnInt(index);
    case SQLITE_FLOAT:
        return columnDouble(index);
    case SQLITE_NULL:
        return std::monostate{};
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(handle_, index));
        // The length is taken after sqlite3_column_blob, so it describes the buffer that call
        // returned.
        return SqlBlob{QByteArray(bytes, sqlite3_column_bytes(handle_, index))};
    }
    default:
        return columnText(index);
    }
}

qint64 Statement::columnInt(int index) const
{
    return sqlite3_column_int64(handle_, index);
}

double Statement::columnDouble(int index) const
{
    return sqlite3_column_double(handle_, index);
}

QString Statement::columnText(int index) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle_, index));
    // The length comes from sqlite3_column_bytes, taken after the text pointer, so the text is not
    // cut at an embedded zero byte.
    return QString::fromUtf8(text, sqlite3_column_bytes(handle_, index));
}
