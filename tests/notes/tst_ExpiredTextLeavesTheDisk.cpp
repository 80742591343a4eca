// What the user was promised: once a note leaves the list, its text is in none of the store's
// files, neither while the application runs nor after it quit.
#include "model/LiveQuery.h"
#include "model/Note.h"
#include "notes/ExpirySweep.h"
#include "support/DiagnosticLines.h"
#include "support/StoreFixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <sqlite3.h>

namespace {
constexpr double start = StoreFixture::start;

// The files in which SQLite keeps a store: the file itself, its log and the log's index.
QStringList storeFiles(const QString& path)
{
    return {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")};
}

// The files of the store at `path` that hold `marker` anywhere in their bytes.
QStringList filesHolding(const QString& path, const QByteArray& marker)
{
    QStringList holding;
    for (const QString& name : storeFiles(path)) {
        QFile file(name);
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(marker))
            holding << name;
    }
    return holding;
}
} // namespace

class ExpiredTextLeavesTheDiskTest : public QObject {
    Q_OBJECT
private slots:
    void deletedTextIsInNoStoreFile_data();
    void deletedTextIsInNoStoreFile();
    void textLeavesOnceAnotherProgramStopsReading();
};

void ExpiredTextLeavesTheDiskTest::deletedTextIsInNoStoreFile_data()
{
    QTest::addColumn<bool>("bySweep");
    QTest::addColumn<int>("length");
    // A long text spills over onto pages of its own, which are freed rather than rewritten.
    QTest::newRow("expired, short") << true << 40;
    QTest::newRow("expired, long") << true << 20000;
    QTest::newRow("deleted by hand, short") << false << 40;
    QTest::newRow("deleted by hand, long") << false << 20000;
}

void ExpiredTextLeavesTheDiskTest::deletedTextIsInNoStoreFile()
{
    QFETCH(bool, bySweep);
    QFETCH(int, length);
    const QByteArray marker("MARKER-7F3A9C");
    const QString text = QString::fromLatin1(marker) + QString(length, u'x');
    auto fixture = std::make_unique<StoreFixture>();
    fixture->addNote(QStringLiteral("stays"), start - 10, start + 3600);
    fixture->addNote(text, start - 20, start + 30);
    fixture->addNote(text + QStringLiteral(" again"), start - 30, start + 30);
    // As on a later day: the notes were written long ago and are in the file itself.
    fixture->reopen();
    QVERIFY(!filesHolding(fixture->store().path(), marker).isEmpty());

    Query<Note> notes(fixture->context(), &Note::timestamp, SortOrder::Reverse);
    if (bySweep) {
        DiagnosticLines output;
        fixture->clock().advance(60);
        ExpirySweep(fixture->context(), notes).deleteExpiredNotes();
        QCOMPARE(output.lines().last(), QStringLiteral("Expired notes deleted and context saved."));
    } else {
        for (const auto& note : notes.filtered(
                 [&](const Note& candidate) { return candidate.readContent().value().startsWith(text); }))
            fixture->context().deleteRecord(note);
        fixture->context().save();
    }
    QCOMPARE(notes.size(), 1);

    // While the application runs...
    QCOMPARE(filesHolding(fixture->store().path(), marker), QStringList());
    // ...and after it quit.
    fixture->reopen();
    QCOMPARE(filesHolding(fixture->store().path(), marker), QStringList());
    QCOMPARE(fixture->raw().integrityCheck(), QStringLiteral("ok"));
    QCOMPARE(fixture->raw().texts(QStringLiteral("SELECT content FROM Note")),
             QStringList{QStringLiteral("stays")});
}

void ExpiredTextLeavesTheDiskTest::textLeavesOnceAnotherProgramStopsReading()
{
    const QByteArray marker("MARKER-READER-51C2");
    auto fixture = std::make_unique<StoreFixture>();
    fixture->addNote(QStringLiteral("stays"), start - 10, start + 3600);
    fixture->addNote(QString::fromLatin1(marker), start - 20, start + 30);
    fixture->reopen();
    const QString path = fixture->store().path();

    // Another program (a backup, sqlite3) in the middle of reading the store.
    sqlite3* reader = nullptr;
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(path).constData(), &reader, SQLITE_OPEN_READONLY,
                             nullptr),
             SQLITE_OK);
    const auto closeReader = qScopeGuard([&reader] { sqlite3_close_v2(reader); });
    QCOMPARE(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM Note;", nullptr, nullptr, nullptr),
             SQLITE_OK);

    Query<Note> notes(fixture->context(), &Note::timestamp, SortOrder::Reverse);
    fixture->clock().advance(60);
    QElapsedTimer saving;
    saving.start();
    ExpirySweep(fixture->context(), notes).deleteExpiredNotes();
    QCOMPARE(notes.size(), 1);
    // The reader still sees the old pages, so they cannot be overwritten yet; the window did
    // not wait for it (the store's busy timeout is two seconds).
    QVERIFY(!filesHolding(path, marker).isEmpty());
    QVERIFY(saving.elapsed() < 1500);
    for (int i = 0; i < 5; ++i)
        fixture->clock().advance(5);
    QVERIFY(!filesHolding(path, marker).isEmpty());

    // Once it has read its fill, the next try overwrites them, with the application still open.
    QCOMPARE(sqlite3_exec(reader, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
    fixture->clock().advance(5);
    QCOMPARE(filesHolding(path, marker), QStringList());
    QCOMPARE(fixture->raw().texts(QStringLiteral("SELECT content FROM Note")),
             QStringList{QStringLiteral("stays")});
}

QTEST_GUILESS_MAIN(ExpiredTextLeavesTheDiskTest)
#include "tst_ExpiredTextLeavesTheDisk.moc"
