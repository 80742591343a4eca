#pragma once

#include <QLoggingCategory>

// What the store reports besides the application's fixed diagnostic lines.
Q_DECLARE_LOGGING_CATEGORY(lcStore)
