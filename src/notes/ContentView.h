#pragma once

#include "model/AccentColorOption.h"
#include "model/ExpirationOption.h"
#include "model/LiveQuery.h"
#include "model/Note.h"
#include "platform/Screen.h"
#include "platform/SizeClass.h"
#include "settings/AccentTheme.h"

#include <QUuid>

#include <memory>
#include <optional>

class ComposerPresenter;
class ExpirySweep;
class ModelContext;
class NoteListModel;
class NoteListView;
class OptionBar;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;
class QVariantAnimation;
class SidebarItemView;

// The main screen: every note, newest first, as cards that open the note's editor; the
// expiration options as buttons that start a new note; an editing mode in which each card gets a
// delete badge guarded by a confirmation. It owns the window's accent colours and the expiry
// sweep that deletes notes whose time is up.
class ContentView : public Screen {
    Q_OBJECT
public:
    // `theme` is the window's accent theme, which the application owns.
    ContentView(ModelContext& modelContext, AccentTheme& theme, QWidget* parent = nullptr);
    ~ContentView() override;
    // What the settings' synchronization page shows and changes; none by default.
    void setSync(class SyncService* sync) { sync_ = sync; }
    // The setting the settings screen shows: whether closing the window leaves us running.
    void setBackgroundMode(class BackgroundMode* background) { background_ = background; }
    // The setting the settings screen shows: how long before a note expires the desktop warns.
    void setWarningLeadTime(class WarningLeadTime* leadTime) { warningLeadTime_ = leadTime; }

    const Query<Note>& notes() const { return notes_; }
    const Query<ExpirationOption>& expirationOptions() const { return expirationOptions_; }
    const Query<AccentColorOption>& accentColors() const { return accentColors_; }
    AccentTheme& theme() { return theme_; }

    std::shared_ptr<ExpirationOption> selectedExpiration() const;
    // Setting an option presents the new-note sheet for it.
    void setSelectedExpiration(const std::shared_ptr<ExpirationOption>& option);
    ExpirySweep& expirySweep() { return *sweep_; }
    std::optional<QUuid> selectedNoteId() const { return selectedNoteId_; }
    bool editMode() const { return editMode_; }
    bool showAlert() const { return showAlert_; }
    SizeClass::HorizontalSizeClass horizontalSizeClass() const;

    // The confirmed deletion of the note whose row was tapped last.
    void deleteSelectedNote();
    // Starts a note with the first expiration option (Ctrl+N), over the note being read or on
    // this screen.
    void newNote();
    // Opens the note with `id` in its editor, from whatever screen is shown; nothing when the
    // note is gone.
    void showNote(const QUuid& id);
    // Escape on this screen clears the search.
    bool handleEscape() override;

protected:
    void onAppear() override;
    void onDisappear() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void installShortcuts();
    void buildToolbar();
    void buildEmptyState();
    void openSettings();
    void toggleEditMode();
    void setEditMode(bool editMode, bool animated);
    void rowClicked(const QModelIndex& index, const QPoint& position);
    void openRequested(const QModelIndex& index);
    void requestDeletion(const QModelIndex& index);
    void openNote(const std::shared_ptr<Note>& note);
    void applyAccentColors();
    void themeChanged();
    void notesChanged();
    void showMatches();
    void placeQuickAddBar();
    void updateTabOrder();

    ModelContext& modelContext_;
    AccentTheme& theme_;
    SyncService* sync_ = nullptr;
    BackgroundMode* background_ = nullptr;
    WarningLeadTime* warningLeadTime_ = nullptr;
    Query<Note> notes_;
    Query<ExpirationOption> expirationOptions_;
    Query<AccentColorOption> accentColors_;
    ExpirySweep* sweep_;
    ComposerPresenter* composer_;
    std::optional<QUuid> selectedNoteId_;
    bool editMode_ = false;
    bool showAlert_ = false;
    // Whether the screen shows the prompt for a first note rather than the list.
    bool shownEmpty_ = true;
    bool shortcutsInstalled_ = false;

    NoteListModel* listModel_;
    SidebarItemView* rowDelegate_;
    NoteListView* list_;
    QLineEdit* searchField_;
    QStackedWidget* body_;
    QLabel* noMatches_;
    QWidget* emptyState_;
    QWidget* quickAddBar_;
    OptionBar* quickAddOptions_;
    QToolButton* settingsButton_;
    QToolButton* editButton_;
    QVariantAnimation* editAnimation_;
};
