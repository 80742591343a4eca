/*
 * Qt Test checks for the accent colour options list and its editor, run against a fresh
 * StoreFixture seeded with the default options for each test. showList puts a ColorOptionsView
 * into a NavigationStack and attaches an item-model tester to the list's model. The helpers find
 * rows by their exact primary text and open the editor either by clicking a row or through the add
 * button's sheet. The stored state is read back through raw SQL, so checks see what reached the
 * file rather than what the context holds. The fixture's clock drives the two-second banner and
 * sheet timings, and its fault-injecting file layer makes saves fail on demand.
 */
#include "model/OptionDefaults.h"
#include "model/AccentColorOption.h"
#include "model/ModelContext.h"
#include "model/Seeding.h"
#include "platform/Contrast.h"
#include "platform/NavigationStack.h"
#include "platform/Sheet.h"
#include "platform/Switch.h"
#include "settings/AccentTheme.h"
#include "settings/ColorOptionRow.h"
#include "settings/ColorOptionsView.h"
#include "settings/EditColorOptionsView.h"
#include "settings/HexColor.h"
#include "platform/SuccessBanner.h"
#include "support/RawStore.h"
#include "support/DiagnosticLines.h"
#include "support/FaultInjectingVfs.h"
#include "support/StoreFixture.h"
#include "support/UserInput.h"

#include <QAbstractAnimation>
#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace {

// Selects how rowsAreDeletedExceptTheDefaultPair asks for a deletion: the Delete key, Backspace,
// or the row's context menu.
enum class Deletion { DeleteKey, Backspace, ContextMenu };

// The objects screen readers were alerted to, by object name.
QStringList announcements;

// Installed as the accessibility update handler in errorLinesAndBannerAreAnnounced. Only Alert
// events that carry an object are recorded, so focus and value updates never reach announcements.
void recordAnnouncement(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::Alert && event->object())
        announcements << event->object()->objectName();
}

QColor colorOf(const QString& hex)
{
    // Dereferences the parsed result without a check, so callers must pass a text that parses as a
    // colour.
    return *HexColor::colorFromHex(hex);
}

QColor colorOf(const char* hex)
{
    return colorOf(QString::fromLatin1(hex));
}

// How many pixels of `image` are within `tolerance` of `color` in every channel.
int pixelsNear(const QImage& image, const QColor& color, int tolerance = 6)
{
    // Alpha is ignored; only red, green and blue are compared. With the default tolerance of 6, a
    // pixel (0xB6, 0x10, 0x20) still counts for (0xB0, 0x10, 0x20), because 6 <= 6.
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

// Replaces the text of `field` the way a user does: select all, erase, type.
void replaceText(QLineEdit* field, const QString& text)
{
    // Ctrl+A makes the single Backspace clear the whole field. typeKeys then enters one character
    // at a time, so the editor checks the text after every key as it would for a user. An empty
    // text leaves the field erased.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    typeKeys(field, text);
}

} // namespace

// Registering these types lets them serve as data-table columns for addColumn and QFETCH.
Q_DECLARE_METATYPE(Deletion)
Q_DECLARE_METATYPE(FaultInjectingVfs::Fault)

class ColorOptionsViewTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before, and cleanup after, every test function and every data row. Each
    // row therefore gets its own store and theme.
    void init();
    void cleanup();

    // The list
    void listShowsEveryOptionInTextOrderWithTheCurrentMarked();
    void rowPaintsItsColours_data();
    void rowPaintsItsColours();
    void rowsFollowTheStoreAsItChanges();
    void tabFollowsTheRowsAsShown();
    void cleanUpMergesPairsThatDifferOnlyInCase_data();
    void cleanUpMergesPairsThatDifferOnlyInCase();
    void cleanUpRunsAgainOnReturnFromTheEditor();
    void rowsAreDeletedExceptTheDefaultPair_data();
    void rowsAreDeletedExceptTheDefaultPair();
    void deletingASetOfRowsKeepsTheDefaultPair();
    void deletingTheCurrentOptionKeepsTheThemeColours();
    void deletionThatFailsToSaveStaysPending();

    // The editor
    void editorChecksTheTextsAsTheUserTypes_data();
    void editorChecksTheTextsAsTheUserTypes();
    void newOptionSheetStartsWithTheDefaultPair();
    void storedDefaultPairOpensReadOnlyAndCanBecomeCurrent();
    void typingTheDefaultPairIntoAnotherOptionIsADuplicate();
    void secondSaveInTheClosingSheetChangesNothing();
    void savingAsCurrentRecoloursEveryScreen();
    void switchingCurrentOffLeavesNoOptionCurrent();
    void unchangedOptionSavesAgainAndAgain();
    void cancelClosesTheSheetWithoutWriting();
    void saveClosesTheSheetTwoSecondsLater();
    void failedSaveKeepsTheSheetOpenWithItsReason_data();
    void failedSaveKeepsTheSheetOpenWithItsReason();
    void everyControlAndLineHasAnAccessibleName();
    void errorLinesAndBannerAreAnnounced();

private:
    ModelContext& context() { return fixture_->context(); }
    // Saves at once, so the new option is in the context and in the file, with a fresh id each
    // time.
    std::shared_ptr<AccentColorOption> addOption(const QString& primary, const QString& secondary,
                                                 bool isCurrent = false);
    // Matches the primary text exactly, with letter case and blanks counted. It returns the first
    // option fetched that matches, or nullptr when none does.
    std::shared_ptr<AccentColorOption> optionWithPrimary(const QString& primary);
    // Marks only the option with `primary` as current, in the store and in the theme.
    void makeCurrent(const QString& primary);
    void showList();
    ColorOptionRow* row(const QString& primary) const;
    QStringList rowNames() const;
    EditColorOptionsView* openEditor(const QString& primary);
    EditColorOptionsView* openNewOptionSheet();
    void goBack();
    QString shownTitle(const QWidget* stack) const;
    // A null editor, such as a closed QPointer, yields nullptr instead of crashing. Callers that
    // dereference the result still need the child to exist.
    template <class T>
    static T* child(const QWidget* editor, const char* name)
    {
        return editor ? editor->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    static void clickSave(const QWidget* editor);
    // The stored pairs, in the order they were written.
    QList<QVariantList> storedPairs() const;
    QStringList storedCurrent() const;

    // Each test rebuilds every field. The list is owned by window_, so list_ is a QPointer that
    // turns null when the window goes.
    std::unique_ptr<StoreFixture> fixture_;
    std::unique_ptr<AccentTheme> theme_;
    std::unique_ptr<NavigationStack> window_;
    std::unique_ptr<QAbstractItemModelTester> tester_;
    QPointer<ColorOptionsView> list_;
};

void ColorOptionsViewTest::init()
{
    fixture_ = std::make_unique<StoreFixture>();
    // Every test starts from the seeded four: #00AECF/#C6F6FF marked current, then #4A4AFF,
    // #4AFF4A and #FF4A4A with their light partners.
    seedDefaultOptions(fixture_->container());
    theme_ = std::make_unique<AccentTheme>();
}

void ColorOptionsViewTest::cleanup()
{
    // Removes the handler and turns accessibility off, so the next test records no announcements.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::setActive(false);
    announcements.clear();
    // The teardown goes in reverse order of dependency. The model tester watches a model inside
    // the list, the list was built with a reference to the theme, and all of them use the
    // fixture's context, so the fixture goes last.
    tester_.reset();
    window_.reset(); // takes an open sheet with it
    theme_.reset();
    fixture_.reset();
}

std::shared_ptr<AccentColorOption>
ColorOptionsViewTest::addOption(const QString& primary, const QString& secondary, bool isCurrent)
{
    auto option =
        std::make_shared<AccentColorOption>(QUuid::createUuid(), primary, secondary, isCurrent);
    context().insert(option);
    context().save();
    return option;
}

std::shared_ptr<AccentColorOption> ColorOptionsViewTest::optionWithPrimary(const QString& primary)
{
    for (const auto& option : context().fetch<AccentColorOption>()) {
        if (option->primaryColorHex() == primary)
            return option;
    }
    return nullptr;
}

void ColorOptionsViewTest::makeCurrent(const QString& primary)
{
    // Every option's flag is rewritten, so any earlier current mark is cleared before the save.
    for (const auto& option : context().fetch<AccentColorOption>())
        option->setIsCurrent(option->primaryColorHex() == primary);
    context().save();
    const auto option = optionWithPrimary(primary);
    // Dereferences the found option and both parsed colours without a check, so primary must be
    // stored and both of its texts must be valid colours.
    theme_->setPrimary_color(*HexColor::colorFromHex(option->primaryColorHex()));
    theme_->setSecondary_color(*HexColor::colorFromHex(option->secondaryColorHex()));
}

void ColorOptionsViewTest::tabFollowsTheRowsAsShown()
{
    showList();
    // Focuses the first row, then presses Tab once per row and records each focused row's name.
    // The loop is bounded by the row count and stops as soon as focus leaves the rows, so it
    // cannot run on forever.
    const auto tabThroughRows = [this] {
        QStringList reached;
        list_->rows().front()->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < list_->rows().size(); ++i) {
            auto* focused = qobject_cast<ColorOptionRow*>(QApplication::focusWidget());
            if (!focused)
                break;
            reached << focused->accessibleName();
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        return reached;
    };
    QCOMPARE(tabThroughRows(), rowNames());

    // Added later, shown between the others.
    addOption(QStringLiteral("#8000ff"), QStringLiteral("#e0c0ff"));
    // Five rows: the four seeded options plus the new one.
    QCOMPARE(rowNames().size(), 5);
    QTRY_VERIFY(row(QStringLiteral("#8000ff"))->isVisible());
    QCOMPARE(tabThroughRows(), rowNames());

    // Changed so that it moves to the end, and another one gone.
    optionWithPrimary(QStringLiteral("#4A4AFF"))->setPrimaryColorHex(QStringLiteral("#FFFFFF"));
    context().deleteRecord(optionWithPrimary(QStringLiteral("#4AFF4A")));
    context().save();
    // #FFFFFF sorts after every other primary, and the deleted option leaves four rows. The tab
    // order must follow the rows again.
    QCOMPARE(rowNames().size(), 4);
    QCOMPARE(tabThroughRows(), rowNames());
}

void ColorOptionsViewTest::showList()
{
    // The NavigationStack takes ownership of the list. From here on, the model tester checks the
    // model's consistency through every later change.
    list_ = new ColorOptionsView(context(), *theme_);
    tester_ = std::make_unique<QAbstractItemModelTester>(list_->colorOptions().model());
    window_ = std::make_unique<NavigationStack>(list_);
    window_->resize(420, 640);
    window_->show();
    window_->activateWindow();
    // Keyboard focus and Tab only work in the active window. A QVERIFY failure inside this helper
    // returns from the helper only; the test itself goes on.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

ColorOptionRow* ColorOptionsViewTest::row(const QString& primary) const
{
    for (ColorOptionRow* candidate : list_->rows()) {
        if (candidate->option()->primaryColorHex() == primary)
            return candidate;
    }
    return nullptr;
}

QStringList ColorOptionsViewTest::rowNames() const
{
    // Row names read "primary, secondary", with ", current" added for a current option, as the
    // checks below show.
    QStringList names;
    for (const ColorOptionRow* candidate : list_->rows())
        names << candidate->accessibleName();
    return names;
}

EditColorOptionsView* ColorOptionsViewTest::openEditor(const QString& primary)
{
    ColorOptionRow* target = row(primary);
    if (!target)
        return nullptr;
    // Clicking a row pushes its editor onto window_. The cast yields null if the click pushed
    // anything else or nothing at all.
    QTest::mouseClick(target, Qt::LeftButton);
    return qobject_cast<EditColorOptionsView*>(window_->topScreen());
}

EditColorOptionsView* ColorOptionsViewTest::openNewOptionSheet()
{
    // The add button opens a sheet that the list holds. The new-option editor is the root of the
    // sheet's own navigation stack, not of window_. Any missing piece yields nullptr.
    auto* add = window_->findChild<QToolButton*>(QStringLiteral("addButton"));
    if (!add)
        return nullptr;
    QTest::mouseClick(add, Qt::LeftButton);
    Sheet* sheet = list_->addColorSheet();
    if (!sheet || !QTest::qWaitForWindowExposed(sheet))
        return nullptr;
    return qobject_cast<EditColorOptionsView*>(sheet->navigationStack()->rootScreen());
}

void ColorOptionsViewTest::goBack()
{
    // There is no null check on the back button, so this helper only works while a screen is
    // pushed.
    QTest::mouseClick(window_->findChild<QToolButton*>(QStringLiteral("backButton")),
                      Qt::LeftButton);
}

QString ColorOptionsViewTest::shownTitle(const QWidget* stack) const
{
    const auto* title = stack->findChild<QLabel*>(QStringLiteral("navigationTitle"));
    // Yields an empty string when the stack shows no title label.
    return title ? title->text() : QString();
}

void ColorOptionsViewTest::clickSave(const QWidget* editor)
{
    // A QVERIFY failure here returns only from this helper. Clicking a disabled Save does nothing,
    // which the tests rely on.
    auto* save = child<QPushButton>(editor, "saveButton");
    QVERIFY(save);
    QTest::mouseClick(save, Qt::LeftButton);
}

QList<QVariantList> ColorOptionsViewTest::storedPairs() const
{
    // The file is read directly, bypassing the context, so changes that were not saved do not show
    // here. rowid order follows insertion order.
    return fixture_->raw().rows(QStringLiteral(
        "SELECT primaryColorHex, secondaryColorHex FROM AccentColorOption ORDER BY rowid"));
}

QStringList ColorOptionsViewTest::storedCurrent() const
{
    return fixture_->raw().texts(QStringLiteral(
        "SELECT primaryColorHex FROM AccentColorOption WHERE isCurrent ORDER BY rowid"));
}

// --- The list ---

void ColorOptionsViewTest::listShowsEveryOptionInTextOrderWithTheCurrentMarked()
{
    // Shows that the seeded options are listed sorted by primary text and that only the default
    // pair is marked current.
    showList();

    QCOMPARE(shownTitle(window_.get()), QStringLiteral("Color Options"));
    QCOMPARE(rowNames(),
             (QStringList{QStringLiteral("#00AECF, #C6F6FF, current"),
                          QStringLiteral("#4A4AFF, #CACAFF"), QStringLiteral("#4AFF4A, #CAFFCA"),
                          QStringLiteral("#FF4A4A, #FFCACA")}));
    auto* add = window_->findChild<QToolButton*>(QStringLiteral("addButton"));
    QVERIFY(add && add->isVisible());
    QCOMPARE(add->accessibleName(), QStringLiteral("Add"));
    QCOMPARE(add->toolTip(), QStringLiteral("New Color"));
    // The rows stand one under another in list order.
    const QList<ColorOptionRow*> rows = list_->rows();
    // Each row must sit lower than the one before it, so the layout order matches rows().
    for (int index = 1; index < rows.size(); ++index)
        QVERIFY(rows[index]->y() > rows[index - 1]->y());
}

void ColorOptionsViewTest::rowPaintsItsColours_data()
{
    QTest::addColumn<QString>("primary");
    QTest::addColumn<QString>("secondary");
    QTest::addColumn<bool>("isCurrent");
    QTest::addColumn<QColor>("primaryCircle");
    QTest::addColumn<QColor>("secondaryCircle");

    QTest::newRow("two colours, current")
        << QStringLiteral("#B01020") << QStringLiteral("#20B010") << true
        << QColor(0xB0, 0x10, 0x20) << QColor(0x20, 0xB0, 0x10);
    // Blanks around a text are ignored when painting, though the stored text keeps them.
    QTest::newRow("texts with blanks are read as colours")
        << QStringLiteral(" #B01020 ") << QStringLiteral("#20B010 ") << false
        << QColor(0xB0, 0x10, 0x20) << QColor(0x20, 0xB0, 0x10);
    // Blue, and blue at half strength over the white row.
    QTest::newRow("texts that are no colours")
        << QStringLiteral("red") << QStringLiteral("#12") << false << QColor(0, 122, 255)
        << QColor(127, 188, 255);
}

void ColorOptionsViewTest::rowPaintsItsColours()
{
    QFETCH(QString, primary);
    QFETCH(QString, secondary);
    QFETCH(bool, isCurrent);
    QFETCH(QColor, primaryCircle);
    QFETCH(QColor, secondaryCircle);
    // The option is added not current; makeCurrent is applied only for flagged rows, which also
    // clears the seeded default's mark.
    addOption(primary, secondary);
    if (isCurrent)
        makeCurrent(primary);
    showList();

    ColorOptionRow* painted = row(primary);
    QVERIFY(painted);
    // The pointer rests on the bar, so no row is shaded as hovered.
    QTest::mouseMove(window_->findChild<QLabel*>(QStringLiteral("navigationTitle")));
    // The pointer leaves the row asynchronously, so the hover state is polled.
    QTRY_VERIFY(!painted->underMouse());
    // The row as the window shows it, over the group it lies on.
    const QImage image =
        window_->grab(QRect(painted->mapTo(window_.get(), QPoint()), painted->size())).toImage();
    // A 20-point circle covers some 314 pixels; its antialiased rim is left out of the count.
    const qreal scale = image.devicePixelRatio() * image.devicePixelRatio();
    // With a device pixel ratio of 2, the threshold becomes 250 × 4 = 1000 pixels for each circle.
    QVERIFY2(pixelsNear(image, primaryCircle) >= 250 * scale,
             qPrintable(QString::number(pixelsNear(image, primaryCircle))));
    QVERIFY2(pixelsNear(image, secondaryCircle) >= 250 * scale,
             qPrintable(QString::number(pixelsNear(image, secondaryCircle))));
    // The checkmark's green, as dark as the row's background needs for it to be seen.
    const QColor green = Contrast::readableOn(QColor(52, 199, 89),
                                              painted->palette().color(QPalette::Base), 3.0);
    // More than 100 pixels near the checkmark colour means a checkmark was drawn. The match must
    // agree with isCurrent either way, so a row that is not current must show none.
    QCOMPARE(pixelsNear(image, green) > 100, isCurrent);
    // The texts exactly as stored, the secondary one under the primary one.
    QCOMPARE(painted->accessibleName(),
             isCurrent ? primary + QStringLiteral(", ") + secondary + QStringLiteral(", current")
                       : primary + QStringLiteral(", ") + secondary);
}

void ColorOptionsViewTest::rowsFollowTheStoreAsItChanges()
{
    showList();
    // A QPointer to this row lets the test prove later that the same widget survived the
    // reordering.
    QPointer<ColorOptionRow> seededRed = row(QStringLiteral("#FF4A4A"));

    // A new option takes its place in the order at once, before any save.
    auto option = std::make_shared<AccentColorOption>(
        QUuid::createUuid(), QStringLiteral("#7A7A7A"), QStringLiteral("#EEEEEE"), false);
    context().insert(option);
    // The list follows the context before any save. #7A7A7A sorts after #4AFF4A and before
    // #FF4A4A, so it lands at index 3.
    QCOMPARE(rowNames().at(3), QStringLiteral("#7A7A7A, #EEEEEE"));

    // A changed text moves its row; a changed mark shows on it.
    option->setPrimaryColorHex(QStringLiteral("#000001"));
    option->setIsCurrent(true);
    // #000001 sorts before #00AECF. Both show current, because setting one flag on an option does
    // not clear another option's flag.
    QCOMPARE(rowNames().at(0), QStringLiteral("#000001, #EEEEEE, current"));
    QCOMPARE(rowNames().at(1), QStringLiteral("#00AECF, #C6F6FF, current"));
    // #FFFFFF sorts after #FF4A4A, because F comes after 4, so the changed option moves to the
    // end.
    optionWithPrimary(QStringLiteral("#4AFF4A"))->setPrimaryColorHex(QStringLiteral("#FFFFFF"));
    QCOMPARE(rowNames().last(), QStringLiteral("#FFFFFF, #CAFFCA"));
    // Rows are moved, not made anew.
    QCOMPARE(row(QStringLiteral("#FF4A4A")), seededRed.data());

    context().deleteRecord(option);
    context().save();
    QCOMPARE(rowNames(),
             (QStringList{QStringLiteral("#00AECF, #C6F6FF, current"),
                          QStringLiteral("#4A4AFF, #CACAFF"), QStringLiteral("#FF4A4A, #FFCACA"),
                          QStringLiteral("#FFFFFF, #CAFFCA")}));
    // rows() drops the deleted option at once, but its widget is destroyed only later, so the
    // child count is polled.
    QTRY_COMPARE(list_->findChildren<ColorOptionRow*>().size(), 4);
    // The layout shows the rows in the same order.
    const QList<ColorOptionRow*> rows = list_->rows();
    // Lets the layout apply the new positions before the y values are compared.
    QCoreApplication::processEvents();
    for (int index = 1; index < rows.size(); ++index)
        QVERIFY(rows[index]->y() > rows[index - 1]->y());
}

void ColorOptionsViewTest::cleanUpMergesPairsThatDifferOnlyInCase_data()
{
    QTest::addColumn<QString>("copyPrimary");
    QTest::addColumn<QString>("copySecondary");
    QTest::addColumn<bool>("copyFirst");
    // kept lists the stored texts that contain 00aecf in any letter case, sorted by their text, as
    // the query below returns them.
    QTest::addColumn<QStringList>("kept");

    QTest::newRow("lower-case copy after the seeded pair")
        << QStringLiteral("#00aecf") << QStringLiteral("#c6f6ff") << false
        << QStringList{QStringLiteral("#00AECF/#C6F6FF")};
    // The seeded pair comes first in the store's order, whichever arrived first.
    QTest::newRow("lower-case copy before the seeded pair")
        << QStringLiteral("#00aecf") << QStringLiteral("#c6f6ff") << true
        << QStringList{QStringLiteral("#00AECF/#C6F6FF")};
    QTest::newRow("mixed case, one text only")
        << QStringLiteral("#00AECF") << QStringLiteral("#c6F6fF") << false
        << QStringList{QStringLiteral("#00AECF/#C6F6FF")};
    // A trailing blank makes a different text, so both pairs stay. The blank (0x20) sorts before
    // the slash (0x2F), so the copy with the blank comes first.
    QTest::newRow("white space still counts")
        << QStringLiteral("#00AECF ") << QStringLiteral("#C6F6FF") << false
        << QStringList{QStringLiteral("#00AECF /#C6F6FF"), QStringLiteral("#00AECF/#C6F6FF")};
}

void ColorOptionsViewTest::cleanUpMergesPairsThatDifferOnlyInCase()
{
    QFETCH(QString, copyPrimary);
    QFETCH(QString, copySecondary);
    QFETCH(bool, copyFirst);
    QFETCH(QStringList, kept);
    // To store the copy first, every option is deleted and the seeding record is cleared, so
    // seeding runs again and writes the default pair after the copy.
    if (copyFirst) {
        // The copy arrives in the store before the seeded pair does.
        const auto all = context().fetch<AccentColorOption>();
        context().deleteRecords(
            std::vector<std::shared_ptr<PersistentModel>>(all.begin(), all.end()));
        context().save();
        // ...as in a store that no seeding had written to yet.
        RawStore::edit(fixture_->store().path(), QStringLiteral("DELETE FROM SeededDefault"));
        addOption(copyPrimary, copySecondary);
        seedAccentColorOptions(context(), fixture_->container().seedingMemory());
    } else {
        addOption(copyPrimary, copySecondary);
    }
    // The start-up clean-up, which minds letter case, keeps both.
    removeDuplicateAccentColorOptions(context());
    // Five rows: the four seeded pairs plus the copy.
    QCOMPARE(storedPairs().size(), 5);

    // Showing the list runs the merge that ignores letter case.
    showList();

    const QStringList stored = fixture_->raw().texts(
        QStringLiteral("SELECT primaryColorHex || '/' || secondaryColorHex FROM AccentColorOption "
                       "WHERE lower(primaryColorHex) LIKE '%00aecf%' ORDER BY 1"));
    // Whichever pair arrived first, only the pair in upper case as seeded survives.
    QCOMPARE(stored, kept);
    // The merge leaves nothing pending, so its deletions have been saved.
    QVERIFY(!context().hasChanges());
    // The other three seeded pairs plus whatever 00AECF pairs survived.
    QCOMPARE(list_->rows().size(), 3 + kept.size());
}

void ColorOptionsViewTest::cleanUpRunsAgainOnReturnFromTheEditor()
{
    showList();
    QPointer<EditColorOptionsView> editor = openEditor(QStringLiteral("#FF4A4A"));
    QVERIFY(editor);

    // A copy arrives while the editor is open, as one from another device would.
    addOption(QStringLiteral("#ff4a4a"), QStringLiteral("#FFCACA"));
    // While the editor is open, no merge runs, so the lower-case copy appears as a fifth row.
    QCOMPARE(list_->rows().size(), 5);

    goBack();
    // The editor is destroyed later, so its QPointer is polled until it goes null.
    QTRY_VERIFY(!editor);
    QCOMPARE(list_->rows().size(), 4);
    // Only the seeded text in upper case survives the merge that runs when the list comes back.
    QCOMPARE(
        fixture_->raw().texts(QStringLiteral("SELECT primaryColorHex FROM AccentColorOption WHERE "
                                             "lower(primaryColorHex) = '#ff4a4a'")),
        QStringList{QStringLiteral("#FF4A4A")});
}

void ColorOptionsViewTest::rowsAreDeletedExceptTheDefaultPair_data()
{
    QTest::addColumn<QString>("primary");
    QTest::addColumn<Deletion>("deletion");
    // deleted says whether the row should go. The seeded default pair refuses every one of the
    // three ways.
    QTest::addColumn<bool>("deleted");

    QTest::newRow("Delete key") << QStringLiteral("#FF4A4A") << Deletion::DeleteKey << true;
    QTest::newRow("Backspace") << QStringLiteral("#4AFF4A") << Deletion::Backspace << true;
    QTest::newRow("context menu") << QStringLiteral("#4A4AFF") << Deletion::ContextMenu << true;
    QTest::newRow("Delete key on the default pair")
        << QStringLiteral("#00AECF") << Deletion::DeleteKey << false;
    QTest::newRow("Backspace on the default pair")
        << QStringLiteral("#00AECF") << Deletion::Backspace << false;
    QTest::newRow("context menu on the default pair")
        << QStringLiteral("#00AECF") << Deletion::ContextMenu << false;
    // Only the pair exactly as seeded is protected.
    QTest::newRow("default pair with a blank")
        << QStringLiteral(" #00AECF") << Deletion::DeleteKey << true;
}

void ColorOptionsViewTest::rowsAreDeletedExceptTheDefaultPair()
{
    QFETCH(QString, primary);
    QFETCH(Deletion, deletion);
    QFETCH(bool, deleted);
    // The extra pair with a leading blank exists so the last data row has a target. Every row
    // therefore starts with five options.
    addOption(QStringLiteral(" #00AECF"), QStringLiteral("#C6F6FF"));
    showList();
    // output gathers diagnostic lines from here on, and the test requires that none appear.
    DiagnosticLines output;
    const int rowsBefore = list_->rows().size();
    const int storedBefore = storedPairs().size();
    ColorOptionRow* target = row(primary);
    QVERIFY(target);
    // The index is kept so the test can check later which row receives focus after the deletion.
    const int position = list_->rows().indexOf(target);
    // The row needs focus for the key events to reach it.
    target->setFocus(Qt::TabFocusReason);
    QVERIFY(target->hasFocus());

    switch (deletion) {
    case Deletion::DeleteKey:
        QTest::keyClick(target, Qt::Key_Delete);
        break;
    case Deletion::Backspace:
        QTest::keyClick(target, Qt::Key_Backspace);
        break;
    case Deletion::ContextMenu: {
        const QPoint at = target->rect().center();
        // The event is sent directly, so no real right-click is needed. The menu that opens is
        // then polled through the active popup.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QCOMPARE(menu->actions().size(), 1);
        QAction* action = menu->actions().first();
        QCOMPARE(action->text(), QStringLiteral("Delete"));
        // Delete is the only entry. It is disabled for the protected default pair.
        QCOMPARE(action->isEnabled(), deleted);
        // The QPointer shows whether the click closed or destroyed the menu.
        const QPointer<QMenu> open(menu);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        // A greyed entry does nothing and leaves the menu up.
        QCOMPARE(open && open->isVisible(), !deleted);
        // A menu still open is closed, so it does not linger into the later checks.
        if (open)
            open->close();
        break;
    }
    }
    // Lets the confirmation alert appear before it is looked for.
    QCoreApplication::processEvents();
    // One key or a menu entry is too easily hit: the deletion is confirmed first.
    if (deleted) {
        // Before the answer, the row is still listed.
        QCOMPARE(list_->rows().size(), rowsBefore);
        auto* box = list_->findChild<QMessageBox*>(QStringLiteral("alert"));
        QVERIFY(box && box->isVisible());
        // The alert names the primary text trimmed. For " #00AECF" it shows "#00AECF".
        QVERIFY2(box->informativeText().contains(primary.trimmed()),
                 qPrintable(box->informativeText()));
        QVERIFY(answerAlert(list_, "alertDestructiveButton"));
        QCoreApplication::processEvents();
    }

    QCOMPARE(row(primary) == nullptr, deleted);
    QCOMPARE(list_->rows().size(), rowsBefore - (deleted ? 1 : 0));
    // The query compares exact text, so " #00AECF" and "#00AECF" are counted apart.
    QCOMPARE(fixture_->raw()
                 .value(QStringLiteral(
                            "SELECT count(*) FROM AccentColorOption WHERE primaryColorHex = '%1'")
                            .arg(primary))
                 .toInt(),
             deleted ? 0 : 1);
    QCOMPARE(storedPairs().size(), storedBefore - (deleted ? 1 : 0));
    // A confirmed deletion is saved at once and leaves nothing pending.
    QVERIFY(!context().hasChanges());
    QVERIFY(output.lines().isEmpty());
    // The keyboard stays in the list, on the row that took the deleted one's place.
    if (deleted) {
        const QList<ColorOptionRow*> rows = list_->rows();
        // Focus moves to the row now at the same index, or to the last row if the deleted row was
        // last. With five rows, deleting index 4 moves focus to index min(4, 3) = 3.
        QCOMPARE(window_->focusWidget(), rows.at(std::min<int>(position, rows.size() - 1)));
    }
}

void ColorOptionsViewTest::deletingASetOfRowsKeepsTheDefaultPair()
{
    addOption(QStringLiteral("#00aecf "), QStringLiteral("#C6F6FF"));
    showList();

    // Indexes 0 to 4 cover all five rows, and 17 lies past them. Only the exact seeded pair
    // survives, while the lower-case copy with a blank is removed.
    list_->deleteColorOptions({0, 1, 2, 3, 4, 17});

    QCOMPARE(rowNames(), QStringList{QStringLiteral("#00AECF, #C6F6FF, current")});
    QCOMPARE(storedPairs(),
             (QList<QVariantList>{{QStringLiteral("#00AECF"), QStringLiteral("#C6F6FF")}}));
}

void ColorOptionsViewTest::deletingTheCurrentOptionKeepsTheThemeColours()
{
    makeCurrent(QStringLiteral("#FF4A4A"));
    showList();
    // The spy proves the theme never announces a change during the deletion.
    QSignalSpy themeChanged(theme_.get(), &AccentTheme::changed);
    ColorOptionRow* current = row(QStringLiteral("#FF4A4A"));
    current->setFocus(Qt::TabFocusReason);

    QTest::keyClick(current, Qt::Key_Delete);
    QVERIFY(answerAlert(list_, "alertDestructiveButton"));

    QVERIFY(!row(QStringLiteral("#FF4A4A")));
    // Deleting the current option leaves no option current, yet the window keeps the colours it
    // already wears.
    QVERIFY(storedCurrent().isEmpty());
    QCOMPARE(themeChanged.count(), 0);
    QCOMPARE(theme_->primary_color(), colorOf("#FF4A4A"));
    QCOMPARE(theme_->secondary_color(), colorOf("#FFCACA"));
}

void ColorOptionsViewTest::deletionThatFailsToSaveStaysPending()
{
    showList();
    DiagnosticLines output;
    ColorOptionRow* target = row(QStringLiteral("#4AFF4A"));
    target->setFocus(Qt::TabFocusReason);

    // The fault is armed before the confirmation, so the save that follows the deletion fails.
    fixture_->vfs().inject(FaultInjectingVfs::Fault::WriteError);
    QTest::keyClick(target, Qt::Key_Delete);
    QVERIFY(answerAlert(list_, "alertDestructiveButton"));

    QVERIFY(fixture_->vfs().failuresInjected() > 0);
    // The row leaves the list even though the save failed. The deletion waits in the context, and
    // no diagnostic lines are written.
    QVERIFY(!row(QStringLiteral("#4AFF4A")));
    QVERIFY(context().hasChanges());
    QCOMPARE(storedPairs().size(), 4);
    QVERIFY(output.lines().isEmpty());

    // The next save that succeeds writes the deletion.
    fixture_->vfs().clear();
    // Any later save that succeeds writes the pending deletion.
    context().save();
    QCOMPARE(storedPairs().size(), 3);
    QCOMPARE(fixture_->raw()
                 .value(QStringLiteral("SELECT count(*) FROM AccentColorOption WHERE "
                                       "primaryColorHex = '#4AFF4A'"))
                 .toInt(),
             0);
}

// --- The editor ---

void ColorOptionsViewTest::editorChecksTheTextsAsTheUserTypes_data()
{
    QTest::addColumn<QString>("primary");
    QTest::addColumn<QString>("secondary");
    QTest::addColumn<bool>("primaryError");
    QTest::addColumn<bool>("secondaryError");
    QTest::addColumn<bool>("duplicateError");
    // canSave mirrors whether the Save button is enabled. The three error flags say which lines
    // are shown.
    QTest::addColumn<bool>("canSave");

    QTest::newRow("lower case") << QStringLiteral("#12ab9f") << QStringLiteral("#fedcba") << false
                                << false << false << true;
    QTest::newRow("blanks around, kept as typed")
        << QStringLiteral("  #123456 ") << QStringLiteral(" #ABCDEF") << false << false << false
        << true;
    // Only a # followed by exactly six hex digits is accepted. Eight digits, five digits, a
    // missing # or a letter beyond F each fail.
    QTest::newRow("8 digits") << QStringLiteral("#12345678") << QStringLiteral("#ABCDEF") << true
                              << false << false << false;
    QTest::newRow("no #") << QStringLiteral("123456") << QStringLiteral("#ABCDEF") << true << false
                          << false << false;
    QTest::newRow("5 digits") << QStringLiteral("#12345") << QStringLiteral("#ABCDEF") << true
                              << false << false << false;
    QTest::newRow("letter G") << QStringLiteral("#12345G") << QStringLiteral("#ABCDEF") << true
                              << false << false << false;
    QTest::newRow("character after the digits")
        << QStringLiteral("#123456") << QStringLiteral("#ABCDEF;") << false << true << false
        << false;
    // With both fields empty, both format lines show, but the duplicate line does not.
    QTest::newRow("both empty") << QString() << QString() << true << true << false << false;
    // The duplicate check ignores letter case and surrounding blanks, unlike the start-up
    // clean-up.
    QTest::newRow("seeded pair in lower case")
        << QStringLiteral("#ff4a4a") << QStringLiteral("#ffcaca") << false << false << true
        << false;
    QTest::newRow("seeded pair with blanks around")
        << QStringLiteral(" #4A4AFF ") << QStringLiteral("#CACAFF  ") << false << false << true
        << false;
    QTest::newRow("default pair in lower case")
        << QStringLiteral("#00aecf") << QStringLiteral("#c6f6ff") << false << false << true
        << false;
    // Each half exists in some stored pair, but only a whole pair counts as a repeat.
    QTest::newRow("halves of two pairs") << QStringLiteral("#FF4A4A") << QStringLiteral("#CAFFCA")
                                         << false << false << false << true;
}

void ColorOptionsViewTest::editorChecksTheTextsAsTheUserTypes()
{
    QFETCH(QString, primary);
    QFETCH(QString, secondary);
    QFETCH(bool, primaryError);
    QFETCH(bool, secondaryError);
    QFETCH(bool, duplicateError);
    QFETCH(bool, canSave);
    showList();
    QPointer<EditColorOptionsView> editor = openNewOptionSheet();
    QVERIFY(editor);

    replaceText(child<QLineEdit>(editor, "primaryHexField"), primary);
    replaceText(child<QLineEdit>(editor, "secondaryHexField"), secondary);

    QCOMPARE(child<QLabel>(editor, "primaryErrorLine")->isVisible(), primaryError);
    QCOMPARE(child<QLabel>(editor, "secondaryErrorLine")->isVisible(), secondaryError);
    QCOMPARE(child<QLabel>(editor, "duplicateErrorLine")->isVisible(), duplicateError);
    auto* save = child<QPushButton>(editor, "saveButton");
    QCOMPARE(save->isEnabled(), canSave);
    QCOMPARE(child<QLineEdit>(editor, "primaryHexField")->isEnabled(), true);

    // Save is clicked in every case. When it is disabled the click does nothing, which the branch
    // below confirms.
    clickSave(editor);
    if (!canSave) {
        // Nothing is written, nothing is pending, and the sheet stays.
        QCOMPARE(storedPairs().size(), 4);
        QVERIFY(!context().hasChanges());
        QVERIFY(!child<SuccessBanner>(editor, "successBanner")->isShown());
        // Three seconds is past the two-second close delay, and the sheet must still be open.
        fixture_->clock().advance(3);
        QVERIFY(editor && editor->isVisible());
        return;
    }
    // Stored exactly as typed, and listed so.
    QCOMPARE(fixture_->raw()
                 .value(QStringLiteral("SELECT count(*) FROM AccentColorOption WHERE "
                                       "primaryColorHex = '%1' AND secondaryColorHex = '%2'")
                            .arg(primary, secondary))
                 .toInt(),
             1);
    // Two seconds after a successful save the sheet closes. Its deletion is deferred, so the
    // QPointer is polled.
    fixture_->clock().advance(2.0);
    QTRY_VERIFY(!editor);
    QVERIFY(rowNames().contains(primary + QStringLiteral(", ") + secondary));
}

void ColorOptionsViewTest::newOptionSheetStartsWithTheDefaultPair()
{
    showList();
    QPointer<EditColorOptionsView> editor = openNewOptionSheet();
    QVERIFY(editor);
    Sheet* sheet = list_->addColorSheet();

    QCOMPARE(shownTitle(sheet), QStringLiteral("New Color"));
    auto* primary = child<QLineEdit>(editor, "primaryHexField");
    auto* secondary = child<QLineEdit>(editor, "secondaryHexField");
    QCOMPARE(primary->text(), QStringLiteral("#00AECF"));
    QCOMPARE(secondary->text(), QStringLiteral("#C6F6FF"));
    QCOMPARE(primary->placeholderText(), QStringLiteral("e.g. #00AECF"));
    QCOMPARE(secondary->placeholderText(), QStringLiteral("e.g. #C6F6FF"));
    QVERIFY(primary->isEnabled() && secondary->isEnabled());
    QVERIFY(!child<Switch>(editor, "currentSwitch")->isChecked());
    // The default pair is stored: the repeat shows before anything is typed.
    QVERIFY(child<QLabel>(editor, "duplicateErrorLine")->isVisible());
    QCOMPARE(child<QLabel>(editor, "duplicateErrorLine")->text(),
             QStringLiteral("This color combination already exists."));
    QVERIFY(!child<QLabel>(editor, "primaryErrorLine")->isVisible());
    QVERIFY(!child<QLabel>(editor, "secondaryErrorLine")->isVisible());
    QVERIFY(!child<QPushButton>(editor, "saveButton")->isEnabled());

    // One changed digit makes a new pair.
    typeKeys(secondary, QStringLiteral("\b0"));
    QCOMPARE(secondary->text(), QStringLiteral("#C6F6F0"));
    QVERIFY(!child<QLabel>(editor, "duplicateErrorLine")->isVisible());
    QVERIFY(child<QPushButton>(editor, "saveButton")->isEnabled());
    QCOMPARE(shownTitle(sheet), QStringLiteral("New Color"));
}

void ColorOptionsViewTest::storedDefaultPairOpensReadOnlyAndCanBecomeCurrent()
{
    // #FF4A4A is made current first, so the switch on the default pair starts unchecked.
    makeCurrent(QStringLiteral("#FF4A4A"));
    showList();
    QPointer<EditColorOptionsView> editor = openEditor(QStringLiteral("#00AECF"));
    QVERIFY(editor);

    QCOMPARE(shownTitle(window_.get()), QStringLiteral("View Color"));
    // Both fields are disabled, while Save and the current switch stay usable, so only the current
    // mark can change.
    QVERIFY(!child<QLineEdit>(editor, "primaryHexField")->isEnabled());
    QVERIFY(!child<QLineEdit>(editor, "secondaryHexField")->isEnabled());
    // Read-only means no checking either, though the pair is stored.
    QVERIFY(!child<QLabel>(editor, "primaryErrorLine")->isVisible());
    QVERIFY(!child<QLabel>(editor, "secondaryErrorLine")->isVisible());
    QVERIFY(!child<QLabel>(editor, "duplicateErrorLine")->isVisible());
    QVERIFY(child<QPushButton>(editor, "saveButton")->isEnabled());
    auto* current = child<Switch>(editor, "currentSwitch");
    QVERIFY(current->isEnabled());
    QVERIFY(!current->isChecked());

    QTest::mouseClick(current, Qt::LeftButton);
    QVERIFY(current->isChecked());
    clickSave(editor);

    QCOMPARE(storedCurrent(), QStringList{QStringLiteral("#00AECF")});
    // The theme takes the fallback colours, which are the default pair's own.
    QCOMPARE(theme_->primary_color(), colorOf(OptionDefaults::fallbackPrimaryHex()));
    QCOMPARE(theme_->secondary_color(), colorOf(OptionDefaults::fallbackSecondaryHex()));
    QVERIFY(child<SuccessBanner>(editor, "successBanner")->isShown());
    // Once it has come to rest, the banner's green words are on screen. Nothing is painted
    // before: painting while it moves would hide a banner that only a later frame shows.
    auto* banner = child<SuccessBanner>(editor, "successBanner");
    const auto animations = banner->findChildren<QAbstractAnimation*>();
    QVERIFY(!animations.isEmpty());
    QTRY_VERIFY(std::all_of(animations.cbegin(), animations.cend(), [](auto* animation) {
        return animation->state() == QAbstractAnimation::Stopped;
    }));
    // The tolerance of 30 absorbs antialiasing in the banner's green.
    QVERIFY(pixelsNear(window_->grab().toImage(), QColor(40, 167, 69), 30) > 20);
    // A pushed editor stays open after its banner goes.
    fixture_->clock().advance(2.0);
    QVERIFY(!child<SuccessBanner>(editor, "successBanner")->isShown());
    QCOMPARE(window_->topScreen(), editor.data());
}

void ColorOptionsViewTest::typingTheDefaultPairIntoAnotherOptionIsADuplicate()
{
    showList();
    QPointer<EditColorOptionsView> editor = openEditor(QStringLiteral("#FF4A4A"));
    QVERIFY(editor);
    auto* primary = child<QLineEdit>(editor, "primaryHexField");
    auto* secondary = child<QLineEdit>(editor, "secondaryHexField");

    replaceText(primary, QStringLiteral("#00aecf"));
    replaceText(secondary, QStringLiteral("#c6f6ff"));

    // Whether the editor is read-only is the stored option's affair, not the typed one's: the
    // fields stay open (a typo can be fixed), and the pair is the stored default's, letter case
    // aside, so it is refused.
    QCOMPARE(shownTitle(window_.get()), QStringLiteral("Edit Color"));
    QVERIFY(primary->isEnabled());
    QVERIFY(secondary->isEnabled());
    // The duplicate line shows, Save stays disabled, and the click below leaves no success
    // message.
    QVERIFY(child<QLabel>(editor, "duplicateErrorLine")->isVisible());
    QVERIFY(!child<QPushButton>(editor, "saveButton")->isEnabled());
    clickSave(editor);
    QVERIFY(!editor->showSuccessMessage());

    // Going back runs the clean-up, which finds nothing to merge: the option is still there.
    goBack();
    QVERIFY(row(QStringLiteral("#FF4A4A")));
    QCOMPARE(storedPairs().size(), 4);
}

void ColorOptionsViewTest::secondSaveInTheClosingSheetChangesNothing()
{
    showList();
    // Setting the flag opens the add sheet directly. The editor is looked for under the list first
    // and then under the top-level window.
    list_->setShowAddColorView(true);
    QPointer<EditColorOptionsView> editor = list_->findChild<EditColorOptionsView*>();
    if (!editor)
        editor = window_->window()->findChild<EditColorOptionsView*>();
    QVERIFY(editor);
    replaceText(child<QLineEdit>(editor, "primaryHexField"), QStringLiteral("#123456"));
    replaceText(child<QLineEdit>(editor, "secondaryHexField"), QStringLiteral("#654321"));
    clickSave(editor);
    QVERIFY(editor->showSuccessMessage());
    // Within the sheet's two seconds the user changes a field and saves again: the sheet
    // takes no more edits, and what it said was saved stays as saved.
    auto* primary = child<QLineEdit>(editor, "primaryHexField");
    QVERIFY(!primary->isEnabled());
    QVERIFY(!child<QPushButton>(editor, "saveButton")->isEnabled());
    // Calling the save slot directly gets past the disabled button. It must still write nothing
    // new.
    editor->saveColorOption();
    fixture_->clock().advance(2.0);
    QTRY_VERIFY(!editor);
    const auto pairs = storedPairs();
    // The pair is stored exactly once, and five rows total means the second call added nothing.
    QCOMPARE(std::count(pairs.begin(), pairs.end(),
                        QVariantList{QStringLiteral("#123456"), QStringLiteral("#654321")}),
             1);
    QCOMPARE(pairs.size(), 5);
}

void ColorOptionsViewTest::savingAsCurrentRecoloursEveryScreen()
{
    // Two options are current before: the save clears both marks.
    optionWithPrimary(QStringLiteral("#FF4A4A"))->setIsCurrent(true);
    // With #FF4A4A saved as current, both it and the seeded default are marked before the editor
    // opens.
    context().save();
    showList();
    QSignalSpy themeChanged(theme_.get(), &AccentTheme::changed);
    QPointer<EditColorOptionsView> editor = openEditor(QStringLiteral("#4A4AFF"));
    QVERIFY(editor);
    QCOMPARE(shownTitle(window_.get()), QStringLiteral("Edit Color"));

    QTest::mouseClick(child<Switch>(editor, "currentSwitch"), Qt::LeftButton);
    clickSave(editor);

    const QColor blue = colorOf("#4A4AFF");
    QCOMPARE(theme_->primary_color(), blue);
    QCOMPARE(theme_->secondary_color(), colorOf("#CACAFF"));
    // The theme must announce a change at least once; the exact count is left open.
    QVERIFY(themeChanged.count() >= 1);
    // Saving with the switch on leaves only the edited option current in the store and in the
    // list.
    QCOMPARE(storedCurrent(), QStringList{QStringLiteral("#4A4AFF")});
    QCOMPARE(rowNames().filter(QStringLiteral("current")),
             QStringList{QStringLiteral("#4A4AFF, #CACAFF, current")});
    // The screens follow the theme: the editor's bar now, the list's button once it is back.
    QCOMPARE(window_->accentColor(), blue);
    goBack();
    QTRY_VERIFY(!editor);
    QCOMPARE(list_->accentColor(), blue);
    auto* add = window_->findChild<QToolButton*>(QStringLiteral("addButton"));
    QVERIFY(add->isVisible());
    const QImage plus = add->grab().toImage();
    // The plus button's image must contain the new blue and none of the old default colour, each
    // matched within a tolerance of 40.
    QVERIFY(pixelsNear(plus, blue, 40) > 0);
    QCOMPARE(pixelsNear(plus, colorOf(OptionDefaults::fallbackPrimaryHex()), 40), 0);
}

void ColorOptionsViewTest::switchingCurrentOffLeavesNoOptionCurrent()
{
    showList();
    QSignalSpy themeChanged(theme_.get(), &AccentTheme::changed);
    QPointer<EditColorOptionsView> editor = openEditor(QStringLiteral("#00AECF"));
    auto* current = child<Switch>(editor, "currentSwitch");
    // The seeded default starts current, so its switch starts checked.
    QVERIFY(current->isChecked());

    QTest::mouseClick(current, Qt::LeftButton);
    clickSave(editor);

    QVERIFY(storedCurrent().isEmpty());
    // Turning the mark off stores no current option and sends no theme change, so the colours stay
    // as they were.
    QCOMPARE(themeChanged.count(), 0);
    QCOMPARE(theme_->primary_color(), colorOf(OptionDefaults::fallbackPrimaryHex()));
    QVERIFY(rowNames().filter(QStringLiteral("current")).isEmpty());
}

void ColorOptionsViewTest::unchangedOptionSavesAgainAndAgain()
{
    showList();
    QPointer<EditColorOptionsView> editor = openEditor(QStringLiteral("#FF4A4A"));
    QVERIFY(editor);
    auto* banner = child<SuccessBanner>(editor, "successBanner");
    const QList<QVariantList> before = storedPairs();

    // Not a repeat of itself.
    QVERIFY(!child<QLabel>(editor, "duplicateErrorLine")->isVisible());
    clickSave(editor);
    QVERIFY(banner->isShown());
    // Saving an option unchanged rewrites nothing, yet it still shows the banner.
    QCOMPARE(storedPairs(), before);

    // A second save within the two seconds, with Ctrl+S: the banner goes two seconds after the
    // first.
    fixture_->clock().advance(1.5);
    QVERIFY(banner->isShown());
    auto* secondary = child<QLineEdit>(editor, "secondaryHexField");
    secondary->setFocus(Qt::TabFocusReason);
    replaceText(secondary, QStringLiteral("#FFCACC"));
    QTest::keyClick(secondary, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(banner->isShown());
    QCOMPARE(fixture_->raw()
                 .value(QStringLiteral("SELECT secondaryColorHex FROM AccentColorOption WHERE "
                                       "primaryColorHex = '#FF4A4A'"))
                 .toString(),
             QStringLiteral("#FFCACC"));
    fixture_->clock().advance(0.5);
    // The first save was at time 0, so the banner hides at 2.0 even though a second save came at
    // 1.5. At 3.6, past 1.5 + 2, it is still hidden, so the second save restarted no timer.
    QVERIFY(!banner->isShown());
    fixture_->clock().advance(1.6);
    QVERIFY(!banner->isShown());
    // A pushed editor stays on top after its banner goes.
    QCOMPARE(window_->topScreen(), editor.data());

    // The same visit saves again.
    replaceText(secondary, QStringLiteral("#FFCACB"));
    // A later save in the same visit still writes and shows the banner again.
    clickSave(editor);
    QVERIFY(banner->isShown());
    QCOMPARE(fixture_->raw()
                 .value(QStringLiteral("SELECT secondaryColorHex FROM AccentColorOption WHERE "
                                       "primaryColorHex = '#FF4A4A'"))
                 .toString(),
             QStringLiteral("#FFCACB"));
}

void ColorOptionsViewTest::cancelClosesTheSheetWithoutWriting()
{
    showList();
    QPointer<EditColorOptionsView> editor = openNewOptionSheet();
    QPointer<Sheet> sheet = list_->addColorSheet();
    QVERIFY(editor);
    replaceText(child<QLineEdit>(editor, "primaryHexField"), QStringLiteral("#123456"));

    // Escape leaves it open: only Cancel and Save close it.
    QTest::keyClick(child<QLineEdit>(editor, "primaryHexField"), Qt::Key_Escape);
    // Gives any close that Escape might start a chance to run before the sheet is checked.
    QCoreApplication::processEvents();
    QVERIFY(sheet && sheet->isVisible());

    QToolButton* cancel = child<QToolButton>(sheet, "cancelButton");
    QVERIFY(cancel && cancel->isVisible());
    QTest::mouseClick(cancel, Qt::LeftButton);

    // Cancel hides the sheet at once and destroys it later. The list's flag is reset, and nothing
    // is written or left pending.
    QVERIFY(!sheet || !sheet->isVisible());
    QVERIFY(!list_->showAddColorView());
    QTRY_VERIFY(!sheet);
    QCOMPARE(storedPairs().size(), 4);
    QVERIFY(!context().hasChanges());
    QCOMPARE(list_->rows().size(), 4);
}

void ColorOptionsViewTest::saveClosesTheSheetTwoSecondsLater()
{
    showList();
    QPointer<EditColorOptionsView> editor = openNewOptionSheet();
    QPointer<Sheet> sheet = list_->addColorSheet();
    QVERIFY(editor);
    DiagnosticLines output;
    replaceText(child<QLineEdit>(editor, "primaryHexField"), QStringLiteral("#123456"));
    replaceText(child<QLineEdit>(editor, "secondaryHexField"), QStringLiteral("#654321"));
    QTest::mouseClick(child<Switch>(editor, "currentSwitch"), Qt::LeftButton);

    clickSave(editor);
    // Straight on, before anything slower: the clock's uptime also runs with real time.
    fixture_->clock().advance(1.8);

    QVERIFY(sheet && sheet->isVisible());
    QVERIFY(child<SuccessBanner>(editor, "successBanner")->isShown());
    QCOMPARE(storedCurrent(), QStringList{QStringLiteral("#123456")});
    QCOMPARE(theme_->primary_color(), colorOf("#123456"));
    QVERIFY(rowNames().contains(QStringLiteral("#123456, #654321, current")));
    fixture_->clock().advance(0.2);
    // At 2.0 seconds the sheet closes.
    QVERIFY(!sheet || !sheet->isVisible());
    QTRY_VERIFY(!sheet);
    QVERIFY(!list_->showAddColorView());
    QCOMPARE(storedPairs().size(), 5);
    QVERIFY(output.lines().isEmpty());

    // The list's button opens a fresh sheet again.
    QVERIFY(openNewOptionSheet());
}

void ColorOptionsViewTest::failedSaveKeepsTheSheetOpenWithItsReason_data()
{
    QTest::addColumn<FaultInjectingVfs::Fault>("fault");
    QTest::addColumn<QString>("reason");

    // The reason is the storage layer's error text, placed after the fixed prefix of the message.
    QTest::newRow("write error") << FaultInjectingVfs::Fault::WriteError
                                 << QStringLiteral("disk I/O error");
    QTest::newRow("disk full") << FaultInjectingVfs::Fault::DiskFull
                               << QStringLiteral("database or disk is full");
}

void ColorOptionsViewTest::failedSaveKeepsTheSheetOpenWithItsReason()
{
    QFETCH(FaultInjectingVfs::Fault, fault);
    QFETCH(QString, reason);
    showList();
    QPointer<EditColorOptionsView> editor = openNewOptionSheet();
    QPointer<Sheet> sheet = list_->addColorSheet();
    QVERIFY(editor);
    DiagnosticLines output;
    replaceText(child<QLineEdit>(editor, "primaryHexField"), QStringLiteral("#123456"));
    replaceText(child<QLineEdit>(editor, "secondaryHexField"), QStringLiteral("#654321"));
    QTest::mouseClick(child<Switch>(editor, "currentSwitch"), Qt::LeftButton);
    auto* banner = child<SuccessBanner>(editor, "successBanner");
    auto* saveError = child<QLabel>(editor, "saveErrorLine");

    fixture_->vfs().inject(fault);
    clickSave(editor);

    // The check that a failure was injected makes sure the fault was actually hit during the save.
    QVERIFY(fixture_->vfs().failuresInjected() > 0);
    QVERIFY(!banner->isShown());
    QVERIFY(saveError->isVisible());
    QCOMPARE(saveError->text(), QStringLiteral("The color could not be saved: ") + reason);
    // The error line's accessible name repeats its text, so screen readers read the same reason.
    QCOMPARE(saveError->accessibleName(), saveError->text());
    // A failed save starts no close timer: the sheet stays open with the typed text three seconds
    // later.
    fixture_->clock().advance(3.0);
    QVERIFY(sheet && sheet->isVisible());
    QCOMPARE(child<QLineEdit>(editor, "primaryHexField")->text(), QStringLiteral("#123456"));
    // Nothing reached the file; the change waits in the context, where the list shows it.
    QVERIFY(context().hasChanges());
    QCOMPARE(storedPairs().size(), 4);
    // The file still marks the seeded default as current.
    QCOMPARE(storedCurrent(), QStringList{QStringLiteral("#00AECF")});
    QVERIFY(rowNames().contains(QStringLiteral("#123456, #654321, current")));
    // The window already wears the colours the pending change makes current.
    QCOMPARE(theme_->primary_color(), colorOf("#123456"));
    QCOMPARE(theme_->secondary_color(), colorOf("#654321"));

    // Once the disk recovers, Save writes the option, once.
    fixture_->vfs().clear();
    clickSave(editor);
    // The retry shows the banner, hides the error line and leaves nothing pending. The option is
    // stored exactly once.
    QVERIFY(banner->isShown());
    QVERIFY(!saveError->isVisible());
    QVERIFY(!context().hasChanges());
    QCOMPARE(fixture_->raw()
                 .value(QStringLiteral("SELECT count(*) FROM AccentColorOption WHERE "
                                       "primaryColorHex = '#123456'"))
                 .toInt(),
             1);
    QCOMPARE(storedPairs().size(), 5);
    QCOMPARE(storedCurrent(), QStringList{QStringLiteral("#123456")});
    fixture_->clock().advance(2.0);
    QTRY_VERIFY(!sheet);
    QVERIFY(output.lines().isEmpty());
}

void ColorOptionsViewTest::everyControlAndLineHasAnAccessibleName()
{
    showList();
    QPointer<EditColorOptionsView> editor = openEditor(QStringLiteral("#4AFF4A"));
    QVERIFY(editor);
    // Five-digit texts make both format lines visible, so their accessible names can be read.
    replaceText(child<QLineEdit>(editor, "primaryHexField"), QStringLiteral("#4AFF4"));
    replaceText(child<QLineEdit>(editor, "secondaryHexField"), QStringLiteral("#CAFFC"));

    const std::pair<const char*, QString> named[] = {
        {"primaryHexField", QStringLiteral("Primary Color")},
        {"secondaryHexField", QStringLiteral("Secondary Color")},
        {"currentSwitch", QStringLiteral("Set as Current")},
        {"saveButton", QStringLiteral("Save")},
        {"primaryErrorLine", QStringLiteral("Invalid primary hex code.")},
        {"secondaryErrorLine", QStringLiteral("Invalid secondary hex code.")},
    };
    for (const auto& [name, accessibleName] : named) {
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(child<QWidget>(editor, name));
        QVERIFY2(accessible, name);
        QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
        // Each named control must also be visible to accessibility, not just present.
        QVERIFY2(!accessible->state().invisible, name);
    }
}

void ColorOptionsViewTest::errorLinesAndBannerAreAnnounced()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("Announcements reach only a real accessibility bus; CTest runs this function "
              "again through run-with-accessibility-bus.sh");
    QAccessible::installUpdateHandler(recordAnnouncement);
    // Turning accessibility on and installing the handler lets alerts reach recordAnnouncement.
    QAccessible::setActive(true);
    // The bridge turns on once the accessibility bus has answered.
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    showList();
    QPointer<EditColorOptionsView> editor = openEditor(QStringLiteral("#4AFF4A"));
    QVERIFY(editor);
    // Alerts raised while the editor opened are dropped, so only the edits below count.
    announcements.clear();

    replaceText(child<QLineEdit>(editor, "secondaryHexField"), QStringLiteral("#CAFFC"));
    QCOMPARE(announcements, QStringList{QStringLiteral("secondaryErrorLine")});
    // A line already up is not announced again with every key.
    typeKeys(child<QLineEdit>(editor, "secondaryHexField"), QStringLiteral("\b"));
    QCOMPARE(announcements.size(), 1);

    // Erasing a field brings its line up; the last key of a repeated pair, the duplicate line.
    replaceText(child<QLineEdit>(editor, "secondaryHexField"), QStringLiteral("#ffcaca"));
    replaceText(child<QLineEdit>(editor, "primaryHexField"), QStringLiteral("#ff4a4a"));
    QCOMPARE(announcements,
             (QStringList{QStringLiteral("secondaryErrorLine"), QStringLiteral("primaryErrorLine"),
                          QStringLiteral("duplicateErrorLine")}));

    // #4AFF4B with #ffcaca is a valid new pair. Of the two saves, the failed one announces its
    // error line and the one that succeeds announces the banner.
    replaceText(child<QLineEdit>(editor, "primaryHexField"), QStringLiteral("#4AFF4B"));
    announcements.clear();
    fixture_->vfs().inject(FaultInjectingVfs::Fault::WriteError);
    clickSave(editor);
    fixture_->vfs().clear();
    clickSave(editor);
    QCOMPARE(announcements,
             (QStringList{QStringLiteral("saveErrorLine"), QStringLiteral("successBanner")}));
}

// Builds the application and runs every test slot in declaration order.
QTEST_MAIN(ColorOptionsViewTest)
#include "tst_ColorOptionsView.moc"
