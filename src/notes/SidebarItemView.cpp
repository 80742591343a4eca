/*
 * Lays out and paints each note row as a centred card. The row is narrowed to a content rectangle,
 * and as the editing progress rises the card shifts right while a delete badge slides in. The
 * card's text colours come from a cache that is rebuilt only when the accent colours or the
 * palette change. sizeHint gives every row the same height, taken from the fonts, and the same
 * width.
 */
#include "notes/SidebarItemView.h"

#include "platform/Contrast.h"

#include "model/Note.h"
#include "notes/NoteListModel.h"
#include "notes/NoteText.h"
#include "settings/AccentTheme.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr qreal cornerRadius = 8;
constexpr qreal cardTintOpacity = 0.2;
constexpr int lineSpacing = 6;
const QColor badgeRed(255, 59, 48);

QFont captionFont(const QFont& body)
{
    QFont caption = body;
    caption.setPointSizeF(body.pointSizeF() * 0.85);
    return caption;
}
} // namespace

SidebarItemView::SidebarItemView(AccentTheme& theme, QObject* parent)
    : QStyledItemDelegate(parent)
    , theme_(theme)
{
}

QRect SidebarItemView::contentRect(const QRect& rowRect)
{
    // A 1000-wide row gives width 800 at left 100, and a 400-wide row gives width 368 at left 16.
    // The top moves down by 4 and the height shrinks by 8, half the row spacing on each side.
    const int width = std::min(maximumRowWidth, rowRect.width() - 2 * horizontalPadding);
    const int left = rowRect.left() + (rowRect.width() - width) / 2;
    return {left, rowRect.top() + rowSpacing / 2, width, rowRect.height() - rowSpacing};
}

QRect SidebarItemView::badgeRect(const QRect& rowRect) const
{
    const QRect content = contentRect(rowRect);
    // The badge slides in from the left as editing mode comes in.
    const int hidden = qRound((badgeSize + badgeSpacing) * (1 - editingProgress_));
    return {content.left() - hidden, content.center().y() - badgeSize / 2, badgeSize, badgeSize};
}

QRect SidebarItemView::cardRect(const QRect& rowRect) const
{
    const QRect content = contentRect(rowRect);
    // The card's left edge moves by the distance the badge comes in, so at progress 1 the card
    // starts 40 to the right with its right edge unmoved.
    const int shift = qRound((badgeSize + badgeSpacing) * editingProgress_);
    return content.adjusted(shift, 0, 0, 0);
}

void SidebarItemView::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    const auto* notes = qobject_cast<const NoteListModel*>(index.model());
    const auto note = notes ? notes->noteAt(index) : nullptr;
    // Rows from another model, or rows without a note, are left unpainted.
    if (!note)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The clip keeps the sliding badge and the card inside their own row.
    painter->setClipRect(option.rect);

    if (editingProgress_ > 0)
        DeleteCircleView::paint(painter, badgeRect(option.rect));

    const QRect card = cardRect(option.rect);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(card), cornerRadius, cornerRadius);
    const CardColors& colors = cardColors(option.palette);
    painter->fillPath(shape, colors.card);
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(colors.preview, 2));
        painter->drawPath(shape);
    }

    const QRect inner = card.adjusted(cardPadding, cardPadding, -cardPadding, -cardPadding);
    const QFontMetrics bodyMetrics(option.font);
    const QFont caption = captionFont(option.font);
    const QFontMetrics captionMetrics(caption);
    painter->setFont(option.font);
    painter->setPen(colors.preview);
    const QRect previewRect(inner.left(), inner.top(), inner.width(), bodyMetrics.height());
    // The model's preview: reading the text may fail, and the model deals with that. It runs in
    // its own direction, from the right edge when it starts in a right-to-left script.
    const QString preview = index.data(Qt::DisplayRole).toString();
    painter->setLayoutDirection(preview.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    painter->drawText(previewRect, Qt::AlignLeft | Qt::AlignVCenter,
                      bodyMetrics.elidedText(preview, Qt::ElideRight, inner.width()));
    // The captions then follow the view's direction rather than the preview's.
    painter->setLayoutDirection(option.direction);
    painter->setFont(caption);
    painter->setPen(colors.caption);
    // The caption starts one past the preview's bottom(), its true edge, plus the line spacing.
    const QRect captionRect(inner.left(), previewRect.bottom() + 1 + lineSpacing, inner.width(),
                            captionMetrics.height());
    painter->drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter,
                      note->timestamp().formattedDay());
    painter->drawText(captionRect, Qt::AlignRight | Qt::AlignVCenter,
                      NoteText::timeRemainingText(note->expirationDate()));
    painter->restore();
}

const SidebarItemView::CardColors& SidebarItemView::cardColors(const QPalette& palette) const
{
    CardColors& colors = cardColors_;
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    // The cache is reused only when all four inputs match. The card colour is invalid until the
    // first fill, so the first call always computes.
    if (colors.card.isValid() && colors.primary == theme_.primary_color() &&
        colors.secondary == theme_.secondary_color() && colors.base == base && colors.text == text)
        return colors;
    colors.primary = theme_.primary_color();
    colors.secondary = theme_.secondary_color();
    colors.base = base;
    colors.text = text;
    // The tint over the palette's base, light or dark; the texts are kept readable on it.
    colors.card = Contrast::over(colors.secondary, cardTintOpacity, base);
    colors.preview = Contrast::readableOn(colors.primary, colors.card);
    // Grey, as captions are, but as dark (or light) as a caption needs to be read.
    colors.caption = Contrast::readableOn(Contrast::over(text, 0.55, colors.card), colors.card);
    return colors;
}

QSize SidebarItemView::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // For example, a body 17 high and a caption 15 high give 17 + 6 + 15 + 24 + 8 = 70.
    const int height = QFontMetrics(option.font).height() + lineSpacing +
                       QFontMetrics(captionFont(option.font)).height() + 2 * cardPadding +
                       rowSpacing;
    // The width is the widest content plus its padding, whatever the view's width.
    return {maximumRowWidth + 2 * horizontalPadding, height};
}

void DeleteCircleView::paint(QPainter* painter, const QRect& rect)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(badgeRed);
    painter->drawEllipse(rect);
    QFont font = painter->font();
    font.setPixelSize(18);
    font.setBold(false);
    painter->setFont(font);
    painter->setPen(Qt::white);
    painter->drawText(rect, Qt::AlignCenter, QStringLiteral("-"));
    // Restoring hands back the pen, brush and font as they were before the badge was drawn.
    painter->restore();
}
