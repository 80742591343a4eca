#include "app/SaveObservingVfs.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {
const char vfsName[] = "save-observing";
sqlite3_vfs observingVfs;
sqlite3_vfs* realVfs = nullptr;
std::function<void(SaveObservingVfs::Event)> observer;

enum class Kind { Store, Log, Other };

// Our file object, followed in memory by the real VFS's own file object.
struct ObservedFile {
    sqlite3_file base;
    sqlite3_file* real;
    Kind kind;
    // Frames written to the log since its last sync.
    bool framesUnsynced;
};

// The log's own header comes before its first frame. With synchronous=FULL a new log has its
// header synced on its own before any frame is written: that sync commits nothing.
constexpr sqlite3_int64 logHeaderSize = 32;

ObservedFile* observed(sqlite3_file* file)
{
    return reinterpret_cast<ObservedFile*>(file);
}

sqlite3_file* real(sqlite3_file* file)
{
    return observed(file)->real;
}

void tell(SaveObservingVfs::Event event)
{
    if (observer)
        observer(event);
}

// The observer hears of a write before it reaches the file, and of a sync only once it is done.
int writeFile(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset)
{
    if (observed(f)->kind == Kind::Log && offset >= logHeaderSize) {
        observed(f)->framesUnsynced = true;
        tell(SaveObservingVfs::Event::LogWrite);
    } else if (observed(f)->kind == Kind::Store) {
        tell(SaveObservingVfs::Event::StoreWrite);
    }
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}

int syncFile(sqlite3_file* f, int flags)
{
    const int rc = real(f)->pMethods->xSync(real(f), flags);
    if (rc == SQLITE_OK && observed(f)->kind == Kind::Log && observed(f)->framesUnsynced) {
        observed(f)->framesUnsynced = false;
        tell(SaveObservingVfs::Event::LogSync);
    }
    return rc;
}

const sqlite3_io_methods observingMethods = {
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
    [](sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); },
    [](sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); },
    [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
    [](sqlite3_file* f, int op, void* arg) {
        return real(f)->pMethods->xFileControl(real(f), op, arg);
    },
    [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
    [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
    [](sqlite3_file* f, int page, int size, int extend, void volatile** pointer) {
        return real(f)->pMethods->xShmMap(real(f), page, size, extend, pointer);
    },
    [](sqlite3_file* f, int offset, int n, int flags) {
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
    auto* wrapper = observed(file);
    wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
    wrapper->framesUnsynced = false;
    wrapper->kind = (flags & SQLITE_OPEN_MAIN_DB) ? Kind::Store
                    : (flags & SQLITE_OPEN_WAL)   ? Kind::Log
                                                  : Kind::Other;
    const int rc = realVfs->xOpen(realVfs, name, wrapper->real, flags, outFlags);
    wrapper->base.pMethods = wrapper->real->pMethods ? &observingMethods : nullptr;
    return rc;
}
} // namespace

SaveObservingVfs::SaveObservingVfs(std::function<void(Event)> newObserver)
{
    realVfs = sqlite3_vfs_find(nullptr);
    observingVfs = *realVfs;
    observingVfs.zName = vfsName;
    observingVfs.szOsFile = static_cast<int>(sizeof(ObservedFile)) + realVfs->szOsFile;
    observingVfs.xOpen = openFile;
    observingVfs.pNext = nullptr;
    observer = std::move(newObserver);
    if (sqlite3_vfs_register(&observingVfs, 0) != SQLITE_OK)
        throw std::runtime_error("cannot register the save-observing VFS");
}

SaveObservingVfs::~SaveObservingVfs()
{
    sqlite3_vfs_unregister(&observingVfs);
    observer = nullptr;
}

QString SaveObservingVfs::name()
{
    return QString::fromLatin1(vfsName);
}
