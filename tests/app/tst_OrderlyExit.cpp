// Every orderly way out of the application saves what is pending first, down to the last
// keystroke in the note editor, which automatic saving would only have written later. The window
// and the keyboard are used in this process; the signals go to the application in a process of
// its own.
#include "app/AppUser.h"
#include "app/Tessel_NotesApp.h"
#include "model/ModelContext.h"
#include "notes/ContentView.h"
#include "notes/NoteTextEditor.h"
#include "support/RawStore.h"
#include "support/TemporaryStore.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QProcess>
#include <QSessionManager>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <functional>
#include <memory>

namespace {
enum class ExitPath { WindowClosed, QuitShortcut, SessionEnds, Signal };

const QString savedFirst = QStringLiteral("Shopping list");
// Ends with the keystroke that must not be lost.
const QString typedLast = QStringLiteral(": bread, eggs, tea!");

// Runs the event loop, as the program does, until the application quits; `trigger` runs in it.
// A path that does not quit is stopped after a while, with an exit code of its own.
int runUntilQuit(const std::function<void()>& trigger)
{
    constexpr int notQuit = 99;
    QTimer::singleShot(0, qApp, trigger);
    QTimer stop;
    stop.setSingleShot(true);
    QObject::connect(&stop, &QTimer::timeout, qApp, [] { QCoreApplication::exit(notQuit); });
    stop.start(20000);
    return QApplication::exec();
}
} // namespace

Q_DECLARE_METATYPE(ExitPath)

class OrderlyExitTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void lastKeystrokeIsSavedOnEveryOrderlyExit_data();
    void lastKeystrokeIsSavedOnEveryOrderlyExit();

private:
    // The text of the one note the file holds.
    QStringList storedNotes() const
    {
        return RawStore(store_->path()).texts(QStringLiteral("SELECT content FROM Note"));
    }
    void exitInThisProcess(ExitPath path, bool withComposer);
    void exitOnSignal(int signal, bool withComposer);

    std::unique_ptr<TemporaryStore> store_;
    std::unique_ptr<Tessel_NotesApp> app_;
};

void OrderlyExitTest::init()
{
    store_ = std::make_unique<TemporaryStore>();
}

void OrderlyExitTest::cleanup()
{
    app_.reset();
    store_.reset();
}

void OrderlyExitTest::lastKeystrokeIsSavedOnEveryOrderlyExit_data()
{
    QTest::addColumn<ExitPath>("path");
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("withComposer");

    // The composer's draft is no pending change of the store; the note's edit under it is.
    QTest::newRow("window closed") << ExitPath::WindowClosed << 0 << false;
    QTest::newRow("window closed, composer open") << ExitPath::WindowClosed << 0 << true;
    QTest::newRow("Ctrl+Q") << ExitPath::QuitShortcut << 0 << false;
    QTest::newRow("Ctrl+Q, composer open") << ExitPath::QuitShortcut << 0 << true;
    QTest::newRow("session ends") << ExitPath::SessionEnds << 0 << false;
    QTest::newRow("session ends, composer open") << ExitPath::SessionEnds << 0 << true;
    QTest::newRow("SIGTERM") << ExitPath::Signal << SIGTERM << false;
    QTest::newRow("SIGINT") << ExitPath::Signal << SIGINT << false;
    QTest::newRow("SIGHUP") << ExitPath::Signal << SIGHUP << false;
    // A sheet the user may not close by hand holds up no signal.
    QTest::newRow("SIGTERM, composer open") << ExitPath::Signal << SIGTERM << true;
    QTest::newRow("SIGHUP, composer open") << ExitPath::Signal << SIGHUP << true;
}

void OrderlyExitTest::lastKeystrokeIsSavedOnEveryOrderlyExit()
{
    QFETCH(ExitPath, path);
    QFETCH(int, signal);
    QFETCH(bool, withComposer);

    if (path == ExitPath::Signal)
        exitOnSignal(signal, withComposer);
    else
        exitInThisProcess(path, withComposer);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(storedNotes(), QStringList{savedFirst + typedLast});
}

void OrderlyExitTest::exitInThisProcess(ExitPath path, bool withComposer)
{
    app_ = std::make_unique<Tessel_NotesApp>(store_->configuration());
    // Automatic saving would come far too late: only the way out can save the edit in time.
    app_->container().mainContext().setAutosaveDelay(std::chrono::hours(1));
    app_->showWindow();
    QVERIFY(QTest::qWaitForWindowActive(app_->window()));
    AppUser user(*app_);
    QVERIFY2(user.waitForMainScreen(), qPrintable(user.problem()));
    const auto option = user.contentView()->expirationOptions()[0];
    QVERIFY2(user.writeNote(option, savedFirst, true), qPrintable(user.problem()));
    NoteTextEditor* editor = user.openNote(0);
    QVERIFY2(editor, qPrintable(user.problem()));
    typeKeys(editor, typedLast);
    if (withComposer)
        QVERIFY2(user.startNoteFromEditor(option, QStringLiteral("A draft")),
                 qPrintable(user.problem()));
    QCOMPARE(storedNotes(), QStringList{savedFirst});

    switch (path) {
    case ExitPath::WindowClosed:
        QCOMPARE(runUntilQuit([this] { app_->window()->close(); }), 0);
        break;
    case ExitPath::QuitShortcut:
        // Wherever the keyboard is: in the note, or in the composer over it.
        QCOMPARE(runUntilQuit([] {
                     QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
                 }),
                 0);
        break;
    case ExitPath::SessionEnds: {
        // The session manager asks for the data while the application still runs; what happens
        // after it is the session's choice (it may kill us), so the edit must be on file now.
        // The signal is emitted as the platform emits it, with the application's own manager.
        auto* manager = qApp->findChild<QSessionManager*>();
        QVERIFY(manager);
        emit qApp->commitDataRequest(*manager);
        break;
    }
    case ExitPath::Signal:
        QFAIL("signals go to a process of its own");
    }
}

void OrderlyExitTest::exitOnSignal(int signal, bool withComposer)
{
    QStringList arguments{QStringLiteral("--store"), store_->path(),
                          QStringLiteral("--pending-edit"), typedLast};
    if (withComposer)
        arguments << QStringLiteral("--with-composer");
    QProcess driver;
    driver.start(QStringLiteral(TESSEL_CRASH_DRIVER), arguments);
    QVERIFY2(driver.waitForStarted(), qPrintable(driver.errorString()));
    QByteArray output;
    QTRY_VERIFY_WITH_TIMEOUT((output += driver.readAllStandardOutput()).contains("ready\n") ||
                                 driver.state() != QProcess::Running,
                             30000);
    QVERIFY2(output.contains("ready\n"), driver.readAllStandardError().constData());
    QCOMPARE(storedNotes(), QStringList{savedFirst});

    ::kill(static_cast<pid_t>(driver.processId()), signal);
    if (!driver.waitForFinished(20000)) {
        driver.kill();
        driver.waitForFinished();
        QFAIL("the application did not end on the signal");
    }
    QCOMPARE(driver.exitStatus(), QProcess::NormalExit);
    QCOMPARE(driver.exitCode(), 0);
}

QTEST_MAIN(OrderlyExitTest)
#include "tst_OrderlyExit.moc"
