/*
 * Raises an accessibility alert for a widget, and does nothing for null or when no assistive
 * technology is active.
 */
#include "platform/ScreenReader.h"

#include <QAccessible>
#include <QWidget>

namespace ScreenReader {

void announce(QWidget* widget)
{
    if (!widget || !QAccessible::isActive())
        return;
    QAccessibleEvent event(widget, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

} // namespace ScreenReader
