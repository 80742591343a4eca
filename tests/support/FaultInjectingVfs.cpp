#include "support/FaultInjectingVfs.h"

#include <sqlite3.h>

#include <stdexcept>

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

// Our file object, followed in memory by the real VFS's own file object.
struct FaultFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* file)
{
    return reinterpret_cast<FaultFile*>(file)->real;
}

int fail(int code)
{
    ++failures;
    return code;
}

int writeFile(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset)
{
    if (writesBeforeFault == 0) {
        currentFault = delayedFault;
        writesBeforeFault = -1;
    } else if (writesBeforeFault > 0) {
        --writesBeforeFault;
    }
    ++writes;
    if (currentFault == FaultInjectingVfs::Fault::WriteError)
        return fail(SQLITE_IOERR_WRITE);
    if (currentFault == FaultInjectingVfs::Fault::DiskFull)
        return fail(SQLITE_FULL);
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}

int syncFile(sqlite3_file* f, int flags)
{
    if (currentFault == FaultInjectingVfs::Fault::SyncError)
        return fail(SQLITE_IOERR_FSYNC);
    return real(f)->pMethods->xSync(real(f), flags);
}

// Everything else goes straight to the real file.
const sqlite3_io_methods faultMethods = {
    3,
    [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); },
    [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
        return real(f)->pMethods->xRead(real(f), b, n, o);
    },
    writeFile,
    [](sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); },
    syncFile,
    [](sqlite3_file* f, sqlite3_int64* size) {
        return real(f)->pMethods->xFileSize(real(f), size);
    },
    [](sqlite3_file* f, int level) {
        // Outside WAL mode the same comes from the file lock itself.
        if (currentFault == FaultInjectingVfs::Fault::Busy && level >= SQLITE_LOCK_RESERVED)
            return fail(SQLITE_BUSY);
        return real(f)->pMethods->xLock(real(f), level);
    },
    [](sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); },
    [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
    [](sqlite3_file* f, int op, void* arg) {
        return real(f)->pMethods->xFileControl(real(f), op, arg);
    },
    [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
    [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
    [](sqlite3_file* f, int page, int size, int extend, void volatile** pointer) {
        // Growing the log's index takes room on the disk like any write.
        if (currentFault == FaultInjectingVfs::Fault::DiskFull && extend)
            return fail(SQLITE_IOERR_SHMSIZE);
        return real(f)->pMethods->xShmMap(real(f), page, size, extend, pointer);
    },
    [](sqlite3_file* f, int offset, int n, int flags) {
        // In WAL mode a write transaction begins with an exclusive lock on the shared memory.
        if (currentFault == FaultInjectingVfs::Fault::Busy && (flags & SQLITE_SHM_LOCK) &&
            (flags & SQLITE_SHM_EXCLUSIVE))
            return fail(SQLITE_BUSY);
        return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
    },
    [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
    [](sqlite3_file* f, int deleteFlag) {
        return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
    },
    [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** pointer) {
        return real(f)->pMethods->xFetch(real(f), offset, amount, pointer);
    },
    [](sqlite3_file* f, sqlite3_int64 offset, void* pointer) {
        return real(f)->pMethods->xUnfetch(real(f), offset, pointer);
    },
};

int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* wrapper = reinterpret_cast<FaultFile*>(file);
    wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
    const int rc = realVfs->xOpen(realVfs, name, wrapper->real, flags, outFlags);
    wrapper->base.pMethods = wrapper->real->pMethods ? &faultMethods : nullptr;
    return rc;
}
} // namespace

FaultInjectingVfs::FaultInjectingVfs()
{
    realVfs = sqlite3_vfs_find(nullptr);
    faultVfs = *realVfs;
    faultVfs.zName = vfsName;
    faultVfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + realVfs->szOsFile;
    faultVfs.xOpen = openFile;
    faultVfs.pNext = nullptr;
    if (sqlite3_vfs_register(&faultVfs, 0) != SQLITE_OK)
        throw std::runtime_error("cannot register the fault-injecting VFS");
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
