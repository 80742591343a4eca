#pragma once

#include <QString>

#include <functional>

// A SQLite VFS over the default one that changes nothing and tells what a save is doing to the
// files: writing frames to the log (a transaction being committed), syncing them (the commit is
// durable), or writing the main file (a checkpoint). Registered under `name()` for its lifetime;
// the store is opened through it by naming it in the store's configuration.
class SaveObservingVfs {
public:
    enum class Event { LogWrite, LogSync, StoreWrite };

    explicit SaveObservingVfs(std::function<void(Event)> observer);
    ~SaveObservingVfs();
    SaveObservingVfs(const SaveObservingVfs&) = delete;
    SaveObservingVfs& operator=(const SaveObservingVfs&) = delete;

    static QString name();
};
