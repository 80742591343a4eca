// The whole way, once: two application processes, each on a store and a Syncthing of its own, on
// the loopback address of a private network namespace. The computers are paired beforehand as
// the sync page pairs them; then a note written on one while neither application ran reaches the
// other, and a note whose time is up leaves both, with no window touched and every wait bounded.

#include "SyncingComputer.h"

#include "support/RawStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <memory>

namespace {
// A computer's home: its data, configuration and runtime folders, and the store in them.
struct Home {
    Home()
    {
        for (const char* name : {"data/tessel-notes", "config", "runtime"})
            QDir(folder.path()).mkpath(QString::fromLatin1(name));
        QFile::setPermissions(folder.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString storeFolder() const { return folder.filePath(QStringLiteral("data/tessel-notes")); }
    QString storePath() const { return storeFolder() + QStringLiteral("/notes.sqlite"); }
    ModelConfiguration configuration() const { return {storePath(), {}}; }

    QStringList texts() const
    {
        return QFile::exists(storePath()) ? RawStore(storePath()).texts(QStringLiteral("SELECT content FROM Note"))
                                          : QStringList();
    }

    // Starts the application on this home.
    void start(QProcess& process) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Nor the desktop's session bus: no warning of theirs reaches the user's screen.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(TESSEL_NOTES_EXECUTABLE), {});
    }
    QTemporaryDir folder;
};

// The store, its synchronisation and its Syncthing, as the application makes them, in this
// process: for pairing the computers before the applications start.
struct Preparation {
    explicit Preparation(const Home& home)
        : container(applicationSchema(), home.configuration())
        , ledger(container.mainContext(), container.database())
        , sync(container.mainContext(), ledger, home.storeFolder())
    {
    }
    ModelContainer container;
    SyncLedger ledger;
    SyncService sync;
};

// Whether a process still runs whose command line names `text`.
bool processRunsWith(const QString& text)
{
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (commandLine.open(QIODevice::ReadOnly) && commandLine.readAll().contains(text.toLocal8Bit()))
            return true;
    }
    return false;
}
} // namespace

class tst_TwoApplications : public QObject {
    Q_OBJECT
private slots:
    void notesTravelAndExpireBetweenTwoRunningApplications()
    {
        REQUIRE_PRIVATE_NETWORK_AND_SYNCTHING();
        Home laptop;
        Home desktop;
        {
            // Sync turned on on both, and each told the other's ID and address.
            Preparation laptopSide(laptop);
            Preparation desktopSide(desktop);
            for (Preparation* side : {&laptopSide, &desktopSide}) {
                side->sync.start();
                side->sync.setEnabled(true);
            }
            QTRY_VERIFY_WITH_TIMEOUT(laptopSide.sync.state() == SyncService::State::Running, startTimeout);
            QTRY_VERIFY_WITH_TIMEOUT(desktopSide.sync.state() == SyncService::State::Running, startTimeout);
            int answered = 0;
            const auto pair = [&answered](Preparation& from, Preparation& to) {
                from.sync.addComputer(to.sync.computerId(),
                                      QStringLiteral("tcp://127.0.0.1:%1").arg(to.sync.listenPort()),
                                      [&answered](const QString& error) {
                                          QVERIFY2(error.isEmpty(), qPrintable(error));
                                          ++answered;
                                      });
            };
            pair(laptopSide, desktopSide);
            pair(desktopSide, laptopSide);
            QTRY_COMPARE_WITH_TIMEOUT(answered, 2, syncTimeout);
        }
        QVERIFY(!processRunsWith(laptop.folder.path()));

        // Written on the laptop while neither application runs.
        const QByteArray secret = "leaves-both-computers-7f3a";
        {
            ModelContainer container(applicationSchema(), laptop.configuration());
            SyncLedger ledger(container.mainContext(), container.database());
            const Date now = Clock::now();
            container.mainContext().insert(std::make_shared<Note>(
                QUuid::createUuid(), QStringLiteral("Written on the laptop"), now, now.addingTimeInterval(86400)));
            container.mainContext().insert(std::make_shared<Note>(
                QUuid::createUuid(), QString::fromLatin1(secret), now, now.addingTimeInterval(60)));
            container.mainContext().save();
        }

        QProcess laptopApplication;
        QProcess desktopApplication;
        laptop.start(laptopApplication);
        desktop.start(desktopApplication);
        QVERIFY(laptopApplication.waitForStarted());
        QVERIFY(desktopApplication.waitForStarted());

        QTRY_VERIFY_WITH_TIMEOUT(desktop.texts().contains(QStringLiteral("Written on the laptop")) &&
                                     desktop.texts().contains(QString::fromLatin1(secret)),
                                 syncTimeout);
        // Each application deletes the note at its time, and nothing of its text stays in either
        // computer's data: store, log, synced folder, Syncthing's database.
        QTRY_VERIFY_WITH_TIMEOUT(!laptop.texts().contains(QString::fromLatin1(secret)) &&
                                     !desktop.texts().contains(QString::fromLatin1(secret)),
                                 syncTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(filesHolding(laptop.folder.path(), secret).isEmpty() &&
                                     filesHolding(desktop.folder.path(), secret).isEmpty(),
                                 syncTimeout);
        QCOMPARE(desktop.texts(), QStringList{"Written on the laptop"});

        // Both end in order when told to, and take their Syncthing with them.
        for (QProcess* application : {&laptopApplication, &desktopApplication}) {
            ::kill(static_cast<pid_t>(application->processId()), SIGTERM);
            QVERIFY(application->waitForFinished(30'000));
            QCOMPARE(application->exitStatus(), QProcess::NormalExit);
            QCOMPARE(application->exitCode(), 0);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!processRunsWith(laptop.folder.path()) &&
                                     !processRunsWith(desktop.folder.path()),
                                 10'000);
    }
};

QTEST_GUILESS_MAIN(tst_TwoApplications)
#include "tst_TwoApplications.moc"
