/*
 * Keeps the store's folder and files private to the current user with POSIX calls.
 * preparePrivateFolder creates or checks the folder. checkStoreFiles inspects the store file and
 * its -wal and -shm companions before opening and then narrows their rights through makePrivate.
 * createFileIfMissing makes a new 0600 file exclusively. A failing system call becomes a
 * StoreError with the CannotOpen code and the strerror text for errno.
 */
#include "model/StoreFiles.h"

#include "model/Logging.h"
#include "model/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace StoreFiles {

namespace {
StoreError fileSystemError(const QString& operation)
{
    // Reads errno, so it must be built straight after the failing call, before anything else can
    // change errno.
    return StoreError(StoreError::CannotOpen, QString::fromLocal8Bit(std::strerror(errno)), operation);
}

// Takes every right of the group and of others away from `path`. Returns whether there were
// any; a failure to take them is said in the log.
bool restrictTo(const QString& path, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // A file that is missing, or that already has no group or other bits, is left alone; 0644 has
    // 044 set and is narrowed, while 0600 has none and is not.
    if (::stat(name.constData(), &info) != 0 || (info.st_mode & 077) == 0)
        return false;
    if (::chmod(name.constData(), mode) != 0) {
        qCWarning(lcStore).noquote()
            << path << "can be read by others and could not be made private:"
            << QString::fromLocal8Bit(std::strerror(errno));
        // A failed chmod is only logged and counts as nothing narrowed, so the caller does not
        // throw.
        return false;
    }
    return true;
}

StoreError notTheUsers(const QString& path, const QString& what)
{
    return StoreError(StoreError::CannotOpen, QStringLiteral("%1 belongs to another user").arg(what),
                      QStringLiteral("check %1").arg(path));
}
} // namespace

void preparePrivateFolder(const QString& folder)
{
    const QByteArray name = QFile::encodeName(folder);
    struct stat info {};
    // lstat tells a missing entry apart from other failures; only ENOENT leads to creating the
    // folder.
    if (::lstat(name.constData(), &info) != 0) {
        if (errno != ENOENT)
            throw fileSystemError(QStringLiteral("check folder %1").arg(folder));
        // The parents are made by QDir with its default rights, and only the last folder is made
        // 0700 here; EEXIST is accepted for a folder that appears between the check and mkdir.
        QDir().mkpath(QFileInfo(folder).absolutePath());
        if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
            throw fileSystemError(QStringLiteral("create folder %1").arg(folder));
    }
    // A link the user made to a folder elsewhere is followed; what it leads to is checked.
    if (::stat(name.constData(), &info) != 0)
        throw fileSystemError(QStringLiteral("check folder %1").arg(folder));
    if (!S_ISDIR(info.st_mode))
        throw StoreError(StoreError::CannotOpen, QStringLiteral("the folder %1 is not a folder").arg(folder),
                         QStringLiteral("check folder"));
    // Ownership is checked before any rights are changed, so someone else's folder is refused even
    // when it is already private.
    if (info.st_uid != ::getuid())
        throw notTheUsers(folder, QStringLiteral("the folder"));
    if ((info.st_mode & 077) != 0) {
        if (::chmod(name.constData(), 0700) != 0)
            throw fileSystemError(QStringLiteral("make folder %1 private").arg(folder));
        qCWarning(lcStore).noquote()
            << "the folder" << folder << "could be read by others; it is now private to you (0700)";
    }
}

void checkStoreFiles(const QString& path)
{
    const QStringList files{path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")};
    // Everything is checked before anything is changed.
    for (const QString& file : files) {
        struct stat info {};
        // lstat does not follow links, so a link is seen as a link and refused below.
        if (::lstat(QFile::encodeName(file).constData(), &info) != 0) {
            if (errno == ENOENT)
                continue;
            throw fileSystemError(QStringLiteral("check %1").arg(file));
        }
        if (S_ISLNK(info.st_mode))
            throw StoreError(StoreError::CannotOpen,
                             QStringLiteral("the file is a symbolic link, which is not followed"),
                             QStringLiteral("check %1").arg(file));
        // The owner is compared only for regular files.
        if (S_ISREG(info.st_mode) && info.st_uid != ::getuid())
            throw notTheUsers(file, QStringLiteral("the file"));
    }
    // This is reached only when none of the three files failed a check, so rights change only
    // after every check has passed.
    makePrivate(path);
}

bool createFileIfMissing(const QString& path)
{
    // O_EXCL makes the open fail with EEXIST when any entry exists at the path, so an existing
    // file is never opened or truncated; 0600 applies only to a new file, and the descriptor is
    // closed at once.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST)
            return false;
        throw fileSystemError(QStringLiteral("create file"));
    }
    ::close(fd);
    return true;
}

void makePrivate(const QString& path)
{
    // SQLite gives its log and the log's index the rights of the store they belong to.
    bool widened = false;
    for (const QString& file : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")})
        widened = restrictTo(file, 0600) || widened;
    if (widened)
        qCWarning(lcStore).noquote()
            << "the store" << path << "could be read by others; it is now private to you (0600)";
}

} // namespace StoreFiles
