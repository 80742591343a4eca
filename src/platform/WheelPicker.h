#pragma once

#include <QWidget>

class QVariantAnimation;

// A spinning column of whole numbers with the selected one in the middle, for choosing a small
// count such as days, hours or minutes. Rows run from the minimum at the top to the maximum at the
// bottom; every way of moving agrees with that picture: Up, a wheel notch away from the user and
// a drag downwards all bring the row above (one less) into the middle.
//
// A screen reader meets it as a spin box named by setAccessibleName(), whose value it can read and
// set.
class WheelPicker : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged USER true)
    Q_PROPERTY(int minimum READ minimum)
    Q_PROPERTY(int maximum READ maximum)

public:
    // How many rows PageUp and PageDown move.
    static constexpr int pageStep = 5;

    // The numbers 0 to 99, as a spin box starts.
    explicit WheelPicker(QWidget* parent = nullptr);
    WheelPicker(int minimum, int maximum, QWidget* parent = nullptr);

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }

    // A maximum below the minimum leaves the minimum as the only row. The value is clamped into
    // the new range, with valueChanged() when that moves it.
    void setRange(int minimum, int maximum);

    int value() const { return value_; }

    // A value outside the range selects the nearest end, and the picker then holds that clamped
    // value: value() answers the row on screen, not the number passed in, and valueChanged()
    // reports the clamped number. A caller that loads a stored value no row can show and later
    // saves value() therefore saves the clamped one.
    void setValue(int value);

    // The height of one row. The selected row's centre is the control's vertical centre, and the
    // row n steps below it is centred n row heights lower.
    int rowHeight() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Only on a real change, whether the user or setValue() made it.
    void valueChanged(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int clamped(qint64 value) const;
    // Commits a value the user chose; the rows then glide from where they are drawn now.
    void selectByUser(int value);
    // Returns whether the value changed.
    bool commitValue(int value);
    void glideFrom(qreal position);
    void showValueAtRest();

    int minimum_ = 0;
    int maximum_ = 99;
    int value_ = 0;

    // The number drawn at the vertical centre, fractional while a drag or a glide is under way.
    // Purely visual: value_ is always the committed choice.
    qreal position_ = 0;
    QVariantAnimation* glide_ = nullptr;

    // High-resolution wheels and touchpads deliver fractions of a notch.
    int wheelRemainder_ = 0;

    bool pressed_ = false;
    bool dragging_ = false;
    int pressY_ = 0;
    qreal pressPosition_ = 0;
};
