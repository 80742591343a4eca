/*
 * Drives the expiration-options list and its editor through a real window and an on-disk store,
 * checking the rows shown, what the store file holds and what screen readers hear. Each test
 * starts from a fresh StoreFixture made in init and writes options with addOption. It then calls
 * showList before openEditor, since openEditor searches the list's rows and the child helper
 * searches only the open editor. Returns from the editor that wait on time are driven by advancing
 * the fixture's clock. storedOptions reads the file through raw SQL, so checks see what was
 * written rather than the in-memory context.
 */
#include "model/ExpirationOption.h"
#include "model/ModelContext.h"
#include "model/Note.h"
#include "model/Seeding.h"
#include "platform/EnglishPlurals.h"
#include "platform/LinkRow.h"
#include "platform/NavigationStack.h"
#include "platform/WheelPicker.h"
#include "settings/EditExpirationOptionView.h"
#include "settings/ExpirationOptionsView.h"
#include "support/DiagnosticLines.h"
#include "support/FaultInjectingVfs.h"
#include "support/StoreFixture.h"
#include "support/UserInput.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace {
// Dates in these tests are offsets from this fixture start time, so createdAfter and the expected
// createdAt values are relative to it.
constexpr double start = StoreFixture::start;

// One option as a test writes it into the store.
struct OptionSpec {
    QString name;
    // Left empty to give an option with no interval; non-finite and out-of-range values are also
    // passed through here to test how the editor reads them.
    std::optional<double> timeInterval;
    // True marks an option as seeded; the list's clean-up prefers these when names repeat, as in
    // the first data row where the seeded "1 Day" stays although it was made later.
    bool isCreatedAutomatically = true;
    // Seconds after the fixture's start.
    double createdAfter = 0;
};
using OptionSpecs = std::vector<OptionSpec>;

// The objects screen readers were alerted to, by object name.
QStringList announcements;

// Update handler installed by errorLinesAndBannerAreAnnounced; only Alert events with a sending
// object are kept, recorded by object name, so tests compare names like "nameError" rather than
// texts.
void recordAnnouncement(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::Alert && event->object())
        announcements << event->object()->objectName();
}
} // namespace

// Registered so QTest::addColumn and QFETCH can carry these types through data rows.
Q_DECLARE_METATYPE(OptionSpecs)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(FaultInjectingVfs::Fault)

class ExpirationOptionsViewTest : public QObject {
    Q_OBJECT
private slots:
    // Called once for the whole run; the interval lines compared below use singular and plural
    // forms such as "1 minute" and "0 minutes".
    void initTestCase();
    // Called before each test function and each data row, so every row starts from an empty store.
    void init();
    // Called after each row, a failed one included.
    void cleanup();

    // Data rows pair the written options with the rows shown, the records left in the file and
    // whether showing the list saved.
    void listCleansUpEachTimeItAppears_data();
    void listCleansUpEachTimeItAppears();
    void ctrlSSavesAsSaveDoes();
    void nameAnotherOptionHasIsRefused_data();
    void nameAnotherOptionHasIsRefused();
    void cleanUpRunsAgainOnReturnFromTheEditor_data();
    void cleanUpRunsAgainOnReturnFromTheEditor();
    void editorOpensWithTheStoredInterval_data();
    void editorOpensWithTheStoredInterval();
    void saveStoresWhatTheIntervalLineShows_data();
    void saveStoresWhatTheIntervalLineShows();
    void nameAndIntervalAreCheckedBeforeSaving_data();
    void nameAndIntervalAreCheckedBeforeSaving();
    void errorLinesFollowEveryEdit();
    void savedOptionShowsTheBannerThenReturnsToTheList_data();
    void savedOptionShowsTheBannerThenReturnsToTheList();
    void failedSaveKeepsTheEditorOpenAndTheChangePending_data();
    void failedSaveKeepsTheEditorOpenAndTheChangePending();
    void errorLinesAndBannerAreAnnounced();

private:
    // Writes one option and saves at once, so the file holds it before any view reads the store.
    std::shared_ptr<ExpirationOption> addOption(const OptionSpec& spec);
    void addOptions(const OptionSpecs& specs);
    // Shows the list pushed over a stand-in for the settings screen, as the application does.
    void showList();
    // Opens the editor from the list's row of that name.
    EditExpirationOptionView* openEditor(const QString& name);
    // Row texts in display order; a row whose accessible name differs from its text appears as a
    // mismatch entry, so QCOMPARE shows it.
    QStringList rowNames() const;
    // The options the file holds, "name@interval", by interval.
    QStringList storedOptions() const;
    // Shared with the views: the list is built on this context, so unsaved changes made here reach
    // the list too.
    ModelContext& context() { return fixture_->context(); }

    // Finds a named child of the open editor only; gives null when no editor is open, so it must
    // follow openEditor.
    template <class T>
    T* child(const char* name) const
    {
        return editor_ ? editor_->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    void setName(const QString& name);
    void goBack();
    // Compared with list() and editor() to tell which screen the stack shows after a save or a
    // back press.
    Screen* top() const { return stack_->topScreen(); }
    Screen* list() const { return list_.data(); }
    Screen* editor() const { return editor_.data(); }

    // Made anew in init and destroyed last in cleanup, after the window that holds views built on
    // its context.
    std::unique_ptr<StoreFixture> fixture_;
    std::unique_ptr<QWidget> window_;
    // Attached to the list's model before the push, so the rows the clean-up removes on first
    // display pass through its checks.
    std::unique_ptr<QAbstractItemModelTester> listTester_;
    // A child widget of window_, so it goes with the window; showList sets it again for each test.
    NavigationStack* stack_ = nullptr;
    // Root screen under the list, so the list has a back button and the stack depth is 2 while the
    // list shows.
    Screen* settings_ = nullptr;
    // QPointer so a test can see a view become null once the stack deletes it, as the
    // QTRY_VERIFY(!editor_) checks do.
    QPointer<ExpirationOptionsView> list_;
    QPointer<EditExpirationOptionView> editor_;
};

void ExpirationOptionsViewTest::initTestCase()
{
    QVERIFY(EnglishPlurals::install(*QCoreApplication::instance()));
}

void ExpirationOptionsViewTest::init()
{
    fixture_ = std::make_unique<StoreFixture>();
}

void ExpirationOptionsViewTest::cleanup()
{
    // The announcement handler and accessibility go before the window, so no event from a widget
    // being destroyed reaches recordAnnouncement.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::setActive(false);
    announcements.clear();
    // The model tester goes before the window that holds the list and its model.
    listTester_.reset();
    window_.reset();
    // Last, since the views destroyed with the window were built on its context.
    fixture_.reset();
}

std::shared_ptr<ExpirationOption> ExpirationOptionsViewTest::addOption(const OptionSpec& spec)
{
    // createdAt and lastUpdatedAt both get this date; for createdAfter -30 both are start - 30,
    // which nameAndIntervalAreCheckedBeforeSaving later checks are unchanged.
    const Date created(start + spec.createdAfter);
    auto option =
        std::make_shared<ExpirationOption>(QUuid::createUuid(), spec.name, spec.timeInterval,
                                           spec.isCreatedAutomatically, created, created);
    context().insert(option);
    // Saving here leaves the context clean, so a later hasChanges result reflects only what the
    // views did.
    context().save();
    return option;
}

void ExpirationOptionsViewTest::addOptions(const OptionSpecs& specs)
{
    for (const OptionSpec& spec : specs)
        addOption(spec);
}

void ExpirationOptionsViewTest::showList()
{
    window_ = std::make_unique<QWidget>();
    window_->resize(420, 760);
    settings_ = new Screen;
    stack_ = new NavigationStack(settings_, window_.get());
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);
    window_->show();
    // Key clicks go to the focus widget of the active window, so typing must wait for activation;
    // a QVERIFY failure here ends only this helper, and QTest still records it.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    list_ = new ExpirationOptionsView(context());
    // Made before the push, because displaying the list is what runs its clean-up.
    listTester_ = std::make_unique<QAbstractItemModelTester>(list_->options().model());
    // Pushing displays the list; isOnDisplay confirms the list is the shown screen.
    stack_->push(list_);
    QVERIFY(list_->isOnDisplay());
}

EditExpirationOptionView* ExpirationOptionsViewTest::openEditor(const QString& name)
{
    // Clicks the first row whose text matches and reads the pushed editor from the stack top;
    // qobject_cast gives null if some other screen was pushed, and no match returns null, so
    // callers wrap this in QVERIFY.
    for (LinkRow* row : list_->rows()) {
        if (row->text() == name) {
            QTest::mouseClick(row, Qt::LeftButton);
            editor_ = qobject_cast<EditExpirationOptionView*>(stack_->topScreen());
            return editor_;
        }
    }
    return nullptr;
}

QStringList ExpirationOptionsViewTest::rowNames() const
{
    QStringList names;
    for (const LinkRow* row : list_->rows()) {
        // What is drawn and what a screen reader hears must agree.
        if (row->accessibleName() != row->text())
            names << QStringLiteral("mismatch: %1/%2").arg(row->text(), row->accessibleName());
        else
            names << row->text();
    }
    return names;
}

QStringList ExpirationOptionsViewTest::storedOptions() const
{
    QStringList options;
    // Reads the file through raw SQL rather than the context, so pending changes are not counted;
    // ordering by timeInterval matches the list's row order in these tests.
    const auto rows = fixture_->raw().rows(
        QStringLiteral("SELECT name, timeInterval FROM ExpirationOption ORDER BY timeInterval"));
    for (const QVariantList& row : rows)
        options << row[0].toString() + u'@' + QString::number(row[1].toDouble(), 'g', 17);
    return options;
}

void ExpirationOptionsViewTest::setName(const QString& name)
{
    QLineEdit* field = child<QLineEdit>("nameField");
    QVERIFY(field);
    // Select-all and Backspace empty the field with a key event, so the editor's checks see it
    // empty before the new name is typed.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    // Types the name character by character, so the checks run as the text grows rather than once.
    typeKeys(field, name);
}

void ExpirationOptionsViewTest::goBack()
{
    auto* back = stack_->findChild<QToolButton*>(QStringLiteral("backButton"));
    // The back button belongs to the stack, not to a screen; on the editor it leads back to the
    // list, on the list back to the settings root.
    QVERIFY(back && back->isVisible());
    QTest::mouseClick(back, Qt::LeftButton);
}

// --- The list ---------------------------------------------------------------------------------

void ExpirationOptionsViewTest::listCleansUpEachTimeItAppears_data()
{
    QTest::addColumn<OptionSpecs>("options");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<bool>("saves");

    // Dates are told apart by the intervals: each option has its own.
    QTest::newRow("same name: the seeded one stays, whatever the dates")
        << OptionSpecs{{QStringLiteral("1 Day"), 86400, false, -100},
                       {QStringLiteral("2 Hours"), 7200, true, 0},
                       {QStringLiteral("1 Day"), 86401, true, 50}}
        << QStringList{QStringLiteral("2 Hours"), QStringLiteral("1 Day")}
        << QStringList{QStringLiteral("2 Hours@7200"), QStringLiteral("1 Day@86401")} << true;
    // Both seeded: createdAfter 5 is earlier than 10, so 86400 stays and 86401 is deleted.
    QTest::newRow("same name, both seeded: the later one goes")
        << OptionSpecs{{QStringLiteral("1 Day"), 86401, true, 10},
                       {QStringLiteral("1 Day"), 86400, true, 5}}
        << QStringList{QStringLiteral("1 Day")} << QStringList{QStringLiteral("1 Day@86400")}
        << true;
    // Names are compared exactly, so nothing is removed and nothing is saved.
    QTest::newRow("names differing in case or spaces are not the same")
        << OptionSpecs{{QStringLiteral("1 day"), 86400}, {QStringLiteral("1 Day "), 86401}}
        << QStringList{QStringLiteral("1 day"), QStringLiteral("1 Day ")}
        << QStringList{QStringLiteral("1 day@86400"), QStringLiteral("1 Day @86401")} << false;
    // Five distinct names come down to three: the seeded A, C and E stay even though unseeded D
    // was made earliest.
    QTest::newRow("five names: seeded first, then the earliest made")
        << OptionSpecs{{QStringLiteral("A"), 60, true, 3},
                       {QStringLiteral("B"), 120, false, 0},
                       {QStringLiteral("C"), 180, true, 1},
                       {QStringLiteral("D"), 240, false, -5},
                       {QStringLiteral("E"), 300, true, 2}}
        << QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("E")}
        << QStringList{QStringLiteral("A@60"), QStringLiteral("C@180"), QStringLiteral("E@300")}
        << true;
    // With nothing seeded, creation order decides: D (-5), B (0) and C (1) stay, shown by interval
    // as B, C, D.
    QTest::newRow("five names, none seeded: the three made first")
        << OptionSpecs{{QStringLiteral("A"), 60, false, 3},
                       {QStringLiteral("B"), 120, false, 0},
                       {QStringLiteral("C"), 180, false, 1},
                       {QStringLiteral("D"), 240, false, -5},
                       {QStringLiteral("E"), 300, false, 2}}
        << QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}
        << QStringList{QStringLiteral("B@120"), QStringLiteral("C@180"), QStringLiteral("D@240")}
        << true;
    // Three distinct names already, so the list shows them as written and triggers no didSave.
    QTest::newRow("exactly three: nothing deleted, nothing saved")
        << OptionSpecs{{QStringLiteral("1 Week"), 604800, false, 9},
                       {QStringLiteral("2 Hours"), 7200, true, 0},
                       {QStringLiteral("1 Day"), 86400, false, 1}}
        << QStringList{QStringLiteral("2 Hours"), QStringLiteral("1 Day"), QStringLiteral("1 Week")}
        << QStringList{QStringLiteral("2 Hours@7200"), QStringLiteral("1 Day@86400"),
                       QStringLiteral("1 Week@604800")}
        << false;
}

void ExpirationOptionsViewTest::listCleansUpEachTimeItAppears()
{
    QFETCH(OptionSpecs, options);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, stored);
    QFETCH(bool, saves);
    addOptions(options);
    // Collects diagnostic output from here on; whatever it gathers while the list appears must be
    // empty.
    DiagnosticLines output;
    // Made after addOptions, so the spy counts only saves made by showing the list.
    QSignalSpy saved(&context(), &ModelContext::didSave);

    showList();

    QCOMPARE(rowNames(), rows);
    QCOMPARE(storedOptions(), stored);
    // A row that deletes two records still expects a single save, and a row that deletes nothing
    // expects none.
    QCOMPARE(saved.size(), saves ? 1 : 0);
    QVERIFY(!context().hasChanges());
    QCOMPARE(output.lines(), QStringList());
    QCOMPARE(stack_->topScreen()->navigationTitle(), QStringLiteral("Expiration Options"));
}

void ExpirationOptionsViewTest::ctrlSSavesAsSaveDoes()
{
    // Seeds the default options, which these tests expect to show as 2 Hours, 1 Day and 1 Week.
    seedDefaultOptions(fixture_->container());
    showList();
    QVERIFY(openEditor(QStringLiteral("1 Day")));
    setName(QStringLiteral("Tomorrow"));
    // The shortcut goes to the name field while it has focus; the renamed 1 Day keeps its
    // interval, so the file holds Tomorrow@86400.
    QTest::keyClick(child<QLineEdit>("nameField"), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(storedOptions().contains(QStringLiteral("Tomorrow@86400")));
    QVERIFY(editor_->showSuccessMessage());
    // Two seconds after a save the editor returns to the list; QTRY_COMPARE spins the event loop
    // until that queued return has run.
    fixture_->clock().advance(2.0);
    QTRY_COMPARE(top(), list());
}

void ExpirationOptionsViewTest::nameAnotherOptionHasIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");

    // 2 Hours belongs to another seeded option, so the taken-name line shows and Save is disabled.
    QTest::newRow("another option's name") << QStringLiteral("2 Hours") << true;
    QTest::newRow("the same name, precomposed and combined")
        << QStringLiteral("1 Wee\u006B") << true;
    // Matching the option's own current name is not a clash.
    QTest::newRow("its own name") << QStringLiteral("1 Day") << false;
    // The clean-up tells these apart, so they may stand side by side.
    QTest::newRow("another option's name in other letter case") << QStringLiteral("2 hours")
                                                                 << false;
    QTest::newRow("another option's name with a blank") << QStringLiteral("2 Hours ") << false;
}

void ExpirationOptionsViewTest::nameAnotherOptionHasIsRefused()
{
    QFETCH(QString, name);
    QFETCH(bool, refused);
    seedDefaultOptions(fixture_->container());
    showList();
    QVERIFY(openEditor(QStringLiteral("1 Day")));
    setName(name);
    auto* line = child<QLabel>("nameTakenError");
    QVERIFY(line);
    QCOMPARE(line->isVisible(), refused);
    // The text is checked even when the line is hidden, so every row sees the same message.
    QCOMPARE(line->text(), QStringLiteral("An option with this name already exists."));
    QCOMPARE(child<QPushButton>("saveButton")->isEnabled(), !refused);
    // A click on a disabled button does nothing, so refused rows write nothing; accepted rows save
    // and return to the list after two seconds.
    QTest::mouseClick(child<QPushButton>("saveButton"), Qt::LeftButton);
    fixture_->clock().advance(2.0);
    // Nothing a later clean-up would merge away was written.
    goBack();
    // goBack found the editor on top when refused or the list when the save had returned; three
    // records in the file show that a save renamed rather than added.
    QCOMPARE(storedOptions().size(), 3);
}

void ExpirationOptionsViewTest::cleanUpRunsAgainOnReturnFromTheEditor_data()
{
    QTest::addColumn<bool>("byBackButton");

    // An option renamed elsewhere to the name of another (as synchronisation may bring), while
    // the editor is open, then a save in the editor.
    QTest::newRow("return after saving, a repeated name arrived") << false;
    // A repeated option that arrives while the editor is open (as synchronisation may bring).
    QTest::newRow("back button after a repeated option arrived") << true;
}

void ExpirationOptionsViewTest::cleanUpRunsAgainOnReturnFromTheEditor()
{
    QFETCH(bool, byBackButton);
    seedDefaultOptions(fixture_->container());
    showList();
    QCOMPARE(rowNames(), (QStringList{QStringLiteral("2 Hours"), QStringLiteral("1 Day"),
                                      QStringLiteral("1 Week")}));
    QVERIFY(openEditor(QStringLiteral("1 Day")));
    // Covered by the editor, the list is not on display, so its clean-up waits for the return.
    QVERIFY(!list_->isOnDisplay());

    if (byBackButton) {
        // An unseeded second 1 Week with twice the interval, made 60 s after start; on return the
        // seeded one is kept.
        addOption({QStringLiteral("1 Week"), 1209600, false, 60});
        QCOMPARE(rowNames().size(), 4); // the list follows the store even while covered
        goBack();
    } else {
        // Renames the seeded 1 Week in the shared context without saving; the editor's Save then
        // writes this pending change along with its own.
        for (const auto& option : context().fetch<ExpirationOption>()) {
            if (option->name() == QLatin1String("1 Week"))
                option->setName(QStringLiteral("2 Hours"));
        }
        QTest::mouseClick(child<QPushButton>("saveButton"), Qt::LeftButton);
        // The rows follow the context at once: the renamed option keeps 604800 s, so it sorts
        // last.
        QCOMPARE(rowNames(), (QStringList{QStringLiteral("2 Hours"), QStringLiteral("1 Day"),
                                          QStringLiteral("2 Hours")}));
        // Two seconds let the save's return run, which displays the list and repeats its clean-up.
        fixture_->clock().advance(2.0);
    }

    QCOMPARE(top(), list());
    if (byBackButton) {
        QCOMPARE(rowNames(), (QStringList{QStringLiteral("2 Hours"), QStringLiteral("1 Day"),
                                          QStringLiteral("1 Week")}));
        // The unseeded 1209600 record is gone from the file, not only from the rows.
        QCOMPARE(storedOptions(),
                 (QStringList{QStringLiteral("2 Hours@7200"), QStringLiteral("1 Day@86400"),
                              QStringLiteral("1 Week@604800")}));
    } else {
        // Both seeded at one instant: the one the store holds first stays.
        QCOMPARE(rowNames(), (QStringList{QStringLiteral("2 Hours"), QStringLiteral("1 Day")}));
        QCOMPARE(storedOptions(),
                 (QStringList{QStringLiteral("2 Hours@7200"), QStringLiteral("1 Day@86400")}));
    }
    // In both branches the clean-up saved its deletion, leaving no pending change.
    QVERIFY(!context().hasChanges());
}

// --- Loading the editor ----------------------------------------------------------------------

void ExpirationOptionsViewTest::editorOpensWithTheStoredInterval_data()
{
    QTest::addColumn<std::optional<double>>("timeInterval");
    QTest::addColumn<QList<int>>("wheels");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("intervalValid");

    const auto line = [](const char* parts) {
        return QStringLiteral("Selected Interval: ") + QLatin1String(parts);
    };
    const double infinity = std::numeric_limits<double>::infinity();
    // Wheels hold days, hours and minutes in that order; 7200 s is exactly 2 hours.
    QTest::newRow("2 hours") << std::optional(7200.0) << QList<int>{0, 2, 0}
                             << line("0 days, 2 hours, 0 minutes") << true;
    QTest::newRow("1 week") << std::optional(604800.0) << QList<int>{7, 0, 0}
                            << line("7 days, 0 hours, 0 minutes") << true;
    // 90 s is 1 minute with 30 s left over, which no wheel can show.
    QTest::newRow("90 seconds: the half minute is dropped")
        << std::optional(90.0) << QList<int>{0, 0, 1} << line("0 days, 0 hours, 1 minute") << true;
    // 90119.99 s: one day (86400) leaves 3719.99, one hour (3600) leaves 119.99, which is one
    // whole minute with the rest dropped.
    QTest::newRow("fractions truncated") << std::optional(90119.99) << QList<int>{1, 1, 1}
                                         << line("1 day, 1 hour, 1 minute") << true;
    // 30 × 86400 + 23 × 3600 + 59 × 60 = 2678340, every wheel on its last row.
    QTest::newRow("largest the wheels show") << std::optional(2678340.0) << QList<int>{30, 23, 59}
                                             << line("30 days, 23 hours, 59 minutes") << true;
    // No stored interval shows zero on every wheel and counts as invalid, so the interval error
    // shows and Save is disabled.
    QTest::newRow("absent") << std::optional<double>() << QList<int>{0, 0, 0}
                            << line("0 days, 0 hours, 0 minutes") << false;
    // Under 60 s truncates to zero minutes, which the interval check refuses.
    QTest::newRow("under a minute") << std::optional(59.999) << QList<int>{0, 0, 0}
                                    << line("0 days, 0 hours, 0 minutes") << false;
    // Beyond the wheels: each wheel stops at its nearest row, the line tells the truth.
    QTest::newRow("45 days") << std::optional(3888000.0) << QList<int>{30, 0, 0}
                             << line("45 days, 0 hours, 0 minutes") << true;
    // 104249991373 × 86400 leaves 27392 s, which is 7 hours (25200) and 36 minutes (2160) with 32
    // s dropped; the wheels show 30, 7 and 36.
    QTest::newRow("largest readable") << std::optional(9007199254654592.0) << QList<int>{30, 7, 36}
                                      << line("104249991373 days, 7 hours, 36 minutes") << true;
    // -90061 = -(86400 + 3600 + 60 + 1): each part is negative, every wheel sits at 0 and the
    // interval is invalid.
    QTest::newRow("negative") << std::optional(-90061.0) << QList<int>{0, 0, 0}
                              << line("-1 day, -1 hour, -1 minute") << false;
    // Not a usable interval: read as none.
    QTest::newRow("just beyond readable")
        << std::optional(9007199254654593.0) << QList<int>{0, 0, 0}
        << line("0 days, 0 hours, 0 minutes") << false;
    // This row and the ones after it read as no interval: wheels at zero and invalid, like the
    // absent row.
    QTest::newRow("too large for 64-bit seconds") << std::optional(1e19) << QList<int>{0, 0, 0}
                                                  << line("0 days, 0 hours, 0 minutes") << false;
    QTest::newRow("too small for 64-bit seconds") << std::optional(-1e300) << QList<int>{0, 0, 0}
                                                  << line("0 days, 0 hours, 0 minutes") << false;
    QTest::newRow("infinite") << std::optional(infinity) << QList<int>{0, 0, 0}
                              << line("0 days, 0 hours, 0 minutes") << false;
    QTest::newRow("negative infinite") << std::optional(-infinity) << QList<int>{0, 0, 0}
                                       << line("0 days, 0 hours, 0 minutes") << false;
    QTest::newRow("not a number") << std::optional(std::numeric_limits<double>::quiet_NaN())
                                  << QList<int>{0, 0, 0} << line("0 days, 0 hours, 0 minutes")
                                  << false;
}

void ExpirationOptionsViewTest::editorOpensWithTheStoredInterval()
{
    QFETCH(std::optional<double>, timeInterval);
    QFETCH(QList<int>, wheels);
    QFETCH(QString, line);
    QFETCH(bool, intervalValid);
    // Seeded at the fixture start, named Odd so openEditor can find its row.
    auto option = addOption({QStringLiteral("Odd"), timeInterval});
    showList();
    QVERIFY(openEditor(QStringLiteral("Odd")));

    QCOMPARE(stack_->topScreen()->navigationTitle(), QStringLiteral("Edit Option"));
    QCOMPARE(child<QLineEdit>("nameField")->text(), QStringLiteral("Odd"));
    QCOMPARE((QList<int>{child<WheelPicker>("daysPicker")->value(),
                         child<WheelPicker>("hoursPicker")->value(),
                         child<WheelPicker>("minutesPicker")->value()}),
             wheels);
    QCOMPARE(child<QLabel>("selectedInterval")->text(), line);
    QCOMPARE(child<QLabel>("intervalError")->isVisible(), !intervalValid);
    QCOMPARE(editor_->showIntervalError(), !intervalValid);
    QVERIFY(!child<QLabel>("nameError")->isVisible());
    // Save is enabled exactly when the loaded interval is valid, with the name already valid.
    QCOMPARE(child<QPushButton>("saveButton")->isEnabled(), intervalValid);
    // Opening changes nothing.
    QVERIFY(!context().hasChanges());
    QCOMPARE(option->name(), QStringLiteral("Odd"));
}

void ExpirationOptionsViewTest::saveStoresWhatTheIntervalLineShows_data()
{
    QTest::addColumn<std::optional<double>>("timeInterval");
    QTest::addColumn<QString>("wheel");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("line");
    QTest::addColumn<double>("stored");

    // A part the wheel cannot show keeps its loaded value until its own wheel is turned, so that
    // Save never stores anything but what the line says.
    QTest::newRow("90 seconds stores the whole minute")
        << std::optional(90.0) << QString() << 0 << QStringLiteral("0 days, 0 hours, 1 minute")
        << 60.0;
    // No wheel turned: 45 days cannot sit on the Days wheel, yet it is stored whole.
    QTest::newRow("45 days kept") << std::optional(3888000.0) << QString() << 0
                                  << QStringLiteral("45 days, 0 hours, 0 minutes") << 3888000.0;
    // 3888000 + 5 × 3600 = 3906000: the day part stays 45 while Hours changes.
    QTest::newRow("45 days kept while Hours turns")
        << std::optional(3888000.0) << QStringLiteral("hoursPicker") << 5
        << QStringLiteral("45 days, 5 hours, 0 minutes") << 3888000.0 + 5 * 3600;
    // Turning Days replaces the loaded 45 with the wheel's 29: 29 × 86400 = 2505600.
    QTest::newRow("45 days replaced once Days turns")
        << std::optional(3888000.0) << QStringLiteral("daysPicker") << 29
        << QStringLiteral("29 days, 0 hours, 0 minutes") << 29.0 * 86400;
    // Days and hours stay as loaded and minutes become 59: 104249991373 × 86400 + 7 × 3600 + 59 ×
    // 60 = 9007199254655940.
    QTest::newRow("largest readable, Minutes turned to the end")
        << std::optional(9007199254654592.0) << QStringLiteral("minutesPicker") << 59
        << QStringLiteral("104249991373 days, 7 hours, 59 minutes")
        << 9007199254655940.0; // the 32 seconds past the minute are dropped
    // NaN loads as no interval; turning Minutes to 5 gives 300 s.
    QTest::newRow("not a number, then an interval chosen")
        << std::optional(std::numeric_limits<double>::quiet_NaN())
        << QStringLiteral("minutesPicker") << 5 << QStringLiteral("0 days, 0 hours, 5 minutes")
        << 300.0;
}

void ExpirationOptionsViewTest::saveStoresWhatTheIntervalLineShows()
{
    QFETCH(std::optional<double>, timeInterval);
    QFETCH(QString, wheel);
    QFETCH(int, value);
    QFETCH(QString, line);
    QFETCH(double, stored);
    addOption({QStringLiteral("Odd"), timeInterval});
    showList();
    QVERIFY(openEditor(QStringLiteral("Odd")));

    // An empty wheel name means no wheel is turned.
    if (!wheel.isEmpty())
        editor_->findChild<WheelPicker*>(wheel)->setValue(value);
    QCOMPARE(child<QLabel>("selectedInterval")->text(),
             QStringLiteral("Selected Interval: ") + line);
    QTest::mouseClick(child<QPushButton>("saveButton"), Qt::LeftButton);

    QVERIFY(editor_->showSuccessMessage());
    // Read from the file as a double and compared exactly.
    QCOMPARE(fixture_->raw().value(QStringLiteral("SELECT timeInterval FROM ExpirationOption")),
             QVariant(stored));
}

// --- Validation ------------------------------------------------------------------------------

void ExpirationOptionsViewTest::nameAndIntervalAreCheckedBeforeSaving_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("wheels");
    QTest::addColumn<bool>("nameError");
    QTest::addColumn<bool>("intervalError");
    QTest::addColumn<double>("stored");

    const QList<int> twoHours{0, 2, 0};
    // The name rows keep the wheels at a valid 2 hours, so only the name is judged.
    QTest::newRow("emptied name") << QString() << twoHours << true << false << 0.0;
    QTest::newRow("spaces only") << QStringLiteral("   ") << twoHours << true << false << 0.0;
    // No-break spaces count as blank, like ordinary spaces.
    QTest::newRow("no-break spaces only")
        << QStringLiteral("\u00a0 \u00a0") << twoHours << true << false << 0.0;
    // Blank is judged for the check only; the stored name keeps its spaces.
    QTest::newRow("spaces around a word are kept")
        << QStringLiteral("  x  ") << twoHours << false << false << 7200.0;
    // Zero on all wheels is refused, while the next row shows that 60 s is accepted.
    QTest::newRow("all wheels at zero")
        << QStringLiteral("2 Hours") << QList<int>{0, 0, 0} << false << true << 0.0;
    QTest::newRow("one minute is enough")
        << QStringLiteral("Minute") << QList<int>{0, 0, 1} << false << false << 60.0;
    QTest::newRow("every wheel at its end")
        << QStringLiteral("Month") << QList<int>{30, 23, 59} << false << false << 2678340.0;
    // Both errors show at once and Save stays disabled.
    QTest::newRow("both wrong") << QStringLiteral(" ") << QList<int>{0, 0, 0} << true << true
                                << 0.0;
}

void ExpirationOptionsViewTest::nameAndIntervalAreCheckedBeforeSaving()
{
    QFETCH(QString, name);
    QFETCH(QList<int>, wheels);
    QFETCH(bool, nameError);
    QFETCH(bool, intervalError);
    QFETCH(double, stored);
    // Seeded and made 30 s before start, so the origin and date columns hold values the editor
    // must leave alone.
    auto option = addOption({QStringLiteral("2 Hours"), 7200, true, -30});
    showList();
    QVERIFY(openEditor(QStringLiteral("2 Hours")));
    // Made after the editor opens, so only messages from editing and saving count.
    DiagnosticLines output;

    setName(name);
    child<WheelPicker>("daysPicker")->setValue(wheels[0]);
    child<WheelPicker>("hoursPicker")->setValue(wheels[1]);
    child<WheelPicker>("minutesPicker")->setValue(wheels[2]);

    QCOMPARE(child<QLabel>("nameError")->isVisible(), nameError);
    QCOMPARE(child<QLabel>("intervalError")->isVisible(), intervalError);
    QPushButton* save = child<QPushButton>("saveButton");
    const bool valid = !nameError && !intervalError;
    QCOMPARE(save->isEnabled(), valid);
    // Neither a press of a disabled button nor Return in the name field saves anything invalid.
    QTest::mouseClick(save, Qt::LeftButton);
    QTest::keyClick(child<QLineEdit>("nameField"), Qt::Key_Return);
    // A direct call must refuse invalid input just as the button and Return do.
    editor_->saveChanges();

    const auto storedRow = fixture_->raw().rows(QStringLiteral(
        "SELECT name, timeInterval, isCreatedAutomatically, createdAt, lastUpdatedAt "
        "FROM ExpirationOption"));
    // Editing never adds a record: one row in every case.
    QCOMPARE(storedRow.size(), qsizetype(1));
    if (valid) {
        QVERIFY(editor_->showSuccessMessage());
        QCOMPARE(storedRow[0][0].toString(), name);
        QCOMPARE(storedRow[0][1].toDouble(), stored);
    } else {
        QVERIFY(!editor_->showSuccessMessage());
        QCOMPARE(storedRow[0][0].toString(), QStringLiteral("2 Hours"));
        QCOMPARE(storedRow[0][1].toDouble(), 7200.0);
        QCOMPARE(option->name(), QStringLiteral("2 Hours"));
        QVERIFY(!context().hasChanges());
    }
    // The editor never touches the option's origin and dates.
    QCOMPARE(storedRow[0][2].toLongLong(), 1);
    // createdAt and lastUpdatedAt stay at start - 30, even after a valid save.
    QCOMPARE(storedRow[0][3].toDouble(), start - 30);
    QCOMPARE(storedRow[0][4].toDouble(), start - 30);
    QCOMPARE(output.lines(), QStringList());
}

void ExpirationOptionsViewTest::errorLinesFollowEveryEdit()
{
    addOption({QStringLiteral("2 Hours"), 7200});
    showList();
    QVERIFY(openEditor(QStringLiteral("2 Hours")));
    QLineEdit* field = child<QLineEdit>("nameField");
    QLabel* nameError = child<QLabel>("nameError");
    QLabel* intervalError = child<QLabel>("intervalError");
    QPushButton* save = child<QPushButton>("saveButton");
    WheelPicker* minutes = child<WheelPicker>("minutesPicker");

    // A screen reader can name everything it can reach.
    for (const QWidget* widget : editor_->findChildren<QWidget*>()) {
        // Only focusable, visible widgets are checked; the object name in the failure message
        // tells which one lacks a name.
        if (widget->focusPolicy() != Qt::NoFocus && widget->isVisible())
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
    }
    QCOMPARE(child<WheelPicker>("daysPicker")->accessibleName(), QStringLiteral("Days"));
    QCOMPARE(child<WheelPicker>("hoursPicker")->accessibleName(), QStringLiteral("Hours"));
    QCOMPARE(minutes->accessibleName(), QStringLiteral("Minutes"));
    QCOMPARE(field->placeholderText(), QStringLiteral("Enter a name\u2026"));

    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    // Emptying the field shows the name error at once, before any save attempt.
    QVERIFY(nameError->isVisible());
    QCOMPARE(nameError->text(), QStringLiteral("Name cannot be empty or just spaces."));
    QCOMPARE(nameError->accessibleName(), nameError->text());
    QVERIFY(!save->isEnabled());
    // A lone space still counts as empty.
    typeKeys(field, QStringLiteral(" "));
    QVERIFY(nameError->isVisible());
    // " y" has a non-blank character, so the error goes and Save comes back.
    typeKeys(field, QStringLiteral("y"));
    QVERIFY(!nameError->isVisible());
    QVERIFY(save->isEnabled());

    // Loaded as 2 hours with days and minutes at zero, so hours at 0 leaves 0 seconds.
    child<WheelPicker>("hoursPicker")->setValue(0);
    QVERIFY(intervalError->isVisible());
    QCOMPARE(intervalError->text(), QStringLiteral("Interval must be at least 1 minute."));
    QCOMPARE(intervalError->accessibleName(), intervalError->text());
    QVERIFY(!save->isEnabled());
    QCOMPARE(child<QLabel>("selectedInterval")->text(),
             QStringLiteral("Selected Interval: 0 days, 0 hours, 0 minutes"));
    // One row down on the Minutes wheel, as a user turns it.
    minutes->setFocus();
    // Key_Down moves the focused wheel one row, 0 to 1, which clears the interval error.
    QTest::keyClick(minutes, Qt::Key_Down);
    QCOMPARE(minutes->value(), 1);
    QVERIFY(!intervalError->isVisible());
    QVERIFY(save->isEnabled());
    QCOMPARE(child<QLabel>("selectedInterval")->text(),
             QStringLiteral("Selected Interval: 0 days, 0 hours, 1 minute"));
}

// --- Saving ----------------------------------------------------------------------------------

void ExpirationOptionsViewTest::savedOptionShowsTheBannerThenReturnsToTheList_data()
{
    QTest::addColumn<double>("secondSaveAfter");
    QTest::addColumn<double>("backAfter");

    // -1 turns a step off: no second save and no back press.
    QTest::newRow("one save") << -1.0 << -1.0;
    // Each save brings its own return; the first one decides when the editor goes.
    QTest::newRow("second save a second later") << 1.0 << -1.0;
    // A return that finds the editor gone does nothing (it must not take the list away).
    QTest::newRow("back button before the return") << -1.0 << 1.0;
}

void ExpirationOptionsViewTest::savedOptionShowsTheBannerThenReturnsToTheList()
{
    QFETCH(double, secondSaveAfter);
    QFETCH(double, backAfter);
    seedDefaultOptions(fixture_->container());
    // A note made at start and expiring at start + 7200, the 2 Hours interval; its expiry must
    // stay put when the option changes.
    fixture_->addNote(QStringLiteral("made before"), start, start + 7200);
    showList();
    QVERIFY(openEditor(QStringLiteral("2 Hours")));
    // Held past the editor's life, to check the in-memory option at the end.
    const std::shared_ptr<ExpirationOption> option = editor_->expirationOption();
    DiagnosticLines output;

    setName(QStringLiteral("Fortnight"));
    // 14 × 86400 = 1209600; Hours is reset from the loaded 2.
    child<WheelPicker>("daysPicker")->setValue(14);
    child<WheelPicker>("hoursPicker")->setValue(0);
    QTest::mouseClick(child<QPushButton>("saveButton"), Qt::LeftButton);

    QVERIFY(editor_->showSuccessMessage());
    QVERIFY(editor_->findChild<QWidget*>(QStringLiteral("successBanner"))->isVisible());
    // The list behind already shows the new name in its new place.
    QCOMPARE(rowNames(), (QStringList{QStringLiteral("1 Day"), QStringLiteral("1 Week"),
                                      QStringLiteral("Fortnight")}));

    // The main queue's due times follow real time as well as the clock: what the file holds is
    // checked once the timing has been, so that slow reads cannot make a return due early.
    double elapsed = 0;
    // A second save at 1 s renames again; its own return would fall due at 3 s.
    if (secondSaveAfter > 0) {
        fixture_->clock().advance(secondSaveAfter);
        elapsed += secondSaveAfter;
        setName(QStringLiteral("Two Weeks"));
        QTest::mouseClick(child<QPushButton>("saveButton"), Qt::LeftButton);
        QVERIFY(editor_->showSuccessMessage());
    }
    // Back at 1 s leaves the editor before its return at 2 s; five more seconds show that return
    // leaves the list on top.
    if (backAfter > 0) {
        fixture_->clock().advance(backAfter);
        elapsed += backAfter;
        goBack();
        QCOMPARE(top(), list());
        // The editor is deleted after the pop, so QTRY waits for the QPointer to become null.
        QTRY_VERIFY(!editor_);
        fixture_->clock().advance(5.0);
        QCOMPARE(top(), list());
    } else {
        // Brings time to 1.9 s after the first save: the banner still shows and the editor stays.
        fixture_->clock().advance(1.9 - elapsed);
        QVERIFY(editor_->showSuccessMessage());
        QCOMPARE(top(), editor());
        // At 2.0 s the first save's return pops the editor; the banner is off or the editor
        // already gone.
        fixture_->clock().advance(0.1);
        QVERIFY(!editor_ || !editor_->showSuccessMessage());
        QCOMPARE(top(), list());
        // The second save's return, if any, finds the editor off the stack.
        fixture_->clock().advance(2.0);
        QCOMPARE(top(), list());
        QTRY_VERIFY(!editor_);
    }

    const QString name =
        secondSaveAfter > 0 ? QStringLiteral("Two Weeks") : QStringLiteral("Fortnight");
    QCOMPARE(rowNames(), (QStringList{QStringLiteral("1 Day"), QStringLiteral("1 Week"), name}));
    QCOMPARE(storedOptions(),
             (QStringList{QStringLiteral("1 Day@86400"), QStringLiteral("1 Week@604800"),
                          name + QStringLiteral("@1209600")}));
    // Notes made before keep their date; those composed from now on read the new interval.
    QCOMPARE(fixture_->raw().value(QStringLiteral("SELECT expirationDate FROM Note")).toDouble(),
             start + 7200);
    // The same option object holds the new interval, though the editor that changed it is gone.
    QCOMPARE(option->timeInterval(), std::optional(1209600.0));
    // Settings root plus the list: the editor left exactly once.
    QCOMPARE(stack_->depth(), 2);
    QVERIFY(list_->isOnDisplay());
    QCOMPARE(output.lines(), QStringList());
    QVERIFY(!context().hasChanges());
}

void ExpirationOptionsViewTest::failedSaveKeepsTheEditorOpenAndTheChangePending_data()
{
    QTest::addColumn<FaultInjectingVfs::Fault>("fault");
    QTest::addColumn<bool>("savedJustBefore");
    QTest::addColumn<QString>("reason");

    // Each fault's reason is appended to the save error line after a fixed prefix.
    QTest::newRow("disk full") << FaultInjectingVfs::Fault::DiskFull << false
                               << QStringLiteral("database or disk is full");
    QTest::newRow("write error") << FaultInjectingVfs::Fault::WriteError << false
                                 << QStringLiteral("disk I/O error");
    // The earlier save's return must not take away an editor whose latest save failed.
    QTest::newRow("disk full a second after a save")
        << FaultInjectingVfs::Fault::DiskFull << true << QStringLiteral("database or disk is full");
}

void ExpirationOptionsViewTest::failedSaveKeepsTheEditorOpenAndTheChangePending()
{
    QFETCH(FaultInjectingVfs::Fault, fault);
    QFETCH(bool, savedJustBefore);
    QFETCH(QString, reason);
    seedDefaultOptions(fixture_->container());
    showList();
    QVERIFY(openEditor(QStringLiteral("1 Day")));
    const std::shared_ptr<ExpirationOption> option = editor_->expirationOption();
    QPushButton* save = child<QPushButton>("saveButton");
    QLabel* saveError = child<QLabel>("saveError");
    DiagnosticLines output;

    // A successful save one second before; its return is due at 2 s, which the 3 s advance below
    // passes.
    if (savedJustBefore) {
        setName(QStringLiteral("A Day"));
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(editor_->showSuccessMessage());
        fixture_->clock().advance(1.0);
    }
    setName(QStringLiteral("One Day"));
    child<WheelPicker>("hoursPicker")->setValue(6);
    // Faults start here, after the edits, so only the save's writes fail.
    fixture_->vfs().inject(fault);
    QTest::mouseClick(save, Qt::LeftButton);

    // Confirms the save actually reached the file system.
    QVERIFY(fixture_->vfs().failuresInjected() > 0);
    QVERIFY(!editor_->showSuccessMessage());
    QVERIFY(saveError->isVisible());
    const QString line = QStringLiteral("The changes could not be saved: ") + reason;
    QCOMPARE(saveError->text(), line);
    QCOMPARE(saveError->accessibleName(), line);
    QCOMPARE(editor_->saveErrorText(), line);
    // 3 s passes any return due from a save; the editor stays because its latest save failed.
    fixture_->clock().advance(3.0);
    QCOMPARE(top(), editor());
    QCOMPARE(child<QLineEdit>("nameField")->text(), QStringLiteral("One Day"));
    // One day plus 6 hours = 108000 s, read from the editor.
    QCOMPARE(editor_->totalSeconds(), qint64(86400 + 6 * 3600));
    // Pending, not rolled back; the file still has what was there before.
    QVERIFY(context().hasChanges());
    QCOMPARE(option->name(), QStringLiteral("One Day"));
    QCOMPARE(option->timeInterval(), std::optional(86400.0 + 6 * 3600));
    // The file keeps the last saved name with the untouched 86400 interval.
    const QString before = savedJustBefore ? QStringLiteral("A Day") : QStringLiteral("1 Day");
    QVERIFY(storedOptions().contains(before + QStringLiteral("@86400")));
    QCOMPARE(output.lines(), QStringList());

    // Once the disk has room again, Save writes the change, and the reason goes.
    fixture_->vfs().clear();
    // The same pending change is saved, and the file shows One Day@108000.
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(!context().hasChanges());
    QVERIFY(storedOptions().contains(QStringLiteral("One Day@108000")));
    QVERIFY(!saveError->isVisible());
    QVERIFY(editor_->saveErrorText().isEmpty());
    QVERIFY(editor_->showSuccessMessage());
    fixture_->clock().advance(2.0);
    QCOMPARE(top(), list());
    // One Day at 108000 s sorts between 2 Hours and 1 Week.
    QCOMPARE(rowNames(), (QStringList{QStringLiteral("2 Hours"), QStringLiteral("One Day"),
                                      QStringLiteral("1 Week")}));
    QCOMPARE(output.lines(), QStringList());
}

void ExpirationOptionsViewTest::errorLinesAndBannerAreAnnounced()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("Announcements reach only a real accessibility bus; CTest runs this function "
              "again through run-with-accessibility-bus.sh");
    // The handler is installed before activation; cleanup removes it and turns accessibility off.
    QAccessible::installUpdateHandler(recordAnnouncement);
    QAccessible::setActive(true);
    // The bridge turns on once the accessibility bus has answered.
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    addOption({QStringLiteral("2 Hours"), 7200});
    showList();
    QVERIFY(openEditor(QStringLiteral("2 Hours")));
    // Clears alerts raised while the list and editor appeared, so counts start at the first edit.
    announcements.clear();
    QLineEdit* field = child<QLineEdit>("nameField");
    QPushButton* save = child<QPushButton>("saveButton");

    setName(QString());
    QCOMPARE(announcements, QStringList{QStringLiteral("nameError")});
    // A line already up is not announced again with every key.
    typeKeys(field, QStringLiteral(" "));
    QCOMPARE(announcements.size(), 1);
    // With Minutes at 0, Hours at 0 makes the interval zero, raising the interval error as the
    // second alert.
    child<WheelPicker>("hoursPicker")->setValue(0);
    QCOMPARE(announcements.last(), QStringLiteral("intervalError"));
    // Fixing both errors raises nothing new, so two alerts in all.
    child<WheelPicker>("minutesPicker")->setValue(1);
    typeKeys(field, QStringLiteral("x"));
    QCOMPARE(announcements.size(), 2);

    // Each failed press is said again, even with the line still up.
    fixture_->vfs().inject(FaultInjectingVfs::Fault::DiskFull);
    // The first failed save raises the save error alert.
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(announcements.last(), QStringLiteral("saveError"));
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(announcements.filter(QStringLiteral("saveError")).size(), 2);
    fixture_->vfs().clear();
    // With faults cleared, the success banner is the last alert.
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(announcements.last(), QStringLiteral("successBanner"));
}

// Creates the application and runs each slot with its data rows.
QTEST_MAIN(ExpirationOptionsViewTest)
#include "tst_ExpirationOptionsView.moc"
