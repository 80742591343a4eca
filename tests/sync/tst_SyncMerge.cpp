/*
 * Checks SyncMerge::merge, which takes every version of records seen and returns one outcome: live
 * and deleted records plus the expired ones. Version vectors decide which state supersedes
 * another. Edits made apart keep the newest text in the note and the others as copies whose ids
 * come from SyncMerge::conflictCopyId. Expiry is settled before anything else, and options keep
 * one record without copies. The helpers build records that share one note id and fixed dates. A
 * randomized exchange between three computers checks that every order of delivery ends in the same
 * state.
 */
#include "sync/SyncMerge.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <map>
#include <set>

namespace {
// Every record made by note() carries noteId, so all versions built in a test are states of one
// record, told apart only by writer, version and modifiedAt.
const QUuid laptop = QUuid::fromString(u"a0000000-0000-4000-8000-000000000001");
const QUuid desktop = QUuid::fromString(u"b0000000-0000-4000-8000-000000000002");
const QUuid tablet = QUuid::fromString(u"c0000000-0000-4000-8000-000000000003");
const QUuid noteId = QUuid::fromString(u"2c9e6a3e-1b7f-4d0a-9a51-6f7d2b9c0e11");
// now lies between written and expires, so no note built here is expired unless a test moves its
// expirationDate.
const Date now(1800000000);
const Date written(1799990000);
const Date expires(1800086400);

// The version argument decides which state supersedes which; modified only ranks states made
// apart, where the newest modifiedAt keeps the note's own text.
SyncRecord note(QUuid writer, VersionVector version, const QString& content, double modified)
{
    SyncRecord record;
    record.kind = RecordKind::Note;
    record.id = noteId;
    record.writer = writer;
    record.version = std::move(version);
    record.modifiedAt = Date(modified);
    record.expirationDate = expires;
    record.fields = NoteFields{content, written};
    return record;
}

// Built on note() so it keeps the note's id and expirationDate; fields are emptied, so texts() and
// textOf() must not be given it.
SyncRecord deletion(QUuid writer, VersionVector version, double modified)
{
    SyncRecord record = note(writer, std::move(version), QString(), modified);
    record.deleted = true;
    record.fields.reset();
    return record;
}

// created fills both dates in the fields, so two seeds of one option can differ in those dates
// while their version and name are equal.
SyncRecord expirationOption(QUuid id, QUuid writer, VersionVector version, const QString& name,
                            double interval, double modified, Date created = Date(1700000000))
{
    SyncRecord record;
    record.kind = RecordKind::ExpirationOption;
    record.id = id;
    record.writer = writer;
    record.version = std::move(version);
    record.modifiedAt = Date(modified);
    record.fields = ExpirationOptionFields{name, interval, true, created, created};
    return record;
}

// Precondition: fields holds NoteFields; any other alternative makes std::get throw.
QString textOf(const SyncRecord& record)
{
    return std::get<NoteFields>(*record.fields).content;
}

// The live notes' texts of an outcome.
QStringList texts(const SyncMerge::Outcome& outcome)
{
    QStringList found;
    for (const SyncRecord& record : outcome.records) {
        if (!record.deleted && record.kind == RecordKind::Note)
            found << textOf(record);
    }
    // Sorted so that a comparison does not depend on the order of records in the outcome.
    found.sort();
    return found;
}

// A computer's state as the files it would write: every record under its own name.
std::vector<SyncRecord> asWrittenBy(const SyncMerge::Outcome& outcome, QUuid writer)
{
    // A copy with every writer rewritten, so the next merge on that computer treats these records
    // as its own files.
    std::vector<SyncRecord> files = outcome.records;
    for (SyncRecord& file : files)
        file.writer = writer;
    return files;
}

// Records are compared pairwise in order, so two outcomes are equal only if merge produced them in
// the same order with the same state, version and modifiedAt.
bool sameOutcome(const SyncMerge::Outcome& a, const SyncMerge::Outcome& b)
{
    if (a.records.size() != b.records.size() || a.expired != b.expired)
        return false;
    for (std::size_t i = 0; i < a.records.size(); ++i) {
        if (!a.records[i].sameState(b.records[i]) || a.records[i].version != b.records[i].version ||
            a.records[i].modifiedAt != b.records[i].modifiedAt)
            return false;
    }
    return true;
}
} // namespace

class tst_SyncMerge : public QObject {
    Q_OBJECT
private slots:
    // Example: in the second row, {laptop 1, desktop 1} is Newer than {laptop 1}, so "first,
    // edited" wins though its modifiedAt 20 is below 50. In the third row, {laptop 2} and {laptop
    // 1, desktop 1} are concurrent.
    void aNoteResolvesAsItsHistorySays_data()
    {
        QTest::addColumn<std::vector<SyncRecord>>("versions");
        QTest::addColumn<QStringList>("expectedTexts");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("one computer's note")
            << std::vector{note(laptop, {{laptop, 1}}, "first", 10)} << QStringList{"first"} << false;
        QTest::newRow("an edit supersedes what it was made from, whatever the clocks say")
            << std::vector{note(laptop, {{laptop, 1}}, "first", 50),
                           note(desktop, {{laptop, 1}, {desktop, 1}}, "first, edited", 20)}
            << QStringList{"first, edited"} << false;
        QTest::newRow("edits made apart keep both texts, the newest in the note")
            << std::vector{note(laptop, {{laptop, 2}}, "laptop text", 30),
                           note(desktop, {{laptop, 1}, {desktop, 1}}, "desktop text", 40)}
            << QStringList{"desktop text", "laptop text"} << false;
        QTest::newRow("edits made apart to the same text keep one")
            << std::vector{note(laptop, {{laptop, 2}}, "same", 30),
                           note(desktop, {{laptop, 1}, {desktop, 1}}, "same", 40)}
            << QStringList{"same"} << false;
        QTest::newRow("three computers apart")
            << std::vector{note(laptop, {{laptop, 1}}, "a", 30), note(desktop, {{desktop, 1}}, "b", 31),
                           note(tablet, {{tablet, 1}}, "c", 29)}
            << QStringList{"a", "b", "c"} << false;
        QTest::newRow("a deletion beats an edit made apart")
            << std::vector{deletion(laptop, {{laptop, 2}}, 30),
                           note(desktop, {{laptop, 1}, {desktop, 1}}, "edited meanwhile", 99)}
            << QStringList{} << true;
        QTest::newRow("a deletion beats an old copy that comes back")
            << std::vector{note(tablet, {{laptop, 1}}, "old copy", 10),
                           deletion(laptop, {{laptop, 2}}, 30)}
            << QStringList{} << true;
    }
    void aNoteResolvesAsItsHistorySays()
    {
        QFETCH(std::vector<SyncRecord>, versions);
        QFETCH(QStringList, expectedTexts);
        QFETCH(bool, deleted);
        const SyncMerge::Outcome outcome = SyncMerge::merge(versions, now);
        QCOMPARE(texts(outcome), expectedTexts);
        QVERIFY(outcome.expired.empty());
        const auto main = std::find_if(outcome.records.begin(), outcome.records.end(),
                                       [](const SyncRecord& r) { return r.id == noteId; });
        QVERIFY(main != outcome.records.end());
        QCOMPARE(main->deleted, deleted);
        // What is kept supersedes every state it was chosen from.
        for (const SyncRecord& version : versions) {
            // Whatever the kept state is, its version must cover every input's, or a later merge
            // would treat an input as still unseen.
            const auto order = Versions::compare(main->version, version.version);
            QVERIFY(order == Versions::Order::Newer || order == Versions::Order::Same);
        }
        // Copies inherit the note's expirationDate and the note's timestamp, not the time of the
        // merge.
        for (const SyncRecord& record : outcome.records) {
            QCOMPARE(record.expirationDate, std::optional(expires));
            if (!record.deleted)
                QCOMPARE(std::get<NoteFields>(*record.fields).timestamp, written);
        }
        // The newest text is the note's own; a copy's id comes from the note and its text.
        if (expectedTexts.size() > 1) {
            // The newest concurrent edit keeps the note: "b" at 31 beats 30 and 29; "desktop text"
            // at 40 beats 30.
            QCOMPARE(textOf(*main), expectedTexts.contains("c") ? QString("b") : QString("desktop text"));
            // A copy taken by value: giving it the note's id back lets conflictCopyId recompute
            // the copy's id from the note's id and the copy's own text.
            for (SyncRecord record : outcome.records) {
                if (record.id == noteId)
                    continue;
                const QUuid copyId = record.id;
                record.id = noteId;
                QCOMPARE(copyId, SyncMerge::conflictCopyId(record));
            }
        }
    }

    void expiryComesFirst()
    {
        // Its expirationDate equals now. The test expects the whole note in expired exactly once,
        // even though a later edit and a deletion are given too.
        SyncRecord expired = note(laptop, {{laptop, 1}}, "gone", 10);
        expired.expirationDate = now;
        SyncRecord editedLater = note(desktop, {{laptop, 1}, {desktop, 5}}, "edited", 99);
        SyncRecord deletedToo = deletion(tablet, {{tablet, 1}}, 5);
        SyncRecord otherNote = note(laptop, {{laptop, 1}}, "stays", 10);
        otherNote.id = QUuid::createUuid();
        const auto outcome = SyncMerge::merge({expired, editedLater, deletedToo, otherNote}, now);
        QCOMPARE(outcome.expired.size(), std::size_t(1));
        QCOMPARE(outcome.expired[0].id, noteId);
        QCOMPARE(texts(outcome), QStringList{"stays"});
        // Not a second sooner.
        expired.expirationDate = now.addingTimeInterval(0.001);
        QVERIFY(SyncMerge::merge({expired}, now).expired.empty());
    }

    void optionsKeepTheNewestValuesWithoutCopies()
    {
        const QUuid id = QUuid::createUuid();
        // Each computer seeded the default (no change of anyone's: the same, empty version) at
        // its own moment; one of them renamed it before the computers met.
        const auto seedOnLaptop = expirationOption(id, laptop, {}, "2 Hours", 7200, 0, Date(1700000000));
        const auto seedOnDesktop = expirationOption(id, desktop, {}, "2 Hours", 7200, 0, Date(1700005000));
        const auto renamed = expirationOption(id, laptop, {{laptop, 1}}, "Quick", 1800, 50, Date(1700000000));
        for (const auto& versions : {std::vector{seedOnLaptop, seedOnDesktop, renamed},
                                     std::vector{renamed, seedOnDesktop},
                                     std::vector{seedOnDesktop, renamed}}) {
            const auto outcome = SyncMerge::merge(versions, now);
            QCOMPARE(outcome.records.size(), std::size_t(1));
            QCOMPARE(std::get<ExpirationOptionFields>(*outcome.records[0].fields).name, QString("Quick"));
        }
        // The two seeds alone: one of them, the same whichever computer merges.
        const auto one = SyncMerge::merge({seedOnLaptop, seedOnDesktop}, now);
        const auto other = SyncMerge::merge({seedOnDesktop, seedOnLaptop}, now);
        QCOMPARE(one.records.size(), std::size_t(1));
        QVERIFY(sameOutcome(one, other));
        // The same state told twice, at different moments: one outcome, whichever came first.
        const auto toldEarly = expirationOption(id, laptop, {{desktop, 3}}, "Same", 60, 4);
        const auto toldLate = expirationOption(id, laptop, {{desktop, 3}}, "Same", 60, 7);
        QVERIFY(sameOutcome(SyncMerge::merge({toldEarly, toldLate}, now),
                            SyncMerge::merge({toldLate, toldEarly}, now)));
        // Of two equal states told twice, the later modifiedAt, 7, is kept.
        QCOMPARE(SyncMerge::merge({toldEarly, toldLate}, now).records[0].modifiedAt, Date(7));
        // Renamed apart on two computers: the newer name, and no third option.
        const auto laptopName = expirationOption(id, laptop, {{laptop, 1}}, "Morning", 3600, 60);
        const auto desktopName = expirationOption(id, desktop, {{desktop, 1}}, "Evening", 3600, 61);
        const auto apart = SyncMerge::merge({laptopName, desktopName}, now);
        QCOMPARE(apart.records.size(), std::size_t(1));
        QCOMPARE(std::get<ExpirationOptionFields>(*apart.records[0].fields).name, QString("Evening"));
    }

    // Three computers edit one note apart, then pass their files around in random orders, each
    // merging what it has seen so far. Whatever the order, duplicates and partial sets on the
    // way, all end in the same state, and every text typed is still there.
    void computersConvergeWhateverTheOrder()
    {
        const std::vector<QUuid> computers{laptop, desktop, tablet};
        for (int round = 0; round < 1000; ++round) {
            // Seeded with the round number so that a failing round, reported by QVERIFY2 below,
            // replays identically.
            QRandomGenerator random(static_cast<quint32>(round));
            // Each computer's own files: its state of each record.
            std::map<QUuid, std::vector<SyncRecord>> state;
            // Only the laptop starts with the note; each other computer gets it with a chance of
            // one in two.
            const std::vector<SyncRecord> start{note(laptop, {{laptop, 1}}, "shared start", 1)};
            state[laptop] = start;
            QStringList typed;
            bool startSuperseded = false;
            // Some computers have the note before they edit it, some edit it apart.
            for (std::size_t i = 0; i < computers.size(); ++i) {
                const QUuid me = computers[i];
                if (me != laptop && random.bounded(2))
                    state[me] = asWrittenBy(SyncMerge::merge(start, now), me);
                // With a chance of one in three, a computer makes no edit.
                if (random.bounded(3) == 0)
                    continue;
                // Once any editor had the start note, its text is superseded and is no longer
                // required in the end.
                startSuperseded |= !state[me].empty();
                // The edit extends the version of the computer's first record by its own counter.
                // Example: a desktop holding {laptop 1} writes {laptop 1, desktop 1}, while one
                // without the note writes {desktop 1}.
                VersionVector version = state[me].empty() ? VersionVector{} : state[me][0].version;
                ++version[me];
                const QString text = QStringLiteral("typed on %1").arg(i);
                typed << text;
                std::vector<SyncRecord> others;
                for (std::size_t j = 1; j < state[me].size(); ++j)
                    others.push_back(state[me][j]);
                // The edit goes first; any other records, such as copies, follow it unchanged. Its
                // modifiedAt lies between 10 and 14.
                state[me] = {note(me, version, text, 10 + random.bounded(5))};
                state[me].insert(state[me].end(), others.begin(), others.end());
            }
            if (!startSuperseded)
                typed << "shared start";
            typed.removeDuplicates();
            bool deleted = false;
            // With a chance of one in four, one computer deletes on top of its current version.
            // The deletion's modifiedAt of 20 is later than every edit.
            if (random.bounded(4) == 0) {
                deleted = true;
                const QUuid me = computers[random.bounded(3)];
                VersionVector version = state[me].empty() ? VersionVector{} : state[me][0].version;
                ++version[me];
                state[me].insert(state[me].begin(), deletion(me, version, 20));
            }
            // Deliveries: a computer reads another's current files and merges them with its own.
            for (int step = 0; step < 12; ++step) {
                // to and from may be the same computer, and from's files may be added twice, so
                // merge is fed duplicates in shuffled order.
                const QUuid to = computers[random.bounded(3)];
                const QUuid from = computers[random.bounded(3)];
                std::vector<SyncRecord> seen = state[to];
                seen.insert(seen.end(), state[from].begin(), state[from].end());
                if (random.bounded(2))
                    seen.insert(seen.end(), state[from].begin(), state[from].end());
                std::shuffle(seen.begin(), seen.end(), std::mt19937(random.generate()));
                state[to] = asWrittenBy(SyncMerge::merge(seen, now), to);
            }
            // Then everyone sees everything, until nothing changes.
            for (int pass = 0; pass < 3; ++pass) {
                std::vector<SyncRecord> all;
                for (const QUuid& c : computers)
                    all.insert(all.end(), state[c].begin(), state[c].end());
                for (const QUuid& c : computers) {
                    std::vector<SyncRecord> seen = state[c];
                    seen.insert(seen.end(), all.begin(), all.end());
                    state[c] = asWrittenBy(SyncMerge::merge(seen, now), c);
                }
            }
            const auto final = SyncMerge::merge(state[laptop], now);
            for (const QUuid& c : computers)
                QVERIFY2(sameOutcome(SyncMerge::merge(state[c], now), final), qPrintable(QString::number(round)));
            const auto main = std::find_if(final.records.begin(), final.records.end(),
                                           [](const SyncRecord& r) { return r.id == noteId; });
            QVERIFY(main != final.records.end());
            QCOMPARE(main->deleted, deleted);
            const QStringList kept = texts(final);
            // No text is kept twice, even when equal texts arrived through different computers.
            QCOMPARE(QSet<QString>(kept.begin(), kept.end()).size(), kept.size());
            for (const QString& text : kept)
                QVERIFY2(text == "shared start" || typed.contains(text), qPrintable(text));
            // Every text no edit superseded is kept (with a deletion, those that another
            // computer had made notes of their own before the deletion reached it stay as such).
            // A superseded text may stay too, where a computer met it apart from another edit.
            if (!deleted) {
                for (const QString& text : typed)
                    QVERIFY2(kept.contains(text), qPrintable(text));
            }
        }
    }
};

QTEST_GUILESS_MAIN(tst_SyncMerge)
#include "tst_SyncMerge.moc"
