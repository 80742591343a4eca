/*
 * Builds a fresh per-user, native-format QSettings named tessel-notes on each call.
 */
#include "platform/ComputerSettings.h"

QSettings computerSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("tessel-notes"),
                     QStringLiteral("tessel-notes"));
}
