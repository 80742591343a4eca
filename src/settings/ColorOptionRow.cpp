/*
 * Draws one colour option as a button and offers its deletion. The constructor wires one Delete
 * action: it is bound to Delete and Backspace, shared with the context menu, and its enabled state
 * is the row's deletable flag. refresh copies the option's texts into the button text and the
 * accessible name. sizeHint and paintEvent lay out the same pieces left to right with the same
 * constants: two circles, the two texts, the check mark and the chevron. A change to one layout
 * belongs in the other too.
 */
#include "settings/ColorOptionRow.h"

#include "model/AccentColorOption.h"
#include "platform/Contrast.h"
#include "platform/SymbolImage.h"
#include "settings/HexColor.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

namespace {
constexpr int horizontalPadding = 12;
constexpr int verticalPadding = 8;
constexpr int spacing = 8;
constexpr int circleSize = 20;
constexpr int symbolSize = 20;
constexpr int lineGap = 2;
constexpr int minimumRowHeight = 44;

// The platform's standard blue, for a text that gives no colour.
const QColor standardBlue(0, 122, 255);
const QColor checkmarkGreen(52, 199, 89);

// A text that does not parse still gets a circle in the standard blue. The primary circle is drawn
// at opacity 1.0 and the secondary at 0.5, so two unreadable texts still give two different
// circles.
QColor circleColor(const QString& hex, qreal fallbackOpacity)
{
    if (const auto color = HexColor::colorFromHex(hex))
        return *color;
    QColor fallback = standardBlue;
    fallback.setAlphaF(static_cast<float>(fallbackOpacity));
    return fallback;
}

const QString chevron = QStringLiteral("›");
} // namespace

ColorOptionRow::ColorOptionRow(std::shared_ptr<AccentColorOption> option, QWidget* parent)
    : QAbstractButton(parent)
    , option_(std::move(option))
    , deleteAction_(new QAction(tr("Delete"), this))
{
    setObjectName(QStringLiteral("colorOptionRow"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);

    deleteAction_->setObjectName(QStringLiteral("deleteAction"));
    // Disabling this one action through setDeletable turns off both keys and greys the menu entry
    // together.
    deleteAction_->setShortcuts(
        {QKeySequence(QKeySequence::Delete), QKeySequence(Qt::Key_Backspace)});
    // Only the focused row answers the keys, so one key press never deletes two rows.
    deleteAction_->setShortcutContext(Qt::WidgetShortcut);
    addAction(deleteAction_);
    connect(deleteAction_, &QAction::triggered, this, &ColorOptionRow::deleteRequested);
    refresh();
}

void ColorOptionRow::refresh()
{
    // paintEvent draws its texts from the option itself, not from this button text.
    setText(option_->primaryColorHex());
    // The circles are decorative: a screen reader hears the texts, and whether this is the
    // option in use.
    setAccessibleName(
        option_->isCurrent()
            ? tr("%1, %2, current").arg(option_->primaryColorHex(), option_->secondaryColorHex())
            : tr("%1, %2").arg(option_->primaryColorHex(), option_->secondaryColorHex()));
    // A longer text widens sizeHint, so the layout is asked to measure again.
    updateGeometry();
    update();
}

bool ColorOptionRow::isDeletable() const
{
    return deleteAction_->isEnabled();
}

void ColorOptionRow::setDeletable(bool deletable)
{
    deleteAction_->setEnabled(deletable);
}

QFont ColorOptionRow::captionFont() const
{
    QFont caption = font();
    // Example: a 12-point font gives a 10.2-point caption.
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    return caption;
}

QSize ColorOptionRow::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const QFontMetrics caption(captionFont());
    // Example: with the wider text at 60 px and a 6 px chevron, the width is 24 + 56 + 60 + 8 + 20
    // + 8 + 6 = 182. The height is the two line heights plus 2 and 16, but never below 44.
    const int texts = std::max(metrics.horizontalAdvance(option_->primaryColorHex()),
                               caption.horizontalAdvance(option_->secondaryColorHex()));
    const int width = 2 * horizontalPadding + 2 * (circleSize + spacing) + texts + spacing +
                      symbolSize + spacing + metrics.horizontalAdvance(chevron);
    const int height = metrics.height() + lineGap + caption.height() + 2 * verticalPadding;
    return {width, std::max(height, minimumRowHeight)};
}

QSize ColorOptionRow::minimumSizeHint() const
{
    // The minimum keeps the padding, both circles and room for the check mark. paintEvent elides
    // the texts into whatever width is left.
    return {2 * horizontalPadding + 2 * (circleSize + spacing) + symbolSize, sizeHint().height()};
}

void ColorOptionRow::keyPressEvent(QKeyEvent* event)
{
    // Return opens the option as Space does, as in any list of choices.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // animateClick shows the pressed look briefly and then emits clicked, as Space does.
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void ColorOptionRow::contextMenuEvent(QContextMenuEvent* event)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("colorOptionMenu"));
    // A new menu is made for each request and deleted when it closes. The action belongs to the
    // row, so it outlives the menu.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The protected default pair keeps its entry, greyed, so the menu says why nothing happens.
    menu->addAction(deleteAction_);
    // A keyboard request has no pointer position, so the menu opens at the row's left padding,
    // halfway down.
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard
                          ? mapToGlobal(QPoint(horizontalPadding, height() / 2))
                          : event->globalPos();
    menu->popup(at);
    event->accept();
}

void ColorOptionRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colors = palette();
    if (isDown() || underMouse()) {
        QColor shade = colors.color(QPalette::Highlight);
        // Pressed shades more strongly (0.18) than hover (0.08).
        shade.setAlphaF(isDown() ? 0.18f : 0.08f);
        painter.fillRect(rect(), shade);
    }

    // content shrinks from the left past each circle and from the right past the chevron and check
    // mark, leaving the middle for the texts.
    QRect content = rect().adjusted(horizontalPadding, 0, -horizontalPadding, 0);
    const qreal middle = height() / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(circleColor(option_->primaryColorHex(), 1.0));
    painter.drawEllipse(QRectF(content.left(), middle - circleSize / 2.0, circleSize, circleSize));
    content.setLeft(content.left() + circleSize + spacing);
    painter.setBrush(circleColor(option_->secondaryColorHex(), 0.5));
    painter.drawEllipse(QRectF(content.left(), middle - circleSize / 2.0, circleSize, circleSize));
    content.setLeft(content.left() + circleSize + spacing);

    painter.setPen(colors.color(QPalette::PlaceholderText));
    painter.drawText(content, Qt::AlignRight | Qt::AlignVCenter, chevron);
    content.setRight(content.right() - spacing - fontMetrics().horizontalAdvance(chevron));
    if (option_->isCurrent()) {
        // right() is one less than left + width, hence the + 1. This puts the mark flush against
        // the space before the chevron, centred vertically.
        const QRect symbol(content.right() + 1 - symbolSize, height() / 2 - symbolSize / 2,
                           symbolSize, symbolSize);
        SymbolImage::icon(QStringLiteral("checkmark.circle.fill"),
                          Contrast::readableOn(checkmarkGreen, colors.color(QPalette::Base), 3.0))
            .paint(&painter, symbol);
        content.setRight(symbol.left() - spacing);
    }

    const QFontMetrics metrics = fontMetrics();
    const QFont caption = captionFont();
    const QFontMetrics captionMetrics(caption);
    const int textHeight = metrics.height() + lineGap + captionMetrics.height();
    // The two lines are centred as one block. Example: a 44 px row with 17 + 2 + 14 = 33 px of
    // text starts at (44 − 33) / 2 = 5.
    const int top = (height() - textHeight) / 2;
    painter.setPen(
        colors.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(
        QRect(content.left(), top, content.width(), metrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        metrics.elidedText(option_->primaryColorHex(), Qt::ElideRight, content.width()));
    painter.setFont(caption);
    painter.setPen(colors.color(QPalette::PlaceholderText));
    painter.drawText(
        QRect(content.left(), top + metrics.height() + lineGap, content.width(),
              captionMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        captionMetrics.elidedText(option_->secondaryColorHex(), Qt::ElideRight, content.width()));

    // The focus ring is drawn last, inset by 2 px, so it lies over the hover shade and the
    // contents.
    if (hasFocus()) {
        painter.setPen(QPen(colors.color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 6, 6);
    }
}
