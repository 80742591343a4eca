#include "app/FirstPaintReport.h"

#include "app/LaunchScreen.h"
#include "app/Tessel_NotesApp.h"
#include "notes/ContentView.h"
#include "notes/NoteListView.h"
#include "platform/Diagnostics.h"
#include "platform/ProcessFigures.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

FirstPaintReport::FirstPaintReport(Tessel_NotesApp& app, std::function<void()> painted)
    : QObject(&app)
    , app_(app)
    , painted_(std::move(painted))
{
    connect(&app, &Tessel_NotesApp::launchScreenEnded, this, &FirstPaintReport::mainScreenShown);
    // The window is on screen, with the launch screen, well before the main screen.
    if (QWidget* window = app.window()) {
        if ((launchScreen_ = window->findChild<LaunchScreen*>()))
            launchScreen_->installEventFilter(this);
    }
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
                                   .arg(ProcessFigures::millisecondsSinceStart(), 0, 'f', 1));
        // Idle: the event loop has nothing left to do from the start.
        QTimer::singleShot(0, qApp, [] {
            Diagnostics::printLine(QStringLiteral("Idle %1 ms after the process started.")
                                       .arg(ProcessFigures::millisecondsSinceStart(), 0, 'f', 1));
            // Settled: what the process holds once nothing more is loaded or drawn.
            QTimer::singleShot(500, qApp, [] {
                Diagnostics::printLine(QStringLiteral("Resident %1 kB.")
                                           .arg(ProcessFigures::residentKilobytes().value_or(0)));
                QCoreApplication::exit(0);
            });
        });
    });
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
    if (watched == launchScreen_ && event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        launchScreen_ = nullptr;
        Diagnostics::printLine(QStringLiteral("First paint of the window %1 ms after the "
                                              "process started.")
                                   .arg(ProcessFigures::millisecondsSinceStart(), 0, 'f', 1));
    }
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
