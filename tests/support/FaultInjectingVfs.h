#pragma once

#include <QString>

// A SQLite VFS over the default one that makes file operations fail the way a failing disk does.
// Registered under `name()` for its lifetime; open a store through it to inject faults.
class FaultInjectingVfs {
public:
    // Busy: another connection holds the write lock, so no write transaction can begin.
    enum class Fault { None, WriteError, SyncError, DiskFull, Busy };

    FaultInjectingVfs();
    ~FaultInjectingVfs();
    FaultInjectingVfs(const FaultInjectingVfs&) = delete;
    FaultInjectingVfs& operator=(const FaultInjectingVfs&) = delete;

    static QString name();
    // Every following write (WriteError, DiskFull), sync (SyncError) or write lock (Busy) fails
    // until cleared.
    void inject(Fault fault);
    // Lets `writes` more writes through, then injects `fault` (a write fault): a failure between
    // two statements of one save, when the save is larger than SQLite's page cache.
    void injectAfterWrites(Fault fault, int writes);
    void clear() { inject(Fault::None); }
    // How many writes have reached the files so far.
    int writesSeen() const;
    // How many operations have failed on purpose so far.
    int failuresInjected() const;
};
