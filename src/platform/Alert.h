#pragma once

#include <QString>

#include <functional>

class QMessageBox;
class QWidget;

// Alerts over a window, answered without blocking the event loop.
namespace Alert {

// An alert with a destructive button and the standard cancel button. Either button closes it;
// `onDestructive` runs for the first, `onClose` after either.
QMessageBox* present(QWidget* parent, const QString& title, const QString& message,
                     const QString& destructiveText, std::function<void()> onDestructive,
                     std::function<void()> onClose);

enum class Answer { Accept, Destructive, Cancel };

// A question with three answers, as a desktop program asks before work is thrown away: an
// accepting button (the default), a destructive one, and the standard cancel button (also
// Escape). `answered` runs once with the button chosen.
QMessageBox* ask(QWidget* parent, const QString& title, const QString& message,
                 const QString& acceptText, const QString& destructiveText,
                 std::function<void(Answer)> answered);

// A message whose text can be selected and copied, with a button that does something with it
// ("Copy Address") beside the standard OK button.
QMessageBox* inform(QWidget* parent, const QString& title, const QString& message,
                    const QString& actionText, std::function<void()> action);

} // namespace Alert
