#pragma once

#include "sync/SyncthingConfig.h"

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class ModelContext;
class QTimer;
class SyncEngine;
class SyncLedger;
class SyncthingClient;
class SyncthingInstance;

// A computer the notes are synchronised with.
struct PairedComputer {
    QString id; // its Syncthing device ID
    QString name;
    QStringList addresses;
    bool connected = false;
    // How many changes it has still to receive from this computer; nothing while unknown.
    std::optional<qint64> changesToGo;
    QDateTime lastSeen;
};

// A computer that added this one and waits to be accepted.
struct ComputerRequest {
    QString id;
    QString name;
    QString address;
};

// Synchronisation as the user turns it on and off: the application's own Syncthing, sharing one
// folder with the computers the user paired, and the engine that keeps the store and the folder
// together. Off by default; while off, no Syncthing runs. Its settings live in the store.
class SyncService : public QObject {
    Q_OBJECT
public:
    enum class State { Off, NotInstalled, Starting, Running, Failed };

    // `dataFolder`: where the store lives; Syncthing's home and the synced folder go inside.
    SyncService(ModelContext& context, SyncLedger& ledger, QString dataFolder,
                QObject* parent = nullptr);
    ~SyncService() override;

    // Starts what the settings say: the engine when the folder exists, Syncthing when sync is on.
    void start();

    bool isEnabled() const;
    void setEnabled(bool enabled);
    bool isOverTheInternet() const;
    void setOverTheInternet(bool overTheInternet);
    // For tests: discovery and relay servers of their own instead of Syncthing's, the address
    // to listen on, and whether computers may connect directly (else through the relays alone).
    void setServers(const QStringList& discoveryServers, const QStringList& relayAddresses,
                    const QString& listenHost = {}, bool directConnections = true);

    State state() const { return state_; }
    QString failure() const { return failure_; }

    QString computerName() const;
    // Empty until Syncthing has answered once (it is remembered from then on).
    QString computerId() const;
    // The addresses another computer can reach this one at, with the port.
    QStringList addresses() const;
    int listenPort() const;

    QList<PairedComputer> computers() const { return computers_; }
    QList<ComputerRequest> requests() const { return requests_; }

    using Done = std::function<void(const QString& error)>;
    // Pairs a computer by its ID, reachable at `address` as well as wherever discovery finds it
    // (empty for discovery only). `done` gets an empty text, or why it could not be done.
    void addComputer(const QString& id, const QString& address, Done done = {});
    void removeComputer(const QString& id, Done done = {});
    void acceptRequest(const QString& id, Done done = {});
    void ignoreRequest(const QString& id);

    // While sync is on; null otherwise.
    SyncEngine* engine() const { return engine_.get(); }
    SyncthingInstance* instance() const { return instance_.get(); }
    QString syncedFolder() const;
    // The synced folder of the application data folder `dataFolder`.
    static QString syncedFolderIn(const QString& dataFolder);
    QString syncthingHome() const;

    // A device ID as people write it (dashes or not, spaces, any case), written as Syncthing
    // does; nothing for a text that cannot be one.
    static std::optional<QString> normalizedComputerId(const QString& text);
    // An address as people write it ("host:port", "tcp://host:port", "quic://host:port"), as
    // Syncthing takes it; nothing for one it cannot use.
    static std::optional<QString> normalizedAddress(const QString& text);

    static const QString folderId;

signals:
    // Anything the synchronization page shows has changed.
    void changed();

private:
    // Syncthing's API while the instance runs and answers; null otherwise.
    SyncthingClient* runningClient() const;
    void startEngine();
    void startSyncthing();
    void stopSyncthing();
    void syncthingReady();
    void configureFolder(const QStringList& deviceIds, Done done = {});
    void refreshStatus();
    void eventArrived(const QString& type, const QJsonObject& data);
    void setState(State state, const QString& failure = {});
    SyncthingConfig::Reach reach() const;
    QString setting(const QString& key) const;
    void setSetting(const QString& key, const QString& value);

    ModelContext& context_;
    SyncLedger& ledger_;
    QString dataFolder_;
    std::unique_ptr<SyncEngine> engine_;
    std::unique_ptr<SyncthingInstance> instance_;
    QTimer* statusTimer_;
    State state_ = State::Off;
    QString failure_;
    QList<PairedComputer> computers_;
    QList<ComputerRequest> requests_;
    QStringList discoveryServers_;
    QStringList relayAddresses_;
    QString listenHost_;
    bool directConnections_ = true;
};
