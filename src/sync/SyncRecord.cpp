/*
 * Compares, joins and names version vectors, and names record kinds for their text form. compare
 * and join treat a computer missing from a map as a count of 0, and canonical drops zero counts,
 * so {X:1} and {X:1, Y:0} compare as Same and give the same text.
 */
#include "sync/SyncRecord.h"

#include <QStringList>

namespace Versions {

Order compare(const VersionVector& a, const VersionVector& b)
{
    bool aHasMore = false;
    bool bHasMore = false;
    auto ia = a.begin();
    auto ib = b.begin();
    // Both maps are ordered by computer: one walk compares every count, a missing one being 0.
    while (ia != a.end() || ib != b.end()) {
        // Only a counts this computer, or a's is earlier in key order, so b's count for it is
        // taken as 0.
        if (ib == b.end() || (ia != a.end() && ia->first < ib->first)) {
            aHasMore |= ia->second > 0;
            ++ia;
        } else if (ia == a.end() || ib->first < ia->first) {
            bHasMore |= ib->second > 0;
            ++ib;
        } else {
            // Both count this computer: for a={X:2,Y:1} and b={X:1,Y:3}, X sets aHasMore and Y
            // sets bHasMore, so the result is Apart.
            aHasMore |= ia->second > ib->second;
            bHasMore |= ib->second > ia->second;
            ++ia;
            ++ib;
        }
    }
    if (aHasMore && bHasMore)
        return Order::Apart;
    if (aHasMore)
        return Order::Newer;
    if (bHasMore)
        return Order::Older;
    return Order::Same;
}

VersionVector join(const VersionVector& a, const VersionVector& b)
{
    VersionVector joined = a;
    for (const auto& [computer, count] : b) {
        // operator[] inserts 0 for a computer only b knows, and max then takes b's count: {X:2}
        // joined with {X:1,Y:3} gives {X:2,Y:3}.
        quint64& mine = joined[computer];
        mine = std::max(mine, count);
    }
    return joined;
}

QString canonical(const VersionVector& version)
{
    QStringList parts;
    for (const auto& [computer, count] : version) {
        if (count > 0)
            parts << computer.toString(QUuid::WithoutBraces) + u'=' + QString::number(count);
    }
    return parts.join(u',');
}

} // namespace Versions

bool SyncRecord::sameState(const SyncRecord& other) const
{
    // Writer, version and modifiedAt are left out, so one state told by two computers at different
    // moments counts as the same.
    return kind == other.kind && id == other.id && deleted == other.deleted &&
           expirationDate == other.expirationDate && fields == other.fields;
}

QString kindName(RecordKind kind)
{
    switch (kind) {
    case RecordKind::Note:
        return QStringLiteral("note");
    case RecordKind::ExpirationOption:
        return QStringLiteral("expiration-option");
    case RecordKind::ColorOption:
        return QStringLiteral("color-option");
    }
    // Reached only for a value outside the enum; no kind has the empty name, so kindNamed never
    // returns one for it.
    return {};
}

std::optional<RecordKind> kindNamed(QStringView name)
{
    for (const RecordKind kind :
         {RecordKind::Note, RecordKind::ExpirationOption, RecordKind::ColorOption}) {
        if (name == kindName(kind))
            return kind;
    }
    return std::nullopt;
}
