#pragma once

#include "sync/SyncthingConfig.h"

#include <QObject>
#include <QProcess>
#include <QStringList>

#include <memory>

class SyncthingClient;

// The application's own Syncthing: a process it starts, with a home folder of its own (keys,
// configuration, database) and ports of its own, so that a Syncthing the user runs is never
// touched. It is configured before every start (see SyncthingConfig), driven over its REST API
// on a loopback address with the API key of its configuration (a file only the user can read),
// restarted with growing pauses when it stops by itself, and stopped with the application.
class SyncthingInstance : public QObject {
    Q_OBJECT
public:
    explicit SyncthingInstance(QString home, QObject* parent = nullptr);
    ~SyncthingInstance() override;

    // The syncthing program on the PATH; empty when it is not installed.
    static QString programPath();

    void setReach(const SyncthingConfig::Reach& reach) { reach_ = reach; }
    const SyncthingConfig::Reach& reach() const { return reach_; }

    // Starts it (making its home the first time); ready() follows once its API answers.
    void start();
    // Stops it and does not start it again; stopped() follows.
    void stop();
    bool isReady() const { return client_ != nullptr; }
    // Its API, while it is ready.
    SyncthingClient* client() const { return client_.get(); }
    const QString& home() const { return home_; }
    qint64 processId() const;

    // The last lines it printed: what a failure shows.
    QString recentOutput() const { return recentOutput_.join(u'\n'); }

    static constexpr double firstRestartDelay = 1.0;
    static constexpr double lastRestartDelay = 60.0;

signals:
    void ready();
    // It stopped: asked to, or by itself (a restart then follows).
    void stopped();
    // It could not be started; `reason` says why, for the log and the screen.
    void failed(const QString& reason);

private:
    void generateHome();
    void launch();
    void waitUntilAnswering(int triesLeft);
    void processFinished();
    void fail(const QString& reason);
    void readOutput();

    QString home_;
    SyncthingConfig::Reach reach_;
    std::unique_ptr<QProcess> process_;
    std::unique_ptr<SyncthingClient> client_;
    // The API of a start that has not answered yet.
    std::unique_ptr<SyncthingClient> starting_;
    bool wanted_ = false;
    double restartDelay_ = firstRestartDelay;
    // Tells a restart that is due from one that a stop or a later start made obsolete.
    quint64 generation_ = 0;
    QStringList recentOutput_;
};
