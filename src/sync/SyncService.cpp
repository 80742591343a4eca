/*
 * Runs synchronisation for one store. Its settings (on or off, reach over the internet, listen
 * port, Syncthing's device id) are kept through the ledger. It starts the SyncEngine that keeps
 * the synced folder in step with the store, and it starts and drives a Syncthing process through
 * its REST client. Once Syncthing is ready, a chain of requests learns its id, shares the folder
 * with the paired computers and then follows events: folder events go to the engine, and device
 * events refresh the list of paired computers. Each asynchronous reply first checks a QPointer to
 * the service, and many also check that Syncthing still runs, because stopSyncthing may drop the
 * instance while a request is out.
 */
#include "sync/SyncService.h"

#include "sync/Logging.h"
#include "sync/SyncEngine.h"
#include "sync/SyncLedger.h"
#include "sync/SyncthingClient.h"
#include "sync/SyncthingInstance.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QNetworkInterface>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTcpServer>
#include <QTimer>
#include <QUrl>

// The folder's id in Syncthing's configuration, and the one every scan, completion request and
// event is matched against.
const QString SyncService::folderId = QStringLiteral("tessel-notes");

namespace {
const QString enabledKey = QStringLiteral("enabled");
const QString internetKey = QStringLiteral("overTheInternet");
const QString listenPortKey = QStringLiteral("listenPort");
const QString deviceIdKey = QStringLiteral("deviceId");
// In milliseconds: ten seconds between status refreshes while Syncthing runs.
constexpr int statusInterval = 10'000;
// The most files one scan request names; more, and the whole folder is scanned.
constexpr qsizetype longestScanList = 200;

// A port for other computers to reach this one at, the same from start to start: one nothing
// listens on now, away from Syncthing's own 22000.
int choosePort()
{
    // Up to 50 random ports in 22100 to 22999 are tried, since bounded(900) gives 0 to 899. Each
    // probe closes when it goes out of scope, so a port is only known to have been free at that
    // moment.
    for (int attempt = 0; attempt < 50; ++attempt) {
        const int port = 22100 + QRandomGenerator::global()->bounded(900);
        QTcpServer probe;
        if (probe.listen(QHostAddress::AnyIPv4, static_cast<quint16>(port)))
            return port;
    }
    // When all 50 attempts fail, the start of the range is used anyway.
    return 22100;
}

QJsonObject merged(QJsonObject base, const QJsonObject& over)
{
    // Keys of `over` replace those of `base`, so the settings given here win over Syncthing's
    // defaults, and any other default is kept.
    for (auto it = over.begin(); it != over.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

QString encoded(const QString& text)
{
    // Percent-encodes device ids and other text before they go into REST paths and queries.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}
} // namespace

SyncService::SyncService(ModelContext& context, SyncLedger& ledger, QString dataFolder, QObject* parent)
    : QObject(parent)
    , context_(context)
    , ledger_(ledger)
    , dataFolder_(std::move(dataFolder))
    , statusTimer_(new QTimer(this))
{
    statusTimer_->setInterval(statusInterval);
    // The timer starts only once the folder is configured, and it stops together with Syncthing.
    connect(statusTimer_, &QTimer::timeout, this, &SyncService::refreshStatus);
}

SyncService::~SyncService() = default;

SyncthingClient* SyncService::runningClient() const
{
    return instance_ ? instance_->client() : nullptr;
}

QString SyncService::syncedFolder() const
{
    return syncedFolderIn(dataFolder_);
}

QString SyncService::syncedFolderIn(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("synced"));
}

QString SyncService::syncthingHome() const
{
    return QDir(dataFolder_).filePath(QStringLiteral("syncthing"));
}

QString SyncService::setting(const QString& key) const
{
    return ledger_.setting(key);
}

void SyncService::setSetting(const QString& key, const QString& value)
{
    try {
        // A failed save is only logged and the caller goes on, so setEnabled, for example, still
        // starts Syncthing.
        ledger_.setSetting(key, value);
    } catch (const StoreError& error) {
        qCWarning(lcSync).noquote() << "a synchronisation setting could not be saved:" << error.printedForm();
    }
}

void SyncService::start()
{
    // Once sync has been on, the folder stays in step with the store also while it is off: the
    // files of a note whose time is up go even then.
    if (QDir(syncedFolder()).exists() || isEnabled())
        startEngine();
    // Syncthing runs only while sync is enabled; the engine may run without it.
    if (isEnabled())
        startSyncthing();
}

bool SyncService::isEnabled() const
{
    // Any stored text other than "1", the empty one included, reads as off.
    return setting(enabledKey) == QLatin1String("1");
}

void SyncService::setEnabled(bool enabled)
{
    // Returns early only when the setting already matches and Syncthing's presence matches it too.
    // Enabling again when no instance exists, for example after NotInstalled, retries the start.
    if (enabled == isEnabled() && (enabled ? instance_ != nullptr : instance_ == nullptr))
        return;
    // Saved before stopping, so that stopSyncthing sees the new value and picks Off rather than
    // Starting.
    setSetting(enabledKey, enabled ? QStringLiteral("1") : QStringLiteral("0"));
    if (enabled) {
        startEngine();
        startSyncthing();
    } else {
        stopSyncthing();
    }
    emit changed();
}

bool SyncService::isOverTheInternet() const
{
    return setting(internetKey) == QLatin1String("1");
}

void SyncService::setOverTheInternet(bool overTheInternet)
{
    if (overTheInternet == isOverTheInternet())
        return;
    setSetting(internetKey, overTheInternet ? QStringLiteral("1") : QStringLiteral("0"));
    // The reach is written into the configuration before a start: a restart applies it.
    if (instance_) {
        // Sync is still enabled here, so stopSyncthing leaves the state at Starting until the new
        // instance reports.
        stopSyncthing();
        startSyncthing();
    }
    emit changed();
}

void SyncService::setServers(const QStringList& discoveryServers, const QStringList& relayAddresses,
                             const QString& listenHost, bool directConnections)
{
    // Only stored here: they reach Syncthing through reach() at the next startSyncthing.
    discoveryServers_ = discoveryServers;
    relayAddresses_ = relayAddresses;
    listenHost_ = listenHost;
    directConnections_ = directConnections;
}

int SyncService::listenPort() const
{
    // 0 until startSyncthing first stores a chosen port; stored text that is not a number also
    // reads as 0.
    return setting(listenPortKey).toInt();
}

SyncthingConfig::Reach SyncService::reach() const
{
    SyncthingConfig::Reach reach;
    reach.listenPort = listenPort();
    reach.overTheInternet = isOverTheInternet();
    reach.discoveryServers = discoveryServers_;
    reach.relayAddresses = relayAddresses_;
    // An empty host leaves reach.listenHost unset.
    if (!listenHost_.isEmpty())
        reach.listenHost = listenHost_;
    reach.directConnections = directConnections_;
    return reach;
}

QString SyncService::computerName() const
{
    return QSysInfo::machineHostName();
}

QString SyncService::computerId() const
{
    return setting(deviceIdKey);
}

QStringList SyncService::addresses() const
{
    QStringList found;
    const QString port = QString::number(listenPort());
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.isLoopback() || address.isLinkLocal() || address.isNull())
            continue;
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            found << QStringLiteral("tcp://%1:%2").arg(address.toString(), port);
        else if (address.protocol() == QAbstractSocket::IPv6Protocol)
            found << QStringLiteral("tcp://[%1]:%2").arg(address.toString(), port);
    }
    if (!listenHost_.isEmpty() && listenHost_ != QLatin1String("0.0.0.0"))
        found = QStringList{QStringLiteral("tcp://%1:%2").arg(listenHost_, port)};
    return found;
}

void SyncService::startEngine()
{
    // One engine for the service's life. A failed creation leaves it null, so a later call tries
    // again.
    if (engine_)
        return;
    try {
        engine_ = std::make_unique<SyncEngine>(context_, ledger_, syncedFolder());
    } catch (const StoreError& error) {
        setState(State::Failed, tr("The store cannot keep what synchronization needs: %1")
                                    .arg(error.description()));
        return;
    }
    // Syncthing leaves the application's own temporary files alone.
    QFile ignores(QDir(syncedFolder()).filePath(QStringLiteral(".stignore")));
    // Written only when absent, so an edited ignore file is kept. A failed open is passed over
    // without a word.
    if (!ignores.exists() && ignores.open(QIODevice::WriteOnly))
        ignores.write("// Written by Tessel Notes: its files on their way in.\n.tessel-*.tmp\n");
    connect(engine_.get(), &SyncEngine::folderWritten, this, [this](const QStringList& fileNames) {
        if (!instance_ || !instance_->client())
            return;
        // Those files alone, rather than the whole folder, which for many notes takes Syncthing
        // far longer than the files; past a point the whole folder is the shorter request.
        QString path = QStringLiteral("/rest/db/scan?folder=") + folderId;
        // For example, 3 names give three &sub= parameters, while 201 give none and the whole
        // folder is scanned. An empty list also names no file.
        if (fileNames.size() <= longestScanList) {
            for (const QString& name : fileNames)
                path += QStringLiteral("&sub=") + QString::fromLatin1(QUrl::toPercentEncoding(name));
        }
        instance_->client()->post(path);
    });
    // Started after the connection is made, so a folderWritten emitted from start() is not missed.
    engine_->start();
}

void SyncService::startSyncthing()
{
    if (instance_)
        return;
    // Without a Syncthing program no instance is made, so a later setEnabled(true) tries again.
    if (SyncthingInstance::programPath().isEmpty()) {
        setState(State::NotInstalled);
        return;
    }
    // The port is chosen once and stored, so later starts and addresses() keep using it.
    if (listenPort() == 0)
        setSetting(listenPortKey, QString::number(choosePort()));
    instance_ = std::make_unique<SyncthingInstance>(syncthingHome());
    // The reach is fixed before start(): server or reach changes made later apply only at the next
    // start.
    instance_->setReach(reach());
    connect(instance_.get(), &SyncthingInstance::ready, this, &SyncService::syncthingReady);
    connect(instance_.get(), &SyncthingInstance::failed, this,
            [this](const QString& reason) { setState(State::Failed, reason); });
    connect(instance_.get(), &SyncthingInstance::stopped, this, [this] {
        // Only a stop during Running is shown as Starting; a Failed state and its reason stay.
        if (state_ == State::Running)
            setState(State::Starting);
    });
    setState(State::Starting);
    instance_->start();
}

void SyncService::stopSyncthing()
{
    statusTimer_->stop();
    if (instance_) {
        instance_->stop();
        // Its process ends within seconds; the object goes with the event loop's next turn.
        instance_.release()->deleteLater();
    }
    // Cleared because nothing can refresh them until Syncthing runs again.
    computers_.clear();
    requests_.clear();
    // Starting while still enabled, which is a restart in progress; Off otherwise.
    setState(isEnabled() ? State::Starting : State::Off);
}

void SyncService::setState(State state, const QString& failure)
{
    state_ = state;
    // Each change of state replaces the failure text, so leaving Failed clears the reason.
    failure_ = failure;
    emit changed();
}

void SyncService::syncthingReady()
{
    SyncthingClient* client = runningClient();
    if (!client)
        return;
    connect(client, &SyncthingClient::eventArrived, this, &SyncService::eventArrived);
    // Too many files at once for the events to name each: every record is merged.
    connect(client, &SyncthingClient::eventsMayBeMissing, this, [this] {
        if (engine_)
            engine_->folderChanged();
    });
    // First step of a chain: Syncthing's own id, then its devices, then the folder. The state
    // becomes Running only at the end.
    client->get(QStringLiteral("/rest/system/status"),
                [this, service = QPointer<SyncService>(this)](const QJsonDocument& reply, const QString& error) {
                    // The QPointer catches a destroyed service; the instance checks catch a stop
                    // made while the request was out.
                    if (!service || !instance_ || !instance_->client())
                        return;
                    const QString myId = reply.object().value(QStringLiteral("myID")).toString();
                    if (!error.isEmpty() || myId.isEmpty()) {
                        setState(State::Failed, tr("Syncthing did not say who it is: %1").arg(error));
                        return;
                    }
                    // Stored only when it differs, which spares a store write on every start.
                    if (myId != computerId())
                        setSetting(deviceIdKey, myId);
                    instance_->client()->get(
                        QStringLiteral("/rest/config/devices"),
                        [this, service](const QJsonDocument& devices, const QString& listError) {
                            if (!service || !instance_ || !instance_->client())
                                return;
                            QStringList ids;
                            for (const QJsonValue& device : devices.array())
                                ids << device.toObject().value(QStringLiteral("deviceID")).toString();
                            // A failed list does not stop the chain: the folder is shared with the
                            // ids that were read, possibly none, and configureFolder still adds
                            // this computer.
                            if (!listError.isEmpty())
                                qCWarning(lcSync).noquote() << "the paired computers could not be read:" << listError;
                            configureFolder(ids, [this, service](const QString& folderError) {
                                if (!service)
                                    return;
                                if (!folderError.isEmpty()) {
                                    setState(State::Failed, tr("The synced folder could not be set up: %1").arg(folderError));
                                    return;
                                }
                                // Events are followed only from here on, so folderChanged() with
                                // no file name then has the engine merge every record.
                                setState(State::Running);
                                instance_->client()->followEvents();
                                statusTimer_->start();
                                refreshStatus();
                                if (engine_)
                                    engine_->folderChanged();
                            });
                        });
                });
}

void SyncService::configureFolder(const QStringList& deviceIds, Done done)
{
    SyncthingClient* client = runningClient();
    if (!client) {
        if (done)
            done(tr("Syncthing is not running."));
        return;
    }
    client->get(QStringLiteral("/rest/config/defaults/folder"),
                [this, deviceIds, done, service = QPointer<SyncService>(this)](const QJsonDocument& defaults, const QString& error) {
                    if (!service || !instance_ || !instance_->client())
                        return;
                    if (!error.isEmpty()) {
                        if (done)
                            done(error);
                        return;
                    }
                    QJsonArray devices;
                    QStringList all = deviceIds;
                    // This computer is always among the folder's devices, whatever list the caller
                    // gives.
                    if (!all.contains(computerId()))
                        all << computerId();
                    for (const QString& id : all)
                        devices.append(QJsonObject{{QStringLiteral("deviceID"), id}});
                    // Built on Syncthing's folder defaults, so any field not set here is kept. The
                    // folder sends and receives, is watched with a 1-second delay and is fully
                    // rescanned every 3600 seconds, one hour.
                    const QJsonObject folder = merged(
                        defaults.object(),
                        {{QStringLiteral("id"), folderId},
                         {QStringLiteral("label"), QStringLiteral("Tessel Notes")},
                         {QStringLiteral("path"), syncedFolder()},
                         {QStringLiteral("type"), QStringLiteral("sendreceive")},
                         {QStringLiteral("devices"), devices},
                         {QStringLiteral("fsWatcherEnabled"), true},
                         {QStringLiteral("fsWatcherDelayS"), 1},
                         {QStringLiteral("rescanIntervalS"), 3600},
                         {QStringLiteral("ignorePerms"), false},
                         {QStringLiteral("versioning"), QJsonObject{{QStringLiteral("type"), QString()}}}});
                    instance_->client()->put(QStringLiteral("/rest/config/folders/") + folderId,
                                             QJsonDocument(folder),
                                             [done](const QJsonDocument&, const QString& putError) {
                                                 // An empty putError tells done that the folder was
                                                 // saved.
                                                 if (done)
                                                     done(putError);
                                             });
                });
}

void SyncService::eventArrived(const QString& type, const QJsonObject& data)
{
    const bool ourFolder = data.value(QStringLiteral("folder")).toString() == folderId;
    // A finished item of this folder goes to the engine by its path in the folder.
    if (type == QLatin1String("ItemFinished") && ourFolder) {
        if (engine_)
            engine_->folderChanged(data.value(QStringLiteral("item")).toString());
        return;
    }
    // Changes to devices, pending requests, the configuration or this folder's completion refresh
    // the status; other events are dropped.
    if (type == QLatin1String("DeviceConnected") || type == QLatin1String("DeviceDisconnected") ||
        type == QLatin1String("PendingDevicesChanged") || type == QLatin1String("ConfigSaved") ||
        (type == QLatin1String("FolderCompletion") && ourFolder))
        refreshStatus();
}

void SyncService::refreshStatus()
{
    SyncthingClient* client = runningClient();
    if (!client)
        return;
    const QPointer<SyncService> service(this);
    // Pending requests are read apart from the devices, so each list updates when its own reply
    // arrives.
    client->get(QStringLiteral("/rest/cluster/pending/devices"),
                [this, service](const QJsonDocument& reply, const QString& error) {
                    if (!service || !error.isEmpty())
                        return;
                    QList<ComputerRequest> requests;
                    const QJsonObject pending = reply.object();
                    // The reply's keys are the ids of the computers asking to pair.
                    for (auto it = pending.begin(); it != pending.end(); ++it) {
                        const QJsonObject request = it.value().toObject();
                        requests << ComputerRequest{it.key(), request.value(QStringLiteral("name")).toString(),
                                                    request.value(QStringLiteral("address")).toString()};
                    }
                    requests_ = requests;
                    emit changed();
                });
    client->get(QStringLiteral("/rest/config/devices"), [this, service](const QJsonDocument& reply, const QString& error) {
        if (!service || !error.isEmpty() || !instance_ || !instance_->client())
            return;
        QList<PairedComputer> computers;
        for (const QJsonValue& value : reply.array()) {
            const QJsonObject device = value.toObject();
            PairedComputer computer;
            computer.id = device.value(QStringLiteral("deviceID")).toString();
            // This computer is among the folder's devices but is not listed as paired.
            if (computer.id == computerId())
                continue;
            computer.name = device.value(QStringLiteral("name")).toString();
            for (const QJsonValue& address : device.value(QStringLiteral("addresses")).toArray())
                computer.addresses << address.toString();
            // What was known before stays until the new answers arrive.
            for (const PairedComputer& known : std::as_const(computers_)) {
                if (known.id == computer.id) {
                    computer.connected = known.connected;
                    computer.changesToGo = known.changesToGo;
                    computer.lastSeen = known.lastSeen;
                }
            }
            computers << computer;
        }
        computers_ = computers;
        emit changed();
        // The follow-up requests go out only after computers_ is replaced, so their answers fill
        // the new list. A computer that disappears in the meantime simply gets no update.
        SyncthingClient* client = instance_->client();
        client->get(QStringLiteral("/rest/system/connections"), [this, service](const QJsonDocument& reply, const QString& error) {
            if (!service || !error.isEmpty())
                return;
            // A computer missing from the connections reads as not connected.
            const QJsonObject connections = reply.object().value(QStringLiteral("connections")).toObject();
            for (PairedComputer& computer : computers_)
                computer.connected = connections.value(computer.id).toObject().value(QStringLiteral("connected")).toBool();
            emit changed();
        });
        client->get(QStringLiteral("/rest/stats/device"), [this, service](const QJsonDocument& reply, const QString& error) {
            if (!service || !error.isEmpty())
                return;
            const QJsonObject stats = reply.object();
            for (PairedComputer& computer : computers_) {
                // An unreadable date also becomes an empty QDateTime, the same as never seen.
                const QDateTime seen = QDateTime::fromString(
                    stats.value(computer.id).toObject().value(QStringLiteral("lastSeen")).toString(), Qt::ISODateWithMs);
                // Syncthing says the year 1970 for "never".
                computer.lastSeen = seen.isValid() && seen.date().year() > 1970 ? seen : QDateTime();
            }
            emit changed();
        });
        for (const PairedComputer& computer : std::as_const(computers_)) {
            const QString id = computer.id;
            client->get(QStringLiteral("/rest/db/completion?folder=%1&device=%2").arg(folderId, encoded(id)),
                        [this, service, id](const QJsonDocument& reply, const QString& error) {
                            if (!service)
                                return;
                            for (PairedComputer& known : computers_) {
                                if (known.id != id)
                                    continue;
                                if (error.isEmpty())
                                    known.changesToGo = qint64(reply.object().value(QStringLiteral("needItems")).toDouble() +
                                                               reply.object().value(QStringLiteral("needDeletes")).toDouble());
                                else
                                    known.changesToGo.reset();
                            }
                            emit changed();
                        });
        }
    });
}

std::optional<QString> SyncService::normalizedComputerId(const QString& text)
{
    // Accepts any case with spaces or hyphens. It must come to 56 characters of A to Z and 2 to 7,
    // then is regrouped as eight groups of seven joined by hyphens; 55 characters, or a 0, 1, 8 or
    // 9, fail.
    QString compact = text.toUpper();
    compact.remove(QRegularExpression(QStringLiteral("[\\s-]")));
    static const QRegularExpression form(QStringLiteral("^[A-Z2-7]{56}$"));
    if (!form.match(compact).hasMatch())
        return std::nullopt;
    QStringList groups;
    for (int i = 0; i < 56; i += 7)
        groups << compact.mid(i, 7);
    return groups.join(u'-');
}

std::optional<QString> SyncService::normalizedAddress(const QString& text)
{
    QString address = text.trimmed();
    if (address.isEmpty())
        return std::nullopt;
    if (!address.contains(QStringLiteral("://")))
        address.prepend(QStringLiteral("tcp://"));
    const QUrl url(address, QUrl::StrictMode);
    static const QStringList schemes{QStringLiteral("tcp"), QStringLiteral("tcp4"), QStringLiteral("tcp6"),
                                     QStringLiteral("quic"), QStringLiteral("quic4"), QStringLiteral("quic6")};
    // Rejects other schemes, a missing host or port, any path (a trailing slash included), a query
    // and user info.
    if (!url.isValid() || !schemes.contains(url.scheme()) || url.host().isEmpty() || url.port() <= 0 ||
        !url.path().isEmpty() || url.hasQuery() || !url.userInfo().isEmpty())
        return std::nullopt;
    return url.toString();
}

void SyncService::addComputer(const QString& idText, const QString& addressText, Done done)
{
    // done gets an empty text on success and a message otherwise; a null done is skipped.
    const auto reply = [done](const QString& error) {
        if (done)
            done(error);
    };
    const std::optional<QString> id = normalizedComputerId(idText);
    if (!id) {
        reply(tr("That is not a computer ID: it has 56 letters and digits, in groups of seven."));
        return;
    }
    // Compared with the id Syncthing gave this computer, as stored in the settings.
    if (*id == computerId()) {
        reply(tr("That is this computer's own ID."));
        return;
    }
    // "dynamic" lets Syncthing find the computer itself; an address given by the user goes first.
    QStringList addresses{QStringLiteral("dynamic")};
    if (!addressText.trimmed().isEmpty()) {
        const std::optional<QString> address = normalizedAddress(addressText);
        if (!address) {
            reply(tr("That is not an address Syncthing can use: write it as tcp://host:port."));
            return;
        }
        addresses.prepend(*address);
    }
    // Checked after the text, so a malformed id or address is reported even while sync is stopped.
    SyncthingClient* client = runningClient();
    if (!client) {
        reply(tr("Synchronization is not running."));
        return;
    }
    const QPointer<SyncService> service(this);
    client->get(QStringLiteral("/rest/config/defaults/device"), [this, service, id = *id, addresses, reply](const QJsonDocument& defaults, const QString& error) {
        if (!service || !instance_ || !instance_->client())
            return;
        if (!error.isEmpty()) {
            reply(error);
            return;
        }
        QJsonObject device = merged(defaults.object(), {{QStringLiteral("deviceID"), id},
                                                        {QStringLiteral("addresses"), QJsonArray::fromStringList(addresses)},
                                                        {QStringLiteral("autoAcceptFolders"), false},
                                                        {QStringLiteral("introducer"), false}});
        // A computer that asked to pair keeps the name it sent.
        for (const ComputerRequest& request : std::as_const(requests_)) {
            if (request.id == id)
                device.insert(QStringLiteral("name"), request.name);
        }
        instance_->client()->put(QStringLiteral("/rest/config/devices/") + encoded(id), QJsonDocument(device),
                                 [this, service, id, reply](const QJsonDocument&, const QString& putError) {
                                     if (!service)
                                         return;
                                     if (!putError.isEmpty()) {
                                         reply(tr("Syncthing refused the computer: %1").arg(putError));
                                         return;
                                     }
                                     // configureFolder replaces the folder's device list, so the
                                     // new computer is listed together with every paired one,
                                     // which would otherwise stop sharing.
                                     QStringList ids{id};
                                     for (const PairedComputer& computer : std::as_const(computers_))
                                         ids << computer.id;
                                     configureFolder(ids, [this, service, reply](const QString& folderError) {
                                         if (!service)
                                             return;
                                         refreshStatus();
                                         // An empty folderError reports that the computer was
                                         // added.
                                         reply(folderError);
                                     });
                                 });
    });
}

void SyncService::acceptRequest(const QString& id, Done done)
{
    // Adding with no address uses "dynamic" alone; the name comes from the pending request when
    // one matches.
    addComputer(id, {}, std::move(done));
}

void SyncService::ignoreRequest(const QString& id)
{
    if (SyncthingClient* client = runningClient()) {
        client->remove(QStringLiteral("/rest/cluster/pending/devices?device=") + encoded(id));
        // Dropped from the local list at once, without waiting for Syncthing's answer.
        requests_.removeIf([&id](const ComputerRequest& request) { return request.id == id; });
        emit changed();
    }
}

void SyncService::removeComputer(const QString& id, Done done)
{
    SyncthingClient* client = runningClient();
    if (!client) {
        if (done)
            done(tr("Synchronization is not running."));
        return;
    }
    // This computer is never in computers_; configureFolder adds it back.
    QStringList remaining;
    for (const PairedComputer& computer : std::as_const(computers_)) {
        if (computer.id != id)
            remaining << computer.id;
    }
    const QPointer<SyncService> service(this);
    // The folder first, so that nothing more is sent to it; then the computer itself.
    configureFolder(remaining, [this, service, id, done](const QString& error) {
        if (!service || !instance_ || !instance_->client())
            return;
        if (!error.isEmpty()) {
            if (done)
                done(error);
            return;
        }
        instance_->client()->remove(QStringLiteral("/rest/config/devices/") + encoded(id),
                                    [this, service, done](const QJsonDocument&, const QString& removeError) {
                                        if (!service)
                                            return;
                                        // Refreshed whether or not the removal succeeded, so the
                                        // list shows what Syncthing now holds.
                                        refreshStatus();
                                        if (done)
                                            done(removeError);
                                    });
    });
}
