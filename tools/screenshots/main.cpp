// Takes a screenshot of every screen of the application, as a user meets it, on a store of its
// own: for the README and for looking at a change. Runs on the offscreen platform.
//   tessel-screenshots <folder> [--dark] [--language <code>] [--sync-on]
// --sync-on also shows the synchronization page with synchronisation on, which starts Syncthing:
// run it in a network namespace of its own (unshare -n) to keep that off the network.
// The screens speak the language of LANG (LC_ALL, LC_MESSAGES), or the one --language names
// ("de").
#include "app/Tessel_NotesApp.h"
#include "app/Translations.h"
#include "model/ModelContext.h"
#include "model/Note.h"
#include "notes/ContentView.h"
#include "notes/NoteDetailView.h"
#include "platform/Clock.h"
#include "platform/LinkRow.h"
#include "platform/NavigationStack.h"
#include "platform/Sheet.h"
#include "platform/WheelPicker.h"
#include "settings/ColorOptionRow.h"
#include "settings/ColorOptionsView.h"
#include "settings/EditColorOptionsView.h"
#include "settings/EditExpirationOptionView.h"
#include "settings/ExpirationOptionsView.h"
#include "settings/SettingsView.h"
#include "sync/SyncService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdlib>

namespace {
// Folder that shoot writes every image into; main sets it from the first argument before any
// screen is grabbed.
QString folder;

// Keeps the event loop running for at least the given time, so layout, repaints and timers catch
// up. Each processEvents call returns after at most 20 ms, so the loop checks the elapsed time
// again often.
void settle(int milliseconds = 400)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Settles first so pending repaints reach the widget, then saves a grab of it as <name>.png in
// folder. A failed write is reported on stderr and the run goes on; a success prints the path on
// stdout.
void shoot(QWidget* widget, const QString& name)
{
    settle();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!widget->grab().save(path))
        QTextStream(stderr) << "cannot write " << path << Qt::endl;
    else
        QTextStream(stdout) << path << Qt::endl;
}

// Finds a descendant by object name, as a button unless another type is given. If it is missing,
// the whole program exits with failure, so a renamed widget stops the run instead of producing
// shots of the wrong screen.
template <class T = QAbstractButton>
T* child(QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QLatin1String(name));
    if (!found) {
        QTextStream(stderr) << "no " << name << " on screen" << Qt::endl;
        std::exit(EXIT_FAILURE);
    }
    return found;
}

// Used only with --dark, together with the Fusion style, so the dark colours apply the same way on
// every run.
QPalette darkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2e));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x20));
    dark.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x37));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3e));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0xa0));
    dark.setColor(QPalette::Mid, QColor(0x55, 0x55, 0x5a));
    dark.setColor(QPalette::Highlight, QColor(0x2f, 0x7d, 0xd1));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    return dark;
}
} // namespace

int main(int argc, char* argv[])
{
    // Set before QApplication is constructed, because the platform plugin is chosen during
    // construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(TESSEL_VERSION));
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2) {
        QTextStream(stderr) << "usage: tessel-screenshots <folder> [--dark] [--language <code>] [--sync-on]"
                            << Qt::endl;
        return 2;
    }
    folder = arguments[1];
    QDir().mkpath(folder);
    if (arguments.contains(QStringLiteral("--dark"))) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(darkPalette());
    }
    // indexOf gives -1 when the flag is absent, and index 1 is the folder, so only a value above 1
    // counts. For "out --language de" the flag is at 2 and 3 < 4, so "de" becomes the default
    // locale before the translations are installed.
    const qsizetype language = arguments.indexOf(QStringLiteral("--language"));
    if (language > 1 && language + 1 < arguments.size())
        QLocale::setDefault(QLocale(arguments[language + 1]));
    installTranslations(application);

    // A fresh temporary store, deleted on exit, makes "main-empty" truly empty and leaves the
    // user's own notes alone.
    QTemporaryDir store;
    Tessel_NotesApp app({store.filePath(QStringLiteral("notes.sqlite")), {}});
    app.showWindow();
    QWidget* window = app.window();
    window->resize(820, 640);
    // The content view appears only after the window has processed events, so it is polled in 50
    // ms steps with no time limit.
    while (!app.contentView())
        settle(50);
    ContentView* main = app.contentView();
    auto* stack = main->navigationStack();
    shoot(window, QStringLiteral("main-empty"));

    // The third Note argument lies age seconds before now and the fourth lies left seconds after
    // it. For example, the parcel note gets now minus 600 and now plus 5400.
    const Date now = Clock::now();
    const struct {
        const char* text;
        double age, left;
    } notes[] = {{"Pick up the parcel\n- bring ID", 600, 5400},
                 {"Call the plumber about the kitchen tap before Friday", 7200, 80000},
                 {"Ideas for the weekend\n- lake\n- market", 40000, 500000}};
    for (const auto& note : notes) {
        app.container().mainContext().insert(std::make_shared<Note>(
            QUuid::createUuid(), QString::fromUtf8(note.text), now.addingTimeInterval(-note.age),
            now.addingTimeInterval(note.left)));
    }
    app.container().mainContext().save();
    shoot(window, QStringLiteral("main"));

    // Choosing an expiration option opens the composer sheet found below. Index 1 needs at least
    // two options.
    main->setSelectedExpiration(main->expirationOptions()[1]);
    settle();
    auto* composer = main->window()->findChild<Sheet*>();
    child<QPlainTextEdit>(composer, "noteEditor")->setPlainText(QStringLiteral("Buy milk\n- oat"));
    shoot(window, QStringLiteral("composer"));
    // Cancelling a composer that holds text raises an alert, answered with its destructive button
    // so the main screen is left bare for the next push.
    child(composer, "cancelButton")->click();
    settle();
    child(window, "alertDestructiveButton")->click();
    settle();

    // Relies on the three inserted notes being listed, so index 0 exists.
    stack->push(new NoteDetailView(main->notes()[0], main->theme(), app.container().mainContext()));
    shoot(window, QStringLiteral("detail"));
    stack->pop();

    stack->push(new SettingsView(app.container().mainContext(), main->theme(), app.sync(),
                                 &app.backgroundMode(), &app.warningLeadTime()));
    shoot(window, QStringLiteral("settings"));

    child(stack->topScreen(), "expirationOptionsLink")->click();
    shoot(window, QStringLiteral("expiration-options"));
    static_cast<ExpirationOptionsView*>(stack->topScreen())->rows().front()->click();
    auto* editor = stack->topScreen();
    // Three spaces for the name and zero hours put the editor into its error state for this shot;
    // valid values follow before saving.
    child<QLineEdit>(editor, "nameField")->setText(QStringLiteral("   "));
    child<WheelPicker>(editor, "hoursPicker")->setValue(0);
    shoot(window, QStringLiteral("expiration-editor-errors"));
    child<QLineEdit>(editor, "nameField")->setText(QStringLiteral("Two hours"));
    child<WheelPicker>(editor, "hoursPicker")->setValue(2);
    child(editor, "saveButton")->click();
    shoot(window, QStringLiteral("expiration-editor-saved"));
    // Waits well past the default settle time before leaving the editor.
    settle(2300);
    stack->pop();

    child(stack->topScreen(), "colorOptionsLink")->click();
    shoot(window, QStringLiteral("color-options"));
    // The cast holds only because the colorOptionsLink click just pushed this view.
    auto* colors = static_cast<ColorOptionsView*>(stack->topScreen());
    colors->rows().last()->click();
    auto* colorEditor = stack->topScreen();
    // Five hex digits give an invalid colour for the error shot.
    child<QLineEdit>(colorEditor, "primaryHexField")->setText(QStringLiteral("#12345"));
    shoot(window, QStringLiteral("color-editor-error"));
    // Pops the colour editor; colors stays valid because it is still on the stack below.
    stack->pop();
    colors->setShowAddColorView(true);
    shoot(window, QStringLiteral("new-color"));
    colors->setShowAddColorView(false);
    // Leaves SettingsView on top for the cast that follows.
    stack->pop();

    auto* settings = static_cast<SettingsView*>(stack->topScreen());
    settings->setDisplayICloudMenu(true);
    settle();
    shoot(window, QStringLiteral("sync"));
    // Runs only with the flag and when app.sync() is non-null. The shot is taken even if the
    // 60,000 ms wait for Running times out.
    if (arguments.contains(QStringLiteral("--sync-on")) && app.sync()) {
        app.sync()->setEnabled(true);
        QElapsedTimer waited;
        waited.start();
        while (app.sync()->state() != SyncService::State::Running && waited.elapsed() < 60'000)
            settle(100);
        settle(1500);
        shoot(window, QStringLiteral("sync-on"));
    }
    settings->setDisplayICloudMenu(false);
    settle();
    return EXIT_SUCCESS;
}
