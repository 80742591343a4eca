/*
 * Opens one new-note sheet at a time over the presenting widget and keeps the chosen option until
 * that sheet is dismissed.
 */
#include "notes/ComposerPresenter.h"

#include "notes/NewNoteView.h"
#include "platform/Sheet.h"

ComposerPresenter::ComposerPresenter(AccentTheme& theme, ModelContext& modelContext,
                                     QWidget* presenter)
    : QObject(presenter)
    , theme_(theme)
    , modelContext_(modelContext)
    , presenter_(presenter)
{
}

void ComposerPresenter::setSelectedExpiration(const std::shared_ptr<ExpirationOption>& option)
{
    // A null option makes this a no-op, and so does a sheet that is still alive; QPointer becomes
    // null once the sheet is destroyed.
    if (!option || sheet_)
        return;
    selectedExpiration_ = option;
    sheet_ = new Sheet(new NewNoteView(option, theme_, modelContext_), presenter_);
    // The sheet can't be dismissed interactively.
    sheet_->setInteractiveDismissDisabled(true);
    connect(sheet_, &Sheet::dismissed, this, [this] {
        // The option is cleared before dismissed is emitted, so listeners already see no composer
        // open.
        selectedExpiration_.reset();
        emit dismissed();
    });
    sheet_->present();
}
