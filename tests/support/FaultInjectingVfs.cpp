/*
 * Wraps the real VFS that WrappingVfs::install returns. Before reaching the real file, writes,
 * syncs, locks and shared-memory calls on every file opened through the wrapper check a fault kept
 * in file-scope variables, and fail with the matching SQLite error code when it applies. The
 * constructor registers the wrapper and resets the counters. inject() and injectAfterWrites()
 * change the fault that all open files see at once. The destructor unregisters the wrapper and
 * clears the fault.
 */
#include "support/FaultInjectingVfs.h"

#include "support/WrappingVfs.h"

#include <sqlite3.h>

namespace {
const char vfsName[] = "fault-injecting";
sqlite3_vfs faultVfs;
sqlite3_vfs* realVfs = nullptr;
FaultInjectingVfs::Fault currentFault = FaultInjectingVfs::Fault::None;
int failures = 0;
int writes = 0;
// Writes still let through before a delayed fault takes effect; negative when none is pending.
int writesBeforeFault = -1;
FaultInjectingVfs::Fault delayedFault = FaultInjectingVfs::Fault::None;

// Every deliberate failure returns through here, so failuresInjected() counts each one.
int fail(int code)
{
    ++failures;
    return code;
}

// The delayed fault arms on the write after the count runs out. For example,
// injectAfterWrites(DiskFull, 2) lets writes one and two through as the count goes 2→1→0, and
// fails the third write, which finds the count at zero.
int writeFile(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset)
{
    if (writesBeforeFault == 0) {
        currentFault = delayedFault;
        writesBeforeFault = -1;
    } else if (writesBeforeFault > 0) {
        --writesBeforeFault;
    }
    // Failed writes are counted too, so writesSeen() counts attempts, not writes that succeeded.
    ++writes;
    if (currentFault == FaultInjectingVfs::Fault::WriteError)
        return fail(SQLITE_IOERR_WRITE);
    if (currentFault == FaultInjectingVfs::Fault::DiskFull)
        return fail(SQLITE_FULL);
    return realFile(f)->pMethods->xWrite(realFile(f), buffer, amount, offset);
}

int syncFile(sqlite3_file* f, int flags)
{
    if (currentFault == FaultInjectingVfs::Fault::SyncError)
        return fail(SQLITE_IOERR_FSYNC);
    return realFile(f)->pMethods->xSync(realFile(f), flags);
}

// Everything else goes straight to the real file.
const sqlite3_io_methods faultMethods = [] {
    sqlite3_io_methods methods = WrappingVfs::passThroughMethods();
    methods.xWrite = writeFile;
    methods.xSync = syncFile;
    // Only RESERVED or stronger locks fail, so a connection that only reads still gets its shared
    // lock.
    methods.xLock = [](sqlite3_file* f, int level) {
        // Outside WAL mode the same comes from the file lock itself.
        if (currentFault == FaultInjectingVfs::Fault::Busy && level >= SQLITE_LOCK_RESERVED)
            return fail(SQLITE_BUSY);
        return realFile(f)->pMethods->xLock(realFile(f), level);
    };
    methods.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** pointer) {
        // Growing the log's index takes room on the disk like any write.
        if (currentFault == FaultInjectingVfs::Fault::DiskFull && extend)
            return fail(SQLITE_IOERR_SHMSIZE);
        return realFile(f)->pMethods->xShmMap(realFile(f), page, size, extend, pointer);
    };
    methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
        // In WAL mode a write transaction begins with an exclusive lock on the shared memory.
        if (currentFault == FaultInjectingVfs::Fault::Busy && (flags & SQLITE_SHM_LOCK) &&
            (flags & SQLITE_SHM_EXCLUSIVE))
            return fail(SQLITE_BUSY);
        return realFile(f)->pMethods->xShmLock(realFile(f), offset, n, flags);
    };
    return methods;
}();

// Every file opened through the wrapper gets faultMethods, whatever kind of file it is.
int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    return WrappingVfs::openWrapped<WrappedFile>(realVfs, name, file, flags, outFlags,
                                                 &faultMethods);
}
} // namespace

// The counters live at file scope and outlive an instance, so each new instance starts them from
// zero.
FaultInjectingVfs::FaultInjectingVfs()
{
    realVfs = WrappingVfs::install<WrappedFile>(faultVfs, vfsName, openFile);
    currentFault = Fault::None;
    failures = 0;
    writes = 0;
    writesBeforeFault = -1;
}

FaultInjectingVfs::~FaultInjectingVfs()
{
    sqlite3_vfs_unregister(&faultVfs);
    currentFault = Fault::None;
}

QString FaultInjectingVfs::name()
{
    return QString::fromLatin1(vfsName);
}

void FaultInjectingVfs::inject(Fault fault)
{
    currentFault = fault;
    writesBeforeFault = -1;
}

void FaultInjectingVfs::injectAfterWrites(Fault fault, int count)
{
    // currentFault is cleared so that nothing fails before the count runs out.
    currentFault = Fault::None;
    delayedFault = fault;
    writesBeforeFault = count;
}

int FaultInjectingVfs::writesSeen() const
{
    return writes;
}

int FaultInjectingVfs::failuresInjected() const
{
    return failures;
}
