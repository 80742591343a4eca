// Values the application never writes itself, put into the store by hand as someone with sqlite3
// might: text that is not UTF-8 or holds NUL characters, notes of ten megabytes or with endless
// lines, dates and intervals beyond any clock (1e300, infinity, NaN). The store opens, the main
// screen, the note's editor and the option's editor show them without harm, and nothing is
// written back unasked: a note's bytes stay as they were until the note is edited, and an edit
// writes the text as it was shown, NUL characters and all.

#include "model/ExpirationOption.h"
#include "model/Note.h"
#include "model/Seeding.h"
#include "platform/EnglishPlurals.h"
#include "notes/ContentView.h"
#include "notes/NoteDetailView.h"
#include "notes/NoteListView.h"
#include "notes/NoteTextEditor.h"
#include "notes/OptionButton.h"
#include "platform/AppActivation.h"
#include "platform/MainQueue.h"
#include "platform/NavigationStack.h"
#include "platform/Sheet.h"
#include "settings/EditExpirationOptionView.h"
#include "settings/AccentTheme.h"
#include "support/DiagnosticLines.h"
#include "support/StoreFixture.h"
#include "support/UserInput.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <ctime>
#include <limits>
#include <optional>

Q_DECLARE_METATYPE(std::optional<double>)

namespace {
constexpr double start = StoreFixture::start;
constexpr double written = start - 60;
constexpr double infinity = std::numeric_limits<double>::infinity();

// `bytes` as an SQL text literal, byte for byte, whatever they hold.
QString textLiteral(const QByteArray& bytes)
{
    return QStringLiteral("CAST(X'%1' AS TEXT)").arg(QString::fromLatin1(bytes.toHex()));
}

QString day(int year, int month, int dayOfMonth)
{
    return QLocale().toString(QDate(year, month, dayOfMonth), QLocale::ShortFormat);
}
} // namespace

class HandEditedStoreTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void oddTextLoadsShowsAndComesBackByteForByte_data();
    void oddTextLoadsShowsAndComesBackByteForByte();
    void oddDatesLoadAndShow_data();
    void oddDatesLoadAndShow();
    void notANumberNeverReachesANoteDate();
    void oddIntervalLoadsShowsAndMakesNotes_data();
    void oddIntervalLoadsShowsAndMakesNotes();

private:
    ModelContext& context() { return fixture_->context(); }
    // Adds a note as sqlite3 would, each value an SQL expression, and opens the store again.
    void writeNoteByHand(const QString& content, const QString& timestamp,
                         const QString& expirationDate);
    void showView();
    void closeView();
    QAbstractItemModel* list() const { return view_->findChild<NoteListView*>()->model(); }
    QString spokenRow(int row) const
    {
        return list()->index(row, 0).data(Qt::AccessibleTextRole).toString();
    }
    // Paints the list as the screen would, every row's card with its day and time left.
    void paintList() const { view_->findChild<NoteListView*>()->viewport()->grab(); }
    QByteArray storedContent() const
    {
        return fixture_->raw()
            .value(QStringLiteral("SELECT CAST(content AS BLOB) FROM Note"))
            .toByteArray();
    }

    std::unique_ptr<StoreFixture> fixture_;
    AccentTheme theme_; // outlives the screens that show it
    std::unique_ptr<NavigationStack> window_;
    std::unique_ptr<QAbstractItemModelTester> listTester_;
    ContentView* view_ = nullptr;
};

void HandEditedStoreTest::initTestCase()
{
    // The days shown for dates at the ends of the calendar depend on the time zone.
    qputenv("TZ", "UTC");
    tzset();
    QVERIFY(EnglishPlurals::install(*QCoreApplication::instance()));
}

void HandEditedStoreTest::init()
{
    fixture_ = std::make_unique<StoreFixture>();
    seedDefaultOptions(fixture_->container());
}

void HandEditedStoreTest::cleanup()
{
    closeView();
    fixture_.reset();
}

void HandEditedStoreTest::writeNoteByHand(const QString& content, const QString& timestamp,
                                          const QString& expirationDate)
{
    RawStore::edit(fixture_->store().path(),
                   QStringLiteral("INSERT INTO Note(id, content, timestamp, expirationDate) "
                                  "VALUES('6F1C2A3B-4D5E-4F60-8172-839405A6B7C8', %1, %2, %3)")
                       .arg(content, timestamp, expirationDate));
    fixture_->reopen();
}

void HandEditedStoreTest::showView()
{
    view_ = new ContentView(context(), theme_);
    listTester_ = std::make_unique<QAbstractItemModelTester>(list());
    window_ = std::make_unique<NavigationStack>(view_);
    window_->resize(800, 700);
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QCoreApplication::processEvents();
    MainQueue::drain(); // the sweeps of appearing and of becoming active
}

void HandEditedStoreTest::closeView()
{
    listTester_.reset();
    window_.reset();
    view_ = nullptr;
}

// --- Text ------------------------------------------------------------------------------------

void HandEditedStoreTest::oddTextLoadsShowsAndComesBackByteForByte_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("preview");

    const QByteArray withNuls("before\0\0after\nsecond\0", 21);
    QTest::newRow("NUL characters")
        << withNuls << QString::fromUtf8(withNuls) << QString::fromUtf8("before\0\0after", 13);

    // Each byte that is not part of a whole UTF-8 character becomes one U+FFFD (a lead byte
    // without its continuation, bytes that never occur in UTF-8, a sequence cut off at the end);
    // the valid text around them stays as it is.
    QTest::newRow("not UTF-8") << QByteArray("caf\xC3 \xFF\xFE ok \xC3\xA9 \xE2\x82")
                               << QStringLiteral("caf\uFFFD \uFFFD\uFFFD ok \u00E9 \uFFFD\uFFFD")
                               << QStringLiteral("caf\uFFFD \uFFFD\uFFFD ok \u00E9 \uFFFD\uFFFD");

    const QByteArray line("a line of a long note\n");
    const QByteArray tenMegabytesOfLines = line.repeated(10'000'000 / line.size());
    QTest::newRow("10 MB in short lines")
        << tenMegabytesOfLines << QString::fromLatin1(tenMegabytesOfLines)
        << QStringLiteral("a line of a long note");

    const QByteArray tenMegabyteLine(10'000'000, 'x');
    QTest::newRow("10 MB on one line") << tenMegabyteLine << QString::fromLatin1(tenMegabyteLine)
                                       << QString(30, u'x') + QStringLiteral("...");

    const QByteArray wordyLine = QByteArray("many words ").repeated(100'000) + "\nlast";
    QTest::newRow("a megabyte of words on one line")
        << wordyLine << QString::fromLatin1(wordyLine)
        << QStringLiteral("many words many words many wor...");
}

void HandEditedStoreTest::oddTextLoadsShowsAndComesBackByteForByte()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, loaded);
    QFETCH(QString, preview);
    writeNoteByHand(textLiteral(stored), QString::number(written, 'f'),
                    QString::number(start + 3600, 'f'));
    QCOMPARE(storedContent(), stored);

    const auto notes = context().fetch<Note>();
    QCOMPARE(notes.size(), std::size_t(1));
    QCOMPARE(notes[0]->readContent().value(), loaded);

    showView();
    QCOMPARE(list()->rowCount(), 1);
    QCOMPARE(list()->index(0, 0).data().toString(), preview);
    QCOMPARE(spokenRow(0),
             QStringLiteral("%1, %2, 1h 0m").arg(preview, Date(written).formattedDay()));
    paintList();

    // Opening the note shows the whole text and writes nothing.
    auto* listView = view_->findChild<NoteListView*>();
    listView->setFocus();
    listView->setCurrentIndex(list()->index(0, 0));
    QTest::keyClick(listView, Qt::Key_Return);
    QCoreApplication::processEvents();
    auto* detail = qobject_cast<NoteDetailView*>(window_->topScreen());
    QVERIFY(detail);
    QCOMPARE(detail->noteContent(), loaded);
    QVERIFY(!context().hasChanges());
    context().save();
    QCOMPARE(storedContent(), stored);

    // An edit writes the text as loaded, with the edit: every NUL and every line kept.
    auto* editor = detail->findChild<NoteTextEditor*>(QStringLiteral("noteEditor"));
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    typeKeys(editor, QStringLiteral("!"));
    QCOMPARE(notes[0]->readContent().value(), loaded + u'!');
    context().save();
    QCOMPARE(storedContent(), loaded.toUtf8() + '!');

    closeView();
    fixture_->reopen();
    QCOMPARE(context().fetch<Note>().at(0)->readContent().value(), loaded + u'!');
}

// --- Dates -----------------------------------------------------------------------------------

void HandEditedStoreTest::oddDatesLoadAndShow_data()
{
    QTest::addColumn<QString>("timestampSql");
    QTest::addColumn<QString>("expirationSql");
    QTest::addColumn<double>("timestamp");
    QTest::addColumn<double>("expirationDate");
    // The day and time left the list shows; empty when the first sweep deleted the note.
    QTest::addColumn<QString>("dayShown");
    QTest::addColumn<QString>("timeLeftShown");

    const QString inAnHour = QString::number(start + 3600, 'f');
    const QString writtenSql = QString::number(written, 'f');
    // The ends of the calendar that dates can be written in: beyond them a date shows the
    // nearest day there is.
    const QString lastDay = day(292278994, 8, 17);
    const QString firstDay = day(-292275056, 5, 16);
    // As much time as a count of seconds can hold; no larger unit than hours.
    const QString mostTimeLeft = QStringLiteral("1281023894007607h 45m");

    QTest::newRow("whole seconds typed as integers")
        << QStringLiteral("1799999940") << QStringLiteral("1800007200") << written << start + 7200
        << Date(written).formattedDay() << QStringLiteral("2h 0m");
    QTest::newRow("written in 1e300") << QStringLiteral("1e300") << inAnHour << 1e300
                                      << start + 3600 << lastDay << QStringLiteral("1h 0m");
    QTest::newRow("written at infinity") << QStringLiteral("9e999") << inAnHour << infinity
                                         << start + 3600 << lastDay << QStringLiteral("1h 0m");
    QTest::newRow("written in -1e300") << QStringLiteral("-1e300") << inAnHour << -1e300
                                       << start + 3600 << firstDay << QStringLiteral("1h 0m");
    QTest::newRow("written at minus infinity")
        << QStringLiteral("-9e999") << inAnHour << -infinity << start + 3600 << firstDay
        << QStringLiteral("1h 0m");
    QTest::newRow("expires in 1e300") << writtenSql << QStringLiteral("1e300") << written << 1e300
                                      << Date(written).formattedDay() << mostTimeLeft;
    QTest::newRow("expires at infinity")
        << writtenSql << QStringLiteral("9e999") << written << infinity
        << Date(written).formattedDay() << mostTimeLeft;
    QTest::newRow("expired in -1e300")
        << writtenSql << QStringLiteral("-1e300") << written << -1e300 << QString() << QString();
    QTest::newRow("expired at minus infinity")
        << writtenSql << QStringLiteral("-9e999") << written << -infinity << QString() << QString();
}

void HandEditedStoreTest::oddDatesLoadAndShow()
{
    QFETCH(QString, timestampSql);
    QFETCH(QString, expirationSql);
    QFETCH(double, timestamp);
    QFETCH(double, expirationDate);
    QFETCH(QString, dayShown);
    QFETCH(QString, timeLeftShown);
    writeNoteByHand(QStringLiteral("'odd dates'"), timestampSql, expirationSql);

    const auto notes = context().fetch<Note>();
    QCOMPARE(notes.size(), std::size_t(1));
    QCOMPARE(notes[0]->timestamp().timeIntervalSince1970(), timestamp);
    QCOMPARE(notes[0]->expirationDate().timeIntervalSince1970(), expirationDate);

    DiagnosticLines output;
    showView();
    paintList();
    const bool swept = timeLeftShown.isEmpty();
    QCOMPARE(output.lines().contains(QStringLiteral("Deleting 1 expired notes.")), swept);
    if (swept) {
        QCOMPARE(list()->rowCount(), 0);
        QCOMPARE(fixture_->raw().value(QStringLiteral("SELECT count(*) FROM Note")).toInt(), 0);
        return;
    }
    QCOMPARE(spokenRow(0), QStringLiteral("odd dates, %1, %2").arg(dayShown, timeLeftShown));

    // Nothing rewrites a date: what the file holds is what was typed into it.
    context().save();
    const QVariantList row =
        fixture_->raw().rows(QStringLiteral("SELECT timestamp, expirationDate FROM Note")).value(0);
    QCOMPARE(row.size(), 2);
    QCOMPARE(row[0].toDouble(), timestamp);
    QCOMPARE(row[1].toDouble(), expirationDate);
}

void HandEditedStoreTest::notANumberNeverReachesANoteDate()
{
    // SQLite turns every NaN into NULL, which a note's date column refuses, so the hand edit
    // fails and the note stays as it was.
    fixture_->addNote(QStringLiteral("kept"), written, start + 3600);
    for (const char* nan : {"0.0/0.0", "9e999 - 9e999", "9e999 * 0"}) {
        const QString sql =
            QStringLiteral("UPDATE Note SET expirationDate = %1").arg(QLatin1String(nan));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, RawStore::edit(fixture_->store().path(), sql));
    }
    fixture_->reopen();
    QCOMPARE(context().fetch<Note>().at(0)->expirationDate(), Date(start + 3600));
}

// --- Expiration options ----------------------------------------------------------------------

void HandEditedStoreTest::oddIntervalLoadsShowsAndMakesNotes_data()
{
    QTest::addColumn<QString>("intervalSql");
    QTest::addColumn<std::optional<double>>("loaded");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("intervalLine");
    // What a note made with the option shows once a sweep has run; empty when it swept the note.
    QTest::addColumn<QString>("newNoteTimeLeft");
    QTest::addColumn<double>("newNoteExpirationDate");

    const QStringList byInterval{QStringLiteral("2 Hours"), QStringLiteral("1 Day"),
                                 QStringLiteral("1 Week")};
    const QStringList dayFirst{QStringLiteral("1 Day"), QStringLiteral("2 Hours"),
                               QStringLiteral("1 Week")};
    const QStringList dayLast{QStringLiteral("2 Hours"), QStringLiteral("1 Week"),
                              QStringLiteral("1 Day")};
    const QString none = QStringLiteral("0 days, 0 hours, 0 minutes");
    const QString mostTimeLeft = QStringLiteral("1281023894007607h 45m");

    QTest::newRow("whole seconds typed as an integer")
        << QStringLiteral("86400") << std::optional(86400.0) << byInterval
        << QStringLiteral("1 day, 0 hours, 0 minutes") << QStringLiteral("24h 0m")
        << start + 86400;
    // NaN is stored as NULL: an option without an interval, whose notes expire as they are made.
    QTest::newRow("not a number") << QStringLiteral("0.0/0.0") << std::optional<double>()
                                  << dayFirst << none << QStringLiteral("Expired") << start;
    QTest::newRow("infinite") << QStringLiteral("9e999") << std::optional(infinity) << dayLast
                              << none << mostTimeLeft << infinity;
    QTest::newRow("1e300") << QStringLiteral("1e300") << std::optional(1e300) << dayLast << none
                           << mostTimeLeft << 1e300;
    QTest::newRow("minus infinite") << QStringLiteral("-9e999") << std::optional(-infinity)
                                    << dayFirst << none << QString() << -infinity;
    QTest::newRow("-1e300") << QStringLiteral("-1e300") << std::optional(-1e300) << dayFirst << none
                            << QString() << -1e300;
}

void HandEditedStoreTest::oddIntervalLoadsShowsAndMakesNotes()
{
    QFETCH(QString, intervalSql);
    QFETCH(std::optional<double>, loaded);
    QFETCH(QStringList, buttons);
    QFETCH(QString, intervalLine);
    QFETCH(QString, newNoteTimeLeft);
    QFETCH(double, newNoteExpirationDate);
    RawStore::edit(fixture_->store().path(),
                   QStringLiteral("UPDATE ExpirationOption SET timeInterval = %1 "
                                  "WHERE name = '1 Day'")
                       .arg(intervalSql));
    fixture_->reopen();
    const auto storedInterval = [this]() -> std::optional<double> {
        const QVariant value = fixture_->raw().value(
            QStringLiteral("SELECT timeInterval FROM ExpirationOption WHERE name = '1 Day'"));
        return value.isValid() ? std::optional(value.toDouble()) : std::nullopt;
    };
    QVERIFY(storedInterval() == loaded);

    std::shared_ptr<ExpirationOption> option;
    for (const auto& candidate : context().fetch<ExpirationOption>()) {
        if (candidate->name() == QLatin1String("1 Day"))
            option = candidate;
    }
    QVERIFY(option);
    QVERIFY(option->timeInterval() == loaded);

    // The empty main screen offers every option, ordered by interval.
    showView();
    auto* emptyState = view_->findChild<QWidget*>(QStringLiteral("emptyState"));
    QVERIFY(emptyState->isVisible());
    QStringList names;
    for (const auto* button : emptyState->findChildren<OptionButton*>())
        names << button->text();
    QCOMPARE(names, buttons);

    // The option's editor shows what it can of the interval and changes nothing.
    auto* editor = new EditExpirationOptionView(option, context());
    window_->push(editor);
    QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("selectedInterval"))->text(),
             QStringLiteral("Selected Interval: ") + intervalLine);
    const bool usable = intervalLine != QLatin1String("0 days, 0 hours, 0 minutes");
    QCOMPARE(editor->findChild<QPushButton*>(QStringLiteral("saveButton"))->isEnabled(), usable);
    QVERIFY(!context().hasChanges());
    window_->pop();
    context().save();
    QVERIFY(storedInterval() == loaded);

    // A note made with the option expires that long after it is made.
    view_->setSelectedExpiration(option);
    auto* sheet = view_->window()->findChild<Sheet*>();
    QVERIFY(sheet);
    typeKeys(sheet->findChild<NoteTextEditor*>(QStringLiteral("noteEditor")),
             QStringLiteral("made by hand"));
    QTest::mouseClick(sheet->findChild<QToolButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
    QCOMPARE(fixture_->raw().value(QStringLiteral("SELECT expirationDate FROM Note")).toDouble(),
             newNoteExpirationDate);
    AppActivation::instance().notifyDidBecomeActive();
    MainQueue::drain();
    paintList();
    if (newNoteTimeLeft.isEmpty()) {
        QCOMPARE(list()->rowCount(), 0);
        QCOMPARE(fixture_->raw().value(QStringLiteral("SELECT count(*) FROM Note")).toInt(), 0);
    } else {
        QCOMPARE(list()->rowCount(), 1);
        QCOMPARE(spokenRow(0), QStringLiteral("made by hand, %1, %2")
                                   .arg(Date(start).formattedDay(), newNoteTimeLeft));
    }
}

QTEST_MAIN(HandEditedStoreTest)
#include "tst_HandEditedStore.moc"
