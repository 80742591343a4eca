/*
 * Drives the running notes application the way a user would: it finds widgets by object name,
 * clicks them, types into them and waits for the window system between steps. Each step returns
 * false at the first thing that goes wrong, after fail() has stored a sentence in problem_ for the
 * test to report; steps that hand back a widget return null instead. The steps that go through
 * settings end with backToMainScreen(), so a test can chain them in any order. Window activation
 * is always waited for before keys are sent, because keys go to whichever window the platform has
 * made active.
 */
#include "app/AppUser.h"

#include "app/Tessel_NotesApp.h"
#include "notes/ContentView.h"
#include "notes/NoteDetailView.h"
#include "notes/NoteListView.h"
#include "notes/NoteTextEditor.h"
#include "platform/LinkRow.h"
#include "platform/NavigationStack.h"
#include "platform/Sheet.h"
#include "platform/WheelPicker.h"
#include "settings/ColorOptionRow.h"
#include "settings/ColorOptionsView.h"
#include "settings/EditColorOptionsView.h"
#include "settings/ExpirationOptionsView.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

namespace {
// Replaces the text of a line edit as a user does: select all, erase, type.
void replaceText(QWidget* field, const QString& text)
{
    // Control+A selects the whole field, so the Backspace that follows empties it whatever it
    // held, and the typing then leaves exactly `text` in it.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    typeKeys(field, text);
}
} // namespace

AppUser::AppUser(Tessel_NotesApp& app)
    : app_(app)
{
}

bool AppUser::fail(const QString& problem)
{
    // Only the latest problem is kept: a later failure overwrites an earlier one. Returning false
    // lets callers write `return fail(...)` in one line.
    problem_ = problem;
    return false;
}

bool AppUser::waitForMainScreen()
{
    // Polls for up to 20 seconds while events are processed; contentView() may still be null until
    // the application has built its window, hence the check before isOnDisplay().
    if (!QTest::qWaitFor([this] { return contentView() && contentView()->isOnDisplay(); }, 20000))
        return fail(QStringLiteral("the main screen did not appear"));
    return true;
}

ContentView* AppUser::contentView() const
{
    return app_.contentView();
}

NavigationStack* AppUser::stack() const
{
    // Null until the content view exists, so click() and pushedScreen() then find nothing and fail
    // with a message rather than dereferencing null.
    return contentView() ? contentView()->navigationStack() : nullptr;
}

Sheet* AppUser::sheet() const
{
    if (!app_.window())
        return nullptr;
    // The first visible sheet is taken. A sheet that has closed but is not yet deleted is hidden,
    // so it is skipped.
    for (Sheet* candidate : app_.window()->findChildren<Sheet*>()) {
        if (candidate->isVisible())
            return candidate;
    }
    return nullptr;
}

bool AppUser::waitUntilActive(QWidget* widget)
{
    // Window activation arrives from the window system later than the show or close that asked
    // for it; a user only goes on once it has.
    QWidget* window = widget->window();
    // Waits at most 10 seconds, comparing the focused window with the native window of the
    // widget's top-level window, so any child widget may be passed.
    if (!QTest::qWaitFor(
            [window] { return QGuiApplication::focusWindow() == window->windowHandle(); }, 10000))
        return fail(QStringLiteral("%1 did not become active").arg(window->objectName()));
    return true;
}

bool AppUser::click(QWidget* within, const char* objectName)
{
    // Only a button on show, in the window of `within`: a sheet closed a moment ago and not yet
    // deleted has buttons of the same names, and so has the window under a message box.
    QAbstractButton* button = nullptr;
    if (within) {
        // findChildren searches all descendants, so buttons of nested screens and of child windows
        // are candidates too; the first visible one in the same window wins.
        for (auto* candidate : within->findChildren<QAbstractButton*>(QLatin1String(objectName))) {
            if (candidate->window() == within->window() && candidate->isVisible()) {
                button = candidate;
                break;
            }
        }
    }
    if (!button)
        return fail(QStringLiteral("no button %1").arg(QLatin1String(objectName)));
    // A disabled button is reported apart from a missing one, so a test can tell a greyed-out Save
    // from a wrong name.
    if (!button->isEnabled())
        return fail(QStringLiteral("button %1 is disabled").arg(QLatin1String(objectName)));
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

Screen* AppUser::pushedScreen(const char* objectName)
{
    Screen* top = stack() ? stack()->topScreen() : nullptr;
    // On a mismatch the message names both screens, for example "settingsView is not on top,
    // noteDetailView is", or "none" when the stack is empty or missing.
    if (!top || top->objectName() != QLatin1String(objectName)) {
        fail(QStringLiteral("%1 is not on top, %2 is")
                 .arg(QLatin1String(objectName), top ? top->objectName() : QStringLiteral("none")));
        return nullptr;
    }
    return top;
}

bool AppUser::writeNote(const std::shared_ptr<ExpirationOption>& option, const QString& text,
                        bool save)
{
    // The composer sheet is expected to be on show right after this call; the step then types the
    // note and either saves or cancels it.
    contentView()->setSelectedExpiration(option);
    Sheet* composer = sheet();
    if (!composer)
        return fail(QStringLiteral("the composer did not open"));
    if (!waitUntilActive(composer))
        return false;
    auto* editor = composer->findChild<NoteTextEditor*>(QStringLiteral("noteEditor"));
    if (!editor)
        return fail(QStringLiteral("the composer has no editor"));
    typeKeys(editor, text);
    if (!click(composer, save ? "saveButton" : "cancelButton"))
        return false;
    // "Cancel" with text typed asks before it throws the text away.
    if (!save && !text.trimmed().isEmpty() && !answerAlert(composer, "alertDestructiveButton"))
        return fail(QStringLiteral("\"Cancel\" did not ask before throwing the text away"));
    if (composer->isVisible())
        return fail(QStringLiteral("the composer stayed open"));
    // Waiting for the main window to become active again makes the next step's keys land there and
    // not in the closing sheet.
    return waitUntilActive(app_.window());
}

bool AppUser::startNoteFromEditor(const std::shared_ptr<ExpirationOption>& option,
                                  const QString& text)
{
    // Unlike writeNote(), this leaves the composer open with the text typed, for the test to go on
    // with; it needs the note's detail screen on top of the stack.
    auto* detail = qobject_cast<NoteDetailView*>(pushedScreen("noteDetailView"));
    if (!detail)
        return false;
    detail->setSelectedExpiration(option);
    Sheet* composer = sheet();
    if (!composer)
        return fail(QStringLiteral("the composer did not open over the note"));
    if (!waitUntilActive(composer))
        return false;
    typeKeys(composer->findChild<NoteTextEditor*>(QStringLiteral("noteEditor")), text);
    return true;
}

NoteTextEditor* AppUser::openNote(int row)
{
    auto* list = contentView()->findChild<NoteListView*>();
    if (!list || row >= list->model()->rowCount()) {
        fail(QStringLiteral("no row %1 in the list").arg(row));
        return nullptr;
    }
    // The list must have focus for the Return key to reach it; Return on the current row is what
    // opens the note.
    list->setFocus(Qt::OtherFocusReason);
    list->setCurrentIndex(list->model()->index(row, 0));
    QTest::keyClick(list, Qt::Key_Return);
    Screen* detail = pushedScreen("noteDetailView");
    if (!detail)
        return nullptr;
    auto* editor = detail->findChild<NoteTextEditor*>(QStringLiteral("noteEditor"));
    if (!editor) {
        fail(QStringLiteral("the note has no editor"));
        return nullptr;
    }
    editor->setFocus(Qt::OtherFocusReason);
    // Control+End puts the cursor after the last character, so whatever the test types next is
    // appended to the note.
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    return editor;
}

bool AppUser::deleteNote(int row)
{
    auto* list = contentView()->findChild<NoteListView*>();
    if (!list || row >= list->model()->rowCount())
        return fail(QStringLiteral("no row %1 in the list").arg(row));
    // Deleting needs the editing mode, so the edit button is clicked only when that mode is off.
    if (!contentView()->editMode() && !click(contentView()->navigationStack(), "editButton"))
        return false;
    list->setFocus(Qt::OtherFocusReason);
    list->setCurrentIndex(list->model()->index(row, 0));
    QTest::keyClick(list, Qt::Key_Delete);
    QMessageBox* alert = nullptr;
    // Every visible message box of the window is looked at, and the last one found is taken.
    for (QMessageBox* candidate : app_.window()->findChildren<QMessageBox*>()) {
        if (candidate->isVisible())
            alert = candidate;
    }
    if (!alert)
        return fail(QStringLiteral("no confirmation for the deletion"));
    if (!waitUntilActive(alert) || !click(alert, "alertDestructiveButton"))
        return false;
    // A window manager gives the keyboard back to the window under a closed message box; the
    // offscreen platform has none to do it.
    app_.window()->activateWindow();
    if (!waitUntilActive(app_.window()))
        return false;
    // The deletion ends the editing mode; with no deletion it would still be on.
    if (contentView()->editMode())
        return fail(QStringLiteral("the editing mode stayed on after the deletion"));
    return true;
}

bool AppUser::editExpirationOption(int row, const QString& name, int days, int hours, int minutes)
{
    // The chain stops at the first step that fails, and that step has already recorded its own
    // problem.
    if (!click(stack(), "settingsButton") || !pushedScreen("settingsView") ||
        !click(stack()->topScreen(), "expirationOptionsLink"))
        return false;
    auto* list = qobject_cast<ExpirationOptionsView*>(pushedScreen("expirationOptionsView"));
    if (!list)
        return false;
    const auto rows = list->rows();
    if (row >= int(rows.size()))
        return fail(QStringLiteral("no option row %1").arg(row));
    // Rows are clicked directly; an out-of-range row was refused just above.
    QTest::mouseClick(rows[std::size_t(row)], Qt::LeftButton);
    Screen* editor = pushedScreen("editExpirationOptionView");
    if (!editor)
        return false;
    // All four controls are looked up before any is touched, so a missing one fails the step
    // without half an edit.
    auto* nameField = editor->findChild<QLineEdit*>(QStringLiteral("nameField"));
    auto* daysPicker = editor->findChild<WheelPicker*>(QStringLiteral("daysPicker"));
    auto* hoursPicker = editor->findChild<WheelPicker*>(QStringLiteral("hoursPicker"));
    auto* minutesPicker = editor->findChild<WheelPicker*>(QStringLiteral("minutesPicker"));
    if (!nameField || !daysPicker || !hoursPicker || !minutesPicker)
        return fail(QStringLiteral("the option editor lacks its name field or a wheel"));
    replaceText(nameField, name);
    // As a screen reader sets a wheel's value.
    daysPicker->setValue(days);
    hoursPicker->setValue(hours);
    minutesPicker->setValue(minutes);
    // A name another option has is refused, as the editor says: the user goes back unsaved.
    auto* taken = editor->findChild<QLabel*>(QStringLiteral("nameTakenError"));
    if (taken && taken->isVisible())
        return backToMainScreen();
    return click(editor, "saveButton") && backToMainScreen();
}

ColorOptionRow* AppUser::colorOptionRow(int row)
{
    if (!click(stack(), "settingsButton") || !pushedScreen("settingsView") ||
        !click(stack()->topScreen(), "colorOptionsLink"))
        return nullptr;
    auto* list = qobject_cast<ColorOptionsView*>(pushedScreen("colorOptionsView"));
    if (!list)
        return nullptr;
    const auto rows = list->rows();
    if (row >= rows.size()) {
        fail(QStringLiteral("no colour row %1").arg(row));
        return nullptr;
    }
    // Returns the row with the colour list still on top, leaving the caller to open or delete it
    // and then go back.
    return rows[row];
}

bool AppUser::editColorOption(int row, const QString& primary, const QString& secondary,
                              bool makeCurrent)
{
    ColorOptionRow* listRow = colorOptionRow(row);
    if (!listRow)
        return false;
    QTest::mouseClick(listRow, Qt::LeftButton);
    auto* editor = qobject_cast<EditColorOptionsView*>(pushedScreen("editColorOptionsView"));
    if (!editor)
        return false;
    // A read-only option keeps its hex fields untouched; only the current switch is set.
    if (!editor->isReadOnly()) {
        replaceText(editor->findChild<QLineEdit*>(QStringLiteral("primaryHexField")), primary);
        replaceText(editor->findChild<QLineEdit*>(QStringLiteral("secondaryHexField")), secondary);
    }
    auto* current = editor->findChild<QAbstractButton*>(QStringLiteral("currentSwitch"));
    // The switch is clicked only when its state differs, since each click toggles it.
    if (current->isChecked() != makeCurrent)
        QTest::mouseClick(current, Qt::LeftButton);
    // A pair that another option has is refused, and Save stays disabled: that is no fault.
    if (editor->canSave() && !click(editor, "saveButton"))
        return false;
    return backToMainScreen();
}

bool AppUser::addColorOption(const QString& primary, const QString& secondary, bool makeCurrent)
{
    // The add button sits on the navigation stack and opens a sheet rather than pushing a screen,
    // hence the sheet lookup below.
    if (!click(stack(), "settingsButton") || !pushedScreen("settingsView") ||
        !click(stack()->topScreen(), "colorOptionsLink") || !pushedScreen("colorOptionsView") ||
        !click(stack(), "addButton"))
        return false;
    Sheet* adding = sheet();
    if (!adding)
        return fail(QStringLiteral("the new colour sheet did not open"));
    if (!waitUntilActive(adding))
        return false;
    auto* editor = adding->findChild<EditColorOptionsView*>();
    replaceText(editor->findChild<QLineEdit*>(QStringLiteral("primaryHexField")), primary);
    replaceText(editor->findChild<QLineEdit*>(QStringLiteral("secondaryHexField")), secondary);
    // Clicked only when makeCurrent is set: the code takes a new option's switch to start off.
    if (makeCurrent)
        QTest::mouseClick(editor->findChild<QAbstractButton*>(QStringLiteral("currentSwitch")),
                          Qt::LeftButton);
    if (editor->canSave() && !click(editor, "saveButton"))
        return false;
    // Saved or not, Cancel closes the sheet at once, rather than two seconds after a save.
    if (!click(adding, "cancelButton"))
        return false;
    if (adding->isVisible())
        return fail(QStringLiteral("the new colour sheet stayed open"));
    return waitUntilActive(app_.window()) && backToMainScreen();
}

bool AppUser::deleteColorOption(int row)
{
    ColorOptionRow* listRow = colorOptionRow(row);
    if (!listRow)
        return false;
    // The Delete key works in the window that has the keyboard. The offscreen platform gives the
    // keyboard back to no window when an alert closes; a user clicks into the window first.
    listRow->window()->activateWindow();
    if (!waitUntilActive(listRow))
        return false;
    listRow->setFocus(Qt::OtherFocusReason);
    // Focus on the row first, so the Delete key reaches it and not another widget.
    QTest::keyClick(listRow, Qt::Key_Delete);
    // The deletion is confirmed first; the protected default pair asks nothing.
    if (listRow->isDeletable() && !answerAlert(listRow, "alertDestructiveButton"))
        return fail(QStringLiteral("deleting a colour option asked nothing"));
    return backToMainScreen();
}

bool AppUser::backToMainScreen()
{
    // One click per loop pops one screen; the depth check makes a back button that does nothing
    // end the loop with a failure instead of spinning forever. A depth of 1 is the main screen.
    while (stack() && stack()->depth() > 1) {
        const int depth = stack()->depth();
        if (!click(stack(), "backButton"))
            return false;
        if (stack()->depth() != depth - 1)
            return fail(QStringLiteral("the back button did not go back"));
    }
    return true;
}
