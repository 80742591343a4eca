/*
 * Defines the notes logging category, which by default prints only warnings and above.
 */
#include "notes/Logging.h"

Q_LOGGING_CATEGORY(lcNotes, "tessel.notes", QtWarningMsg)
