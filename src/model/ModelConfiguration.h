#pragma once

#include <QString>

// Where a container keeps its store.
struct ModelConfiguration {
    QString path;
    // The SQLite VFS to open the file through; empty for SQLite's default.
    QString vfsName;

    // $XDG_DATA_HOME/tessel-notes/notes.sqlite, ~/.local/share/... when the variable is unset.
    static ModelConfiguration defaultConfiguration();
};
