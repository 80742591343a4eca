// The rules of the two option editors, without a window: what may be saved, what is read-only,
// what repeats another option.
#include "settings/ColorOptionDraft.h"
#include "settings/ExpirationOptionDraft.h"

#include <QTest>

#include <limits>

namespace {
// Fresh ids on each run of the program; the stored pairs and the lookups by id only need them to
// differ.
const QUuid defaultId = QUuid::createUuid();
const QUuid redId = QUuid::createUuid();
// This record holds the default colours in lower case, with a blank after the secondary, so stored
// text that differs only in form can be checked.
const QUuid lowerDefaultId = QUuid::createUuid();

// Each call builds a new list, so a test that appends to its own copy leaves other tests' lists
// unchanged.
std::vector<ColorOptionDraft::StoredPair> storedPairs()
{
    return {{defaultId, QStringLiteral("#00AECF"), QStringLiteral("#C6F6FF")},
            {redId, QStringLiteral("#FF4A4A"), QStringLiteral("#FFCACA")},
            {lowerDefaultId, QStringLiteral("#00aecf"), QStringLiteral("#c6f6ff ")}};
}

// A linear search by id; an id not in the list gives nullopt.
std::optional<ColorOptionDraft::StoredPair> stored(const QUuid& id)
{
    for (const auto& pair : storedPairs()) {
        if (pair.id == id)
            return pair;
    }
    return std::nullopt;
}
} // namespace

Q_DECLARE_METATYPE(std::optional<double>)

class OptionDraftsTest : public QObject {
    Q_OBJECT
private slots:
    void colorDraftRules_data();
    void colorDraftRules();
    void newColorStartsWithTheDefaultPair();
    void savedNewColorIsNoDuplicateOfItself();
    void intervalSplitsIntoWholeParts_data();
    void intervalSplitsIntoWholeParts();
    void expirationDraftRules_data();
    void expirationDraftRules();
};

void OptionDraftsTest::colorDraftRules_data()
{
    QTest::addColumn<QUuid>("edited"); // null: a new option
    QTest::addColumn<QString>("primary");
    QTest::addColumn<QString>("secondary");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("duplicate");
    QTest::addColumn<bool>("canSave");

    // A null id makes the test pass nullopt, so the draft edits a new option.
    const QUuid none;
    // The stored default record, opened with its own texts unchanged, is read-only and no
    // duplicate of itself, and it may still be saved.
    QTest::newRow("the stored default pair opens read-only and saves")
        << defaultId << QStringLiteral("#00AECF") << QStringLiteral("#C6F6FF") << true << false
        << true;
    // Letter case is ignored when pairs are compared, so #00aecf with the default secondary
    // matches the default record, and the edited record may not take that pair.
    QTest::newRow("another option typed into the default pair is a duplicate, not read-only")
        << redId << QStringLiteral("#00aecf") << QStringLiteral("#C6F6FF") << false << true
        << false;
    // The edited record's own pair is left out of the duplicate check.
    QTest::newRow("another option, unchanged, is no duplicate of itself")
        << redId << QStringLiteral("#FF4A4A") << QStringLiteral("#FFCACA") << false << false
        << true;
    QTest::newRow("another option's pair in other letter case is a duplicate")
        << none << QStringLiteral("#ff4a4a") << QStringLiteral("#ffcaca") << false << true
        << false;
    QTest::newRow("blanks typed around a pair are left out of the comparison")
        << none << QStringLiteral(" #FF4A4A ") << QStringLiteral("#FFCACA\n") << false << true
        << false;
    // Blanks around a pair that no record holds do not stop it from saving.
    QTest::newRow("a new pair saves")
        << none << QStringLiteral("#123456") << QStringLiteral(" #654321 ") << false << false
        << true;
    // Five digits fail the six-digit rule; an invalid text blocks saving even though it duplicates
    // nothing.
    QTest::newRow("an invalid text does not save")
        << none << QStringLiteral("#12345") << QStringLiteral("#654321") << false << false
        << false;
    // Holding the default colours does not make a record read-only. Only the exact default record
    // above is read-only. This one instead matches that record once case and blanks are ignored,
    // so even unchanged it cannot be saved.
    QTest::newRow("the default pair with a blank, stored, is an option like any other")
        << lowerDefaultId << QStringLiteral("#00aecf") << QStringLiteral("#c6f6ff ") << false
        << true << false;
}

void OptionDraftsTest::colorDraftRules()
{
    QFETCH(QUuid, edited);
    QFETCH(QString, primary);
    QFETCH(QString, secondary);
    QFETCH(bool, readOnly);
    QFETCH(bool, duplicate);
    QFETCH(bool, canSave);
    // The draft gets the edited record, or none, and the whole stored list to compare against; the
    // typed texts then replace its starting texts before the checks.
    ColorOptionDraft draft(edited.isNull() ? std::nullopt : stored(edited), storedPairs());
    draft.setPrimaryHex(primary);
    draft.setSecondaryHex(secondary);
    QCOMPARE(draft.isReadOnly(), readOnly);
    QCOMPARE(draft.isDuplicate(), duplicate);
    QCOMPARE(draft.canSave(), canSave);
}

// With nothing to edit, the draft starts from the default texts and is open to change.
void OptionDraftsTest::newColorStartsWithTheDefaultPair()
{
    ColorOptionDraft draft(std::nullopt, storedPairs());
    QCOMPARE(draft.primaryHex(), QStringLiteral("#00AECF"));
    QCOMPARE(draft.secondaryHex(), QStringLiteral("#C6F6FF"));
    QVERIFY(!draft.isReadOnly());
    // The default pair is stored: it says so at once, and Save waits for a change.
    QVERIFY(draft.isDuplicate());
    QVERIFY(!draft.canSave());
}

void OptionDraftsTest::savedNewColorIsNoDuplicateOfItself()
{
    auto pairs = storedPairs();
    ColorOptionDraft draft(std::nullopt, pairs);
    draft.setPrimaryHex(QStringLiteral("#123456"));
    draft.setSecondaryHex(QStringLiteral("#654321"));
    QVERIFY(draft.canSave());
    // Saved once (the save then failed, say): the record it became is in the list from then on.
    const QUuid inserted = QUuid::createUuid();
    draft.setStoredAs(inserted);
    pairs.push_back({inserted, QStringLiteral("#123456"), QStringLiteral("#654321")});
    // A new draft on the extended list is marked with setStoredAs as the inserted record before
    // its texts are set. Without that mark, its pair would match the inserted record as another
    // option's.
    ColorOptionDraft again(std::nullopt, pairs);
    again.setStoredAs(inserted);
    again.setPrimaryHex(QStringLiteral("#123456"));
    again.setSecondaryHex(QStringLiteral("#654321"));
    QVERIFY(!again.isDuplicate());
    QVERIFY(again.canSave());
}

// split takes seconds as a double and gives whole days, hours and minutes, or nothing when the
// value cannot be counted.
void OptionDraftsTest::intervalSplitsIntoWholeParts_data()
{
    QTest::addColumn<double>("interval");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<qint64>("days");
    QTest::addColumn<qint64>("hours");
    QTest::addColumn<qint64>("minutes");

    // 7200 s is exactly 2 hours; 604800 s is 7 × 86400, so a week is seven days.
    QTest::newRow("two hours") << 7200.0 << true << qint64(0) << qint64(2) << qint64(0);
    QTest::newRow("a week") << 604800.0 << true << qint64(7) << qint64(0) << qint64(0);
    // 90.9 s is one whole minute; the leftover 30.9 s is lost.
    QTest::newRow("seconds beyond whole minutes are dropped")
        << 90.9 << true << qint64(0) << qint64(0) << qint64(1);
    // -3661 s is -1 h, -1 min and -1 s. Each part keeps the sign, days stay 0 because the amount
    // is under a day, and the second is dropped.
    QTest::newRow("negative, toward zero") << -3661.0 << true << qint64(0) << qint64(-1)
                                           << qint64(-1);
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false
                                  << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << false << qint64(0)
                              << qint64(0) << qint64(0);
    // 1e300 is finite but far beyond any qint64 count, so it is as unreadable as NaN.
    QTest::newRow("too large to count in seconds") << 1e300 << false << qint64(0) << qint64(0)
                                                   << qint64(0);
}

void OptionDraftsTest::intervalSplitsIntoWholeParts()
{
    QFETCH(double, interval);
    QFETCH(bool, readable);
    QFETCH(qint64, days);
    QFETCH(qint64, hours);
    QFETCH(qint64, minutes);
    // For unreadable rows only has_value is checked; their zero parts are never compared.
    const auto parts = ExpirationOptionDraft::split(interval);
    QCOMPARE(parts.has_value(), readable);
    if (parts) {
        QCOMPARE(parts->days, days);
        QCOMPARE(parts->hours, hours);
        QCOMPARE(parts->minutes, minutes);
    }
}

void OptionDraftsTest::expirationDraftRules_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<bool>("nameValid");
    QTest::addColumn<bool>("nameTaken");
    QTest::addColumn<bool>("canSave");

    // The draft edits the 1 Day option, so its own name is not taken.
    QTest::newRow("its own name") << QStringLiteral("1 Day") << qint64(1) << true << false
                                  << true;
    QTest::newRow("another option's name") << QStringLiteral("2 Hours") << qint64(1) << true
                                           << true << false;
    // Names are compared after Unicode normalisation, so the decomposed form matches the stored
    // composed name.
    QTest::newRow("another option's name, decomposed")
        << QStringLiteral("Cafe\u0301") << qint64(1) << true << true << false;
    // Letter case is not folded, so this is a new name.
    QTest::newRow("other letter case is another name")
        << QStringLiteral("2 hours") << qint64(1) << true << false << true;
    // A name of blanks only is invalid, and it is not reported as taken.
    QTest::newRow("blanks only") << QStringLiteral(" \n ") << qint64(1) << false << false
                                 << false;
    // All parts zero make an interval under a minute, which blocks saving even with a valid name.
    QTest::newRow("under a minute") << QStringLiteral("Soon") << qint64(0) << true << false
                                    << false;
}

void OptionDraftsTest::expirationDraftRules()
{
    QFETCH(QString, name);
    QFETCH(qint64, minutes);
    QFETCH(bool, nameValid);
    QFETCH(bool, nameTaken);
    QFETCH(bool, canSave);
    const QUuid day = QUuid::createUuid();
    // The draft edits the option with id day, named 1 Day, set to 86400 s. Its own entry in the
    // list must not count against it.
    ExpirationOptionDraft draft(day, QStringLiteral("1 Day"), 86400.0,
                                {{QUuid::createUuid(), QStringLiteral("2 Hours")},
                                 {day, QStringLiteral("1 Day")},
                                 {QUuid::createUuid(), QStringLiteral("Caf\u00e9")}});
    // 86400 s splits into exactly one day before the test resets the parts.
    QCOMPARE(draft.parts().days, qint64(1));
    draft.setName(name);
    // All three parts are set, so each row's interval is just its minutes column.
    draft.setDays(0);
    draft.setHours(0);
    draft.setMinutes(minutes);
    QCOMPARE(draft.isNameValid(), nameValid);
    QCOMPARE(draft.isNameTaken(), nameTaken);
    QCOMPARE(draft.canSave(), canSave);
}

QTEST_GUILESS_MAIN(OptionDraftsTest)
#include "tst_OptionDrafts.moc"
