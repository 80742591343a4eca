/*
 * Keeps a row of buttons in step with a live query of expiration options. Every row or data change
 * in the query throws the buttons away and builds them anew, up to the bar's maximum count, and
 * each button reports its option through optionChosen. Colours come from the accent theme and are
 * laid on again after each rebuild and on each theme change.
 */
#include "notes/OptionBar.h"

#include "model/LiveQuery.h"
#include "notes/OptionButton.h"
#include "settings/AccentTheme.h"

#include <QHBoxLayout>

OptionBar::OptionBar(LiveQuery* options, AccentTheme& theme, int maximumCount, QWidget* parent)
    : QWidget(parent)
    , options_(options)
    , theme_(theme)
    , maximumCount_(maximumCount)
    , layout_(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("optionBar"));
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(8);
    // Every kind of change leads to one full rebuild, whether or not it touches a shown row.
    connect(options_, &QAbstractItemModel::rowsInserted, this, &OptionBar::rebuild);
    connect(options_, &QAbstractItemModel::rowsRemoved, this, &OptionBar::rebuild);
    connect(options_, &QAbstractItemModel::rowsMoved, this, &OptionBar::rebuild);
    connect(options_, &QAbstractItemModel::dataChanged, this, &OptionBar::rebuild);
    connect(options_, &QAbstractItemModel::modelReset, this, &OptionBar::rebuild);
    connect(&theme_, &AccentTheme::changed, this, &OptionBar::applyColors);
    rebuild();
}

void OptionBar::rebuild()
{
    while (QLayoutItem* item = layout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // With a maximum of 3, five options show 3 buttons and two options show 2; allOptions shows
    // every one.
    const int count =
        maximumCount_ == allOptions ? options_->size() : std::min(options_->size(), maximumCount_);
    for (int row = 0; row < count; ++row) {
        auto option = std::static_pointer_cast<ExpirationOption>(options_->recordAt(row));
        auto* button = new OptionButton(option->name(), this);
        // The lambda holds the shared pointer, so the option stays alive for as long as the
        // connection does.
        connect(button, &OptionButton::clicked, this,
                [this, option] { emit optionChosen(option); });
        layout_->addWidget(button);
    }
    applyColors();
    emit rebuilt();
}

QRect OptionBar::placement(const QRect& area, int height, SizeClass::HorizontalSizeClass sizeClass)
{
    const int width = sizeClass == SizeClass::HorizontalSizeClass::Compact
                          ? area.width()
                          : std::min(area.width(), maximumRowWidth + 2 * padding);
    // QRect's right() and bottom() are one short of the edge, hence the +1. For example, a 1000 by
    // 600 area at the origin with height 60 in a regular window gives width min(1000, 462) = 462
    // at x 538, y 540.
    return {area.right() + 1 - width, area.bottom() + 1 - height, width, height};
}

QList<QAbstractButton*> OptionBar::buttons() const
{
    QList<QAbstractButton*> buttons;
    for (int i = 0; i < layout_->count(); ++i)
        buttons << static_cast<QAbstractButton*>(layout_->itemAt(i)->widget());
    return buttons;
}

void OptionBar::applyColors()
{
    for (auto* button : findChildren<OptionButton*>())
        button->setColors(theme_.primary_color(), theme_.secondary_color());
}
