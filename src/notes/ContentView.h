#pragma once

#include "AccentColorOption.h"
#include "AccentTheme.h"
#include "ExpirationOption.h"
#include "LiveQuery.h"
#include "Note.h"
#include "Screen.h"

class ModelContext;

// The main screen: every note, newest first, and the expiration options that start new ones.
// It owns the window's accent colours.
class ContentView : public Screen {
    Q_OBJECT
public:
    explicit ContentView(ModelContext& modelContext, QWidget* parent = nullptr);

    const Query<Note>& notes() const { return notes_; }
    const Query<ExpirationOption>& expirationOptions() const { return expirationOptions_; }
    const Query<AccentColorOption>& accentColors() const { return accentColors_; }
    AccentTheme& theme() { return theme_; }

protected:
    void onAppear() override;

private:
    ModelContext& modelContext_;
    Query<Note> notes_;
    Query<ExpirationOption> expirationOptions_;
    Query<AccentColorOption> accentColors_;
    AccentTheme theme_;
};
