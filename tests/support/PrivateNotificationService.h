#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include <vector>

// A D-Bus session bus of the test's own (dbus-daemon, ended with the object) and, on it, a
// notification service that writes down what it is asked to show or close, instead of the
// desktop's.
class PrivateNotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Shown {
        uint id;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        uint replacedId;
    };

    PrivateNotificationService();
    ~PrivateNotificationService() override;

    // The bus's address; empty when dbus-daemon could not be started.
    QString address() const { return address_; }
    // A connection of the application's side to the bus (one name per call).
    QDBusConnection clientConnection(const QString& name);
    // Takes the service's name on the bus (the bus starts without a notification service).
    bool startService();

    const std::vector<Shown>& shown() const { return shown_; }
    const std::vector<uint>& closed() const { return closed_; }
    // The user clicks the notification `id`.
    void invokeAction(uint id, const QString& action = QStringLiteral("default"));

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& hints, int expireTimeout);
    void CloseNotification(uint id);
    QStringList GetCapabilities();
    QString GetServerInformation(QString& vendor, QString& version, QString& protocolVersion);

signals:
    void ActionInvoked(uint id, const QString& actionKey);
    void NotificationClosed(uint id, uint reason);

private:
    QTemporaryDir folder_;
    QProcess daemon_;
    QString address_;
    std::vector<Shown> shown_;
    std::vector<uint> closed_;
    uint lastId_ = 0;
};
