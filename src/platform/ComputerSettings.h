#pragma once

#include <QSettings>

// The settings that belong to this computer rather than to the notes (the window's place,
// whether to keep working without it, the warnings), in the user's configuration folder:
// $XDG_CONFIG_HOME/tessel-notes/tessel-notes.conf.
QSettings computerSettings();
