/*
 * Tests NoteDetailView, the screen that shows one Note in a NoteTextEditor pushed onto a
 * NavigationStack, against a StoreFixture whose mock clock starts at `start`. Each test gets a
 * fresh fixture, theme and window from init, and cleanup destroys them again. Tests add notes and
 * expiration options with addNote and addOption, call open to show the window and push the view,
 * then drive it with key clicks, mouse clicks and clock moves. Checks then look at the note, the
 * context's pending changes, and what storedNotes reads back from the store, so in-memory edits
 * and saved data are told apart.
 */
#include "model/ApplicationSchema.h"
#include "model/ExpirationOption.h"
#include "model/ModelContainer.h"
#include "model/ModelContext.h"
#include "model/Note.h"
#include "notes/NewNoteView.h"
#include "notes/NoteDetailView.h"
#include "notes/NoteTextEditor.h"
#include "notes/OptionButton.h"
#include "platform/NavigationStack.h"
#include "platform/Screen.h"
#include "platform/Sheet.h"
#include "settings/AccentTheme.h"
#include "support/MockClock.h"
#include "support/RawStore.h"
#include "support/StoreFixture.h"
#include "support/TemporaryStore.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTextCursor>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

constexpr double start = 1'800'000'000.25;
// Notes are written 600 seconds before the clock's current time, so they already exist when a test
// opens them.
constexpr double written = start - 600;
// written + 7200 is start + 6600, so ordinary test notes never reach their expiration date during
// a test; only the last test builds a note that expires sooner.
constexpr double expires = written + 7200;

// The names on the option buttons, left to right.
QStringList buttonNames(const QWidget* bar)
{
    // findChildren does not return children in layout order, so the buttons are sorted by their
    // global x position to read them left to right.
    auto buttons = bar->findChildren<OptionButton*>();
    std::sort(buttons.begin(), buttons.end(), [](const OptionButton* a, const OptionButton* b) {
        return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    QStringList names;
    for (const auto* button : buttons)
        names << button->text();
    return names;
}

} // namespace

// Each private slot is one test, and each `_data` slot supplies its rows; QTest calls init before
// and cleanup after every row.
class tst_NoteDetailView : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openingShowsTheTextAndChangesNothing_data();
    void openingShowsTheTextAndChangesNothing();
    void typingWritesIntoTheNoteAtOnce_data();
    void typingWritesIntoTheNoteAtOnce();
    void deletingTheWholeTextKeepsAnEmptyNote();
    void copyPutsTheTextOnTheClipboard();
    void optionBarShowsOnlyOnWideWindows_data();
    void optionBarShowsOnlyOnWideWindows();
    void optionBarOffersTheFirstThreeOptionsByInterval_data();
    void optionBarOffersTheFirstThreeOptionsByInterval();
    void optionButtonOpensTheComposerForThatOption_data();
    void optionButtonOpensTheComposerForThatOption();
    void textStaysInAReadableColumn_data();
    void textStaysInAReadableColumn();
    void aTextFromAnotherComputerIsShownAndEditedOn();
    void deletedNoteIsNeverWrittenAgain_data();
    void deletedNoteIsNeverWrittenAgain();
    void endOfALongNoteCanBeBroughtAboveTheOptionBar_data();
    void endOfALongNoteCanBeBroughtAboveTheOptionBar();
    void noteStopsTakingEditsAtItsExpirationDate_data();
    void noteStopsTakingEditsAtItsExpirationDate();

private:
    // All notes and options go through the fixture's context, the same one handed to the view in
    // open.
    ModelContext& context() { return fixture_->context(); }
    std::shared_ptr<Note> addNote(const QString& content);
    std::shared_ptr<ExpirationOption> addOption(const QString& name, double timeInterval);
    // Shows the window `width` wide and pushes the note's editor onto its stack.
    void open(const std::shared_ptr<Note>& note, int width = 420);
    NoteTextEditor* editor() const;
    QToolButton* copyButton() const;

    // Owns the store, the context and the mock clock that tests move with clock().
    std::unique_ptr<StoreFixture> fixture_;
    std::unique_ptr<AccentTheme> theme_;
    // Owns the layout, the stack and, through the stack, the pushed view; resetting it tears all
    // of them down.
    std::unique_ptr<QWidget> window_;
    // Raw pointer because window_ owns the stack as a Qt child; cleanup clears it after the window
    // goes.
    NavigationStack* stack_ = nullptr;
    // QPointer so that editor() sees null once the stack or window has deleted the view.
    QPointer<NoteDetailView> view_;
};

void tst_NoteDetailView::init()
{
    fixture_ = std::make_unique<StoreFixture>(start);
    theme_ = std::make_unique<AccentTheme>();
    window_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // The stack starts with a plain Screen; open pushes the detail view on top of it.
    stack_ = new NavigationStack(new Screen, window_.get());
    layout->addWidget(stack_);
}

void tst_NoteDetailView::cleanup()
{
    // The view was built with *theme_ and context(), so the window holding it is destroyed before
    // the theme and the fixture.
    window_.reset();
    stack_ = nullptr;
    theme_.reset();
    fixture_.reset();
}

std::shared_ptr<Note> tst_NoteDetailView::addNote(const QString& content)
{
    // Every note gets the same fixed times, so tests can compare them with Date(written) and
    // Date(expires) afterwards.
    auto note = std::make_shared<Note>(QUuid::createUuid(), content, Date(written), Date(expires));
    context().insert(note);
    // Saving at once leaves context().hasChanges() false, so later checks of hasChanges see only
    // what the view itself did.
    context().save();
    return note;
}

std::shared_ptr<ExpirationOption> tst_NoteDetailView::addOption(const QString& name,
                                                                double timeInterval)
{
    auto option = std::make_shared<ExpirationOption>(QUuid::createUuid(), name, timeInterval, true,
                                                     Date(written), Date(written));
    context().insert(option);
    context().save();
    return option;
}

void tst_NoteDetailView::open(const std::shared_ptr<Note>& note, int width)
{
    window_->resize(width, 700);
    window_->show();
    // Key clicks and focus checks need the window to be active before the view is pushed.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    view_ = new NoteDetailView(note, *theme_, context());
    stack_->push(view_);
    // The window system may apply the resize later, so the width is polled until it matches.
    QTRY_COMPARE(window_->width(), width);
    QVERIFY(view_->isVisible());
}

NoteTextEditor* tst_NoteDetailView::editor() const
{
    // Returns nullptr once view_ has been deleted instead of searching a dangling widget.
    return view_ ? view_->findChild<NoteTextEditor*>(QStringLiteral("noteEditor")) : nullptr;
}

QToolButton* tst_NoteDetailView::copyButton() const
{
    // Searches the whole window, not just the view, so the copy button is found wherever the stack
    // places it.
    return window_->findChild<QToolButton*>(QStringLiteral("copyButton"));
}

void tst_NoteDetailView::openingShowsTheTextAndChangesNothing_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("shown");

    // Same string as content and as expected text: a trailing line break after a list item must
    // survive loading.
    const QString itemWithBreak = QStringLiteral("- item\n");
    QTest::newRow("plain") << QStringLiteral("Buy milk") << QStringLiteral("Buy milk");
    QTest::newRow("list item and line break at the end") << itemWithBreak << itemWithBreak;
    QTest::newRow("list ending in an empty marker")
        << QStringLiteral("- a\n- ") << QStringLiteral("- a\n- ");
    QTest::newRow("blanks and blank lines")
        << QStringLiteral("  x \n\n  \n") << QStringLiteral("  x \n\n  \n");
    QTest::newRow("non-breaking spaces")
        << QStringLiteral("a\u00a0\u00a0b") << QStringLiteral("a\u00a0\u00a0b");
    QTest::newRow("emoji and combining marks") << QStringLiteral("\U0001F1EB\U0001F1F7 cafe\u0301")
                                               << QStringLiteral("\U0001F1EB\U0001F1F7 cafe\u0301");
    // A null QString as both content and expected text: opening an empty note shows an empty
    // editor.
    QTest::newRow("empty") << QString() << QString();
    // The editor holds lines, not line-ending characters; the note keeps its own until edited.
    QTest::newRow("carriage returns shown as line breaks")
        << QStringLiteral("first\r\nsecond") << QStringLiteral("first\nsecond");
}

void tst_NoteDetailView::openingShowsTheTextAndChangesNothing()
{
    QFETCH(QString, content);
    QFETCH(QString, shown);
    const auto note = addNote(content);

    open(note);

    QCOMPARE(view_->noteContent(), shown);
    // QTextEdit::toPlainText turns non-breaking spaces into ordinary spaces, so the editor's text
    // is compared with them replaced, while noteContent keeps them.
    QCOMPARE(editor()->toPlainText(), QString(shown).replace(u'\u00a0', u' '));
    // Let the editor take the focus and settle.
    QTRY_VERIFY(view_->isKeyboardFocused());
    // Opening never rewrites the note: the raw content, even with "\r\n", and both dates stay as
    // stored, and nothing is pending in the context.
    QCOMPARE(note->readContent().value(), content);
    QCOMPARE(note->timestamp(), Date(written));
    QCOMPARE(note->expirationDate(), Date(expires));
    QVERIFY(!context().hasChanges());
}

void tst_NoteDetailView::typingWritesIntoTheNoteAtOnce_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("edited");

    // Each row gives the stored text, the keys typed at its end and the text the note must then
    // hold.
    QTest::newRow("words appended")
        << QStringLiteral("Buy") << QStringLiteral(" milk") << QStringLiteral("Buy milk");
    // Return after a list item starts the next line with a new "- " marker, whether the item was
    // typed or loaded.
    QTest::newRow("list started and continued")
        << QString() << QStringLiteral("- a\n") << QStringLiteral("- a\n- ");
    QTest::newRow("loaded item continued")
        << QStringLiteral("- a") << QStringLiteral("\n") << QStringLiteral("- a\n- ");
    QTest::newRow("text after a loaded item and line break")
        << QStringLiteral("- item\n") << QStringLiteral("x") << QStringLiteral("- item\nx");
    QTest::newRow("backspace") << QStringLiteral("abc") << QStringLiteral("\b")
                               << QStringLiteral("ab");
    QTest::newRow("Shift+Return after an item")
        << QStringLiteral("- a") << QStringLiteral("\rb") << QStringLiteral("- a\n- b");
}

void tst_NoteDetailView::typingWritesIntoTheNoteAtOnce()
{
    QFETCH(QString, content);
    QFETCH(QString, keys);
    QFETCH(QString, edited);
    const auto note = addNote(content);
    open(note);
    QTRY_VERIFY(view_->isKeyboardFocused());
    // Ctrl+End puts the cursor at the end of the document so the keys append to the loaded text.
    QTest::keyClick(editor(), Qt::Key_End, Qt::ControlModifier);

    // Typed into whatever has focus, which checks that the editor took the focus on its own.
    typeKeys(QApplication::focusWidget(), keys);

    // In the note before any save, waiting only for the store's automatic saving.
    QCOMPARE(view_->noteContent(), edited);
    QCOMPARE(note->readContent().value(), edited);
    // The edit sits in the note as a pending change before any save; editing leaves timestamp and
    // expiration date alone.
    QVERIFY(context().hasChanges());
    QCOMPARE(note->timestamp(), Date(written));
    QCOMPARE(note->expirationDate(), Date(expires));
    // After an explicit save the store must hold exactly one note with the edited text and the
    // original dates.
    context().save();
    const auto stored = storedNotes(fixture_->store());
    QCOMPARE(stored.size(), std::size_t(1));
    QCOMPARE(stored[0].content, edited);
    QCOMPARE(stored[0].timestamp, written);
    QCOMPARE(stored[0].expirationDate, expires);
}

void tst_NoteDetailView::deletingTheWholeTextKeepsAnEmptyNote()
{
    const auto note = addNote(QStringLiteral("Groceries\n- milk\n- eggs"));
    open(note);

    // Ctrl+A then Backspace removes every character.
    QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor(), Qt::Key_Backspace);

    QCOMPARE(note->readContent().value(), QString());
    // The note stays in the context with empty text rather than being deleted.
    QCOMPARE(context().fetch<Note>().size(), std::size_t(1));
    context().save();
    const auto stored = storedNotes(fixture_->store());
    QCOMPARE(stored.size(), std::size_t(1));
    QCOMPARE(stored[0].content, QString());
    QCOMPARE(stored[0].timestamp, written);
    QCOMPARE(stored[0].expirationDate, expires);
}

void tst_NoteDetailView::copyPutsTheTextOnTheClipboard()
{
    const QString content = QStringLiteral("  first line\n\n- item \n");
    open(addNote(content));
    // Seeds the clipboard with other text so the check after the click proves the click wrote it.
    QGuiApplication::clipboard()->setText(QStringLiteral("copied earlier"));
    QToolButton* copy = copyButton();
    QVERIFY(copy);
    QVERIFY(!view_->isCopyButtonPressed());
    QCOMPARE(copy->accessibleName(), QStringLiteral("Copy"));

    QTest::mouseClick(copy, Qt::LeftButton);

    // The text is copied exactly, leading blanks and trailing line break included, not trimmed.
    QCOMPARE(QGuiApplication::clipboard()->text(), content);
    QVERIFY(view_->isCopyButtonPressed());
    QCOMPARE(copy->accessibleName(), QStringLiteral("Copied"));

    // A second copy takes the text as it is now; the button stays pressed.
    QTest::keyClick(editor(), Qt::Key_End, Qt::ControlModifier);
    typeKeys(editor(), QStringLiteral("more"));
    QTest::mouseClick(copy, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), content + QStringLiteral("more"));
    QVERIFY(view_->isCopyButtonPressed());
    QCOMPARE(copy->accessibleName(), QStringLiteral("Copied"));
}

void tst_NoteDetailView::optionBarShowsOnlyOnWideWindows_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("shown");

    // The boundary is 600 pixels: 599 hides the bar, 600 shows it.
    QTest::newRow("phone width") << 400 << false;
    QTest::newRow("just too narrow") << 599 << false;
    QTest::newRow("just wide enough") << 600 << true;
    QTest::newRow("wide") << 820 << true;
}

void tst_NoteDetailView::optionBarShowsOnlyOnWideWindows()
{
    QFETCH(int, width);
    QFETCH(bool, shown);
    addOption(QStringLiteral("2 Hours"), 7200);
    open(addNote(QStringLiteral("Note")), width);
    const QWidget* bar = view_->findChild<QWidget*>(QStringLiteral("detailOptionBar"));
    QVERIFY(bar);

    // Both the view's own flag and the widget's visibility must agree.
    QCOMPARE(view_->isOptionBarShown(), shown);
    QCOMPARE(bar->isVisible(), shown);

    // The bar follows the window when it is resized across the boundary.
    const int otherWidth = shown ? 599 : 600;
    window_->resize(otherWidth, 700);
    QTRY_COMPARE(window_->width(), otherWidth);
    QTRY_COMPARE(view_->isOptionBarShown(), !shown);
    QCOMPARE(bar->isVisible(), !shown);
}

void tst_NoteDetailView::optionBarOffersTheFirstThreeOptionsByInterval_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<double>>("intervals");
    QTest::addColumn<QStringList>("offered");

    // Four options given out of order; the bar offers the three shortest intervals in ascending
    // order, 1800, 7200 and 86400, and drops "1 Week".
    QTest::newRow("four options") << QStringList{QStringLiteral("1 Day"), QStringLiteral("2 Hours"),
                                                 QStringLiteral("1 Week"),
                                                 QStringLiteral("30 Minutes")}
                                  << QList<double>{86400, 7200, 604800, 1800}
                                  << QStringList{QStringLiteral("30 Minutes"),
                                                 QStringLiteral("2 Hours"),
                                                 QStringLiteral("1 Day")};
    QTest::newRow("two options") << QStringList{QStringLiteral("1 Day"), QStringLiteral("2 Hours")}
                                 << QList<double>{86400, 7200}
                                 << QStringList{QStringLiteral("2 Hours"), QStringLiteral("1 Day")};
    // With no options the bar still exists and is shown, but holds no buttons.
    QTest::newRow("no options") << QStringList() << QList<double>() << QStringList();
}

void tst_NoteDetailView::optionBarOffersTheFirstThreeOptionsByInterval()
{
    QFETCH(QStringList, names);
    QFETCH(QList<double>, intervals);
    QFETCH(QStringList, offered);
    // Each name is paired with the interval at the same index.
    for (qsizetype i = 0; i < names.size(); ++i)
        addOption(names[i], intervals[i]);

    open(addNote(QStringLiteral("Note")), 820);

    const QWidget* bar = view_->findChild<QWidget*>(QStringLiteral("detailOptionBar"));
    QVERIFY(bar);
    QVERIFY(view_->isOptionBarShown());
    QCOMPARE(buttonNames(bar), offered);
}

void tst_NoteDetailView::optionButtonOpensTheComposerForThatOption_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("saved");

    QTest::newRow("first option, cancelled") << 0 << false;
    QTest::newRow("third option, cancelled") << 2 << false;
    QTest::newRow("second option, saved") << 1 << true;
}

void tst_NoteDetailView::optionButtonOpensTheComposerForThatOption()
{
    QFETCH(int, index);
    QFETCH(bool, saved);
    const std::vector<std::shared_ptr<ExpirationOption>> options = {
        addOption(QStringLiteral("2 Hours"), 7200), addOption(QStringLiteral("1 Day"), 86400),
        addOption(QStringLiteral("1 Week"), 604800)};
    const auto note = addNote(QStringLiteral("Existing note"));
    open(note, 820);
    auto buttons = view_->findChild<QWidget*>(QStringLiteral("detailOptionBar"))
                       ->findChildren<OptionButton*>();
    // Three options, three buttons: none are dropped when there are exactly three.
    QCOMPARE(buttons.size(), 3);
    const auto option = options[static_cast<std::size_t>(index)];
    // Found by text because findChildren order is not the bar's order.
    const auto chosen = std::find_if(buttons.begin(), buttons.end(), [&](OptionButton* button) {
        return button->text() == option->name();
    });
    QVERIFY(chosen != buttons.end());

    QTest::mouseClick(*chosen, Qt::LeftButton);

    // The clicked option becomes the view's selected expiration while the composer is open.
    QCOMPARE(view_->selectedExpiration(), option);
    QPointer<Sheet> sheet = view_->window()->findChild<Sheet*>();
    QVERIFY(sheet);
    QVERIFY(sheet->findChild<NewNoteView*>());
    QCOMPARE(sheet->findChild<QLabel*>(QStringLiteral("expiresInLabel"))->text(),
             QStringLiteral("Expires in ") + option->name());
    QVERIFY(QTest::qWaitForWindowActive(sheet));
    auto* composerEditor = sheet->findChild<NoteTextEditor*>(QStringLiteral("noteEditor"));
    QTRY_VERIFY(composerEditor->hasFocus());
    typeKeys(composerEditor, QStringLiteral("Another note"));
    // Moves the clock 5 seconds so a saved new note's timestamp, start + 5, differs from the
    // existing note's.
    fixture_->clock().advance(5);
    const char* button = saved ? "saveButton" : "cancelButton";
    QTest::mouseClick(sheet->findChild<QToolButton*>(QLatin1String(button)), Qt::LeftButton);
    // Cancelling after typing asks for confirmation; the destructive button discards the typed
    // note.
    if (!saved)
        QVERIFY(answerAlert(sheet, "alertDestructiveButton"));

    QTRY_VERIFY(!sheet);
    // The selection is cleared once the sheet is gone, whichever way it closed.
    QVERIFY(!view_->selectedExpiration());
    QCOMPARE(note->readContent().value(), QStringLiteral("Existing note"));
    QCOMPARE(note->timestamp(), Date(written));
    QCOMPARE(note->expirationDate(), Date(expires));
    QCOMPARE(view_->noteContent(), QStringLiteral("Existing note"));
    // The composer's work never touches the note on screen, and leaves nothing pending in the
    // context.
    QVERIFY(!context().hasChanges());
    const auto stored = storedNotes(fixture_->store());
    QCOMPARE(stored.size(), std::size_t(saved ? 2 : 1));
    QCOMPARE(stored[0].content, QStringLiteral("Existing note"));
    if (saved) {
        QCOMPARE(stored[1].content, QStringLiteral("Another note"));
        QCOMPARE(stored[1].timestamp, start + 5);
        // For the "1 Day" option the expiration is start + 5 + 86400, counted from the new note's
        // own timestamp.
        QCOMPARE(stored[1].expirationDate, start + 5 + *option->timeInterval());
    }
}

void tst_NoteDetailView::textStaysInAReadableColumn_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("column");
    // On a 420-pixel window the text column is 420 - 2 * 16 = 388, a 16-pixel margin on each side.
    QTest::newRow("narrow window: margins around the text") << 420 << 420 - 2 * 16;
    // On a 1400-pixel window the column is capped at 800 and centred, leaving 300 on each side.
    QTest::newRow("wide window: a column of 800, centred") << 1400 << 800;
}

void tst_NoteDetailView::textStaysInAReadableColumn()
{
    QFETCH(int, width);
    QFETCH(int, column);
    open(addNote(QStringLiteral("A line long enough to wrap on a narrow window, or to run very far "
                                "across a wide one if nothing held it back.")),
         width);
    QWidget* text = editor()->viewport();
    QCOMPARE(text->width(), column);
    const int centre = text->mapTo(editor(), text->rect().center()).x();
    // One pixel of slack allows for rounding when the widths do not split evenly.
    QVERIFY(std::abs(centre - editor()->rect().center().x()) <= 1);
    // The text never starts closer to the top than the editor's minimum margin.
    QVERIFY(text->y() >= NoteTextEditor::minimumMargin);
}

void tst_NoteDetailView::aTextFromAnotherComputerIsShownAndEditedOn()
{
    const auto note = addNote(QStringLiteral("Shopping"));
    open(note);
    QTest::keyClick(editor(), Qt::Key_End, Qt::ControlModifier);
    typeKeys(editor(), QStringLiteral(" list"));
    // The local edit is saved before the merge so the note holds "Shopping list" as stored text.
    context().save();
    const QLabel* notice = view_->findChild<QLabel*>(QStringLiteral("expiryNotice"));
    // The notice is hidden while nothing has come from elsewhere.
    QVERIFY(!notice->isVisible());

    // The merge writes the other computer's text into the note, as it does.
    note->setContent(QStringLiteral("Shopping list: milk"));
    // The view shows the merged text at once and says it came from another computer.
    QCOMPARE(view_->noteContent(), QStringLiteral("Shopping list: milk"));
    QVERIFY(notice->isVisible());
    QVERIFY(notice->text().contains(QStringLiteral("another computer")));
    // Typing goes on from there, not from the text shown before: nothing of the other computer's
    // is written over.
    QTest::keyClick(editor(), Qt::Key_End, Qt::ControlModifier);
    typeKeys(editor(), QStringLiteral(", eggs"));
    QCOMPARE(note->readContent(), QStringLiteral("Shopping list: milk, eggs"));

    // Deleted there before its time.
    context().deleteRecord(note);
    context().save();
    // Once the record is deleted and saved, the editor turns read-only and the notice says where
    // it was deleted.
    QVERIFY(editor()->isReadOnly());
    QVERIFY(notice->text().contains(QStringLiteral("deleted on another computer")));
}

void tst_NoteDetailView::deletedNoteIsNeverWrittenAgain_data()
{
    QTest::addColumn<QString>("editBeforeDeletion");

    QTest::newRow("no edit before") << QString();
    QTest::newRow("unsaved edit before") << QStringLiteral(" and more");
}

void tst_NoteDetailView::deletedNoteIsNeverWrittenAgain()
{
    QFETCH(QString, editBeforeDeletion);
    // A second note whose deletion must leave this view untouched.
    const auto other = addNote(QStringLiteral("Other note"));
    const auto note = addNote(QStringLiteral("Expiring"));
    open(note);
    QTest::keyClick(editor(), Qt::Key_End, Qt::ControlModifier);
    typeKeys(editor(), editBeforeDeletion);
    // What the view must still show after deletion: the loaded text plus any edit typed before it.
    const QString shown = QStringLiteral("Expiring") + editBeforeDeletion;
    const QLabel* notice = view_->findChild<QLabel*>(QStringLiteral("expiryNotice"));
    QVERIFY(notice);

    // Another note going away changes nothing here.
    context().deleteRecord(other);
    context().save();
    QVERIFY(!editor()->isReadOnly());
    QVERIFY(!notice->isVisible());

    // Deleted as the expiry sweep does it.
    context().deleteRecord(note);
    context().save();
    QVERIFY(editor()->isReadOnly());
    QVERIFY(notice->isVisible());
    // Both notes are deleted by now, so the store is empty.
    QVERIFY(storedNotes(fixture_->store()).empty());

    // Typing, selecting all and erasing after deletion change neither the shown text nor the
    // context.
    typeKeys(editor(), QStringLiteral("typed after"));
    QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor(), Qt::Key_Backspace);
    QCOMPARE(view_->noteContent(), shown);
    QVERIFY(!context().hasChanges());
    context().save();
    // Saving again writes nothing back, so the deleted note is not brought back.
    QVERIFY(storedNotes(fixture_->store()).empty());
    QVERIFY(context().fetch<Note>().empty());

    // The text can still be copied.
    QTest::mouseClick(copyButton(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), shown);
}

void tst_NoteDetailView::endOfALongNoteCanBeBroughtAboveTheOptionBar_data()
{
    QTest::addColumn<int>("width");

    QTest::newRow("just wide enough for the bar") << 600;
    QTest::newRow("wide window") << 1400;
}

void tst_NoteDetailView::endOfALongNoteCanBeBroughtAboveTheOptionBar()
{
    QFETCH(int, width);
    addOption(QStringLiteral("2 Hours"), 7200);
    QStringList lines;
    // Two hundred lines make the text much taller than the 700-pixel window, so it has to scroll.
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("Line %1").arg(i);
    open(addNote(lines.join(u'\n')), width);
    QTRY_VERIFY(view_->isKeyboardFocused());
    const QWidget* bar = view_->findChild<QWidget*>(QStringLiteral("detailOptionBar"));
    QVERIFY(bar->isVisible());
    QWidget* text = editor()->viewport();
    // Maps the bar's top edge into viewport coordinates, the same ones cursorRect uses, so the two
    // compare directly.
    const auto barTop = [&] { return text->mapFromGlobal(bar->mapToGlobal(QPoint(0, 0))).y(); };

    // Typing at the end: the line being typed stays above the bar, line after line.
    QTest::keyClick(editor(), Qt::Key_End, Qt::ControlModifier);
    // Three new lines in a row, each checked, so the view keeps scrolling as the text grows.
    for (int i = 0; i < 3; ++i) {
        typeKeys(editor(), QStringLiteral("\nmore"));
        QVERIFY2(editor()->cursorRect().bottom() <= barTop(),
                 qPrintable(QStringLiteral("cursor line ends at %1, the bar starts at %2")
                                .arg(editor()->cursorRect().bottom())
                                .arg(barTop())));
    }

    // Scrolled as far as it goes, the last line sits above the bar.
    editor()->verticalScrollBar()->setValue(editor()->verticalScrollBar()->maximum());
    QTextCursor last(editor()->document());
    last.movePosition(QTextCursor::End);
    QVERIFY(editor()->cursorRect(last).bottom() <= barTop());
}

void tst_NoteDetailView::noteStopsTakingEditsAtItsExpirationDate_data()
{
    QTest::addColumn<bool>("clockMovedPastIt");

    QTest::newRow("the time runs out while the note is open") << false;
    QTest::newRow("the clock is moved past the date") << true;
}

void tst_NoteDetailView::noteStopsTakingEditsAtItsExpirationDate()
{
    QFETCH(bool, clockMovedPastIt);
    // Expires at start + 90, so the note opens with 90 seconds left.
    auto note = std::make_shared<Note>(QUuid::createUuid(), QStringLiteral("Soon"), Date(written),
                                       Date(start + 90));
    context().insert(note);
    context().save();
    open(note);
    const QLabel* notice = view_->findChild<QLabel*>(QStringLiteral("expiryNotice"));
    QVERIFY(notice);
    QTest::keyClick(editor(), Qt::Key_End, Qt::ControlModifier);
    typeKeys(editor(), QStringLiteral(" gone"));
    QVERIFY(!notice->isVisible());

    fixture_->clock().advance(31); // 59 seconds left
    QVERIFY(notice->isVisible());
    // With 59 seconds left the notice gives a rough time instead of an exact count.
    QVERIFY2(notice->text().contains(QStringLiteral("less than a minute")),
             qPrintable(notice->text()));
    typeKeys(editor(), QStringLiteral(" soon"));
    // The note still takes edits in its last minute.
    QVERIFY(view_->isEditable());

    if (clockMovedPastIt) {
        // No waiting comes to an end: the next keystroke finds the date passed.
        fixture_->clock().setNow(Date(start + 200));
        typeKeys(editor(), QStringLiteral("!"));
    } else {
        // Clock goes to start + 91, one second past the date, so the view's own timing must end
        // editing.
        fixture_->clock().advance(60);
    }
    QVERIFY(!view_->isEditable());
    QVERIFY(editor()->isReadOnly());
    QVERIFY2(notice->text().contains(QStringLiteral("has expired")), qPrintable(notice->text()));
    typeKeys(editor(), QStringLiteral(" typed after"));
    // Only text typed before expiry is kept: " gone" and " soon", but not "!" or " typed after".
    QCOMPARE(note->readContent().value(), QStringLiteral("Soon gone soon"));
    // Expiring only stops editing; the view does not delete the note.
    QVERIFY(!note->isDeleted());

    // What was typed in time is still there to be selected and copied.
    QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor(), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Soon gone soon")));
}

// QTEST_MAIN builds the application object and runs every private slot, with init and cleanup
// around each row.
QTEST_MAIN(tst_NoteDetailView)
#include "tst_NoteDetailView.moc"
