/*
 * Tests the composer that a sheet shows for writing a new note: ComposerPresenter presents it over
 * a plain window for one expiration option, keys are typed into its editor, and the test then
 * saves, cancels or tries to close it. Each test gets a fresh StoreFixture whose mock clock starts
 * at `start`, a theme and an active window, and cleanup tears these down in reverse order. Results
 * are checked three ways: in the model context, in the store file read back through storedNotes,
 * and in the diagnostic lines printed while saving. The sheet and composer are held through
 * QPointer, so a closed sheet reads as null, and a spy counts how often the presenter reports
 * being dismissed.
 */
#include "model/ApplicationSchema.h"
#include "model/ExpirationOption.h"
#include "model/ModelContainer.h"
#include "model/ModelContext.h"
#include "model/Note.h"
#include "notes/ComposerPresenter.h"
#include "notes/NewNoteView.h"
#include "notes/NoteTextEditor.h"
#include "platform/Sheet.h"
#include "settings/AccentTheme.h"
#include "support/DiagnosticLines.h"
#include "support/FaultInjectingVfs.h"
#include "support/MockClock.h"
#include "support/RawStore.h"
#include "support/StoreFixture.h"
#include "support/TemporaryStore.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <optional>

// QTest data columns and QFETCH need these two types registered as metatypes to carry them.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(FaultInjectingVfs::Fault)

namespace {

// The quarter second keeps every derived date fractional, so a rounded date would fail the
// comparisons against exact sums.
constexpr double start = 1'800'000'000.25;
const QString savedLine = QStringLiteral("New note added and context saved.");
// A failed save prints this prefix followed by SQLite's error message, as the fault rows below
// expect.
const QString failedLinePrefix = QStringLiteral("Error saving context after adding a new note: ");

} // namespace

class tst_NewNoteView : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void saveIsDisabledForBlankText_data();
    void saveIsDisabledForBlankText();
    void savedNoteKeepsTheTextExactly_data();
    void savedNoteKeepsTheTextExactly();
    void noteExpiresIntervalAfterTheMomentOfSaving_data();
    void noteExpiresIntervalAfterTheMomentOfSaving();
    void timestampAndExpirationShareOneMoment_data();
    void timestampAndExpirationShareOneMoment();
    void failedSaveClosesTheSheetAndKeepsTheNotePending_data();
    void failedSaveClosesTheSheetAndKeepsTheNotePending();
    void cancelAsksBeforeThrowingTextAway_data();
    void cancelAsksBeforeThrowingTextAway();
    void onlyCancelOrSaveCloseTheSheet_data();
    void onlyCancelOrSaveCloseTheSheet();
    void editorTakesFocusShortlyAfterTheSheetAppears();
    void returnAfterListItemContinuesTheList_data();
    void returnAfterListItemContinuesTheList();

private:
    // Inserts and saves the option, so it is already stored and does not count as a pending change
    // when the composer saves.
    std::shared_ptr<ExpirationOption> addOption(const QString& name,
                                                std::optional<double> timeInterval);
    // Presents the composer for `option` in a sheet over the window, like the main screen does.
    void present(const std::shared_ptr<ExpirationOption>& option);
    // Presents the composer and waits until its editor has the keyboard focus.
    void presentAndFocus(const std::shared_ptr<ExpirationOption>& option);
    ModelContext& context() { return fixture_->context(); }
    // Returns null once the sheet is gone, so callers must not use it after the sheet closes.
    NoteTextEditor* editor() const;
    QToolButton* button(const char* name) const;

    std::unique_ptr<StoreFixture> fixture_;
    std::unique_ptr<AccentTheme> theme_;
    std::unique_ptr<QWidget> window_;
    // Becomes null when the sheet is deleted; the tests wait for that with QTRY_VERIFY(!sheet_) to
    // see that it closed.
    QPointer<Sheet> sheet_;
    QPointer<NewNoteView> composer_;
    // Replaced on each present, so counts refer to the presenter of the current test only.
    std::unique_ptr<QSignalSpy> dismissed_;
};

void tst_NewNoteView::init()
{
    // The mock clock starts at `start`, so saved dates are `start` plus whatever the test
    // advances.
    fixture_ = std::make_unique<StoreFixture>(start);
    theme_ = std::make_unique<AccentTheme>();
    window_ = std::make_unique<QWidget>();
    window_->resize(420, 700);
    window_->show();
    // The window must be active before a sheet opens over it, or the sheet and its editor cannot
    // take focus.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void tst_NewNoteView::cleanup()
{
    // The spy watches the presenter, which the window owns, so it goes first.
    dismissed_.reset();
    window_.reset(); // takes the sheet, if still open, with it
    // The theme is released only after the window, since the sheet was built with a reference to
    // it.
    theme_.reset();
    // The fixture goes last because the presenter and composer worked on its context.
    fixture_.reset();
}

std::shared_ptr<ExpirationOption> tst_NewNoteView::addOption(const QString& name,
                                                             std::optional<double> timeInterval)
{
    auto option = std::make_shared<ExpirationOption>(QUuid::createUuid(), name, timeInterval, true,
                                                     Date(start), Date(start));
    context().insert(option);
    context().save();
    return option;
}

void tst_NewNoteView::present(const std::shared_ptr<ExpirationOption>& option)
{
    // Parented to the window, so cleanup deletes the presenter along with the window.
    auto* presenter = new ComposerPresenter(*theme_, context(), window_.get());
    dismissed_ = std::make_unique<QSignalSpy>(presenter, &ComposerPresenter::dismissed);
    // Selecting an option is what opens the sheet, so the sheet can be fetched right after.
    presenter->setSelectedExpiration(option);
    sheet_ = presenter->sheet();
    composer_ = sheet_->findChild<NewNoteView*>();
}

void tst_NewNoteView::presentAndFocus(const std::shared_ptr<ExpirationOption>& option)
{
    present(option);
    QVERIFY(QTest::qWaitForWindowActive(sheet_));
    // Focus reaches the editor only some time after the sheet appears, hence the retrying wait.
    QTRY_VERIFY(composer_->isKeyboardFocused());
}

NoteTextEditor* tst_NewNoteView::editor() const
{
    return sheet_ ? sheet_->findChild<NoteTextEditor*>(QStringLiteral("noteEditor")) : nullptr;
}

QToolButton* tst_NewNoteView::button(const char* name) const
{
    return sheet_ ? sheet_->findChild<QToolButton*>(QLatin1String(name)) : nullptr;
}

void tst_NewNoteView::saveIsDisabledForBlankText_data()
{
    // Every row leaves only whitespace in the editor; in the last, the backspace erases the letter
    // and leaves two spaces.
    QTest::addColumn<QString>("keys");

    QTest::newRow("nothing typed") << QString();
    QTest::newRow("spaces") << QStringLiteral("    ");
    QTest::newRow("line breaks") << QStringLiteral("\n\n\n");
    QTest::newRow("spaces and line breaks") << QStringLiteral("  \n \n\n  ");
    QTest::newRow("non-breaking spaces") << QStringLiteral("\u00a0 \u00a0");
    QTest::newRow("letter typed, then erased") << QStringLiteral("  a\b");
}

void tst_NewNoteView::saveIsDisabledForBlankText()
{
    QFETCH(QString, keys);
    presentAndFocus(addOption(QStringLiteral("2 Hours"), 7200));
    // Collects output only from here on, so only lines from the save attempts below are checked.
    DiagnosticLines output;

    typeKeys(editor(), keys);

    QToolButton* save = button("saveButton");
    QVERIFY(save);
    QVERIFY(!save->isEnabled());
    // Neither the click nor Ctrl+S may get past a disabled button: the sheet stays open and
    // nothing is inserted or printed.
    QTest::mouseClick(save, Qt::LeftButton);
    QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QVERIFY(sheet_ && sheet_->isVisible());
    QCOMPARE(dismissed_->count(), 0);
    QVERIFY(context().fetch<Note>().empty());
    // No note is left pending in the context either, not only missing from the store.
    QVERIFY(!context().hasChanges());
    QVERIFY(!output.lines().contains(savedLine));

    // One letter more is enough.
    typeKeys(editor(), QStringLiteral("x"));
    QVERIFY(save->isEnabled());
}

void tst_NewNoteView::savedNoteKeepsTheTextExactly_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("byShortcut");
    QTest::addColumn<QString>("content");

    // Saved text is never trimmed: leading and trailing spaces and blank lines stay.
    QTest::newRow("letter between spaces")
        << QStringLiteral("  a  ") << false << QStringLiteral("  a  ");
    QTest::newRow("letter between spaces, Ctrl+S")
        << QStringLiteral("  a  ") << true << QStringLiteral("  a  ");
    QTest::newRow("blank lines around")
        << QStringLiteral("\n\n x \n\n") << false << QStringLiteral("\n\n x \n\n");
    QTest::newRow("non-breaking spaces stay")
        << QStringLiteral("\u00a0b\u00a0") << true << QStringLiteral("\u00a0b\u00a0");
    // Return after "- milk" inserts a "- " marker, so the typed "eggs" is stored as "- eggs".
    QTest::newRow("list continued while typing")
        << QStringLiteral("- milk\neggs") << true << QStringLiteral("- milk\n- eggs");
}

void tst_NewNoteView::savedNoteKeepsTheTextExactly()
{
    QFETCH(QString, keys);
    QFETCH(bool, byShortcut);
    QFETCH(QString, content);
    presentAndFocus(addOption(QStringLiteral("2 Hours"), 7200));

    typeKeys(editor(), keys);
    QToolButton* save = button("saveButton");
    QVERIFY(save->isEnabled());
    if (byShortcut)
        QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
    else
        QTest::mouseClick(save, Qt::LeftButton);

    // Closing may be deferred, so the test waits until the sheet is actually deleted.
    QTRY_VERIFY(!sheet_);
    QCOMPARE(dismissed_->count(), 1);
    const auto notes = context().fetch<Note>();
    QCOMPARE(notes.size(), std::size_t(1));
    QCOMPARE(notes[0]->readContent().value(), content);
    // A successful save leaves nothing pending and writes the exact text to the file.
    QVERIFY(!context().hasChanges());
    const auto stored = storedNotes(fixture_->store());
    QCOMPARE(stored.size(), std::size_t(1));
    QCOMPARE(stored[0].content, content);
}

void tst_NewNoteView::noteExpiresIntervalAfterTheMomentOfSaving_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<double>>("timeInterval");
    QTest::addColumn<double>("secondsBeforeSave");

    // Typing ends at start, then 90 s pass: saved at start+90, expiring at start+90+7200.
    QTest::newRow("2 Hours") << QStringLiteral("2 Hours") << std::optional(7200.0) << 90.0;
    QTest::newRow("1 Day") << QStringLiteral("1 Day") << std::optional(86400.0) << 3600.0;
    // Saved at 1800000000.5 and expiring at 1800000001.0, so fractions of a second are kept in
    // both dates.
    QTest::newRow("fraction of a second") << QStringLiteral("Blink") << std::optional(0.5) << 0.25;
    // With no interval, value_or(0) makes the expiration equal the moment of saving.
    QTest::newRow("no interval expires at once")
        << QStringLiteral("Now") << std::optional<double>() << 30.0;
}

void tst_NewNoteView::noteExpiresIntervalAfterTheMomentOfSaving()
{
    QFETCH(QString, name);
    QFETCH(std::optional<double>, timeInterval);
    QFETCH(double, secondsBeforeSave);
    presentAndFocus(addOption(name, timeInterval));
    const QLabel* expiresIn = sheet_->findChild<QLabel*>(QStringLiteral("expiresInLabel"));
    QVERIFY(expiresIn);
    QCOMPARE(expiresIn->text(), QStringLiteral("Expires in ") + name);

    typeKeys(editor(), QStringLiteral("Call the plumber"));
    // Moving the clock after typing shows that the dates come from the moment of saving, not from
    // when the sheet opened.
    fixture_->clock().advance(secondsBeforeSave);
    DiagnosticLines output;
    QTest::mouseClick(button("saveButton"), Qt::LeftButton);

    QTRY_VERIFY(!sheet_);
    QVERIFY(output.lines().contains(savedLine));
    const double savedAt = start + secondsBeforeSave;
    const double expiresAt = savedAt + timeInterval.value_or(0);
    const auto notes = context().fetch<Note>();
    QCOMPARE(notes.size(), std::size_t(1));
    QCOMPARE(notes[0]->timestamp(), Date(savedAt));
    QCOMPARE(notes[0]->expirationDate(), Date(expiresAt));
    const auto stored = storedNotes(fixture_->store());
    QCOMPARE(stored.size(), std::size_t(1));
    QCOMPARE(stored[0].content, QStringLiteral("Call the plumber"));
    QCOMPARE(stored[0].timestamp, savedAt);
    QCOMPARE(stored[0].expirationDate, expiresAt);
}

void tst_NewNoteView::timestampAndExpirationShareOneMoment_data()
{
    QTest::addColumn<std::optional<double>>("timeInterval");

    QTest::newRow("2 Hours") << std::optional(7200.0);
    QTest::newRow("no interval") << std::optional<double>();
}

void tst_NewNoteView::timestampAndExpirationShareOneMoment()
{
    QFETCH(std::optional<double>, timeInterval);
    presentAndFocus(addOption(QStringLiteral("Option"), timeInterval));
    typeKeys(editor(), QStringLiteral("tick"));

    // However far the clock moves between two readings, the note's dates come from one of them.
    fixture_->clock().setAutoAdvance(0.001);
    QTest::mouseClick(button("saveButton"), Qt::LeftButton);

    const auto notes = context().fetch<Note>();
    QCOMPARE(notes.size(), std::size_t(1));
    // With every clock reading 1 ms later than the last, this difference equals the interval
    // exactly only if both dates come from a single reading.
    QCOMPARE(notes[0]->expirationDate().timeIntervalSince(notes[0]->timestamp()),
             timeInterval.value_or(0));
}

void tst_NewNoteView::failedSaveClosesTheSheetAndKeepsTheNotePending_data()
{
    QTest::addColumn<FaultInjectingVfs::Fault>("fault");
    QTest::addColumn<QString>("message");

    // These are SQLite's own messages for a full disk and for an I/O error.
    QTest::newRow("disk full") << FaultInjectingVfs::Fault::DiskFull
                               << QStringLiteral("database or disk is full");
    QTest::newRow("write error") << FaultInjectingVfs::Fault::WriteError
                                 << QStringLiteral("disk I/O error");
}

void tst_NewNoteView::failedSaveClosesTheSheetAndKeepsTheNotePending()
{
    QFETCH(FaultInjectingVfs::Fault, fault);
    QFETCH(QString, message);
    presentAndFocus(addOption(QStringLiteral("2 Hours"), 7200));
    typeKeys(editor(), QStringLiteral("Keep me"));
    fixture_->clock().advance(10);

    DiagnosticLines output;
    // The fault is injected only now, so the earlier insert of the option was written normally.
    fixture_->vfs().inject(fault);
    QTest::mouseClick(button("saveButton"), Qt::LeftButton);

    // The sheet closes even though the save failed; the note remains a pending insert in the
    // context and nothing is in the file.
    QTRY_VERIFY(!sheet_);
    QCOMPARE(dismissed_->count(), 1);
    QVERIFY(fixture_->vfs().failuresInjected() > 0);
    const QStringList lines = output.lines();
    QVERIFY2(lines.contains(failedLinePrefix + message), qPrintable(lines.join(u'\n')));
    QVERIFY(!lines.contains(savedLine));
    QVERIFY(context().hasChanges());
    const auto pending = context().fetch<Note>();
    QCOMPARE(pending.size(), std::size_t(1));
    QCOMPARE(pending[0]->readContent().value(), QStringLiteral("Keep me"));
    QVERIFY(storedNotes(fixture_->store()).empty());

    // The next save that succeeds writes the note, with the dates of the moment it was saved.
    fixture_->vfs().clear();
    // The retry runs 60 s later, yet the stored dates stay those of the first attempt: start+10
    // and start+10+7200.
    fixture_->clock().advance(60);
    context().save();
    QVERIFY(!context().hasChanges());
    const auto stored = storedNotes(fixture_->store());
    QCOMPARE(stored.size(), std::size_t(1));
    QCOMPARE(stored[0].content, QStringLiteral("Keep me"));
    QCOMPARE(stored[0].timestamp, start + 10);
    QCOMPARE(stored[0].expirationDate, start + 10 + 7200);
}

void tst_NewNoteView::cancelAsksBeforeThrowingTextAway_data()
{
    QTest::addColumn<QString>("typed");
    // The answer clicked in the question, if one is asked.
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QStringList>("stored");

    QTest::newRow("nothing typed: closes at once") << QString() << QByteArray() << true
                                                   << QStringList();
    // Whitespace counts as nothing typed, so Cancel closes without asking.
    QTest::newRow("only blanks: closes at once") << QStringLiteral("  \n ") << QByteArray() << true
                                                 << QStringList();
    QTest::newRow("text, discarded") << QStringLiteral("Never mind")
                                     << QByteArray("alertDestructiveButton") << true
                                     << QStringList();
    // Answering with the cancel button keeps the sheet open with the text unchanged.
    QTest::newRow("text, kept writing") << QStringLiteral("Never mind")
                                        << QByteArray("alertCancelButton") << false
                                        << QStringList();
    // Answering with the accept button saves the note before the sheet closes.
    QTest::newRow("text, saved") << QStringLiteral("Keep this")
                                 << QByteArray("alertAcceptButton") << true
                                 << QStringList{QStringLiteral("Keep this")};
}

void tst_NewNoteView::cancelAsksBeforeThrowingTextAway()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, answer);
    QFETCH(bool, closes);
    QFETCH(QStringList, stored);
    presentAndFocus(addOption(QStringLiteral("2 Hours"), 7200));
    typeKeys(editor(), typed);

    QTest::mouseClick(button("cancelButton"), Qt::LeftButton);
    // With no answer expected, either the sheet is already gone or it shows no message box.
    if (answer.isEmpty())
        QVERIFY(!sheet_ || !sheet_->findChild<QMessageBox*>());
    else
        QVERIFY(answerAlert(sheet_, answer.constData()));

    if (closes) {
        QTRY_VERIFY(!sheet_);
        QCOMPARE(dismissed_->count(), 1);
    } else {
        QCoreApplication::processEvents();
        QVERIFY(sheet_ && sheet_->isVisible());
        QCOMPARE(dismissed_->count(), 0);
        QCOMPARE(editor()->noteContent(), typed);
    }
    QStringList contents;
    for (const auto& note : storedNotes(fixture_->store()))
        contents << note.content;
    QCOMPARE(contents, stored);
    // In every row nothing stays pending: a discarded draft never reaches the context, and a saved
    // one is written.
    QVERIFY(!context().hasChanges());
}

void tst_NewNoteView::onlyCancelOrSaveCloseTheSheet_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::addColumn<QByteArray>("closingButton");

    // Escape and the window's close request are both refused while text is in the editor; only the
    // buttons close the sheet.
    QTest::newRow("Escape, then Cancel") << true << QByteArray("cancelButton");
    QTest::newRow("window close, then Cancel") << false << QByteArray("cancelButton");
    QTest::newRow("Escape, then Save") << true << QByteArray("saveButton");
    QTest::newRow("window close, then Save") << false << QByteArray("saveButton");
}

void tst_NewNoteView::onlyCancelOrSaveCloseTheSheet()
{
    QFETCH(bool, byEscape);
    QFETCH(QByteArray, closingButton);
    presentAndFocus(addOption(QStringLiteral("2 Hours"), 7200));
    typeKeys(editor(), QStringLiteral("Draft"));

    if (byEscape) {
        QTest::keyClick(editor(), Qt::Key_Escape);
    } else {
        QWidget* window = sheet_;
        // close() returns false because the sheet rejects the close request.
        QVERIFY(!window->close());
    }
    QCoreApplication::processEvents();
    QVERIFY(sheet_ && sheet_->isVisible());
    QCOMPARE(dismissed_->count(), 0);
    QCOMPARE(editor()->noteContent(), QStringLiteral("Draft"));

    QTest::mouseClick(button(closingButton.constData()), Qt::LeftButton);
    // Cancel with text asks first, so the discarding answer is needed before the sheet closes.
    if (closingButton == "cancelButton")
        QVERIFY(answerAlert(sheet_, "alertDestructiveButton"));
    QTRY_VERIFY(!sheet_);
    QCOMPARE(dismissed_->count(), 1);
    // Only the Save rows leave a note behind.
    QCOMPARE(context().fetch<Note>().size(), std::size_t(closingButton == "saveButton" ? 1 : 0));
}

void tst_NewNoteView::editorTakesFocusShortlyAfterTheSheetAppears()
{
    present(addOption(QStringLiteral("2 Hours"), 7200));
    // Right after presenting, the editor does not yet have focus; it takes it a moment later.
    QVERIFY(!composer_->isKeyboardFocused());

    QTRY_VERIFY(composer_->isKeyboardFocused());
    QCOMPARE(QApplication::focusWidget(), editor());
    // Typing now goes straight into the note, without a click into the editor first.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("typed"));
    QCOMPARE(composer_->noteContent(), QStringLiteral("typed"));
    QVERIFY(button("saveButton")->isEnabled());
}

void tst_NewNoteView::returnAfterListItemContinuesTheList_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");

    // A Return at the end of a "- " item starts a new item with the same marker.
    QTest::newRow("item continues") << QStringLiteral("- milk\n") << QStringLiteral("- milk\n- ");
    QTest::newRow("every item continues")
        << QStringLiteral("- milk\neggs\n") << QStringLiteral("- milk\n- eggs\n- ");
    QTest::newRow("plain line") << QStringLiteral("milk\n") << QStringLiteral("milk\n");
    // Return on an empty item adds a plain line break and no further marker.
    QTest::newRow("empty item ends the list")
        << QStringLiteral("- milk\n\n") << QStringLiteral("- milk\n- \n");
    // Only a dash followed by exactly one space and then text makes an item.
    QTest::newRow("indented text is no item")
        << QStringLiteral("-  x\n") << QStringLiteral("-  x\n");
    QTest::newRow("dash without space is no item")
        << QStringLiteral("-x\n") << QStringLiteral("-x\n");
    // Shift+Return is a line break like any other: a line feed, not a line separator.
    QTest::newRow("Shift+Return breaks the line")
        << QStringLiteral("one\rtwo\r") << QStringLiteral("one\ntwo\n");
    QTest::newRow("Shift+Return continues the item")
        << QStringLiteral("- milk\r") << QStringLiteral("- milk\n- ");
}

void tst_NewNoteView::returnAfterListItemContinuesTheList()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    presentAndFocus(addOption(QStringLiteral("2 Hours"), 7200));

    typeKeys(editor(), keys);
    // Compared before any further typing, so a marker added by the last Return is seen as it
    // stands.
    QCOMPARE(composer_->noteContent(), text);

    // The cursor stands at the end: what is typed next follows the new marker.
    typeKeys(editor(), QStringLiteral("eggs"));
    QCOMPARE(composer_->noteContent(), text + QStringLiteral("eggs"));
}

QTEST_MAIN(tst_NewNoteView)
#include "tst_NewNoteView.moc"
