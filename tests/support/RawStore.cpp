/*
 * Opens a store read-only with the SQLite C API and turns each result row into QVariants chosen by
 * column type; value(), texts() and integrityCheck() build on rows(). A failure to open, prepare
 * or step throws std::runtime_error carrying SQLite's message. edit() uses a read-write connection
 * of its own for one batch of SQL, and storedNotes() reads the Note table in primary-key order.
 */
#include "support/RawStore.h"

#include "support/TemporaryStore.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {
[[noreturn]] void fail(sqlite3* handle, const QString& what)
{
    throw std::runtime_error(
        (what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(handle))).toStdString());
}
} // namespace

RawStore::RawStore(const QString& path)
{
    const QByteArray file = path.toUtf8();
    // sqlite3_open_v2 can return a handle even when it fails, so the message is read from it
    // before it is closed.
    if (sqlite3_open_v2(file.constData(), &handle_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(handle_));
        sqlite3_close_v2(handle_);
        throw std::runtime_error(
            (QStringLiteral("open ") + path + QStringLiteral(": ") + message).toStdString());
    }
}

RawStore::~RawStore()
{
    sqlite3_close_v2(handle_);
}

QList<QVariantList> RawStore::rows(const QString& sql) const
{
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    // Only the first statement of sql is prepared; since the tail pointer is null, any text after
    // it is ignored.
    if (sqlite3_prepare_v2(handle_, text.constData(), -1, &statement, nullptr) != SQLITE_OK)
        fail(handle_, sql);
    QList<QVariantList> result;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        QVariantList row;
        // Types are checked per cell because a SQLite column can hold any type, so one column may
        // give qint64 in one row and QString in another.
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            switch (sqlite3_column_type(statement, column)) {
            case SQLITE_INTEGER:
                row << QVariant::fromValue<qint64>(sqlite3_column_int64(statement, column));
                break;
            case SQLITE_FLOAT:
                row << sqlite3_column_double(statement, column);
                break;
            case SQLITE_TEXT:
                // Passing the byte count keeps text that contains zero bytes whole.
                row << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                    sqlite3_column_bytes(statement, column));
                break;
            case SQLITE_BLOB:
                row << QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                                  sqlite3_column_bytes(statement, column));
                break;
            // SQLITE_NULL lands here.
            default:
                row << QVariant();
            }
        }
        result << row;
    }
    // The statement is finalized before the check because fail() throws and would otherwise leak
    // it.
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        fail(handle_, sql);
    return result;
}

QVariant RawStore::value(const QString& sql) const
{
    const auto all = rows(sql);
    // An empty result, or a first row with no columns, gives an invalid QVariant.
    return all.isEmpty() || all.first().isEmpty() ? QVariant() : all.first().first();
}

QStringList RawStore::texts(const QString& sql) const
{
    QStringList result;
    for (const QVariantList& row : rows(sql))
        result << row.value(0).toString();
    return result;
}

QString RawStore::integrityCheck() const
{
    return value(QStringLiteral("PRAGMA integrity_check")).toString();
}

void RawStore::edit(const QString& path, const QString& sql)
{
    sqlite3* handle = nullptr;
    const QByteArray file = path.toUtf8();
    const QByteArray statements = sql.toUtf8();
    // Because of CREATE, a missing path becomes a new empty database instead of an error.
    const int opened = sqlite3_open_v2(file.constData(), &handle,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const bool done = opened == SQLITE_OK && sqlite3_exec(handle, statements.constData(), nullptr,
                                                          nullptr, nullptr) == SQLITE_OK;
    // The message is read before closing, while the handle still exists; sqlite3_exec runs every
    // statement in sql and stops at the first error.
    const QString message = QString::fromUtf8(sqlite3_errmsg(handle));
    sqlite3_close_v2(handle);
    if (!done)
        throw std::runtime_error((sql + QStringLiteral(": ") + message).toStdString());
}

std::vector<StoredNote> storedNotes(const TemporaryStore& store)
{
    std::vector<StoredNote> notes;
    const RawStore raw(store.path());
    for (const QVariantList& row : raw.rows(
             QStringLiteral("SELECT content, timestamp, expirationDate FROM Note ORDER BY pk")))
        notes.push_back({row[0].toString(), row[1].toDouble(), row[2].toDouble()});
    return notes;
}
