#pragma once

#include "sync/SyncRecord.h"

#include <memory>
#include <optional>

class PersistentModel;

// Between the store's records and the states that travel.
namespace RecordConversion {

RecordKey keyOf(const PersistentModel& record);
std::optional<Date> expirationDateOf(const PersistentModel& record);
// The values that travel; none for a note whose text the store cannot give.
std::optional<RecordFields> fieldsOf(const PersistentModel& record);
// A new record holding the values of `state`, which is not a deletion (a colour option arrives
// not current: which pair is current is each computer's own choice).
std::shared_ptr<PersistentModel> makeRecord(const SyncRecord& state);
// Gives `record` the values `fields`, through its setters.
void assign(PersistentModel& record, const RecordFields& fields);

} // namespace RecordConversion
