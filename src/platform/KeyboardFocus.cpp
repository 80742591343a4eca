#include "platform/KeyboardFocus.h"

#include "platform/MainQueue.h"

#include <QPointer>
#include <QWidget>

namespace KeyboardFocus {

void requestAfter(QWidget* widget, double seconds)
{
    MainQueue::asyncAfter(seconds, [target = QPointer<QWidget>(widget)] {
        if (target)
            target->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace KeyboardFocus
