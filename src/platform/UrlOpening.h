#pragma once

#include <QUrl>

// Handing addresses to the programs the user chose for them. The desktop's own registry of
// handlers answers (xdg-mime), and the address is passed as one argument, never through a shell.
namespace UrlOpening {

// Whether some program is registered for the address's scheme ("mailto", "https", ...).
bool canOpenUrl(const QUrl& url);

// Hands `url` to that program; false when it could not be started.
bool openUrl(const QUrl& url);

} // namespace UrlOpening
