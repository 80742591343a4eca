/*
 * Builds the note stores the benchmarks start from. The application's container creates the file,
 * then a plain connection inserts random notes in one transaction. Texts come from a small fixed
 * word list, so their UTF-16 length equals their UTF-8 length. preparedStore and
 * preparedStoreWithLongNote make each store once per key in a temporary folder and hand out
 * references to it afterwards.
 */
#include "support/GeneratedStore.h"

#include "model/ApplicationSchema.h"
#include "model/ModelContainer.h"
#include "model/Seeding.h"
#include "platform/Clock.h"
#include "support/BareSqlite.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <tuple>

namespace {
constexpr double day = 86'400;

const std::array<const char*, 24> words{
    "milk",    "call",   "Anna",     "about", "the",     "meeting",  "buy",    "tickets",
    "for",     "Friday", "remember", "to",    "send",    "invoice",  "garden", "paint",
    "kitchen", "ideas",  "draft",    "reply", "project", "shopping", "weekly", "plan"};

// Draws a word count in [minimumWords, maximumWords] and joins that many words with single spaces,
// with no leading or trailing space.
QString sentence(std::mt19937& random, int minimumWords, int maximumWords)
{
    std::uniform_int_distribution<int> count(minimumWords, maximumWords);
    std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
    QString text;
    for (int i = count(random); i > 0; --i) {
        if (!text.isEmpty())
            text += u' ';
        text += QLatin1String(words[pick(random)]);
    }
    return text;
}

} // namespace

QString generatedNoteText(std::mt19937& random, int bytes)
{
    QString text = sentence(random, 2, 5);
    const int lines = std::uniform_int_distribution<int>(1, 4)(random);
    // Chosen once per note, so every line of a note is either a "- " item or a plain line.
    const bool list = std::bernoulli_distribution(0.5)(random);
    for (int line = 0; line < lines; ++line)
        text += (list ? QStringLiteral("\n- ") : QStringLiteral("\n")) + sentence(random, 2, 8);
    if (bytes > 0) {
        // The words are ASCII, so QString::size here counts UTF-8 bytes too; the text is padded
        // with sentences past `bytes` and then cut back to exactly that length.
        while (text.size() < bytes)
            text += u' ' + sentence(random, 3, 8);
        text.truncate(bytes);
    }
    return text;
}

QString longNoteText(int bytes)
{
    // A fixed seed gives the same text for the same `bytes` on every call.
    std::mt19937 random(7);
    QString text;
    // The extra 100 covers the last sentence overshooting `bytes` before the cut.
    text.reserve(bytes + 100);
    while (text.size() < bytes)
        text += (text.isEmpty() ? QString() : QStringLiteral("\n- ")) + sentence(random, 4, 10);
    text.truncate(bytes);
    return text;
}

GeneratedStore generateStore(const QString& path, const NoteGeneration& generation)
{
    QFile::remove(path);
    {
        ModelContainer container(applicationSchema(), ModelConfiguration{path, {}});
        if (generation.withDefaultOptions)
            seedDefaultOptions(container);
    }

    std::mt19937 random(generation.seed);
    std::vector<int> order(static_cast<std::size_t>(generation.count));
    for (int i = 0; i < generation.count; ++i)
        order[static_cast<std::size_t>(i)] = i;
    // The first `expired` indexes of the shuffled order are marked expired, spreading them at
    // random over the insert order; min caps `expired` at `count`.
    std::shuffle(order.begin(), order.end(), random);
    std::vector<bool> expired(static_cast<std::size_t>(generation.count), false);
    for (int i = 0; i < std::min(generation.expired, generation.count); ++i)
        expired[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] = true;

    GeneratedStore result;
    BareSqlite db(path);
    sqlite3_stmt* insert =
        db.prepare("INSERT INTO Note(id, content, timestamp, expirationDate) VALUES(?, ?, ?, ?)");
    db.execute("BEGIN IMMEDIATE");
    const double now = generation.now.timeIntervalSince1970();
    // Written over four weeks up to an hour ago, in order, a little irregularly.
    const double first = now - 28 * day;
    // max keeps the division defined when count is 0. For count 1000, step is 2332.8 s; each
    // timestamp stays below first + (i + 1) * step, so the last is before now − 1 day.
    const double step = (27 * day) / std::max(1, generation.count);
    std::uniform_real_distribution<double> jitter(0, step);
    std::uniform_real_distribution<double> ahead(3600, 7 * day);
    std::uniform_real_distribution<double> behind(60, 2 * day);
    for (int i = 0; i < generation.count; ++i) {
        const double timestamp = first + i * step + jitter(random);
        const bool isExpired = expired[static_cast<std::size_t>(i)];
        // Expired notes fall between now − 2 days and now − 60 s, but never earlier than 60 s
        // after their own timestamp; the rest expire between now + 1 hour and now + 7 days.
        const double expiration =
            isExpired ? std::max(timestamp + 60, now - behind(random)) : now + ahead(random);
        const QByteArray id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toUtf8();
        const QByteArray text = generatedNoteText(random, generation.textBytes).toUtf8();
        result.textBytes += text.size();
        // SQLITE_TRANSIENT has SQLite copy the bytes, since `id` and `text` are gone by the next
        // row.
        sqlite3_bind_text(insert, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 3, timestamp);
        sqlite3_bind_double(insert, 4, expiration);
        // run resets the statement, so the next row's binds replace these on the same statement.
        db.run(insert);
        if (isExpired)
            result.expiredKeys.push_back(sqlite3_last_insert_rowid(db.handle()));
    }
    // Finalised before COMMIT, so no statement is still open on the connection when it commits.
    sqlite3_finalize(insert);
    db.execute("COMMIT");
    return result;
}

void copyStore(const QString& from, const QString& to)
{
    // Removes every sidecar at the destination first, so a leftover WAL or journal is not applied
    // over the new copy.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(to + QLatin1String(suffix));
    if (!QFile::copy(from, to))
        throw std::runtime_error("cannot copy the store");
    // Gives the copy owner read and write permission, whatever the source's permissions were.
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    const int fd = ::open(QFile::encodeName(to).constData(), O_RDWR);
    if (fd < 0 || ::fsync(fd) != 0)
        throw std::runtime_error("cannot sync the copy");
    ::close(fd);
}

Date benchmarkNow()
{
    // Read once, on the first call; every later call returns the same moment.
    static const Date now = SystemClock().currentDate();
    return now;
}

const PreparedStore& preparedStore(int count, int expired, int textBytes)
{
    // Lives until the program ends, and with it every prepared file.
    static QTemporaryDir folder;
    static std::map<std::tuple<int, int, int>, PreparedStore> stores;
    const auto key = std::make_tuple(count, expired, textBytes);
    auto found = stores.find(key);
    if (found == stores.end()) {
        PreparedStore store;
        store.path =
            folder.path() +
            QStringLiteral("/prepared-%1-%2-%3.sqlite").arg(count).arg(expired).arg(textBytes);
        store.generation.count = count;
        store.generation.expired = expired;
        store.generation.textBytes = textBytes;
        store.generation.now = benchmarkNow();
        store.contents = generateStore(store.path, store.generation);
        // std::map nodes never move, so the reference returned stays valid as more stores are
        // added.
        found = stores.emplace(key, std::move(store)).first;
    }
    return found->second;
}

const PreparedStore& preparedStoreWithLongNote(int count, int bytes)
{
    static std::map<std::pair<int, int>, PreparedStore> stores;
    const auto key = std::make_pair(count, bytes);
    auto found = stores.find(key);
    if (found == stores.end()) {
        // Copies the PreparedStore of the store with no expired notes; its path is then changed,
        // e.g. prepared-1000-0-0.sqlite to prepared-1000-0-0-long-5000.sqlite, and the file is
        // copied, so the base store stays untouched.
        PreparedStore store = preparedStore(count, 0);
        const QString path = store.path;
        store.path = QString(path).replace(QStringLiteral(".sqlite"),
                                           QStringLiteral("-long-%1.sqlite").arg(bytes));
        copyStore(path, store.path);
        {
            BareSqlite db(store.path);
            sqlite3_stmt* insert = db.prepare(
                "INSERT INTO Note(id, content, timestamp, expirationDate) VALUES(?, ?, ?, ?)");
            const QByteArray id =
                QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toUtf8();
            const QByteArray text = longNoteText(bytes).toUtf8();
            const double now = store.generation.now.timeIntervalSince1970();
            sqlite3_bind_text(insert, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            // Dated a minute ago, later than any generated note, and expiring in a week, so
            // expiredKeys stays as it was.
            sqlite3_bind_double(insert, 3, now - 60);
            sqlite3_bind_double(insert, 4, now + 7 * day);
            db.run(insert);
            sqlite3_finalize(insert);
            store.contents.textBytes += text.size();
        }
        found = stores.emplace(key, std::move(store)).first;
    }
    return found->second;
}
