#include "sync/SyncMerge.h"

#include "sync/RecordFile.h"

#include <QCryptographicHash>

#include <algorithm>
#include <map>

namespace SyncMerge {

namespace {
using Group = std::vector<SyncRecord>;

// A record's values as bytes, the same on every computer: the last word between two states that
// are equal in everything else.
QByteArray valuesKey(const SyncRecord& record)
{
    SyncRecord bare = record;
    bare.writer = QUuid();
    bare.version.clear();
    bare.modifiedAt = Date();
    return RecordFile::encode(bare);
}

// Newest first. The order of two states depends on their writer's clock and their values alone,
// not on how much history each has met: a text that lost to another once loses to it again.
bool newerThan(const SyncRecord& a, const SyncRecord& b)
{
    if (a.modifiedAt != b.modifiedAt)
        return a.modifiedAt > b.modifiedAt;
    const QByteArray valuesA = valuesKey(a);
    const QByteArray valuesB = valuesKey(b);
    if (valuesA != valuesB)
        return valuesA > valuesB;
    return Versions::canonical(a.version) > Versions::canonical(b.version);
}

bool isExpired(const Group& group, Date now)
{
    return std::any_of(group.begin(), group.end(), [now](const SyncRecord& version) {
        return version.kind == RecordKind::Note && version.expirationDate &&
               *version.expirationDate <= now;
    });
}

VersionVector joinAll(const Group& group)
{
    VersionVector joined;
    for (const SyncRecord& version : group)
        joined = Versions::join(joined, version.version);
    return joined;
}

// The states no other supersedes, without repeats, newest first.
Group latest(const Group& group)
{
    Group candidates;
    for (const SyncRecord& candidate : group) {
        const bool superseded = std::any_of(group.begin(), group.end(), [&](const SyncRecord& other) {
            return Versions::compare(other.version, candidate.version) == Versions::Order::Newer;
        });
        if (!superseded)
            candidates.push_back(candidate);
    }
    // Sorted first, so that of two repeats (the same state, told at different moments) the one
    // kept is the same whatever order they came in.
    std::sort(candidates.begin(), candidates.end(), newerThan);
    Group kept;
    for (const SyncRecord& candidate : candidates) {
        const bool repeated = std::any_of(kept.begin(), kept.end(), [&](const SyncRecord& other) {
            return other.version == candidate.version && other.sameState(candidate);
        });
        if (!repeated)
            kept.push_back(candidate);
    }
    return kept;
}

// The notes that keep the texts of states made apart from the one that won.
Group conflictCopies(const Group& latestStates)
{
    Group copies;
    if (latestStates.size() < 2 || latestStates.front().kind != RecordKind::Note)
        return copies;
    const SyncRecord& winner = latestStates.front();
    for (auto it = latestStates.begin() + 1; it != latestStates.end(); ++it) {
        const bool textKept =
            it->fields == winner.fields ||
            std::any_of(copies.begin(), copies.end(),
                        [&](const SyncRecord& copy) { return copy.fields == it->fields; });
        if (textKept)
            continue;
        SyncRecord copy = *it;
        copy.id = conflictCopyId(*it);
        copy.writer = QUuid();
        copies.push_back(copy);
    }
    return copies;
}

std::optional<SyncRecord> resolve(const Group& group, Date now)
{
    if (isExpired(group, now))
        return std::nullopt;
    SyncRecord kept;
    const auto deletion = std::find_if(group.begin(), group.end(),
                                       [](const SyncRecord& version) { return version.deleted; });
    if (deletion != group.end()) {
        kept = *deletion;
        for (const SyncRecord& version : group) {
            if (version.deleted && version.modifiedAt > kept.modifiedAt)
                kept.modifiedAt = version.modifiedAt;
        }
        kept.fields.reset();
    } else {
        kept = latest(group).front();
    }
    // Every computer must give a note's deletion the same date to be forgotten by.
    for (const SyncRecord& version : group) {
        if (version.expirationDate && (!kept.expirationDate || *version.expirationDate < *kept.expirationDate))
            kept.expirationDate = version.expirationDate;
    }
    kept.version = joinAll(group);
    kept.writer = QUuid();
    return kept;
}
} // namespace

QUuid conflictCopyId(const SyncRecord& version)
{
    static const QUuid space = QUuid::fromString(u"6f1c3bb2-8a0e-4f43-9d55-3c61c8a7e1d4");
    // From the record and the text alone: a computer that met the text in a later state of the
    // same edit (merged with others already) makes the same copy.
    SyncRecord values = version;
    values.expirationDate.reset();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(valuesKey(values));
    return QUuid::createUuidV5(space, version.id.toString(QUuid::WithoutBraces) + u'|' +
                                          QString::fromLatin1(hash.result().toHex()));
}

Outcome merge(std::vector<SyncRecord> versions, Date now)
{
    std::map<RecordKey, Group> groups;
    for (SyncRecord& version : versions)
        groups[keyOf(version)].push_back(std::move(version));

    // The copies join the states of their own records first: a copy made before (and perhaps
    // edited or deleted since) is the same record as the one made now.
    Group copies;
    for (const auto& [key, group] : groups) {
        if (isExpired(group, now) ||
            std::any_of(group.begin(), group.end(), [](const auto& v) { return v.deleted; }))
            continue;
        for (SyncRecord& copy : conflictCopies(latest(group)))
            copies.push_back(std::move(copy));
    }
    for (SyncRecord& copy : copies)
        groups[keyOf(copy)].push_back(std::move(copy));

    Outcome outcome;
    for (const auto& [key, group] : groups) {
        if (std::optional<SyncRecord> kept = resolve(group, now))
            outcome.records.push_back(std::move(*kept));
        else
            outcome.expired.push_back(key);
    }
    return outcome;
}

} // namespace SyncMerge
