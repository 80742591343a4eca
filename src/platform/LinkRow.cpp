/*
 * Draws a focusable button row: an optional symbol on the left, the text elided to fit, and for
 * navigation rows a "›" chevron on the right. sizeHint and paintEvent use the same padding, symbol
 * size and spacing constants, so the measured width matches the painted layout. The accent colour
 * is the palette's link colour passed through Contrast::readableOn against the base colour. It
 * tints the symbol, the focus ring and the text of action rows.
 */
#include "platform/LinkRow.h"

#include "platform/Contrast.h"
#include "platform/SymbolImage.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {
constexpr int horizontalPadding = 12;
constexpr int verticalPadding = 10;
constexpr int symbolSize = 20;
constexpr int spacing = 10;
} // namespace

LinkRow::LinkRow(const QString& text, Kind kind, QWidget* parent)
    : QAbstractButton(parent)
    , kind_(kind)
{
    setText(text);
    setAccessibleName(text);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LinkRow::setSymbol(const QString& symbolName)
{
    symbol_ = symbolName;
    updateGeometry();
    update();
}

QSize LinkRow::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // Example: 100 px of text plus a symbol and a 6 px chevron gives 24 + 100 + 30 + 16 = 170 px
    // wide.
    int width = 2 * horizontalPadding + metrics.horizontalAdvance(text());
    if (!symbol_.isEmpty())
        width += symbolSize + spacing;
    if (kind_ == Kind::Navigation)
        width += spacing + metrics.horizontalAdvance(QStringLiteral("›"));
    // The row is at least symbol-high, so a short font still leaves room for the symbol: a 17 px
    // font gives 20 + 20 = 40 px.
    return {width, std::max(metrics.height(), symbolSize) + 2 * verticalPadding};
}

QSize LinkRow::minimumSizeHint() const
{
    // Only the padding and one symbol's width are required; the text can shrink all the way to
    // elision.
    return {2 * horizontalPadding + symbolSize, sizeHint().height()};
}

void LinkRow::keyPressEvent(QKeyEvent* event)
{
    // Return activates a row as Space does, as in any list of choices.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void LinkRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colors = palette();
    // A pressed row is shaded more strongly than a hovered one.
    if (isDown() || underMouse()) {
        QColor shade = colors.color(QPalette::Highlight);
        shade.setAlphaF(isDown() ? 0.18f : 0.08f);
        painter.fillRect(rect(), shade);
    }
    QRect content = rect().adjusted(horizontalPadding, 0, -horizontalPadding, 0);
    // An action row speaks in the accent colour, as a link does; a navigation row reads as text.
    const QColor accent =
        Contrast::readableOn(colors.color(QPalette::Link), colors.color(QPalette::Base));
    if (!symbol_.isEmpty()) {
        const QRect symbolRect(content.left(), (height() - symbolSize) / 2, symbolSize, symbolSize);
        SymbolImage::icon(symbol_, accent).paint(&painter, symbolRect);
        // The text starts one spacing after the symbol's right edge.
        content.setLeft(symbolRect.right() + 1 + spacing);
    }
    if (kind_ == Kind::Navigation) {
        painter.setPen(colors.color(QPalette::PlaceholderText));
        painter.drawText(content, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("›"));
        // Narrowing the text rect by the chevron and a spacing keeps elided text from running
        // under the chevron.
        content.setRight(content.right() - spacing -
                         fontMetrics().horizontalAdvance(QStringLiteral("›")));
    }
    painter.setPen(isEnabled() ? (kind_ == Kind::Action ? accent : colors.color(QPalette::Text))
                               : colors.color(QPalette::Disabled, QPalette::Text));
    painter.drawText(content, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, content.width()));
    if (hasFocus()) {
        painter.setPen(QPen(accent, 2));
        painter.setBrush(Qt::NoBrush);
        // The focus ring is inset 2 px so its 2 px pen stays inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 6, 6);
    }
}
