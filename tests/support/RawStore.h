#pragma once

#include <QString>
#include <QVariant>

#include <vector>

struct sqlite3;

// Reads a store file with plain SQL on a read-only connection of its own, so that a test checks
// what the file really holds rather than what the code under test reads back from it.
class RawStore {
public:
    explicit RawStore(const QString& path);
    ~RawStore();
    RawStore(const RawStore&) = delete;
    RawStore& operator=(const RawStore&) = delete;

    // Every row of `sql`, each as its column values (NULL as an invalid QVariant, text as
    // QString, integers as qint64, reals as double, blobs as QByteArray).
    QList<QVariantList> rows(const QString& sql) const;
    // The first column of the first row of `sql`.
    QVariant value(const QString& sql) const;
    // The first column of every row of `sql`, as text.
    QStringList texts(const QString& sql) const;
    // What PRAGMA integrity_check answers: "ok" for a sound file.
    QString integrityCheck() const;

    // Runs `sql` on the file as someone editing it by hand with sqlite3 would.
    static void edit(const QString& path, const QString& sql);

private:
    sqlite3* handle_ = nullptr;
};

struct StoredNote {
    QString content;
    double timestamp;
    double expirationDate;
};

class TemporaryStore;

// The notes the store's file holds, in the order they were written.
std::vector<StoredNote> storedNotes(const TemporaryStore& store);
