#include "model/LiveQuery.h"

#include <algorithm>

LiveQuery::LiveQuery(ModelContext& context, const Entity& entity, KeyComparison compareKeys,
                     SortOrder order, QObject* parent)
    : QAbstractListModel(parent)
    , context_(context)
    , entity_(entity)
    , compareKeys_(std::move(compareKeys))
    , order_(order)
    , records_(context.fetch(entity).begin(), context.fetch(entity).end())
{
    // Records come in the store's order, which is mostly the order of the property too (notes
    // are written one after the other) or its reverse: finding that out, and reversing, takes one
    // pass where a sort takes many, which counts with a million notes at start-up.
    const auto inOrder = [this](const auto& a, const auto& b) { return precedes(*a, *b); };
    if (std::is_sorted(records_.rbegin(), records_.rend(), inOrder))
        std::reverse(records_.begin(), records_.end());
    else if (!std::is_sorted(records_.begin(), records_.end(), inOrder))
        std::sort(records_.begin(), records_.end(), inOrder);
    connect(&context, &ModelContext::recordInserted, this, &LiveQuery::recordInserted);
    connect(&context, &ModelContext::recordsDeleted, this, &LiveQuery::recordsDeleted);
    connect(&context, &ModelContext::recordWillChange, this, &LiveQuery::recordWillChange);
    connect(&context, &ModelContext::recordChanged, this, &LiveQuery::recordChanged);
}

bool LiveQuery::precedes(const PersistentModel& a, const PersistentModel& b) const
{
    int order = compareKeys_(a, b);
    if (order == 0)
        order = a.sequence_ < b.sequence_ ? -1 : (a.sequence_ > b.sequence_ ? 1 : 0);
    return order_ == SortOrder::Forward ? order < 0 : order > 0;
}

int LiveQuery::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : size();
}

QVariant LiveQuery::data(const QModelIndex&, int) const
{
    return {};
}

int LiveQuery::insertionRow(int first, int last, const PersistentModel& record) const
{
    while (first < last) {
        const int middle = first + (last - first) / 2;
        if (precedes(*recordAt(middle), record))
            first = middle + 1;
        else
            last = middle;
    }
    return first;
}

int LiveQuery::rowOf(const PersistentModel& record) const
{
    const int row = insertionRow(0, size(), record);
    return row < size() && recordAt(row).get() == &record ? row : -1;
}

void LiveQuery::recordInserted(const std::shared_ptr<PersistentModel>& record)
{
    if (&record->entity() != &entity_)
        return;
    const int row = insertionRow(0, size(), *record);
    beginInsertRows({}, row, row);
    records_.insert(records_.begin() + row, record);
    endInsertRows();
}

void LiveQuery::recordsDeleted(const std::vector<PersistentModel*>& records)
{
    std::vector<int> rows;
    for (const PersistentModel* record : records) {
        if (&record->entity() != &entity_)
            continue;
        const int row = rowOf(*record);
        if (row >= 0)
            rows.push_back(row);
    }
    removeRowsOf(std::move(rows));
}

void LiveQuery::removeRowsOf(std::vector<int> rows)
{
    if (rows.empty())
        return;
    std::sort(rows.begin(), rows.end());
    // The rows go in runs of consecutive rows, first run first. Kept records move down behind the
    // runs already removed, each once, so the whole batch costs one pass over the list; the hole
    // between them and the records not yet reached is what storageIndex() steps over.
    gapStart_ = gapEnd_ = 0;
    std::size_t next = 0;
    while (next < rows.size()) {
        const std::size_t runStart = next;
        while (next + 1 < rows.size() && rows[next + 1] == rows[next] + 1)
            ++next;
        ++next;
        const auto first = static_cast<std::size_t>(rows[runStart]);
        const auto count = next - runStart;
        // Move the hole up to the run: rows keep their numbers, only their storage moves.
        if (gapStart_ != gapEnd_)
            std::move(records_.begin() + gapEnd_, records_.begin() + first,
                      records_.begin() + gapStart_);
        gapStart_ += first - gapEnd_;
        gapEnd_ = first;
        const int row = static_cast<int>(gapStart_);
        beginRemoveRows({}, row, row + static_cast<int>(count) - 1);
        gapEnd_ += count;
        endRemoveRows();
    }
    std::move(records_.begin() + gapEnd_, records_.end(), records_.begin() + gapStart_);
    records_.resize(records_.size() - (gapEnd_ - gapStart_));
    gapStart_ = gapEnd_ = 0;
}

void LiveQuery::recordWillChange(PersistentModel* record)
{
    if (&record->entity() != &entity_)
        return;
    changingRecord_ = record;
    changingRow_ = rowOf(*record);
}

void LiveQuery::recordChanged(PersistentModel* record)
{
    if (&record->entity() != &entity_)
        return;
    const int row = record == changingRecord_ ? changingRow_ : rowOf(*record);
    changingRecord_ = nullptr;
    if (row < 0)
        return;
    // The rows above and below are still sorted; only this record may now belong elsewhere.
    int newRow = row;
    if (row > 0 && !precedes(*recordAt(row - 1), *record)) {
        newRow = insertionRow(0, row, *record);
        beginMoveRows({}, row, row, {}, newRow);
        std::rotate(records_.begin() + newRow, records_.begin() + row, records_.begin() + row + 1);
        endMoveRows();
    } else if (row + 1 < size() && !precedes(*record, *recordAt(row + 1))) {
        const int destination = insertionRow(row + 1, size(), *record);
        beginMoveRows({}, row, row, {}, destination);
        std::rotate(records_.begin() + row, records_.begin() + row + 1,
                    records_.begin() + destination);
        endMoveRows();
        newRow = destination - 1;
    }
    const QModelIndex changed = index(newRow);
    emit dataChanged(changed, changed);
}
