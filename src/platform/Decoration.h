#pragma once

class QWidget;

// Pictures that only decorate, such as a sign beside a text that says the same: screen readers
// and other assistive technologies pass over them.
namespace Decoration {

// Call before the widget is first shown; assistive technologies then meet it as invisible.
void hideFromAssistiveTechnologies(QWidget* widget);

} // namespace Decoration
