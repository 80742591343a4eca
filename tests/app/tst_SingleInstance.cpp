// Two starts of the real executable on one store, as a user double-clicking twice would.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <unistd.h>

namespace {
// Taken as the sign that a copy's main screen has run its first sweep; the output is matched
// against its UTF-8 bytes, and a copy that never reaches that screen never prints it.
const QString seededLine = QStringLiteral("No expired notes to delete.");

// Each test starts the real executable as child processes pointed at a private home folder;
// children that must outlive their test are moved into started_.
class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void secondStartBringsTheFirstToTheFrontAndLeaves();
    void startAfterAKilledCopyWorksAtOnce();
    void runtimeFolderOfAnotherUserIsNotUsed();
    void overlongRequestIsCutOff();

private:
    // Starts the application and waits until its main screen has run its first sweep.
    std::unique_ptr<QProcess> startAndWaitForMainScreen();
    QProcessEnvironment environment() const;

    // Recreated by init for every test, so no two tests share a store, a lock or a socket.
    std::unique_ptr<QTemporaryDir> home_;
    // Children kept running past their test; cleanup kills each one and waits for it to end.
    std::vector<std::unique_ptr<QProcess>> started_;
};

// Every child gets the same environment: the store lands under data/tessel-notes, the runtime
// folder is run, the offscreen platform lets it run without a display, and the logging rule turns
// on the tessel.app info messages that are matched on standard error.
QProcessEnvironment SingleInstanceTest::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home_->filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_->filePath(QStringLiteral("run")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tessel.app.info=true"));
    return environment;
}

void SingleInstanceTest::init()
{
    home_ = std::make_unique<QTemporaryDir>();
    // The runtime folder is made owner-only (read, write and search), as a private runtime folder
    // is expected to be.
    QDir(home_->path()).mkdir(QStringLiteral("run"));
    QFile::setPermissions(home_->filePath(QStringLiteral("run")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void SingleInstanceTest::cleanup()
{
    // Children are ended before home_ is reset, so their folders are not removed while they still
    // run.
    for (auto& process : started_) {
        process->kill();
        process->waitForFinished();
    }
    started_.clear();
    home_.reset();
}

std::unique_ptr<QProcess> SingleInstanceTest::startAndWaitForMainScreen()
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment());
    process->start(QStringLiteral(TESSEL_NOTES_EXECUTABLE), {});
    QElapsedTimer waited;
    waited.start();
    QByteArray output;
    // Polls in 100 ms steps for up to 20 s. On timeout the process is still returned, so callers
    // check that it is running.
    while (waited.elapsed() < 20000 && !output.contains(seededLine.toUtf8())) {
        process->waitForReadyRead(100);
        output += process->readAllStandardOutput();
    }
    return process;
}

void SingleInstanceTest::secondStartBringsTheFirstToTheFrontAndLeaves()
{
    auto first = startAndWaitForMainScreen();
    QCOMPARE(first->state(), QProcess::Running);

    QProcess second;
    second.setProcessEnvironment(environment());
    second.start(QStringLiteral(TESSEL_NOTES_EXECUTABLE), {});
    // The second copy must end by itself within 10 s with exit code 0, not stay open.
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    // It never opened the store: no screen of its own ran a sweep, nothing was refused.
    QCOMPARE(second.readAllStandardOutput(), QByteArray());
    QVERIFY(!second.readAllStandardError().contains("tessel-notes:"));

    QByteArray errors;
    // Each read drains what has arrived, so output is accumulated across the retries until the
    // message turns up.
    QTRY_VERIFY((errors += first->readAllStandardError()).contains("brought to the front"));
    QCOMPARE(first->state(), QProcess::Running);
    started_.push_back(std::move(first));
}

void SingleInstanceTest::startAfterAKilledCopyWorksAtOnce()
{
    auto killed = startAndWaitForMainScreen();
    ::kill(static_cast<pid_t>(killed->processId()), SIGKILL);
    QVERIFY(killed->waitForFinished());
    QVERIFY(
        QFileInfo::exists(home_->filePath(QStringLiteral("data/tessel-notes/notes.sqlite.lock"))));

    QElapsedTimer waited;
    waited.start();
    auto next = startAndWaitForMainScreen();
    QCOMPARE(next->state(), QProcess::Running);
    // The measured time includes the whole wait for the main screen, which gives up after 20 s, so
    // the 15 s bound fails before that wait would time out.
    QVERIFY2(waited.elapsed() < 15000, "the stale lock held the next start back");
    started_.push_back(std::move(next));
}
void SingleInstanceTest::runtimeFolderOfAnotherUserIsNotUsed()
{
    if (::getuid() != 0)
        QSKIP("giving a folder to another user takes root (CI runs as root)");
    // The runtime folder is someone else's: the socket goes into a private folder of the
    // user's, never into the shared temporary folder where anyone could take its name.
    const QString run = home_->filePath(QStringLiteral("run"));
    // Handing the folder to another uid and gid needs root, hence the skip above.
    QVERIFY(::chown(QFile::encodeName(run).constData(), 65534, 65534) == 0);
    // Taken before the start, so only names the first copy adds to the temporary folder would
    // change the list.
    const QStringList inTemp = QDir::temp().entryList({QStringLiteral("tessel-notes-*")},
                                                      QDir::System | QDir::AllEntries);
    auto first = startAndWaitForMainScreen();
    QCOMPARE(first->state(), QProcess::Running);
    QCOMPARE(QDir::temp().entryList({QStringLiteral("tessel-notes-*")},
                                    QDir::System | QDir::AllEntries),
             inTemp);
    // Nothing at all may appear in the foreign runtime folder.
    QCOMPARE(QDir(run).entryList(QDir::System | QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
    // It is in the store's folder, which is the user's alone.
    QCOMPARE(QDir(home_->filePath(QStringLiteral("data/tessel-notes")))
                 .entryList({QStringLiteral("*.socket")}, QDir::System)
                 .size(),
             1);

    // A second start still finds the first.
    QProcess second;
    second.setProcessEnvironment(environment());
    second.start(QStringLiteral(TESSEL_NOTES_EXECUTABLE), {});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitCode(), 0);
    QByteArray errors;
    QTRY_VERIFY((errors += first->readAllStandardError()).contains("brought to the front"));
    started_.push_back(std::move(first));
}

void SingleInstanceTest::overlongRequestIsCutOff()
{
    auto first = startAndWaitForMainScreen();
    QCOMPARE(first->state(), QProcess::Running);
    const QStringList sockets =
        QDir(home_->filePath(QStringLiteral("run"))).entryList({QStringLiteral("*.socket")},
                                                               QDir::System);
    QCOMPARE(sockets.size(), 1);
    QLocalSocket peer;
    // Connects to the socket directly, as a second copy would, but never sends a line break.
    peer.connectToServer(home_->filePath(QStringLiteral("run/")) + sockets.first());
    QVERIFY(peer.waitForConnected(5000));
    // Megabytes without a line break: the first copy hangs up rather than keep them.
    const QByteArray endless(1 << 20, 'a');
    for (int i = 0; i < 8 && peer.state() == QLocalSocket::ConnectedState; ++i) {
        peer.write(endless);
        peer.waitForBytesWritten(2000);
    }
    QTRY_COMPARE_WITH_TIMEOUT(peer.state(), QLocalSocket::UnconnectedState, 10000);
    // Hanging up on the peer must not end the first copy.
    QCOMPARE(first->state(), QProcess::Running);
    started_.push_back(std::move(first));
}
} // namespace

// The test itself needs no GUI; only the children run one, offscreen.
QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_SingleInstance.moc"
