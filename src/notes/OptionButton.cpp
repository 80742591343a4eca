/*
 * Draws one option as a rounded, translucent tint over the palette's base colour, with its name
 * centred in a text colour chosen to stay readable on that blend. setColors stores the two colours
 * and repaints.
 */
#include "notes/OptionButton.h"

#include "platform/Contrast.h"
#include "platform/PlainText.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace {
constexpr int padding = 12;
constexpr qreal cornerRadius = 8;
constexpr qreal backgroundOpacity = 0.6;
} // namespace

OptionButton::OptionButton(const QString& name, QWidget* parent)
    : QAbstractButton(parent)
{
    setText(name);
    setObjectName(QStringLiteral("optionButton"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setToolTip(PlainText::toolTip(tr("New note that expires in %1").arg(name)));
}

void OptionButton::setColors(const QColor& text, const QColor& background)
{
    textColor_ = text;
    backgroundColor_ = background;
    update();
}

QSize OptionButton::sizeHint() const
{
    // For example, a name 80 wide and 16 high gives a hint of 104 by 40.
    const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
    return {text.width() + 2 * padding, text.height() + 2 * padding};
}

QSize OptionButton::minimumSizeHint() const
{
    return sizeHint();
}

void OptionButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    // The tint lies over the palette's base: white on a light desktop, dark on a dark one.
    const QColor base = palette().color(QPalette::Base);
    // Filling with the opaque base first makes the translucent tint come out the same whatever
    // lies behind the button.
    painter.fillPath(shape, base);
    QColor tint = backgroundColor_;
    tint.setAlphaF(backgroundOpacity * backgroundColor_.alphaF());
    painter.fillPath(shape, isDown() ? tint.darker(115) : tint);
    // The ink is chosen against the blend as it is painted when the button is not pressed.
    const QColor ink =
        Contrast::readableOn(textColor_, Contrast::over(backgroundColor_, backgroundOpacity, base));
    if (hasFocus()) {
        painter.setPen(QPen(ink, 2));
        // The inset of 1 keeps the 2-pixel pen wholly inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), cornerRadius, cornerRadius);
    }
    painter.setPen(ink);
    // A name that does not fit between the paddings ends in an ellipsis.
    painter.drawText(rect().adjusted(padding, 0, -padding, 0), Qt::AlignCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, width() - 2 * padding));
}
