#pragma once

#include "model/ModelContext.h"

#include <QAbstractListModel>

#include <cmath>
#include <compare>
#include <deque>
#include <functional>
#include <optional>

enum class SortOrder { Forward, Reverse };

// All records of one type, kept sorted on one property as the context changes. Every insert,
// delete or property change becomes a fine-grained row signal, never a reset, so a view over a
// hundred thousand records stays responsive; many deletions at once are signalled as ranges of
// rows and cost one pass over the list. Records equal in the property keep the store's fixed
// order (reversed along with the rest in Reverse order).
class LiveQuery : public QAbstractListModel {
    Q_OBJECT
public:
    // Three-way comparison of two records on the sort property: negative, zero or positive. It
    // must be a strict weak order.
    using KeyComparison = std::function<int(const PersistentModel&, const PersistentModel&)>;

    LiveQuery(ModelContext& context, const Entity& entity, KeyComparison compareKeys,
              SortOrder order, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    // The model carries records, not texts: views read them through recordAt() and models
    // layered over this one.
    QVariant data(const QModelIndex& index, int role) const override;

    // Inline, as are the two below: a sweep or a search walks a hundred thousand rows at a time.
    int size() const { return static_cast<int>(records_.size() - (gapEnd_ - gapStart_)); }
    ModelContext& context() const { return context_; }
    // The record in `row`, 0 <= row < size().
    const std::shared_ptr<PersistentModel>& recordAt(int row) const
    {
        return records_[storageIndex(row)];
    }
    // The row of `record`, or -1 when it is not among the results. Found by binary search, so
    // valid only while the record's sort property is the one it is sorted by.
    int rowOf(const PersistentModel& record) const;

private:
    bool precedes(const PersistentModel& a, const PersistentModel& b) const;
    // The first row in [first, last) whose record does not precede `record`.
    int insertionRow(int first, int last, const PersistentModel& record) const;
    // Index into records_ of a row: rows after the gap (only open while rows are being removed)
    // sit behind it.
    std::size_t storageIndex(int row) const
    {
        const auto index = static_cast<std::size_t>(row);
        return index < gapStart_ ? index : index + (gapEnd_ - gapStart_);
    }
    void recordInserted(const std::shared_ptr<PersistentModel>& record);
    void recordsDeleted(const std::vector<PersistentModel*>& records);
    void removeRowsOf(std::vector<int> rows);
    void recordWillChange(PersistentModel* record);
    void recordChanged(PersistentModel* record);

    ModelContext& context_;
    const Entity& entity_;
    KeyComparison compareKeys_;
    SortOrder order_;
    // A deque: a new record lands at one end or the other (the newest note at the top of a list
    // sorted newest first), and a deque makes room there without moving every other record.
    std::deque<std::shared_ptr<PersistentModel>> records_;
    // records_[gapStart_, gapEnd_) is a hole left by rows already removed while a batch of
    // removals is signalled; empty otherwise.
    std::size_t gapStart_ = 0;
    std::size_t gapEnd_ = 0;
    // The row of the record whose field is changing, found before its key changes.
    const PersistentModel* changingRecord_ = nullptr;
    int changingRow_ = -1;
};

namespace LiveQueryKeys {
inline int compare(const QString& a, const QString& b)
{
    return QString::compare(a, b);
}

// Absent values first, then numbers; NaN, which no comparison can place, after every number.
inline int compare(const std::optional<double>& a, const std::optional<double>& b)
{
    if (!a || !b)
        return a ? 1 : (b ? -1 : 0);
    if (std::isnan(*a) || std::isnan(*b))
        return std::isnan(*a) ? (std::isnan(*b) ? 0 : 1) : -1;
    return *a < *b ? -1 : (*a > *b ? 1 : 0);
}

template <class Key>
int compare(const Key& a, const Key& b)
{
    const auto order = a <=> b;
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}
} // namespace LiveQueryKeys

// A typed live query of records of type T sorted by one of its getters, e.g.
// Query<Note>(context, &Note::timestamp, SortOrder::Reverse). It owns its list model.
template <class T>
class Query {
public:
    template <class Key>
    Query(ModelContext& context, Key (T::*property)() const, SortOrder order)
        : model_(std::make_unique<LiveQuery>(
              context, T::description(),
              [property](const PersistentModel& a, const PersistentModel& b) {
                  return LiveQueryKeys::compare((static_cast<const T&>(a).*property)(),
                                                (static_cast<const T&>(b).*property)());
              },
              order))
    {
    }

    LiveQuery* model() const { return model_.get(); }
    int size() const { return model_->size(); }
    bool empty() const { return model_->size() == 0; }
    std::shared_ptr<T> operator[](int row) const
    {
        return std::static_pointer_cast<T>(model_->recordAt(row));
    }
    // The records that satisfy `predicate` (called with a `const T&`), in query order.
    template <class Predicate>
    std::vector<std::shared_ptr<T>> filtered(Predicate predicate) const
    {
        std::vector<std::shared_ptr<T>> matches;
        for (int row = 0; row < size(); ++row) {
            const auto& record = model_->recordAt(row);
            if (predicate(static_cast<const T&>(*record)))
                matches.push_back(std::static_pointer_cast<T>(record));
        }
        return matches;
    }
    std::vector<std::shared_ptr<T>> results() const
    {
        return filtered([](const T&) { return true; });
    }

private:
    std::unique_ptr<LiveQuery> model_;
};
