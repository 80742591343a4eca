// The merge of the states that computers wrote, on states made from any bytes: whatever order
// they arrive in, with repeats, the outcome is the same; merging its own outcome again changes
// nothing; each record comes out once, superseding every state it came from; a note whose time
// is up never comes out alive.

#include "sync/SyncMerge.h"

#include "FuzzCheck.h"

#include <algorithm>
#include <map>

namespace {
const Date now(1'800'000'000);
const QUuid ids[] = {QUuid::fromString(u"10000000-0000-4000-8000-000000000000"),
                     QUuid::fromString(u"20000000-0000-4000-8000-000000000000"),
                     QUuid::fromString(u"30000000-0000-4000-8000-000000000000")};
const QUuid computers[] = {QUuid::fromString(u"a0000000-0000-4000-8000-000000000001"),
                           QUuid::fromString(u"b0000000-0000-4000-8000-000000000002"),
                           QUuid::fromString(u"c0000000-0000-4000-8000-000000000003")};

// Six bytes a state: what, which, by whom, its counts, when, and its text.
std::vector<SyncRecord> statesFrom(const std::uint8_t* data, std::size_t size)
{
    std::vector<SyncRecord> states;
    for (std::size_t i = 0; i + 6 <= size && states.size() < 40; i += 6) {
        const std::uint8_t* b = data + i;
        SyncRecord state;
        state.kind = b[0] % 3 == 0 ? RecordKind::ExpirationOption : RecordKind::Note;
        state.id = ids[b[1] % 3];
        state.writer = computers[(b[1] / 3) % 3];
        for (int c = 0; c < 3; ++c) {
            const quint64 count = (b[2] >> (c * 2)) & 3;
            if (count)
                state.version[computers[c]] = count;
        }
        state.modifiedAt = Date(now.timeIntervalSince1970() - 100 + (b[3] % 8));
        state.deleted = b[0] % 7 == 1;
        if (state.kind == RecordKind::Note) {
            // Some time up, most not; every state of one note gives it the same date.
            state.expirationDate = now.addingTimeInterval((b[1] % 3 == 2 && b[4] % 5 == 0) ? -1 : 3600);
            if (!state.deleted)
                state.fields = NoteFields{QStringLiteral("text %1").arg(b[5] % 4), Date(1'700'000'000)};
        } else if (!state.deleted) {
            state.fields = ExpirationOptionFields{QStringLiteral("name %1").arg(b[5] % 4), 60.0 * (b[4] % 3),
                                                  true, Date(1'700'000'000), Date(1'700'000'000)};
        }
        states.push_back(state);
    }
    return states;
}

QString describe(const std::vector<SyncRecord>& states)
{
    QString text;
    for (const SyncRecord& s : states)
        text += QStringLiteral("[%1 %2 %3 %4] ").arg(int(s.kind)).arg(s.id.toString(), Versions::canonical(s.version)).arg(s.deleted);
    return text;
}

bool sameRecords(const SyncMerge::Outcome& a, const SyncMerge::Outcome& b)
{
    if (a.records.size() != b.records.size())
        return false;
    for (std::size_t i = 0; i < a.records.size(); ++i) {
        if (!a.records[i].sameState(b.records[i]) || a.records[i].version != b.records[i].version ||
            a.records[i].modifiedAt != b.records[i].modifiedAt)
            return false;
    }
    return true;
}

bool same(const SyncMerge::Outcome& a, const SyncMerge::Outcome& b)
{
    return a.expired == b.expired && sameRecords(a, b);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<SyncRecord> states = statesFrom(data, size);
    // One kind per id, as the folder's names guarantee.
    std::map<QUuid, RecordKind> kinds;
    for (SyncRecord& state : states) {
        const auto [it, fresh] = kinds.emplace(state.id, state.kind);
        if (!fresh && it->second != state.kind) {
            state.kind = it->second;
            state.fields.reset();
            state.expirationDate.reset();
            if (state.kind == RecordKind::Note)
                state.expirationDate = now.addingTimeInterval(3600);
            if (!state.deleted)
                state.fields = state.kind == RecordKind::Note
                                   ? RecordFields(NoteFields{QStringLiteral("text"), Date(1'700'000'000)})
                                   : RecordFields(ExpirationOptionFields{QStringLiteral("name"), 60.0, true, Date(1'700'000'000), Date(1'700'000'000)});
        }
    }
    const QString input = describe(states);
    const SyncMerge::Outcome outcome = SyncMerge::merge(states, now);

    std::vector<SyncRecord> reversed(states.rbegin(), states.rend());
    FUZZ_CHECK(same(SyncMerge::merge(reversed, now), outcome), input);
    std::vector<SyncRecord> twice = states;
    twice.insert(twice.end(), states.begin(), states.end());
    std::rotate(twice.begin(), twice.begin() + static_cast<std::ptrdiff_t>(twice.size() / 3), twice.end());
    FUZZ_CHECK(same(SyncMerge::merge(twice, now), outcome), input);

    std::vector<RecordKey> keys;
    for (const SyncRecord& record : outcome.records) {
        keys.push_back(keyOf(record));
        FUZZ_CHECK(record.deleted != record.fields.has_value(), input);
        FUZZ_CHECK(!(record.kind == RecordKind::Note && record.expirationDate && *record.expirationDate <= now), input);
        for (const SyncRecord& state : states) {
            if (keyOf(state) == keyOf(record)) {
                const auto order = Versions::compare(record.version, state.version);
                FUZZ_CHECK(order == Versions::Order::Newer || order == Versions::Order::Same, input);
            }
        }
    }
    for (const RecordKey& key : outcome.expired)
        keys.push_back(key);
    std::vector<RecordKey> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    FUZZ_CHECK(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end(), input);

    // The outcome, written back by a computer and merged with what it came from, is the outcome.
    std::vector<SyncRecord> again = states;
    for (SyncRecord record : outcome.records) {
        record.writer = computers[0];
        again.push_back(record);
    }
    FUZZ_CHECK(same(SyncMerge::merge(again, now), outcome), input);
    // And alone, as another computer that has nothing else finds it.
    std::vector<SyncRecord> alone;
    for (SyncRecord record : outcome.records) {
        record.writer = computers[1];
        alone.push_back(record);
    }
    FUZZ_CHECK(sameRecords(SyncMerge::merge(alone, now), outcome), input);
    return 0;
}
