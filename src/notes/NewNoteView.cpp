/*
 * Builds the new-note sheet: a label naming the chosen expiration option above a text editor, with
 * Cancel and Save in the toolbar. Save stays disabled until the editor holds non-blank text, and
 * Ctrl+S follows the same state. save and discardDraft both set finished_, after which hasDraft is
 * false and save returns early, so the sheet acts only once. saveNote inserts the note into the
 * model context and saves it, writing a diagnostic line either way.
 */
#include "notes/NewNoteView.h"

#include "model/ModelContext.h"
#include "model/Note.h"
#include "notes/NoteTextEditor.h"
#include "platform/Alert.h"
#include "platform/Clock.h"
#include "platform/Diagnostics.h"
#include "platform/KeyboardFocus.h"
#include "settings/AccentTheme.h"

#include <QLabel>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

NewNoteView::NewNoteView(std::shared_ptr<ExpirationOption> expirationOption, AccentTheme& theme,
                         ModelContext& modelContext, QWidget* parent)
    : Screen(parent)
    , expirationOption_(std::move(expirationOption))
    , theme_(theme)
    , modelContext_(modelContext)
    , editor_(new NoteTextEditor(this))
    , cancelButton_(new QToolButton(this))
    , saveButton_(new QToolButton(this))
{
    setObjectName(QStringLiteral("newNoteView"));
    setNavigationTitle(tr("New Note"));

    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    cancelButton_->setText(tr("Cancel"));
    saveButton_->setObjectName(QStringLiteral("saveButton"));
    saveButton_->setText(tr("Save"));
    saveButton_->setToolTip(tr("Save (Ctrl+S)"));
    // The editor starts empty, so Save starts disabled; noteContentChanged enables it.
    saveButton_->setEnabled(false);
    setToolbarItems(cancelButton_, saveButton_);
    connect(cancelButton_, &QToolButton::clicked, this, &NewNoteView::cancel);
    connect(saveButton_, &QToolButton::clicked, this, &NewNoteView::save);
    auto* saveShortcut = new QShortcut(QKeySequence::Save, this);
    // The shortcut fires only while focus is inside this sheet or its children.
    saveShortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(saveShortcut, &QShortcut::activated, this, [this] {
        // The shortcut does not pass through the button, so it checks the button's state itself to
        // keep blank notes from being saved.
        if (saveButton_->isEnabled())
            save();
    });

    auto* expiresIn = new QLabel(tr("Expires in %1").arg(expirationOption_->name()), this);
    expiresIn->setObjectName(QStringLiteral("expiresInLabel"));
    // Plain text shows the option's name literally rather than reading it as markup.
    expiresIn->setTextFormat(Qt::PlainText);
    QFont light = expiresIn->font();
    light.setWeight(QFont::Thin); // the lightest weight the font offers
    expiresIn->setFont(light);

    connect(&theme_, &AccentTheme::changed, this, &NewNoteView::themeChanged);
    // Called once directly so the colours are set before any change signal arrives.
    themeChanged();
    connect(editor_, &NoteTextEditor::noteContentChanged, this, &NewNoteView::noteContentChanged);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(16, 0, 16, 0);
    row->addWidget(expiresIn);
    row->addStretch();
    layout->addLayout(row);
    layout->addWidget(editor_, 1);
}

QString NewNoteView::noteContent() const
{
    return editor_->noteContent();
}

bool NewNoteView::isKeyboardFocused() const
{
    return editor_->hasFocus();
}

void NewNoteView::onAppear()
{
    KeyboardFocus::requestAfter(editor_, 0.1);
}

void NewNoteView::themeChanged()
{
    setAccentColor(theme_.primary_color());
    editor_->setAccentColor(theme_.primary_color());
}

void NewNoteView::noteContentChanged(const QString& noteContent)
{
    // Whitespace-only text counts as empty, the same rule hasDraft uses.
    saveButton_->setEnabled(!noteContent.trimmed().isEmpty());
}

void NewNoteView::cancel()
{
    // Without text the sheet closes at once, with no question.
    if (hasDraft())
        askAboutDraft(nullptr);
    else
        discardDraft();
}

void NewNoteView::save()
{
    // finished_ keeps a second click or shortcut before the sheet has gone from inserting a second
    // note.
    if (finished_)
        return;
    finished_ = true;
    saveNote();
    dismiss();
}

bool NewNoteView::hasDraft() const
{
    return !finished_ && !noteContent().trimmed().isEmpty();
}

void NewNoteView::saveDraft()
{
    if (hasDraft())
        save();
}

void NewNoteView::discardDraft()
{
    finished_ = true;
    dismiss();
}

void NewNoteView::askAboutDraft(std::function<void(bool done)> answered)
{
    // While an alert is open, a further request is dropped together with its callback.
    if (asking_)
        return;
    asking_ = true;
    Alert::ask(this, tr("Save the new note?"),
               tr("The note you are writing has not been saved. If you discard it, its text is "
                  "lost."),
               tr("Save Note"), tr("Discard"),
               [this, answered = std::move(answered)](Alert::Answer answer) {
                   // Cleared before acting on the answer, so whatever the answer leads to may ask
                   // again.
                   asking_ = false;
                   if (answer == Alert::Answer::Accept)
                       saveDraft();
                   else if (answer == Alert::Answer::Destructive)
                       discardDraft();
                   // done is true for Save Note and Discard, and false for Cancel, which leaves
                   // the sheet open with its text.
                   if (answered)
                       answered(answer != Alert::Answer::Cancel);
               });
}

void NewNoteView::saveNote()
{
    // One reading of the clock for both dates: the note expires exactly its interval after it was
    // written, and a note without an interval expires at the very moment it was written.
    const double interval = expirationOption_->timeInterval().value_or(0);
    // A one-hour option gives an interval of 3600, so expirationDate is timestamp plus 3600
    // seconds.
    const Date timestamp = Clock::now();
    const Date expirationDate = timestamp.addingTimeInterval(interval);
    modelContext_.insert(
        std::make_shared<Note>(QUuid::createUuid(), noteContent(), timestamp, expirationDate));
    // A failed save is only reported in the diagnostics; save dismisses the sheet whatever the
    // outcome.
    if (const auto error = modelContext_.trySave(QStringLiteral("a new note")))
        Diagnostics::printLine(QStringLiteral("Error saving context after adding a new note: ") +
                               error->description());
    else
        Diagnostics::printLine(QStringLiteral("New note added and context saved."));
}
