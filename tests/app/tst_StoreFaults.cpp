/*
 * Runs every place the application saves against every way the store can refuse a save, one data
 * row per pair: nine save paths times five faults. Each path is a SavePath of member-function
 * steps: setUp brings the user to the save, save triggers it, failureLines gives the expected
 * printed lines, and two checks judge the screen after the failure and the file after recovery.
 * The test body runs them in that order around a fault injected into the fixture's VFS, snapshots
 * the file before the save, then clears the fault, saves again and checks the file's content and
 * integrity. Rows with a delayed fault first fill the context with large unsaved notes so the
 * refusal lands mid-transaction.
 */
#include "model/AccentColorOption.h"
#include "model/ExpirationOption.h"
#include "model/LiveQuery.h"
#include "model/ModelContext.h"
#include "model/Note.h"
#include "model/Seeding.h"
#include "notes/ComposerPresenter.h"
#include "notes/ContentView.h"
#include "notes/ExpirySweep.h"
#include "notes/NoteDetailView.h"
#include "notes/NoteListView.h"
#include "notes/NoteTextEditor.h"
#include "notes/OptionButton.h"
#include "notes/SidebarItemView.h"
#include "platform/LinkRow.h"
#include "platform/MainQueue.h"
#include "platform/NavigationStack.h"
#include "platform/Sheet.h"
#include "platform/Switch.h"
#include "platform/WheelPicker.h"
#include "settings/AccentTheme.h"
#include "settings/ColorOptionRow.h"
#include "settings/ColorOptionsView.h"
#include "settings/EditColorOptionsView.h"
#include "settings/EditExpirationOptionView.h"
#include "settings/ExpirationOptionsView.h"
#include "support/DiagnosticLines.h"
#include "support/StoreFixture.h"
#include "support/UserInput.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <iterator>
#include <memory>
#include <vector>

// Every save the application makes, under every way the store can refuse it. Each time the
// application goes on, prints exactly what it always prints for that save, shows no success,
// and keeps every change pending, so that the next save that succeeds writes all of it into a
// sound file.

namespace {
using Fault = FaultInjectingVfs::Fault;
// The time the fixture's clock starts at; every date below is an offset from it in seconds.
constexpr double start = StoreFixture::start;

// One way the store refuses a save, and the exact error the application then reports for it.
struct StoreFault {
    const char* name;
    Fault fault;
    // Writes let through before the fault strikes; negative when it strikes at once.
    int writesBefore;
    // What SQLite reports: its extended result code, its message, the statement that failed.
    int code;
    const char* description;
    const char* failingStatement;
};

// Every entry is paired with every save path; only the last has a non-negative writesBefore, which
// marks it as needing a large save.
const StoreFault storeFaults[] = {
    {"write error", Fault::WriteError, -1, 778 /* SQLITE_IOERR_WRITE */, "disk I/O error",
     "COMMIT"},
    {"sync error", Fault::SyncError, -1, 1034 /* SQLITE_IOERR_FSYNC */, "disk I/O error", "COMMIT"},
    {"disk full", Fault::DiskFull, -1, 13 /* SQLITE_FULL */, "database or disk is full", "COMMIT"},
    // Another connection holds the write lock for longer than the store waits for it.
    {"busy", Fault::Busy, -1, 5 /* SQLITE_BUSY */, "database is locked", "BEGIN IMMEDIATE"},
    // The save carries more than SQLite's page cache holds, so pages go to the log while its
    // statements run and the fault strikes between two of them, long before the commit.
    {"write error between two statements", Fault::WriteError, 10, 778, "disk I/O error",
     "INSERT INTO Note(id,content,timestamp,expirationDate) VALUES(?,?,?,?)"},
};

// Notes made elsewhere in the application and not saved yet, which make a save large: together
// twice SQLite's default page cache of 2 MB.
constexpr int notesElsewhere = 2000;
// Prefix of the filler notes; shownNotes and isElsewhere use it to keep them apart from a path's
// own notes.
const QString elsewhere = QStringLiteral("Written elsewhere ");
// SQL condition that selects the filler rows, or with NOT leaves them out.
const QString isElsewhere = QStringLiteral("content LIKE 'Written elsewhere%'");

// Listed shortest interval first, matching queries ordered by timeInterval.
const QStringList defaultOptionNames{QStringLiteral("2 Hours"), QStringLiteral("1 Day"),
                                     QStringLiteral("1 Week")};
// In insertion (pk) order.
const QStringList defaultPrimaries{QStringLiteral("#00AECF"), QStringLiteral("#FF4A4A"),
                                   QStringLiteral("#4AFF4A"), QStringLiteral("#4A4AFF")};

// The bare message, as the composer and sweep print it and the editors show it.
QString descriptionOf(const StoreFault& fault)
{
    return QString::fromLatin1(fault.description);
}

// Example: for "busy" this gives StoreError(code: 5, message: "database is locked", operation:
// "BEGIN IMMEDIATE"); only the deletion path prints this form.
QString printedFormOf(const StoreFault& fault)
{
    return QStringLiteral("StoreError(code: %1, message: \"%2\", operation: \"%3\")")
        .arg(fault.code)
        .arg(descriptionOf(fault), QString::fromLatin1(fault.failingStatement));
}

// Looks the child up by object name through the whole subtree; a null parent yields null instead
// of being dereferenced.
template <class T>
T* child(const QObject* parent, const char* name)
{
    return parent ? parent->findChild<T*>(QLatin1String(name)) : nullptr;
}

// Replaces the text of `field` as a user does: select all, erase, type.
void replaceText(QLineEdit* field, const QString& text)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    typeKeys(field, text);
}

// The texts of the notes a list shows, leaving out those made elsewhere.
QStringList shownNotes(const Query<Note>& notes)
{
    QStringList contents;
    for (const auto& note : notes.results()) {
        if (!note->readContent().value().startsWith(elsewhere))
            contents << note->readContent().value();
    }
    return contents;
}
} // namespace

class StoreFaultsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void failedSaveShowsNoSuccessAndKeepsEveryChange_data();
    void failedSaveShowsNoSuccessAndKeepsEveryChange();

private:
    using Step = void (StoreFaultsTest::*)();

    // One place where the application saves: how the user gets there, the step that saves, the
    // lines printed when that save fails, what the screen shows then, and what the file holds
    // once a later save succeeds.
    struct SavePath {
        const char* name;
        Step setUp;
        Step save;
        // Builds the expected lines from the fault, since most paths embed its message; paths that
        // print nothing use an empty list.
        QStringList (*failureLines)(const StoreFault&);
        Step checkScreenAfterFailure;
        Step checkFileAfterRecovery;
    };
    // Built once as a function-local static, so the data function and the test body index the same
    // list.
    static const std::vector<SavePath>& savePaths();

    // The seeding path starts from the empty store, so nothing is needed before its save.
    void freshStore() {}
    void seed() { seedDefaultOptions(fixture_->container()); }
    void checkMainScreenOffersTheDefaults();
    void checkDefaultsStored();

    void openComposer();
    void saveComposedNote();
    void checkComposerClosedAndOpensAgain();
    void checkComposedNoteStored();

    void confirmDeletion();
    void deleteNote();
    void checkNoteGoneFromList();
    void checkOnlyKeptNoteStored();

    void prepareSweep();
    // The sweep created in prepareSweep; only the expiry-sweep path calls this.
    void sweep() { sweep_->deleteExpiredNotes(); }
    void checkNextSweepFindsNothing();
    void checkOnlyLiveNoteStored();

    void editExpirationOption();
    void saveExpirationOption();
    void checkExpirationEditorStaysWithReason();
    void checkEditedOptionStored();

    void composeColorOption();
    void saveColorOption();
    void checkColorSheetStaysWithReason();
    void checkComposedColorStored();

    void repeatAnOptionName();
    void showExpirationList();
    void checkExpirationListMerged();
    void checkEachOptionStoredOnce();

    void repeatAColorPair();
    void showColorList();
    void checkColorListMerged();
    void checkEachPairStoredOnce();

    void typeIntoNote();
    void saveAutomatically() { context().saveAutomatically(); }
    void checkEditorStillWrites();
    void checkTypedTextStored();

    ModelContext& context() { return fixture_->context(); }
    QString reason() const { return descriptionOf(*fault_); }
    void addPendingNotesElsewhere();
    // Shows a navigation stack as the window, with `root` at its bottom.
    void showStack(Screen* root, int width = 420);
    // Every record the file holds, each row led by its table's name.
    QList<QVariantList> storedRecords() const;
    QStringList storedTexts(const QString& sql) const { return fixture_->raw().texts(sql); }

    // Recreated in init for each row, so every row starts with a new file, context and VFS.
    std::unique_ptr<StoreFixture> fixture_;
    std::unique_ptr<AccentTheme> theme_;
    std::unique_ptr<QWidget> window_;
    // Points into storeFaults; set at the start of each row.
    const StoreFault* fault_ = nullptr;
    NavigationStack* stack_ = nullptr;
    std::unique_ptr<Query<Note>> notes_;
    std::unique_ptr<ExpirySweep> sweep_;
    // QPointer members become null when their object is destroyed, which is how the checks see a
    // sheet close.
    QPointer<ComposerPresenter> presenter_;
    QPointer<Sheet> sheet_;
    QPointer<ContentView> contentView_;
    QPointer<Screen> screen_; // the screen whose save is under test
    std::shared_ptr<ExpirationOption> option_;
    std::shared_ptr<Note> note_;
};

const std::vector<StoreFaultsTest::SavePath>& StoreFaultsTest::savePaths()
{
    using T = StoreFaultsTest;
    // Captureless, so it converts to the plain function pointer SavePath holds.
    const auto silent = [](const StoreFault&) { return QStringList(); };
    // The order here fixes each path's row index.
    static const std::vector<SavePath> paths{
        {"seeding", &T::freshStore, &T::seed, silent, &T::checkMainScreenOffersTheDefaults,
         &T::checkDefaultsStored},
        {"composer", &T::openComposer, &T::saveComposedNote,
         [](const StoreFault& fault) {
             return QStringList{QStringLiteral("Error saving context after adding a new note: ") +
                                descriptionOf(fault)};
         },
         &T::checkComposerClosedAndOpensAgain, &T::checkComposedNoteStored},
        {"deletion", &T::confirmDeletion, &T::deleteNote,
         [](const StoreFault& fault) {
             return QStringList{QStringLiteral("Error saving after deletion: ") +
                                printedFormOf(fault)};
         },
         &T::checkNoteGoneFromList, &T::checkOnlyKeptNoteStored},
        {"expiry sweep", &T::prepareSweep, &T::sweep,
         [](const StoreFault& fault) {
             return QStringList{
                 QStringLiteral("Deleting 2 expired notes."),
                 QStringLiteral("Error saving context after deleting expired notes: ") +
                     descriptionOf(fault)};
         },
         &T::checkNextSweepFindsNothing, &T::checkOnlyLiveNoteStored},
        {"expiration option editor", &T::editExpirationOption, &T::saveExpirationOption, silent,
         &T::checkExpirationEditorStaysWithReason, &T::checkEditedOptionStored},
        {"colour option editor", &T::composeColorOption, &T::saveColorOption, silent,
         &T::checkColorSheetStaysWithReason, &T::checkComposedColorStored},
        {"expiration list clean-up", &T::repeatAnOptionName, &T::showExpirationList, silent,
         &T::checkExpirationListMerged, &T::checkEachOptionStoredOnce},
        {"colour list clean-up", &T::repeatAColorPair, &T::showColorList, silent,
         &T::checkColorListMerged, &T::checkEachPairStoredOnce},
        {"automatic saving", &T::typeIntoNote, &T::saveAutomatically, silent,
         &T::checkEditorStillWrites, &T::checkTypedTextStored},
    };
    return paths;
}

void StoreFaultsTest::init()
{
    fixture_ = std::make_unique<StoreFixture>();
    theme_ = std::make_unique<AccentTheme>();
}

void StoreFaultsTest::cleanup()
{
    // Destroyed before the theme and fixture, since the views inside it were built on references
    // to both.
    window_.reset(); // takes open sheets and alerts with it
    sweep_.reset();
    notes_.reset();
    option_.reset();
    note_.reset();
    theme_.reset();
    fixture_.reset();
}

// Adds one row per pair, named like "composer, busy"; the columns carry indices into savePaths and
// storeFaults.
void StoreFaultsTest::failedSaveShowsNoSuccessAndKeepsEveryChange_data()
{
    QTest::addColumn<int>("path");
    QTest::addColumn<int>("fault");
    for (std::size_t path = 0; path < savePaths().size(); ++path) {
        for (std::size_t fault = 0; fault < std::size(storeFaults); ++fault) {
            QTest::addRow("%s, %s", savePaths()[path].name, storeFaults[fault].name)
                << int(path) << int(fault);
        }
    }
}

void StoreFaultsTest::failedSaveShowsNoSuccessAndKeepsEveryChange()
{
    QFETCH(int, path);
    QFETCH(int, fault);
    const SavePath& savePath = savePaths()[std::size_t(path)];
    fault_ = &storeFaults[fault];
    // QVERIFY and QCOMPARE inside a step only return from that step, so run reports whether the
    // row has failed and the body stops there.
    const auto run = [this](Step step) {
        (this->*step)();
        return !QTest::currentTestFailed();
    };

    if (!run(savePath.setUp))
        return;
    // Only rows with a delayed fault get the filler notes, which give the save enough pages to
    // spill before its commit.
    const bool largeSave = fault_->writesBefore >= 0;
    if (largeSave)
        addPendingNotesElsewhere();
    // Taken after the filler notes were added, which live only in the context, so the snapshot
    // holds just what setUp saved.
    const QList<QVariantList> before = storedRecords();
    {
        // Captures the lines printed while this scope lasts, so only the failed save's output is
        // compared.
        DiagnosticLines output;
        if (largeSave)
            fixture_->vfs().injectAfterWrites(fault_->fault, fault_->writesBefore);
        else
            fixture_->vfs().inject(fault_->fault);
        if (!run(savePath.save))
            return;
        // Guards against a save that never reached the disk passing every later check.
        QVERIFY(fixture_->vfs().failuresInjected() > 0);
        // Example: the deletion path under "disk full" expects the single line Error saving after
        // deletion: StoreError(code: 13, message: "database or disk is full", operation:
        // "COMMIT").
        QCOMPARE(output.lines(), savePath.failureLines(*fault_));
    }
    // Nothing of the failed save reached the file: all of it waits in the context.
    QCOMPARE(storedRecords(), before);
    QVERIFY(context().hasChanges());
    if (!run(savePath.checkScreenAfterFailure))
        return;

    // With the fault removed, this save must write the path's change and, for a large save, the
    // filler notes as well.
    fixture_->vfs().clear();
    context().save();
    QVERIFY(!context().hasChanges());
    if (!run(savePath.checkFileAfterRecovery))
        return;
    if (largeSave) {
        // All 2000 filler notes arrive too, so the failed transaction left none of them behind or
        // half written.
        QCOMPARE(fixture_->raw()
                     .value(QStringLiteral("SELECT count(*) FROM Note WHERE %1").arg(isElsewhere))
                     .toInt(),
                 notesElsewhere);
    }
    // SQLite's integrity check answers "ok" only when the file is sound after the interrupted
    // transaction.
    QCOMPARE(fixture_->raw().integrityCheck(), QStringLiteral("ok"));
}

void StoreFaultsTest::addPendingNotesElsewhere()
{
    // Each note carries 2000 characters of padding, so 2000 of them make the save large.
    const QString filler(2000, u'x');
    // Older than every note of a path and far from expiring, so no list puts them first and no
    // sweep takes them.
    for (int i = 0; i < notesElsewhere; ++i) {
        // Timestamps start a day before start and fall one second per note, so each is distinct;
        // all expire a day after start.
        context().insert(std::make_shared<Note>(QUuid::createUuid(),
                                                elsewhere + QString::number(i) + filler,
                                                Date(start - 86400 - i), Date(start + 86400)));
    }
}

void StoreFaultsTest::showStack(Screen* root, int width)
{
    stack_ = new NavigationStack(root);
    // window_ takes ownership of the stack, so cleanup destroys it and every screen pushed on it.
    window_.reset(stack_);
    window_->resize(width, 700);
    window_->show();
    window_->activateWindow();
    // Waits until the window is active, so the key and mouse events sent later reach it.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

// Each row gets its table's name put in front, so one list comparison catches a row added, removed
// or changed in any of the three tables.
QList<QVariantList> StoreFaultsTest::storedRecords() const
{
    QList<QVariantList> records;
    for (const QString& table : {QStringLiteral("Note"), QStringLiteral("ExpirationOption"),
                                 QStringLiteral("AccentColorOption")}) {
        for (QVariantList row :
             fixture_->raw().rows(QStringLiteral("SELECT * FROM %1 ORDER BY pk").arg(table))) {
            row.prepend(table);
            records << row;
        }
    }
    return records;
}

// --- Seeding ----------------------------------------------------------------------------------

void StoreFaultsTest::checkMainScreenOffersTheDefaults()
{
    // The main screen starts notes with the defaults, though they are not in the file yet.
    contentView_ = new ContentView(context(), *theme_);
    showStack(contentView_, 800);
    QStringList offered;
    // Hidden option buttons are left out, so only what a user can pick is compared.
    for (const OptionButton* button : contentView_->findChildren<OptionButton*>()) {
        if (button->isVisibleTo(window_.get()))
            offered << button->text();
    }
    // The offered names come from the context, because the failed seeding save kept them pending
    // there.
    QCOMPARE(offered, defaultOptionNames);
}

void StoreFaultsTest::checkDefaultsStored()
{
    QCOMPARE(storedTexts(QStringLiteral("SELECT name FROM ExpirationOption ORDER BY timeInterval")),
             defaultOptionNames);
    QCOMPARE(
        storedTexts(QStringLiteral("SELECT primaryColorHex FROM AccentColorOption ORDER BY pk")),
        defaultPrimaries);
    // Exactly one colour is current after seeding, the first default.
    QCOMPARE(storedTexts(
                 QStringLiteral("SELECT primaryColorHex FROM AccentColorOption WHERE isCurrent")),
             QStringList{QStringLiteral("#00AECF")});
}

// --- Composer ---------------------------------------------------------------------------------

void StoreFaultsTest::openComposer()
{
    seed();
    // The QCOMPARE below guards the assumption that the second fetched option is "1 Day".
    option_ = context().fetch<ExpirationOption>()[1];
    QCOMPARE(option_->name(), QStringLiteral("1 Day"));
    window_ = std::make_unique<QWidget>();
    window_->resize(420, 700);
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    // Parented to the window, so it is destroyed with it.
    presenter_ = new ComposerPresenter(*theme_, context(), window_.get());
    presenter_->setSelectedExpiration(option_);
    sheet_ = presenter_->sheet();
    QVERIFY(sheet_);
    typeKeys(child<NoteTextEditor>(sheet_, "noteEditor"), QStringLiteral("Keep me"));
    // The save happens ten seconds after start, the moment checkComposedNoteStored expects in the
    // stored dates.
    fixture_->clock().advance(10);
}

void StoreFaultsTest::saveComposedNote()
{
    QTest::mouseClick(child<QToolButton>(sheet_, "saveButton"), Qt::LeftButton);
}

void StoreFaultsTest::checkComposerClosedAndOpensAgain()
{
    // The sheet closes as after every save; the note waits in the context.
    QTRY_VERIFY(!sheet_);
    // The presenter clears its selected option when the sheet closes, even after a failed save.
    QVERIFY(!presenter_->selectedExpiration());
    // The newly composed note is the last one the context returns.
    QCOMPARE(context().fetch<Note>().back()->readContent().value(), QStringLiteral("Keep me"));
    // Opening the composer again proves it still works after the failure; cancelling closes it
    // without adding a second note before the recovery save.
    presenter_->setSelectedExpiration(option_);
    sheet_ = presenter_->sheet();
    QVERIFY(sheet_);
    QTest::mouseClick(child<QToolButton>(sheet_, "cancelButton"), Qt::LeftButton);
    QTRY_VERIFY(!sheet_);
}

void StoreFaultsTest::checkComposedNoteStored()
{
    const auto rows = fixture_->raw().rows(
        QStringLiteral("SELECT content, timestamp, expirationDate FROM Note WHERE NOT %1")
            .arg(isElsewhere));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][0].toString(), QStringLiteral("Keep me"));
    // The dates are those of the moment of the failed save.
    QCOMPARE(rows[0][1].toDouble(), start + 10);
    // Expiration is the timestamp plus the 86400 seconds of "1 Day", the option selected in
    // openComposer.
    QCOMPARE(rows[0][2].toDouble(), start + 10 + 86400);
}

// --- Deletion on the main screen --------------------------------------------------------------

void StoreFaultsTest::confirmDeletion()
{
    seed();
    fixture_->addNote(QStringLiteral("kept"), start - 20, start + 600);
    // Its later timestamp puts it ahead of "kept" in the newest-first list.
    fixture_->addNote(QStringLiteral("doomed"), start - 10, start + 600); // the first row
    contentView_ = new ContentView(context(), *theme_);
    showStack(contentView_, 800);
    MainQueue::drain(); // the sweep on appearing, which finds nothing
    // Edit mode brings in the delete badges.
    QTest::mouseClick(child<QToolButton>(stack_, "editButton"), Qt::LeftButton);
    auto* list = contentView_->findChild<NoteListView*>();
    auto* delegate = static_cast<SidebarItemView*>(list->itemDelegate());
    // The badges slide in before a user aims at one.
    QTRY_COMPARE(delegate->editingProgress(), 1.0);
    const QRect firstRow = list->visualRect(list->model()->index(0, 0));
    // Clicking the badge of the first row asks to delete "doomed" and brings up the confirmation
    // alert.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, delegate->badgeRect(firstRow).center());
    QTRY_VERIFY(child<QMessageBox>(contentView_, "alert"));
}

void StoreFaultsTest::deleteNote()
{
    QTest::mouseClick(child<QPushButton>(contentView_, "alertDestructiveButton"), Qt::LeftButton);
}

void StoreFaultsTest::checkNoteGoneFromList()
{
    QTRY_VERIFY(!child<QMessageBox>(contentView_, "alert"));
    // Edit mode ends as it does after a successful deletion.
    QVERIFY(!contentView_->editMode());
    QCOMPARE(shownNotes(contentView_->notes()), QStringList{QStringLiteral("kept")});
}

void StoreFaultsTest::checkOnlyKeptNoteStored()
{
    QCOMPARE(storedTexts(QStringLiteral("SELECT content FROM Note WHERE NOT %1").arg(isElsewhere)),
             QStringList{QStringLiteral("kept")});
}

// --- Expiry sweep -----------------------------------------------------------------------------

void StoreFaultsTest::prepareSweep()
{
    fixture_->addNote(QStringLiteral("expired long ago"), start - 9000, start - 7200);
    fixture_->addNote(QStringLiteral("alive"), start - 50, start + 60);
    // Expires 1 ms before start, so it is just past its time; with "expired long ago" that makes
    // the two notes the sweep deletes.
    fixture_->addNote(QStringLiteral("expired a moment ago"), start - 10, start - 0.001);
    // Newest first; the sweep finds expired notes through this query.
    notes_ = std::make_unique<Query<Note>>(context(), &Note::timestamp, SortOrder::Reverse);
    sweep_ = std::make_unique<ExpirySweep>(context(), *notes_);
}

void StoreFaultsTest::checkNextSweepFindsNothing()
{
    QCOMPARE(shownNotes(*notes_), QStringList{QStringLiteral("alive")});
    DiagnosticLines output;
    // The deletions wait in the context, so a second sweep finds nothing to delete and prints only
    // that.
    sweep();
    QCOMPARE(output.lines(), QStringList{QStringLiteral("No expired notes to delete.")});
}

void StoreFaultsTest::checkOnlyLiveNoteStored()
{
    QCOMPARE(storedTexts(QStringLiteral("SELECT content FROM Note WHERE NOT %1").arg(isElsewhere)),
             QStringList{QStringLiteral("alive")});
}

// --- Expiration option editor -----------------------------------------------------------------

void StoreFaultsTest::editExpirationOption()
{
    seed();
    // A plain root screen for the option views to be pushed on and to return to.
    showStack(new Screen);
    auto* list = new ExpirationOptionsView(context());
    stack_->push(list);
    // Rows follow interval order, so the second is "1 Day".
    QCOMPARE(list->rows()[1]->text(), QStringLiteral("1 Day"));
    QTest::mouseClick(list->rows()[1], Qt::LeftButton);
    screen_ = qobject_cast<EditExpirationOptionView*>(stack_->topScreen());
    QVERIFY(screen_);
    replaceText(child<QLineEdit>(screen_, "nameField"), QStringLiteral("One Day"));
    // Six extra hours turn the 86400 seconds of "1 Day" into 86400 + 21600 = 108000.
    child<WheelPicker>(screen_, "hoursPicker")->setValue(6);
}

void StoreFaultsTest::saveExpirationOption()
{
    QTest::mouseClick(child<QPushButton>(screen_, "saveButton"), Qt::LeftButton);
}

void StoreFaultsTest::checkExpirationEditorStaysWithReason()
{
    auto* editor = qobject_cast<EditExpirationOptionView*>(screen_.data());
    QVERIFY(!editor->showSuccessMessage());
    QCOMPARE(editor->saveErrorText(),
             QStringLiteral("The changes could not be saved: ") + reason());
    QVERIFY(child<QLabel>(editor, "saveError")->isVisible());
    // No return to the list once the banner's time would be up.
    fixture_->clock().advance(3.0);
    QCOMPARE(stack_->topScreen(), editor);
    QVERIFY(!editor->showSuccessMessage());
    QCOMPARE(child<QLineEdit>(editor, "nameField")->text(), QStringLiteral("One Day"));
    QCOMPARE(editor->totalSeconds(), qint64(86400 + 6 * 3600));
}

void StoreFaultsTest::checkEditedOptionStored()
{
    // The interval is stored as a real number, so its text form ends in ".0"; the renamed option
    // keeps its place by interval.
    QCOMPARE(storedTexts(QStringLiteral(
                 "SELECT name || '@' || timeInterval FROM ExpirationOption ORDER BY timeInterval")),
             (QStringList{QStringLiteral("2 Hours@7200.0"), QStringLiteral("One Day@108000.0"),
                          QStringLiteral("1 Week@604800.0")}));
}

// --- Colour option editor ---------------------------------------------------------------------

void StoreFaultsTest::composeColorOption()
{
    seed();
    showStack(new Screen);
    auto* list = new ColorOptionsView(context(), *theme_);
    stack_->push(list);
    // The add button sits in the stack's toolbar and opens the add-colour sheet.
    QTest::mouseClick(child<QToolButton>(stack_, "addButton"), Qt::LeftButton);
    sheet_ = list->addColorSheet();
    QVERIFY(sheet_ && QTest::qWaitForWindowExposed(sheet_));
    // The editor is the root of the sheet's own navigation stack.
    screen_ = qobject_cast<EditColorOptionsView*>(sheet_->navigationStack()->rootScreen());
    QVERIFY(screen_);
    replaceText(child<QLineEdit>(screen_, "primaryHexField"), QStringLiteral("#123456"));
    replaceText(child<QLineEdit>(screen_, "secondaryHexField"), QStringLiteral("#654321"));
    // Turns the switch on so the new colour becomes the current one.
    QTest::mouseClick(child<Switch>(screen_, "currentSwitch"), Qt::LeftButton);
}

void StoreFaultsTest::saveColorOption()
{
    QTest::mouseClick(child<QPushButton>(screen_, "saveButton"), Qt::LeftButton);
}

void StoreFaultsTest::checkColorSheetStaysWithReason()
{
    auto* editor = qobject_cast<EditColorOptionsView*>(screen_.data());
    QVERIFY(!editor->showSuccessMessage());
    auto* saveError = child<QLabel>(editor, "saveErrorLine");
    QVERIFY(saveError->isVisible());
    QCOMPARE(saveError->text(), QStringLiteral("The color could not be saved: ") + reason());
    // The sheet does not close once the banner's time would be up.
    fixture_->clock().advance(3.0);
    QVERIFY(sheet_ && sheet_->isVisible());
    QVERIFY(!editor->showSuccessMessage());
    QCOMPARE(child<QLineEdit>(editor, "primaryHexField")->text(), QStringLiteral("#123456"));
}

void StoreFaultsTest::checkComposedColorStored()
{
    QCOMPARE(storedTexts(QStringLiteral("SELECT primaryColorHex || '/' || secondaryColorHex FROM "
                                        "AccentColorOption WHERE isCurrent")),
             QStringList{QStringLiteral("#123456/#654321")});
    // The new colour is appended after the four defaults; the query before proves it is the only
    // current one.
    QCOMPARE(
        storedTexts(QStringLiteral("SELECT primaryColorHex FROM AccentColorOption ORDER BY pk")),
        defaultPrimaries + QStringList{QStringLiteral("#123456")});
}

// --- Expiration list clean-up -----------------------------------------------------------------

void StoreFaultsTest::repeatAnOptionName()
{
    seed();
    // Made by hand before the defaults, so only the preference for the application's own
    // options decides which "1 Day" stays.
    context().insert(std::make_shared<ExpirationOption>(QUuid::createUuid(),
                                                        QStringLiteral("1 Day"), 90000.0, false,
                                                        Date(start - 100), Date(start - 100)));
    // Saved at once, so the duplicate is already in the file and the list's clean-up is the save
    // under test.
    context().save();
    showStack(new Screen);
}

void StoreFaultsTest::showExpirationList()
{
    // Showing the list merges duplicate names, and that merge is the save that meets the fault.
    screen_ = new ExpirationOptionsView(context());
    stack_->push(screen_);
}

void StoreFaultsTest::checkExpirationListMerged()
{
    QStringList rows;
    for (const LinkRow* row : qobject_cast<ExpirationOptionsView*>(screen_.data())->rows())
        rows << row->text();
    // Only one "1 Day" is listed although both stay in the file until recovery.
    QCOMPARE(rows, defaultOptionNames);
}

void StoreFaultsTest::checkEachOptionStoredOnce()
{
    QCOMPARE(storedTexts(QStringLiteral("SELECT name FROM ExpirationOption ORDER BY timeInterval")),
             defaultOptionNames);
    QCOMPARE(storedTexts(QStringLiteral(
                 "SELECT name FROM ExpirationOption WHERE NOT isCreatedAutomatically")),
             QStringList());
}

// --- Colour list clean-up ---------------------------------------------------------------------

void StoreFaultsTest::repeatAColorPair()
{
    seed();
    // The pair of a default option again, in lower case: the same pair to the list.
    context().insert(std::make_shared<AccentColorOption>(
        QUuid::createUuid(), QStringLiteral("#ff4a4a"), QStringLiteral("#ffcaca"), false));
    // Saved at once, so only the colour list's clean-up is under test.
    context().save();
    showStack(new Screen);
}

void StoreFaultsTest::showColorList()
{
    // Showing the list merges colour pairs that differ only in case, and that merge is the save
    // under test.
    screen_ = new ColorOptionsView(context(), *theme_);
    stack_->push(screen_);
}

void StoreFaultsTest::checkColorListMerged()
{
    QStringList rows;
    for (const ColorOptionRow* row : qobject_cast<ColorOptionsView*>(screen_.data())->rows())
        rows << row->option()->primaryColorHex();
    // Four rows, one per pair, expected in ascending order of the primary hex rather than the pk
    // order of defaultPrimaries.
    QCOMPARE(rows, (QStringList{QStringLiteral("#00AECF"), QStringLiteral("#4A4AFF"),
                                QStringLiteral("#4AFF4A"), QStringLiteral("#FF4A4A")}));
}

void StoreFaultsTest::checkEachPairStoredOnce()
{
    // The lower-case duplicate is gone from the file and the four defaults remain.
    QCOMPARE(
        storedTexts(QStringLiteral("SELECT primaryColorHex FROM AccentColorOption ORDER BY pk")),
        defaultPrimaries);
}

// --- Automatic saving of the detail editor ----------------------------------------------------

void StoreFaultsTest::typeIntoNote()
{
    // Older than start and still ten minutes from expiring two hours after start.
    note_ = fixture_->addNote(QStringLiteral("Draft"), start - 600, start + 7200);
    showStack(new Screen);
    screen_ = new NoteDetailView(note_, *theme_, context());
    stack_->push(screen_);
    auto* editor = child<NoteTextEditor>(screen_, "noteEditor");
    // Ctrl+End moves the caret to the end of the text, so the typed words are appended.
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    typeKeys(editor, QStringLiteral(", and more"));
    // The typed text is already in the note in the context before any save.
    QCOMPARE(note_->readContent().value(), QStringLiteral("Draft, and more"));
}

void StoreFaultsTest::checkEditorStillWrites()
{
    auto* editor = child<NoteTextEditor>(screen_, "noteEditor");
    QCOMPARE(editor->noteContent(), QStringLiteral("Draft, and more"));
    // The failed automatic save does not lock the editor.
    QVERIFY(!editor->isReadOnly());
    typeKeys(editor, QStringLiteral("!"));
    // The recovery save must then write this later keystroke as well as the earlier ones.
    QCOMPARE(note_->readContent().value(), QStringLiteral("Draft, and more!"));
}

void StoreFaultsTest::checkTypedTextStored()
{
    QCOMPARE(storedTexts(QStringLiteral("SELECT content FROM Note WHERE NOT %1").arg(isElsewhere)),
             QStringList{QStringLiteral("Draft, and more!")});
}

QTEST_MAIN(StoreFaultsTest)
#include "tst_StoreFaults.moc"
