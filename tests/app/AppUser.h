#pragma once

#include "model/AccentColorOption.h"
#include "model/ExpirationOption.h"

#include <QString>

#include <memory>

class ColorOptionRow;
class ContentView;
class NavigationStack;
class NoteTextEditor;
class QWidget;
class Screen;
class Sheet;
class Tessel_NotesApp;

// Uses the running application through its screens, with clicks and keys as a user does. Every
// step says whether the screens were as a user would find them; when not, problem() says what
// was wrong.
class AppUser {
public:
    explicit AppUser(Tessel_NotesApp& app);

    // Waits for the main screen, after the launch screen.
    bool waitForMainScreen();
    ContentView* contentView() const;
    NavigationStack* stack() const;
    // The sheet shown over the window, if any.
    Sheet* sheet() const;
    QString problem() const { return problem_; }

    // Opens the composer for `option` and types `text` into it; `save` then presses "Save",
    // otherwise "Cancel" and, asked about the text, "Discard".
    bool writeNote(const std::shared_ptr<ExpirationOption>& option, const QString& text, bool save);
    // Opens the composer over the note editor that is shown and types `text` into it, leaving it
    // open.
    bool startNoteFromEditor(const std::shared_ptr<ExpirationOption>& option, const QString& text);
    // Opens the note in row `row` of the main list (Return on the focused row); returns its text
    // editor with the cursor at the end of the text, or nullptr.
    NoteTextEditor* openNote(int row);
    // Marks the note in row `row` in the list's editing mode and confirms its deletion.
    bool deleteNote(int row);
    // Opens the options list and, from it, the editor of the option in row `row`, renames it and
    // sets its interval, saves, and goes back to the main screen.
    bool editExpirationOption(int row, const QString& name, int days, int hours, int minutes);
    // Opens the colour options list and the editor of the option in row `row`; gives it the two
    // texts (unless it is the protected default pair), makes it current or not, saves, and goes
    // back to the main screen.
    bool editColorOption(int row, const QString& primary, const QString& secondary,
                         bool makeCurrent);
    // Adds a colour option through the list's "plus" sheet, and goes back to the main screen.
    bool addColorOption(const QString& primary, const QString& secondary, bool makeCurrent);
    // Deletes the colour option in row `row` of the list with the Delete key.
    bool deleteColorOption(int row);
    // The back button of the window's navigation bar, until the main screen is on top.
    bool backToMainScreen();

private:
    bool fail(const QString& problem);
    // Waits until the window of `widget` has the keyboard.
    bool waitUntilActive(QWidget* widget);
    bool click(QWidget* within, const char* objectName);
    Screen* pushedScreen(const char* objectName);
    // Opens the colour options from the settings; the list's row `row`, or nullptr.
    ColorOptionRow* colorOptionRow(int row);

    Tessel_NotesApp& app_;
    QString problem_;
};
