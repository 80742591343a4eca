#pragma once

#include <QLoggingCategory>

// What the note screens report besides the fixed diagnostic lines.
Q_DECLARE_LOGGING_CATEGORY(lcNotes)
