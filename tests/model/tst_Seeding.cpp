/*
 * Tests that default expiration and accent-color options are seeded into a store once, that
 * seeding remembers what it wrote, and that repeated options are merged. Each test gets a fresh
 * clock fixed at 1800000000.5, a temporary store and a container from init, and cleanup tears them
 * down. The helpers insert and save rows through the main context, while names() and pairs() turn
 * fetched records into strings that can be compared. Several tests open a second ModelContainer on
 * the same configuration so that they check what reached the file rather than what sits in the
 * context.
 */
#include "model/AccentColorOption.h"
#include "model/ApplicationSchema.h"
#include "model/ExpirationOption.h"
#include "model/ModelContainer.h"
#include "model/ModelContext.h"
#include "model/Seeding.h"
#include "support/RawStore.h"
#include "support/FaultInjectingVfs.h"
#include "support/MockClock.h"
#include "support/TemporaryStore.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// One stored expiration option as a data row gives it; both times are seconds since 1970 and are
// handed to Date unchanged.
struct OptionRow {
    QString name;
    bool automatic;
    double createdAt;
    double lastUpdatedAt;
};

// Sorting makes the comparison independent of fetch order, and the order is case-sensitive: "1 Day
// @3" sorts before "1 Day@2" because a space comes before '@', and "1 Day" sorts before "1 day"
// because 'D' comes before 'd'.
QStringList names(const std::vector<std::shared_ptr<ExpirationOption>>& options)
{
    QStringList result;
    for (const auto& option : options)
        result << option->name() + QLatin1Char('@') +
                      QString::number(option->createdAt().timeIntervalSince1970());
    result.sort();
    return result;
}

// Unlike names(), this keeps fetch order, so comparing against defaultPairs also checks the order
// of the pairs; only the current option gets the " current" suffix.
QStringList pairs(const std::vector<std::shared_ptr<AccentColorOption>>& options)
{
    QStringList result;
    for (const auto& option : options) {
        result << option->primaryColorHex() + QLatin1Char('/') + option->secondaryColorHex() +
                      (option->isCurrent() ? QStringLiteral(" current") : QString());
    }
    return result;
}

// The accent pairs a fresh seeding is expected to leave, in fetch order; only the first is
// current.
const QStringList defaultPairs{QStringLiteral("#00AECF/#C6F6FF current"),
                               QStringLiteral("#FF4A4A/#FFCACA"), QStringLiteral("#4AFF4A/#CAFFCA"),
                               QStringLiteral("#4A4AFF/#CACAFF")};
} // namespace

// Needed so that QTest::addColumn and QFETCH can carry a vector of rows.
Q_DECLARE_METATYPE(std::vector<OptionRow>)

class SeedingTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstStartWritesTheDefaults();
    void secondStartChangesNothing();
    void anyStoredOptionKeepsTheDefaultsOut();
    void repeatedOptionsAreMergedByPreference_data();
    void repeatedOptionsAreMergedByPreference();
    void colorPairsAreComparedExactly();
    void deletedDefaultPairStaysDeleted();
    void storeThatNeverHadADefaultGetsIt();
    void repeatedPairKeepsTheFirstInStoreOrder();
    void storeFailuresAreDroppedAndStayPending();

private:
    void insertOptions(const std::vector<OptionRow>& rows);
    void insertPair(const QString& primary, const QString& secondary, bool isCurrent,
                    const QUuid& id = QUuid::createUuid());
    // Always resolves through container_, so after a test replaces the container it returns the
    // new container's context.
    ModelContext& context() { return container_->mainContext(); }

    std::unique_ptr<MockClock> clock_;
    std::unique_ptr<TemporaryStore> store_;
    std::unique_ptr<ModelContainer> container_;
};

void SeedingTest::init()
{
    // The half second lets firstStartWritesTheDefaults check that seeded dates keep their
    // fraction.
    clock_ = std::make_unique<MockClock>(Date(1'800'000'000.5));
    store_ = std::make_unique<TemporaryStore>();
    container_ = std::make_unique<ModelContainer>(applicationSchema(), store_->configuration());
}

// The container goes first because it was opened on the store's configuration; the store and clock
// follow.
void SeedingTest::cleanup()
{
    container_.reset();
    store_.reset();
    clock_.reset();
}

// Every row gets a new UUID and a 60-second interval, and one save at the end commits all rows
// together.
void SeedingTest::insertOptions(const std::vector<OptionRow>& rows)
{
    for (const OptionRow& row : rows) {
        context().insert(std::make_shared<ExpirationOption>(QUuid::createUuid(), row.name, 60.0,
                                                            row.automatic, Date(row.createdAt),
                                                            Date(row.lastUpdatedAt)));
    }
    context().save();
}

// Each pair is saved at once, so two calls commit two separate saves in call order.
void SeedingTest::insertPair(const QString& primary, const QString& secondary, bool isCurrent,
                             const QUuid& id)
{
    context().insert(std::make_shared<AccentColorOption>(id, primary, secondary, isCurrent));
    context().save();
}

void SeedingTest::firstStartWritesTheDefaults()
{
    // No pending changes afterwards means seeding saved what it inserted.
    seedDefaultOptions(*container_);
    QVERIFY(!context().hasChanges());

    ModelContainer reopened(applicationSchema(), store_->configuration());
    const auto options = reopened.mainContext().fetch<ExpirationOption>();
    // The reopened container reads only what was written to the file, so these checks prove the
    // defaults were persisted.
    QCOMPARE(options.size(), std::size_t(3));
    // 7200, 86400 and 604800 are two hours, one day and one week in seconds, in the order fetched.
    const std::pair<const char*, double> expected[] = {
        {"2 Hours", 7200}, {"1 Day", 86400}, {"1 Week", 604800}};
    for (std::size_t i = 0; i < 3; ++i) {
        QCOMPARE(options[i]->name(), QString::fromLatin1(expected[i].first));
        QCOMPARE(options[i]->timeInterval(), std::optional(expected[i].second));
        QVERIFY(options[i]->isCreatedAutomatically());
        QCOMPARE(options[i]->createdAt(), Date(1'800'000'000.5));
        QCOMPARE(options[i]->lastUpdatedAt(), Date(1'800'000'000.5));
    }
    QCOMPARE(pairs(reopened.mainContext().fetch<AccentColorOption>()), defaultPairs);
}

void SeedingTest::secondStartChangesNothing()
{
    seedDefaultOptions(*container_);
    const auto optionsBefore = context().fetch<ExpirationOption>();
    const auto colorsBefore = context().fetch<AccentColorOption>();
    // Moving the clock an hour means any option re-created or re-stamped by the second run would
    // compare unequal below.
    clock_->advance(3600);

    QSignalSpy saves(&context(), &ModelContext::didSave);
    seedDefaultOptions(*container_);
    // Zero didSave signals shows that the second run did not even save without changes.
    QCOMPARE(saves.size(), 0);
    QVERIFY(!context().hasChanges());
    QVERIFY(context().fetch<ExpirationOption>() == optionsBefore);
    QVERIFY(context().fetch<AccentColorOption>() == colorsBefore);
}

void SeedingTest::anyStoredOptionKeepsTheDefaultsOut()
{
    // A single manual option is enough to keep all three defaults out.
    insertOptions({{QStringLiteral("Fortnight"), false, 5, 5}});
    seedExpirationOptions(context());
    QCOMPARE(names(context().fetch<ExpirationOption>()),
             QStringList{QStringLiteral("Fortnight@5")});
}

// Survivors follow from the rows: an automatic option beats a manual one, then the earlier
// createdAt wins, then the earlier lastUpdatedAt, and finally at most three names are kept.
void SeedingTest::repeatedOptionsAreMergedByPreference_data()
{
    QTest::addColumn<std::vector<OptionRow>>("stored");
    QTest::addColumn<QStringList>("survivors");
    QTest::newRow("automatic beats manual, whatever the dates")
        << std::vector<OptionRow>{{QStringLiteral("1 Day"), false, 1, 1},
                                  {QStringLiteral("1 Day"), true, 9, 9}}
        << QStringList{QStringLiteral("1 Day@9")};
    QTest::newRow("earlier createdAt wins")
        << std::vector<OptionRow>{{QStringLiteral("1 Day"), true, 8, 1},
                                  {QStringLiteral("1 Day"), true, 3, 9}}
        << QStringList{QStringLiteral("1 Day@3")};
    QTest::newRow("equal createdAt: earlier lastUpdatedAt wins")
        << std::vector<OptionRow>{{QStringLiteral("1 Day"), true, 3, 9},
                                  {QStringLiteral("1 Day"), true, 3, 4},
                                  {QStringLiteral("2 Days"), true, 4, 9}}
        << QStringList{QStringLiteral("1 Day@3"), QStringLiteral("2 Days@4")};
    // The precomposed and decomposed spellings count as one name; the one created at 1 wins and
    // keeps its own spelling.
    QTest::newRow("canonically equivalent names are one name")
        << std::vector<OptionRow>{{QStringLiteral("Caf\u00e9"), true, 2, 2},
                                  {QStringLiteral("Cafe\u0301"), true, 1, 1}}
        << QStringList{QStringLiteral("Cafe\u0301@1")};
    QTest::newRow("case and spaces count")
        << std::vector<OptionRow>{{QStringLiteral("1 day"), true, 1, 1},
                                  {QStringLiteral("1 Day"), true, 2, 2},
                                  {QStringLiteral("1 Day "), true, 3, 3}}
        << QStringList{QStringLiteral("1 Day @3"), QStringLiteral("1 Day@2"),
                       QStringLiteral("1 day@1")};
    // b, c and d are the only automatic options, so the manual a and e are dropped.
    QTest::newRow("five names are cut to the three preferred")
        << std::vector<OptionRow>{{QStringLiteral("a"), false, 1, 1},
                                  {QStringLiteral("b"), true, 5, 5},
                                  {QStringLiteral("c"), true, 2, 2},
                                  {QStringLiteral("d"), true, 2, 1},
                                  {QStringLiteral("e"), false, 0, 0}}
        << QStringList{QStringLiteral("b@5"), QStringLiteral("c@2"), QStringLiteral("d@2")};
    // The two a rows merge into a@1 first, leaving three names, so the manual c@4 still survives
    // the cut.
    QTest::newRow("merge first, then cut")
        << std::vector<OptionRow>{{QStringLiteral("a"), true, 1, 1},
                                  {QStringLiteral("a"), true, 2, 2},
                                  {QStringLiteral("b"), true, 3, 3},
                                  {QStringLiteral("c"), false, 4, 4}}
        << QStringList{QStringLiteral("a@1"), QStringLiteral("b@3"), QStringLiteral("c@4")};
}

void SeedingTest::repeatedOptionsAreMergedByPreference()
{
    QFETCH(std::vector<OptionRow>, stored);
    QFETCH(QStringList, survivors);
    insertOptions(stored);
    removeDuplicateExpirationOptions(context());
    QVERIFY(!context().hasChanges()); // the deletions were saved
    // Reopening proves the deletions reached the file.
    ModelContainer reopened(applicationSchema(), store_->configuration());
    QCOMPARE(names(reopened.mainContext().fetch<ExpirationOption>()), survivors);
}

void SeedingTest::colorPairsAreComparedExactly()
{
    // Lowercase hex is not treated as equal to the default uppercase pair, so seeding still adds
    // all four defaults and duplicate removal keeps the stored pair, which stays first in fetch
    // order.
    insertPair(QStringLiteral("#00aecf"), QStringLiteral("#c6f6ff"), false);
    seedAccentColorOptions(context(), container_->seedingMemory());
    removeDuplicateAccentColorOptions(context());
    QCOMPARE(pairs(context().fetch<AccentColorOption>()),
             QStringList{QStringLiteral("#00aecf/#c6f6ff")} + defaultPairs);
}

void SeedingTest::deletedDefaultPairStaysDeleted()
{
    // Seeding once makes the store remember the four defaults before two of them are deleted.
    seedDefaultOptions(*container_);
    for (const auto& option : context().fetch<AccentColorOption>()) {
        if (option->primaryColorHex() == QLatin1String("#FF4A4A") ||
            option->primaryColorHex() == QLatin1String("#4AFF4A"))
            context().deleteRecord(option);
    }
    context().save();
    // The next start, in a process of its own: the store remembers what was written.
    container_ = std::make_unique<ModelContainer>(applicationSchema(), store_->configuration());
    seedDefaultOptions(*container_);
    const QStringList stored = pairs(context().fetch<AccentColorOption>());
    // Only the first and fourth defaults remain: the new container's seeding does not bring back
    // the deleted pairs.
    QCOMPARE(stored, (QStringList{defaultPairs[0], defaultPairs[3]}));
}

void SeedingTest::storeThatNeverHadADefaultGetsIt()
{
    // A store written before the seeding remembered anything, which lacks one default pair.
    seedDefaultOptions(*container_);
    // Dropping SeededDefault removes the record of what was seeded, and the DELETE takes away one
    // default pair.
    RawStore::edit(store_->path(), QStringLiteral("DROP TABLE SeededDefault; DELETE FROM "
                                                  "AccentColorOption WHERE primaryColorHex='#4A4AFF'"));
    container_ = std::make_unique<ModelContainer>(applicationSchema(), store_->configuration());
    seedDefaultOptions(*container_);
    // Without the record, the missing pair is seeded again, bringing the count back to four.
    QCOMPARE(pairs(context().fetch<AccentColorOption>()).size(), 4);
    // From then on it is remembered.
    for (const auto& option : context().fetch<AccentColorOption>()) {
        if (option->primaryColorHex() == QLatin1String("#4A4AFF"))
            context().deleteRecord(option);
    }
    context().save();
    // The same container seeds again; the count of three shows the re-added pair is now remembered
    // and not restored.
    seedDefaultOptions(*container_);
    QCOMPARE(pairs(context().fetch<AccentColorOption>()).size(), 3);
}

void SeedingTest::repeatedPairKeepsTheFirstInStoreOrder()
{
    // The store's order for the clean-up is that of the ids (the same on every computer that
    // holds both), not that of arrival.
    insertPair(QStringLiteral("#123456"), QStringLiteral("#654321"), true,
               QUuid::fromString(u"f0000000-0000-4000-8000-000000000000"));
    // This pair is inserted second but has the lower id, so it is the one kept and the current one
    // is deleted.
    insertPair(QStringLiteral("#123456"), QStringLiteral("#654321"), false,
               QUuid::fromString(u"10000000-0000-4000-8000-000000000000"));
    removeDuplicateAccentColorOptions(context());
    // The current one comes second, so no option is current any more.
    QCOMPARE(pairs(context().fetch<AccentColorOption>()),
             QStringList{QStringLiteral("#123456/#654321")});
    // Duplicate removal saved its deletion.
    QVERIFY(!context().hasChanges());
}

void SeedingTest::storeFailuresAreDroppedAndStayPending()
{
    // The fault-injecting file system is created before the store that names it, and the old
    // container is released before the store it used is replaced.
    FaultInjectingVfs vfs;
    container_.reset();
    store_ = std::make_unique<TemporaryStore>(FaultInjectingVfs::name());
    container_ = std::make_unique<ModelContainer>(applicationSchema(), store_->configuration());

    vfs.inject(FaultInjectingVfs::Fault::DiskFull);
    seedDefaultOptions(*container_); // must not throw
    // Seeding swallowed the failed save but kept its inserts pending in the context, as the counts
    // below show.
    QVERIFY(context().hasChanges());
    QCOMPARE(context().fetch<ExpirationOption>().size(), std::size_t(3));
    QCOMPARE(context().fetch<AccentColorOption>().size(), std::size_t(4));

    vfs.clear();
    // With the fault cleared, a plain save writes the pending defaults.
    context().save();
    // Reopens by path alone with an empty second setting.
    ModelContainer reopened(applicationSchema(), {store_->path(), {}});
    QCOMPARE(reopened.mainContext().fetch<ExpirationOption>().size(), std::size_t(3));
    QCOMPARE(pairs(reopened.mainContext().fetch<AccentColorOption>()), defaultPairs);
}

QTEST_GUILESS_MAIN(SeedingTest)
#include "tst_Seeding.moc"
