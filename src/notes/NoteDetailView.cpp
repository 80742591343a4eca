#include "notes/NoteDetailView.h"

#include "model/ModelContext.h"
#include "notes/ComposerPresenter.h"
#include "notes/NoteTextEditor.h"
#include "notes/OptionBar.h"
#include "platform/Clock.h"
#include "platform/KeyboardFocus.h"
#include "platform/MainQueue.h"
#include "platform/NavigationStack.h"
#include "platform/Pasteboard.h"
#include "platform/ScreenReader.h"
#include "platform/ShareSheet.h"
#include "platform/SymbolImage.h"
#include "settings/AccentTheme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int defaultPadding = OptionBar::padding;
// How long before its expiration date the screen warns that the note is about to go.
constexpr double expiryWarningLead = 60;
// The longest the screen waits before looking at the clock again: the wall clock can be moved,
// and a computer woken from sleep, without any waiting coming to an end.
constexpr double longestExpiryWatch = 30;

void showSymbol(QToolButton* button, const QString& symbol, const QColor& color)
{
    button->setIcon(SymbolImage::icon(symbol, color));
    button->setAccessibleName(SymbolImage::accessibleName(symbol));
    button->setToolTip(SymbolImage::accessibleName(symbol));
}
} // namespace

NoteDetailView::NoteDetailView(std::shared_ptr<Note> note, AccentTheme& theme,
                               ModelContext& modelContext, QWidget* parent)
    : Screen(parent)
    , expirationOptions_(modelContext, &ExpirationOption::timeInterval, SortOrder::Forward)
    , note_(std::move(note))
    , theme_(theme)
    , modelContext_(modelContext)
    , composer_(new ComposerPresenter(theme, modelContext, this))
    , editor_(new NoteTextEditor(this))
    , expiryNotice_(new QLabel(this))
    , optionBar_(new QWidget(this))
    , copyButton_(new QToolButton(this))
    , shareButton_(new QToolButton(this))
{
    setObjectName(QStringLiteral("noteDetailView"));

    copyButton_->setObjectName(QStringLiteral("copyButton"));
    shareButton_->setObjectName(QStringLiteral("shareButton"));
    auto* toolbar = new QWidget(this);
    auto* toolbarLayout = new QHBoxLayout(toolbar);
    toolbarLayout->setContentsMargins(0, 0, 0, 0);
    toolbarLayout->addWidget(copyButton_);
    toolbarLayout->addWidget(shareButton_);
    setToolbarItems(nullptr, toolbar);
    connect(copyButton_, &QToolButton::clicked, this, &NoteDetailView::copy);
    connect(shareButton_, &QToolButton::clicked, this, &NoteDetailView::share);

    expiryNotice_->setObjectName(QStringLiteral("expiryNotice"));
    expiryNotice_->setTextFormat(Qt::PlainText);
    expiryNotice_->setWordWrap(true);
    expiryNotice_->setContentsMargins(defaultPadding, 8, defaultPadding, 8);
    expiryNotice_->hide();
    connect(editor_, &NoteTextEditor::noteContentChanged, this,
            &NoteDetailView::noteContentChanged);
    connect(&modelContext_, &ModelContext::recordsDeleted, this, &NoteDetailView::recordsDeleted);
    connect(&modelContext_, &ModelContext::recordChanged, this, &NoteDetailView::recordChanged);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(expiryNotice_);
    layout->addWidget(editor_, 1);

    optionBar_->setObjectName(QStringLiteral("detailOptionBar"));
    auto* options = new OptionBar(expirationOptions_.model(), theme_, 3, optionBar_);
    auto* barLayout = new QHBoxLayout(optionBar_);
    barLayout->setContentsMargins(defaultPadding, defaultPadding, defaultPadding, defaultPadding);
    barLayout->addWidget(options);
    connect(options, &OptionBar::optionChosen, this, &NoteDetailView::setSelectedExpiration);
    // Tab reads as the eye does: the bar's buttons, the text, then the options at its foot. The
    // buttons were made after the text, and rebuilt options would land at the end of the chain.
    const auto orderTabs = [this, options] {
        QList<QWidget*> order{copyButton_, shareButton_, editor_};
        for (auto* button : options->buttons())
            order << button;
        for (qsizetype i = 1; i < order.size(); ++i)
            setTabOrder(order[i - 1], order[i]);
    };
    connect(options, &OptionBar::rebuilt, this, orderTabs);
    orderTabs();

    connect(&theme_, &AccentTheme::changed, this, &NoteDetailView::themeChanged);
    themeChanged();
}

QString NoteDetailView::noteContent() const
{
    return editor_->noteContent();
}

bool NoteDetailView::isKeyboardFocused() const
{
    return editor_->hasFocus();
}

bool NoteDetailView::isEditable() const
{
    return isEditable_;
}

bool NoteDetailView::isOptionBarShown() const
{
    return !optionBar_->isHidden();
}

void NoteDetailView::onAppear()
{
    if (const std::optional<QString> content = note_->readContent()) {
        editor_->setNoteContent(*content);
    } else if (!note_->isDeleted()) {
        // A note deleted while shown keeps the text the editor holds. Any other note whose text
        // the store cannot give stays unchanged: an empty editor's first keystroke would
        // otherwise replace the stored text.
        editor_->setReadOnly(true);
    }
    KeyboardFocus::requestAfter(editor_, 0.1);
    watchExpiry();
}

void NoteDetailView::noteContentChanged(const QString& noteContent)
{
    // A keystroke can come before the check that was due at the expiration date has run (the
    // clock was moved, the computer slept): the date decides, not the check.
    if (isEditable_ && Clock::now() >= note_->expirationDate())
        watchExpiry();
    if (!isEditable_ || note_->isDeleted())
        return;
    applyingEdit_ = true;
    note_->setContent(noteContent);
    applyingEdit_ = false;
}

void NoteDetailView::recordChanged(PersistentModel* record)
{
    if (record != note_.get() || applyingEdit_)
        return;
    const std::optional<QString> content = note_->readContent();
    if (!content || *content == editor_->noteContent())
        return;
    // The text another computer wrote, with the cursor where it was (or at the end of a shorter
    // text). What was typed here meets it in the merge, which keeps both texts where they differ.
    QTextCursor cursor = editor_->textCursor();
    const int position = cursor.position();
    editor_->setNoteContent(*content);
    cursor = editor_->textCursor();
    cursor.setPosition(std::min<int>(position, int(content->size())));
    editor_->setTextCursor(cursor);
    showNotice(tr("This note was changed on another computer."));
}

void NoteDetailView::recordsDeleted(const std::vector<PersistentModel*>& records)
{
    if (std::find(records.begin(), records.end(), note_.get()) == records.end())
        return;
    if (Clock::now() >= note_->expirationDate())
        stopEditing(tr("This note has expired and was deleted. It can still be read and copied, "
                       "but no longer changed."));
    else
        stopEditing(tr("This note was deleted on another computer. It can still be read and "
                       "copied, but no longer changed."));
}

void NoteDetailView::watchExpiry()
{
    if (!isEditable_)
        return;
    const double left = note_->expirationDate().timeIntervalSince(Clock::now());
    if (!(left > 0)) {
        stopEditing(tr("This note has expired. It can still be read and copied, but no longer "
                       "changed."));
        return;
    }
    if (left <= expiryWarningLead && !warnedOfExpiry_) {
        warnedOfExpiry_ = true;
        showNotice(tr("This note expires in less than a minute. Copy its text to keep it."));
    }
    const double untilNextChange = left > expiryWarningLead ? left - expiryWarningLead : left;
    const quint64 generation = ++expiryWatchGeneration_;
    MainQueue::asyncAfter(std::min(untilNextChange, longestExpiryWatch),
                          [view = QPointer<NoteDetailView>(this), generation] {
                              if (view && view->expiryWatchGeneration_ == generation)
                                  view->watchExpiry();
                          });
}

void NoteDetailView::showNotice(const QString& text)
{
    expiryNotice_->setText(text);
    expiryNotice_->show();
    ScreenReader::announce(expiryNotice_);
}

void NoteDetailView::stopEditing(const QString& reason)
{
    isEditable_ = false;
    ++expiryWatchGeneration_;
    editor_->setReadOnly(true);
    // Read-only text can still be selected and copied with the keyboard.
    editor_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    showNotice(reason);
}

void NoteDetailView::copy()
{
    Pasteboard::setString(noteContent());
    isCopyButtonPressed_ = true;
    themeChanged();
}

void NoteDetailView::share()
{
    QMenu* menu = ShareSheet::menuForText(noteContent(), this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(shareButton_->mapToGlobal(QPoint(0, shareButton_->height())));
}

std::shared_ptr<ExpirationOption> NoteDetailView::selectedExpiration() const
{
    return composer_->selectedExpiration();
}

void NoteDetailView::setSelectedExpiration(const std::shared_ptr<ExpirationOption>& option)
{
    composer_->setSelectedExpiration(option);
}

void NoteDetailView::themeChanged()
{
    const QColor primary = theme_.primary_color();
    // The symbols sit on the bar: the accent, as far as the bar needs for them to be seen.
    const QColor ink = NavigationStack::barInk(primary, theme_.secondary_color());
    showSymbol(copyButton_,
               isCopyButtonPressed_ ? QStringLiteral("checkmark")
                                    : QStringLiteral("doc.on.clipboard"),
               ink);
    showSymbol(shareButton_, QStringLiteral("square.and.arrow.up"), ink);
    editor_->setAccentColor(primary);
    setAccentColor(primary);
    setToolbarBackground(theme_.secondary_color());
}

void NoteDetailView::resizeEvent(QResizeEvent* event)
{
    Screen::resizeEvent(event);
    placeOptionBar();
}

void NoteDetailView::placeOptionBar()
{
    const auto sizeClass = SizeClass::horizontalSizeClass(window()->width());
    const bool regular = sizeClass == SizeClass::HorizontalSizeClass::Regular;
    optionBar_->setVisible(regular);
    if (!regular) {
        editor_->setBottomInset(0);
        return;
    }
    optionBar_->setGeometry(
        OptionBar::placement(rect(), optionBar_->sizeHint().height(), sizeClass));
    optionBar_->raise();
    // The bar lies over the foot of the text: the text leaves that much room below its end.
    QWidget* text = editor_->viewport();
    const int barTop = text->mapFrom(this, optionBar_->geometry().topLeft()).y();
    editor_->setBottomInset(text->height() - barTop);
}
