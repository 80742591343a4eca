#pragma once

#include <sqlite3.h>

// What the tests' own SQLite file systems share: each wraps the default one, and each of its files
// passes every call straight to the default file system's file but for the calls the test
// replaces.

// The start of such a file; the test's own state may follow it, and the default file system's
// file object follows the whole in memory.
struct WrappedFile {
    sqlite3_file base;
    sqlite3_file* real;
};

inline sqlite3_file* realFile(sqlite3_file* file)
{
    return reinterpret_cast<WrappedFile*>(file)->real;
}

namespace WrappingVfs {

// Methods that pass every call to the real file; a test replaces those it watches.
sqlite3_io_methods passThroughMethods();

// What install() does, for files whose own part is `ownFileSize` bytes.
sqlite3_vfs* registerCopy(sqlite3_vfs& vfs, const char* name, int ownFileSize,
                          int (*open)(sqlite3_vfs*, const char*, sqlite3_file*, int, int*));

// Makes `vfs` a copy of the default file system named `name`, whose files are a `File` (which
// starts with a WrappedFile) followed by the default file system's file, opened through `open`,
// and registers it. Returns the default file system; throws std::runtime_error when it cannot be
// registered.
template <class File>
sqlite3_vfs* install(sqlite3_vfs& vfs, const char* name,
                     int (*open)(sqlite3_vfs*, const char*, sqlite3_file*, int, int*))
{
    return registerCopy(vfs, name, static_cast<int>(sizeof(File)), open);
}

// Opens `name` in `realVfs` as the real file behind the `File` at `file`, which then answers with
// `methods`.
template <class File>
int openWrapped(sqlite3_vfs* realVfs, const char* name, sqlite3_file* file, int flags,
                int* outFlags, const sqlite3_io_methods* methods)
{
    auto* wrapped = reinterpret_cast<WrappedFile*>(file);
    wrapped->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<File*>(file) + 1);
    const int rc = realVfs->xOpen(realVfs, name, wrapped->real, flags, outFlags);
    wrapped->base.pMethods = wrapped->real->pMethods ? methods : nullptr;
    return rc;
}

} // namespace WrappingVfs
