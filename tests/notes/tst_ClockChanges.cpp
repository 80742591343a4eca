// The user sets the system clock back or forward while the main screen is shown. Notes expire by
// the wall clock, so a sweep after the change deletes exactly the notes whose date the new time
// has passed, and the time left that the list shows follows the new time at once; the sweep's
// timer keeps its minute by the steady clock whatever the wall clock does.

#include "model/Note.h"
#include "model/Seeding.h"
#include "notes/ContentView.h"
#include "notes/NoteListView.h"
#include "notes/NoteText.h"
#include "platform/AppActivation.h"
#include "platform/Clock.h"
#include "platform/MainQueue.h"
#include "platform/NavigationStack.h"
#include "settings/AccentTheme.h"
#include "support/DiagnosticLines.h"
#include "support/StoreFixture.h"

#include <QAbstractItemModelTester>
#include <QTest>

namespace {
constexpr double start = StoreFixture::start;
constexpr double hour = 3600;
constexpr double day = 24 * hour;
constexpr double year = 365 * day;

struct NoteSpec {
    const char* content;
    double written;
    double expires;
};

// Newest first, as the list shows them.
const NoteSpec notes[] = {
    {"two years left", start - 10, start + 2 * year},
    {"a year and a day left", start - 20, start + year + day},
    {"a week left", start - 30, start + 7 * day},
    {"a day and an hour left", start - 40, start + day + hour},
    {"an hour left", start - 50, start + hour},
};
} // namespace

class ClockChangesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sweepAfterAClockChangeFollowsTheNewTime_data();
    void sweepAfterAClockChangeFollowsTheNewTime();
    void timerKeepsItsMinuteWhenTheWallClockJumps_data();
    void timerKeepsItsMinuteWhenTheWallClockJumps();

private:
    void showView();
    QAbstractItemModel* list() const { return view_->findChild<NoteListView*>()->model(); }
    QStringList listedContents() const;
    // The time left at the end of each row's spoken text, top to bottom.
    QStringList listedTimeLeft() const;
    // NoteText's own answer for each listed note, read from the clock now.
    QStringList computedTimeLeft() const;

    std::unique_ptr<StoreFixture> fixture_;
    AccentTheme theme_; // outlives the screens that show it
    std::unique_ptr<NavigationStack> window_;
    std::unique_ptr<QAbstractItemModelTester> listTester_;
    ContentView* view_ = nullptr;
};

void ClockChangesTest::init()
{
    fixture_ = std::make_unique<StoreFixture>();
    seedDefaultOptions(fixture_->container());
    for (const NoteSpec& note : notes)
        fixture_->addNote(QString::fromUtf8(note.content), note.written, note.expires);
}

void ClockChangesTest::cleanup()
{
    listTester_.reset();
    window_.reset();
    fixture_.reset();
}

void ClockChangesTest::showView()
{
    view_ = new ContentView(fixture_->context(), theme_);
    listTester_ = std::make_unique<QAbstractItemModelTester>(list());
    window_ = std::make_unique<NavigationStack>(view_);
    window_->resize(800, 700);
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    // The sweeps of appearing and of the window becoming active; none finds anything.
    QCoreApplication::processEvents();
    MainQueue::drain();
    QCOMPARE(view_->notes().size(), int(std::size(notes)));
}

QStringList ClockChangesTest::listedContents() const
{
    QStringList contents;
    for (const auto& note : view_->notes().results())
        contents << note->readContent().value();
    return contents;
}

QStringList ClockChangesTest::listedTimeLeft() const
{
    QStringList texts;
    for (int row = 0; row < list()->rowCount(); ++row) {
        const QString spoken = list()->index(row, 0).data(Qt::AccessibleTextRole).toString();
        texts << spoken.section(QStringLiteral(", "), -1);
    }
    return texts;
}

QStringList ClockChangesTest::computedTimeLeft() const
{
    QStringList texts;
    for (const auto& note : view_->notes().results())
        texts << NoteText::timeRemainingText(note->expirationDate());
    return texts;
}

void ClockChangesTest::sweepAfterAClockChangeFollowsTheNewTime_data()
{
    QTest::addColumn<QList<double>>("moves");
    QTest::addColumn<QStringList>("shownBeforeLastSweep");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QStringList>("shownAfter");
    QTest::addColumn<int>("deleted");

    const auto texts = [](std::initializer_list<const char*> list) {
        QStringList result;
        for (const char* text : list)
            result << QString::fromUtf8(text);
        return result;
    };
    const QStringList all = texts({"two years left", "a year and a day left", "a week left",
                                   "a day and an hour left", "an hour left"});
    const QStringList unchanged = texts({"17520h 0m", "8784h 0m", "168h 0m", "25h 0m", "1h 0m"});

    // Back: nothing expires, every note has that much longer.
    const QStringList backADay = texts({"17544h 0m", "8808h 0m", "192h 0m", "49h 0m", "25h 0m"});
    QTest::newRow("back a day") << QList<double>{-day} << backADay << all << backADay << 0;
    const QStringList backAYear =
        texts({"26280h 0m", "17544h 0m", "8928h 0m", "8785h 0m", "8761h 0m"});
    QTest::newRow("back a year") << QList<double>{-year} << backAYear << all << backAYear << 0;

    // Forward: what the new time has passed shows "Expired" until the sweep deletes it.
    QTest::newRow("forward a day")
        << QList<double>{day} << texts({"17496h 0m", "8760h 0m", "144h 0m", "1h 0m", "Expired"})
        << all.mid(0, 4) << texts({"17496h 0m", "8760h 0m", "144h 0m", "1h 0m"}) << 1;
    QTest::newRow("forward a year")
        << QList<double>{year} << texts({"8760h 0m", "24h 0m", "Expired", "Expired", "Expired"})
        << all.mid(0, 2) << texts({"8760h 0m", "24h 0m"}) << 3;
    // A date equal to the new time has not passed yet.
    QTest::newRow("forward exactly to a note's date")
        << QList<double>{hour} << texts({"17519h 0m", "8783h 0m", "167h 0m", "24h 0m", "Expired"})
        << all << texts({"17519h 0m", "8783h 0m", "167h 0m", "24h 0m", "Expired"}) << 0;

    // Putting the clock right again brings back nothing a sweep deleted in between.
    QTest::newRow("forward a year, then back")
        << QList<double>{year, -year} << texts({"17520h 0m", "8784h 0m"}) << all.mid(0, 2)
        << texts({"17520h 0m", "8784h 0m"}) << 3;
    QTest::newRow("back a day, then forward again")
        << QList<double>{-day, day} << unchanged << all << unchanged << 0;
    QTest::newRow("back a year, then forward a year and a day")
        << QList<double>{-year, year + day}
        << texts({"17496h 0m", "8760h 0m", "144h 0m", "1h 0m", "Expired"}) << all.mid(0, 4)
        << texts({"17496h 0m", "8760h 0m", "144h 0m", "1h 0m"}) << 1;
}

void ClockChangesTest::sweepAfterAClockChangeFollowsTheNewTime()
{
    QFETCH(QList<double>, moves);
    QFETCH(QStringList, shownBeforeLastSweep);
    QFETCH(QStringList, kept);
    QFETCH(QStringList, shownAfter);
    QFETCH(int, deleted);
    showView();
    DiagnosticLines output;

    for (qsizetype i = 0; i < moves.size(); ++i) {
        // As a user changing the system time: the wall clock jumps, the steady clock does not.
        fixture_->clock().setNow(Clock::now().addingTimeInterval(moves[i]));
        // The list reads the clock whenever it is asked, not at the last sweep.
        QCOMPARE(listedTimeLeft(), computedTimeLeft());
        if (i == moves.size() - 1)
            QCOMPARE(listedTimeLeft(), shownBeforeLastSweep);
        // Coming back from the system settings makes the application active, which sweeps.
        AppActivation::instance().notifyDidBecomeActive();
        MainQueue::drain();
    }

    QCOMPARE(listedContents(), kept);
    QCOMPARE(listedTimeLeft(), shownAfter);
    QCOMPARE(computedTimeLeft(), shownAfter);
    int reported = 0;
    for (const QString& line : output.lines()) {
        if (line.startsWith(QLatin1String("Deleting ")))
            reported += line.section(u' ', 1, 1).toInt();
    }
    QCOMPARE(reported, deleted);
    QCOMPARE(
        fixture_->raw().texts(QStringLiteral("SELECT content FROM Note ORDER BY timestamp DESC")),
        kept);
    QVERIFY(!fixture_->context().hasChanges());
}

void ClockChangesTest::timerKeepsItsMinuteWhenTheWallClockJumps_data()
{
    QTest::addColumn<double>("jump");
    QTest::addColumn<QStringList>("sweepLines");

    const QString saved = QStringLiteral("Expired notes deleted and context saved.");
    QTest::newRow("a year forward")
        << year << QStringList{QStringLiteral("Deleting 3 expired notes."), saved};
    QTest::newRow("a day forward")
        << day << QStringList{QStringLiteral("Deleting 1 expired notes."), saved};
    QTest::newRow("a day back") << -day
                                << QStringList{QStringLiteral("No expired notes to delete.")};
    QTest::newRow("a year back") << -year
                                 << QStringList{QStringLiteral("No expired notes to delete.")};
}

void ClockChangesTest::timerKeepsItsMinuteWhenTheWallClockJumps()
{
    QFETCH(double, jump);
    QFETCH(QStringList, sweepLines);
    showView();
    DiagnosticLines output;

    fixture_->clock().setNow(Clock::now().addingTimeInterval(jump));
    // Neither an early tick for a clock set forward nor a year's wait for one set back: the
    // first tick comes a minute of steady time after the screen appeared.
    fixture_->clock().advance(30);
    QCOMPARE(output.lines(), QStringList());
    fixture_->clock().advance(30);
    QCOMPARE(output.lines(),
             QStringList{QStringLiteral("Timer fired: Checking for expired notes.")} + sweepLines);
    output.clear();
    fixture_->clock().advance(60);
    QCOMPARE(output.lines(),
             (QStringList{QStringLiteral("Timer fired: Checking for expired notes."),
                          QStringLiteral("No expired notes to delete.")}));
}

QTEST_MAIN(ClockChangesTest)
#include "tst_ClockChanges.moc"
