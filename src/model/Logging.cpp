#include "model/Logging.h"

// Warnings are shown; the information on failures that the application drops on purpose is
// there for whoever turns it on.
Q_LOGGING_CATEGORY(lcStore, "tessel.store", QtWarningMsg)
