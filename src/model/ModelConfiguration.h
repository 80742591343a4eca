#pragma once

#include <QString>

#include <chrono>

// Where a container keeps its store.
struct ModelConfiguration {
    QString path;
    // The SQLite VFS to open the file through; empty for SQLite's default.
    QString vfsName;
    // How long a write waits for another connection to let go of the file before it fails as
    // busy.
    std::chrono::milliseconds busyTimeout = std::chrono::seconds(2);

    // $XDG_DATA_HOME/tessel-notes/notes.sqlite, ~/.local/share/... when the variable is unset.
    static ModelConfiguration defaultConfiguration();
};
