#include "LiveQuery.h"

#include <algorithm>

LiveQuery::LiveQuery(ModelContext& context, const Entity& entity, KeyComparison compareKeys,
                     SortOrder order, QObject* parent)
    : QAbstractListModel(parent)
    , entity_(entity)
    , compareKeys_(std::move(compareKeys))
    , order_(order)
    , records_(context.fetch(entity))
{
    std::sort(records_.begin(), records_.end(),
              [this](const auto& a, const auto& b) { return precedes(*a, *b); });
    connect(&context, &ModelContext::recordInserted, this, &LiveQuery::recordInserted);
    connect(&context, &ModelContext::recordDeleted, this, &LiveQuery::recordDeleted);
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
    return parent.isValid() ? 0 : static_cast<int>(records_.size());
}

QVariant LiveQuery::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto& record = records_[static_cast<std::size_t>(index.row())];
    if (role == RecordRole)
        return QVariant::fromValue(static_cast<void*>(record.get()));
    return roleData_ ? roleData_(*record, role) : QVariant();
}

PersistentModel* LiveQuery::recordAt(const QModelIndex& index)
{
    return static_cast<PersistentModel*>(index.data(RecordRole).value<void*>());
}

template <class Iterator>
Iterator LiveQuery::insertionPoint(Iterator first, Iterator last,
                                   const PersistentModel& record) const
{
    return std::lower_bound(first, last, &record,
                            [this](const auto& element, const PersistentModel* wanted) {
                                return precedes(*element, *wanted);
                            });
}

int LiveQuery::rowOf(const PersistentModel& record) const
{
    // A record whose sort property has not changed is where a binary search looks for it.
    const auto candidate = insertionPoint(records_.begin(), records_.end(), record);
    if (candidate != records_.end() && candidate->get() == &record)
        return static_cast<int>(candidate - records_.begin());
    const auto found = std::find_if(records_.begin(), records_.end(),
                                    [&](const auto& element) { return element.get() == &record; });
    return found == records_.end() ? -1 : static_cast<int>(found - records_.begin());
}

void LiveQuery::recordInserted(const std::shared_ptr<PersistentModel>& record)
{
    if (&record->entity() != &entity_)
        return;
    const auto position = insertionPoint(records_.begin(), records_.end(), *record);
    const int row = static_cast<int>(position - records_.begin());
    beginInsertRows({}, row, row);
    records_.insert(position, record);
    endInsertRows();
}

void LiveQuery::recordDeleted(PersistentModel* record)
{
    if (&record->entity() != &entity_)
        return;
    const int row = rowOf(*record);
    if (row < 0)
        return;
    beginRemoveRows({}, row, row);
    records_.erase(records_.begin() + row);
    endRemoveRows();
}

void LiveQuery::recordChanged(PersistentModel* record)
{
    if (&record->entity() != &entity_)
        return;
    int row = rowOf(*record);
    if (row < 0)
        return;
    const auto current = records_.begin() + row;
    if (row > 0 && !precedes(*records_[row - 1], *record)) {
        // The record now sorts earlier: move it up to its place among the rows above it.
        const auto target = insertionPoint(records_.begin(), current, *record);
        const int newRow = static_cast<int>(target - records_.begin());
        beginMoveRows({}, row, row, {}, newRow);
        std::rotate(target, current, current + 1);
        endMoveRows();
        row = newRow;
    } else if (current + 1 != records_.end() && !precedes(*record, **(current + 1))) {
        // It now sorts later: move it down among the rows below it.
        const auto target = insertionPoint(current + 1, records_.end(), *record);
        const int destination = static_cast<int>(target - records_.begin());
        beginMoveRows({}, row, row, {}, destination);
        std::rotate(current, current + 1, target);
        endMoveRows();
        row = destination - 1;
    }
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed);
}
