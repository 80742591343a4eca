#pragma once

#include "model/ExpirationOption.h"
#include "platform/Screen.h"

#include <functional>
#include <memory>

class AccentTheme;
class ModelContext;
class NoteTextEditor;
class QToolButton;

// The sheet in which the user writes a new note for an expiration option chosen beforehand.
// "Save" creates the note, expiring the option's interval after the moment of saving. Text typed
// here is never thrown away unasked: "Cancel" asks first, and so does the window when it closes.
class NewNoteView : public Screen {
    Q_OBJECT
public:
    NewNoteView(std::shared_ptr<ExpirationOption> expirationOption, AccentTheme& theme,
                ModelContext& modelContext, QWidget* parent = nullptr);

    QString noteContent() const;
    bool isKeyboardFocused() const;
    void saveNote();

    // Whether the composer holds text that is neither saved nor thrown away.
    bool hasDraft() const;
    // Saves the draft as the note it was going to be and closes the composer.
    void saveDraft();
    // Closes the composer and forgets its text.
    void discardDraft();
    // Asks the user whether to save the draft, throw it away or go on writing, and does what the
    // answer says; `answered` then learns whether the composer is done with (saved or discarded).
    void askAboutDraft(std::function<void(bool done)> answered);

protected:
    void onAppear() override;

private:
    void cancel();
    void save();
    void noteContentChanged(const QString& noteContent);
    void themeChanged();

    std::shared_ptr<ExpirationOption> expirationOption_;
    AccentTheme& theme_;
    ModelContext& modelContext_;
    NoteTextEditor* editor_;
    QToolButton* cancelButton_;
    QToolButton* saveButton_;
    bool finished_ = false;
    bool asking_ = false;
};
