#pragma once

class QWidget;

// What a screen reader should say without the user moving to it.
namespace ScreenReader {

// Has assistive technologies read out `widget` (a notice or an error line that just appeared) as
// an alert, wherever the keyboard focus is.
void announce(QWidget* widget);

} // namespace ScreenReader
