#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

class QDBusPendingCallWatcher;

// Notifications in the desktop's own notification area, through the freedesktop notification
// service on the session bus. Each carries a key of the caller's (a note's id) and one action;
// where there is no bus or no service, nothing is shown and nothing fails.
class DesktopNotifications : public QObject {
    Q_OBJECT
public:
    explicit DesktopNotifications(QDBusConnection bus = QDBusConnection::sessionBus(),
                                  QObject* parent = nullptr);

    // Shows `summary` (plain text: the service may read markup in the body, so there is none),
    // with `actionLabel` as its one action; then says whether it was shown (delivered) or not
    // (failed: no bus, no service, or the service refused). A second notification with the same
    // key, once the first was delivered, replaces it.
    void show(const QString& key, const QString& summary, const QString& actionLabel);
    // Whether there is a session bus to ask; without one no notification can ever be shown.
    bool isAvailable() const { return bus_.isConnected(); }
    // Takes the notification with `key` away, if it is still shown.
    void withdraw(const QString& key);
    // Whether a notification with `key` was shown and is not closed yet, as far as we know.
    bool isShown(const QString& key) const { return ids_.contains(key); }

    static constexpr char service[] = "org.freedesktop.Notifications";
    static constexpr char path[] = "/org/freedesktop/Notifications";

signals:
    void delivered(const QString& key);
    void failed(const QString& key);
    // The user clicked the notification with `key` or its action.
    void activated(const QString& key);

private slots:
    void actionInvoked(uint id, const QString& action);
    void notificationClosed(uint id, uint reason);

private:
    void shown(const QString& key, QDBusPendingCallWatcher* call);

    QDBusConnection bus_;
    // The service's id of each notification shown, by key.
    QHash<QString, uint> ids_;
    // Keys shown whose id the service has not given yet, and those of them withdrawn meanwhile.
    QSet<QString> pending_;
    QSet<QString> withdrawnWhilePending_;
};
