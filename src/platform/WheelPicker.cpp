#include "platform/WheelPicker.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// The selected row's band stops short of the sides so that pickers placed side by side read as
// separate columns.
constexpr qreal bandInset = 4;
constexpr qreal bandRadius = 7;
// Room on each side of the widest number.
constexpr int preferredPadding = 22;
constexpr int minimumPadding = 10;
// Numbers are drawn a little larger than body text: they are the whole content of the control.
constexpr qreal numberScale = 1.2;
// How far away from the selected row a glide starts at most; a jump from one end of a long range
// to the other would otherwise be a blur of numbers.
constexpr qreal longestGlideInRows = 3;

// A row fades with its distance from the middle, so the choice stands out and its neighbours
// still show which way there is more to pick.
qreal opacityAtDistance(qreal rows)
{
    return std::clamp(1.0 - 0.55 * rows, 0.0, 1.0);
}

QFont numberFont(const QFont& base, bool selected)
{
    QFont font = base;
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * numberScale);
    else
        font.setPixelSize(qRound(font.pixelSize() * numberScale));
    font.setBold(selected);
    return font;
}

// Wide enough for every number of the range in the font: the widest row is at one of the ends,
// and a digit 8 is at least as wide as any other digit in common fonts.
int widestNumber(const QFont& font, int minimum, int maximum)
{
    const QFontMetrics metrics(numberFont(font, true));
    int widest = 0;
    for (const int end : {minimum, maximum}) {
        QString text = QString::number(end);
        for (QChar& character : text) {
            if (character.isDigit())
                character = u'8';
        }
        widest = std::max(widest, metrics.horizontalAdvance(text));
    }
    return widest;
}

class WheelPickerAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit WheelPickerAccessible(WheelPicker* picker)
        : QAccessibleWidget(picker, QAccessible::SpinBox)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value)
            return QString::number(picker()->value());
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override { return picker()->value(); }

    // Assistive technologies send a floating-point number; one beyond the range of int must still
    // land on an end rather than wrap around.
    void setCurrentValue(const QVariant& value) override
    {
        bool isNumber = false;
        const double requested = value.toDouble(&isNumber);
        if (!isNumber || std::isnan(requested))
            return;
        const double inRange =
            std::clamp(requested, double(picker()->minimum()), double(picker()->maximum()));
        picker()->setValue(int(std::lround(inRange)));
    }

    QVariant maximumValue() const override { return picker()->maximum(); }
    QVariant minimumValue() const override { return picker()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }

    // Screen readers offer these as one-step commands besides setting the value directly.
    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << QAccessibleActionInterface::increaseAction()
                                                << QAccessibleActionInterface::decreaseAction();
    }

    void doAction(const QString& actionName) override
    {
        WheelPicker* const target = picker();
        if (actionName == QAccessibleActionInterface::increaseAction()) {
            if (target->value() < target->maximum())
                target->setValue(target->value() + 1);
        } else if (actionName == QAccessibleActionInterface::decreaseAction()) {
            if (target->value() > target->minimum())
                target->setValue(target->value() - 1);
        } else {
            QAccessibleWidget::doAction(actionName);
        }
    }

private:
    WheelPicker* picker() const { return static_cast<WheelPicker*>(widget()); }
};

QAccessibleInterface* createAccessibleInterface(const QString& className, QObject* object)
{
    if (object && object->isWidgetType() &&
        className == QLatin1String(WheelPicker::staticMetaObject.className()))
        return new WheelPickerAccessible(static_cast<WheelPicker*>(object));
    return nullptr;
}

} // namespace

WheelPicker::WheelPicker(QWidget* parent)
    : WheelPicker(0, 99, parent)
{
}

WheelPicker::WheelPicker(int minimum, int maximum, QWidget* parent)
    : QWidget(parent)
    , minimum_(minimum)
    , maximum_(std::max(minimum, maximum))
    , value_(minimum)
    , position_(minimum)
    , glide_(new QVariantAnimation(this))
{
    // Before any interface for a picker is asked for: Qt keeps the first one it makes.
    static bool accessibleFactoryInstalled = false;
    if (!accessibleFactoryInstalled) {
        QAccessible::installFactory(createAccessibleInterface);
        accessibleFactoryInstalled = true;
    }

    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(100);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    glide_->setEasingCurve(QEasingCurve::OutCubic);
    connect(glide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& position) {
        position_ = position.toReal();
        update();
    });
}

void WheelPicker::setRange(int minimum, int maximum)
{
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
    commitValue(clamped(value_));
    showValueAtRest();
    updateGeometry();
}

void WheelPicker::setValue(int value)
{
    // A drag in progress keeps the rows under the pointer; its release decides.
    if (commitValue(clamped(value)) && !dragging_)
        showValueAtRest();
}

int WheelPicker::rowHeight() const
{
    // Three rows fill the control at the usual font sizes; a larger font gets taller rows and
    // shows less of the neighbours rather than cramping the numbers.
    const int textHeight = QFontMetrics(numberFont(font(), true)).height();
    return std::max(28, textHeight + 14);
}

QSize WheelPicker::sizeHint() const
{
    return {widestNumber(font(), minimum_, maximum_) + 2 * preferredPadding, 100};
}

QSize WheelPicker::minimumSizeHint() const
{
    return {widestNumber(font(), minimum_, maximum_) + 2 * minimumPadding, 100};
}

void WheelPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QPalette& colors = palette();
    const qreal row = rowHeight();
    const qreal middle = height() / 2.0;

    const QRectF band(bandInset, middle - row / 2, width() - 2 * bandInset, row);
    QColor bandFill = colors.color(QPalette::Highlight);
    bandFill.setAlphaF(hasFocus() ? 0.24f : 0.16f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(bandFill);
    painter.drawRoundedRect(band, bandRadius, bandRadius);
    if (hasFocus()) {
        painter.setPen(QPen(colors.color(QPalette::Highlight), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(band.adjusted(0.75, 0.75, -0.75, -0.75), bandRadius, bandRadius);
    }

    const QFont regular = numberFont(font(), false);
    const QFont selected = numberFont(font(), true);
    const qreal rowsToEdge = middle / row + 1;
    const qint64 first = std::max<qint64>(minimum_, qint64(std::floor(position_ - rowsToEdge)));
    const qint64 last = std::min<qint64>(maximum_, qint64(std::ceil(position_ + rowsToEdge)));
    for (qint64 number = first; number <= last; ++number) {
        const qreal offset = qreal(number) - position_;
        const qreal distance = std::abs(offset);
        QColor ink = colors.color(QPalette::Text);
        ink.setAlphaF(float(ink.alphaF() * opacityAtDistance(distance)));
        painter.setPen(ink);
        painter.setFont(distance < 0.5 ? selected : regular);
        const QRectF rowRect(0, middle + offset * row - row / 2, width(), row);
        painter.drawText(rowRect, Qt::AlignCenter, QString::number(number));
    }
}

void WheelPicker::keyPressEvent(QKeyEvent* event)
{
    qint64 target = value_;
    switch (event->key()) {
    case Qt::Key_Up:
        target -= 1;
        break;
    case Qt::Key_Down:
        target += 1;
        break;
    case Qt::Key_PageUp:
        target -= pageStep;
        break;
    case Qt::Key_PageDown:
        target += pageStep;
        break;
    case Qt::Key_Home:
        target = minimum_;
        break;
    case Qt::Key_End:
        target = maximum_;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    selectByUser(clamped(target));
    event->accept();
}

void WheelPicker::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    // A sideways scroll belongs to whatever scrolls sideways around the picker.
    if (delta == 0) {
        event->ignore();
        return;
    }
    event->accept();
    if (pressed_)
        return;

    // Turning back cancels what was gathered in the other direction, or a touchpad would seem to
    // ignore the first part of the reversal.
    if (wheelRemainder_ != 0 && (wheelRemainder_ > 0) != (delta > 0))
        wheelRemainder_ = 0;
    wheelRemainder_ += delta;
    const int notches = wheelRemainder_ / QWheelEvent::DefaultDeltasPerStep;
    if (notches == 0)
        return;
    wheelRemainder_ -= notches * QWheelEvent::DefaultDeltasPerStep;

    // Scrolling away from the user shows what is above, as in any list.
    selectByUser(clamped(qint64(value_) - notches));
}

void WheelPicker::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Catch the rows where they are drawn: a press during a glide holds them there.
    glide_->stop();
    pressed_ = true;
    dragging_ = false;
    pressY_ = event->position().toPoint().y();
    pressPosition_ = position_;
    event->accept();
}

void WheelPicker::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_ || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const int travel = event->position().toPoint().y() - pressY_;
    if (!dragging_ && std::abs(travel) >= QApplication::startDragDistance())
        dragging_ = true;
    if (dragging_) {
        position_ = std::clamp(pressPosition_ - qreal(travel) / rowHeight(), qreal(minimum_),
                               qreal(maximum_));
        update();
    }
    event->accept();
}

void WheelPicker::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    pressed_ = false;
    if (dragging_) {
        dragging_ = false;
        selectByUser(clamped(std::llround(position_)));
    } else {
        const qreal rowsFromMiddle = (event->position().y() - height() / 2.0) / rowHeight();
        selectByUser(clamped(std::llround(position_ + rowsFromMiddle)));
    }
    event->accept();
}

void WheelPicker::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

int WheelPicker::clamped(qint64 value) const
{
    return int(std::clamp<qint64>(value, minimum_, maximum_));
}

void WheelPicker::selectByUser(int value)
{
    const qreal drawnAt = position_;
    commitValue(value);
    glideFrom(drawnAt);
}

bool WheelPicker::commitValue(int value)
{
    if (value == value_)
        return false;
    value_ = value;
    // Told before valueChanged(), so that a receiver which answers with another setValue() is
    // announced after this value, not before it.
    QAccessibleValueChangeEvent accessibleEvent(this, value_);
    QAccessible::updateAccessibility(&accessibleEvent);
    emit valueChanged(value_);
    return true;
}

void WheelPicker::glideFrom(qreal position)
{
    const int duration = style()->styleHint(QStyle::SH_Widget_Animation_Duration, nullptr, this);
    if (position == value_ || duration <= 0 || !isVisible()) {
        showValueAtRest();
        return;
    }
    glide_->stop();
    glide_->setStartValue(
        std::clamp(position, value_ - longestGlideInRows, value_ + longestGlideInRows));
    glide_->setEndValue(qreal(value_));
    glide_->setDuration(duration);
    glide_->start();
}

void WheelPicker::showValueAtRest()
{
    glide_->stop();
    position_ = value_;
    update();
}
