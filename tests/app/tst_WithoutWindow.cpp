// "Keep working when the window is closed", --background and --sweep: closing the window leaves
// the application running (in this process, with the window and the keyboard), expired notes go
// on time without a window (after a jump of the clock too), the window comes back as it was, and
// Ctrl+Q still quits; the executable without a window deletes expired notes on time, and
// `--sweep` does it once, without a display, or leaves it to the copy that runs. A warning before a
// note expires reaches the desktop with the window closed, and opens its note in the window.
#include "app/AppUser.h"
#include "app/Tessel_NotesApp.h"
#include "model/ApplicationSchema.h"
#include "model/ModelContainer.h"
#include "model/ModelContext.h"
#include "model/Note.h"
#include "notes/ContentView.h"
#include "notes/ExpirySweep.h"
#include "notes/ExpiryWarnings.h"
#include "notes/NewNoteView.h"
#include "notes/NoteDetailView.h"
#include "notes/NoteTextEditor.h"
#include "platform/ComputerSettings.h"
#include "platform/EnglishPlurals.h"
#include "platform/NavigationStack.h"
#include "platform/Sheet.h"
#include "settings/BackgroundMode.h"
#include "support/FilesHolding.h"
#include "support/MockClock.h"
#include "support/PrivateNotificationService.h"
#include "support/RawStore.h"
#include "support/TemporaryStore.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <functional>
#include <memory>

namespace {
// Runs the event loop, as the program does, with `step` in it; returns the loop's exit code:
// 0 when the application quit, `stillRunning` when it was still running after `seconds`.
constexpr int stillRunning = 77;
int runFor(const std::function<void()>& step, int milliseconds = 1000)
{
    QTimer::singleShot(0, qApp, step);
    QTimer stop;
    stop.setSingleShot(true);
    QObject::connect(&stop, &QTimer::timeout, qApp, [] { QCoreApplication::exit(stillRunning); });
    stop.start(milliseconds);
    return QApplication::exec();
}


QUuid addNote(ModelContext& context, const QString& text, Date expirationDate)
{
    const QUuid id = QUuid::createUuid();
    context.insert(std::make_shared<Note>(id, text, Clock::now(), expirationDate));
    context.save();
    return id;
}

// The desktop's notification service, on the session bus of this run.
PrivateNotificationService* notificationService = nullptr;
} // namespace

class WithoutWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Each test chooses for itself.
        computerSettings().clear();
        QFile::remove(BackgroundMode::autostartPath());
        store_ = std::make_unique<TemporaryStore>();
    }
    void cleanup()
    {
        app_.reset();
        store_.reset();
    }

    void closingTheWindowLeavesTheApplicationWorking()
    {
        MockClock clock;
        app_ = std::make_unique<Tessel_NotesApp>(store_->configuration());
        app_->backgroundMode().setOn(true);
        app_->showWindow();
        AppUser user(*app_);
        QVERIFY2(user.waitForMainScreen(), qPrintable(user.problem()));
        addNote(app_->container().mainContext(), QStringLiteral("Due in a minute"), Clock::now().addingTimeInterval(60));
        const auto option = user.contentView()->expirationOptions()[0];
        QVERIFY2(user.writeNote(option, QStringLiteral("Kept"), true), qPrintable(user.problem()));
        // Half a note in the composer when the window closes: no question, and nothing lost.
        QTRY_VERIFY(app_->window()->findChildren<Sheet*>().isEmpty()); // the last one has gone
        user.contentView()->setSelectedExpiration(option);
        QTRY_VERIFY(user.sheet() && user.sheet()->isVisible());
        QTRY_VERIFY(user.sheet()->findChild<NoteTextEditor*>("noteEditor"));
        typeKeys(user.sheet()->findChild<NoteTextEditor*>("noteEditor"), QStringLiteral("Half a thought"));
        // (That the application then goes on running is quitEndsTheApplicationWhateverTheSetting's.)
        QVERIFY(app_->window()->close());
        QVERIFY(!app_->window()->isVisible());
        QVERIFY(app_->backgroundSweep()->isTimerRunning());

        // The computer sleeps for an hour: the first sweep after it wakes deletes the note.
        clock.setNow(Clock::now().addingTimeInterval(3600));
        clock.advance(Tessel_NotesApp::backgroundSweepInterval);
        QTRY_COMPARE(RawStore(store_->path()).texts(QStringLiteral("SELECT content FROM Note")),
                     QStringList{"Kept"});

        // Started again: the same window, with what was being written.
        app_->bringToFront();
        QVERIFY(app_->window()->isVisible());
        QVERIFY(!app_->backgroundSweep()->isTimerRunning());
        QStringList drafts;
        for (NewNoteView* composer : app_->window()->findChildren<NewNoteView*>())
            drafts << composer->noteContent();
        QVERIFY2(drafts.contains(QStringLiteral("Half a thought")), qPrintable(drafts.join(", ")));
    }

    void aWarningWithTheWindowClosedOpensItsNote()
    {
        QVERIFY(notificationService && notificationService->startService());
        MockClock clock;
        app_ = std::make_unique<Tessel_NotesApp>(store_->configuration());
        app_->backgroundMode().setOn(true);
        app_->startWithoutWindow();
        QTRY_VERIFY(app_->contentView() && app_->expiryWarnings());
        ModelContext& context = app_->container().mainContext();
        addNote(context, QStringLiteral("Later"), Clock::now().addingTimeInterval(3 * 3600));
        const QUuid dentist = addNote(context, QStringLiteral("Dentist at four"), Clock::now().addingTimeInterval(3600));

        clock.setNow(Clock::now().addingTimeInterval(51 * 60));
        clock.advance(ExpiryWarnings::checkInterval);
        QTRY_COMPARE(notificationService->shown().size(), std::size_t(1));
        QCOMPARE(notificationService->shown().front().summary, "“Dentist at four” expires in 9 minutes");
        QVERIFY(!app_->window()->isVisible());

        notificationService->invokeAction(notificationService->shown().front().id);
        QTRY_VERIFY(app_->window()->isVisible());
        auto* detail = qobject_cast<NoteDetailView*>(app_->contentView()->navigationStack()->topScreen());
        QVERIFY(detail);
        QCOMPARE(detail->note()->id(), dentist);
        // Clicked again: still that one note's editor, not a second.
        notificationService->invokeAction(notificationService->shown().front().id);
        QTest::qWait(100);
        QCOMPARE(app_->contentView()->navigationStack()->topScreen(), detail);
    }

    void quitEndsTheApplicationWhateverTheSetting_data()
    {
        QTest::addColumn<bool>("keepWorking");
        QTest::addColumn<bool>("byShortcut");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("off, window closed") << false << false << 0;
        QTest::newRow("off, Ctrl+Q") << false << true << 0;
        QTest::newRow("on, window closed") << true << false << stillRunning;
        QTest::newRow("on, Ctrl+Q") << true << true << 0;
    }
    void quitEndsTheApplicationWhateverTheSetting()
    {
        QFETCH(bool, keepWorking);
        QFETCH(bool, byShortcut);
        QFETCH(int, exitCode);
        app_ = std::make_unique<Tessel_NotesApp>(store_->configuration());
        app_->backgroundMode().setOn(keepWorking);
        app_->showWindow();
        AppUser user(*app_);
        QVERIFY2(user.waitForMainScreen(), qPrintable(user.problem()));
        QCOMPARE(runFor([this, byShortcut] {
                     if (byShortcut)
                         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
                     else
                         app_->window()->close();
                 }),
                 exitCode);
    }

    void theExecutableWorksWithoutWindowAndSweepsAlone()
    {
        QTemporaryDir home;
        const QString dataHome = home.filePath(QStringLiteral("data"));
        const QString storePath = dataHome + QStringLiteral("/tessel-notes/notes.sqlite");
        QDir().mkpath(dataHome + QStringLiteral("/tessel-notes"));
        QDir().mkpath(home.filePath(QStringLiteral("runtime")));
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray expired = "expired-an-hour-ago-41d0";
        const QByteArray soon = "due-in-two-seconds-8b1e";
        {
            ModelContainer container(applicationSchema(), {storePath, {}});
            addNote(container.mainContext(), QString::fromLatin1(expired), Clock::now().addingTimeInterval(-3600));
            addNote(container.mainContext(), QStringLiteral("Lasts a day"), Clock::now().addingTimeInterval(86400));
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        const auto sweep = [&environment] {
            QProcess process;
            process.setProcessEnvironment(environment);
            process.start(QStringLiteral(TESSEL_NOTES_EXECUTABLE), {QStringLiteral("--sweep")});
            process.waitForFinished(30'000);
            return std::make_pair(process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()));
        };

        // No display, no window: the expired note goes, its text with it.
        auto [status, output] = sweep();
        QCOMPARE(status, 0);
        QVERIFY2(output.contains("Deleting 1 expired notes."), qPrintable(output));
        QCOMPARE(RawStore(storePath).texts(QStringLiteral("SELECT content FROM Note")), QStringList{"Lasts a day"});
        QCOMPARE(filesHolding(dataHome, expired), QStringList());

        // Running without a window, the application sweeps on time by itself...
        {
            ModelContainer container(applicationSchema(), {storePath, {}});
            addNote(container.mainContext(), QString::fromLatin1(soon), Clock::now().addingTimeInterval(2));
        }
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess background;
        background.setProcessEnvironment(environment);
        background.start(QStringLiteral(TESSEL_NOTES_EXECUTABLE), {QStringLiteral("--background")});
        QVERIFY(background.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(filesHolding(dataHome, soon).isEmpty(), 30'000);
        QCOMPARE(RawStore(storePath).texts(QStringLiteral("SELECT content FROM Note")), QStringList{"Lasts a day"});

        // ... and a sweep from outside, or a second start at login, leaves it to it.
        std::tie(status, output) = sweep();
        QCOMPARE(status, 0);
        QVERIFY2(output.contains("Tessel Notes is running and deletes expired notes itself: nothing to do."),
                 qPrintable(output));
        QProcess second;
        second.setProcessEnvironment(environment);
        second.start(QStringLiteral(TESSEL_NOTES_EXECUTABLE), {QStringLiteral("--background")});
        QVERIFY(second.waitForFinished(30'000));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(background.state(), QProcess::Running);

        ::kill(static_cast<pid_t>(background.processId()), SIGTERM);
        QVERIFY(background.waitForFinished(30'000));
        QCOMPARE(background.exitCode(), 0);
    }

private:
    std::unique_ptr<TemporaryStore> store_;
    std::unique_ptr<Tessel_NotesApp> app_;
};

int main(int argc, char** argv)
{
    // The setting and the autostart entry live in the configuration folder: one of this run's own.
    QTemporaryDir configuration;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuration.path()));
    // And a session bus of its own, with the notification service that aWarning… starts on it.
    PrivateNotificationService service;
    qputenv("DBUS_SESSION_BUS_ADDRESS", service.address().toUtf8());
    notificationService = &service;
    QApplication application(argc, argv);
    if (!EnglishPlurals::install(application))
        return 1;
    WithoutWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_WithoutWindow.moc"
