#include "platform/AppActivation.h"

#include <QGuiApplication>
#include <QPointer>

AppActivation& AppActivation::instance()
{
    // A guarded pointer rather than a static object: the instance dies with its application
    // object, and a later application object (as in tests) gets a fresh one.
    static QPointer<AppActivation> shared;
    if (!shared)
        shared = new AppActivation(QCoreApplication::instance());
    return *shared;
}

AppActivation::AppActivation(QObject* parent)
    : QObject(parent)
{
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::applicationStateChanged, this,
                &AppActivation::applicationStateChanged);
    }
}

void AppActivation::notifyDidBecomeActive()
{
    emit didBecomeActive();
}

void AppActivation::applicationStateChanged(Qt::ApplicationState state)
{
    const Qt::ApplicationState previous = lastState_;
    lastState_ = state;
    // Some platforms repeat the active state; only a change from another state is a return.
    if (state == Qt::ApplicationActive && previous != Qt::ApplicationActive)
        notifyDidBecomeActive();
}
