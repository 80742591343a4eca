#pragma once

#include <QAbstractButton>

#include <memory>

class AccentColorOption;
class QAction;

// One accent colour option in the colour options list: its two colours as circles, its two hex
// texts as stored, a check mark when it is the current option, and a chevron, for the row leads
// to the option's editor. Activated by click, Space or Return; Delete or Backspace, or "Delete"
// in its context menu, ask for it to be deleted while deletion is allowed.
class ColorOptionRow : public QAbstractButton {
    Q_OBJECT
public:
    explicit ColorOptionRow(std::shared_ptr<AccentColorOption> option, QWidget* parent = nullptr);

    const std::shared_ptr<AccentColorOption>& option() const { return option_; }

    // Takes the option's current texts and mark; called when the option changes.
    void refresh();
    // Whether the row offers deletion at all; the list decides which options are protected.
    void setDeletable(bool deletable);
    bool isDeletable() const;
    QAction* deleteAction() const { return deleteAction_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void deleteRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QFont captionFont() const;

    std::shared_ptr<AccentColorOption> option_;
    QAction* deleteAction_;
};
