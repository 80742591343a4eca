#include "app/SingleInstance.h"

#include "app/Logging.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace {
const QByteArray activationRequest("activate\n");

// One socket per store, named after the store's path; the runtime folder is the user's alone.
QString socketPathFor(const QString& storePath)
{
    const QByteArray digest = QCryptographicHash::hash(
        QFileInfo(storePath).absoluteFilePath().toUtf8(), QCryptographicHash::Sha256);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/tessel-notes-") +
           QString::fromLatin1(digest.toHex().left(16)) + QStringLiteral(".socket");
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

SingleInstance::Outcome SingleInstance::acquire()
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
        if (askRunningCopy())
            return Outcome::AnotherIsRunning;
        QThread::msleep(100);
    } while (waited.elapsed() < 5000);
    error_ = QStringLiteral("another copy holds the store but does not answer");
    return Outcome::Failed;
}

bool SingleInstance::listen()
{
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
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (!peer->canReadLine())
                    return;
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

bool SingleInstance::askRunningCopy()
{
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(activationRequest);
    if (!socket.waitForBytesWritten(1000))
        return false;
    // The first copy hangs up once it has read the request.
    socket.waitForDisconnected(1000);
    return true;
}
