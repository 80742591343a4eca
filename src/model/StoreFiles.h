#pragma once

#include <QString>

// The store's place on disk, private to the user: its folder 0700, its files 0600.
namespace StoreFiles {

// Creates `folder` (and what leads to it) when missing; a folder that others could read or enter
// is made private, which is said in the log. Throws StoreError when it cannot be done, and when
// the folder belongs to another user: someone else's folder is never used, whatever its rights.
void preparePrivateFolder(const QString& folder);

// Checks, before the store at `path` is opened, that its file, log and log index are each either
// missing or a plain file of the user's (not a link, not someone else's, made private when it
// was not). Throws StoreError naming the file otherwise; nothing is changed then.
void checkStoreFiles(const QString& path);

// Creates an empty file at `path`, readable and writable by the user alone, unless one exists.
// Returns whether it was created now. Throws StoreError when it cannot be done.
bool createFileIfMissing(const QString& path);

// Makes the store at `path`, its log and the log's index readable and writable by the user alone,
// saying so when others could read them before.
void makePrivate(const QString& path);

} // namespace StoreFiles
