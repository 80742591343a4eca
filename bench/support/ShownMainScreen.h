#pragma once

#include "model/ModelContainer.h"

#include "settings/AccentTheme.h"

#include <QString>

#include <memory>

class ContentView;
class ModelContext;
class NavigationStack;
class NoteListModel;
class NoteListView;

// The application's main screen over the store at `path`, in a window of the application's
// default size, shown and painted once, as the user first sees it, and with the sweep it asks for
// on appearing done.
class ShownMainScreen {
public:
    explicit ShownMainScreen(const QString& path);
    ~ShownMainScreen();
    ShownMainScreen(const ShownMainScreen&) = delete;
    ShownMainScreen& operator=(const ShownMainScreen&) = delete;

    ModelContext& context() { return container_->mainContext(); }
    ModelContainer& container() { return *container_; }
    ContentView& view() { return *view_; }
    NavigationStack& window() { return *window_; }
    NoteListView& list();
    NoteListModel& listModel();

private:
    AccentTheme theme_; // outlives the screen that shows it
    std::unique_ptr<ModelContainer> container_;
    std::unique_ptr<NavigationStack> window_;
    ContentView* view_ = nullptr;
};
