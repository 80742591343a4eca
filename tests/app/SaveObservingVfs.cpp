#include "app/SaveObservingVfs.h"

#include "support/WrappingVfs.h"

#include <sqlite3.h>

namespace {
const char vfsName[] = "save-observing";
sqlite3_vfs observingVfs;
sqlite3_vfs* realVfs = nullptr;
std::function<void(SaveObservingVfs::Event)> observer;

enum class Kind { Store, Log, Other };

// Our file object, followed in memory by the real VFS's own file object.
struct ObservedFile {
    WrappedFile wrapped;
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
    return realFile(f)->pMethods->xWrite(realFile(f), buffer, amount, offset);
}

int syncFile(sqlite3_file* f, int flags)
{
    const int rc = realFile(f)->pMethods->xSync(realFile(f), flags);
    if (rc == SQLITE_OK && observed(f)->kind == Kind::Log && observed(f)->framesUnsynced) {
        observed(f)->framesUnsynced = false;
        tell(SaveObservingVfs::Event::LogSync);
    }
    return rc;
}

// Everything else goes straight to the real file.
const sqlite3_io_methods observingMethods = [] {
    sqlite3_io_methods methods = WrappingVfs::passThroughMethods();
    methods.xWrite = writeFile;
    methods.xSync = syncFile;
    return methods;
}();

int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* wrapper = observed(file);
    wrapper->framesUnsynced = false;
    wrapper->kind = (flags & SQLITE_OPEN_MAIN_DB) ? Kind::Store
                    : (flags & SQLITE_OPEN_WAL)   ? Kind::Log
                                                  : Kind::Other;
    return WrappingVfs::openWrapped<ObservedFile>(realVfs, name, file, flags, outFlags,
                                                  &observingMethods);
}
} // namespace

SaveObservingVfs::SaveObservingVfs(std::function<void(Event)> newObserver)
{
    observer = std::move(newObserver);
    realVfs = WrappingVfs::install<ObservedFile>(observingVfs, vfsName, openFile);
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
