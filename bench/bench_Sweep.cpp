// The expiry sweep on the main screen: deleting the notes whose time is up from a large store,
// and finding that there are none, against the same deletion written by hand with SQLite's C API.
#include "model/ApplicationSchema.h"
#include "model/ModelContext.h"
#include "notes/ContentView.h"
#include "notes/ExpirySweep.h"
#include "notes/NoteListModel.h"
#include "support/BareSqlite.h"
#include "support/BenchRun.h"
#include "support/CheckpointTime.h"
#include "support/FixedClock.h"
#include "support/GeneratedStore.h"
#include "support/ShownMainScreen.h"
#include "sync/SyncEngine.h"
#include "sync/SyncLedger.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <optional>

namespace {
using Clock = std::chrono::steady_clock;
constexpr double week = 7 * 86'400;

double milliseconds(std::chrono::nanoseconds time)
{
    return std::chrono::duration<double, std::milli>(time).count();
}

// From the sweep's start to the end of its save, with the main screen's list model updated. The
// store folds its log into the file after a save that deleted notes; the time that takes is
// reported on its own too.
void storeSweep(benchmark::State& state, int count, int expired)
{
    const PreparedStore& prepared = preparedStore(count, expired);
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/notes.sqlite");
    for (auto _ : state) {
        copyStore(prepared.path, path);
        // Nothing is due while the screen comes up, so that the sweep it asks for on appearing
        // finds nothing and the timed one finds every expired note.
        FixedClock clock(benchmarkNow().addingTimeInterval(-week));
        ShownMainScreen screen(path);
        const int rowsBefore = screen.listModel().rowCount();
        clock.setDate(benchmarkNow());
        CheckpointTime::take();

        const auto start = Clock::now();
        screen.view().expirySweep().deleteExpiredNotes();
        const auto end = Clock::now();

        const double checkpoint = milliseconds(CheckpointTime::take());
        state.SetIterationTime(BenchRun::seconds(start, end));
        state.counters["checkpoint_ms"] = checkpoint;
        state.counters["without_checkpoint_ms"] = BenchRun::seconds(start, end) * 1000 - checkpoint;
        const int removed = rowsBefore - screen.listModel().rowCount();
        if (removed != static_cast<int>(prepared.contents.expiredKeys.size()) ||
            screen.context().hasChanges())
            state.SkipWithError("the sweep did not delete and save every expired note");
    }
}

// A store of `count` notes that has been synchronised: its versions kept beside the notes, and a
// folder with every note's file. Made once per run; each repetition starts from copies.
struct SyncedStore {
    QTemporaryDir folder;
    QString storePath() const { return folder.filePath(QStringLiteral("notes.sqlite")); }
    QString syncedFolder() const { return folder.filePath(QStringLiteral("synced")); }
};
const SyncedStore& syncedStore(int count, int expired)
{
    static std::unique_ptr<SyncedStore> made;
    if (made)
        return *made;
    made = std::make_unique<SyncedStore>();
    copyStore(preparedStore(count, expired).path, made->storePath());
    FixedClock clock(benchmarkNow().addingTimeInterval(-week));
    ModelContainer container(applicationSchema(), ModelConfiguration{made->storePath(), {}});
    SyncLedger ledger(container.mainContext(), container.database());
    SyncEngine engine(container.mainContext(), ledger, made->syncedFolder());
    engine.start();
    return *made;
}

// The same sweep with synchronisation on: each deletion kept in the versions in the same
// transaction, and the expired notes' files removed from the synced folder.
void storeSweepSyncOn(benchmark::State& state, int count, int expired)
{
    const SyncedStore& synced = syncedStore(count, expired);
    const PreparedStore& prepared = preparedStore(count, expired);
    for (auto _ : state) {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("notes.sqlite"));
        const QString syncedFolder = folder.filePath(QStringLiteral("synced"));
        copyStore(synced.storePath(), path);
        // The files as links to the made ones: removing a link leaves the original for the next
        // repetition.
        QDir().mkpath(syncedFolder);
        for (const QString& name : QDir(synced.syncedFolder()).entryList(QDir::Files | QDir::Hidden))
            ::link(QFile::encodeName(QDir(synced.syncedFolder()).filePath(name)).constData(),
                   QFile::encodeName(QDir(syncedFolder).filePath(name)).constData());
        FixedClock clock(benchmarkNow().addingTimeInterval(-week));
        ShownMainScreen screen(path);
        SyncLedger ledger(screen.context(), screen.container().database());
        SyncEngine engine(screen.context(), ledger, syncedFolder);
        engine.mergeNow();
        const int rowsBefore = screen.listModel().rowCount();
        const qsizetype filesBefore = QDir(syncedFolder).entryList(QDir::Files).size();
        clock.setDate(benchmarkNow());

        // What holds the window: the sweep and its writes to the folder; the files of the
        // expired notes go beside it, timed until they are gone.
        const auto start = Clock::now();
        screen.view().expirySweep().deleteExpiredNotes();
        engine.writePending();
        const auto end = Clock::now();
        engine.waitForRemovals();
        const auto filesGone = Clock::now();

        state.SetIterationTime(BenchRun::seconds(start, end));
        state.counters["files_gone_ms"] = BenchRun::seconds(start, filesGone) * 1000;
        const int removed = rowsBefore - screen.listModel().rowCount();
        const qsizetype filesLeft = QDir(syncedFolder).entryList(QDir::Files).size();
        if (removed != static_cast<int>(prepared.contents.expiredKeys.size()) ||
            screen.context().hasChanges() || filesLeft != filesBefore - removed)
            state.SkipWithError("the sweep did not delete and save every expired note and file");
    }
}

// One hand-written transaction deleting the same rows by key, on a copy of the same file.
void bareSweep(benchmark::State& state, int count, int expired, bool checkpoint)
{
    const PreparedStore& prepared = preparedStore(count, expired);
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/notes.sqlite");
    for (auto _ : state) {
        copyStore(prepared.path, path);
        BareSqlite db(path);
        sqlite3_stmt* remove = db.prepare("DELETE FROM Note WHERE pk=?");

        const auto start = Clock::now();
        db.execute("BEGIN IMMEDIATE");
        for (const qint64 key : prepared.contents.expiredKeys) {
            sqlite3_bind_int64(remove, 1, key);
            db.run(remove);
        }
        db.execute("COMMIT");
        if (checkpoint)
            db.execute("PRAGMA wal_checkpoint(TRUNCATE)");
        const auto end = Clock::now();

        sqlite3_finalize(remove);
        state.SetIterationTime(BenchRun::seconds(start, end));
    }
}

// A sweep that finds nothing to delete: what the main screen pays every minute. With `first`,
// the first sweep of a main screen, which knows nothing yet of the notes' dates and looks through
// all of them: a sweep of its own over the same notes.
void emptySweep(benchmark::State& state, int count, bool first)
{
    const PreparedStore& prepared = preparedStore(count, 0);
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/notes.sqlite");
    copyStore(prepared.path, path);
    FixedClock clock(benchmarkNow());
    ShownMainScreen screen(path);
    for (auto _ : state) {
        std::optional<ExpirySweep> firstSweep;
        if (first)
            firstSweep.emplace(screen.context(), screen.view().notes());
        ExpirySweep& sweep = first ? *firstSweep : screen.view().expirySweep();
        const auto start = Clock::now();
        sweep.deleteExpiredNotes();
        const auto end = Clock::now();
        state.SetIterationTime(BenchRun::seconds(start, end));
    }
    if (screen.listModel().rowCount() != count)
        state.SkipWithError("an empty sweep deleted notes");
}
} // namespace

int main(int argc, char** argv)
{
    return BenchRun::main(argc, argv, [] {
        const int count = BenchRun::size(100'000, 1'000);
        const int expired = count / 10;
        BenchRun::figure(
            "sweep/store", [=](benchmark::State& state) { storeSweep(state, count, expired); }, 9);
        BenchRun::figure(
            "sweep/store_sync_on",
            [=](benchmark::State& state) { storeSweepSyncOn(state, count, expired); }, 5);
        BenchRun::figure(
            "sweep/bare_sqlite",
            [=](benchmark::State& state) { bareSweep(state, count, expired, false); }, 9);
        BenchRun::figure(
            "sweep/bare_sqlite_with_checkpoint",
            [=](benchmark::State& state) { bareSweep(state, count, expired, true); }, 9);
        // A hundred sweeps per repetition: one takes too little time to read alone.
        BenchRun::figure(
            "empty_sweep/store", [=](benchmark::State& state) { emptySweep(state, count, false); },
            9)
            ->Iterations(100);
        BenchRun::figure(
            "empty_sweep/first", [=](benchmark::State& state) { emptySweep(state, count, true); },
            9)
            ->Iterations(100);
    });
}
