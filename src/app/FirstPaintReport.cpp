#include "app/FirstPaintReport.h"

#include "app/Tessel_NotesApp.h"
#include "notes/ContentView.h"
#include "notes/NoteListView.h"
#include "platform/Diagnostics.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTimer>

#include <optional>

#include <time.h>
#include <unistd.h>

namespace {
// Seconds since boot at which the kernel started this process, from /proc/self/stat.
std::optional<double> processStartSinceBoot()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = stat.readAll();
    // The command name in parentheses may hold spaces; the fields after it are numbers, the
    // start time being the 20th of them.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    bool ok = false;
    const qint64 ticks = fields.size() > 19 ? fields[19].toLongLong(&ok) : 0;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (!ok || ticksPerSecond <= 0)
        return std::nullopt;
    return static_cast<double>(ticks) / static_cast<double>(ticksPerSecond);
}
} // namespace

FirstPaintReport::FirstPaintReport(Tessel_NotesApp& app, std::function<void()> painted)
    : QObject(&app)
    , app_(app)
    , painted_(std::move(painted))
{
    connect(&app, &Tessel_NotesApp::launchScreenEnded, this, &FirstPaintReport::mainScreenShown);
}

bool FirstPaintReport::requested()
{
    return qEnvironmentVariableIntValue("TESSEL_NOTES_REPORT_FIRST_PAINT") == 1;
}

void FirstPaintReport::watch(Tessel_NotesApp& app, std::function<void()> painted)
{
    new FirstPaintReport(app, std::move(painted));
}

void FirstPaintReport::printAndQuit(Tessel_NotesApp& app)
{
    watch(app, [] {
        Diagnostics::printLine(QStringLiteral("First paint of the main screen %1 ms after the "
                                              "process started.")
                                   .arg(millisecondsSinceProcessStart(), 0, 'f', 1));
        QCoreApplication::exit(0);
    });
}

double FirstPaintReport::millisecondsSinceProcessStart()
{
    static const std::optional<double> start = processStartSinceBoot();
    timespec now{};
    if (start && clock_gettime(CLOCK_BOOTTIME, &now) == 0)
        return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 - *start) *
               1000.0;
    static QElapsedTimer sinceFirstCall;
    if (!sinceFirstCall.isValid())
        sinceFirstCall.start();
    return static_cast<double>(sinceFirstCall.nsecsElapsed()) / 1e6;
}

void FirstPaintReport::mainScreenShown()
{
    ContentView* view = app_.contentView();
    if (!view)
        return;
    // The list when there are notes, the prompt to write the first one when there are none.
    if (view->notes().empty())
        watched_ = view->findChild<QWidget*>(QStringLiteral("emptyState"));
    else if (auto* list = view->findChild<NoteListView*>())
        watched_ = list->viewport();
    if (watched_)
        watched_->installEventFilter(this);
}

bool FirstPaintReport::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == watched_ && event->type() == QEvent::Paint) {
        watched_->removeEventFilter(this);
        watched_ = nullptr;
        // The paint pass this event belongs to (the rest of the window, and handing the picture
        // to the screen) has ended when the event loop next turns.
        QTimer::singleShot(0, this, [this] {
            if (painted_)
                std::exchange(painted_, nullptr)();
        });
    }
    return QObject::eventFilter(watched, event);
}
