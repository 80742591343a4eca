// Every orderly way out of the application saves what is pending first, down to the last
// keystroke in the note editor, which automatic saving would only have written later. A note
// being written in the composer is never thrown away unasked: closing the window asks, and where
// nobody can be asked (a signal, the session ending) it is saved as the note it was going to be.
// The window and the keyboard are used in this process; the signals go to the application in a
// process of its own.
#include "app/AppUser.h"
#include "app/Tessel_NotesApp.h"
#include "model/ModelContext.h"
#include "notes/ContentView.h"
#include "notes/NewNoteView.h"
#include "notes/NoteTextEditor.h"
#include "platform/Alert.h"
#include "support/RawStore.h"
#include "support/TemporaryStore.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QProcess>
#include <QSessionManager>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <csignal>
#include <functional>
#include <memory>

namespace {
enum class ExitPath { WindowClosed, QuitShortcut, SessionEnds, Signal };

const QString savedFirst = QStringLiteral("Shopping list");
// Ends with the keystroke that must not be lost.
const QString typedLast = QStringLiteral(": bread, eggs, tea!");
const QString draft = QStringLiteral("A draft");

// Clicks the answer to the question the window asked; false when it asked none.
bool answerQuestion(QWidget* window, Alert::Answer answer)
{
    return answerAlert(window, answer == Alert::Answer::Accept        ? "alertAcceptButton"
                               : answer == Alert::Answer::Destructive ? "alertDestructiveButton"
                                                                      : "alertCancelButton");
}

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
Q_DECLARE_METATYPE(Alert::Answer)

class OrderlyExitTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void lastKeystrokeIsSavedOnEveryOrderlyExit_data();
    void lastKeystrokeIsSavedOnEveryOrderlyExit();
    void closingTheWindowCanBeCalledOffForADraft();

private:
    // Starts the application, saves a note, leaves an edit of it pending and, with `withComposer`,
    // a draft typed into the composer over it.
    void startWithPendingWork(bool withComposer);
    // The text of the one note the file holds.
    QStringList storedNotes() const
    {
        return RawStore(store_->path()).texts(QStringLiteral("SELECT content FROM Note"));
    }
    void exitInThisProcess(ExitPath path, bool withComposer, Alert::Answer answer);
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
    // What the user answers when the window asks about the draft.
    QTest::addColumn<Alert::Answer>("answer");
    QTest::addColumn<QStringList>("stored");

    const QStringList edit{savedFirst + typedLast};
    const QStringList editAndDraft{savedFirst + typedLast, draft};
    const auto none = Alert::Answer::Cancel;
    const auto save = Alert::Answer::Accept;
    const auto discard = Alert::Answer::Destructive;
    QTest::newRow("window closed") << ExitPath::WindowClosed << 0 << false << none << edit;
    QTest::newRow("window closed, draft saved")
        << ExitPath::WindowClosed << 0 << true << save << editAndDraft;
    QTest::newRow("window closed, draft discarded")
        << ExitPath::WindowClosed << 0 << true << discard << edit;
    QTest::newRow("Ctrl+Q") << ExitPath::QuitShortcut << 0 << false << none << edit;
    QTest::newRow("Ctrl+Q, draft saved")
        << ExitPath::QuitShortcut << 0 << true << save << editAndDraft;
    QTest::newRow("Ctrl+Q, draft discarded")
        << ExitPath::QuitShortcut << 0 << true << discard << edit;
    QTest::newRow("session ends") << ExitPath::SessionEnds << 0 << false << none << edit;
    // Nobody can be asked: the draft becomes the note it was going to be.
    QTest::newRow("session ends, composer open")
        << ExitPath::SessionEnds << 0 << true << none << editAndDraft;
    QTest::newRow("SIGTERM") << ExitPath::Signal << SIGTERM << false << none << edit;
    QTest::newRow("SIGINT") << ExitPath::Signal << SIGINT << false << none << edit;
    QTest::newRow("SIGHUP") << ExitPath::Signal << SIGHUP << false << none << edit;
    // A sheet the user may not close by hand holds up no signal.
    QTest::newRow("SIGTERM, composer open")
        << ExitPath::Signal << SIGTERM << true << none << editAndDraft;
    QTest::newRow("SIGHUP, composer open")
        << ExitPath::Signal << SIGHUP << true << none << editAndDraft;
}

void OrderlyExitTest::lastKeystrokeIsSavedOnEveryOrderlyExit()
{
    QFETCH(ExitPath, path);
    QFETCH(int, signal);
    QFETCH(bool, withComposer);
    QFETCH(Alert::Answer, answer);
    QFETCH(QStringList, stored);

    if (path == ExitPath::Signal)
        exitOnSignal(signal, withComposer);
    else
        exitInThisProcess(path, withComposer, answer);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(storedNotes(), stored);
}

void OrderlyExitTest::closingTheWindowCanBeCalledOffForADraft()
{
    startWithPendingWork(true);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!app_->window()->close());
    QVERIFY(answerQuestion(app_->window(), Alert::Answer::Cancel));
    QVERIFY(app_->window()->isVisible());
    NewNoteView* composer = nullptr;
    for (auto* candidate : app_->window()->findChildren<NewNoteView*>()) {
        if (candidate->hasDraft())
            composer = candidate;
    }
    QVERIFY(composer);
    QCOMPARE(composer->noteContent(), draft);
    QCOMPARE(storedNotes(), QStringList{savedFirst});

    // The composer's own "Cancel" asks the same question, and going back keeps the text too.
    QToolButton* cancel = nullptr;
    for (auto* button : app_->window()->findChildren<QToolButton*>(QStringLiteral("cancelButton")))
        cancel = button->isVisible() ? button : cancel;
    QVERIFY(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(answerQuestion(app_->window(), Alert::Answer::Cancel));
    QVERIFY(composer->hasDraft());
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(answerQuestion(app_->window(), Alert::Answer::Accept));
    QCOMPARE(storedNotes().size(), 2);
    QVERIFY(storedNotes().contains(draft));
}

void OrderlyExitTest::startWithPendingWork(bool withComposer)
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
        QVERIFY2(user.startNoteFromEditor(option, draft), qPrintable(user.problem()));
    QCOMPARE(storedNotes(), QStringList{savedFirst});
}

void OrderlyExitTest::exitInThisProcess(ExitPath path, bool withComposer, Alert::Answer answer)
{
    startWithPendingWork(withComposer);
    if (QTest::currentTestFailed())
        return;
    // The window asks about the draft before it closes.
    const auto answerIfAsked = [this, withComposer, answer] {
        if (withComposer && !answerQuestion(app_->window(), answer))
            QCoreApplication::exit(98);
    };

    switch (path) {
    case ExitPath::WindowClosed:
        QCOMPARE(runUntilQuit([this, answerIfAsked] {
                     app_->window()->close();
                     answerIfAsked();
                 }),
                 0);
        break;
    case ExitPath::QuitShortcut:
        // Wherever the keyboard is: in the note, or in the composer over it.
        QCOMPARE(runUntilQuit([answerIfAsked] {
                     QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
                     answerIfAsked();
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
