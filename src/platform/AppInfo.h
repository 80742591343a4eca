#pragma once

#include <QString>

#include <optional>

// What the application can say about itself and the machine it runs on, for the settings and the
// contact e-mail.
namespace AppInfo {

// The application's version ("1.0.0"), or nothing when it has none.
std::optional<QString> shortVersionString();

// The machine's model: its product name from the firmware tables where they can be read (a
// laptop's "XPS 13 9310"), otherwise the operating system's pretty name ("Debian
// GNU/Linux 12 (bookworm)"). `firmwareFolder` and `osRelease` are where those are read from.
QString deviceModel(const QString& firmwareFolder = QStringLiteral("/sys/class/dmi/id"),
                    const QString& osRelease = QStringLiteral("/etc/os-release"));

} // namespace AppInfo
