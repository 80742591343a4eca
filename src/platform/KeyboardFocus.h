#pragma once

class QWidget;

namespace KeyboardFocus {

// Gives `widget` the keyboard focus `seconds` from now, as an editor does shortly after its
// screen appears; nothing happens when the widget is gone or hidden by then.
void requestAfter(QWidget* widget, double seconds);

} // namespace KeyboardFocus
