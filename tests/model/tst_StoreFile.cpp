/*
 * Tests how ModelContainer opens the SQLite store file: a new store gets the exact schema,
 * user_version 10000 and WAL mode, with a 0700 folder and 0600 files, and permissions that are too
 * wide are tightened with a warning. A disk-full fault at start must throw StoreError without
 * changing the file. An empty file or a file written by hand in the same format opens. Files that
 * are not databases, have another schema or version, or hold values no field can take are refused
 * with a StoreError naming the reason and left byte for byte as they were. buildDatabase and
 * RawStore write files directly, bypassing the container.
 */
#include "model/ApplicationSchema.h"
#include "model/ModelContainer.h"
#include "model/ModelContext.h"
#include "model/Note.h"
#include "model/StoreError.h"
#include "support/FaultInjectingVfs.h"
#include "support/RawStore.h"
#include "support/TemporaryStore.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <sys/stat.h>

namespace {
// Returns only the permission bits, e.g. 0600 for a file only its owner may read and write; on a
// failed stat it returns -1, which matches none of the modes the tests expect.
int modeOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return static_cast<int>(info.st_mode & 0777);
}

// Builds a SQLite file by hand, the way another program (or an older application) might have.
void buildDatabase(const TemporaryStore& store, const QString& sql)
{
    // An empty file is written first so that RawStore works on a file at the store's path.
    store.writeFile({});
    RawStore::edit(store.path(), sql);
}

// The text must match what sqlite_schema stores byte for byte, because
// newStoreGetsTheSchemaPrivately compares the stored schema with ourTables.
const QString noteTable = QStringLiteral(
    "CREATE TABLE Note(pk INTEGER PRIMARY KEY, id TEXT NOT NULL, content TEXT NOT NULL, "
    "timestamp REAL NOT NULL, expirationDate REAL NOT NULL);");
const QString optionTables = QStringLiteral(
    "CREATE TABLE ExpirationOption(pk INTEGER PRIMARY KEY, id TEXT NOT NULL, name TEXT NOT NULL, "
    "timeInterval REAL, isCreatedAutomatically INTEGER NOT NULL, createdAt REAL NOT NULL, "
    "lastUpdatedAt REAL NOT NULL);"
    "CREATE TABLE AccentColorOption(pk INTEGER PRIMARY KEY, id TEXT NOT NULL, "
    "primaryColorHex TEXT NOT NULL, secondaryColorHex TEXT NOT NULL, isCurrent INTEGER NOT NULL);");
// Note comes before the option tables, which is the rowid order the schema check expects.
const QString ourTables = noteTable + optionTables;
} // namespace

class StoreFileTest : public QObject {
    Q_OBJECT
private slots:
    void newStoreGetsTheSchemaPrivately();
    void storeStaysPrivateWhateverTheUmask_data();
    void storeStaysPrivateWhateverTheUmask();
    void fullDiskAtStartLeavesNoTrace_data();
    void fullDiskAtStartLeavesNoTrace();
    void emptyFileGetsTheSchema();
    void storeWrittenByHandInTheSameFormatOpens();
    void unusableFileIsRefusedAndLeftUntouched_data();
    void unusableFileIsRefusedAndLeftUntouched();
};

void StoreFileTest::newStoreGetsTheSchemaPrivately()
{
    TemporaryStore store;
    ModelContainer container(applicationSchema(), store.configuration());

    QCOMPARE(modeOf(QFileInfo(store.path()).absolutePath()), 0700);
    QCOMPARE(modeOf(store.path()), 0600);
    const RawStore raw(store.path());
    QCOMPARE(raw.value(QStringLiteral("PRAGMA user_version")).toInt(), 10000);
    QCOMPARE(raw.value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    // Every statement in ourTables ends in ';', so joining with ';' and adding one more rebuilds
    // the same string.
    QCOMPARE(raw.texts(QStringLiteral("SELECT sql FROM sqlite_schema ORDER BY rowid")).join(u';') +
                 QLatin1Char(';'),
             ourTables);
}

void StoreFileTest::storeStaysPrivateWhateverTheUmask_data()
{
    QTest::addColumn<bool>("existedWide");
    QTest::newRow("new store") << false;
    QTest::newRow("folder and file that others could read") << true;
}

void StoreFileTest::storeStaysPrivateWhateverTheUmask()
{
    QFETCH(bool, existedWide);
    // A zero umask means any file created without explicit modes would be world-readable and
    // writable; the scope guard restores the old umask even when a QVERIFY returns early.
    const mode_t previous = ::umask(0);
    const auto restore = qScopeGuard([previous] { ::umask(previous); });
    TemporaryStore store;
    const QString folder = QFileInfo(store.path()).absolutePath();
    if (existedWide) {
        {
            // The inner block destroys the first container before permissions are widened and the
            // store is reopened.
            ModelContainer first(applicationSchema(), store.configuration());
        }
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
        QVERIFY(::chmod(QFile::encodeName(store.path()).constData(), 0644) == 0);
        // Both warnings are expected when the container tightens the wide folder and file.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("folder .* is now private to you")));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("store .* is now private to you")));
    }
    ModelContainer container(applicationSchema(), store.configuration());
    // Saving a note makes the -wal and -shm files appear, so the loop below can check all three
    // files.
    container.mainContext().insert(
        std::make_shared<Note>(QUuid::createUuid(), QStringLiteral("x"), Date(1), Date(2)));
    container.mainContext().save();

    QCOMPARE(modeOf(folder), 0700);
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QVERIFY2(QFileInfo::exists(store.path() + suffix), qPrintable(suffix));
        QCOMPARE(modeOf(store.path() + suffix), 0600);
    }
}

void StoreFileTest::fullDiskAtStartLeavesNoTrace_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("first start") << false;
    QTest::newRow("store written before") << true;
}

void StoreFileTest::fullDiskAtStartLeavesNoTrace()
{
    QFETCH(bool, existing);
    FaultInjectingVfs vfs;
    TemporaryStore store(FaultInjectingVfs::name());
    if (existing) {
        ModelContainer before(applicationSchema(), store.configuration());
        before.mainContext().insert(std::make_shared<Note>(
            QUuid::createUuid(), QStringLiteral("written before"), Date(1), Date(2)));
        before.mainContext().save();
    }
    // Captured before the fault; on a first start there is no file yet.
    const QByteArray bytes = store.fileContents();
    vfs.inject(FaultInjectingVfs::Fault::DiskFull);
    // Even reading a store needs room on the disk for the index of its log.
    QVERIFY_THROWS_EXCEPTION(StoreError,
                             ModelContainer(applicationSchema(), store.configuration()));
    vfs.clear();
    // On a first start no file may be left behind, and an existing file must keep its exact bytes.
    QCOMPARE(QFileInfo::exists(store.path()), existing);
    QCOMPARE(store.fileContents(), bytes);
}

void StoreFileTest::emptyFileGetsTheSchema()
{
    TemporaryStore store;
    store.writeFile({});
    ModelContainer container(applicationSchema(), store.configuration());
    container.mainContext().insert(
        std::make_shared<Note>(QUuid::createUuid(), QStringLiteral("x"), Date(1), Date(2)));
    container.mainContext().save();
    // The empty file was taken as a new store and now carries the SQLite header.
    QVERIFY(store.fileContents().startsWith("SQLite format 3"));
}

void StoreFileTest::storeWrittenByHandInTheSameFormatOpens()
{
    TemporaryStore store;
    buildDatabase(
        store, ourTables + QStringLiteral(
                               "PRAGMA user_version=10000;"
                               "INSERT INTO Note VALUES(7, '0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0', "
                               "'by hand', 1800000000.5, 1800003600.5);"));
    ModelContainer container(applicationSchema(), store.configuration());
    const auto notes = container.mainContext().fetch<Note>();
    QCOMPARE(notes.size(), std::size_t(1));
    // The upper-case UUID text is parsed into the same QUuid as the lower-case form.
    QCOMPARE(notes[0]->id(), QUuid::fromString(u"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0"));
    QCOMPARE(notes[0]->readContent().value(), QStringLiteral("by hand"));
    QCOMPARE(notes[0]->expirationDate(), Date(1800003600.5));
    // The row's pk 7 becomes the record's persistent identifier.
    QCOMPARE(notes[0]->persistentIdentifier(), 7);
}

void StoreFileTest::unusableFileIsRefusedAndLeftUntouched_data()
{
    // An empty sql means the raw bytes are written instead; reason only needs to appear somewhere
    // in the error description.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // The explicit lengths keep the embedded zero byte of the second row, which would otherwise
    // end the literal.
    QTest::newRow("not a database") << QString() << QByteArray("my shopping list\n", 17)
                                    << QStringLiteral("file is not a database");
    QTest::newRow("truncated header") << QString() << QByteArray("SQLite format 3\0\x10", 18)
                                      << QStringLiteral("file is not a database");
    QTest::newRow("another program's database")
        << QStringLiteral("CREATE TABLE photos(id INTEGER);") << QByteArray()
        << QStringLiteral("schema version 0");
    QTest::newRow("our version, other tables")
        << QStringLiteral("CREATE TABLE photos(id INTEGER); PRAGMA user_version=10000;")
        << QByteArray() << QStringLiteral("table Note is missing");
    QTest::newRow("column missing")
        << QStringLiteral("CREATE TABLE Note(pk INTEGER PRIMARY KEY, id TEXT NOT NULL, "
                          "content TEXT NOT NULL, timestamp REAL NOT NULL);") +
               optionTables + QStringLiteral("PRAGMA user_version=10000;")
        << QByteArray() << QStringLiteral("columns of table Note differ");
    QTest::newRow("other version") << ourTables + QStringLiteral("PRAGMA user_version=20000;")
                                   << QByteArray() << QStringLiteral("schema version 20000");
    QTest::newRow("tables without version")
        << ourTables << QByteArray() << QStringLiteral("schema version 0");
    // Values written by hand that no field can hold: refused by name, never guessed.
    const QString ourStore = ourTables + QStringLiteral("PRAGMA user_version=10000;");
    const QString uuid = QStringLiteral("'0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0'");
    // Each of these rows inserts one value whose stored type no field can hold, and the reason
    // names table, pk, column and type.
    QTest::newRow("date as text")
        << ourStore +
               QStringLiteral("INSERT INTO Note VALUES(7, %1, 'x', 1, 'tomorrow');").arg(uuid)
        << QByteArray()
        << QStringLiteral("table Note, row 7, column expirationDate holds text where a date "
                          "belongs");
    QTest::newRow("date as blob")
        << ourStore + QStringLiteral("INSERT INTO Note VALUES(7, %1, 'x', x'01', 2);").arg(uuid)
        << QByteArray()
        << QStringLiteral("table Note, row 7, column timestamp holds a blob where a date belongs");
    QTest::newRow("text as number")
        << ourStore + QStringLiteral("INSERT INTO Note VALUES(7, %1, x'41', 1, 2);").arg(uuid)
        << QByteArray()
        << QStringLiteral("table Note, row 7, column content holds a blob where text belongs");
    QTest::newRow("id that is no UUID")
        << ourStore + QStringLiteral("INSERT INTO Note VALUES(3, 'note-1', 'x', 1, 2);")
        << QByteArray()
        << QStringLiteral("table Note, row 3, column id holds text where a UUID belongs");
    QTest::newRow("flag of 2")
        << ourStore + QStringLiteral("INSERT INTO AccentColorOption VALUES(1, %1, '#000000', "
                                     "'#FFFFFF', 2);")
                          .arg(uuid)
        << QByteArray()
        << QStringLiteral(
               "table AccentColorOption, row 1, column isCurrent holds an integer where 0 or 1 "
               "belongs");
    QTest::newRow("interval as text")
        << ourStore +
               QStringLiteral("INSERT INTO ExpirationOption VALUES(1, %1, 'Soon', 'an hour', "
                              "0, 0, 0);")
                   .arg(uuid)
        << QByteArray()
        << QStringLiteral("table ExpirationOption, row 1, column timeInterval holds text where a "
                          "number or NULL belongs");
}

void StoreFileTest::unusableFileIsRefusedAndLeftUntouched()
{
    QFETCH(QString, sql);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    TemporaryStore store;
    if (sql.isEmpty())
        store.writeFile(bytes);
    else
        buildDatabase(store, sql);
    const QByteArray before = store.fileContents();

    // QFAIL runs only if the constructor returns; only StoreError is caught, so any other
    // exception escapes the test.
    try {
        ModelContainer container(applicationSchema(), store.configuration());
        QFAIL("the store should have been refused");
    } catch (const StoreError& error) {
        QVERIFY2(error.description().contains(reason), qPrintable(error.description()));
    }
    // Even a refused open must leave the file's bytes unchanged.
    QCOMPARE(store.fileContents(), before);
}

QTEST_GUILESS_MAIN(StoreFileTest)
#include "tst_StoreFile.moc"
