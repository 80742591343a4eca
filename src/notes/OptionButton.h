#pragma once

#include <QAbstractButton>
#include <QColor>

// A button labelled with an expiration option's name, centred on a rounded background: the
// secondary accent colour at 60% over white, corner radius 8.
class OptionButton : public QAbstractButton {
    Q_OBJECT
public:
    OptionButton(const QString& name, QWidget* parent = nullptr);

    void setColors(const QColor& text, const QColor& background);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor textColor_;
    QColor backgroundColor_;
};
