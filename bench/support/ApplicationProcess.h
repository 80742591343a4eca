#pragma once

// The application as a whole process on a home of its own, for the figures that time or measure
// it from the outside.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A home of its own for the application: its data folder with the store in it (or none, for an
// empty store), its configuration and runtime folders.
struct ApplicationHome {
    ApplicationHome(int count, int textBytes);
    QString storePath() const;
    // The home's folders, the offscreen platform, and the request to report the first paint.
    QProcessEnvironment environment() const;
    QTemporaryDir folder;
};

struct ProcessRun {
    bool ok = false;
    double toMarker = 0; // seconds from the start of the process to the line with the marker
    double toExit = 0;   // seconds from the start of the process to its end
    QByteArray output;
};

// Starts `program`, waits for the line that holds `marker` and for the end of the process.
ProcessRun runProcess(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment, const QByteArray& marker);

// A process's resident size (MiB) and the processor time it used so far (seconds).
struct ProcessUse {
    double residentMb = 0;
    double cpuSeconds = 0;
};
ProcessUse useOf(qint64 pid);

// The number that `pattern` captures first in `output`, or -1.
double numberAfter(const QByteArray& output, const QString& pattern);
