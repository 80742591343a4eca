#pragma once

#include "sync/SyncRecord.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The files of the synced folder. Each computer writes one file per record, named by ids only
// (never by any text of the record): "<kind>.<record id>.<computer id>.json", a JSON object that
// holds the record as that computer last saved it. Syncthing's copies of a file that two
// computers changed at once keep the name with ".sync-conflict-<date>-<time>-<device>" before
// ".json".
namespace RecordFile {

inline constexpr int format = 1;
// A record file larger than this is not read: the largest note a user can write is far smaller.
inline constexpr qint64 maximumSize = 64 * 1024 * 1024;

struct Name {
    RecordKind kind;
    QUuid id;
    QUuid writer;
    // A copy Syncthing made when two computers changed the same file.
    bool isConflictCopy = false;
};

// The parts of a file name; nothing for a name that is not one of the folder's record files.
std::optional<Name> parseName(QStringView fileName);
QString fileName(RecordKind kind, const QUuid& id, const QUuid& writer);

QByteArray encode(const SyncRecord& record);

struct Decoded {
    std::optional<SyncRecord> record;
    // Why there is no record: one line for the log.
    QString error;
};
// Reads a file's bytes. The record must be the one `name` says (kind, id, writer); anything
// malformed, of an unknown format, with values of the wrong type or out of range gives an error
// and no record.
Decoded decode(const QByteArray& bytes, const Name& name);

} // namespace RecordFile
