/*
 * Builds the container and the content view inside a NavigationStack window, shows it, and blocks
 * until the first paint is seen. Then it drains the main queue, so the constructor only returns
 * once that queued work has run.
 */
#include "support/ShownMainScreen.h"

#include "model/ApplicationSchema.h"
#include "notes/ContentView.h"
#include "notes/NoteListModel.h"
#include "notes/NoteListView.h"
#include "platform/MainQueue.h"
#include "platform/NavigationStack.h"
#include "support/PaintWatch.h"

#include <stdexcept>

ShownMainScreen::ShownMainScreen(const QString& path)
    : container_(
          std::make_unique<ModelContainer>(applicationSchema(), ModelConfiguration{path, {}}))
{
    view_ = new ContentView(container_->mainContext(), theme_);
    window_ = std::make_unique<NavigationStack>(view_);
    window_->resize(820, 700);
    // Watches the view itself when there are no notes, otherwise the list's viewport; the watch
    // exists before show, so the first paint cannot be missed.
    PaintWatch painted(view_->notes().empty() ? static_cast<QWidget*>(view_) : list().viewport());
    window_->show();
    if (!painted.wait(60'000))
        throw std::runtime_error("the main list was never painted");
    MainQueue::drain();
}

ShownMainScreen::~ShownMainScreen()
{
    // The window goes before the container, so nothing shown outlives the store it reads.
    window_.reset();
    container_.reset();
}

NoteListView& ShownMainScreen::list()
{
    // The first NoteListView under the view, dereferenced without a check.
    return *view_->findChild<NoteListView*>();
}

NoteListModel& ShownMainScreen::listModel()
{
    return *static_cast<NoteListModel*>(list().model());
}
