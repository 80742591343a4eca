#include "app/SingleInstance.h"

#include "app/Logging.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

namespace {
const QByteArray activationRequest("activate\n");
// Asks whether a copy answers, and nothing of it.
const QByteArray presenceRequest("present\n");
// Nothing a later start says is longer; a peer that sends more is cut off.
constexpr qint64 longestRequest = 64;
// What a local socket's address may hold on Linux, with room for the terminating zero.
constexpr qsizetype longestSocketPath = 107;

// Whether `folder` is a folder of the user's that no one else may enter, checked without
// following a link: anyone could otherwise take the socket's name and answer a later start.
bool isPrivateFolder(const QString& folder)
{
    struct stat info {};
    return !folder.isEmpty() && folder.startsWith(u'/') &&
           ::lstat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

// One socket per store, named after the store's path, in a folder private to the user: the
// runtime folder, or else the store's own folder (made private before this). Never the shared
// temporary folder. Empty when neither can hold it.
QString socketPathFor(const QString& storePath)
{
    const QByteArray digest = QCryptographicHash::hash(
        QFileInfo(storePath).absoluteFilePath().toUtf8(), QCryptographicHash::Sha256);
    const QString name = QStringLiteral("/tessel-notes-") +
                         QString::fromLatin1(digest.toHex().left(16)) + QStringLiteral(".socket");
    for (const QString& folder :
         {qEnvironmentVariable("XDG_RUNTIME_DIR"), QFileInfo(storePath).absolutePath()}) {
        if (isPrivateFolder(folder) && folder.size() + name.size() <= longestSocketPath)
            return folder + name;
    }
    return {};
}
} // namespace

SingleInstance::SingleInstance(const QString& storePath, QObject* parent)
    : QObject(parent)
    , socketPath_(socketPathFor(storePath))
    , lockPath_(storePath + QStringLiteral(".lock"))
    , lock_(lockPath_)
{
}

SingleInstance::~SingleInstance()
{
    if (server_)
        server_->close();
}

SingleInstance::Outcome SingleInstance::acquire(Request request)
{
    // A copy that is starting holds the lock before it listens; give it a moment to answer.
    QElapsedTimer waited;
    waited.start();
    do {
        if (lock_.tryLock(0)) {
            // It names this process and machine; like the store beside it, it is the user's.
            QFile::setPermissions(lockPath_, QFile::ReadOwner | QFile::WriteOwner);
            return listen() ? Outcome::First : Outcome::Failed;
        }
        if (lock_.error() != QLockFile::LockFailedError) {
            error_ = lock_.error() == QLockFile::PermissionError
                         ? QStringLiteral("the lock file next to the store cannot be written")
                         : QStringLiteral("the lock file next to the store cannot be used");
            return Outcome::Failed;
        }
        if (askRunningCopy(request == Request::BringToFront ? activationRequest : presenceRequest))
            return Outcome::AnotherIsRunning;
        QThread::msleep(100);
    } while (waited.elapsed() < 5000);
    error_ = QStringLiteral("another copy holds the store but does not answer");
    return Outcome::Failed;
}

bool SingleInstance::listen()
{
    if (socketPath_.isEmpty()) {
        // The store is still safe: the lock keeps other copies out.
        qCWarning(lcApp) << "no private folder for the socket: a later start cannot reach this "
                            "window";
        return true;
    }
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock: a socket file left behind is from a copy that was killed.
    QLocalServer::removeServer(socketPath_);
    if (!server_->listen(socketPath_)) {
        // The store can still be used safely: the lock keeps other copies out.
        qCWarning(lcApp) << "a later start cannot reach this window:" << server_->errorString();
        return true;
    }
    connect(server_.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            peer->setReadBufferSize(longestRequest);
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (!peer->canReadLine()) {
                    if (peer->bytesAvailable() >= longestRequest) {
                        qCWarning(lcApp) << "a request on the socket was too long; ignored";
                        peer->abort();
                        peer->deleteLater();
                    }
                    return;
                }
                if (peer->readLine() == activationRequest) {
                    qCInfo(lcApp) << "brought to the front by a second start";
                    emit activationRequested();
                }
                peer->disconnectFromServer();
            });
        }
    });
    return true;
}

bool SingleInstance::askRunningCopy(const QByteArray& request)
{
    if (socketPath_.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(request);
    if (!socket.waitForBytesWritten(1000))
        return false;
    // The first copy hangs up once it has read the request.
    socket.waitForDisconnected(1000);
    return true;
}
