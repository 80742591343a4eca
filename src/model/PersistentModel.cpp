/*
 * Forwards a record's change notices and on-demand reads to its context: with no context the
 * notices are dropped silently, but a read throws.
 */
#include "model/PersistentModel.h"

#include "model/ModelContext.h"
#include "model/StoreError.h"

void PersistentModel::willChange()
{
    if (context_)
        context_->willChange(*this);
}

void PersistentModel::didChange()
{
    if (context_)
        context_->didChange(*this);
}

SqlValue PersistentModel::storedValue(const QString& column) const
{
    if (!context_ || pk_ == 0)
        throw StoreError(
            StoreError::NotFound,
            QStringLiteral("table %1: the record is not in the store").arg(entity().name),
            QStringLiteral("read"));
    return context_->storedValue(*this, column);
}
