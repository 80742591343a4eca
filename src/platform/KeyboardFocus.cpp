#include "platform/KeyboardFocus.h"

#include "platform/MainQueue.h"

#include <QPointer>
#include <QWidget>

namespace KeyboardFocus {

void requestAfter(QWidget* widget, double seconds)
{
    MainQueue::asyncAfter(seconds, [target = QPointer<QWidget>(widget)] {
        // A widget hidden meanwhile (its sheet closed, its screen left) would take the focus
        // away from where it went back to and keep it where nothing can be typed.
        if (target && target->isVisible())
            target->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace KeyboardFocus
