// Start-up and memory, in whole processes: the application started on a generated store until
// its main screen is first painted, its resident size once it shows a large store, and what it
// costs while idle with its window and without.
#include "app/FirstPaintReport.h"
#include "app/Tessel_NotesApp.h"
#include "support/ApplicationProcess.h"
#include "support/BenchRun.h"
#include "support/GeneratedStore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <cstring>
#include <iostream>

#include <unistd.h>

namespace {
struct StartupFixture {
    StartupFixture(int count)
        : home(count, 0)
    {
        // The first start creates an empty store and its options, and reads a large one into
        // the system's file cache: every timed start after it finds the same.
        run();
    }
    ProcessRun run()
    {
        return runProcess(QStringLiteral(TESSEL_NOTES_EXECUTABLE), {}, home.environment(),
                          "First paint");
    }
    ApplicationHome home;
};

// From the start of the process to the first paint of its main screen.
void startup(benchmark::State& state, int count)
{
    auto& fixture = BenchRun::kept<StartupFixture>("startup " + std::to_string(count),
                                                   [count] { return new StartupFixture(count); });
    for (auto _ : state) {
        const ProcessRun run = fixture.run();
        if (!run.ok) {
            state.SkipWithError("the application did not report its first paint");
            break;
        }
        state.SetIterationTime(run.toMarker);
        state.counters["reported_ms"] =
            numberAfter(run.output, QStringLiteral("main screen ([0-9.]+) ms"));
        state.counters["to_exit_ms"] = run.toExit * 1000;
    }
}

// Start-up and memory of a whole process, against the floor of a window with one label: its first
// paint, when it is first idle, and its resident size once settled, each as the process itself
// reports them. On the offscreen platform (what the other start-up figures use) and on a real X
// display (Xvfb), where a window costs what it costs on a desktop.
void wholeProcess(benchmark::State& state, bool application, bool onXvfb)
{
    auto& home = BenchRun::kept<ApplicationHome>("whole process", [] {
        return new ApplicationHome(0, 0);
    });
    QProcessEnvironment environment = home.environment();
    if (onXvfb)
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    const QString program = application ? QStringLiteral(TESSEL_NOTES_EXECUTABLE)
                                        : QStringLiteral(TESSEL_BARE_WINDOW);
    const QStringList arguments =
        onXvfb ? QStringList{QStringLiteral("-a"), QStringLiteral("-s"),
                             QStringLiteral("-screen 0 1280x1024x24 -nolisten tcp"), program}
               : QStringList();
    for (auto _ : state) {
        const ProcessRun run = runProcess(onXvfb ? QStringLiteral("xvfb-run") : program, arguments,
                                   environment, "Resident");
        const double firstPaint = numberAfter(run.output, QStringLiteral("main screen ([0-9.]+) ms"));
        const double idle = numberAfter(run.output, QStringLiteral("Idle ([0-9.]+) ms"));
        // The bare window's one paint is its window's.
        const double window =
            application ? numberAfter(run.output, QStringLiteral("the window ([0-9.]+) ms"))
                        : firstPaint;
        const double kilobytes = numberAfter(run.output, QStringLiteral("Resident ([0-9.]+) kB"));
        if (!run.ok || firstPaint < 0 || idle < 0 || kilobytes <= 0) {
            state.SkipWithError("the process did not report its figures");
            break;
        }
        state.SetIterationTime(idle / 1000);
        state.counters["window_ms"] = window;
        state.counters["first_paint_ms"] = firstPaint;
        state.counters["idle_ms"] = idle;
        state.counters["resident_mb"] = kilobytes / 1024; // MiB
    }
}

// The application as a process of its own on a store of 10,000 notes, settled, then left alone
// for a minute: the processor time it uses meanwhile (per cent of one core) and its resident size
// at the end, without its window (`--background`, as at login) or with it.
void idleProcess(benchmark::State& state, bool withWindow)
{
    const int count = BenchRun::size(10'000, 1'000);
    auto& home = BenchRun::kept<ApplicationHome>("idle " + std::to_string(count), [count] {
        return new ApplicationHome(count, 200);
    });
    QProcessEnvironment environment = home.environment();
    environment.remove(QStringLiteral("TESSEL_NOTES_REPORT_FIRST_PAINT"));
    const double settleSeconds = BenchRun::smoke() ? 1 : 10;
    const double idleSeconds = BenchRun::smoke() ? 2 : 60;
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(QStringLiteral(TESSEL_NOTES_EXECUTABLE),
                      withWindow ? QStringList() : QStringList{QStringLiteral("--background")});
        if (!process.waitForStarted(30'000)) {
            state.SkipWithError("the application did not start");
            break;
        }
        ::usleep(useconds_t(settleSeconds * 1e6));
        const ProcessUse before = useOf(process.processId());
        ::usleep(useconds_t(idleSeconds * 1e6));
        const ProcessUse after = useOf(process.processId());
        const bool ran = process.state() == QProcess::Running && after.residentMb > 0;
        process.terminate();
        process.waitForFinished(30'000);
        if (!ran) {
            state.SkipWithError("the application ended before it was measured");
            break;
        }
        state.SetIterationTime(idleSeconds);
        state.counters["cpu_percent"] = 100 * (after.cpuSeconds - before.cpuSeconds) / idleSeconds;
        state.counters["resident_mb"] = after.residentMb;
    }
}

// In a process of its own: the application on the store of `dataHome`, until its main screen
// has painted and settled; then its resident size on standard output.
int reportResidentSize(int argc, char** argv)
{
    QApplication application(argc, argv);
    Tessel_NotesApp app(ModelConfiguration{QString::fromLocal8Bit(argv[2]), {}});
    app.showWindow();
    FirstPaintReport::watch(app, [] { QTimer::singleShot(500, qApp, &QCoreApplication::quit); });
    application.exec();
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    const QByteArray text = status.readAll();
    const qsizetype at = text.indexOf("VmRSS:");
    std::cout
        << "resident-kb "
        << text.mid(at + 6, text.indexOf('\n', at) - at - 6).trimmed().split(' ')[0].toStdString()
        << std::endl;
    return 0;
}

// The resident size of the application showing a store of `count` notes of `textBytes` each.
void residentSize(benchmark::State& state, int count, int textBytes, const char* self)
{
    auto& home =
        BenchRun::kept<ApplicationHome>("memory " + std::to_string(count), [count, textBytes] {
            return new ApplicationHome(count, textBytes);
        });
    for (auto _ : state) {
        QProcessEnvironment environment = home.environment();
        environment.remove(QStringLiteral("TESSEL_NOTES_REPORT_FIRST_PAINT"));
        const ProcessRun run = runProcess(QString::fromLocal8Bit(self),
                                   {QStringLiteral("--resident-size"), home.storePath()},
                                   environment, "resident-kb");
        const double kilobytes = numberAfter(run.output, QStringLiteral("resident-kb ([0-9]+)"));
        if (!run.ok || kilobytes <= 0) {
            state.SkipWithError("the resident size was not reported");
            break;
        }
        state.SetIterationTime(run.toExit);
        state.counters["resident_mb"] = kilobytes * 1024 / 1e6;
        state.counters["text_mb"] =
            count > 0
                ? static_cast<double>(preparedStore(count, 0, textBytes).contents.textBytes) / 1e6
                : 0;
    }
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--resident-size") == 0)
        return reportResidentSize(argc, argv);
    const char* self = argv[0];
    return BenchRun::main(argc, argv, [self] {
        std::vector<int> counts{0, 1'000};
        if (!BenchRun::smoke())
            counts.insert(counts.end(), {10'000, 100'000, 1'000'000});
        for (const int count : counts) {
            BenchRun::figure(
                "startup/" + std::to_string(count),
                [count](benchmark::State& state) { startup(state, count); },
                count >= 1'000'000 ? 5 : 15);
        }
        for (const bool onXvfb : {false, true}) {
            const std::string platform = onXvfb ? "xvfb" : "offscreen";
            BenchRun::figure(
                "whole_process/" + platform + "/bare_window",
                [onXvfb](benchmark::State& state) { wholeProcess(state, false, onXvfb); }, 5);
            BenchRun::figure(
                "whole_process/" + platform + "/application",
                [onXvfb](benchmark::State& state) { wholeProcess(state, true, onXvfb); }, 5);
        }
        for (const bool withWindow : {false, true}) {
            BenchRun::figure(
                std::string("idle/") + (withWindow ? "window" : "without_window"),
                [withWindow](benchmark::State& state) { idleProcess(state, withWindow); }, 1);
        }
        const int count = BenchRun::size(100'000, 1'000);
        BenchRun::figure(
            "memory/0", [self](benchmark::State& state) { residentSize(state, 0, 200, self); }, 5);
        BenchRun::figure(
            "memory/" + std::to_string(count),
            [self, count](benchmark::State& state) { residentSize(state, count, 200, self); }, 5);
    });
}
