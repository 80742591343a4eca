/*
 * Starts a dbus-daemon on a configuration written into a temporary folder, and keeps the address
 * it prints. startService() connects to that bus and exports this object under the standard
 * notification name and path, so its slots answer Notify and CloseNotification calls by recording
 * them. invokeAction() emits ActionInvoked as a click would. The destructor drops the server
 * connection, then stops the daemon.
 */
#include "support/PrivateNotificationService.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>

namespace {
// One fixed name lets the destructor disconnect the connection that startService() opened.
const QString serverConnection = QStringLiteral("notification-service");

// A session bus that knows no services to start: the desktop's own notification daemon (dunst,
// xfce4-notifyd…) is never started on it when a test asks for notifications with none there.
constexpr char busConfiguration[] = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";
} // namespace

PrivateNotificationService::PrivateNotificationService()
{
    QFile configuration(folder_.filePath(QStringLiteral("bus.conf")));
    // On any failure the constructor returns early and address_ stays empty, which address()
    // reports to the test.
    if (!folder_.isValid() || !configuration.open(QIODevice::WriteOnly) ||
        configuration.write(busConfiguration) < 0)
        return;
    configuration.close();
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=") + configuration.fileName(),
                   QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    // With --print-address=1 the daemon writes its address to standard output, which is read
    // below.
    if (!daemon_.waitForStarted(10'000))
        return;
    // The address is the first line the daemon prints, once it listens.
    while (!daemon_.canReadLine() && daemon_.waitForReadyRead(10'000)) {
    }
    // If no line arrived before a wait ran out, readLine yields nothing and the address stays
    // empty.
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
}

PrivateNotificationService::~PrivateNotificationService()
{
    // The server connection is closed before the bus it uses is terminated.
    QDBusConnection::disconnectFromBus(serverConnection);
    daemon_.terminate();
    daemon_.waitForFinished(10'000);
}

QDBusConnection PrivateNotificationService::clientConnection(const QString& name)
{
    return QDBusConnection::connectToBus(address_, name);
}

bool PrivateNotificationService::startService()
{
    QDBusConnection bus = QDBusConnection::connectToBus(address_, serverConnection);
    return bus.isConnected() &&
           bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                              QDBusConnection::ExportAllSlots |
                                  QDBusConnection::ExportAllSignals) &&
           bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

uint PrivateNotificationService::Notify(const QString& appName, uint replacesId,
                                        const QString& appIcon, const QString& summary,
                                        const QString& body, const QStringList& actions,
                                        const QVariantMap& hints, int expireTimeout)
{
    Q_UNUSED(appName);
    Q_UNUSED(appIcon);
    Q_UNUSED(expireTimeout);
    // A nonzero replacesId keeps that id; otherwise ids count up from 1. The first two new
    // notifications get 1 and 2, and replacing 1 returns 1 again.
    const uint id = replacesId ? replacesId : ++lastId_;
    shown_.push_back({id, summary, body, actions, hints, replacesId});
    return id;
}

void PrivateNotificationService::CloseNotification(uint id)
{
    closed_.push_back(id);
    // The signal reaches clients because startService() exports all signals.
    emit NotificationClosed(id, 3);
}

QStringList PrivateNotificationService::GetCapabilities()
{
    return {QStringLiteral("actions"), QStringLiteral("body")};
}

// QtDBus sends the non-const reference parameters back as extra reply values after the returned
// name.
QString PrivateNotificationService::GetServerInformation(QString& vendor, QString& version,
                                                         QString& protocolVersion)
{
    vendor = QStringLiteral("tests");
    version = QStringLiteral("1");
    protocolVersion = QStringLiteral("1.2");
    return QStringLiteral("notifications of the tests");
}

void PrivateNotificationService::invokeAction(uint id, const QString& action)
{
    emit ActionInvoked(id, action);
}
