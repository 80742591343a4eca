#pragma once

#include <QLoggingCategory>

// What synchronisation reports: files of the synced folder it skipped, and Syncthing's state.
Q_DECLARE_LOGGING_CATEGORY(lcSync)
