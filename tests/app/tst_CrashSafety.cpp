// Kills the application at random moments while a simulated user works in it, and checks after
// every kill that the store is sound, that every save the application completed is in it whole,
// and that the save under way, if any, is wholly in or wholly out. Each run goes on with the
// store the last one left.
//
// TESSEL_CRASH_RUNS sets the number of kills (20 unless set; 200 for the full run) and
// TESSEL_CRASH_SEED repeats the random choices of an earlier run.
#include "app/JournalReplay.h"
#include "app/RecordStates.h"
#include "model/ApplicationSchema.h"
#include "model/ModelContainer.h"
#include "model/ModelContext.h"
#include "support/RawStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <csignal>
#include <memory>
#include <random>

namespace {

QString storeIn(const QString& folder)
{
    return folder + QStringLiteral("/tessel-notes/notes.sqlite");
}

// The store as the application reads it, from a copy of the files: the original stays exactly
// as the kill left it, log and all, for the next run to recover from.
RecordStates::States statesAsTheApplicationReadsThem(const QString& storePath)
{
    QTemporaryDir copy;
    const QString copyPath = storeIn(copy.path());
    const QString copyFolder = QFileInfo(copyPath).absolutePath();
    QDir().mkpath(copyFolder);
    QFile::setPermissions(copyFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
        if (QFileInfo::exists(storePath + suffix))
            QFile::copy(storePath + suffix, copyPath + suffix);
    }
    ModelContainer container(applicationSchema(), ModelConfiguration{copyPath, {}});
    return RecordStates::ofContext(container.mainContext());
}

QString lines(const QStringList& list)
{
    return list.mid(0, 12).join(QStringLiteral("\n  ")) +
           (list.size() > 12 ? QStringLiteral("\n  … %1 more").arg(list.size() - 12) : QString());
}

QString named(JournalReplay::LastSave lastSave)
{
    switch (lastSave) {
    case JournalReplay::LastSave::NotStarted:
        return QStringLiteral("none under way");
    case JournalReplay::LastSave::Writing:
        return QStringLiteral("one writing its commit");
    case JournalReplay::LastSave::Durable:
        return QStringLiteral("one committed");
    case JournalReplay::LastSave::Checkpointing:
        return QStringLiteral("one committed and checkpointing");
    }
    return {};
}

QString described(const QProcess& process)
{
    return QStringLiteral("exit status %1, code %2")
        .arg(process.exitStatus() == QProcess::NormalExit ? QStringLiteral("normal")
                                                          : QStringLiteral("crash"))
        .arg(process.exitCode());
}

} // namespace

class CrashSafetyTest : public QObject {
    Q_OBJECT
private slots:
    void killedAtRandomMomentsKeepsEveryCompletedSave();
    void killedProgramStartsAgainOnItsStore();
};

void CrashSafetyTest::killedAtRandomMomentsKeepsEveryCompletedSave()
{
    bool runsSet = false;
    const int runs = qEnvironmentVariableIntValue("TESSEL_CRASH_RUNS", &runsSet);
    const int runCount = runsSet && runs > 0 ? runs : 20;
    const std::uint32_t seed = qEnvironmentVariableIsSet("TESSEL_CRASH_SEED")
                                   ? qEnvironmentVariable("TESSEL_CRASH_SEED").toUInt()
                                   : std::random_device()();
    qInfo("seed %u (TESSEL_CRASH_SEED=%u repeats these runs)", seed, seed);
    std::mt19937 random(seed);
    const auto number = [&random](int low, int high) {
        return std::uniform_int_distribution(low, high)(random);
    };

    QTemporaryDir folder;
    const QString storePath = storeIn(folder.path());
    RecordStates::States stored;
    int savesVerified = 0;
    int killedBeforeOpening = 0;
    int killedDuringSave = 0;
    int killedAfterCommit = 0;
    int killedWithUnsavedChanges = 0;
    QElapsedTimer elapsed;
    elapsed.start();

    for (int run = 1; run <= runCount; ++run) {
        const QString journalPath = folder.filePath(QStringLiteral("journal-%1").arg(run));
        const int wait = number(50, 1500);
        const QString context = QStringLiteral("run %1 of %2, killed after %3 ms, seed %4")
                                    .arg(run)
                                    .arg(runCount)
                                    .arg(wait)
                                    .arg(seed);

        QProcess driver;
        driver.setStandardOutputFile(QProcess::nullDevice());
        // Its settings (it keeps working without the window) and their autostart entry: here.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
        driver.setProcessEnvironment(environment);
        driver.start(QStringLiteral(TESSEL_CRASH_DRIVER),
                     {QStringLiteral("--store"), storePath, QStringLiteral("--journal"),
                      journalPath, QStringLiteral("--seed"), QString::number(random()),
                      QStringLiteral("--autosave-ms"), QString::number(number(5, 200))});
        QVERIFY2(driver.waitForStarted(), qPrintable(driver.errorString()));
        QTest::qWait(wait);
        // It runs until it is killed; one that ended by itself refused the store or lost its way.
        QVERIFY2(driver.state() == QProcess::Running,
                 qPrintable(QStringLiteral("%1: the driver ended by itself (%2): %3")
                                .arg(context, described(driver),
                                     QString::fromLocal8Bit(driver.readAllStandardError()))));
        ::kill(static_cast<pid_t>(driver.processId()), SIGKILL);
        QVERIFY(driver.waitForFinished(10000));

        const JournalReplay replay(journalPath, stored);
        QVERIFY2(replay.faults().isEmpty(),
                 qPrintable(context + QStringLiteral(": journal: ") + lines(replay.faults())));

        // The files as the kill left them, read before the application touches them again.
        RecordStates::States found;
        if (QFileInfo::exists(storePath)) {
            QString integrity;
            try {
                const RawStore raw(storePath);
                integrity = raw.integrityCheck();
                if (integrity == QLatin1String("ok"))
                    found = RecordStates::ofFile(raw);
            } catch (const std::exception& error) {
                integrity = QString::fromLocal8Bit(error.what());
            }
            QVERIFY2(integrity == QLatin1String("ok"),
                     qPrintable(context + QStringLiteral(": the file as the kill left it: ") +
                                integrity));
        }

        const RecordStates::States& completed = replay.completed();
        const RecordStates::States pendingIn = replay.withPendingChanges();
        QStringList mismatch;
        bool commitLanded = false;
        switch (replay.lastSave()) {
        case JournalReplay::LastSave::NotStarted:
            // Nothing of a later save reached the log.
            mismatch = RecordStates::differences(completed, found);
            break;
        case JournalReplay::LastSave::Writing:
            // Cut off while writing its commit: all of it or none of it.
            commitLanded = found == pendingIn && found != completed;
            if (!commitLanded)
                mismatch = RecordStates::differences(completed, found);
            break;
        case JournalReplay::LastSave::Durable:
        case JournalReplay::LastSave::Checkpointing:
            // The log was synced: the save is in, though it never returned.
            commitLanded = true;
            mismatch = RecordStates::differences(pendingIn, found);
            break;
        }
        QVERIFY2(mismatch.isEmpty(),
                 qPrintable(QStringLiteral("%1: the store differs from what was saved (save "
                                           "at the kill: %2):\n  %3")
                                .arg(context, named(replay.lastSave()), lines(mismatch))));

        // The application opens what the kill left, and reads the same records.
        RecordStates::States read;
        try {
            read = statesAsTheApplicationReadsThem(storePath);
        } catch (const std::exception& error) {
            QFAIL(qPrintable(context + QStringLiteral(": the application cannot open the store: ") +
                             QString::fromLocal8Bit(error.what())));
        }
        const QStringList readDifferences = RecordStates::differences(found, read);
        QVERIFY2(readDifferences.isEmpty(),
                 qPrintable(context + QStringLiteral(": the application reads ") +
                            lines(readDifferences)));

        stored = found;
        savesVerified += replay.completedSaves() + (commitLanded ? 1 : 0);
        killedBeforeOpening += replay.storeWasOpened() ? 0 : 1;
        killedDuringSave += replay.lastSave() != JournalReplay::LastSave::NotStarted ? 1 : 0;
        killedAfterCommit += commitLanded ? 1 : 0;
        killedWithUnsavedChanges +=
            replay.lastSave() == JournalReplay::LastSave::NotStarted && replay.hadEditsPending()
                ? 1
                : 0;
    }

    qInfo("crash safety: %d runs in %.1f s; %d saves verified; killed %d times while a save was "
          "under way (%d of them after its commit was durable or written), %d times with unsaved "
          "edits, %d times before the store was open; %zu records in the store at the end",
          runCount, double(elapsed.elapsed()) / 1000.0, savesVerified, killedDuringSave,
          killedAfterCommit, killedWithUnsavedChanges, killedBeforeOpening, stored.size());
    // A harness that never gets as far as saving would pass without proving anything.
    QVERIFY2(savesVerified > 0, "no save was completed in any run");
}

// The program itself, killed once it is up, starts again on the same store (whatever a killed
// copy left behind next to it) and is up again: it deletes a note that expired meanwhile.
void CrashSafetyTest::killedProgramStartsAgainOnItsStore()
{
    QTemporaryDir home;
    const QString dataHome = home.filePath(QStringLiteral("data"));
    const QString runtime = home.filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString storePath = storeIn(dataHome);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    // -1 while the file is not (yet) a store.
    const auto noteCount = [&storePath] {
        if (!QFileInfo::exists(storePath))
            return -1;
        try {
            return RawStore(storePath).value(QStringLiteral("SELECT count(*) FROM Note")).toInt();
        } catch (const std::runtime_error&) {
            return -1;
        }
    };
    const auto optionCount = [&storePath] {
        if (!QFileInfo::exists(storePath))
            return -1;
        try {
            return RawStore(storePath)
                .value(QStringLiteral("SELECT count(*) FROM AccentColorOption"))
                .toInt();
        } catch (const std::runtime_error&) {
            return -1;
        }
    };

    for (int start = 1; start <= 4; ++start) {
        const bool last = start == 4;
        if (start > 1) {
            RawStore::edit(
                storePath,
                QStringLiteral("INSERT INTO Note(id, content, timestamp, expirationDate) "
                               "VALUES('%1', 'expired', 0, 1)")
                    .arg(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()));
            QCOMPARE(noteCount(), 1);
        }
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setStandardOutputFile(QProcess::nullDevice());
        program.start(QStringLiteral(TESSEL_NOTES_EXECUTABLE), {});
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
        // Up: the first start has seeded the store, every later one has swept it.
        const auto up = [&] { return start == 1 ? optionCount() == 4 : noteCount() == 0; };
        QTRY_VERIFY_WITH_TIMEOUT(up() || program.state() != QProcess::Running, 30000);
        QVERIFY2(program.state() == QProcess::Running,
                 qPrintable(QStringLiteral("start %1 after a kill ended by itself (%2): %3")
                                .arg(start)
                                .arg(described(program),
                                     QString::fromLocal8Bit(program.readAllStandardError()))));
        if (last) {
            program.terminate();
            QVERIFY(program.waitForFinished(20000));
            QCOMPARE(program.exitStatus(), QProcess::NormalExit);
            QCOMPARE(program.exitCode(), 0);
        } else {
            program.kill();
            QVERIFY(program.waitForFinished(10000));
        }
    }
}

QTEST_GUILESS_MAIN(CrashSafetyTest)
#include "tst_CrashSafety.moc"
