#include "platform/KeyboardFocus.h"

#include "platform/MainQueue.h"

#include <QPointer>
#include <QWidget>

namespace KeyboardFocus {

void requestAfter(QWidget* widget, double seconds)
{
    MainQueue::asyncAfter(seconds, [target = QPointer<QWidget>(widget)] {
        // A widget hidden meanwhile (its sheet closed, its screen left) would take the focus
        // away from where it went back to and keep it where nothing can be typed. A window
        // closed meanwhile gives it the focus when it is shown again.
        if (target && target->isVisibleTo(target->window()))
            target->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace KeyboardFocus
