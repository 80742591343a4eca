/*
 * Builds window-modal message boxes that delete themselves on close and report the button pressed
 * through callbacks instead of a return value. present and ask share makeBox, which lays out a
 * warning box with plain texts, a red destructive button and a Cancel button that is both default
 * and Escape. ask adds an accepting button and makes it the default. inform builds its own
 * information box, whose action button runs without closing it. Each function returns the box
 * already open, and the box exists only until it closes.
 */
#include "platform/Alert.h"

#include "platform/Decoration.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace Alert {

namespace {
// The box with its texts, a destructive button and the standard cancel button (also Escape).
QMessageBox* makeBox(QWidget* parent, const QString& title, const QString& message,
                     const QString& destructiveText)
{
    // The title serves both as the window title and, below, as the main text.
    auto* box =
        new QMessageBox(QMessageBox::Warning, title, message, QMessageBox::NoButton, parent);
    box->setObjectName(QStringLiteral("alert"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    // Texts from the store (a note, an option's name) may stand in them: never markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(title);
    box->setInformativeText(message);
    // The warning sign says nothing the title does not; screen readers pass over it.
    for (QLabel* label : box->findChildren<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
        if (!label->pixmap().isNull())
            Decoration::hideFromAssistiveTechnologies(label);
    }
    QPushButton* destructive = box->addButton(destructiveText, QMessageBox::DestructiveRole);
    destructive->setObjectName(QStringLiteral("alertDestructiveButton"));
    destructive->setStyleSheet(QStringLiteral("color: #FF3B30;"));
    QPushButton* cancel = box->addButton(QMessageBox::Cancel);
    cancel->setObjectName(QStringLiteral("alertCancelButton"));
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    return box;
}
} // namespace

QMessageBox* present(QWidget* parent, const QString& title, const QString& message,
                     const QString& destructiveText, std::function<void()> onDestructive,
                     std::function<void()> onClose)
{
    QMessageBox* box = makeBox(parent, title, message, destructiveText);
    // The destructive button is found again by the object name makeBox gave it.
    auto* destructive = box->findChild<QPushButton*>(QStringLiteral("alertDestructiveButton"));
    QObject::connect(
        box, &QMessageBox::finished, box,
        [box, destructive, onDestructive = std::move(onDestructive), onClose = std::move(onClose)] {
            // The choice is read before onClose runs, and onDestructive then comes after onClose.
            const bool confirmed = box->clickedButton() == destructive;
            if (onClose)
                onClose();
            if (confirmed && onDestructive)
                onDestructive();
        });
    // open() returns at once, and the finished connection delivers the answer later.
    box->open();
    return box;
}

QMessageBox* ask(QWidget* parent, const QString& title, const QString& message,
                 const QString& acceptText, const QString& destructiveText,
                 std::function<void(Answer)> answered)
{
    QMessageBox* box = makeBox(parent, title, message, destructiveText);
    auto* destructive = box->findChild<QPushButton*>(QStringLiteral("alertDestructiveButton"));
    QPushButton* accept = box->addButton(acceptText, QMessageBox::AcceptRole);
    accept->setObjectName(QStringLiteral("alertAcceptButton"));
    // This replaces makeBox's default button; Cancel stays the Escape button.
    box->setDefaultButton(accept);
    QObject::connect(box, &QMessageBox::finished, box,
                     [box, accept, destructive, answered = std::move(answered)] {
                         const QAbstractButton* clicked = box->clickedButton();
                         // Any other close counts as Cancel: the Cancel button, Escape, or no
                         // button at all.
                         const Answer answer = clicked == accept        ? Answer::Accept
                                               : clicked == destructive ? Answer::Destructive
                                                                        : Answer::Cancel;
                         if (answered)
                             answered(answer);
                     });
    box->open();
    return box;
}

QMessageBox* inform(QWidget* parent, const QString& title, const QString& message,
                    const QString& actionText, std::function<void()> action)
{
    auto* box =
        new QMessageBox(QMessageBox::Information, title, message, QMessageBox::NoButton, parent);
    box->setObjectName(QStringLiteral("alert"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setTextFormat(Qt::PlainText);
    box->setText(title);
    box->setInformativeText(message);
    // The texts can be selected and copied with mouse or keyboard.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    for (QLabel* label : box->findChildren<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
        if (!label->pixmap().isNull())
            Decoration::hideFromAssistiveTechnologies(label);
    }
    QPushButton* act = box->addButton(actionText, QMessageBox::ActionRole);
    act->setObjectName(QStringLiteral("alertAcceptButton"));
    // The action does its work and leaves the message up, to be read or closed.
    QObject::disconnect(act, &QPushButton::clicked, nullptr, nullptr);
    QObject::connect(act, &QPushButton::clicked, box, [action = std::move(action)] {
        if (action)
            action();
    });
    // OK closes the box and is both the default and the Escape button.
    QPushButton* ok = box->addButton(QMessageBox::Ok);
    ok->setObjectName(QStringLiteral("alertCancelButton"));
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    box->open();
    return box;
}

} // namespace Alert
