#pragma once

#include "ModelContext.h"

#include <QAbstractListModel>

#include <compare>
#include <functional>

enum class SortOrder { Forward, Reverse };

// All records of one type, kept sorted on one property as the context changes. Every insert,
// delete or property change becomes one fine-grained row signal, never a reset, so a view over
// a hundred thousand records stays responsive. Records equal in the property keep the store's
// fixed order (reversed along with the rest in Reverse order).
class LiveQuery : public QAbstractListModel {
    Q_OBJECT
public:
    // Three-way comparison of two records on the sort property: negative, zero or positive.
    using KeyComparison = std::function<int(const PersistentModel&, const PersistentModel&)>;
    // What a view is shown for one record and role (display texts, accessible texts).
    using RoleData = std::function<QVariant(const PersistentModel&, int role)>;

    static constexpr int RecordRole = Qt::UserRole + 1;

    LiveQuery(ModelContext& context, const Entity& entity, KeyComparison compareKeys,
              SortOrder order, QObject* parent = nullptr);

    void setRoleData(RoleData roleData) { roleData_ = std::move(roleData); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const std::vector<std::shared_ptr<PersistentModel>>& results() const { return records_; }
    // The row of `record`, or -1 when it is not among the results.
    int rowOf(const PersistentModel& record) const;
    // The record shown at `index` of this model, or nullptr.
    static PersistentModel* recordAt(const QModelIndex& index);

private:
    bool precedes(const PersistentModel& a, const PersistentModel& b) const;
    // Where `record` belongs in the sorted range [first, last).
    template <class Iterator>
    Iterator insertionPoint(Iterator first, Iterator last, const PersistentModel& record) const;
    void recordInserted(const std::shared_ptr<PersistentModel>& record);
    void recordDeleted(PersistentModel* record);
    void recordChanged(PersistentModel* record);

    const Entity& entity_;
    KeyComparison compareKeys_;
    SortOrder order_;
    RoleData roleData_;
    std::vector<std::shared_ptr<PersistentModel>> records_;
};

namespace LiveQueryKeys {
inline int compare(const QString& a, const QString& b)
{
    return QString::compare(a, b);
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
    int size() const { return static_cast<int>(model_->results().size()); }
    bool empty() const { return model_->results().empty(); }
    std::shared_ptr<T> operator[](int row) const
    {
        return std::static_pointer_cast<T>(model_->results().at(static_cast<std::size_t>(row)));
    }
    // The records that satisfy `predicate` (called with a `const T&`), in query order; cheaper
    // than results() when few of many records are wanted.
    template <class Predicate>
    std::vector<std::shared_ptr<T>> filtered(Predicate predicate) const
    {
        std::vector<std::shared_ptr<T>> matches;
        for (const auto& record : model_->results()) {
            if (predicate(static_cast<const T&>(*record)))
                matches.push_back(std::static_pointer_cast<T>(record));
        }
        return matches;
    }
    std::vector<std::shared_ptr<T>> results() const
    {
        std::vector<std::shared_ptr<T>> typed;
        typed.reserve(model_->results().size());
        for (const auto& record : model_->results())
            typed.push_back(std::static_pointer_cast<T>(record));
        return typed;
    }

private:
    std::unique_ptr<LiveQuery> model_;
};
