#pragma once

#include <QLoggingCategory>

// What the application shell reports besides the fixed diagnostic lines.
Q_DECLARE_LOGGING_CATEGORY(lcApp)
