/*
 * Talks to the freedesktop notification service asynchronously. show sends Notify and marks the
 * key pending; shown stores the id from the reply by key; withdraw sends CloseNotification for
 * that id. A withdraw made while Notify is still pending is remembered and carried out once the id
 * arrives. The service's ActionInvoked and NotificationClosed signals are matched back to keys
 * through the id table: the first emits activated, and the second forgets the closed notification.
 */
#include "platform/DesktopNotifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {
constexpr char interface[] = "org.freedesktop.Notifications";
const QString applicationName = QStringLiteral("Tessel Notes");
const QString desktopEntry = QStringLiteral("app.tesselnotes.TesselNotes");
// The action the service runs when the notification itself is clicked; some services show it
// as no button, so the same action is offered as a button too.
const QString defaultAction = QStringLiteral("default");
const QString openAction = QStringLiteral("open");
} // namespace

DesktopNotifications::DesktopNotifications(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , bus_(std::move(bus))
{
    if (!bus_.isConnected())
        return;
    // These subscriptions hear about every notification of the service. Ids not held in ids_ find
    // no match in the slots and are ignored.
    bus_.connect(QLatin1String(service), QLatin1String(path), QLatin1String(interface),
                 QStringLiteral("ActionInvoked"), this, SLOT(actionInvoked(uint, QString)));
    bus_.connect(QLatin1String(service), QLatin1String(path), QLatin1String(interface),
                 QStringLiteral("NotificationClosed"), this,
                 SLOT(notificationClosed(uint, uint)));
}

void DesktopNotifications::show(const QString& key, const QString& summary,
                                const QString& actionLabel)
{
    if (!bus_.isConnected()) {
        // Told in a later turn, as a reply from the service would be.
        QMetaObject::invokeMethod(this, [this, key] { emit failed(key); }, Qt::QueuedConnection);
        return;
    }
    QDBusMessage notify = QDBusMessage::createMethodCall(
        QLatin1String(service), QLatin1String(path), QLatin1String(interface),
        QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), desktopEntry},
                            {QStringLiteral("urgency"), QVariant::fromValue(uchar(1))}};
    // The id already stored for the key, as replaces_id, makes the service replace that
    // notification, while 0 asks for a new one. The actions are id and label pairs, and -1 leaves
    // the expiry to the service.
    notify << applicationName << ids_.value(key, 0u) << desktopEntry << summary << QString()
           << QStringList{defaultAction, actionLabel, openAction, actionLabel} << hints << -1;
    pending_.insert(key);
    // A new show cancels any withdrawal still waiting from an earlier show of the same key.
    withdrawnWhilePending_.remove(key);
    auto* call = new QDBusPendingCallWatcher(bus_.asyncCall(notify), this);
    connect(call, &QDBusPendingCallWatcher::finished, this,
            [this, key](QDBusPendingCallWatcher* finished) { shown(key, finished); });
}

void DesktopNotifications::shown(const QString& key, QDBusPendingCallWatcher* call)
{
    // deleteLater rather than delete, because the watcher is still emitting finished.
    call->deleteLater();
    pending_.remove(key);
    const QDBusPendingReply<uint> reply = *call;
    if (reply.isError()) {
        withdrawnWhilePending_.remove(key);
        emit failed(key);
        return;
    }
    // Overwrites any earlier id for the key, so later replaces and closes target the newest
    // notification.
    ids_.insert(key, reply.value());
    emit delivered(key);
    // Closing needs the id, so a withdraw made during the call can only be done now, after
    // delivered has been emitted.
    if (withdrawnWhilePending_.remove(key))
        withdraw(key);
}

void DesktopNotifications::withdraw(const QString& key)
{
    const auto found = ids_.constFind(key);
    // A key that is neither shown nor pending has nothing to take away, and the call does nothing.
    if (found == ids_.cend()) {
        if (pending_.contains(key))
            withdrawnWhilePending_.insert(key);
        return;
    }
    QDBusMessage close = QDBusMessage::createMethodCall(
        QLatin1String(service), QLatin1String(path), QLatin1String(interface),
        QStringLiteral("CloseNotification"));
    close << *found;
    // The reply is not awaited. The id is forgotten at once, so a later NotificationClosed for it
    // finds nothing to erase.
    bus_.asyncCall(close);
    ids_.erase(found);
}

void DesktopNotifications::actionInvoked(uint id, const QString& action)
{
    Q_UNUSED(action); // Its button and a click on the notification do the same.
    // ids_ is keyed by the caller's key, so finding an id takes a linear search by value; the
    // first match wins.
    for (auto it = ids_.cbegin(); it != ids_.cend(); ++it) {
        if (it.value() == id) {
            emit activated(it.key());
            return;
        }
    }
}

void DesktopNotifications::notificationClosed(uint id, uint reason)
{
    Q_UNUSED(reason);
    for (auto it = ids_.begin(); it != ids_.end(); ++it) {
        if (it.value() == id) {
            // Once the service has closed it, isShown turns false and a later show for the key
            // creates a new notification instead of replacing one.
            ids_.erase(it);
            return;
        }
    }
}
