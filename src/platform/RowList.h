#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class QVBoxLayout;

// The rows of a list that follows a live query, in one group of a form: the same row widget stays
// with its item through changes and moves (so the keyboard focus is not lost when the list changes
// under it), rows come and go with their items (the focus passing to the row that takes a removed
// one's place), a hairline separates two rows, and Tab follows the rows as they are shown.
class RowList : public QWidget {
    Q_OBJECT
public:
    // What tells one item of the list from another (its record, say).
    using Key = const void*;

    explicit RowList(QWidget* parent = nullptr);

    // Brings the rows in line with `keys`, the items in the order shown: a row whose item is
    // still there is kept and passed to `refresh` with its new position; an item without a row
    // gets one from `make`; a row whose item is gone is removed.
    void sync(const std::vector<Key>& keys, const std::function<QWidget*(int position)>& make,
              const std::function<void(QWidget* row, int position)>& refresh);

    // The rows, top to bottom.
    const std::vector<QWidget*>& rows() const { return rows_; }

signals:
    // The list went from no rows to some, or from some to none.
    void emptinessChanged(bool empty);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Entry {
        Key key;
        QWidget* row;
    };
    std::vector<Entry> entries_;
    std::vector<QWidget*> rows_;
    QVBoxLayout* layout_;
};
