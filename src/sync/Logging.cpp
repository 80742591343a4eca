/*
 * Defines the sync log category, enabled from warnings up by default.
 */
#include "sync/Logging.h"

Q_LOGGING_CATEGORY(lcSync, "tessel.sync", QtWarningMsg)
