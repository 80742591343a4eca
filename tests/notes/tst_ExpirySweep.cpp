// The sweep does not look through the notes while none of them can have expired: it remembers
// the earliest date a note expires at. These make sure it never skips a note that is due, however
// that note came to be due.

#include "model/LiveQuery.h"
#include "model/Note.h"
#include "notes/ExpirySweep.h"
#include "support/DiagnosticLines.h"
#include "support/StoreFixture.h"

#include <QTest>

namespace {
constexpr double start = StoreFixture::start;
// The line each sweep writes when it finds nothing due. In noteIsSweptOnlyOnceItsDateHasPassed it
// comes first, because at start + 60 the note is not yet past its date.
const QString nothingDue = QStringLiteral("No expired notes to delete.");
} // namespace

class ExpirySweepTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void noteArrivingAfterASweepIsSweptWhenDue();
    void noteWhoseDateMovesEarlierIsSweptWhenDue();
    void noteIsSweptOnlyOnceItsDateHasPassed();
    void sweepAfterAStoreIsReopenedFindsTheNotesDueMeanwhile();

private:
    QStringList contents() const;

    std::unique_ptr<StoreFixture> fixture_;
    std::unique_ptr<Query<Note>> notes_;
    std::unique_ptr<ExpirySweep> sweep_;
    std::unique_ptr<DiagnosticLines> lines_;
};

// Builds the fixture, line capture, query and sweep anew for every test. The sweep is made last
// because it takes the query, and the query takes the fixture's context.
void ExpirySweepTest::init()
{
    fixture_ = std::make_unique<StoreFixture>();
    lines_ = std::make_unique<DiagnosticLines>();
    notes_ =
        std::make_unique<Query<Note>>(fixture_->context(), &Note::timestamp, SortOrder::Reverse);
    sweep_ = std::make_unique<ExpirySweep>(fixture_->context(), *notes_);
}

void ExpirySweepTest::cleanup()
{
    // Tears down in the reverse order of init, so the sweep goes before the query it was given,
    // and the query before the fixture whose context it uses.
    sweep_.reset();
    notes_.reset();
    lines_.reset();
    fixture_.reset();
}

// Texts of the notes the query still holds, in its order: newest timestamp first.
QStringList ExpirySweepTest::contents() const
{
    QStringList texts;
    for (const auto& note : notes_->results())
        texts << note->readContent().value();
    return texts;
}

void ExpirySweepTest::noteArrivingAfterASweepIsSweptWhenDue()
{
    fixture_->addNote(QStringLiteral("next week"), start, start + 7 * 86'400);
    // This sweep sees only the note due at start + 7 days. The note added next is due at start +
    // 60, far earlier, and must still be deleted at start + 61.
    sweep_->deleteExpiredNotes();
    QCOMPARE(lines_->lines(), QStringList{nothingDue});

    // Due long before the one the last sweep saw.
    fixture_->addNote(QStringLiteral("in a minute"), start + 1, start + 60);
    fixture_->clock().setNow(Date(start + 61));
    lines_->clear();
    sweep_->deleteExpiredNotes();

    QCOMPARE(lines_->lines().first(), QStringLiteral("Deleting 1 expired notes."));
    QCOMPARE(contents(), QStringList{QStringLiteral("next week")});
}

void ExpirySweepTest::noteWhoseDateMovesEarlierIsSweptWhenDue()
{
    const auto moved = fixture_->addNote(QStringLiteral("moved"), start, start + 7 * 86'400);
    fixture_->addNote(QStringLiteral("kept"), start + 1, start + 7 * 86'400);
    sweep_->deleteExpiredNotes();

    // The date moves earlier after a sweep has already looked at this note. The check at the end
    // of this test shows the context has no unsaved changes left after the second sweep.
    moved->setExpirationDate(Date(start + 60));
    fixture_->clock().setNow(Date(start + 61));
    lines_->clear();
    sweep_->deleteExpiredNotes();

    QCOMPARE(lines_->lines().first(), QStringLiteral("Deleting 1 expired notes."));
    QCOMPARE(contents(), QStringList{QStringLiteral("kept")});
    QVERIFY(!fixture_->context().hasChanges());
}

void ExpirySweepTest::noteIsSweptOnlyOnceItsDateHasPassed()
{
    fixture_->addNote(QStringLiteral("due"), start, start + 60);
    // At exactly start + 60 the note is kept. Only at start + 60.001, strictly past its date, is
    // it deleted.
    fixture_->clock().setNow(Date(start + 60));
    sweep_->deleteExpiredNotes();
    QCOMPARE(contents(), QStringList{QStringLiteral("due")});

    fixture_->clock().setNow(Date(start + 60.001));
    sweep_->deleteExpiredNotes();
    QVERIFY(contents().isEmpty());
    QCOMPARE(lines_->lines(), (QStringList{nothingDue, QStringLiteral("Deleting 1 expired notes."),
                                           QStringLiteral("Expired notes deleted and context "
                                                          "saved.")}));
}

void ExpirySweepTest::sweepAfterAStoreIsReopenedFindsTheNotesDueMeanwhile()
{
    fixture_->addNote(QStringLiteral("soon"), start, start + 60);
    fixture_->addNote(QStringLiteral("later"), start + 1, start + 3600);
    sweep_->deleteExpiredNotes();
    // The sweep and the query are dropped and rebuilt on the reopened store. Then "soon" (due at
    // start + 60) goes at start + 120, while "later" (due at start + 3600) stays.
    sweep_.reset();
    notes_.reset();

    fixture_->reopen();
    fixture_->clock().setNow(Date(start + 120));
    notes_ =
        std::make_unique<Query<Note>>(fixture_->context(), &Note::timestamp, SortOrder::Reverse);
    sweep_ = std::make_unique<ExpirySweep>(fixture_->context(), *notes_);
    sweep_->deleteExpiredNotes();

    QCOMPARE(contents(), QStringList{QStringLiteral("later")});
}

QTEST_GUILESS_MAIN(ExpirySweepTest)
#include "tst_ExpirySweep.moc"
