/*
 * Lists, reads, writes and removes the plain files directly inside one folder through POSIX calls,
 * refusing any name that could leave the folder and any link or non-regular file met on the way.
 * Reads take a size cap and give an error rather than a file that grew while it was read. Writes
 * go to a randomly named temporary file, which is flushed, renamed over the target, and followed
 * by a flush of the folder itself. FileHandle closes each descriptor on every return path, so the
 * many early returns leak nothing.
 */
#include "sync/SyncFolder.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Reads errno as it stands now, so it must run before any other call that may change errno;
// write() keeps the reason before its unlink for this reason.
QString lastError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The joined path in the file system's own encoding, as the POSIX calls below need it.
QByteArray encoded(const QString& folder, const QString& name)
{
    return QFile::encodeName(folder + u'/' + name);
}

// Owns one descriptor and closes it when it goes out of scope, unless it is negative as a failed
// open() leaves it; copying is disabled so that it is closed once.
class FileHandle {
public:
    explicit FileHandle(int fd)
        : fd_(fd)
    {
    }
    ~FileHandle()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};
} // namespace

SyncFolder::SyncFolder(QString path)
    : path_(std::move(path))
{
    // The results of mkpath and chmod are not checked: a folder that cannot be made shows up as
    // failures of the first list, read or write.
    QDir().mkpath(path_);
    ::chmod(QFile::encodeName(path_).constData(), 0700);
}

bool SyncFolder::isPlainName(const QString& name)
{
    // The NUL check matters because the encoded name reaches C calls, where a NUL would end the
    // name early and point at another file.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(u'/') && !name.contains(QChar(0));
}

QStringList SyncFolder::fileNames() const
{
    QStringList names;
    DIR* directory = ::opendir(QFile::encodeName(path_).constData());
    // A missing or unreadable folder gives an empty list, not an error.
    if (!directory)
        return names;
    const int folderFd = ::dirfd(directory);
    while (const dirent* entry = ::readdir(directory)) {
        // The kind the folder's listing gives, asked of the file itself only where the file
        // system does not say.
        bool plainFile = entry->d_type == DT_REG;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat info {};
            // AT_SYMLINK_NOFOLLOW makes a link to a plain file count as a link, so it is left out
            // like any other link.
            plainFile = ::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                        S_ISREG(info.st_mode);
        }
        if (plainFile)
            names << QFile::decodeName(entry->d_name);
    }
    ::closedir(directory);
    return names;
}

SyncFolder::Read SyncFolder::read(const QString& name, qint64 maximumSize) const
{
    if (!isPlainName(name))
        return {std::nullopt, QStringLiteral("not a name inside the folder")};
    // O_NOFOLLOW: a link put in place of a record file is refused, not followed out of the
    // folder. O_NONBLOCK: a pipe put there does not hold the reader up.
    const FileHandle file(::open(encoded(path_, name).constData(),
                                 O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0)
        return {std::nullopt, lastError()};
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return {std::nullopt, lastError()};
    if (!S_ISREG(info.st_mode))
        return {std::nullopt, QStringLiteral("not a plain file")};
    // Checked before any buffer is made, so an oversized file never costs memory.
    if (info.st_size > maximumSize)
        return {std::nullopt, QStringLiteral("larger than %1 bytes").arg(maximumSize)};
    QByteArray bytes;
    bytes.resize(static_cast<qsizetype>(info.st_size));
    qsizetype done = 0;
    // read() may return fewer bytes than asked, so it is called until the size fstat gave is
    // filled, and again after EINTR.
    while (done < bytes.size()) {
        const ssize_t count = ::read(file.get(), bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return {std::nullopt, lastError()};
        if (count == 0)
            break; // shorter than it was a moment ago: what is there is what is read
        done += count;
    }
    // After an early end, e.g. 100 bytes at fstat but 60 now, the result is those 60 bytes.
    bytes.truncate(done);
    // Grown since: read again next time rather than a part of it now.
    char extra = 0;
    if (::read(file.get(), &extra, 1) > 0)
        return {std::nullopt, QStringLiteral("changed while it was read")};
    return {bytes, {}};
}

bool SyncFolder::write(const QString& name, const QByteArray& bytes, QString* error) const
{
    // Stores the reason only when the caller asked for it, and returns false, so each failure is
    // one return.
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (!isPlainName(name))
        return fail(QStringLiteral("not a name inside the folder"));
    // Syncthing is told to leave names of this form alone (see SyncthingInstance).
    const QString temporary = QStringLiteral(".tessel-%1.tmp")
                                  .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    // A random 64-bit number as 16 hex digits; O_EXCL below makes an existing name fail rather
    // than be overwritten.
    const QByteArray temporaryPath = encoded(path_, temporary);
    {
        const FileHandle file(::open(temporaryPath.constData(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (file.get() < 0)
            return fail(lastError());
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t count = ::write(file.get(), bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0) {
                const QString reason = lastError();
                ::unlink(temporaryPath.constData());
                return fail(reason);
            }
            done += count;
        }
        // Flushed before the rename, so that after a crash the final name never points at a file
        // whose contents never reached the disk.
        if (::fsync(file.get()) != 0) {
            const QString reason = lastError();
            ::unlink(temporaryPath.constData());
            return fail(reason);
        }
    }
    // The temporary's handle has been closed at the end of the block above; within one folder the
    // rename replaces the old file in one step.
    if (::rename(temporaryPath.constData(), encoded(path_, name).constData()) != 0) {
        const QString reason = lastError();
        ::unlink(temporaryPath.constData());
        return fail(reason);
    }
    // Flushes the folder so the rename itself survives a crash; a failure here is ignored because
    // the file is already in place.
    const FileHandle folder(::open(QFile::encodeName(path_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
    return true;
}

bool SyncFolder::remove(const QString& name) const
{
    if (!isPlainName(name))
        return false;
    // ENOENT counts as success, so removing a file twice, or one already gone, is not a failure.
    return ::unlink(encoded(path_, name).constData()) == 0 || errno == ENOENT;
}
