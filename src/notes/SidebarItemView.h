#pragma once

#include <QStyledItemDelegate>

class AccentTheme;

// Paints one note of the main list as a rounded card: the first line of the note, the day it
// was written and the time it has left, tinted with the secondary accent colour at 20%. In
// editing mode a red minus badge stands in front of the card.
class SidebarItemView : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int maximumRowWidth = 800;
    static constexpr int horizontalPadding = 16;
    static constexpr int cardPadding = 12;
    static constexpr int rowSpacing = 8;
    static constexpr int badgeSize = 30;
    static constexpr int badgeSpacing = 10;

    SidebarItemView(AccentTheme& theme, QObject* parent = nullptr);

    // 0 outside editing mode, 1 inside it, in between while the badges slide in or out.
    qreal editingProgress() const { return editingProgress_; }
    void setEditingProgress(qreal progress) { editingProgress_ = progress; }

    // Where a row's content sits inside `rowRect`: centred, at most 800 wide, padded.
    static QRect contentRect(const QRect& rowRect);
    QRect badgeRect(const QRect& rowRect) const;
    QRect cardRect(const QRect& rowRect) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // The card's colours follow from the accent colours and the palette alone; working out
    // readable texts takes a search over lightness, too slow to repeat for every card painted.
    struct CardColors {
        QColor primary, secondary, base, text;
        QColor card, preview, caption;
    };
    const CardColors& cardColors(const QPalette& palette) const;

    AccentTheme& theme_;
    qreal editingProgress_ = 0;
    mutable CardColors cardColors_;
};

// The red minus badge of a row's delete button.
class DeleteCircleView {
public:
    static void paint(QPainter* painter, const QRect& rect);
};
