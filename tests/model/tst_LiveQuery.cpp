/*
 * Checks that a Query keeps a context's records sorted by one key and follows later inserts,
 * edits, key changes and deletions with row signals instead of model resets. Each test gets a
 * fresh temporary store and container from init, and cleanup releases them. Notes come from noteAt
 * with their timestamp as the sort key, and timestamps() lists a query's current order for
 * comparison. QAbstractItemModelTester checks the model's consistency after every signal, while
 * QSignalSpy records which row signals fired and with what rows.
 */
#include "model/ApplicationSchema.h"
#include "model/ExpirationOption.h"
#include "model/LiveQuery.h"
#include "model/ModelContainer.h"
#include "model/ModelContext.h"
#include "model/Note.h"
#include "support/TemporaryStore.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {
// Each call draws a fresh random id, so notes with equal timestamps are told apart only by the
// order they were inserted; expiration is one minute after the timestamp.
std::shared_ptr<Note> noteAt(double timestamp, const QString& content = {})
{
    return std::make_shared<Note>(QUuid::createUuid(), content, Date(timestamp),
                                  Date(timestamp + 60));
}

// Reads the results in query order as seconds since 1970, so a test can compare the whole order
// against a plain list such as {30, 20, 10}.
std::vector<double> timestamps(const Query<Note>& query)
{
    std::vector<double> values;
    for (const auto& note : query.results())
        values.push_back(note->timestamp().timeIntervalSince1970());
    return values;
}
} // namespace

class LiveQueryTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void followsTheContextWithRowSignals();
    void movesARecordWhoseSortKeyChanged();
    void manyDeletionsAreSignalledAsRanges();
    void equalKeysKeepTheStoreOrder();
    void absentIntervalsComeFirst();
    void startsInOrderWhateverTheOrderOfArrival_data();
    void startsInOrderWhateverTheOrderOfArrival();

private:
    std::unique_ptr<TemporaryStore> store_;
    std::unique_ptr<ModelContainer> container_;
};

void LiveQueryTest::init()
{
    store_ = std::make_unique<TemporaryStore>();
    container_ = std::make_unique<ModelContainer>(applicationSchema(), store_->configuration());
}

void LiveQueryTest::cleanup()
{
    // Released in the reverse order of init, the container first, since it was built from the
    // store's configuration.
    container_.reset();
    store_.reset();
}

void LiveQueryTest::followsTheContextWithRowSignals()
{
    ModelContext& context = container_->mainContext();
    for (double t : {10.0, 30.0, 20.0})
        context.insert(noteAt(t));
    context.save();

    // Built after the save and in reverse order: inserting 10, 30, 20 gives rows 30, 20, 10.
    Query<Note> notes(context, &Note::timestamp, SortOrder::Reverse);
    QAbstractItemModelTester tester(notes.model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(timestamps(notes), (std::vector<double>{30, 20, 10}));

    // The spies start only now, so the initial load does not count towards any of them.
    QSignalSpy inserted(notes.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(notes.model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(notes.model(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(notes.model(), &QAbstractItemModel::modelReset);

    auto newest = noteAt(25);
    context.insert(newest);
    QCOMPARE(inserted.size(), 1);
    // rowsInserted carries parent, first and last; 25 falls between 30 and 20, so first is row 1.
    QCOMPARE(inserted[0][1].toInt(), 1);
    QCOMPARE(timestamps(notes), (std::vector<double>{30, 25, 20, 10}));

    // Content is not the sort key, so the edit gives one dataChanged for row 1 and no move.
    newest->setContent(QStringLiteral("typed"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0][0].value<QModelIndex>().row(), 1);
    QCOMPARE(notes[1]->readContent().value(), QStringLiteral("typed"));

    // Row 3 holds the note at 10, the oldest in reverse order.
    context.deleteRecord(notes[3]);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed[0][1].toInt(), 3);
    QCOMPARE(timestamps(notes), (std::vector<double>{30, 25, 20}));

    // Records of another type and saves leave the rows alone.
    context.insert(std::make_shared<ExpirationOption>(QUuid::createUuid(), QStringLiteral("x"),
                                                      60.0, false, Date(0), Date(0)));
    // No further insert and no reset, although the save writes all pending records.
    context.save();
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(reset.size(), 0);
}

void LiveQueryTest::movesARecordWhoseSortKeyChanged()
{
    ModelContext& context = container_->mainContext();
    for (double t : {10.0, 20.0, 30.0, 40.0})
        context.insert(noteAt(t));
    // No save before building the query: unsaved inserts are rows too.
    Query<Note> notes(context, &Note::timestamp, SortOrder::Forward);
    QAbstractItemModelTester tester(notes.model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy moved(notes.model(), &QAbstractItemModel::rowsMoved);

    // 10 becomes 35 and passes 20 and 30, ending before 40.
    notes[0]->setTimestamp(Date(35)); // down
    QCOMPARE(timestamps(notes), (std::vector<double>{20, 30, 35, 40}));
    // 40 becomes 5 and passes every other row up to row 0.
    notes[3]->setTimestamp(Date(5)); // up
    QCOMPARE(timestamps(notes), (std::vector<double>{5, 20, 30, 35}));
    // Row 3 takes a larger key and stays last, so rowsMoved stays at two.
    notes[3]->setTimestamp(Date(50)); // already last: stays
    QCOMPARE(timestamps(notes), (std::vector<double>{5, 20, 30, 50}));
    QCOMPARE(moved.size(), 2);
    // A record in the middle, past both neighbours either way; each change is found by the row
    // it had before its key changed.
    notes[1]->setTimestamp(Date(40));
    QCOMPARE(timestamps(notes), (std::vector<double>{5, 30, 40, 50}));
    // Row 2 now holds 40; at 1 it passes 30 and 5 on its way to row 0.
    notes[2]->setTimestamp(Date(1));
    QCOMPARE(timestamps(notes), (std::vector<double>{1, 5, 30, 50}));
    QCOMPARE(moved.size(), 4);
}

void LiveQueryTest::manyDeletionsAreSignalledAsRanges()
{
    ModelContext& context = container_->mainContext();
    for (int t = 0; t < 20; ++t)
        context.insert(noteAt(t));
    Query<Note> notes(context, &Note::timestamp, SortOrder::Forward);
    QAbstractItemModelTester tester(notes.model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy removed(notes.model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(notes.model(), &QAbstractItemModel::modelReset);

    // Given out of order, as a caller may; runs of neighbours become one range each.
    std::vector<std::shared_ptr<PersistentModel>> doomed;
    // Sorted, the rows are 0-3, 7, 10-11 and 19: four runs, so four rowsRemoved signals.
    for (int row : {19, 2, 1, 3, 7, 11, 10, 0})
        doomed.push_back(notes[row]);
    context.deleteRecords(doomed);

    QList<std::pair<int, int>> ranges;
    // Arguments 1 and 2 of rowsRemoved are the first and last rows removed.
    for (const QList<QVariant>& signal : removed)
        ranges << std::pair(signal[1].toInt(), signal[2].toInt());
    // Each range in the numbering left by the ranges before it.
    QCOMPARE(ranges, (QList<std::pair<int, int>>{{0, 3}, {3, 3}, {5, 6}, {12, 12}}));
    // After removing 0-3, row 7 becomes 3; after five rows are gone, 10-11 become 5-6; after
    // seven, 19 becomes 12.
    QCOMPARE(timestamps(notes), (std::vector<double>{4, 5, 6, 8, 9, 12, 13, 14, 15, 16, 17, 18}));
    QCOMPARE(reset.size(), 0);
    // The remaining rows are still found where they are.
    QCOMPARE(notes.model()->rowOf(*notes[5]), 5);
}

void LiveQueryTest::equalKeysKeepTheStoreOrder()
{
    ModelContext& context = container_->mainContext();
    // All three share timestamp 100, so only the order of insertion tells them apart.
    for (const char* name : {"first", "second", "third"})
        context.insert(noteAt(100, QString::fromLatin1(name)));
    Query<Note> forward(context, &Note::timestamp, SortOrder::Forward);
    Query<Note> reverse(context, &Note::timestamp, SortOrder::Reverse);
    QCOMPARE(forward[0]->readContent().value(), QStringLiteral("first"));
    QCOMPARE(forward[2]->readContent().value(), QStringLiteral("third"));
    // Reverse order turns the insertion order round as well, putting the last inserted first.
    QCOMPARE(reverse[0]->readContent().value(), QStringLiteral("third"));
    // Finding a changed record among equal keys still finds the right row.
    forward[1]->setContent(QStringLiteral("second, edited"));
    QCOMPARE(forward[1]->readContent().value(), QStringLiteral("second, edited"));
    // The edited note sits at row 1 in both queries, so both must find it among three equal keys.
    QCOMPARE(reverse[1]->readContent().value(), QStringLiteral("second, edited"));
}

void LiveQueryTest::absentIntervalsComeFirst()
{
    ModelContext& context = container_->mainContext();
    // Inserted as 604800, absent, 7200; the name is the interval, or -1 when there is none.
    for (std::optional<double> interval :
         {std::optional(604800.0), std::optional<double>(), std::optional(7200.0)}) {
        context.insert(std::make_shared<ExpirationOption>(QUuid::createUuid(),
                                                          QString::number(interval.value_or(-1)),
                                                          interval, true, Date(0), Date(0)));
    }
    Query<ExpirationOption> options(context, &ExpirationOption::timeInterval, SortOrder::Forward);
    // In forward order an absent interval sorts before every present one.
    QCOMPARE(options[0]->timeInterval(), std::optional<double>());
    QCOMPARE(options[1]->timeInterval(), std::optional(7200.0));
    QCOMPARE(options[2]->timeInterval(), std::optional(604800.0));
}

void LiveQueryTest::startsInOrderWhateverTheOrderOfArrival_data()
{
    // Notes arrive as "timestamp:name"; equal timestamps keep the order of arrival, reversed
    // along with everything else in reverse order.
    QTest::addColumn<QStringList>("arrivals");
    QTest::addColumn<QStringList>("forward");
    QTest::addColumn<QStringList>("reverse");
    QTest::newRow("in order of date")
        << QStringList{"1:a", "2:b", "2:c", "3:d"} << QStringList{"a", "b", "c", "d"}
        << QStringList{"d", "c", "b", "a"};
    // b and c share timestamp 2, so forward keeps b before c and reverse puts c before b.
    QTest::newRow("newest first") << QStringList{"3:a", "2:b", "2:c", "1:d"}
                                  << QStringList{"d", "b", "c", "a"}
                                  << QStringList{"a", "c", "b", "d"};
    QTest::newRow("mixed") << QStringList{"2:a", "3:b", "1:c", "2:d"}
                           << QStringList{"c", "a", "d", "b"} << QStringList{"b", "d", "a", "c"};
    QTest::newRow("all at once") << QStringList{"5:a", "5:b", "5:c"} << QStringList{"a", "b", "c"}
                                 << QStringList{"c", "b", "a"};
}

void LiveQueryTest::startsInOrderWhateverTheOrderOfArrival()
{
    QFETCH(QStringList, arrivals);
    QFETCH(QStringList, forward);
    QFETCH(QStringList, reverse);
    ModelContext& context = container_->mainContext();
    for (const QString& arrival : arrivals) {
        const QStringList parts = arrival.split(u':');
        context.insert(noteAt(parts[0].toDouble(), parts[1]));
    }
    // Lists each note's content in query order; the contents are the names from the arrivals.
    const auto names = [](const Query<Note>& query) {
        QStringList contents;
        for (const auto& note : query.results())
            contents << note->readContent().value();
        return contents;
    };
    // Each query is built only after every arrival, so this checks the initial sort, not signals
    // that follow later changes.
    QCOMPARE(names(Query<Note>(context, &Note::timestamp, SortOrder::Forward)), forward);
    QCOMPARE(names(Query<Note>(context, &Note::timestamp, SortOrder::Reverse)), reverse);
}

QTEST_GUILESS_MAIN(LiveQueryTest)
#include "tst_LiveQuery.moc"
