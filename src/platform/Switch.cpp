/*
 * Paints a checkable button as its label on the left and a rounded track with a round knob on the
 * right of the padded area; the knob sits at the right end when the button is checked. The size
 * hints add up paddings, the text's width, a 12-pixel gap and the track. The minimum hint leaves
 * the text out, so a narrow row can clip the label but never the track. Return and Enter are
 * handled here, and the base button keeps its Space handling.
 */
#include "platform/Switch.h"

#include "platform/Contrast.h"

#include <QKeyEvent>
#include <QPainter>

namespace {
constexpr int horizontalPadding = 12;
constexpr int verticalPadding = 8;
constexpr QSize trackSize(44, 26);
} // namespace

Switch::Switch(const QString& label, QWidget* parent)
    : QAbstractButton(parent)
{
    setText(label);
    setAccessibleName(label);
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // The button widens to fill its form row, while its height stays at the size hint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize Switch::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // With a text 100 wide and a font 17 high, the hint is 24 + 100 + 12 + 44 = 180 by max(17, 26)
    // + 16 = 42.
    return {2 * horizontalPadding + metrics.horizontalAdvance(text()) + 12 + trackSize.width(),
            std::max(metrics.height(), trackSize.height()) + 2 * verticalPadding};
}

QSize Switch::minimumSizeHint() const
{
    // With no text, the minimum width is 2 * 12 + 44 = 68.
    return {2 * horizontalPadding + trackSize.width(), sizeHint().height()};
}

void Switch::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // animateClick shows the pressed look briefly and then clicks, toggling the button as a
        // mouse click would.
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void Switch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colors = palette();
    const QRect content = rect().adjusted(horizontalPadding, 0, -horizontalPadding, 0);
    painter.setPen(
        colors.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(content, Qt::AlignLeft | Qt::AlignVCenter, text());

    // The track's right edge meets the content's right edge; QRect::right() is one less than the
    // edge, hence the + 1. For a width of 300 the content's right() is 287, so the track starts at
    // 288 - 44 = 244.
    const QRectF track(content.right() + 1 - trackSize.width(),
                       (height() - trackSize.height()) / 2.0, trackSize.width(),
                       trackSize.height());
    const QColor on(52, 199, 89); // the green of a switch that is on
    // Off, the track must still be seen against the card it sits on, dark or light.
    QColor fill = isChecked() ? on
                              : Contrast::subdued(colors.color(QPalette::Text),
                                                  colors.color(QPalette::Base), 3.0);
    // A disabled switch shows its track at 40% opacity, while the knob stays opaque white.
    if (!isEnabled())
        fill.setAlphaF(0.4f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // The knob is inset 2 pixels on every side of the track: 26 - 4 = 22 across.
    const qreal knob = track.height() - 4;
    const qreal x = isChecked() ? track.right() - 2 - knob : track.left() + 2;
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
    // The focus ring lies 3 pixels outside the track, and its radius grows by 3 so the ring
    // follows the track's curve.
    if (hasFocus()) {
        painter.setPen(QPen(colors.color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(track.adjusted(-3, -3, 3, 3), track.height() / 2 + 3,
                                track.height() / 2 + 3);
    }
}
