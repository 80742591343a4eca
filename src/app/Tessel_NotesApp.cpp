#include "app/Tessel_NotesApp.h"

#include "app/LaunchScreen.h"
#include "app/Logging.h"
#include "model/ApplicationSchema.h"
#include "model/ModelContext.h"
#include "model/Seeding.h"
#include "notes/ContentView.h"
#include "notes/ExpirySweep.h"
#include "notes/ExpiryWarnings.h"
#include "notes/NewNoteView.h"
#include "platform/AppActivation.h"
#include "platform/ComputerSettings.h"
#include "platform/DesktopNotifications.h"
#include "platform/MainQueue.h"
#include "platform/NavigationStack.h"
#include "settings/BackgroundMode.h"
#include "settings/WarningLeadTime.h"
#include "sync/SyncLedger.h"
#include "sync/SyncService.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QSessionManager>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

Tessel_NotesApp::Tessel_NotesApp(const ModelConfiguration& configuration)
    : container_(applicationSchema(), configuration)
{
    try {
        ledger_ = std::make_unique<SyncLedger>(container_.mainContext(), container_.database());
        sync_ = std::make_unique<SyncService>(container_.mainContext(), *ledger_,
                                              QFileInfo(configuration.path).absolutePath());
    } catch (const StoreError& error) {
        qCWarning(lcApp).noquote() << "synchronisation is not available:" << error.printedForm();
    }
    background_ = std::make_unique<BackgroundMode>(sync_.get());
    warningLeadTime_ = std::make_unique<WarningLeadTime>();
    // With the setting on, closing the window leaves the application running.
    const auto followSetting = [this] { qGuiApp->setQuitOnLastWindowClosed(!background_->isOn()); };
    followSetting();
    connect(background_.get(), &BackgroundMode::changed, this, followSetting);
}

namespace {
// The window's size and place between starts.
const QString geometryKey = QStringLiteral("window/geometry");
} // namespace

Tessel_NotesApp::~Tessel_NotesApp()
{
    delete std::exchange(backgroundSweep_, nullptr);
    delete std::exchange(expiryWarnings_, nullptr);
    // Unsaved edits reach the file before the process ends, however the window went away.
    container_.mainContext().saveAutomatically();
    // Syncthing stops with the application; the engine's last writes are done by then.
    sync_.reset();
    ledger_.reset();
    if (window_)
        computerSettings().setValue(geometryKey, window_->saveGeometry());
}

void Tessel_NotesApp::showWindow()
{
    buildWindow();
    window_->show();
    window_->activateWindow();
}

void Tessel_NotesApp::startWithoutWindow()
{
    buildWindow();
    // No launch screen to see: the store is seeded and the main screen made at once.
    launchScreenAppeared();
}

void Tessel_NotesApp::buildWindow()
{
    ModelContext& context = container_.mainContext();
    context.setAutosaveEnabled(true);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [&context](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive)
                    context.saveAutomatically();
            });
    // However the event loop ends (a signal ends it without asking any window), drafts become
    // notes and pending edits reach the file.
    connect(qGuiApp, &QGuiApplication::aboutToQuit, this, [this, &context] {
        saveDrafts();
        context.saveAutomatically();
    });
    // The session asks for our data before it ends, and may kill us without a quit after that:
    // the drafts and pending edits are saved now. The logout is never held up for them.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this, &context](QSessionManager&) {
        saveDrafts();
        context.saveAutomatically();
    });

    AppActivation::instance(); // from here on, every activation reaches the main screen
    // The window shows one page at a time (the launch screen, then the main screen's stack),
    // and sheets over it as children of its own, which screen readers see as the window's.
    window_ = std::make_unique<QWidget>();
    window_->setObjectName(QStringLiteral("mainWindow"));
    window_->installEventFilter(this);
    pages_ = new QStackedWidget(window_.get());
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
    window_->setWindowTitle(tr("Tessel Notes"));
    if (!window_->restoreGeometry(computerSettings().value(geometryKey).toByteArray()))
        window_->resize(820, 700);
    // Quitting closes the window, as its close button does, and saves on the way out. Ctrl+Q
    // also where the platform names no standard Quit key (a theme-less session, the offscreen
    // platform).
    auto* quit = new QShortcut(window_.get());
    QList<QKeySequence> quitKeys = QKeySequence::keyBindings(QKeySequence::Quit);
    if (!quitKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Q)))
        quitKeys << QKeySequence(Qt::CTRL | Qt::Key_Q);
    quit->setKeys(quitKeys);
    connect(quit, &QShortcut::activated, this, &Tessel_NotesApp::quit);
    auto* launchScreen = new LaunchScreen(pages_);
    connect(launchScreen, &Screen::appeared, this, &Tessel_NotesApp::launchScreenAppeared);
    pages_->addWidget(launchScreen);
}

void Tessel_NotesApp::quit()
{
    quitting_ = true;
    QCoreApplication::quit();
    // A quit that a question about a draft held up is not pending any more.
    MainQueue::async([app = QPointer<Tessel_NotesApp>(this)] {
        if (app)
            app->quitting_ = false;
    });
}

bool Tessel_NotesApp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_.get())
        return false;
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && !event->spontaneous()) {
        windowShownOrClosed();
        return false;
    }
    if (event->type() != QEvent::Close)
        return false;
    // Working on without the window: what is being written stays where it is, for when the
    // window comes back.
    if (background_->isOn() && !quitting_)
        return false;
    // Closing the window (its close button, Ctrl+Q, a quit) with a note being written asks
    // first, as a desktop program does; the window closes once the draft is saved or discarded.
    const auto drafts = composersWithDrafts();
    if (drafts.isEmpty())
        return false;
    event->ignore();
    bringToFront();
    const bool quitting = quitting_;
    drafts.front()->askAboutDraft([app = QPointer<Tessel_NotesApp>(this), quitting](bool done) {
        if (!done || !app)
            return;
        if (quitting)
            app->quit();
        else if (app->window_)
            app->window_->close();
    });
    return true;
}

void Tessel_NotesApp::windowShownOrClosed()
{
    if (!backgroundSweep_)
        return;
    backgroundSweep_->cancelTimers();
    if (window_ && window_->isVisible())
        return;
    // Without the window, no screen looks for expired notes: this sweep does, often enough to
    // notice at once a wake from sleep or a clock that moved.
    backgroundSweep_->checkForExpiredNotes();
    backgroundSweep_->startExpiryTimer(backgroundSweepInterval);
}

QList<NewNoteView*> Tessel_NotesApp::composersWithDrafts() const
{
    QList<NewNoteView*> drafts;
    if (!window_)
        return drafts;
    for (NewNoteView* composer : window_->findChildren<NewNoteView*>()) {
        if (composer->hasDraft())
            drafts << composer;
    }
    return drafts;
}

void Tessel_NotesApp::saveDrafts()
{
    for (NewNoteView* composer : composersWithDrafts())
        composer->saveDraft();
}

QWidget* Tessel_NotesApp::window() const
{
    return window_.get();
}

void Tessel_NotesApp::bringToFront()
{
    if (!window_)
        return;
    window_->setWindowState((window_->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void Tessel_NotesApp::launchScreenAppeared()
{
    // The hide task is posted first, but it cannot run before the seeding below has finished:
    // both run on this thread. So the main screen always finds the defaults in the store.
    MainQueue::asyncAfter(0.05, [this] { endLaunchScreen(); });
    seedDefaultOptions(container_);
}

void Tessel_NotesApp::endLaunchScreen()
{
    if (!showLaunchScreen_)
        return;
    showLaunchScreen_ = false;
    QWidget* launchScreen = pages_->currentWidget();
    contentView_ = new ContentView(container_.mainContext(), theme_);
    contentView_->setSync(sync_.get());
    contentView_->setBackgroundMode(background_.get());
    contentView_->setWarningLeadTime(warningLeadTime_.get());
    backgroundSweep_ = new ExpirySweep(container_.mainContext(), contentView_->notes(), this);
    auto* notifications = new DesktopNotifications(QDBusConnection::sessionBus(), this);
    expiryWarnings_ =
        new ExpiryWarnings(contentView_->notes(), *warningLeadTime_, *notifications, this);
    connect(expiryWarnings_, &ExpiryWarnings::openRequested, this, [this](const QUuid& id) {
        bringToFront();
        contentView_->showNote(id);
    });
    // The first look comes once the main screen has swept what expired while we were away.
    MainQueue::asyncAfter(1.0, [warnings = QPointer<ExpiryWarnings>(expiryWarnings_)] {
        if (warnings)
            warnings->check();
    });
    // Synchronisation starts once the main screen is up: the window never waits for it.
    if (sync_)
        MainQueue::asyncAfter(0.2, [app = QPointer<Tessel_NotesApp>(this)] {
            if (app && app->sync_)
                app->sync_->start();
        });
    auto* stack = new NavigationStack(contentView_, pages_);
    pages_->addWidget(stack);
    pages_->setCurrentWidget(stack);
    pages_->removeWidget(launchScreen);
    launchScreen->deleteLater();
    windowShownOrClosed();
    emit launchScreenEnded();
}
