#include "ApplicationSchema.h"

#include "AccentColorOption.h"
#include "ExpirationOption.h"
#include "Note.h"

Schema applicationSchema()
{
    return Schema(
        {&Note::description(), &ExpirationOption::description(), &AccentColorOption::description()},
        SchemaVersion{1, 0, 0});
}
