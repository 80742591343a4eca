/*
 * Keeps, in two tables of the store, one entry per record (kind and id) with a version vector,
 * modification time, deletion flag, expiration date and written flag, plus named settings such as
 * this computer's id. Once counting starts, every save of the context passes its changes through
 * participate(): each record either takes the entry a merge handed to decide(), is dropped as
 * expired, or gets this computer's count raised and is marked unwritten. The decided entries are
 * cleared only by a save that succeeds. Other callers read entries, mark versions written, forget
 * records and collect expired keys through takeExpired().
 */
#include "sync/SyncLedger.h"

#include "model/AccentColorOption.h"
#include "model/Database.h"
#include "model/ExpirationOption.h"
#include "model/OptionDefaults.h"
#include "model/Statement.h"
#include "model/Transaction.h"
#include "platform/Clock.h"
#include "sync/Logging.h"
#include "sync/RecordConversion.h"

#include <QScopeGuard>
#include <QStringList>

namespace {
// The primary key keeps one entry per record, which write() replaces whole; the partial index
// holds only the rows still unwritten.
const QString createTables = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS SyncVersion(kind TEXT NOT NULL, id TEXT NOT NULL, "
    "version TEXT NOT NULL, modifiedAt REAL NOT NULL, deleted INTEGER NOT NULL, "
    "expirationDate REAL, written INTEGER NOT NULL, PRIMARY KEY(kind, id)) WITHOUT ROWID;"
    // What is still to be written is found without reading every entry.
    "CREATE INDEX IF NOT EXISTS SyncVersionUnwritten ON SyncVersion(written) WHERE written=0;"
    "CREATE TABLE IF NOT EXISTS SyncSetting(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
const QString computerIdKey = QStringLiteral("computerId");

// The form stored in both tables and in version text, which QUuid::fromString reads back.
QString idText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces);
}
} // namespace

namespace VersionText {
QString write(const VersionVector& version)
{
    return Versions::canonical(version);
}

// Parses comma-separated computer=count pairs; empty text is the empty vector. A part without '=',
// with an unreadable id or with a count that is not a number makes the whole text unreadable
// rather than partly read; a computer named twice keeps its last count.
std::optional<VersionVector> read(const QString& text)
{
    VersionVector version;
    if (text.isEmpty())
        return version;
    for (const QString& part : text.split(u',')) {
        const qsizetype equals = part.indexOf(u'=');
        if (equals < 0)
            return std::nullopt;
        const QUuid computer = QUuid::fromString(part.left(equals));
        bool isNumber = false;
        const quint64 count = part.mid(equals + 1).toULongLong(&isNumber);
        if (computer.isNull() || !isNumber)
            return std::nullopt;
        version[computer] = count;
    }
    return version;
}
} // namespace VersionText

SyncLedger::SyncLedger(ModelContext& context, Database& database, QObject* parent)
    : QObject(parent)
    , context_(context)
    , database_(database)
{
    // Once synchronisation has been used, every change is counted, also while it is off:
    // otherwise an edit made meanwhile would never reach the other computers.
    try {
        if (hasTables())
            startCounting();
    } catch (const StoreError& error) {
        qCWarning(lcSync).noquote() << "changes cannot be counted for synchronisation:"
                                    << error.printedForm();
    }
}

bool SyncLedger::hasTables() const
{
    // count(*) always yields an integer, so the get cannot fail on an empty result; the table
    // exists only once prepare() has run.
    return std::get<qint64>(database_.queryValue(
               QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE name='SyncSetting'"))) > 0;
}

void SyncLedger::prepare()
{
    // After the first success nothing is read or created again, and the computer id stays the same
    // for the life of this object.
    if (prepared_)
        return;
    database_.execute(createTables);
    const SqlValue stored = database_.queryValue(
        QStringLiteral("SELECT value FROM SyncSetting WHERE key='%1'").arg(computerIdKey));
    if (const auto* text = std::get_if<QString>(&stored))
        computerId_ = QUuid::fromString(*text);
    // When no readable id is stored, a new one is made and stored, replacing any unreadable value
    // under the same key.
    if (computerId_.isNull()) {
        const QUuid made = QUuid::createUuid();
        Statement insert = database_.prepare(
            QStringLiteral("INSERT OR REPLACE INTO SyncSetting(key, value) VALUES(?, ?)"));
        insert.bind(1, computerIdKey);
        insert.bind(2, idText(made));
        insert.run();
        computerId_ = made;
    }
    prepared_ = true;
}

void SyncLedger::startCounting()
{
    // Guards against registering the save participant and the didSave connection a second time.
    if (counting_)
        return;
    prepare();
    // The participant runs inside each save with that save's changes; the destructor removes it
    // again.
    context_.setSaveParticipant(
        [this](Database&, const ModelContext::SavedChanges& changes) { participate(changes); });
    // What the merge decided is written by the save that succeeds; a failed save keeps it for
    // the next try.
    connect(&context_, &ModelContext::didSave, this, [this] { decided_.clear(); });
    counting_ = true;
}

SyncLedger::~SyncLedger()
{
    if (counting_)
        context_.setSaveParticipant({});
}

std::map<RecordKey, SyncLedger::Entry> SyncLedger::entries() const
{
    return entriesWhere({});
}

std::map<RecordKey, SyncLedger::Entry> SyncLedger::unwrittenEntries() const
{
    return entriesWhere(QStringLiteral("WHERE written=0"));
}

// The condition is appended to the SQL text as it is; both callers pass fixed text.
std::map<RecordKey, SyncLedger::Entry> SyncLedger::entriesWhere(const QString& condition) const
{
    std::map<RecordKey, Entry> found;
    Statement select = database_.prepare(
        QStringLiteral("SELECT kind, id, version, modifiedAt, deleted, expirationDate, written "
                       "FROM SyncVersion ") + condition);
    while (select.step()) {
        const std::optional<RecordKind> kind = kindNamed(select.columnText(0));
        const QUuid id = QUuid::fromString(select.columnText(1));
        const std::optional<VersionVector> version = VersionText::read(select.columnText(2));
        // A row whose kind, id or version cannot be read is left out of the result, not an error.
        if (!kind || id.isNull() || !version)
            continue; // changed by hand: the record's next change makes it anew
        Entry entry;
        entry.version = *version;
        entry.modifiedAt = Date(select.columnDouble(3));
        entry.deleted = select.columnInt(4) != 0;
        if (!std::holds_alternative<std::monostate>(select.column(5)))
            entry.expirationDate = Date(select.columnDouble(5));
        entry.written = select.columnInt(6) != 0;
        found[{*kind, id}] = entry;
    }
    return found;
}

// Prepared statements are cached by their SQL text; one found again is reset before it is handed
// out.
Statement& SyncLedger::statement(const QString& sql) const
{
    // A sweep of thousands of notes runs the same three statements thousands of times: each is
    // prepared once.
    auto found = statements_.find(sql);
    if (found == statements_.end())
        found = statements_.emplace(sql, database_.prepare(sql)).first;
    else
        found->second.reset();
    return found->second;
}

std::optional<SyncLedger::Entry> SyncLedger::entryOf(const RecordKey& key) const
{
    Statement& select = statement(QStringLiteral(
        "SELECT version, modifiedAt, deleted, expirationDate, written FROM SyncVersion "
        "WHERE kind=? AND id=?"));
    select.bind(1, kindName(key.kind));
    select.bind(2, idText(key.id));
    // Kept for the next call, the statement must not stay in the middle of its rows: an
    // unfinished read keeps the store's log from being emptied, and deleted text with it.
    const auto finished = qScopeGuard([&select] { select.reset(); });
    if (!select.step())
        return std::nullopt;
    Entry entry;
    // An unreadable version counts as empty here, whereas entriesWhere leaves such a row out;
    // participate() then starts it again at this computer's count.
    entry.version = VersionText::read(select.columnText(0)).value_or(VersionVector{});
    entry.modifiedAt = Date(select.columnDouble(1));
    entry.deleted = select.columnInt(2) != 0;
    if (!std::holds_alternative<std::monostate>(select.column(3)))
        entry.expirationDate = Date(select.columnDouble(3));
    entry.written = select.columnInt(4) != 0;
    return entry;
}

void SyncLedger::write(const RecordKey& key, const Entry& entry)
{
    Statement& upsert = statement(QStringLiteral(
        "INSERT OR REPLACE INTO SyncVersion(kind, id, version, modifiedAt, deleted, "
        "expirationDate, written) VALUES(?, ?, ?, ?, ?, ?, ?)"));
    upsert.bind(1, kindName(key.kind));
    upsert.bind(2, idText(key.id));
    upsert.bind(3, VersionText::write(entry.version));
    upsert.bind(4, entry.modifiedAt.timeIntervalSince1970());
    upsert.bind(5, qint64(entry.deleted));
    // No expiration date is stored as NULL, which the readers turn back into an absent date.
    upsert.bind(6, entry.expirationDate ? SqlValue(entry.expirationDate->timeIntervalSince1970())
                                        : SqlValue());
    upsert.bind(7, qint64(entry.written));
    upsert.run();
}

void SyncLedger::erase(const RecordKey& key)
{
    Statement& remove = statement(QStringLiteral("DELETE FROM SyncVersion WHERE kind=? AND id=?"));
    remove.bind(1, kindName(key.kind));
    remove.bind(2, idText(key.id));
    remove.run();
}

// For example, two notes give the text ["id1","id2"] bound once, which json_each turns into rows.
// With no keys, no statement runs.
void SyncLedger::eraseAll(const std::vector<RecordKey>& keys)
{
    // One statement for a sweep's thousands of notes, their ids as one JSON array per kind.
    std::map<RecordKind, QStringList> idsByKind;
    for (const RecordKey& key : keys)
        idsByKind[key.kind] << QLatin1Char('"') + idText(key.id) + QLatin1Char('"');
    for (const auto& [kind, ids] : idsByKind) {
        Statement& remove = statement(QStringLiteral(
            "DELETE FROM SyncVersion WHERE kind=? AND id IN (SELECT value FROM json_each(?))"));
        remove.bind(1, kindName(kind));
        remove.bind(2, QLatin1Char('[') + ids.join(QLatin1Char(',')) + QLatin1Char(']'));
        remove.run();
    }
}

// Replaces any earlier decision; participate() applies it to the records of the next save, and
// didSave clears it.
void SyncLedger::decide(std::map<RecordKey, Entry> decided)
{
    decided_ = std::move(decided);
}

// All entries go in one transaction, committed after the last write.
void SyncLedger::store(const std::map<RecordKey, Entry>& entries)
{
    Transaction transaction(database_);
    for (const auto& [key, entry] : entries)
        write(key, entry);
    transaction.commit();
}

// The version is part of the condition, so a record that changed again after its file was written
// keeps a different version and stays unwritten.
void SyncLedger::markWritten(const std::map<RecordKey, VersionVector>& written)
{
    Transaction transaction(database_);
    Statement mark = database_.prepare(QStringLiteral(
        "UPDATE SyncVersion SET written=1 WHERE kind=? AND id=? AND version=?"));
    for (const auto& [key, version] : written) {
        mark.bind(1, kindName(key.kind));
        mark.bind(2, idText(key.id));
        mark.bind(3, VersionText::write(version));
        mark.run();
    }
    transaction.commit();
}

void SyncLedger::forget(const std::vector<RecordKey>& keys)
{
    Transaction transaction(database_);
    for (const RecordKey& key : keys)
        erase(key);
    transaction.commit();
}

// Any store error is swallowed: an empty string means no setting.
QString SyncLedger::setting(const QString& key) const
{
    try {
        // A store that never had synchronisation has no table yet: no setting.
        if (!hasTables())
            return {};
        Statement select = database_.prepare(QStringLiteral("SELECT value FROM SyncSetting WHERE key=?"));
        select.bind(1, key);
        return select.step() ? select.columnText(0) : QString();
    } catch (const StoreError&) {
        return {};
    }
}

void SyncLedger::setSetting(const QString& key, const QString& value)
{
    // Creates the tables and the computer id first, so a setting can be stored before
    // synchronisation is ever started.
    prepare();
    Statement insert = database_.prepare(
        QStringLiteral("INSERT OR REPLACE INTO SyncSetting(key, value) VALUES(?, ?)"));
    insert.bind(1, key);
    insert.bind(2, value);
    insert.run();
}

std::vector<RecordKey> SyncLedger::takeExpired()
{
    // Hands out the collected keys and leaves the list empty, so each one is taken once.
    return std::exchange(expired_, {});
}

bool SyncLedger::isDefaultAsSeeded(const PersistentModel& record)
{
    // A record whose id matches a seeded slot is default only if every seeded field is unchanged;
    // a record of any other type, or with no seeded id, is not.
    if (const auto* option = dynamic_cast<const ExpirationOption*>(&record)) {
        for (std::size_t i = 0; i < std::size(OptionDefaults::expirationOptions); ++i) {
            const auto& seeded = OptionDefaults::expirationOptions[i];
            if (option->id() == OptionDefaults::expirationOptionId(i))
                return option->name() == QString::fromUtf16(seeded.name) &&
                       option->timeInterval() == seeded.timeInterval &&
                       option->isCreatedAutomatically();
        }
    }
    if (const auto* color = dynamic_cast<const AccentColorOption*>(&record)) {
        for (std::size_t i = 0; i < std::size(OptionDefaults::colorPairs); ++i) {
            const auto& seeded = OptionDefaults::colorPairs[i];
            if (color->id() == OptionDefaults::colorPairId(i))
                return color->primaryColorHex() == QString::fromUtf16(seeded.primaryColorHex) &&
                       color->secondaryColorHex() == QString::fromUtf16(seeded.secondaryColorHex);
        }
    }
    return false;
}

void SyncLedger::participate(const ModelContext::SavedChanges& changes)
{
    // One time for every record of the save, so all get the same modification time.
    const Date now = Clock::now();
    std::vector<RecordKey> expired;
    const auto counted = [&](const PersistentModel& record, bool deleted) {
        const RecordKey key = RecordConversion::keyOf(record);
        if (const auto decided = decided_.find(key); decided != decided_.end()) {
            // The decision is written as made, except when the save deletes a record the decision
            // keeps: then its entry is erased.
            if (decided->second.deleted || !deleted)
                write(key, decided->second);
            else
                erase(key);
            return;
        }
        const std::optional<Date> expirationDate = RecordConversion::expirationDateOf(record);
        // Expired means deleted with an expiration date at or before now.
        if (deleted && expirationDate && *expirationDate <= now) {
            // Its time is up: nothing of it is kept (erased below, all at once), and its files go.
            expired.push_back(key);
            return;
        }
        std::optional<Entry> entry = entryOf(key);
        // Every computer seeds the same options, so an untouched one gets an empty version and
        // stays equal on all of them.
        if (!entry && !deleted && isDefaultAsSeeded(record)) {
            // As every computer seeds it: no change of anyone's yet.
            write(key, Entry{{}, Date(), false, expirationDate, false});
            return;
        }
        // Otherwise this computer's count goes up by one: {A=2, B=1} saved on B becomes {A=2,
        // B=2}, and a new record on B starts at {B=1}.
        Entry next = entry.value_or(Entry{});
        ++next.version[computerId_];
        next.modifiedAt = now;
        next.deleted = deleted;
        next.expirationDate = expirationDate;
        next.written = false;
        write(key, next);
    };
    // Inserted and changed records are counted as present, deleted ones as deleted.
    for (const auto& record : changes.inserted)
        counted(*record, false);
    for (const auto& record : changes.changed)
        counted(*record, false);
    for (const auto& record : changes.deleted)
        counted(*record, true);
    // All expired entries are erased in one statement after the loop.
    eraseAll(expired);
    // Only once the save is certain to commit... the caller's commit follows at once; a failure
    // there leaves these notes to the next merge, which finds their files expired all the same.
    expired_.insert(expired_.end(), expired.begin(), expired.end());
}
