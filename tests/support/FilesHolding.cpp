/*
 * Walks the folder recursively, reads each file whole and keeps the paths whose contents contain
 * the bytes; files that cannot be opened are skipped.
 */
#include "support/FilesHolding.h"

#include <QDirIterator>
#include <QFile>

QStringList filesHolding(const QString& folder, const QByteArray& bytes)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(bytes))
            found << path;
    }
    return found;
}
