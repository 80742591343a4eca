#pragma once

#include "model/ExpirationOption.h"
#include "platform/Screen.h"

#include <memory>

class AccentTheme;
class ModelContext;
class NoteTextEditor;
class QToolButton;

// The sheet in which the user writes a new note for an expiration option chosen beforehand.
// "Save" creates the note, expiring the option's interval after the moment of saving.
class NewNoteView : public Screen {
    Q_OBJECT
public:
    NewNoteView(std::shared_ptr<ExpirationOption> expirationOption, AccentTheme& theme,
                ModelContext& modelContext, QWidget* parent = nullptr);

    QString noteContent() const;
    bool isKeyboardFocused() const;
    void saveNote();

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
};
