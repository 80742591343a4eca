#pragma once

#include "model/ModelConfiguration.h"

// `tessel-notes --sweep`: deletes the expired notes of the store (and their files in the synced
// folder) and ends, without a window, for users who run it from a timer or cron job of their own.
// When the application runs, it sweeps itself: nothing is done. Needs a QCoreApplication.
namespace StoreSweep {

// Returns the exit status: 0 when the expired notes are gone (or another copy runs), 1 when the
// store cannot be opened or the deleted text could not leave its log.
int run(const ModelConfiguration& configuration);

} // namespace StoreSweep
