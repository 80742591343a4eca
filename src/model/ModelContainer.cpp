#include "model/ModelContainer.h"

#include "model/Database.h"
#include "model/ModelContext.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
StoreError fileSystemError(const QString& operation)
{
    return StoreError(SQLITE_CANTOPEN, QString::fromLocal8Bit(std::strerror(errno)), operation);
}

// The store's folder and file are private to the user: 0700 and 0600 when we create them.
void createStoreFile(const QString& path)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (!QFileInfo::exists(folder)) {
        QDir().mkpath(QFileInfo(folder).absolutePath());
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
            throw fileSystemError(QStringLiteral("create folder %1").arg(folder));
    }
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST)
            return;
        throw fileSystemError(QStringLiteral("create file"));
    }
    ::close(fd);
}
} // namespace

ModelContainer::ModelContainer(const Schema& schema, const ModelConfiguration& configuration)
    : configuration_(configuration)
{
    createStoreFile(configuration_.path);
    database_ = std::make_unique<Database>(
        Database::openExisting(configuration_.path, configuration_.vfsName));
    database_->execute(
        QStringLiteral("PRAGMA busy_timeout=%1").arg(configuration_.busyTimeout.count()));
    schema.prepare(*database_);
    // Every record is read before anything is written: a file holding a value that cannot be
    // read is refused exactly as it was found.
    mainContext_ = std::make_unique<ModelContext>(*database_, schema);
    // Only a file that passed both checks is switched to the journal mode we rely on.
    database_->execute(QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL"));
    const SqlValue mode = database_->queryValue(QStringLiteral("PRAGMA journal_mode"));
    if (!std::holds_alternative<QString>(mode) || std::get<QString>(mode) != QLatin1String("wal"))
        throw StoreError(SQLITE_CANTOPEN,
                         QStringLiteral("the store cannot use write-ahead logging"),
                         QStringLiteral("PRAGMA journal_mode"));
}

ModelContainer::~ModelContainer() = default;
