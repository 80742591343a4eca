#pragma once

#include <QString>

class QWidget;

// Types `keys` into `widget` as a user would: "\n" presses Return, "\r" Shift+Return, "\b"
// Backspace, every other character is typed as it is.
void typeKeys(QWidget* widget, const QString& keys);

// Clicks the button named `buttonName` ("alertAcceptButton", "alertDestructiveButton",
// "alertCancelButton") in the alert shown over `within`'s window; false when none is shown.
bool answerAlert(QWidget* within, const char* buttonName);
