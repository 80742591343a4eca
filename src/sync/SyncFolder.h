#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The synced folder on disk, as the application reads and writes it: plain files of its own
// directly inside, written whole, read with care. Nothing here follows a link or leaves the folder.
class SyncFolder {
public:
    // Creates the folder when missing, private to the user (0700).
    explicit SyncFolder(QString path);

    const QString& path() const { return path_; }

    // The names of the plain files directly in the folder (no links, folders or other kinds).
    QStringList fileNames() const;

    struct Read {
        std::optional<QByteArray> bytes;
        QString error;
    };
    // A plain file of the folder, read whole if it is not larger than `maximumSize`; a link, a
    // file larger than that, or one that cannot be read gives an error instead.
    Read read(const QString& name, qint64 maximumSize) const;

    // Writes `bytes` as the file `name`: to a temporary file first, flushed to the disk, then
    // renamed over the old one, so that no reader (Syncthing included) ever sees half a file.
    // Returns false, with the reason in `error`, when it could not.
    bool write(const QString& name, const QByteArray& bytes, QString* error = nullptr) const;

    // Removes the file `name`; a missing one counts as removed.
    bool remove(const QString& name) const;

    // Whether `name` is a name that stays in the folder (no separator, not "." or "..").
    static bool isPlainName(const QString& name);

private:
    QString path_;
};
