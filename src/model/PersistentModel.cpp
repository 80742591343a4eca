#include "model/PersistentModel.h"

#include "model/ModelContext.h"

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
