#pragma once

#include "model/ModelContainer.h"
#include "settings/AccentTheme.h"

#include <QObject>

#include <memory>

class BackgroundMode;
class ContentView;
class ExpirySweep;
class ExpiryWarnings;
class SyncLedger;
class SyncService;
class WarningLeadTime;
class QStackedWidget;
class QWidget;

// The application: the one store container of the process and the one window, which shows the
// launch screen until the store is seeded and the main notes screen from then on.
class Tessel_NotesApp : public QObject {
    Q_OBJECT
public:
    // Opens the store; throws StoreError when it cannot be opened.
    explicit Tessel_NotesApp(
        const ModelConfiguration& configuration = ModelConfiguration::defaultConfiguration());
    ~Tessel_NotesApp() override;

    ModelContainer& container() { return container_; }
    // The window's accent colours, which every screen shows.
    AccentTheme& theme() { return theme_; }
    bool showLaunchScreen() const { return showLaunchScreen_; }
    // Synchronisation with the user's other computers; null when the store cannot keep the
    // versions it needs (the notes work all the same).
    SyncService* sync() const { return sync_.get(); }
    // Whether closing the window leaves the application running.
    BackgroundMode& backgroundMode() const { return *background_; }
    // How long before a note expires the desktop warns about it.
    WarningLeadTime& warningLeadTime() const { return *warningLeadTime_; }

    // Builds the window, with the launch screen as its content, and shows it.
    void showWindow();
    // Builds the window and its main screen without showing it (a start at login, with "Keep
    // working when the window is closed" on); bringToFront() shows it.
    void startWithoutWindow();
    // How often expired notes are looked for while the window is closed: a note goes at most this
    // long after its time, or after the computer wakes or its clock moves.
    static constexpr double backgroundSweepInterval = 10.0;
    // The sweep that runs while the window is closed; null until the main screen exists.
    ExpirySweep* backgroundSweep() const { return backgroundSweep_; }
    // The warnings before notes expire, with the window shown or not; null until the main screen
    // exists.
    ExpiryWarnings* expiryWarnings() const { return expiryWarnings_; }
    QWidget* window() const;
    // Shows the window in front of the others, restored if it was minimised.
    void bringToFront();
    // The main notes screen; nullptr while the launch screen is shown.
    ContentView* contentView() const { return contentView_; }

signals:
    void launchScreenEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Every composer in the window that holds text not yet saved or thrown away.
    QList<class NewNoteView*> composersWithDrafts() const;
    // Where nobody can be asked (a signal, the session ending): each draft becomes the note it was
    // going to be.
    void saveDrafts();
    void buildWindow();
    void launchScreenAppeared();
    void endLaunchScreen();
    // The window was shown or closed: the background sweep runs exactly while it is closed.
    void windowShownOrClosed();
    // Quits the application, also where closing the window would not (Ctrl+Q).
    void quit();

    bool showLaunchScreen_ = true;
    ModelContainer container_;
    AccentTheme theme_;
    std::unique_ptr<SyncLedger> ledger_;
    std::unique_ptr<SyncService> sync_;
    std::unique_ptr<BackgroundMode> background_;
    std::unique_ptr<WarningLeadTime> warningLeadTime_;
    ExpirySweep* backgroundSweep_ = nullptr;
    ExpiryWarnings* expiryWarnings_ = nullptr;
    // A quit is under way: closing the window ends the application, whatever the setting.
    bool quitting_ = false;
    std::unique_ptr<QWidget> window_;
    QStackedWidget* pages_ = nullptr;
    ContentView* contentView_ = nullptr;
};
