// Starts the real executable on a temporary data folder, as a user would.
#include "model/ApplicationSchema.h"
#include "model/ModelContainer.h"
#include "model/ModelContext.h"
#include "model/Note.h"
#include "support/RawStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// Outcome of one run: exitCode is -1 both when the program could not be started (standardError
// then holds Qt's reason) and when it ended other than by a normal exit.
struct Run {
    int exitCode;
    QString standardError;
};

class ExecutableTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void firstStartSeedsAndSecondStartChangesNothing();
    void commandLineFollowsTheConventions_data();
    void commandLineFollowsTheConventions();
    void damagedStoreStopsBeforeAnyWindow_data();
    void damagedStoreStopsBeforeAnyWindow();
    void someoneElsesPlaceIsRefusedUntouched_data();
    void someoneElsesPlaceIsRefusedUntouched();
    void relativeDataHomeIsIgnored();

private:
    // The store path inside this test's own data folder, matching the layout the application uses
    // under XDG_DATA_HOME.
    QString storePath() const
    {
        return dataHome_->path() + QStringLiteral("/tessel-notes/notes.sqlite");
    }
    // The tester's own environment with XDG_DATA_HOME pointed at the temporary folder and Qt's
    // offscreen platform, so runs leave the real data alone and need no screen.
    QProcessEnvironment environment() const;
    // Starts the application, waits until it has seeded the store, then ends it as a session
    // logout would.
    Run runUntilSeeded(const QProcessEnvironment& environment, const QString& folder = {});
    Run runUntilSeeded() { return runUntilSeeded(environment()); }
    // Reads back every row of the store as text so two runs can be compared.
    QStringList storedRows();

    // Replaced before every test function by init(), so no run sees files left by another; the old
    // folder goes when the pointer is reassigned.
    std::unique_ptr<QTemporaryDir> dataHome_;
};

QProcessEnvironment ExecutableTest::environment() const
{
    // Starting from the system environment keeps PATH, HOME and the like, so the executable still
    // finds what it needs.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome_->path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

void ExecutableTest::init()
{
    dataHome_ = std::make_unique<QTemporaryDir>();
}

// Every row of the store as text; empty while the file is not (yet) a store.
QStringList ExecutableTest::storedRows()
{
    QStringList rows;
    // A missing file yields no rows rather than creating an empty store by opening it.
    if (!QFileInfo::exists(storePath()))
        return {};
    try {
        const RawStore raw(storePath());
        // The three tables are read in this fixed order and each by primary key, so the list is
        // stable and two lists compare equal only if the contents are.
        for (const char* table : {"Note", "ExpirationOption", "AccentColorOption"}) {
            for (const QVariantList& row : raw.rows(
                     QStringLiteral("SELECT * FROM %1 ORDER BY pk").arg(QLatin1String(table)))) {
                QStringList values;
                // Doubles are printed with one decimal so a stored interval reads the same each
                // time, e.g. 7200 seconds becomes "7200.0", which the seeding check looks for.
                for (const QVariant& value : row)
                    values << (value.typeId() == QMetaType::Double
                                   ? QString::number(value.toDouble(), 'f', 1)
                                   : value.toString());
                rows << values.join(u'|');
            }
        }
    } catch (const std::runtime_error&) {
        return {};
    }
    return rows;
}

Run ExecutableTest::runUntilSeeded(const QProcessEnvironment& environment, const QString& folder)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    // No arguments, so the application takes its normal start path with a window.
    process.start(QStringLiteral(TESSEL_NOTES_EXECUTABLE), {});
    if (!process.waitForStarted())
        return {-1, process.errorString()};
    // Seeding is written before the main screen shows, and the main screen's first sweep says
    // so on standard output.
    QElapsedTimer waited;
    waited.start();
    QByteArray output;
    // Polls output in 100 ms steps for at most 20 seconds; if the line never appears the process
    // is still ended and the missing rows show up in the caller's checks.
    while (waited.elapsed() < 20000 && !output.contains("No expired notes to delete.")) {
        process.waitForReadyRead(100);
        output += process.readAllStandardOutput();
    }
    // terminate sends a polite end request, as at logout, so the application gets to close the
    // store itself; the test then expects exit code 0.
    process.terminate();
    process.waitForFinished(10000);
    // A crash or a forced end counts as -1, which fails every caller's comparison with 0.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError())};
}

void ExecutableTest::firstStartSeedsAndSecondStartChangesNothing()
{
    // First start on an empty data folder must create and seed the store.
    const Run first = runUntilSeeded();
    QCOMPARE(first.exitCode, 0);
    const QStringList afterFirst = storedRows();
    // Seven rows in all across Note, ExpirationOption and AccentColorOption.
    QCOMPARE(afterFirst.size(), 7);
    // Exactly one option named "2 Hours" whose interval is 2 × 3600 = 7200 seconds, followed by
    // the flag 1.
    QCOMPARE(afterFirst.filter(QStringLiteral("|2 Hours|7200.0|1|")).size(), 1);
    // Exactly one accent colour row with this pair of colours followed by 1.
    QCOMPARE(afterFirst.filter(QStringLiteral("|#00AECF|#C6F6FF|1")).size(), 1);

    const Run second = runUntilSeeded();
    QCOMPARE(second.exitCode, 0);
    // The second start must find the store already seeded and rewrite nothing, not even a
    // timestamp, so every row reads exactly as before.
    QCOMPARE(storedRows(), afterFirst);
}

void ExecutableTest::commandLineFollowsTheConventions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("error");
    // Rows whose expected output ends in a newline are compared whole; the others need only
    // contain the text.
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0
                               << QStringLiteral("Tessel Notes 1.0.0\n") << QString();
    QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << 0
                        << QStringLiteral("Tessel Notes 1.0.0\n") << QString();
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0
                            << QStringLiteral("--version") << QString();
    // Refused arguments are expected to end with status 2 and an error naming the program, with
    // nothing on standard output.
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--frobnicate")} << 2 << QString()
                                    << QStringLiteral("tessel-notes: Unknown option 'frobnicate'.");
    QTest::newRow("stray argument") << QStringList{QStringLiteral("notes.txt")} << 2 << QString()
                                    << QStringLiteral("tessel-notes: Unexpected argument");
    // Without any display: the arguments are still judged, and a start says what is missing.
    QTest::newRow("unknown option, no display")
        << QStringList{QStringLiteral("--bogus")} << 2 << QString()
        << QStringLiteral("tessel-notes: Unknown option 'bogus'.");
    // With no arguments and no display the start itself fails with status 1 instead of 2, since
    // the arguments were fine.
    QTest::newRow("start without a display")
        << QStringList() << 1 << QString()
        << QStringLiteral("tessel-notes: no display: set DISPLAY or WAYLAND_DISPLAY");
}

void ExecutableTest::commandLineFollowsTheConventions()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QString, error);
    QProcess process;
    // --help, --version and refusals need no window system at all.
    QProcessEnvironment environment = this->environment();
    // Rows that succeed and rows tagged "display" run with every display variable and the
    // offscreen platform removed, proving they need no window system; the two plain refusal rows
    // keep the offscreen platform.
    if (status == 0 || QString::fromLatin1(QTest::currentDataTag()).contains(u"display")) {
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TESSEL_NOTES_EXECUTABLE), arguments);
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), status);
    const QString printed = QString::fromLocal8Bit(process.readAllStandardOutput());
    // Exact match for the version line, containment for help text and for the empty expected
    // output of refusals.
    if (output.endsWith(u'\n'))
        QCOMPARE(printed, output);
    else
        QVERIFY2(printed.contains(output), qPrintable(printed));
    // The error text is shown on failure as the expected part, since stderr has already been read.
    QVERIFY2(QString::fromLocal8Bit(process.readAllStandardError()).contains(error),
             qPrintable(error));
    // None of it touched the store.
    QVERIFY(!QFileInfo::exists(storePath()));
}

void ExecutableTest::damagedStoreStopsBeforeAnyWindow_data()
{
    // Bytes written to the store path before the start; empty for the folder row, which writes
    // none.
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("reason");
    // What else stands in the way besides the bytes: nothing, a folder in the file's place,
    // another program's lock, or rights that do not allow writing.
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("not a database") << QByteArray("these are not the notes you are looking for")
                                    << QStringLiteral("file is not a database") << QString();
    // Files as someone might leave them after editing them by hand with sqlite3.
    auto editedStore = [](const QString& sql) {
        QTemporaryDir folder;
        const QString path = folder.path() + QStringLiteral("/edited.sqlite");
        ModelContainer(applicationSchema(), {path, {}});
        RawStore::edit(path, sql);
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    };
    // A Note row that is valid except for the given expirationDate value, spliced into the SQL as
    // it stands.
    auto noteWith = [&](const char* expirationDate) {
        return editedStore(
            QStringLiteral("INSERT INTO Note(id, content, timestamp, expirationDate) "
                           "VALUES('6F1A1C4E-3D2B-4B8E-9C67-2E5F0B7A9D10', 'kept', "
                           "1800000000, %1)")
                .arg(QLatin1String(expirationDate)));
    };
    // A user_version the application does not know marks the file as some other schema.
    QTest::newRow("another schema") << editedStore(QStringLiteral("PRAGMA user_version=20000"))
                                    << QStringLiteral("unexpected store format") << QString();
    // A value that does not decode is named, never read as 1970 (which the next sweep would
    // take for expired).
    QTest::newRow("date as text") << noteWith("'tomorrow'")
                                  << QStringLiteral("table Note, row 1, column expirationDate")
                                  << QString();
    QTest::newRow("date as blob") << noteWith("x'00ff'")
                                  << QStringLiteral("table Note, row 1, column expirationDate")
                                  << QString();
    QTest::newRow("id that is no UUID")
        << editedStore(QStringLiteral(
               "INSERT INTO AccentColorOption(id, primaryColorHex, secondaryColorHex, isCurrent) "
               "VALUES('not-a-uuid', '#000000', '#FFFFFF', 0)"))
        << QStringLiteral("table AccentColorOption, row 1, column id") << QString();
    QTest::newRow("flag that is neither 0 nor 1")
        << editedStore(QStringLiteral(
               "INSERT INTO AccentColorOption(id, primaryColorHex, secondaryColorHex, isCurrent) "
               "VALUES('6F1A1C4E-3D2B-4B8E-9C67-2E5F0B7A9D10', '#000000', '#FFFFFF', 'yes')"))
        << QStringLiteral("table AccentColorOption, row 1, column isCurrent") << QString();
    QTest::newRow("interval as text")
        << editedStore(QStringLiteral(
               "INSERT INTO ExpirationOption(id, name, timeInterval, isCreatedAutomatically, "
               "createdAt, lastUpdatedAt) VALUES('6F1A1C4E-3D2B-4B8E-9C67-2E5F0B7A9D10', 'Soon', "
               "'an hour', 0, 0, 0)"))
        << QStringLiteral("table ExpirationOption, row 1, column timeInterval") << QString();
    // A store with notes, cut off halfway as by a copy that did not finish.
    QByteArray whole;
    {
        // Two hundred notes of 500 letters each, cycling a to z, make a file of many pages, so
        // cutting it in half leaves a header that promises pages that are gone.
        QTemporaryDir folder;
        const QString path = folder.path() + QStringLiteral("/whole.sqlite");
        {
            ModelContainer container(applicationSchema(), {path, {}});
            for (int i = 0; i < 200; ++i)
                container.mainContext().insert(std::make_shared<Note>(
                    QUuid::createUuid(), QString(500, QLatin1Char('a' + i % 26)), Date(i),
                    Date(i)));
            container.mainContext().save();
        }
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        whole = file.readAll();
    }
    // Half the bytes of the complete store, rounded down.
    QTest::newRow("truncated") << whole.left(whole.size() / 2) << QStringLiteral("malformed")
                               << QString();
    QTest::newRow("table missing")
        << editedStore(QStringLiteral("DROP TABLE AccentColorOption"))
        << QStringLiteral("table AccentColorOption is missing") << QString();
    QTest::newRow("column missing")
        << editedStore(QStringLiteral("ALTER TABLE Note DROP COLUMN expirationDate"))
        << QStringLiteral("columns of table Note differ") << QString();
    // The empty contents are never written, since the test makes a folder at the store path
    // instead.
    QTest::newRow("folder in the file's place")
        << QByteArray() << QStringLiteral("unable to open") << QStringLiteral("directory");
    // The complete, valid store is used for the last three rows so that only the obstacle, not the
    // bytes, can be the reason for refusal.
    QTest::newRow("locked by another program")
        << whole << QStringLiteral("database is locked") << QStringLiteral("locked");
    QTest::newRow("file that cannot be written")
        << whole << QStringLiteral("read-only") << QStringLiteral("read-only file");
    QTest::newRow("folder that cannot be written")
        << whole << QStringLiteral("cannot be written") << QStringLiteral("read-only folder");
}

void ExecutableTest::damagedStoreStopsBeforeAnyWindow()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, reason);
    QFETCH(QString, obstacle);
    // The folder the application would create, made here so the store can be placed in it
    // beforehand.
    const QString folder = QFileInfo(storePath()).absolutePath();
    QDir().mkpath(folder);
    // Kept for the final check that the bytes are still exactly what was written.
    QFile file(storePath());
    if (obstacle == QLatin1String("directory")) {
        QVERIFY(QDir().mkdir(storePath()));
    } else {
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
    }

    // Another program (this test) holding the store for itself until the end of the row.
    sqlite3* holder = nullptr;
    // Closes the holding connection at the end of every row, also when a check fails early; holder
    // is still null in rows that never open it.
    const auto release = qScopeGuard([&holder] { sqlite3_close_v2(holder); });
    if (obstacle == QLatin1String("locked")) {
        QCOMPARE(sqlite3_open(QFile::encodeName(storePath()).constData(), &holder), SQLITE_OK);
        // In exclusive locking mode SQLite keeps the lock after the transaction ends, so this
        // connection holds the file until it is closed.
        QCOMPARE(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
    }
    // Rights that forbid writing bind everyone but the superuser, so as root the application
    // runs as nobody (it may read the store but not write it or its folder).
    QStringList program{QStringLiteral(TESSEL_NOTES_EXECUTABLE)};
    if (obstacle.startsWith(QLatin1String("read-only"))) {
        const bool readOnlyFile = obstacle == QLatin1String("read-only file");
        if (::getuid() == 0) {
            // Runs the application under the unprivileged account 65534 with no extra groups, so
            // permission bits actually bind it.
            program = QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"),
                                  QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                                  QStringLiteral("--")} +
                      program;
            // Walks from the store's folder up to and including the temporary folder, giving each
            // 0755 so the other account can reach the store; it stops at the first parent outside
            // the temporary folder.
            for (QString path = folder; path.startsWith(dataHome_->path()) && path.size() > 1;
                 path = QFileInfo(path).absolutePath())
                QVERIFY(::chmod(QFile::encodeName(path).constData(), 0755) == 0);
            QVERIFY(::chmod(QFile::encodeName(dataHome_->path()).constData(), 0755) == 0);
            // Both are the user's own (someone else's are refused before anything is tried).
            for (const QString& path : {folder, storePath()})
                QVERIFY(::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0);
        }
        // Private, so that nothing is changed about them, and the one read-only.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), readOnlyFile ? 0700 : 0500) == 0);
        QVERIFY(::chmod(QFile::encodeName(storePath()).constData(), readOnlyFile ? 0400 : 0600) ==
                0);
    }

    QProcess process;
    QProcessEnvironment environment = this->environment();
    // The runtime folder is also pointed into the temporary folder, so the run does not depend on
    // the tester's own.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dataHome_->path());
    process.setProcessEnvironment(environment);
    // The first entry is the program to start, which is setpriv when running as root.
    process.start(program.first(), program.mid(1));
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // Any non-zero code is accepted; the message is what identifies the reason.
    QVERIFY(process.exitCode() != 0);
    // Only lines carrying the program's prefix count, so unrelated warnings from Qt or libraries
    // do not upset the count.
    const QStringList lines = QString::fromLocal8Bit(process.readAllStandardError())
                                  .split(u'\n', Qt::SkipEmptyParts)
                                  .filter(QStringLiteral("tessel-notes:"));
    QCOMPARE(lines.size(), 1);
    // The single message must name both the store path and the reason, so a user knows which file
    // failed and why.
    QVERIFY2(lines[0].contains(storePath()) && lines[0].contains(reason), qPrintable(lines[0]));
    // Nothing of it reached a window: the store was refused before any screen.
    QVERIFY(!process.readAllStandardOutput().contains("expired notes"));
    // Refusing must not repair, rewrite or truncate the file: its bytes are compared with what was
    // written.
    if (obstacle != QLatin1String("directory")) {
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), contents);
    }
}
void ExecutableTest::someoneElsesPlaceIsRefusedUntouched_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("reason");

    // As another user would set a trap: the folder theirs and open to all, a store planted in it.
    QTest::newRow("folder of another user, open to all")
        << QStringLiteral("folder of another user") << QStringLiteral("belongs to another user");
    QTest::newRow("store of another user in the user's folder")
        << QStringLiteral("store of another user") << QStringLiteral("belongs to another user");
    QTest::newRow("log of another user in the user's folder")
        << QStringLiteral("log of another user") << QStringLiteral("belongs to another user");
    QTest::newRow("store that is a link to a file elsewhere")
        << QStringLiteral("store is a link") << QStringLiteral("symbolic link");
}

void ExecutableTest::someoneElsesPlaceIsRefusedUntouched()
{
    QFETCH(QString, place);
    QFETCH(QString, reason);
    // Account 65534 owns the planted files in the rows about another user.
    constexpr uid_t someoneElse = 65534; // nobody
    // chown to another account needs root, so those rows are skipped otherwise; the link row runs
    // for any user.
    if (place.contains(QStringLiteral("another user")) && ::getuid() != 0)
        QSKIP("giving a file to another user takes root (CI runs as root)");
    const QString folder = QFileInfo(storePath()).absolutePath();
    QVERIFY(QDir().mkpath(folder));
    // The user's own folder starts private; only the first row opens it up and hands it over.
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0700) == 0);
    const QByteArray planted("someone else's bytes");
    // Writes the marker bytes, makes the file writable by all, and hands it to owner unless that
    // is the current user; QVERIFY inside the lambda only returns from the lambda on failure.
    const auto plant = [&planted](const QString& path, uid_t owner) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(planted);
        file.close();
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
        if (owner != ::getuid())
            QVERIFY(::chown(QFile::encodeName(path).constData(), owner, owner) == 0);
    };
    // Target of the symbolic link, outside the store's folder; checked afterwards in every row and
    // skipped when absent.
    const QString elsewhere = dataHome_->path() + QStringLiteral("/elsewhere.sqlite");
    if (place == QLatin1String("folder of another user")) {
        plant(storePath(), someoneElse);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0777) == 0);
        QVERIFY(::chown(QFile::encodeName(folder).constData(), someoneElse, someoneElse) == 0);
    } else if (place == QLatin1String("store of another user")) {
        plant(storePath(), someoneElse);
    } else if (place == QLatin1String("log of another user")) {
        // A stray write-ahead log of another user beside the store path.
        plant(storePath() + QStringLiteral("-wal"), someoneElse);
    } else {
        plant(elsewhere, ::getuid());
        // The store path is a symbolic link to a file the user owns, so ownership alone would not
        // reveal it.
        QVERIFY(QFile::link(elsewhere, storePath()));
    }
    struct stat folderBefore {};
    // lstat, so the folder's own mode and owner are recorded even in the link row.
    QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &folderBefore), 0);
    const auto entries = [&folder] {
        // Hidden and system entries are listed too, so a journal, log or lock file created by the
        // application would show up as a difference.
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System |
                                      QDir::Hidden);
    };
    const QStringList before = entries();

    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(QStringLiteral(TESSEL_NOTES_EXECUTABLE), {});
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // Exactly 1, the code for a store that cannot be opened.
    QCOMPARE(process.exitCode(), 1);
    const QString error = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(error.contains(QStringLiteral("cannot open the store")) && error.contains(reason),
             qPrintable(error));

    // Nothing was touched: the same files, rights and owners, the same bytes.
    struct stat folderAfter {};
    QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &folderAfter), 0);
    QCOMPARE(folderAfter.st_mode, folderBefore.st_mode);
    QCOMPARE(folderAfter.st_uid, folderBefore.st_uid);
    QCOMPARE(entries(), before);
    // Each file that exists must still hold the planted bytes and keep mode 0666, so nothing was
    // written, truncated or tightened.
    for (const QString& path : {storePath(), storePath() + QStringLiteral("-wal"), elsewhere}) {
        QFile file(path);
        if (!file.exists())
            continue;
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), planted);
        struct stat info {};
        // stat follows a link, so in the link row it checks the file elsewhere.
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0666));
    }
}

void ExecutableTest::relativeDataHomeIsIgnored()
{
    // Started from a folder of its own with a relative XDG_DATA_HOME: the variable is invalid,
    // so the notes go where they go without it, under the home folder.
    QTemporaryDir home;
    QTemporaryDir startedIn;
    QProcessEnvironment environment = this->environment();
    // HOME points at a temporary folder so the fallback location can be checked without touching
    // the tester's home.
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QStringLiteral("relative/data"));
    // Started with startedIn as working folder, where a relative XDG_DATA_HOME would resolve if it
    // were used.
    const Run run = runUntilSeeded(environment, startedIn.path());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(QFileInfo::exists(home.path() +
                              QStringLiteral("/.local/share/tessel-notes/notes.sqlite")));
    // No folder named by the relative value may appear in the working folder.
    QVERIFY(!QFileInfo::exists(startedIn.path() + QStringLiteral("/relative")));
}

} // namespace

QTEST_GUILESS_MAIN(ExecutableTest)
#include "tst_Executable.moc"
