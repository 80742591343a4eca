#pragma once

#include "AccentColorOption.h"
#include "AccentTheme.h"
#include "ExpirationOption.h"
#include "LiveQuery.h"
#include "Note.h"
#include "Screen.h"
#include "SizeClass.h"

#include <QPointer>
#include <QUuid>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class ModelContext;
class NoteListModel;
class NoteListView;
class OptionBar;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTimer;
class QToolButton;
class QVariantAnimation;
class Sheet;
class SidebarItemView;

// The main screen: every note, newest first, as cards that open the note's editor; the
// expiration options as buttons that start a new note; an editing mode in which each card gets a
// delete badge guarded by a confirmation. It owns the window's accent colours and the expiry
// sweep that deletes notes whose time is up.
class ContentView : public Screen {
    Q_OBJECT
public:
    explicit ContentView(ModelContext& modelContext, QWidget* parent = nullptr);
    ~ContentView() override;

    const Query<Note>& notes() const { return notes_; }
    const Query<ExpirationOption>& expirationOptions() const { return expirationOptions_; }
    const Query<AccentColorOption>& accentColors() const { return accentColors_; }
    AccentTheme& theme() { return theme_; }

    std::shared_ptr<ExpirationOption> selectedExpiration() const { return selectedExpiration_; }
    // Setting an option presents the new-note sheet for it.
    void setSelectedExpiration(const std::shared_ptr<ExpirationOption>& option);
    std::optional<QUuid> selectedNoteId() const { return selectedNoteId_; }
    bool editMode() const { return editMode_; }
    bool showAlert() const { return showAlert_; }
    SizeClass::HorizontalSizeClass horizontalSizeClass() const;

    // The expiry sweep: requests one (it runs in a later turn of the event loop), runs one now,
    // starts the repeating timer.
    void checkForExpiredNotes();
    void deleteExpiredNotes();
    void startExpiryTimer();
    // The confirmed deletion of the note whose row was tapped last.
    void deleteSelectedNote();

    // How often the expiry timer fires; one minute unless a test shortens it.
    static void setExpiryTimerInterval(std::chrono::milliseconds interval);

protected:
    void onAppear() override;
    void onDisappear() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildToolbar();
    void buildEmptyState();
    void toggleEditMode();
    void setEditMode(bool editMode, bool animated);
    void rowClicked(const QModelIndex& index, const QPoint& position);
    void requestDeletion(const QModelIndex& index);
    void openNote(const std::shared_ptr<Note>& note);
    void applyAccentColors();
    void themeChanged();
    void notesChanged();
    void placeQuickAddBar();
    void updateTabOrder();
    std::shared_ptr<Note> noteAt(const QModelIndex& index) const;

    ModelContext& modelContext_;
    Query<Note> notes_;
    Query<ExpirationOption> expirationOptions_;
    Query<AccentColorOption> accentColors_;
    std::shared_ptr<ExpirationOption> selectedExpiration_;
    std::vector<std::unique_ptr<QTimer>> cancellables_;
    std::optional<QUuid> selectedNoteId_;
    bool editMode_ = false;
    bool showAlert_ = false;
    AccentTheme theme_;

    NoteListModel* listModel_;
    SidebarItemView* rowDelegate_;
    NoteListView* list_;
    QLineEdit* searchField_;
    QStackedWidget* body_;
    QWidget* emptyState_;
    QWidget* quickAddBar_;
    OptionBar* quickAddOptions_;
    QToolButton* editButton_;
    QVariantAnimation* editAnimation_;
    QPointer<Sheet> composerSheet_;
};
