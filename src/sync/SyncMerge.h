#pragma once

#include "sync/SyncRecord.h"

#include <vector>

// How the states of records that several computers wrote become one state, the same on every
// computer whatever order the states arrived in: a function of the states and the time alone.
//
// For each record, in this order:
// 1. A note whose expiration date has passed is gone, whatever any computer holds of it.
// 2. A deletion by hand beats every other state, also an edit made apart from it: the user asked
//    for the text to go.
// 3. Of the states no other supersedes, one is kept: the newest by its writer's clock (ties
//    decided by the version and the values, the same way everywhere). A note edited on two
//    computers apart keeps the other texts as notes of their own, with the same dates, so that
//    nothing typed is lost; options keep the newest values.
// The state kept carries a version superseding every state it was chosen from.
namespace SyncMerge {

struct Outcome {
    // One state per record, in record order: live records (conflict copies among them) and
    // deletions. Their writer is left empty.
    std::vector<SyncRecord> records;
    // Notes whose time is up: every file of theirs is to go.
    std::vector<RecordKey> expired;
};

Outcome merge(std::vector<SyncRecord> versions, Date now);

// The id of the note that keeps the text of `version`, made apart from the state that won: every
// computer gives it the same id (from the note's id and the text), so that the copy is made once.
QUuid conflictCopyId(const SyncRecord& version);

} // namespace SyncMerge
