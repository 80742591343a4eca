#pragma once

#include "ExpirationOption.h"
#include "Screen.h"

#include <memory>

class AccentTheme;
class ModelContext;
class NoteTextEditor;
class QToolButton;
class Sheet;

// The sheet in which the user writes a new note for an expiration option chosen beforehand.
// "Save" creates the note, expiring the option's interval after the moment of saving.
class NewNoteView : public Screen {
    Q_OBJECT
public:
    NewNoteView(std::shared_ptr<ExpirationOption> expirationOption, AccentTheme& theme,
                ModelContext& modelContext, QWidget* parent = nullptr);

    // Presents the composer for `option` as a sheet over `presenter`, which only "Cancel" and
    // "Save" close.
    static Sheet* presentSheet(const std::shared_ptr<ExpirationOption>& option, AccentTheme& theme,
                               ModelContext& modelContext, QWidget* presenter);

    QString noteContent() const;
    bool isKeyboardFocused() const;
    void saveNote();

protected:
    void onAppear() override;

private:
    void cancel();
    void save();
    void noteContentChanged(const QString& noteContent);

    std::shared_ptr<ExpirationOption> expirationOption_;
    ModelContext& modelContext_;
    NoteTextEditor* editor_;
    QToolButton* cancelButton_;
    QToolButton* saveButton_;
};
