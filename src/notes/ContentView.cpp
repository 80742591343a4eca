/*
 * Builds the main notes screen: a search field above a stacked body that shows the empty state,
 * the note list or a no-matches message, with a floating quick-add bar and settings and edit
 * buttons. Choosing an option opens the composer through ComposerPresenter. Tapping a row opens a
 * NoteDetailView, or in edit mode asks to delete the note. notesChanged picks the page, the button
 * labels and the bar's placement from whether any note exists. The first onAppear that finds a
 * stack installs the shortcuts; each onAppear sweeps expired notes and starts the expiry timer,
 * and onDisappear cancels it.
 */
#include "notes/ContentView.h"

#include "model/ModelContext.h"
#include "notes/ComposerPresenter.h"
#include "notes/ExpirySweep.h"
#include "notes/NoteDetailView.h"
#include "notes/NoteListModel.h"
#include "notes/NoteListView.h"
#include "notes/OptionBar.h"
#include "notes/SidebarItemView.h"
#include "platform/Alert.h"
#include "platform/AppActivation.h"
#include "platform/Diagnostics.h"
#include "platform/NavigationStack.h"
#include "platform/ScreenReader.h"
#include "platform/SymbolImage.h"
#include "settings/SettingsView.h"

#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {
// The option bar's padding, used again for the search row, the empty-state column and the
// quick-add bar.
constexpr int defaultPadding = OptionBar::padding;
// Used for the shortcut itself and for the text of the settings button's tooltip.
const QKeySequence settingsShortcut(Qt::CTRL | Qt::Key_Comma);
} // namespace

ContentView::ContentView(ModelContext& modelContext, AccentTheme& theme, QWidget* parent)
    : Screen(parent)
    , modelContext_(modelContext)
    , theme_(theme)
    , notes_(modelContext, &Note::timestamp, SortOrder::Reverse)
    , expirationOptions_(modelContext, &ExpirationOption::timeInterval, SortOrder::Forward)
    , accentColors_(modelContext, &AccentColorOption::primaryColorHex, SortOrder::Forward)
    , sweep_(new ExpirySweep(modelContext, notes_, this))
    , composer_(new ComposerPresenter(theme_, modelContext, this))
    , listModel_(new NoteListModel(notes_.model(), this))
    , rowDelegate_(new SidebarItemView(theme_, this))
    , list_(new NoteListView(this))
    , searchField_(new QLineEdit(this))
    , body_(new QStackedWidget(this))
    , noMatches_(new QLabel(this))
    , emptyState_(new QWidget(this))
    , quickAddBar_(new QWidget(this))
    , quickAddOptions_(new OptionBar(expirationOptions_.model(), theme_, 3, quickAddBar_))
    , settingsButton_(new QToolButton(this))
    , editButton_(new QToolButton(this))
    , editAnimation_(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("contentView"));
    setNavigationTitle(tr("My Notes"));

    list_->setModel(listModel_);
    list_->setItemDelegate(rowDelegate_);
    connect(list_, &NoteListView::rowClicked, this, &ContentView::rowClicked);
    connect(list_, &NoteListView::openRequested, this, &ContentView::openRequested);
    connect(list_, &NoteListView::deleteRequested, this, &ContentView::requestDeletion);

    searchField_->setObjectName(QStringLiteral("searchField"));
    searchField_->setPlaceholderText(tr("Search"));
    searchField_->setAccessibleName(tr("Search notes"));
    searchField_->setClearButtonEnabled(true);
    // The clear button is looked up after setClearButtonEnabled, since findChildren finds only
    // buttons that exist already.
    for (auto* clear : searchField_->findChildren<QToolButton*>())
        clear->setAccessibleName(tr("Clear search"));
    searchField_->setMaximumWidth(SidebarItemView::maximumRowWidth);
    connect(searchField_, &QLineEdit::textChanged, listModel_, &NoteListModel::setSearchText);

    buildEmptyState();
    body_->addWidget(emptyState_);
    body_->addWidget(list_);
    noMatches_->setObjectName(QStringLiteral("noMatches"));
    noMatches_->setTextFormat(Qt::PlainText);
    noMatches_->setAlignment(Qt::AlignCenter);
    noMatches_->setWordWrap(true);
    body_->addWidget(noMatches_);
    // Resets, inserts and removals in the filtered model decide again between the list and the
    // no-matches message.
    connect(listModel_, &QAbstractItemModel::modelReset, this, &ContentView::showMatches);
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(listModel_, signal, this, &ContentView::showMatches);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(8);
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(defaultPadding, 0, defaultPadding, 0);
    searchRow->addWidget(searchField_);
    layout->addLayout(searchRow);
    layout->addWidget(body_, 1);

    quickAddBar_->setObjectName(QStringLiteral("quickAddBar"));
    auto* barLayout = new QHBoxLayout(quickAddBar_);
    barLayout->setContentsMargins(defaultPadding, defaultPadding, defaultPadding, defaultPadding);
    barLayout->addWidget(quickAddOptions_);
    connect(quickAddOptions_, &OptionBar::optionChosen, this, &ContentView::setSelectedExpiration);
    // The bar's buttons are rebuilt when the options change, so the tab chain is redone each time.
    connect(quickAddOptions_, &OptionBar::rebuilt, this, &ContentView::updateTabOrder);

    buildToolbar();

    // The animation moves the delegate's editing progress between 0 and 1 over 500 ms, and each
    // step repaints the viewport.
    editAnimation_->setDuration(500);
    editAnimation_->setEasingCurve(QEasingCurve::InOutQuad);
    connect(editAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        rowDelegate_->setEditingProgress(value.toReal());
        list_->viewport()->update();
    });

    // A sweep removes rows in thousands of runs; the screen only changes when the list becomes
    // empty or stops being empty.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
        connect(notes_.model(), signal, this, [this] {
            // shownEmpty_ holds what notesChanged last showed, so an insert into a list that has
            // notes, or a removal that leaves some, does nothing here.
            if (notes_.empty() != shownEmpty_)
                notesChanged();
        });
    }
    connect(&theme_, &AccentTheme::changed, this, &ContentView::themeChanged);
    connect(&AppActivation::instance(), &AppActivation::didBecomeActive, sweep_,
            &ExpirySweep::checkForExpiredNotes);
    // Each timer tick repaints the rows only, without touching the models.
    connect(sweep_, &ExpirySweep::timerFired, list_->viewport(), qOverload<>(&QWidget::update));

    // Sets the first page, the buttons and the bar's place, then the colours, before the screen is
    // first shown.
    notesChanged();
    themeChanged();
}

ContentView::~ContentView() = default;

void ContentView::buildToolbar()
{
    settingsButton_->setObjectName(QStringLiteral("settingsButton"));
    settingsButton_->setAccessibleName(tr("Settings"));
    settingsButton_->setToolTip(
        tr("Settings (%1)").arg(settingsShortcut.toString(QKeySequence::NativeText)));
    connect(settingsButton_, &QToolButton::clicked, this, &ContentView::openSettings);
    editButton_->setObjectName(QStringLiteral("editButton"));
    connect(editButton_, &QToolButton::clicked, this, &ContentView::toggleEditMode);
    setToolbarItems(settingsButton_, editButton_);
}

void ContentView::openSettings()
{
    // Pushes only while this screen is on display, so a second click or the shortcut cannot stack
    // another settings screen.
    if (navigationStack() && isOnDisplay())
        navigationStack()->push(new SettingsView(modelContext_, theme_, sync_, background_,
                                                  warningLeadTime_));
}

void ContentView::buildEmptyState()
{
    emptyState_->setObjectName(QStringLiteral("emptyState"));
    auto* column = new QWidget(emptyState_);
    column->setMaximumWidth(OptionBar::maximumRowWidth + 2 * defaultPadding);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(defaultPadding, defaultPadding, defaultPadding,
                                     defaultPadding);
    auto* prompt = new QLabel(tr("Add your first note that expires in:"), column);
    prompt->setObjectName(QStringLiteral("emptyStatePrompt"));
    prompt->setAlignment(Qt::AlignCenter);
    prompt->setWordWrap(true);
    auto* options =
        new OptionBar(expirationOptions_.model(), theme_, OptionBar::allOptions, column);
    options->setObjectName(QStringLiteral("emptyStateOptions"));
    connect(options, &OptionBar::optionChosen, this, &ContentView::setSelectedExpiration);
    columnLayout->addWidget(prompt);
    columnLayout->addWidget(options);

    // Centred between stretches rather than by alignment: the layout then asks the column for
    // its height at the width it really gets, so that a prompt that wraps (a longer language)
    // takes a second line from the space around it, never from the buttons below it.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // Stretches of 1, 100 and 1 give the column nearly all the width up to its maximum and split
    // the rest evenly on both sides.
    row->addWidget(column, 100);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(emptyState_);
    layout->addStretch();
    layout->addLayout(row);
    layout->addStretch();
}

SizeClass::HorizontalSizeClass ContentView::horizontalSizeClass() const
{
    return SizeClass::horizontalSizeClass(window()->width());
}

void ContentView::installShortcuts()
{
    // On the stack rather than on this screen, so that they work on every screen pushed over it
    // (a hidden screen's shortcuts are asleep), and not while a sheet is up.
    NavigationStack* stack = navigationStack();
    const auto add = [stack](const QKeySequence& keys, auto action) {
        auto* shortcut = new QShortcut(keys, stack);
        // Each shortcut belongs to the stack and fires only while focus is inside the stack.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, stack, action);
    };
    add(QKeySequence::New, [this] { newNote(); });
    add(settingsShortcut, [this] {
        // From any screen other than settings, this returns to the root and opens settings; while
        // settings is on top it does nothing.
        if (!qobject_cast<SettingsView*>(navigationStack()->topScreen())) {
            navigationStack()->popToRoot();
            openSettings();
        }
    });
    add(QKeySequence::Find, [this] {
        navigationStack()->popToRoot();
        // The text is selected so that typing replaces the last search.
        searchField_->setFocus(Qt::ShortcutFocusReason);
        searchField_->selectAll();
    });
}

void ContentView::newNote()
{
    // With no options there is nothing to start a note with; option 0 is the shortest interval,
    // given the forward sort.
    if (expirationOptions_.empty())
        return;
    // Over the note being read, from its own bar; from anywhere else, on the main screen.
    if (auto* detail = qobject_cast<NoteDetailView*>(navigationStack()->topScreen())) {
        detail->setSelectedExpiration(expirationOptions_[0]);
        return;
    }
    navigationStack()->popToRoot();
    setSelectedExpiration(expirationOptions_[0]);
}

bool ContentView::handleEscape()
{
    // An empty search leaves Escape to others by returning false; otherwise Escape clears the
    // search and is consumed.
    if (searchField_->text().isEmpty())
        return false;
    searchField_->clear();
    return true;
}

void ContentView::onAppear()
{
    // The flag makes this happen once, although onAppear runs each time the screen shows; it waits
    // for a stack to exist.
    if (!shortcutsInstalled_ && navigationStack()) {
        shortcutsInstalled_ = true;
        installShortcuts();
    }
    sweep_->checkForExpiredNotes();
    sweep_->startExpiryTimer();
    applyAccentColors();
    updateTabOrder();
}

void ContentView::updateTabOrder()
{
    // Reading order: the bar's buttons, the search, the notes, then the options below them.
    // Widgets moved into the bar or rebuilt later would otherwise land at the end of the chain.
    QList<QWidget*> order{settingsButton_, editButton_, searchField_, list_};
    for (auto* button : quickAddOptions_->buttons())
        order << button;
    // Links each widget to the next: settings, edit, search, list, then each quick-add button in
    // turn.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void ContentView::onDisappear()
{
    sweep_->cancelTimers();
}

void ContentView::deleteSelectedNote()
{
    // The note is found again by id, and nothing is deleted when no note has that id any longer.
    if (selectedNoteId_) {
        const auto matches =
            notes_.filtered([this](const Note& note) { return note.id() == *selectedNoteId_; });
        if (!matches.empty()) {
            modelContext_.deleteRecord(matches.front());
            // A failed save is only printed.
            if (const auto error = modelContext_.trySave(QStringLiteral("a deleted note")))
                Diagnostics::printLine(QStringLiteral("Error saving after deletion: ") +
                                       error->printedForm());
        }
    }
    // Edit mode ends without animation, whether or not a note was deleted.
    setEditMode(false, false);
}

std::shared_ptr<ExpirationOption> ContentView::selectedExpiration() const
{
    return composer_->selectedExpiration();
}

void ContentView::setSelectedExpiration(const std::shared_ptr<ExpirationOption>& option)
{
    composer_->setSelectedExpiration(option);
}

void ContentView::toggleEditMode()
{
    // With no notes, edit mode cannot be entered; this matches the disabled button.
    if (notes_.empty())
        return;
    setEditMode(!editMode_, true);
}

void ContentView::setEditMode(bool editMode, bool animated)
{
    editMode_ = editMode;
    editAnimation_->stop();
    const qreal target = editMode ? 1.0 : 0.0;
    if (animated) {
        // From where the badges are now: a deletion may have put them away without animating.
        editAnimation_->setStartValue(rowDelegate_->editingProgress());
        editAnimation_->setEndValue(target);
        editAnimation_->start();
    } else {
        rowDelegate_->setEditingProgress(target);
        list_->viewport()->update();
    }
    // Relabels the edit button as Finished or Edit.
    notesChanged();
}

void ContentView::rowClicked(const QModelIndex& index, const QPoint& position)
{
    const auto note = listModel_->noteAt(index);
    if (!note)
        return;
    // Every tap on a row, its delete badge included, names the note a confirmation deletes.
    selectedNoteId_ = note->id();
    // In edit mode only a tap inside the badge's rectangle asks for deletion; a tap anywhere else
    // on the row opens the note.
    if (editMode_ && rowDelegate_->badgeRect(list_->visualRect(index)).contains(position))
        requestDeletion(index);
    else
        openNote(note);
}

void ContentView::openRequested(const QModelIndex& index)
{
    if (const auto note = listModel_->noteAt(index)) {
        selectedNoteId_ = note->id();
        openNote(note);
    }
}

void ContentView::requestDeletion(const QModelIndex& index)
{
    const auto note = listModel_->noteAt(index);
    // Ignored outside edit mode and while a confirmation is up; showAlert_ stays set until the
    // last handler given to Alert::present runs.
    if (!editMode_ || !note || showAlert_)
        return;
    selectedNoteId_ = note->id();
    showAlert_ = true;
    Alert::present(
        this, tr("Confirm Deletion"),
        tr("Are you sure you want to delete this note? This action cannot be undone."),
        tr("Delete"), [this] { deleteSelectedNote(); }, [this] { showAlert_ = false; });
}

void ContentView::showNote(const QUuid& id)
{
    const auto matches = notes_.filtered([&id](const Note& note) { return note.id() == id; });
    if (matches.empty() || !navigationStack())
        return;
    // Nothing happens when that note's detail is already on top; otherwise the stack returns to
    // this screen and opens the note.
    if (auto* detail = qobject_cast<NoteDetailView*>(navigationStack()->topScreen());
        detail && detail->note() == matches.front())
        return;
    navigationStack()->popToRoot();
    selectedNoteId_ = id;
    openNote(matches.front());
}

void ContentView::openNote(const std::shared_ptr<Note>& note)
{
    // Once a note's editor is pushed this screen is no longer shown; anything more that a click
    // or a key brings about comes too late to push a second one.
    if (navigationStack() && isOnDisplay())
        navigationStack()->push(new NoteDetailView(note, theme_, modelContext_));
}

void ContentView::applyAccentColors()
{
    theme_.applyCurrentOption(accentColors_.results());
}

void ContentView::themeChanged()
{
    setAccentColor(theme_.primary_color());
    settingsButton_->setIcon(SymbolImage::icon(
        QStringLiteral("info.circle"),
        NavigationStack::barInk(theme_.primary_color(), theme_.secondary_color())));
    setToolbarBackground(theme_.secondary_color());
    list_->viewport()->update();
}

void ContentView::showMatches()
{
    // With no notes at all the empty state stays, whatever the search holds.
    if (notes_.empty())
        return;
    // A search that finds nothing says so, with what was searched for, instead of a blank list.
    const bool nothingFound = listModel_->rowCount() == 0;
    QWidget* shown = nothingFound ? static_cast<QWidget*>(noMatches_) : list_;
    if (nothingFound) {
        noMatches_->setText(tr("No notes match “%1”.").arg(searchField_->text()));
        noMatches_->setAccessibleName(noMatches_->text());
    }
    // Only a change of page is announced, so further typing that still finds nothing updates the
    // text without announcing again.
    if (body_->currentWidget() == shown)
        return;
    body_->setCurrentWidget(shown);
    if (nothingFound)
        ScreenReader::announce(noMatches_);
}

void ContentView::notesChanged()
{
    const bool empty = notes_.empty();
    shownEmpty_ = empty;
    // showMatches may replace the list with the no-matches page straight after this.
    body_->setCurrentWidget(empty ? emptyState_ : static_cast<QWidget*>(list_));
    showMatches();
    searchField_->setVisible(!empty);
    quickAddBar_->setVisible(!empty);
    // The button stays in the bar, without a label, while there is nothing to edit.
    editButton_->setText(empty ? QString() : (editMode_ ? tr("Finished") : tr("Edit")));
    // The accessible name stays even when the visible label is empty.
    editButton_->setAccessibleName(editMode_ ? tr("Finished") : tr("Edit"));
    editButton_->setEnabled(!empty);
    placeQuickAddBar();
}

void ContentView::resizeEvent(QResizeEvent* event)
{
    Screen::resizeEvent(event);
    placeQuickAddBar();
}

void ContentView::placeQuickAddBar()
{
    // The bar is placed by geometry over the body rather than by the layout and raised above the
    // list; the list's bottom inset keeps its last rows clear of the bar and is 0 while the bar is
    // hidden.
    const int height = quickAddBar_->sizeHint().height();
    quickAddBar_->setGeometry(OptionBar::placement(rect(), height, horizontalSizeClass()));
    quickAddBar_->raise();
    list_->setBottomInset(notes_.empty() ? 0 : height);
}
