#include "model/StoreFiles.h"

#include "model/Logging.h"
#include "model/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace StoreFiles {

namespace {
StoreError fileSystemError(const QString& operation)
{
    return StoreError(SQLITE_CANTOPEN, QString::fromLocal8Bit(std::strerror(errno)), operation);
}

// Takes every right of the group and of others away from `path`. Returns whether there were
// any; a failure to take them is said in the log.
bool restrictTo(const QString& path, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0 || (info.st_mode & 077) == 0)
        return false;
    if (::chmod(name.constData(), mode) != 0) {
        qCWarning(lcStore).noquote()
            << path << "can be read by others and could not be made private:"
            << QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}
} // namespace

void preparePrivateFolder(const QString& folder)
{
    if (QFileInfo(folder).isDir()) {
        if (restrictTo(folder, 0700))
            qCWarning(lcStore).noquote()
                << "the folder" << folder
                << "could be read by others; it is now private to you (0700)";
        return;
    }
    QDir().mkpath(QFileInfo(folder).absolutePath());
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
        throw fileSystemError(QStringLiteral("create folder %1").arg(folder));
}

bool createFileIfMissing(const QString& path)
{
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
