#pragma once

#include <QString>

class QWidget;

// Types `keys` into `widget` as a user would: "\n" presses Return, "\r" Shift+Return, "\b"
// Backspace, every other character is typed as it is.
void typeKeys(QWidget* widget, const QString& keys);
