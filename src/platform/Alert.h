#pragma once

#include <QString>

#include <functional>

class QMessageBox;
class QWidget;

// An alert over a window with a destructive button and the standard cancel button. Either
// button closes it; `onDestructive` runs for the first, `onClose` after either.
namespace Alert {

QMessageBox* present(QWidget* parent, const QString& title, const QString& message,
                     const QString& destructiveText, std::function<void()> onDestructive,
                     std::function<void()> onClose);

} // namespace Alert
