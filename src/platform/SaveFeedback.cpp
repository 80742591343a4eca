#include "platform/SaveFeedback.h"

#include "platform/ErrorLine.h"
#include "platform/MainQueue.h"
#include "platform/SuccessBanner.h"

#include <QPointer>
#include <QShortcut>
#include <QWidget>

SaveFeedback::SaveFeedback(QWidget* editor, ErrorLine* errorLine, std::function<void()> save)
    : QObject(editor)
    , banner_(new SuccessBanner(editor))
    , errorLine_(errorLine)
{
    auto* shortcut = new QShortcut(QKeySequence::Save, editor);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, std::move(save));
}

void SaveFeedback::succeeded(std::function<void()> afterwards)
{
    lastSaveFailed_ = false;
    errorLine_->setShown(false);
    banner_->setShown(true);
    const QPointer<SaveFeedback> self(this);
    MainQueue::asyncAfter(bannerSeconds, [self, afterwards = std::move(afterwards)] {
        // The editor may be gone by then (the user went back).
        if (!self)
            return;
        self->banner_->setShown(false);
        // A save that failed since keeps the editor open with its reason on screen.
        if (!self->lastSaveFailed_ && afterwards)
            afterwards();
    });
}

void SaveFeedback::failed(const QString& reason)
{
    // Saying "saved" for a change that is not on disk would be a lie.
    lastSaveFailed_ = true;
    banner_->setShown(false);
    errorLine_->setMessage(reason);
    errorLine_->setShown(false); // announced anew for a repeated failure
    errorLine_->setShown(true);
}

bool SaveFeedback::isBannerShown() const
{
    return banner_->isShown();
}
