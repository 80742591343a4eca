#include "notes/NoteDetailView.h"

#include "model/Logging.h"
#include "model/ModelContext.h"
#include "model/StoreError.h"
#include "notes/ComposerPresenter.h"
#include "notes/NoteTextEditor.h"
#include "notes/OptionBar.h"
#include "platform/KeyboardFocus.h"
#include "platform/Pasteboard.h"
#include "platform/ShareSheet.h"
#include "platform/SymbolImage.h"
#include "settings/AccentTheme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int defaultPadding = OptionBar::padding;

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
    , deletedNotice_(new QLabel(tr("This note has expired and was deleted. It can still be read "
                                   "and copied, but no longer changed."),
                                this))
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

    deletedNotice_->setObjectName(QStringLiteral("deletedNotice"));
    deletedNotice_->setWordWrap(true);
    deletedNotice_->setContentsMargins(defaultPadding, 8, defaultPadding, 8);
    deletedNotice_->hide();
    connect(editor_, &NoteTextEditor::noteContentChanged, this,
            &NoteDetailView::noteContentChanged);
    connect(&modelContext_, &ModelContext::recordsDeleted, this, &NoteDetailView::recordsDeleted);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(deletedNotice_);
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

bool NoteDetailView::isOptionBarShown() const
{
    return !optionBar_->isHidden();
}

void NoteDetailView::onAppear()
{
    try {
        editor_->setNoteContent(note_->content());
    } catch (const StoreError& error) {
        // A note deleted while shown keeps the text the editor holds. Any other note whose text
        // the store cannot give stays unchanged: an empty editor's first keystroke would
        // otherwise replace the stored text.
        if (!note_->isDeleted()) {
            qCWarning(lcStore) << "the note could not be read:" << error.printedForm();
            editor_->setReadOnly(true);
        }
    }
    KeyboardFocus::requestAfter(editor_, 0.1);
}

void NoteDetailView::noteContentChanged(const QString& noteContent)
{
    if (note_->isDeleted())
        return;
    note_->setContent(noteContent);
}

void NoteDetailView::recordsDeleted(const std::vector<PersistentModel*>& records)
{
    if (std::find(records.begin(), records.end(), note_.get()) == records.end())
        return;
    editor_->setReadOnly(true);
    deletedNotice_->show();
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
    showSymbol(copyButton_,
               isCopyButtonPressed_ ? QStringLiteral("checkmark")
                                    : QStringLiteral("doc.on.clipboard"),
               primary);
    showSymbol(shareButton_, QStringLiteral("square.and.arrow.up"), primary);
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
    if (!regular)
        return;
    optionBar_->setGeometry(
        OptionBar::placement(rect(), optionBar_->sizeHint().height(), sizeClass));
    optionBar_->raise();
}
