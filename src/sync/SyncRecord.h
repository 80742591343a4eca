#pragma once

#include "platform/Date.h"

#include <QString>
#include <QUuid>

#include <map>
#include <optional>
#include <variant>

// What travels between the user's computers: the state of one record as one computer holds it,
// with the version it has reached.
enum class RecordKind { Note, ExpirationOption, ColorOption };

// How many changes each computer (by its id) has made to a record: a version vector. A version
// supersedes another when it counts at least as many changes of every computer; two versions
// where each counts a change the other lacks were made apart, and neither knew of the other.
using VersionVector = std::map<QUuid, quint64>;

namespace Versions {
enum class Order { Same, Older, Newer, Apart };
// How `a` stands to `b`.
Order compare(const VersionVector& a, const VersionVector& b);
// The smallest version superseding both.
VersionVector join(const VersionVector& a, const VersionVector& b);
// A text naming the version, the same on every computer.
QString canonical(const VersionVector& version);
} // namespace Versions

struct NoteFields {
    QString content;
    Date timestamp;
    bool operator==(const NoteFields&) const = default;
};

struct ExpirationOptionFields {
    QString name;
    std::optional<double> timeInterval;
    bool isCreatedAutomatically = false;
    Date createdAt;
    Date lastUpdatedAt;
    bool operator==(const ExpirationOptionFields&) const = default;
};

// Which pair is current is each computer's own choice and does not travel.
struct ColorOptionFields {
    QString primaryColorHex;
    QString secondaryColorHex;
    bool operator==(const ColorOptionFields&) const = default;
};

using RecordFields = std::variant<NoteFields, ExpirationOptionFields, ColorOptionFields>;

struct SyncRecord {
    RecordKind kind = RecordKind::Note;
    QUuid id;
    // The computer that wrote this state.
    QUuid writer;
    VersionVector version;
    // When the writer made the change that reached this version, by its own clock: which of two
    // versions made apart is the newer.
    Date modifiedAt;
    // A note's expiration date, which its deletion keeps too: it says when the deletion may be
    // forgotten.
    std::optional<Date> expirationDate;
    // A deletion by hand: no fields, no text.
    bool deleted = false;
    // Absent in a deletion.
    std::optional<RecordFields> fields;

    // Whether two states hold the same record with the same values (writer and version aside).
    bool sameState(const SyncRecord& other) const;
};

// A record's identity across computers.
struct RecordKey {
    RecordKind kind;
    QUuid id;
    bool operator==(const RecordKey&) const = default;
    bool operator<(const RecordKey& other) const
    {
        return kind != other.kind ? kind < other.kind : id < other.id;
    }
};

inline RecordKey keyOf(const SyncRecord& record)
{
    return {record.kind, record.id};
}

QString kindName(RecordKind kind);
std::optional<RecordKind> kindNamed(QStringView name);
