/*
 * Tests that NoteListModel, built on a live query of notes sorted newest first by timestamp,
 * filters its rows by search text and keeps them in step with inserts, edits and deletions. For
 * each test, init() builds a fresh store fixture, then the query, then the model, then a
 * QAbstractItemModelTester that checks every signal the model sends. add() gives each note a
 * timestamp 10 later than the one before, so the last note added is row 0. rows() reads the
 * content of every row back in row order.
 */
#include "model/LiveQuery.h"
#include "model/Note.h"
#include "notes/NoteListModel.h"
#include "support/StoreFixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {
constexpr double start = StoreFixture::start;
} // namespace

class NoteListModelTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void searchNarrowsTheListAndFollowsEveryChange();
    void withoutSearchRowsPassThroughAsTheyCome();

private:
    std::shared_ptr<Note> add(const QString& content);
    QStringList rows() const;

    std::unique_ptr<StoreFixture> fixture_;
    std::unique_ptr<Query<Note>> notes_;
    std::unique_ptr<NoteListModel> model_;
    std::unique_ptr<QAbstractItemModelTester> tester_;
    // Only add() advances this, by 10 before each insert, so the first note of a test has
    // timestamp start + 10.
    double nextTimestamp_ = start;
};

void NoteListModelTest::init()
{
    fixture_ = std::make_unique<StoreFixture>();
    notes_ =
        std::make_unique<Query<Note>>(fixture_->context(), &Note::timestamp, SortOrder::Reverse);
    model_ = std::make_unique<NoteListModel>(notes_->model());
    tester_ = std::make_unique<QAbstractItemModelTester>(
        model_.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void NoteListModelTest::cleanup()
{
    // Reset in the reverse order of init(), so each object goes before the one it was built from.
    tester_.reset();
    model_.reset();
    notes_.reset();
    fixture_.reset();
}

std::shared_ptr<Note> NoteListModelTest::add(const QString& content)
{
    // The second Date passed to the note is always 3600 seconds after its timestamp.
    nextTimestamp_ += 10;
    auto note = std::make_shared<Note>(QUuid::createUuid(), content, Date(nextTimestamp_),
                                       Date(nextTimestamp_ + 3600));
    fixture_->context().insert(note);
    return note;
}

QStringList NoteListModelTest::rows() const
{
    QStringList texts;
    for (int row = 0; row < model_->rowCount(); ++row)
        texts << model_->noteAt(model_->index(row, 0))->readContent().value();
    return texts;
}

void NoteListModelTest::searchNarrowsTheListAndFollowsEveryChange()
{
    for (const char* content : {"apple pie", "Banana", "apple juice", "cherry", "APPLE"})
        add(QString::fromLatin1(content));
    // The five notes sit at start + 10 to start + 50. "APPLE" matching "apple" shows that matching
    // ignores case, and it comes first because it is the newest.
    model_->setSearchText(QStringLiteral("apple"));
    QCOMPARE(rows(), (QStringList{QStringLiteral("APPLE"), QStringLiteral("apple juice"),
                                  QStringLiteral("apple pie")}));

    // New notes land in their place when they match, and nowhere when they do not.
    const auto kiwi = add(QStringLiteral("kiwi"));
    // kiwi (start + 60) does not match and stays hidden. green apple (start + 70) matches and, as
    // the newest, becomes row 0, so there are 4 rows.
    const auto green = add(QStringLiteral("green apple"));
    QCOMPARE(rows().first(), QStringLiteral("green apple"));
    QCOMPARE(rows().size(), 4);

    // Edits make notes start or stop matching.
    const auto cherry = notes_->filtered(
        [](const Note& note) { return note.readContent().value() == QLatin1String("cherry"); })[0];
    // cherry (start + 40) now matches and lands between APPLE (start + 50) and apple juice (start
    // + 30). kiwi still does not match, and green stops matching.
    cherry->setContent(QStringLiteral("cherry and apple"));
    kiwi->setContent(QStringLiteral("kiwi, no fruit of that kind"));
    green->setContent(QStringLiteral("green"));
    QCOMPARE(rows(), (QStringList{QStringLiteral("APPLE"), QStringLiteral("cherry and apple"),
                                  QStringLiteral("apple juice"), QStringLiteral("apple pie")}));

    // Many deletions at once, shown and hidden notes mixed.
    QSignalSpy removed(model_.get(), &QAbstractItemModel::rowsRemoved);
    // Collects every note except apple juice and Banana, whether or not it is shown under the
    // current search.
    std::vector<std::shared_ptr<PersistentModel>> doomed;
    for (const auto& note : notes_->results()) {
        if (note->readContent().value() != QLatin1String("apple juice") &&
            note->readContent().value() != QLatin1String("Banana"))
            doomed.push_back(note);
    }
    fixture_->context().deleteRecords(doomed);
    QCOMPARE(rows(), QStringList{QStringLiteral("apple juice")});
    QVERIFY(!removed.isEmpty());

    // An empty search shows every remaining note: apple juice (start + 30) above Banana (start +
    // 20).
    model_->setSearchText(QString());
    QCOMPARE(rows(), (QStringList{QStringLiteral("apple juice"), QStringLiteral("Banana")}));
}

void NoteListModelTest::withoutSearchRowsPassThroughAsTheyCome()
{
    // Note i gets timestamp start + 10(i + 1), so row r holds "note (9 - r)".
    for (int i = 0; i < 10; ++i)
        add(QStringLiteral("note %1").arg(i));
    QSignalSpy removed(model_.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(model_.get(), &QAbstractItemModel::modelReset);
    // Rows 1, 2 and 6 (newest first): "note 8", "note 7", "note 3".
    fixture_->context().deleteRecords(
        std::vector<std::shared_ptr<PersistentModel>>{(*notes_)[6], (*notes_)[1], (*notes_)[2]});
    // Rows 1 and 2 are adjacent and arrive as one removal. "note 3" was at row 6 and sits at row 4
    // once those two are gone, so the three deletions give two signals even though they are passed
    // out of order.
    QCOMPARE(removed.size(), 2);
    // rowsRemoved carries (parent, first, last), so [1] is the first removed row and [2] the last.
    QCOMPARE(removed[0][1].toInt(), 1);
    QCOMPARE(removed[0][2].toInt(), 2);
    QCOMPARE(removed[1][1].toInt(), 4);
    QCOMPARE(rows().size(), 7);
    QVERIFY(!rows().contains(QStringLiteral("note 3")));
    // No reset, so the deletions reach views as row removals only.
    QCOMPARE(reset.size(), 0);
    // The row of a note is found again after the removals.
    QCOMPARE(model_->indexOf(*(*notes_)[4]).row(), 4);
}

QTEST_GUILESS_MAIN(NoteListModelTest)
#include "tst_NoteListModel.moc"
