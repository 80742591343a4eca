/*
 * Joins the three record types' shared descriptions with schema version 1.0.0 to form the store's
 * schema.
 */
#include "model/ApplicationSchema.h"

#include "model/AccentColorOption.h"
#include "model/ExpirationOption.h"
#include "model/Note.h"

Schema applicationSchema()
{
    return Schema(
        {&Note::description(), &ExpirationOption::description(), &AccentColorOption::description()},
        SchemaVersion{1, 0, 0});
}
