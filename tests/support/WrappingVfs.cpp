/*
 * Builds SQLite file systems for tests that copy the default one: registerCopy registers the copy
 * with a larger per-file object and its own open function, and passThroughMethods supplies file
 * methods that forward each call to the real file found through realFile.
 */
#include "support/WrappingVfs.h"

#include <stdexcept>
#include <string>

namespace WrappingVfs {

sqlite3_io_methods passThroughMethods()
{
    // Version 3 tells SQLite that every member through xUnfetch is filled, so the shared-memory
    // and memory-mapping calls reach the real file too; each captureless lambda converts to the
    // plain function pointer the struct holds.
    return {
        3,
        [](sqlite3_file* f) { return realFile(f)->pMethods->xClose(realFile(f)); },
        [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return realFile(f)->pMethods->xRead(realFile(f), b, n, o);
        },
        [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            return realFile(f)->pMethods->xWrite(realFile(f), b, n, o);
        },
        [](sqlite3_file* f, sqlite3_int64 size) {
            return realFile(f)->pMethods->xTruncate(realFile(f), size);
        },
        [](sqlite3_file* f, int flags) { return realFile(f)->pMethods->xSync(realFile(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) {
            return realFile(f)->pMethods->xFileSize(realFile(f), size);
        },
        [](sqlite3_file* f, int level) { return realFile(f)->pMethods->xLock(realFile(f), level); },
        [](sqlite3_file* f, int level) {
            return realFile(f)->pMethods->xUnlock(realFile(f), level);
        },
        [](sqlite3_file* f, int* out) {
            return realFile(f)->pMethods->xCheckReservedLock(realFile(f), out);
        },
        [](sqlite3_file* f, int op, void* arg) {
            return realFile(f)->pMethods->xFileControl(realFile(f), op, arg);
        },
        [](sqlite3_file* f) { return realFile(f)->pMethods->xSectorSize(realFile(f)); },
        [](sqlite3_file* f) { return realFile(f)->pMethods->xDeviceCharacteristics(realFile(f)); },
        [](sqlite3_file* f, int page, int size, int extend, void volatile** pointer) {
            return realFile(f)->pMethods->xShmMap(realFile(f), page, size, extend, pointer);
        },
        [](sqlite3_file* f, int offset, int n, int flags) {
            return realFile(f)->pMethods->xShmLock(realFile(f), offset, n, flags);
        },
        [](sqlite3_file* f) { realFile(f)->pMethods->xShmBarrier(realFile(f)); },
        [](sqlite3_file* f, int deleteFlag) {
            return realFile(f)->pMethods->xShmUnmap(realFile(f), deleteFlag);
        },
        [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** pointer) {
            return realFile(f)->pMethods->xFetch(realFile(f), offset, amount, pointer);
        },
        [](sqlite3_file* f, sqlite3_int64 offset, void* pointer) {
            return realFile(f)->pMethods->xUnfetch(realFile(f), offset, pointer);
        },
    };
}

sqlite3_vfs* registerCopy(sqlite3_vfs& vfs, const char* name, int ownFileSize,
                          int (*open)(sqlite3_vfs*, const char*, sqlite3_file*, int, int*))
{
    // Passing null asks SQLite for the default file system, whose functions the copy keeps except
    // for its name, file size, open function and list link.
    sqlite3_vfs* realVfs = sqlite3_vfs_find(nullptr);
    vfs = *realVfs;
    vfs.zName = name;
    // SQLite allocates szOsFile bytes for each open file, so this leaves room for the test's own
    // part followed by the real file object, where openWrapped puts it; an own part of 24 bytes
    // and a real size of 120 give 144.
    vfs.szOsFile = ownFileSize + realVfs->szOsFile;
    vfs.xOpen = open;
    vfs.pNext = nullptr;
    // Registered as not the default, so only connections that name this file system use it; the
    // default one is returned for the open function to forward to.
    if (sqlite3_vfs_register(&vfs, 0) != SQLITE_OK)
        throw std::runtime_error(std::string("cannot register the ") + name + " VFS");
    return realVfs;
}

} // namespace WrappingVfs
