/*
 * Runs and supervises one Syncthing process for one home folder. start makes the home with
 * `syncthing generate` when it has no config.xml; launch then rewrites the config for reach_,
 * picks a free loopback port for the API and starts `syncthing serve`. A SyncthingClient held in
 * starting_ pings it every tenth of a second; when it answers, it moves to client_ and ready is
 * emitted. start, stop and the destructor each bump generation_, so callbacks queued for an
 * earlier run do nothing, and wanted_ decides whether a process that ends by itself is started
 * again, after a delay that doubles up to lastRestartDelay.
 */
#include "sync/SyncthingInstance.h"

#include "platform/MainQueue.h"
#include "sync/Logging.h"
#include "sync/SyncthingClient.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QStandardPaths>
#include <QTcpServer>

#include <sys/stat.h>

namespace {
const QString configName = QStringLiteral("config.xml");
// How long its API has to answer after a start, in tries a tenth of a second apart.
constexpr int answerTries = 300;

// A port on the loopback address nothing listens on now.
int freeLoopbackPort()
{
    QTcpServer probe;
    // Port 0 lets the system pick one; 0 comes back when even that fails, which launch treats as
    // no port.
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

QProcessEnvironment environment()
{
    // Starts from the application's own environment, so PATH and the home directory stay as they
    // are.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("STNODEFAULTFOLDER"), QStringLiteral("1"));
    env.insert(QStringLiteral("STNOUPGRADE"), QStringLiteral("1"));
    // The application supervises it: without Syncthing's own monitor it is one process, which
    // is gone when the application has seen it end.
    env.insert(QStringLiteral("STMONITORED"), QStringLiteral("1"));
    // Its API is on loopback: no proxy may stand between (and see the key).
    for (const char* proxy : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        env.remove(QString::fromLatin1(proxy));
    return env;
}
} // namespace

SyncthingInstance::SyncthingInstance(QString home, QObject* parent)
    : QObject(parent)
    , home_(std::move(home))
{
}

SyncthingInstance::~SyncthingInstance()
{
    // Cleared and bumped first, so no queued retry or restart acts on an instance being destroyed.
    wanted_ = false;
    ++generation_;
    client_.reset();
    if (process_ && process_->state() != QProcess::NotRunning) {
        // Disconnected so that processFinished, with its stopped signal and restart, never runs
        // while the destructor waits.
        process_->disconnect(this);
        // SIGTERM: Syncthing closes its database and exits.
        process_->terminate();
        // Blocks the caller up to 5 s for a clean exit, then kills and waits up to 2 s more.
        if (!process_->waitForFinished(5000)) {
            process_->kill();
            process_->waitForFinished(2000);
        }
    }
}

QString SyncthingInstance::programPath()
{
    return QStandardPaths::findExecutable(QStringLiteral("syncthing"));
}

qint64 SyncthingInstance::processId() const
{
    // 0 before any process has been launched.
    return process_ ? process_->processId() : 0;
}

void SyncthingInstance::start()
{
    wanted_ = true;
    ++generation_;
    // A process already running is left as it is; only wanted_ and generation_ change.
    if (process_ && process_->state() != QProcess::NotRunning)
        return;
    // The executable is looked up on PATH; without it nothing is started and failed is emitted.
    if (programPath().isEmpty()) {
        fail(tr("Syncthing is not installed."));
        return;
    }
    QDir().mkpath(home_);
    ::chmod(QFile::encodeName(home_).constData(), 0700);
    if (QFile::exists(QDir(home_).filePath(configName)))
        launch();
    else
        generateHome();
}

void SyncthingInstance::generateHome()
{
    auto* generate = new QProcess(this);
    generate->setProcessEnvironment(environment());
    generate->setProcessChannelMode(QProcess::MergedChannels);
    // Success needs a normal exit with code 0 and a config.xml actually written.
    connect(generate, &QProcess::finished, this, [this, generate](int code, QProcess::ExitStatus status) {
        generate->deleteLater();
        const QString output = QString::fromLocal8Bit(generate->readAll()).trimmed();
        if (status != QProcess::NormalExit || code != 0 ||
            !QFile::exists(QDir(home_).filePath(configName))) {
            fail(tr("Syncthing could not make its home: %1").arg(output.right(300)));
            return;
        }
        // A stop during generation clears wanted_, so the home is made but nothing is launched.
        if (wanted_)
            launch();
    });
    connect(generate, &QProcess::errorOccurred, this, [this, generate](QProcess::ProcessError error) {
        // Only FailedToStart is handled here: no finished signal follows it, so the process is
        // freed here instead.
        if (error == QProcess::FailedToStart) {
            generate->deleteLater();
            fail(tr("Syncthing could not be started: %1").arg(generate->errorString()));
        }
    });
    generate->start(programPath(), {QStringLiteral("generate"), QStringLiteral("--home=") + home_,
                                    QStringLiteral("--no-default-folder"),
                                    QStringLiteral("--skip-port-probing")});
}

void SyncthingInstance::launch()
{
    const QString configPath = QDir(home_).filePath(configName);
    QFile config(configPath);
    if (!config.open(QIODevice::ReadOnly)) {
        fail(tr("Syncthing's configuration cannot be read: %1").arg(config.errorString()));
        return;
    }
    const QByteArray before = config.readAll();
    config.close();
    const std::optional<QString> key = SyncthingConfig::apiKey(before);
    const std::optional<QByteArray> after = SyncthingConfig::withReach(before, reach_);
    if (!key || !after) {
        fail(tr("Syncthing's configuration is not one it wrote: %1").arg(configPath));
        return;
    }
    // Written only when the options changed, so an unchanged config is not touched.
    if (*after != before) {
        // Written whole, as Syncthing itself does, and as private as the key in it.
        QFile updated(configPath + QStringLiteral(".new"));
        if (!updated.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            !updated.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
            updated.write(*after) != after->size() || !updated.flush()) {
            fail(tr("Syncthing's configuration cannot be written: %1").arg(updated.errorString()));
            return;
        }
        updated.close();
        if (::rename(QFile::encodeName(updated.fileName()).constData(),
                     QFile::encodeName(configPath).constData()) != 0) {
            fail(tr("Syncthing's configuration cannot be written: %1").arg(configPath));
            return;
        }
    }
    const int guiPort = freeLoopbackPort();
    if (guiPort == 0) {
        fail(tr("No port is free on the loopback address."));
        return;
    }
    QUrl base;
    base.setScheme(QStringLiteral("http"));
    base.setHost(QStringLiteral("127.0.0.1"));
    base.setPort(guiPort);

    // A previous process object, reached here only after it stopped, is destroyed and replaced.
    process_ = std::make_unique<QProcess>();
    process_->setProcessEnvironment(environment());
    process_->setProcessChannelMode(QProcess::MergedChannels);
    connect(process_.get(), &QProcess::readyRead, this, &SyncthingInstance::readOutput);
    connect(process_.get(), &QProcess::finished, this, &SyncthingInstance::processFinished);
    connect(process_.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // No finished signal follows a failure to start, so there is no restart for it either.
        if (error == QProcess::FailedToStart)
            fail(tr("Syncthing could not be started: %1").arg(process_->errorString()));
    });
    // Cleared so that the output reported on failure comes from this run alone.
    recentOutput_.clear();
    process_->start(programPath(),
                    {QStringLiteral("serve"), QStringLiteral("--home=") + home_,
                     QStringLiteral("--no-browser"), QStringLiteral("--no-restart"),
                     QStringLiteral("--no-upgrade"), QStringLiteral("--logflags=0"),
                     QStringLiteral("--gui-address=") + base.toString()});
    // Not ready until it answers.
    starting_ = std::make_unique<SyncthingClient>(base, *key);
    waitUntilAnswering(answerTries);
}

void SyncthingInstance::waitUntilAnswering(int triesLeft)
{
    if (!starting_)
        return;
    starting_->get(QStringLiteral("/rest/system/ping"),
                   [this, triesLeft, generation = generation_](const QJsonDocument&, const QString& error) {
                       // A stop or start since this ping was sent, or a stop that dropped
                       // starting_, makes its answer stale.
                       if (generation != generation_ || !starting_)
                           return;
                       if (error.isEmpty()) {
                           client_ = std::move(starting_);
                           // A run that reached ready restarts quickly the next time it stops by
                           // itself.
                           restartDelay_ = firstRestartDelay;
                           emit ready();
                           return;
                       }
                       // On the last try failed is emitted and the process is stopped; stop clears
                       // wanted_, so it is not restarted.
                       if (triesLeft <= 1) {
                           fail(tr("Syncthing did not answer: %1").arg(recentOutput()));
                           stop();
                           return;
                       }
                       // The retry goes through the main queue; the QPointer and the generation
                       // guard against an instance that is gone or has restarted in the meantime.
                       MainQueue::asyncAfter(0.1, [instance = QPointer<SyncthingInstance>(this), triesLeft, generation] {
                           if (instance && instance->generation_ == generation)
                               instance->waitUntilAnswering(triesLeft - 1);
                       });
                   });
}

void SyncthingInstance::readOutput()
{
    while (process_ && process_->canReadLine()) {
        recentOutput_ << QString::fromLocal8Bit(process_->readLine()).trimmed();
        // Only the last 20 lines are kept, for failure messages and the restart log.
        if (recentOutput_.size() > 20)
            recentOutput_.removeFirst();
    }
    // A line without its end yet stays for the next read, unless it grows too long.
    if (process_ && process_->bytesAvailable() > 4096)
        process_->readAll();
}

void SyncthingInstance::stop()
{
    wanted_ = false;
    ++generation_;
    starting_.reset();
    // With nothing running, stopped is emitted at once; otherwise processFinished emits it when
    // the process ends.
    if (!process_ || process_->state() == QProcess::NotRunning) {
        client_.reset();
        emit stopped();
        return;
    }
    QProcess* process = process_.get();
    // The API's shutdown when it answers, else SIGTERM.
    if (client_)
        client_->post(QStringLiteral("/rest/system/shutdown"));
    else
        process->terminate();
    // The client goes at once, so runningClient-style callers never reach a process on its way
    // out.
    client_.reset();
    // Whatever it does with the request, it is gone within seconds.
    MainQueue::asyncAfter(5.0, [process = QPointer<QProcess>(process)] {
        if (process && process->state() != QProcess::NotRunning)
            process->kill();
    });
}

void SyncthingInstance::processFinished()
{
    // Reads what the process wrote last, so its final line can be logged below.
    readOutput();
    client_.reset();
    starting_.reset();
    emit stopped();
    // An exit after stop, or after a failed start that stopped it, is not restarted.
    if (!wanted_)
        return;
    qCWarning(lcSync).noquote() << "Syncthing stopped by itself; starting it again in"
                                << restartDelay_ << "s:" << recentOutput_.value(recentOutput_.size() - 1);
    const double delay = restartDelay_;
    // The delay doubles per stop by itself: first, then twice, then four times that, capped at
    // lastRestartDelay; a run that reaches ready resets it.
    restartDelay_ = std::min(restartDelay_ * 2, lastRestartDelay);
    // A start or stop in the meantime changes generation_ and cancels this restart.
    MainQueue::asyncAfter(delay, [instance = QPointer<SyncthingInstance>(this), generation = generation_] {
        if (instance && instance->wanted_ && instance->generation_ == generation)
            instance->start();
    });
}

// Only reports: the process, if any, keeps running, and stopping it is left to the caller.
void SyncthingInstance::fail(const QString& reason)
{
    qCWarning(lcSync).noquote() << reason;
    emit failed(reason);
}
