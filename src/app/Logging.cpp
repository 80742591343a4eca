/*
 * Defines the shell's logging category.
 */
#include "app/Logging.h"

// With QtWarningMsg as the default, debug and info lines stay hidden unless enabled.
Q_LOGGING_CATEGORY(lcApp, "tessel.app", QtWarningMsg)
