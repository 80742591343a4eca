#pragma once

#include "model/ExpirationOption.h"
#include "model/LiveQuery.h"
#include "model/Note.h"
#include "platform/Screen.h"
#include "platform/SizeClass.h"

#include <memory>

class AccentTheme;
class ComposerPresenter;
class ModelContext;
class NoteTextEditor;
class OptionBar;
class QLabel;
class QToolButton;

// One note in a full-screen editor. Every edit goes straight into the note's text (the store's
// automatic saving writes it); the toolbar copies and shares the text; on a wide window a bar of
// expiration options starts new notes. The note's dates never change here.
//
// A minute before the note expires the screen says so; at its expiration date (or when it is
// deleted while shown) the editor turns read-only and says why: nothing more is written, and the
// text can still be read and copied.
class NoteDetailView : public Screen {
    Q_OBJECT
public:
    NoteDetailView(std::shared_ptr<Note> note, AccentTheme& theme, ModelContext& modelContext,
                   QWidget* parent = nullptr);

    const std::shared_ptr<Note>& note() const { return note_; }
    QString noteContent() const;
    bool isCopyButtonPressed() const { return isCopyButtonPressed_; }
    std::shared_ptr<ExpirationOption> selectedExpiration() const;
    void setSelectedExpiration(const std::shared_ptr<ExpirationOption>& option);
    bool isOptionBarShown() const;
    bool isKeyboardFocused() const;
    // Whether the note still takes edits: it has not expired and is still in the store.
    bool isEditable() const;

    void copy();

protected:
    void onAppear() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void noteContentChanged(const QString& noteContent);
    void recordsDeleted(const std::vector<PersistentModel*>& records);
    // The note changed other than through this editor (its text came from another computer).
    void recordChanged(PersistentModel* record);
    // Brings the notice and the editor in line with the time the note has left, and looks again
    // when that next changes.
    void watchExpiry();
    void showNotice(const QString& text);
    void stopEditing(const QString& reason);
    void share();
    void themeChanged();
    void placeOptionBar();

    Query<ExpirationOption> expirationOptions_;
    std::shared_ptr<Note> note_;
    AccentTheme& theme_;
    ModelContext& modelContext_;
    ComposerPresenter* composer_;
    bool isCopyButtonPressed_ = false;
    bool isEditable_ = true;
    // Set while this editor hands its text to the note.
    bool applyingEdit_ = false;
    bool warnedOfExpiry_ = false;
    // Tells the expiry check that is due from those an earlier look made obsolete.
    quint64 expiryWatchGeneration_ = 0;

    NoteTextEditor* editor_;
    QLabel* expiryNotice_;
    QWidget* optionBar_;
    QToolButton* copyButton_;
    QToolButton* shareButton_;
};
