#pragma once

#include <QObject>

// Tells the application's screens when it comes to the foreground, so they can refresh what may
// have changed while the user was away (notes expire in the meantime).
//
// didBecomeActive() is emitted on every transition to the active state, including the first one
// after launch, provided the instance exists by then: create it (call instance()) after the
// application object and before showing the first window.
class AppActivation : public QObject {
    Q_OBJECT
public:
    // The one instance, owned by the application object; it is created on first use.
    static AppActivation& instance();

    // Emits didBecomeActive() as if the application had just come to the foreground.
    void notifyDidBecomeActive();

signals:
    void didBecomeActive();

private:
    explicit AppActivation(QObject* parent);
    void applicationStateChanged(Qt::ApplicationState state);

    // Starts as not active so that the first activation after launch counts as a transition.
    Qt::ApplicationState lastState_ = Qt::ApplicationInactive;
};
