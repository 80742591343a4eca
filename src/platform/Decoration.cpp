#include "platform/Decoration.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {
const char* const decorationProperty = "tesselDecoration";

// Every widget has its place in the accessibility tree under its parent; a decoration keeps it,
// but says it cannot be seen or focused, which is what screen readers skip.
class DecorationAccessible : public QAccessibleWidget {
public:
    explicit DecorationAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Graphic)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        state.focusable = false;
        return state;
    }
};

QAccessibleInterface* createAccessibleInterface(const QString&, QObject* object)
{
    if (object && object->isWidgetType() && object->property(decorationProperty).toBool())
        return new DecorationAccessible(static_cast<QWidget*>(object));
    return nullptr;
}
} // namespace

namespace Decoration {

void hideFromAssistiveTechnologies(QWidget* widget)
{
    static const bool installed = [] {
        QAccessible::installFactory(createAccessibleInterface);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(decorationProperty, true);
}

} // namespace Decoration
