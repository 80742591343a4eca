#include "platform/RowList.h"

#include "platform/FormSection.h"

#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The gap between two rows, which the hairline fills: a row's own painting never covers it.
constexpr int separatorHeight = 1;
} // namespace

RowList::RowList(QWidget* parent)
    : QWidget(parent)
    , layout_(new QVBoxLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(separatorHeight);
}

void RowList::sync(const std::vector<Key>& keys, const std::function<QWidget*(int position)>& make,
                   const std::function<void(QWidget* row, int position)>& refresh)
{
    const bool wasEmpty = entries_.empty();
    // Where the keyboard was (in this window, even while a dialog over it has it), to give it
    // back to the row in the same place should that row go.
    const QWidget* focus = window()->focusWidget();
    const auto focused = std::find_if(entries_.begin(), entries_.end(), [focus](const Entry& entry) {
        return focus && (entry.row == focus || entry.row->isAncestorOf(focus));
    });
    const int focusedPosition =
        focused == entries_.end() ? -1 : static_cast<int>(focused - entries_.begin());
    QWidget* focusedRow = focused == entries_.end() ? nullptr : focused->row;

    std::vector<Entry> updated;
    updated.reserve(keys.size());
    for (int position = 0; position < static_cast<int>(keys.size()); ++position) {
        const Key key = keys[static_cast<std::size_t>(position)];
        const auto existing = std::find_if(entries_.begin(), entries_.end(),
                                           [key](const Entry& entry) { return entry.key == key; });
        QWidget* row = nullptr;
        if (existing != entries_.end()) {
            row = std::exchange(existing->row, nullptr);
            refresh(row, position);
        } else {
            row = make(position);
            row->setParent(this);
        }
        updated.push_back({key, row});
    }
    bool focusedRowGone = false;
    for (const Entry& entry : entries_) {
        if (!entry.row)
            continue;
        focusedRowGone = focusedRowGone || entry.row == focusedRow;
        entry.row->hide();
        // Later: the row may be the one whose key press or menu asked for its removal.
        entry.row->deleteLater();
    }
    entries_ = std::move(updated);

    rows_.clear();
    while (QLayoutItem* item = layout_->takeAt(0))
        delete item;
    for (const Entry& entry : entries_) {
        layout_->addWidget(entry.row);
        entry.row->show();
        // Tab follows the rows as they are shown, not the order in which they were made.
        if (!rows_.empty())
            setTabOrder(rows_.back(), entry.row);
        rows_.push_back(entry.row);
    }
    if (focusedRowGone && !rows_.empty()) {
        const auto position = std::min<std::size_t>(std::size_t(focusedPosition), rows_.size() - 1);
        rows_[position]->setFocus(Qt::OtherFocusReason);
    }
    update();
    if (wasEmpty != entries_.empty())
        emit emptinessChanged(entries_.empty());
}

void RowList::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor line = FormSection::separatorColor(palette());
    for (std::size_t index = 1; index < rows_.size(); ++index) {
        const int y = rows_[index]->geometry().top() - separatorHeight;
        painter.fillRect(QRect(0, y, width(), separatorHeight), line);
    }
}
