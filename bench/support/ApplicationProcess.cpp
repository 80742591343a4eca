/*
 * Sets up an isolated home for the application under a temporary folder, runs the application as a
 * child process and times it, and reads a process's memory and processor use from /proc. The
 * intended order is to build an ApplicationHome, pass its environment() to runProcess, and
 * afterwards read the number the application printed with numberAfter. useOf works on any process
 * id, including the benchmark's own or a child's.
 */
#include "support/ApplicationProcess.h"

#include "support/BenchRun.h"
#include "support/GeneratedStore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <chrono>
#include <iostream>

#include <unistd.h>

ApplicationHome::ApplicationHome(int count, int textBytes)
{
    // This path matches storePath(), so the copied store lands where the application looks for it
    // under XDG_DATA_HOME.
    QDir(folder.path()).mkpath(QStringLiteral("data/tessel-notes"));
    QDir(folder.path()).mkpath(QStringLiteral("config"));
    QDir(folder.path()).mkpath(QStringLiteral("runtime"));
    // The XDG base directory rules expect the runtime folder to be accessible only to its owner
    // (mode 0700).
    QFile::setPermissions(folder.path() + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // With a count of 0 no file is copied, and the application starts with an empty store.
    if (count > 0)
        copyStore(preparedStore(count, 0, textBytes).path, storePath());
}

QString ApplicationHome::storePath() const
{
    return folder.path() + QStringLiteral("/data/tessel-notes/notes.sqlite");
}

QProcessEnvironment ApplicationHome::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.path() + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.path() + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path() + QStringLiteral("/runtime"));
    // The offscreen platform lets the application paint without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Nor the desktop's session bus: no warning about the generated notes reaches the screen.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=/nonexistent"));
    environment.insert(QStringLiteral("TESSEL_NOTES_REPORT_FIRST_PAINT"), QStringLiteral("1"));
    return environment;
}

ProcessRun runProcess(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment, const QByteArray& marker)
{
    using Clock = std::chrono::steady_clock;
    ProcessRun run;
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const auto start = Clock::now();
    process.start(program, arguments);
    // This reads standard output until the marker appears. waitForReadyRead returns false when the
    // process ends or when no output arrives for 120 s, and either case stops the loop.
    while (!run.output.contains(marker) && process.waitForReadyRead(120'000))
        run.output += process.readAllStandardOutput();
    // The time is taken after the loop, so toMarker also covers reading the chunk that held the
    // marker.
    const auto seen = Clock::now();
    process.waitForFinished(120'000);
    const auto end = Clock::now();
    run.output += process.readAllStandardOutput();
    // A run counts as successful only if the marker was printed and the process exited normally
    // with code 0.
    run.ok = run.output.contains(marker) && process.exitStatus() == QProcess::NormalExit &&
             process.exitCode() == 0;
    run.toMarker = BenchRun::seconds(start, seen);
    run.toExit = BenchRun::seconds(start, end);
    if (!run.ok)
        std::cerr << "the process failed: " << process.readAllStandardError().toStdString();
    return run;
}

ProcessUse useOf(qint64 pid)
{
    ProcessUse use;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                use.residentMb = line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
        }
    }
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray text = stat.readAll();
        // The fields after the command's closing parenthesis; utime and stime are 14 and 15.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        // utime and stime are counted in clock ticks, so the ticks per second turn them into
        // seconds.
        const double ticks = double(::sysconf(_SC_CLK_TCK));
        use.cpuSeconds = (fields.value(11).toDouble() + fields.value(12).toDouble()) / ticks;
    }
    return use;
}

double numberAfter(const QByteArray& output, const QString& pattern)
{
    const auto match = QRegularExpression(pattern).match(QString::fromUtf8(output));
    // -1 stands for "not found", whether the pattern did not match at all.
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}
