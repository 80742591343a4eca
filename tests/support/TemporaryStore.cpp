#include "support/TemporaryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TemporaryStore::TemporaryStore(const QString& vfsName)
    // A store of its own is never busy for long: waits are cut short so that a test of a busy
    // file does not sit out the application's two seconds.
    : configuration_{directory_.path() + QStringLiteral("/data/tessel-notes/notes.sqlite"), vfsName,
                     std::chrono::milliseconds(50)}
{
}

QByteArray TemporaryStore::fileContents() const
{
    QFile file(configuration_.path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TemporaryStore::writeFile(const QByteArray& contents) const
{
    QDir().mkpath(QFileInfo(configuration_.path).absolutePath());
    QFile file(configuration_.path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(contents) != contents.size())
        qFatal("cannot write the test store file");
}
