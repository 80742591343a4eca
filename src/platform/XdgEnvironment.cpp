/*
 * Strips relative paths from the XDG variables in the process environment. A single-path variable
 * is unset when it is relative, and the two colon-separated lists keep only their absolute
 * entries.
 */
#include "platform/XdgEnvironment.h"

#include <QByteArray>
#include <QList>

#include <cstdlib>

namespace XdgEnvironment {

void ignoreRelativePaths()
{
    for (const char* name :
         {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const char* value = std::getenv(name);
        if (value && value[0] != '/')
            ::unsetenv(name);
    }
    for (const char* name : {"XDG_DATA_DIRS", "XDG_CONFIG_DIRS"}) {
        const char* value = std::getenv(name);
        if (!value)
            continue;
        QList<QByteArray> kept;
        for (const QByteArray& entry : QByteArray(value).split(':')) {
            if (entry.startsWith('/'))
                kept << entry;
        }
        // A list whose every entry was relative, such as "a:b", is unset rather than set to an
        // empty string.
        if (kept.isEmpty())
            ::unsetenv(name);
        else
            ::setenv(name, kept.join(':').constData(), 1);
    }
}

} // namespace XdgEnvironment
