#include "PersistentModel.h"

#include "ModelContext.h"

void PersistentModel::didChange()
{
    if (context_)
        context_->recordDidChange(*this);
}
