// Synchronisation between two computers, each its own store and its own Syncthing, on the
// loopback address of a private network namespace (bench.sh runs this program through
// tests/support/in-private-network.sh): the time from a save on one computer to the note on the
// other, the first sync of a store of 10,000 notes, what both sides cost while idle, and the
// application's start-up with synchronisation on against off.
#include "model/ApplicationSchema.h"
#include "model/ModelContainer.h"
#include "model/ModelContext.h"
#include "model/Note.h"
#include "model/Seeding.h"
#include "platform/Clock.h"
#include "support/ApplicationProcess.h"
#include "support/BenchRun.h"
#include "support/GeneratedStore.h"
#include "sync/SyncLedger.h"
#include "sync/SyncService.h"
#include "sync/SyncthingInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
#include <QNetworkInterface>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <unistd.h>

namespace {
using SteadyClock = std::chrono::steady_clock;

// One computer: a store (generated with `notes` notes when not 0) and its synchronisation.
struct Computer {
    explicit Computer(int notes = 0)
    {
        const QString path = folder.filePath(QStringLiteral("notes.sqlite"));
        if (notes > 0) {
            NoteGeneration generation;
            generation.count = notes;
            generation.now = Clock::now();
            generateStore(path, generation);
        }
        container = std::make_unique<ModelContainer>(applicationSchema(), ModelConfiguration{path, {}});
        seedDefaultOptions(*container);
        ledger = std::make_unique<SyncLedger>(container->mainContext(), container->database());
        sync = std::make_unique<SyncService>(container->mainContext(), *ledger, folder.path());
        sync->setServers({}, {}, QStringLiteral("127.0.0.1"));
    }
    QTemporaryDir folder;
    std::unique_ptr<ModelContainer> container;
    std::unique_ptr<SyncLedger> ledger;
    std::unique_ptr<SyncService> sync;

    ModelContext& context() { return container->mainContext(); }
    QString address() const { return QStringLiteral("tcp://127.0.0.1:%1").arg(sync->listenPort()); }
    qint64 syncthingId() const { return sync->instance() ? sync->instance()->processId() : 0; }
};

// Runs the event loop until `done` or `seconds` have passed, looking every `intervalMs` and
// sleeping in between; whether it was done.
bool waitFor(const std::function<bool()>& done, double seconds, int intervalMs = 2)
{
    if (done())
        return true;
    QEventLoop loop;
    QElapsedTimer waited;
    waited.start();
    QTimer look;
    look.setInterval(intervalMs);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done() || waited.elapsed() > seconds * 1000)
            loop.quit();
    });
    look.start();
    loop.exec();
    return done();
}

// Lets the event loop run for `seconds`, doing nothing else.
void idle(double seconds)
{
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

bool start(Computer& computer)
{
    computer.sync->start();
    computer.sync->setEnabled(true);
    return waitFor([&] { return computer.sync->state() == SyncService::State::Running; }, 60);
}

bool connected(const Computer& from, const Computer& to)
{
    for (const PairedComputer& computer : from.sync->computers()) {
        if (computer.id == to.sync->computerId())
            return computer.connected;
    }
    return false;
}

bool pair(Computer& a, Computer& b)
{
    int answered = 0;
    a.sync->addComputer(b.sync->computerId(), b.address(), [&](const QString&) { ++answered; });
    b.sync->addComputer(a.sync->computerId(), a.address(), [&](const QString&) { ++answered; });
    return waitFor([&] { return answered == 2 && connected(a, b) && connected(b, a); }, 60);
}

// The files of the computer's synced folder, sorted.
QStringList folderFiles(const Computer& computer)
{
    QStringList files = QDir(computer.sync->syncedFolder()).entryList(QDir::Files);
    files.sort();
    return files;
}

std::size_t noteCount(Computer& computer)
{
    return computer.context().fetch<Note>().size();
}

// Two computers paired and up to date, kept from one repetition to the next.
struct Pair {
    Computer laptop;
    Computer desktop;
    bool ready = start(laptop) && start(desktop) && pair(laptop, desktop);
};

void saveToRow(benchmark::State& state)
{
    Pair& pair = BenchRun::kept<Pair>("pair", [] { return new Pair; });
    if (!pair.ready) {
        state.SkipWithError("the two computers did not pair");
        return;
    }
    for (auto _ : state) {
        const Date now = Clock::now();
        const QUuid id = QUuid::createUuid();
        const auto begin = SteadyClock::now();
        pair.laptop.context().insert(std::make_shared<Note>(id, QStringLiteral("Travels fast"), now,
                                                            now.addingTimeInterval(86400)));
        pair.laptop.context().save();
        const bool arrived = waitFor(
            [&] {
                for (const auto& note : pair.desktop.context().fetch<Note>()) {
                    if (note->id() == id)
                        return true;
                }
                return false;
            },
            30);
        const auto end = SteadyClock::now();
        if (!arrived)
            state.SkipWithError("the note did not arrive within 30 s");
        state.SetIterationTime(BenchRun::seconds(begin, end));
        // A pause between saves, as between a user's notes.
        idle(0.5);
    }
}

// A computer with many notes pairs with a new one, which receives them all; then both sit idle.
void firstSync(benchmark::State& state, int notes, double idleSeconds)
{
    for (auto _ : state) {
        Computer laptop(notes);
        Computer desktop;
        if (!start(laptop) || !start(desktop)) {
            state.SkipWithError("Syncthing did not start");
            return;
        }
        // The laptop has written its files and Syncthing has looked at them before the pairing.
        idle(3);
        const auto begin = SteadyClock::now();
        if (!pair(laptop, desktop)) {
            state.SkipWithError("the two computers did not pair");
            return;
        }
        const std::size_t expected = noteCount(laptop);
        // Counting 10,000 notes is no longer free: looked at every 50 ms.
        const bool arrived = waitFor([&] { return noteCount(desktop) >= expected; }, 600, 50);
        const auto end = SteadyClock::now();
        if (!arrived) {
            state.SkipWithError("the notes did not all arrive within 10 minutes");
            return;
        }
        state.SetIterationTime(BenchRun::seconds(begin, end));
        state.counters["app_mb"] = useOf(::getpid()).residentMb;
        state.counters["syncthing_mb"] =
            std::max(useOf(laptop.syncthingId()).residentMb, useOf(desktop.syncthingId()).residentMb);

        // Idle: both up to date, nothing changing. The second computer's own files of the notes
        // it received are still on their way back when the last note arrives: settled once both
        // folders hold the same files for five seconds.
        QStringList lastSeen;
        QElapsedTimer unchanged;
        unchanged.start();
        const bool settled = waitFor(
            [&] {
                const QStringList files = folderFiles(laptop);
                if (files != lastSeen || files != folderFiles(desktop)) {
                    lastSeen = files;
                    unchanged.restart();
                }
                return unchanged.elapsed() >= 5000;
            },
            600, 500);
        if (!settled) {
            state.SkipWithError("the two folders did not settle within 10 minutes");
            return;
        }
        const ProcessUse appBefore = useOf(::getpid());
        const ProcessUse laptopBefore = useOf(laptop.syncthingId());
        const ProcessUse desktopBefore = useOf(desktop.syncthingId());
        idle(idleSeconds);
        const double app = useOf(::getpid()).cpuSeconds - appBefore.cpuSeconds;
        const double laptopSyncthing = useOf(laptop.syncthingId()).cpuSeconds - laptopBefore.cpuSeconds;
        const double desktopSyncthing = useOf(desktop.syncthingId()).cpuSeconds - desktopBefore.cpuSeconds;
        // Per cent of one core; the program holds both applications, each has its Syncthing.
        state.counters["idle_app_cpu_percent"] = 100 * app / 2 / idleSeconds;
        state.counters["idle_syncthing_cpu_percent"] =
            100 * std::max(laptopSyncthing, desktopSyncthing) / idleSeconds;
    }
}
// A home with a store of `notes` notes, where synchronisation is on (and has run once, so that
// Syncthing's own home exists) or was never used.
struct StartupHome {
    StartupHome(int notes, bool syncOn)
        : home(notes, 200)
    {
        if (syncOn) {
            ModelContainer container(applicationSchema(), ModelConfiguration{home.storePath(), {}});
            SyncLedger ledger(container.mainContext(), container.database());
            SyncService sync(container.mainContext(), ledger, QFileInfo(home.storePath()).absolutePath());
            sync.start();
            sync.setEnabled(true);
            ready = waitFor([&] { return sync.state() == SyncService::State::Running; }, 60);
        }
        // The first start reads the store into the system's file cache, as for every start after.
        ready = ready && run().ok;
    }
    ProcessRun run()
    {
        return runProcess(QStringLiteral(TESSEL_NOTES_EXECUTABLE), {}, home.environment(), "First paint");
    }
    ApplicationHome home;
    bool ready = true;
};

// From the start of the process to the first paint of its main screen. Synchronisation starts
// after it: the figure shows what being on costs the start itself.
void startup(benchmark::State& state, int notes, bool syncOn)
{
    auto& home = BenchRun::kept<StartupHome>(std::string("startup sync ") + (syncOn ? "on" : "off"),
                                             [=] { return new StartupHome(notes, syncOn); });
    if (!home.ready) {
        state.SkipWithError("the home could not be prepared");
        return;
    }
    for (auto _ : state) {
        const ProcessRun run = home.run();
        if (!run.ok) {
            state.SkipWithError("the application did not report its first paint");
            return;
        }
        state.SetIterationTime(run.toMarker);
        state.counters["reported_ms"] = numberAfter(run.output, QStringLiteral("main screen ([0-9.]+) ms"));
    }
}
} // namespace

int main(int argc, char** argv)
{
    return BenchRun::main(argc, argv, [] {
        bool privateNetwork = !qEnvironmentVariableIsSet("TESSEL_NO_PRIVATE_NETWORK");
        for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces())
            privateNetwork = privateNetwork && (interface.flags() & QNetworkInterface::IsLoopBack);
        if (!privateNetwork || SyncthingInstance::programPath().isEmpty()) {
            fprintf(stderr, "bench_Sync: needs syncthing and a network namespace of its own "
                            "(root); no figures\n");
            return;
        }
        BenchRun::figure("sync/save_to_row", saveToRow, 9);
        const int notes = BenchRun::size(10'000, 200);
        const double idle = BenchRun::smoke() ? 2 : 60;
        BenchRun::figure("sync/first_sync", [=](benchmark::State& state) { firstSync(state, notes, idle); }, 1);
        for (const bool on : {false, true}) {
            BenchRun::figure(
                on ? "sync/startup_on" : "sync/startup_off",
                [=](benchmark::State& state) { startup(state, notes, on); }, 15);
        }
    });
}
