/*
 * Drives the main notes screen inside a NavigationStack window against a StoreFixture store and
 * checks its behaviour through widgets, list-model signals, diagnostic output lines and raw SQL on
 * the store. The expiry sweeps are covered (on appearing, on activation, on a one-minute timer
 * that stops under a pushed screen), along with deletion through a confirmation alert, search, the
 * empty state, layout by window width, colours, tab order, shortcuts, row activation and
 * plain-text display of stored strings. Every test starts from a fresh fixture seeded with the
 * default options in init, adds its notes, then calls showView, which builds the screen, attaches
 * a model tester and waits for the window to become active. Time moves only through the fixture's
 * clock, whose advance lets due timer ticks run, and deferred sweeps run when MainQueue::drain is
 * called.
 */
#include "model/AccentColorOption.h"
#include "model/ExpirationOption.h"
#include "model/ModelContext.h"
#include "model/Note.h"
#include "model/Seeding.h"
#include "notes/ContentView.h"
#include "settings/SettingsView.h"
#include "notes/ExpirySweep.h"
#include "notes/NewNoteView.h"
#include "notes/NoteDetailView.h"
#include "notes/NoteListModel.h"
#include "notes/NoteListView.h"
#include "notes/NoteText.h"
#include "notes/OptionButton.h"
#include "notes/SidebarItemView.h"
#include "platform/AppActivation.h"
#include "platform/Contrast.h"
#include "platform/PlainText.h"
#include "platform/MainQueue.h"
#include "platform/NavigationStack.h"
#include "platform/Sheet.h"
#include "settings/AccentTheme.h"
#include "support/DiagnosticLines.h"
#include "support/StoreFixture.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {
// The fixture's reference "now"; every date below is an offset from it in seconds, e.g. start +
// 3600 is an hour later and start + 3900 shows as "1h 5m".
constexpr double start = StoreFixture::start;

// The style of a desktop whose users chose to open items with a single click (Plasma offers it).
class SingleClickStyle : public QProxyStyle {
public:
    // Answers 1 only for SH_ItemView_ActivateItemOnSingleClick, so an item view using this style
    // activates a row on a single click; every other hint goes to the proxied base style, which is
    // the application style for a default-constructed QProxyStyle.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == QStyle::SH_ItemView_ActivateItemOnSingleClick)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// How many pixels of `image` are within `tolerance` of `color` in every channel.
int pixelsNear(const QImage& image, const QColor& color, int tolerance = 6)
{
    // Alpha is ignored. Example with the default tolerance 6: against 0x00AECF (0, 174, 207), a
    // pixel (3, 170, 210) counts because each channel differs by at most 6, while (0, 174, 214)
    // does not.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - color.red()) <= tolerance &&
                std::abs(pixel.green() - color.green()) <= tolerance &&
                std::abs(pixel.blue() - color.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

// Collects the texts of every OptionButton below container, recursively, in the order findChildren
// yields them; callers compare the result as an ordered list, so that order matters.
QStringList buttonNames(const QWidget* container)
{
    QStringList names;
    for (const auto* button : container->findChildren<OptionButton*>())
        names << button->text();
    return names;
}
} // namespace

// One fixture, one screen and one window per test function; the helpers below assume showView has
// run before they touch view_ or window_.
class ContentViewTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and each data row, so no note, option change or injected
    // fault leaks from one test into the next.
    void init();
    // Runs after each test even when a check fails, so it must cope with a screen that was never
    // shown; every reset is harmless on an empty pointer.
    void cleanup();

    void sweepOnAppearDeletesOnlyNotesPastTheirDate();
    void sweepWithNothingToDeleteOnlySaysSo();
    void sweepSaveFailureIsReportedAndKeepsTheDeletions();
    void timerStopsUnderAPushedScreenAndOneSweepRunsOnReturn();
    void activationSweepsAlsoUnderAPushedScreen();
    void deletionAsksForConfirmation_data();
    void deletionAsksForConfirmation();
    void confirmingAfterTheNoteWasSweptDeletesNothing();
    void deletionSaveFailurePrintsTheFullError();
    void emptyStateOffersEveryOption();
    void quickAddBarFollowsTheWindowWidth_data();
    void quickAddBarFollowsTheWindowWidth();
    void listShowsNewestFirstAndSearchNarrowsIt();
    void rowsShowTheirTextsToScreenReaders();
    void oneNewOrDeletedNoteChangesOneRow();
    void tabMovesThroughTheScreenInReadingOrder();
    void optionButtonsOpenTheComposerForTheirOption();
    void coloursComeFromTheLastCurrentOption();
    void barShowsThePrimaryColourFromTheFirstFrame();
    void cardsAndButtonsUseTheirTints();
    void everyEntryIntoEditingShowsTheBadges();
    void aRowOpensOncePerClickOrEnter_data();
    void aRowOpensOncePerClickOrEnter();
    void badgeClickOnlyAsksForConfirmation_data();
    void badgeClickOnlyAsksForConfirmation();
    void shortcutsWorkOnEveryScreen_data();
    void shortcutsWorkOnEveryScreen();
    void searchThatFindsNothingSaysSo();
    void rowPreviewRunsInItsOwnDirection();
    void textFromTheStoreIsNeverMarkup();

private:
    std::shared_ptr<Note> addNote(const QString& content, double created, double expires);
    // Width only matters to the layout tests; the height is fixed at 700 inside.
    void showView(int width = 800);
    void clickEditButton();
    void clickBadgeOfRow(int row);
    QMessageBox* alert() const;
    ModelContext& context() { return fixture_->context(); }
    NoteListView* list() const { return view_->findChild<NoteListView*>(); }

    // Holds the store, its context, its clock and the fault-injecting file layer; created in init
    // and destroyed last in cleanup.
    std::unique_ptr<StoreFixture> fixture_;
    AccentTheme theme_; // outlives the screens that show it
    std::unique_ptr<QStyle> listStyle_; // outlives the window that uses it
    std::unique_ptr<NavigationStack> window_;
    // Watches the list model for the whole test and flags any inconsistent row signal the screen
    // emits.
    std::unique_ptr<QAbstractItemModelTester> listTester_;
    // Not deleted here: showView hands it to the NavigationStack and the tests only read through
    // it afterwards; it is stale once cleanup has reset the window.
    ContentView* view_ = nullptr;
};

void ContentViewTest::init()
{
    fixture_ = std::make_unique<StoreFixture>();
    seedDefaultOptions(fixture_->container());
}

void ContentViewTest::cleanup()
{
    // The tester watches a model that lives inside the window, so it goes first; the window goes
    // before the style its list may use, and the fixture last because the screens hold its
    // context.
    listTester_.reset();
    window_.reset();
    listStyle_.reset();
    fixture_.reset();
}

// Returns the stored note so a test can delete it or compare it with what a screen shows later.
std::shared_ptr<Note> ContentViewTest::addNote(const QString& content, double created,
                                               double expires)
{
    return fixture_->addNote(content, created, expires);
}

void ContentViewTest::showView(int width)
{
    // Built before any window exists; theme_ is a member so it stays valid for as long as the
    // screen.
    view_ = new ContentView(context(), theme_);
    // Attached before the window is shown, so the rows changed by the first sweep are checked too.
    listTester_ = std::make_unique<QAbstractItemModelTester>(list()->model());
    window_ = std::make_unique<NavigationStack>(view_);
    window_->resize(width, 700);
    // Showing the screen triggers its sweep on appearing; becoming active may queue another, which
    // is why tests drain MainQueue or allow extra "No expired notes" lines.
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void ContentViewTest::clickEditButton()
{
    // Searched from the whole window rather than from view_, since the button sits in the window's
    // bar.
    auto* edit = window_->findChild<QToolButton*>(QStringLiteral("editButton"));
    QVERIFY(edit);
    QTest::mouseClick(edit, Qt::LeftButton);
}

void ContentViewTest::clickBadgeOfRow(int row)
{
    auto* list = view_->findChild<NoteListView*>();
    const QRect rowRect = list->visualRect(list->model()->index(row, 0));
    // Static cast: the list's delegate is taken to be a SidebarItemView, which supplies both the
    // animation progress and the badge geometry.
    auto* delegate = static_cast<SidebarItemView*>(list->itemDelegate());
    // Wait for the badges to finish sliding in, as a user does before aiming at one.
    QTRY_COMPARE(delegate->editingProgress(), 1.0);
    // The badge position is derived from the row's visual rectangle, so the click lands inside the
    // badge of that row only.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, delegate->badgeRect(rowRect).center());
}

void ContentViewTest::shortcutsWorkOnEveryScreen_data()
{
    // Ten rows in all: four shortcuts on each of the two pushed screens, plus two on the main
    // screen.
    QTest::addColumn<QString>("screen"); // the screen on top when the keys are pressed
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("outcome");

    const QKeySequence newNote(Qt::CTRL | Qt::Key_N);
    const QKeySequence find(Qt::CTRL | Qt::Key_F);
    const QKeySequence settings(Qt::CTRL | Qt::Key_Comma);
    const QKeySequence escape(Qt::Key_Escape);
    for (const QString& screen :
         {QStringLiteral("noteDetailView"), QStringLiteral("settingsView")}) {
        // Kept in a local so the pointer passed to addRow's %s stays valid while the row name is
        // formatted.
        const QByteArray on = screen.toLatin1();
        QTest::addRow("%s: Ctrl+N", on.constData())
            << screen << newNote
            << (screen == QLatin1String("noteDetailView") ? QStringLiteral("composer over the note")
                                                          : QStringLiteral("composer"));
        QTest::addRow("%s: Ctrl+F", on.constData()) << screen << find << QStringLiteral("search");
        QTest::addRow("%s: Ctrl+,", on.constData()) << screen << settings
                                                    << QStringLiteral("settings");
        QTest::addRow("%s: Escape", on.constData()) << screen << escape << QStringLiteral("back");
    }
    QTest::newRow("contentView: Ctrl+N") << QStringLiteral("contentView") << newNote
                                         << QStringLiteral("composer");
    QTest::newRow("contentView: Escape clears the search")
        << QStringLiteral("contentView") << escape << QStringLiteral("search cleared");
}

// Each case first brings the named screen to the top, then sends the keys to whatever holds focus,
// as a user would, and checks the outcome by name.
void ContentViewTest::shortcutsWorkOnEveryScreen()
{
    QFETCH(QString, screen);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, outcome);
    addNote(QStringLiteral("Milk"), StoreFixture::start - 60, StoreFixture::start + 3600);
    showView();
    auto* search = view_->findChild<QLineEdit*>(QStringLiteral("searchField"));
    if (screen == QLatin1String("noteDetailView")) {
        // Return on the current row opens the note, pushing the detail screen as the second level.
        list()->setFocus();
        list()->setCurrentIndex(list()->model()->index(0, 0));
        QTest::keyClick(list(), Qt::Key_Return);
    } else if (screen == QLatin1String("settingsView")) {
        QTest::mouseClick(window_->findChild<QToolButton*>(QStringLiteral("settingsButton")),
                          Qt::LeftButton);
    } else {
        // Typing "mi" gives Escape something to clear; "Milk" still matches, so the list keeps its
        // one row.
        search->setFocus();
        QTest::keyClicks(search, QStringLiteral("mi"));
    }
    QCOMPARE(window_->topScreen()->objectName(), screen);
    // Focus may settle after the push, so this polls until the focus sits inside the top screen;
    // otherwise the keys would go elsewhere.
    QTRY_VERIFY(window_->topScreen()->isAncestorOf(QApplication::focusWidget()) ||
                window_->topScreen() == QApplication::focusWidget());

    QTest::keySequence(QApplication::focusWidget(), keys);

    const auto firstOption = view_->expirationOptions()[0];
    if (outcome == QLatin1String("composer")) {
        // Depth 1: the composer opens without pushing a screen, and its option is the first in the
        // list.
        QCOMPARE(window_->depth(), 1);
        QCOMPARE(view_->selectedExpiration(), firstOption);
    } else if (outcome == QLatin1String("composer over the note")) {
        auto* detail = qobject_cast<NoteDetailView*>(window_->topScreen());
        QVERIFY(detail);
        QCOMPARE(detail->selectedExpiration(), firstOption);
    } else if (outcome == QLatin1String("search")) {
        QCOMPARE(window_->depth(), 1);
        QVERIFY(search->hasFocus());
    } else if (outcome == QLatin1String("settings")) {
        QVERIFY(qobject_cast<SettingsView*>(window_->topScreen()));
        // Ctrl+, from the detail screen replaces it rather than stacking a third level, and from
        // settings it stays at two.
        QCOMPARE(window_->depth(), 2);
    } else if (outcome == QLatin1String("back")) {
        QCOMPARE(window_->depth(), 1);
    } else if (outcome == QLatin1String("search cleared")) {
        QCOMPARE(search->text(), QString());
        QCOMPARE(list()->model()->rowCount(), 1);
    }
}

void ContentViewTest::searchThatFindsNothingSaysSo()
{
    // The note shares no text with the search typed below.
    addNote(QStringLiteral("Milk"), StoreFixture::start - 60, StoreFixture::start + 3600);
    showView();
    auto* search = view_->findChild<QLineEdit*>(QStringLiteral("searchField"));
    auto* noMatches = view_->findChild<QLabel*>(QStringLiteral("noMatches"));
    QVERIFY(noMatches);
    QVERIFY(!noMatches->isVisible());

    // The query includes literal markup characters to check they are shown as typed.
    QTest::keyClicks(search, QStringLiteral("<b>tea"));
    QVERIFY(noMatches->isVisible());
    QVERIFY(!list()->isVisible());
    // The label quotes the query with curly quotes and keeps the "<b>" as text; PlainText format
    // makes sure it is not rendered as bold.
    QCOMPARE(noMatches->text(), QStringLiteral("No notes match “<b>tea”."));
    QCOMPARE(noMatches->textFormat(), Qt::PlainText);
    QCOMPARE(noMatches->accessibleName(), noMatches->text());

    // A note that matches arrives: the list is back.
    addNote(QStringLiteral("<b>tea bags"), StoreFixture::start - 30, StoreFixture::start + 3600);
    QVERIFY(list()->isVisible());
    QCOMPARE(list()->model()->rowCount(), 0 + 1);
}

void ContentViewTest::rowPreviewRunsInItsOwnDirection()
{
    // Written earlier, so it sits in row 1 below the English note in row 0.
    addNote(QStringLiteral("שלום עולם\nשורה שנייה"), start - 20, start + 3600);
    addNote(QStringLiteral("Hello world"), start - 10, start + 3600);
    showView();
    // One grab of the viewport serves both rows.
    const QImage shown = list()->viewport()->grab().toImage();
    // Where the first line's ink lies on each card: the upper band of the row, where the preview
    // is drawn, apart from the card's own colour.
    const auto inkSpan = [&shown](QRect row) {
        // Clipped to the image because a row's visual rectangle can extend past the viewport.
        row &= shown.rect();
        // The card colour is sampled at the horizontal centre, a third of the way down, where the
        // card is assumed to show no ink.
        const QColor card(shown.pixel(row.center().x(), row.top() + row.height() / 3));
        int left = row.right(), right = row.left();
        // Scans only the band from a sixth to a half of the row height, where the preview's first
        // line is drawn; for a 60-pixel row that is y = top + 10 to top + 29.
        for (int y = row.top() + row.height() / 6; y < row.top() + row.height() / 2; ++y) {
            for (int x = row.left(); x <= row.right(); ++x) {
                // Any pixel whose contrast against the card exceeds 2 counts as ink and widens the
                // span.
                if (Contrast::ratio(QColor(shown.pixel(x, y)), card) > 2.0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        return std::pair(left, right);
    };
    const QRect hebrew = list()->visualRect(list()->model()->index(1, 0));
    const QRect english = list()->visualRect(list()->model()->index(0, 0));
    const auto [hebrewLeft, hebrewRight] = inkSpan(hebrew);
    const auto [englishLeft, englishRight] = inkSpan(english);
    // Right-to-left text hugs the right edge, so its leftmost ink lies past the centre; the short
    // English line ends before the centre.
    QVERIFY2(hebrewLeft > hebrew.center().x(), qPrintable(QString::number(hebrewLeft)));
    QVERIFY2(englishRight < english.center().x(), qPrintable(QString::number(englishRight)));
}

void ContentViewTest::textFromTheStoreIsNeverMarkup()
{
    // An option name that would show a picture read from disk, and a note whose first line would
    // make the tool tip read an endless file, were they taken as markup.
    QTemporaryDir folder;
    // A real file on disk, so an img tag naming it would actually load and draw it if the text
    // were taken as markup.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString picturePath = folder.filePath(QStringLiteral("any.png"));
    QVERIFY(picture.save(picturePath));
    const QString name = QStringLiteral("<img src=\"%1\" width=120><font color=red size=6>2 Hours")
                             .arg(picturePath);
    const QString noteText = QStringLiteral("<img src=/dev/zero> &amp; <b>bold</b>\nmore");
    // Inserted straight into the context so the name reaches the screen exactly as stored, markup
    // characters included.
    context().insert(std::make_shared<ExpirationOption>(QUuid::createUuid(), name, 60.0, false,
                                                        Date(start), Date(start)));
    context().save();
    addNote(noteText, start - 10, start + 3600);
    showView();

    OptionButton* button = nullptr;
    // Keeps the last button whose text equals the raw name; a button that rendered or altered the
    // name would not be found.
    for (auto* candidate : view_->findChildren<OptionButton*>()) {
        if (candidate->text() == name)
            button = candidate;
    }
    QVERIFY(button);
    // shownToolTip yields the text a user would read, so the name must come through as written
    // after the fixed prefix.
    QCOMPARE(PlainText::shownToolTip(button->toolTip()),
             QStringLiteral("New note that expires in ") + name);

    const QModelIndex row = list()->model()->index(0, 0);
    const QString shown = PlainText::shownToolTip(row.data(Qt::ToolTipRole).toString());
    // The row's tool tip begins with the note's preview as NoteText builds it, followed by ", ".
    QVERIFY2(shown.startsWith(NoteText::notePreview(noteText) + QStringLiteral(", ")),
             qPrintable(shown));

    // The composer names the option as it is written.
    QTest::mouseClick(button, Qt::LeftButton);
    auto* expiresIn = view_->window()->findChild<QLabel*>(QStringLiteral("expiresInLabel"));
    QVERIFY(expiresIn);
    QCOMPARE(expiresIn->textFormat(), Qt::PlainText);
    QCOMPARE(expiresIn->text(), QStringLiteral("Expires in ") + name);
}

// Null until an alert is open, which lets QTRY_VERIFY(alert()) wait for it to appear.
QMessageBox* ContentViewTest::alert() const
{
    return view_->findChild<QMessageBox*>(QStringLiteral("alert"));
}

void ContentViewTest::sweepOnAppearDeletesOnlyNotesPastTheirDate()
{
    // Five boundary cases around start: three dates already passed (the last by a thousandth of a
    // second), one exactly at start and one later.
    addNote(QStringLiteral("expired long ago"), start - 9000, start - 7200);
    addNote(QStringLiteral("expired a second ago"), start - 100, start - 1);
    addNote(QStringLiteral("expires now"), start - 50, start);
    addNote(QStringLiteral("expired a moment ago"), start - 10, start - 0.001);
    addNote(QStringLiteral("expires later"), start - 5, start + 60);
    // Created before showView so it captures the sweep on appearing.
    DiagnosticLines output;
    showView();

    // The sweep on appearing; the window becoming active may add one that finds nothing.
    MainQueue::drain();
    // Exactly the three passed notes go; a date equal to now has not passed, so "expires now"
    // stays.
    QVERIFY(output.lines().size() >= 2);
    QCOMPARE(output.lines().mid(0, 2),
             (QStringList{QStringLiteral("Deleting 3 expired notes."),
                          QStringLiteral("Expired notes deleted and context saved.")}));
    // Any lines after the first two must all be "No expired notes to delete.": the filtered tail
    // must equal the whole tail.
    QCOMPARE(output.lines().mid(2).filter(QStringLiteral("No expired notes to delete.")),
             output.lines().mid(2));
    QCOMPARE(view_->notes().size(), 2);
    // Newest first: "expires later" was written at start - 5, "expires now" at start - 50.
    QCOMPARE(view_->notes()[0]->readContent().value(), QStringLiteral("expires later"));
    QCOMPARE(view_->notes()[1]->readContent().value(), QStringLiteral("expires now"));
    // A successful sweep leaves nothing unsaved in the context.
    QVERIFY(!context().hasChanges());
}

void ContentViewTest::sweepWithNothingToDeleteOnlySaysSo()
{
    // Expires a minute after start, so no sweep while time stands still finds it.
    addNote(QStringLiteral("fresh"), start, start + 60);
    DiagnosticLines output;
    // Counts saves; a sweep that deletes nothing must never save.
    QSignalSpy saves(&context(), &ModelContext::didSave);
    showView();
    MainQueue::drain();
    QVERIFY(!output.lines().isEmpty());
    QCOMPARE(output.lines().filter(QStringLiteral("No expired notes to delete.")), output.lines());
    // Two requests in a row are two sweeps.
    output.clear();
    // Two requests are queued as two separate sweeps, not merged into one.
    view_->expirySweep().checkForExpiredNotes();
    view_->expirySweep().checkForExpiredNotes();
    QCOMPARE(output.lines(), QStringList()); // never inside the caller
    MainQueue::drain();
    QCOMPARE(output.lines().size(), 2);
    QCOMPARE(output.lines().filter(QStringLiteral("No expired notes to delete.")).size(), 2);
    QCOMPARE(saves.size(), 0);
}

void ContentViewTest::sweepSaveFailureIsReportedAndKeepsTheDeletions()
{
    addNote(QStringLiteral("expired"), start - 10, start - 5);
    DiagnosticLines output;
    // Injected before the screen appears, so the save of the very first sweep fails.
    fixture_->vfs().inject(FaultInjectingVfs::Fault::DiskFull);
    showView();
    MainQueue::drain();
    QVERIFY(output.lines().size() >= 2);
    // The second line carries the store's error text; deleted notes are already gone from the
    // list.
    QCOMPARE(output.lines()[1],
             QStringLiteral(
                 "Error saving context after deleting expired notes: database or disk is full"));
    QVERIFY(view_->notes().empty());
    // The deletions stay pending in the context after the failed save.
    QVERIFY(context().hasChanges());
    fixture_->vfs().clear();
    // With the fault cleared, a plain save persists them; the raw count of 0 proves the rows were
    // really deleted from the store.
    context().save();
    QCOMPARE(fixture_->raw().value(QStringLiteral("SELECT count(*) FROM Note")).toInt(), 0);
}

void ContentViewTest::timerStopsUnderAPushedScreenAndOneSweepRunsOnReturn()
{
    // Expires 30 seconds after start: alive when the screen appears, expired by the first tick at
    // 60.
    addNote(QStringLiteral("soon gone"), start, start + 30);
    DiagnosticLines output;
    showView();
    MainQueue::drain(); // the sweep on appearing, and that of the window becoming active, if any
    QVERIFY(output.lines().contains(QStringLiteral("No expired notes to delete.")));
    output.clear();

    // The first tick comes a minute after the screen appeared, not at once.
    fixture_->clock().advance(58);
    QCOMPARE(output.lines(), QStringList());
    // The tick at exactly 60 seconds finds the note past its date and deletes it.
    fixture_->clock().advance(2);
    QCOMPARE(output.lines(),
             (QStringList{QStringLiteral("Timer fired: Checking for expired notes."),
                          QStringLiteral("Deleting 1 expired notes."),
                          QStringLiteral("Expired notes deleted and context saved.")}));

    // A pushed screen stops the timer; 180 seconds then pass with no tick and no output.
    window_->push(new Screen);
    QVERIFY(!view_->expirySweep().isTimerRunning());
    output.clear();
    fixture_->clock().advance(180);
    QCOMPARE(output.lines(), QStringList());

    // Coming back sweeps once at once, without a tick line, and the ticks start again.
    window_->pop();
    MainQueue::drain();
    QCOMPARE(output.lines(), QStringList{QStringLiteral("No expired notes to delete.")});
    output.clear();
    fixture_->clock().advance(60);
    QCOMPARE(output.lines(),
             (QStringList{QStringLiteral("Timer fired: Checking for expired notes."),
                          QStringLiteral("No expired notes to delete.")}));
}

void ContentViewTest::activationSweepsAlsoUnderAPushedScreen()
{
    // Same 30-second note as above.
    addNote(QStringLiteral("soon gone"), start, start + 30);
    showView();
    // With the timer stopped under the pushed screen, 60 seconds pass without a sweep, leaving the
    // note expired but still stored.
    window_->push(new Screen);
    fixture_->clock().advance(60);
    QCoreApplication::processEvents();
    // Created only now so it records the activation sweep alone.
    DiagnosticLines output;
    AppActivation::instance().notifyDidBecomeActive();
    QCOMPARE(output.lines(), QStringList()); // never inside the notification
    MainQueue::drain();
    // The activation sweep runs even though the main screen is covered, and only once MainQueue is
    // drained.
    QCOMPARE(output.lines(),
             (QStringList{QStringLiteral("Deleting 1 expired notes."),
                          QStringLiteral("Expired notes deleted and context saved.")}));
    QVERIFY(view_->notes().empty());
}

void ContentViewTest::deletionAsksForConfirmation_data()
{
    // Each row answers the same alert differently.
    QTest::addColumn<bool>("confirm");
    QTest::newRow("delete") << true;
    QTest::newRow("cancel") << false;
}

void ContentViewTest::deletionAsksForConfirmation()
{
    QFETCH(bool, confirm);
    // Written earlier, so "older" is row 1 under "newer" in row 0.
    addNote(QStringLiteral("older"), start - 20, start + 600);
    addNote(QStringLiteral("newer"), start - 10, start + 600);
    showView();
    clickEditButton();
    QVERIFY(view_->editMode());
    QCOMPARE(window_->findChild<QToolButton*>(QStringLiteral("editButton"))->text(),
             QStringLiteral("Finished"));

    // The badge of row 1 selects the older note and asks before deleting anything.
    clickBadgeOfRow(1);
    QTRY_VERIFY(alert());
    QVERIFY(view_->showAlert());
    QCOMPARE(view_->selectedNoteId(), view_->notes()[1]->id());
    QCOMPARE(alert()->text(), QStringLiteral("Confirm Deletion"));
    QCOMPARE(
        alert()->informativeText(),
        QStringLiteral("Are you sure you want to delete this note? This action cannot be undone."));
    const char* button = confirm ? "alertDestructiveButton" : "alertCancelButton";
    auto* answer = alert()->findChild<QPushButton*>(QLatin1String(button));
    QCOMPARE(answer->text(), confirm ? QStringLiteral("Delete") : QStringLiteral("Cancel"));
    QTest::mouseClick(answer, Qt::LeftButton);

    QTRY_VERIFY(!view_->showAlert());
    // Confirming ends edit mode; cancelling keeps it on.
    QCOMPARE(view_->editMode(), !confirm);
    QCOMPARE(view_->notes().size(), confirm ? 1 : 2);
    // Either way the newer note stays first.
    QCOMPARE(view_->notes()[0]->readContent().value(), QStringLiteral("newer"));
    const QStringList stored = confirm
                                   ? QStringList{QStringLiteral("newer")}
                                   : QStringList{QStringLiteral("older"), QStringLiteral("newer")};
    // Ordered by pk, the insertion order: "older" then "newer".
    QCOMPARE(fixture_->raw().texts(QStringLiteral("SELECT content FROM Note ORDER BY pk")), stored);
}

void ContentViewTest::confirmingAfterTheNoteWasSweptDeletesNothing()
{
    addNote(QStringLiteral("kept"), start - 20, start + 600);
    // Newest, so row 0, the row whose badge is clicked.
    auto swept = addNote(QStringLiteral("swept"), start - 10, start + 600);
    showView();
    clickEditButton();
    clickBadgeOfRow(0);
    QTRY_VERIFY(alert());
    // Deleted and saved while the alert is still open, so the confirmation refers to a note that
    // no longer exists.
    context().deleteRecord(swept); // as the sweep on activation would
    context().save();
    // Created after that save, so it counts only saves made by the confirmation.
    QSignalSpy saves(&context(), &ModelContext::didSave);
    QTest::mouseClick(alert()->findChild<QPushButton*>(QStringLiteral("alertDestructiveButton")),
                      Qt::LeftButton);
    QTRY_VERIFY(!view_->editMode());
    QCOMPARE(view_->notes().size(), 1);
    // Nothing is deleted twice and nothing saved; edit mode still ends and "kept" remains.
    QCOMPARE(saves.size(), 0);
}

void ContentViewTest::deletionSaveFailurePrintsTheFullError()
{
    addNote(QStringLiteral("doomed"), start - 10, start + 600);
    showView();
    clickEditButton();
    clickBadgeOfRow(0);
    QTRY_VERIFY(alert());
    DiagnosticLines output;
    // Injected after the alert opened, so only the save that follows the confirmation fails.
    fixture_->vfs().inject(FaultInjectingVfs::Fault::WriteError);
    QTest::mouseClick(alert()->findChild<QPushButton*>(QStringLiteral("alertDestructiveButton")),
                      Qt::LeftButton);
    QTRY_VERIFY(!view_->editMode());
    const QStringList lines = output.lines();
    QCOMPARE(lines.size(), 1);
    // The single line names the store error with its code and the "disk I/O error" text.
    QVERIFY2(
        lines[0].startsWith(QStringLiteral("Error saving after deletion: StoreError(code: ")) &&
            lines[0].contains(QStringLiteral("disk I/O error")),
        qPrintable(lines[0]));
    QVERIFY(context().hasChanges()); // still pending for the next save
}

void ContentViewTest::emptyStateOffersEveryOption()
{
    // A fourth option: 2'592'000 seconds is 30 × 86'400, thirty days.
    context().insert(std::make_shared<ExpirationOption>(QUuid::createUuid(),
                                                        QStringLiteral("1 Month"), 2'592'000.0,
                                                        false, Date(start), Date(start)));
    context().save();
    showView();
    auto* emptyState = view_->findChild<QWidget*>(QStringLiteral("emptyState"));
    auto* quickAdd = view_->findChild<QWidget*>(QStringLiteral("quickAddBar"));
    auto* edit = window_->findChild<QToolButton*>(QStringLiteral("editButton"));
    // No notes: the empty state shows instead of the quick-add bar.
    QVERIFY(emptyState->isVisible());
    QCOMPARE(view_->findChild<QLabel*>(QStringLiteral("emptyStatePrompt"))->text(),
             QStringLiteral("Add your first note that expires in:"));
    const QStringList all{QStringLiteral("2 Hours"), QStringLiteral("1 Day"),
                          QStringLiteral("1 Week"), QStringLiteral("1 Month")};
    // The empty state offers all four options, the added one included.
    QCOMPARE(buttonNames(emptyState), all);
    QVERIFY(!quickAdd->isVisible());
    // The edit button has no text while there is nothing to edit.
    QCOMPARE(edit->text(), QString());

    // Adding a note switches the screen live: the bar appears with only the first three options
    // and the edit button reads "Edit".
    addNote(QStringLiteral("first"), start, start + 60);
    QVERIFY(!emptyState->isVisible());
    QVERIFY(quickAdd->isVisible());
    QCOMPARE(buttonNames(quickAdd), all.mid(0, 3));
    QCOMPARE(edit->text(), QStringLiteral("Edit"));
}

void ContentViewTest::quickAddBarFollowsTheWindowWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("compact");
    // The boundary lies at 600: 599 is compact, 600 is not.
    QTest::newRow("phone-sized") << 420 << true;
    QTest::newRow("just under 600") << 599 << true;
    QTest::newRow("600") << 600 << false;
    QTest::newRow("wide") << 1200 << false;
}

void ContentViewTest::quickAddBarFollowsTheWindowWidth()
{
    QFETCH(int, width);
    QFETCH(bool, compact);
    addNote(QStringLiteral("a note"), start, start + 60);
    showView(width);
    QCOMPARE(view_->horizontalSizeClass() == SizeClass::HorizontalSizeClass::Compact, compact);
    const QRect bar = view_->findChild<QWidget*>(QStringLiteral("quickAddBar"))->geometry();
    // In both classes the bar is anchored to the screen's bottom-right corner.
    QCOMPARE(bar.bottom(), view_->rect().bottom());
    QCOMPARE(bar.right(), view_->rect().right());
    if (compact) {
        // Compact: the bar spans the full width from x = 0.
        QCOMPARE(bar.left(), 0);
    } else {
        const QWidget* buttons = view_->findChild<QWidget*>(QStringLiteral("quickAddBar"))
                                     ->findChild<QWidget*>(QStringLiteral("optionBar"));
        // Wider: the option bar keeps a width of 430 and the bar starts right of the left edge.
        QCOMPARE(buttons->width(), 430);
        QVERIFY(bar.left() > 0);
    }
}

void ContentViewTest::listShowsNewestFirstAndSearchNarrowsIt()
{
    addNote(QStringLiteral("Buy MILK"), start - 30, start + 600);
    addNote(QStringLiteral("call mum"), start - 20, start + 600);
    // Newest note; its row shows only its first line, "oat milk".
    addNote(QStringLiteral("oat milk\nand bread"), start - 10, start + 600);
    showView();
    auto* list = view_->findChild<NoteListView*>();
    auto rows = [list] {
        QStringList texts;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            texts << list->model()->index(row, 0).data().toString();
        return texts;
    };
    QCOMPARE(rows(), (QStringList{QStringLiteral("oat milk"), QStringLiteral("call mum"),
                                  QStringLiteral("Buy MILK")}));

    // Ctrl+F is sent to the window rather than the field, and must move focus into the search
    // field.
    QTest::keyClick(window_.get(), Qt::Key_F, Qt::ControlModifier);
    auto* search = view_->findChild<QLineEdit*>(QStringLiteral("searchField"));
    QTRY_VERIFY(search->hasFocus());
    QTest::keyClicks(search, QStringLiteral("Milk"));
    // Matching ignores case: "Milk" finds both "Buy MILK" and "oat milk" but not "call mum".
    QCOMPARE(rows(), (QStringList{QStringLiteral("oat milk"), QStringLiteral("Buy MILK")}));
    search->clear();
    QCOMPARE(rows().size(), 3);
}

void ContentViewTest::rowsShowTheirTextsToScreenReaders()
{
    // Written 10 seconds before start and expiring 3900 seconds after it.
    addNote(QStringLiteral("Pick up the parcel from the post office\nbefore six"), start - 10,
            start + 3900);
    showView();
    auto* list = view_->findChild<NoteListView*>();
    const QString spoken = list->model()->index(0, 0).data(Qt::AccessibleTextRole).toString();
    // Preview cut to 30 characters plus "...", then the creation day, then the time left: 3900 s
    // is 3600 + 300, "1h 5m".
    QCOMPARE(spoken, QStringLiteral("Pick up the parcel from the po..., %1, 1h 5m")
                         .arg(Date(start - 10).formattedDay()));
}

void ContentViewTest::oneNewOrDeletedNoteChangesOneRow()
{
    // Written at start - 100 + i for i = 0..49, so row r holds note i = 49 - r.
    for (int i = 0; i < 50; ++i)
        addNote(QStringLiteral("note %1").arg(i), start - 100 + i, start + 600);
    showView();
    QAbstractItemModel* model = view_->findChild<NoteListView*>()->model();
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    QSignalSpy layout(model, &QAbstractItemModel::layoutChanged);

    // At start - 75.5 it falls between note 25 (start - 75) and note 24 (start - 76); the 25 notes
    // i = 25..49 are newer, so it becomes row 25.
    auto note = addNote(QStringLiteral("in the middle"), start - 75.5, start + 600);
    QCOMPARE(inserted.size(), 1);
    // Arguments 1 and 2 of rowsInserted are the first and last row: a single row at 25.
    QCOMPARE(inserted[0][1].toInt(), 25);
    QCOMPARE(inserted[0][2].toInt(), 25);
    context().deleteRecord(note);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed[0][1].toInt(), 25);
    // No reset or layout change: only the one affected row is announced.
    QCOMPARE(reset.size() + layout.size(), 0);
}

void ContentViewTest::tabMovesThroughTheScreenInReadingOrder()
{
    addNote(QStringLiteral("a"), start, start + 600);
    showView();
    auto* edit = window_->findChild<QToolButton*>(QStringLiteral("editButton"));
    // Seven Tab presses from the edit button must go round the whole screen and come back to it.
    edit->setFocus();
    QStringList order;
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        auto* button = qobject_cast<QAbstractButton*>(focused);
        // Buttons are named by their text, other widgets (search field, list) by their accessible
        // name.
        order << (button && !button->text().isEmpty() ? button->text() : focused->accessibleName());
    }
    QCOMPARE(order, (QStringList{QStringLiteral("Search notes"), QStringLiteral("Notes"),
                                 QStringLiteral("2 Hours"), QStringLiteral("1 Day"),
                                 QStringLiteral("1 Week"), QStringLiteral("Settings"),
                                 QStringLiteral("Edit")}));
}

void ContentViewTest::optionButtonsOpenTheComposerForTheirOption()
{
    addNote(QStringLiteral("a note"), start, start + 60);
    showView();
    auto* quickAdd = view_->findChild<QWidget*>(QStringLiteral("quickAddBar"));
    OptionButton* oneDay = nullptr;
    // Only the bar's own buttons, so a button of the same name elsewhere is not picked.
    for (auto* button : quickAdd->findChildren<OptionButton*>()) {
        if (button->text() == QLatin1String("1 Day"))
            oneDay = button;
    }
    QVERIFY(oneDay);
    QTest::mouseClick(oneDay, Qt::LeftButton);
    QCOMPARE(view_->selectedExpiration()->name(), QStringLiteral("1 Day"));
    auto* sheet = view_->window()->findChild<Sheet*>();
    QVERIFY(sheet);
    QTRY_VERIFY(sheet->isVisible());
    QCOMPARE(sheet->findChild<QLabel*>(QStringLiteral("expiresInLabel"))->text(),
             QStringLiteral("Expires in 1 Day"));
    // Cancelling closes the sheet and clears the selected option.
    QTest::mouseClick(sheet->findChild<QToolButton*>(QStringLiteral("cancelButton")),
                      Qt::LeftButton);
    QTRY_VERIFY(!view_->window()->findChild<Sheet*>());
    QVERIFY(!view_->selectedExpiration());

    // Ctrl+N starts a note with the first option.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(window_.get(), Qt::Key_N, Qt::ControlModifier);
    QTRY_VERIFY(view_->selectedExpiration());
    // Ctrl+N uses the first option, "2 Hours".
    QCOMPARE(view_->selectedExpiration()->name(), QStringLiteral("2 Hours"));
}

void ContentViewTest::coloursComeFromTheLastCurrentOption()
{
    // Marks two more seeded colour options current alongside the seeded one.
    for (const auto& option : context().fetch<AccentColorOption>()) {
        if (option->primaryColorHex() == QLatin1String("#4AFF4A") ||
            option->primaryColorHex() == QLatin1String("#FF4A4A"))
            option->setIsCurrent(true);
    }
    context().save();
    showView();
    // "#00AECF" < "#4AFF4A" < "#FF4A4A": the last current one in that order wins.
    QCOMPARE(view_->theme().primary_color(), QColor(0xFF, 0x4A, 0x4A));
    // The secondary colour belongs to the winning option, so both colours come from the same
    // option.
    QCOMPARE(view_->theme().secondary_color(), QColor(0xFF, 0xCA, 0xCA));
    QCOMPARE(window_->accentColor(), QColor(0xFF, 0x4A, 0x4A));
}

void ContentViewTest::cardsAndButtonsUseTheirTints()
{
    addNote(QStringLiteral("tinted"), start, start + 60);
    showView(1200);
    const QColor secondary(0xC6, 0xF6, 0xFF);
    // A colour at the given opacity over white. Example: red 0xC6 = 198 at 0.2 gives 198 × 0.2 +
    // 255 × 0.8 = 243.6, rounded to 244; at 0.6 it gives 118.8 + 102 = 220.8, rounded to 221.
    auto blend = [&](qreal opacity, int channel) {
        return qRound(channel * opacity + 255 * (1 - opacity));
    };
    auto* list = view_->findChild<NoteListView*>();
    const QImage image = list->viewport()->grab().toImage();
    const QRect card = SidebarItemView::contentRect(list->visualRect(list->model()->index(0, 0)));
    // Four pixels in from the card's left edge, at mid-height, is inside the card's fill.
    const QColor cardPixel = image.pixelColor(card.left() + 4, card.center().y());
    // Cards use the secondary colour at 20 %, within one unit per channel.
    QVERIFY(std::abs(cardPixel.red() - blend(0.2, secondary.red())) <= 1);
    QVERIFY(std::abs(cardPixel.green() - blend(0.2, secondary.green())) <= 1);
    // At most 800 wide, centred in a wider window.
    QCOMPARE(card.width(), SidebarItemView::maximumRowWidth);
    // The card is centred in the viewport, within a pixel.
    QVERIFY(std::abs(card.center().x() - list->viewport()->rect().center().x()) <= 1);

    auto* button =
        view_->findChild<QWidget*>(QStringLiteral("quickAddBar"))->findChild<OptionButton*>();
    const QImage buttonImage = button->grab().toImage();
    // Three pixels in from the button's left edge, at mid-height, on the button's fill.
    const QColor buttonPixel = buttonImage.pixelColor(3, buttonImage.height() / 2);
    // Option buttons use the secondary colour at 60 %.
    QVERIFY(std::abs(buttonPixel.red() - blend(0.6, secondary.red())) <= 1);
    QVERIFY(std::abs(buttonPixel.green() - blend(0.6, secondary.green())) <= 1);
}

void ContentViewTest::barShowsThePrimaryColourFromTheFirstFrame()
{
    // A default start: the seeded current option is the fallback pair itself, so applying it
    // changes nothing, and the bar must still show the primary colour rather than the style's.
    addNote(QStringLiteral("a note"), start, start + 600);
    showView();
    // The seeded current primary colour, 0x00AECF.
    const QColor primary(0x00, 0xAE, 0xCF);
    QCOMPARE(window_->accentColor(), primary);
    auto* edit = window_->findChild<QToolButton*>(QStringLiteral("editButton"));
    const QImage label = edit->grab().toImage();
    // The primary colour, darkened as far as the bar's light background needs for reading.
    const QColor ink = Contrast::readableOn(primary, QColor(0xC6, 0xF6, 0xFF));
    // At least one pixel of the Edit label must be drawn in that readable ink.
    QVERIFY2(pixelsNear(label, ink) > 0, "the Edit label is not drawn in the primary colour");
    const QColor styleHighlight = QApplication::palette().color(QPalette::Highlight);
    // None may come within 2 of the style's highlight colour, which would mean the style's accent
    // was used instead.
    QCOMPARE(pixelsNear(label, styleHighlight, 2), 0);
}

void ContentViewTest::everyEntryIntoEditingShowsTheBadges()
{
    addNote(QStringLiteral("first"), start - 30, start + 600);
    addNote(QStringLiteral("second"), start - 20, start + 600);
    addNote(QStringLiteral("third"), start - 10, start + 600);
    showView();
    // Two rounds each delete the top row, so every entry into edit mode, not only the first, must
    // show badges that can be clicked.
    for (int round = 0; round < 2; ++round) {
        clickEditButton();
        QVERIFY(view_->editMode());
        clickBadgeOfRow(0); // waits for the badges to be in place
        QTRY_VERIFY(alert());
        QTest::mouseClick(
            alert()->findChild<QPushButton*>(QStringLiteral("alertDestructiveButton")),
            Qt::LeftButton);
        QTRY_VERIFY(!view_->editMode());
    }
    QCOMPARE(view_->notes().size(), 1);
    // Three notes minus two deletions leave one; depth 1 shows no badge click also opened a note.
    QCOMPARE(window_->depth(), 1); // no badge click opened a note
}

void ContentViewTest::aRowOpensOncePerClickOrEnter_data()
{
    QTest::addColumn<bool>("singleClickDesktop");
    QTest::addColumn<QString>("gesture");
    // Eight rows: four gestures, each on a double-click and a single-click desktop.
    for (const bool singleClick : {false, true}) {
        const char* desktop = singleClick ? "single-click desktop" : "double-click desktop";
        for (const char* gesture : {"click", "double click", "Enter", "Return"}) {
            QTest::addRow("%s, %s", gesture, desktop)
                << singleClick << QString::fromLatin1(gesture);
        }
    }
}

void ContentViewTest::aRowOpensOncePerClickOrEnter()
{
    QFETCH(bool, singleClickDesktop);
    QFETCH(QString, gesture);
    addNote(QStringLiteral("older"), start - 20, start + 600);
    auto newer = addNote(QStringLiteral("newer"), start - 10, start + 600);
    showView();
    if (singleClickDesktop) {
        // The style is set after the screen is built and kept in a member so it outlives the list.
        listStyle_ = std::make_unique<SingleClickStyle>();
        list()->setStyle(listStyle_.get());
    }
    const QModelIndex first = list()->model()->index(0, 0);
    // The centre of the card, not of the whole row, so the click lands on the note itself.
    const QPoint card = SidebarItemView::contentRect(list()->visualRect(first)).center();
    if (gesture == QLatin1String("click")) {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, card);
    } else if (gesture == QLatin1String("double click")) {
        // What a window system delivers: press, release, a press marked as double click, release.
        QWidget* viewport = list()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, card);
        QMouseEvent second(QEvent::MouseButtonDblClick, card, viewport->mapToGlobal(card),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &second);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, card);
    } else {
        list()->setFocus();
        list()->setCurrentIndex(first);
        // Enter and Return must both open the current row.
        QTest::keyClick(list(), gesture == QLatin1String("Enter") ? Qt::Key_Enter : Qt::Key_Return);
    }
    // Lets queued event handling finish before the depth is read.
    QCoreApplication::processEvents();
    // Depth exactly 2: one detail screen pushed for the newer note in row 0, whatever the gesture
    // or desktop.
    QCOMPARE(window_->depth(), 2);
    QCOMPARE(static_cast<NoteDetailView*>(window_->topScreen())->note(), newer);
    QCOMPARE(view_->selectedNoteId(), newer->id());
}

void ContentViewTest::badgeClickOnlyAsksForConfirmation_data()
{
    QTest::addColumn<bool>("singleClickDesktop");
    QTest::newRow("double-click desktop") << false;
    QTest::newRow("single-click desktop") << true;
}

void ContentViewTest::badgeClickOnlyAsksForConfirmation()
{
    QFETCH(bool, singleClickDesktop);
    // One note, so its badge is in row 0.
    addNote(QStringLiteral("a note"), start - 10, start + 600);
    showView();
    if (singleClickDesktop) {
        listStyle_ = std::make_unique<SingleClickStyle>();
        list()->setStyle(listStyle_.get());
    }
    clickEditButton();
    clickBadgeOfRow(0);
    QTRY_VERIFY(alert());
    // Lets a single-click activation, if one were triggered by the badge click, run before the
    // depth is checked.
    QCoreApplication::processEvents();
    // The badge click only opens the alert; on a single-click desktop too it must not open the
    // note.
    QCOMPARE(window_->depth(), 1);
    QTest::mouseClick(alert()->findChild<QPushButton*>(QStringLiteral("alertCancelButton")),
                      Qt::LeftButton);
    QTRY_VERIFY(!view_->showAlert());
    // Cancelling the alert opens nothing either.
    QCOMPARE(window_->depth(), 1);
}

QTEST_MAIN(ContentViewTest)
#include "tst_ContentView.moc"
