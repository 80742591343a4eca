#pragma once

#include <QAbstractButton>

// An on/off switch with its label before it, filling a form row. Click, Space or Return toggle it;
// a screen reader meets it as a check box named by its label.
class Switch : public QAbstractButton {
    Q_OBJECT
public:
    explicit Switch(const QString& label, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
