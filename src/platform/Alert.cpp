#include "platform/Alert.h"

#include "platform/Decoration.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace Alert {

QMessageBox* present(QWidget* parent, const QString& title, const QString& message,
                     const QString& destructiveText, std::function<void()> onDestructive,
                     std::function<void()> onClose)
{
    auto* box =
        new QMessageBox(QMessageBox::Warning, title, message, QMessageBox::NoButton, parent);
    box->setObjectName(QStringLiteral("alert"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setText(title);
    box->setInformativeText(message);
    // The warning sign says nothing the title does not; screen readers pass over it.
    for (QLabel* label : box->findChildren<QLabel*>()) {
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
    QObject::connect(
        box, &QMessageBox::finished, box,
        [box, destructive, onDestructive = std::move(onDestructive), onClose = std::move(onClose)] {
            const bool confirmed = box->clickedButton() == destructive;
            if (onClose)
                onClose();
            if (confirmed && onDestructive)
                onDestructive();
        });
    box->open();
    return box;
}

} // namespace Alert
