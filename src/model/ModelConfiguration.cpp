/*
 * Builds the default store configuration: a file under the user's writable generic data folder,
 * SQLite's default VFS, and a two-second busy timeout.
 */
#include "model/ModelConfiguration.h"

#include <QStandardPaths>

ModelConfiguration ModelConfiguration::defaultConfiguration()
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return {dataHome + QStringLiteral("/tessel-notes/notes.sqlite"), {}, std::chrono::seconds(2)};
}
