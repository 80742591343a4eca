// The application on a store of its own, used by a simulated user, for tests that end it from
// outside.
//
// With --journal it uses every screen at random, for ever (closing the window now and then and
// showing it again, with "Keep working when the window is closed" on), and appends to the journal
// what each save made true, so that a test can kill it at any moment and check the store against the
// journal. With --pending-edit it types the text into a note, leaves it unsaved (automatic saving
// waits an hour unless --autosave-ms says otherwise), prints "ready" and waits to be ended.
#include "app/AppUser.h"
#include "app/SaveJournal.h"
#include "app/SaveObservingVfs.h"
#include "app/Tessel_NotesApp.h"
#include "model/AccentColorOption.h"
#include "model/ExpirationOption.h"
#include "model/ModelContext.h"
#include "model/Note.h"
#include "model/StoreError.h"
#include "notes/ContentView.h"
#include "notes/ExpirySweep.h"
#include "notes/NoteTextEditor.h"
#include "platform/Clock.h"
#include "platform/NavigationStack.h"
#include "platform/TerminationSignals.h"
#include "settings/BackgroundMode.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QClipboard>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <sys/prctl.h>

namespace {

// The system clock, moved forward as the simulated user lets time pass, so that notes expire
// within a run of a second or two. The uptime stays the system's: deferred work runs on time.
class TimeLapseClock final : public Clock {
public:
    Date currentDate() const override { return system_.currentDate().addingTimeInterval(offset_); }
    double uptime() const override { return system_.uptime(); }

    // Never earlier than `latest`: a new run goes on from where the last one left the store.
    void startAfter(Date latest)
    {
        offset_ = std::max(0.0, latest.timeIntervalSince(system_.currentDate()) + 1.0);
    }
    void advance(double seconds) { offset_ += seconds; }

private:
    SystemClock system_;
    double offset_ = 0;
};

Date latestDate(const ModelContext& context)
{
    Date latest;
    for (const auto& note : context.fetch<Note>())
        latest = std::max(latest, note->timestamp());
    for (const auto& option : context.fetch<ExpirationOption>())
        latest = std::max({latest, option->createdAt(), option->lastUpdatedAt()});
    return latest;
}

[[noreturn]] void giveUp(const QString& why)
{
    QTextStream(stderr) << "tessel-crash-driver: " << why << Qt::endl;
    std::exit(3);
}

// A user who never stops: writes, edits and deletes notes, lets time pass, and changes the
// options, each step chosen at random.
class UserSimulation {
public:
    UserSimulation(Tessel_NotesApp& app, TimeLapseClock& clock, std::uint32_t seed,
                   int autosaveMilliseconds)
        : app_(app)
        , user_(app)
        , clock_(clock)
        , random_(seed)
        , autosaveMilliseconds_(autosaveMilliseconds)
    {
    }

    void run()
    {
        if (!user_.waitForMainScreen())
            giveUp(user_.problem());
        // A run that is never killed is a test that lost track of it.
        QElapsedTimer running;
        running.start();
        while (running.elapsed() < 120000) {
            step();
            if (!user_.problem().isEmpty())
                giveUp(user_.problem());
            if (user_.sheet() || user_.stack()->depth() != 1)
                giveUp(QStringLiteral("a step did not come back to the main screen"));
            QTest::qWait(number(0, 20));
        }
        giveUp(QStringLiteral("not ended after two minutes"));
    }

private:
    int number(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

    void step()
    {
        ContentView* main = user_.contentView();
        const int notes = main->notes().size();
        const int colors = main->accentColors().size();
        const int roll = number(0, 99);
        if (roll < 25 || notes == 0)
            user_.writeNote(anOption(), someText(), !chance(0.1));
        else if (roll < 57)
            editNote(number(0, notes - 1));
        else if (roll < 60)
            user_.deleteNote(number(0, notes - 1));
        else if (roll < 62)
            closeAndReopenWindow();
        else if (roll < 70)
            main->expirySweep().deleteExpiredNotes();
        else if (roll < 80)
            clock_.advance(60.0 * number(1, 90));
        else if (roll < 87)
            editOption();
        else if (roll < 92)
            user_.editColorOption(number(0, colors - 1), aColor(), aColor(), chance(0.3));
        else if (colors < 9)
            user_.addColorOption(aColor(), aColor(), chance(0.3));
        else
            user_.deleteColorOption(number(0, colors - 1));
    }

    // The window closes and the application works on without it for a moment, then the window
    // is shown again, as starting the application again does.
    void closeAndReopenWindow()
    {
        if (!app_.window()->close() || app_.window()->isVisible())
            giveUp(QStringLiteral("the window did not close"));
        QTest::qWait(number(0, 300));
        app_.bringToFront();
        if (!app_.window()->isVisible())
            giveUp(QStringLiteral("the window did not come back"));
    }

    std::shared_ptr<ExpirationOption> anOption()
    {
        const auto& options = user_.contentView()->expirationOptions();
        if (options.empty())
            giveUp(QStringLiteral("no expiration option to start a note with"));
        return options[number(0, options.size() - 1)];
    }

    // Typing with pauses around automatic saving's delay, so that it runs between keystrokes,
    // and now and then a paste long enough to span several pages of the store.
    void editNote(int row)
    {
        NoteTextEditor* editor = user_.openNote(row);
        if (!editor)
            return;
        for (int burst = number(1, 6); burst > 0; --burst) {
            const int kind = number(0, 9);
            if (kind == 0 && editor->noteContent().size() < 24000) {
                QGuiApplication::clipboard()->setText(longText());
                QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
            } else if (kind < 3) {
                typeKeys(editor, QString(number(1, 6), u'\b'));
            } else {
                typeKeys(editor, someText());
            }
            QTest::qWait(number(0, 2 * autosaveMilliseconds_));
        }
        user_.backToMainScreen();
    }

    void editOption()
    {
        static const QStringList names{QStringLiteral("2 Hours"), QStringLiteral("1 Day"),
                                       QStringLiteral("1 Week"),  QStringLiteral("Soon"),
                                       QStringLiteral("Later"),   QStringLiteral("Très bientôt")};
        const int row = number(0, std::max(0, user_.contentView()->expirationOptions().size() - 1));
        const int days = number(0, 2);
        const int hours = number(0, 5);
        const int minutes = days == 0 && hours == 0 ? number(1, 59) : number(0, 59);
        user_.editExpirationOption(row, names[number(0, int(names.size()) - 1)], days, hours,
                                   minutes);
    }

    QString someText()
    {
        static const QStringList pieces{QStringLiteral("milk"),
                                        QStringLiteral("call Ana"),
                                        QStringLiteral("dentist at 3"),
                                        QStringLiteral("résumé"),
                                        QStringLiteral("Straße 12"),
                                        QStringLiteral("→ next"),
                                        QStringLiteral("日本語"),
                                        QStringLiteral("Ωmega"),
                                        QStringLiteral("$100 & 50%"),
                                        QStringLiteral("\n"),
                                        QStringLiteral("\n- eggs\n"),
                                        QStringLiteral("'quoted' \"text\""),
                                        QStringLiteral(" "),
                                        QStringLiteral("\u00A0")};
        QString text = QStringLiteral("N%1 ").arg(number(0, 999));
        for (int count = number(1, 12); count > 0; --count)
            text += pieces[number(0, int(pieces.size()) - 1)];
        return text;
    }

    QString longText()
    {
        QString text;
        const int lines = number(30, 300);
        for (int line = 0; line < lines; ++line)
            text += QStringLiteral("line %1 of %2: ").arg(line).arg(lines) + someText() + u'\n';
        return text;
    }

    QString aColor()
    {
        return QStringLiteral("#%1").arg(number(0, 0xFFFFFF), 6, 16, QLatin1Char('0')).toUpper();
    }

    Tessel_NotesApp& app_;
    AppUser user_;
    TimeLapseClock& clock_;
    std::mt19937 random_;
    int autosaveMilliseconds_;
};

void leaveAnEditPending(Tessel_NotesApp& app, const QString& text, bool withComposer)
{
    AppUser user(app);
    if (!user.waitForMainScreen())
        giveUp(user.problem());
    const auto& options = user.contentView()->expirationOptions();
    if (user.contentView()->notes().size() == 0 &&
        !user.writeNote(options[0], QStringLiteral("Shopping list"), true))
        giveUp(user.problem());
    NoteTextEditor* editor = user.openNote(0);
    if (!editor)
        giveUp(user.problem());
    typeKeys(editor, text);
    if (withComposer && !user.startNoteFromEditor(options[0], QStringLiteral("A draft")))
        giveUp(user.problem());
    std::printf("ready\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    // A driver left behind by a test that died would run on for nothing.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    QApplication application(argc, argv);
    // As the program itself starts: signals end it in order from here on.
    TerminationSignals terminationSignals;
    QApplication::setApplicationName(QStringLiteral("tessel-notes"));

    QCommandLineParser parser;
    const QCommandLineOption storeOption(QStringLiteral("store"), QStringLiteral("Store file."),
                                         QStringLiteral("path"));
    const QCommandLineOption journalOption(QStringLiteral("journal"),
                                           QStringLiteral("Use the screens at random, journaling "
                                                          "every save to this file."),
                                           QStringLiteral("path"));
    const QCommandLineOption seedOption(QStringLiteral("seed"),
                                        QStringLiteral("Seed of the random user."),
                                        QStringLiteral("number"), QStringLiteral("1"));
    const QCommandLineOption autosaveOption(QStringLiteral("autosave-ms"),
                                            QStringLiteral("Automatic saving's delay."),
                                            QStringLiteral("milliseconds"));
    const QCommandLineOption pendingEditOption(
        QStringLiteral("pending-edit"),
        QStringLiteral("Type this into a note, print \"ready\" and wait."), QStringLiteral("text"));
    const QCommandLineOption composerOption(
        QStringLiteral("with-composer"),
        QStringLiteral("With --pending-edit: leave the composer open over the note."));
    parser.addOptions({storeOption, journalOption, seedOption, autosaveOption, pendingEditOption,
                       composerOption});
    parser.process(application);
    if (!parser.isSet(storeOption) ||
        parser.isSet(journalOption) == parser.isSet(pendingEditOption))
        giveUp(QStringLiteral("needs --store and one of --journal and --pending-edit"));

    // Declared before the application object, which saves through them as it goes.
    std::unique_ptr<SaveJournal> journal;
    if (parser.isSet(journalOption))
        journal = std::make_unique<SaveJournal>(parser.value(journalOption));
    SaveObservingVfs vfs([&journal](SaveObservingVfs::Event event) {
        if (journal)
            journal->observe(event);
    });
    TimeLapseClock clock;

    std::unique_ptr<Tessel_NotesApp> app;
    try {
        app = std::make_unique<Tessel_NotesApp>(
            ModelConfiguration{parser.value(storeOption), SaveObservingVfs::name()});
    } catch (const StoreError& error) {
        QTextStream(stderr) << "tessel-crash-driver: cannot open the store: " << error.description()
                            << Qt::endl;
        return EXIT_FAILURE;
    }
    ModelContext& context = app->container().mainContext();
    if (journal)
        journal->follow(context);
    clock.startAfter(latestDate(context));
    Clock::install(&clock);
    const int autosaveMilliseconds = parser.value(autosaveOption).toInt() > 0
                                         ? parser.value(autosaveOption).toInt()
                                     : journal ? 100
                                               : 3600 * 1000;
    context.setAutosaveDelay(std::chrono::milliseconds(autosaveMilliseconds));

    if (journal)
        app->backgroundMode().setOn(true);
    app->showWindow();

    std::optional<UserSimulation> simulation;
    if (journal)
        simulation.emplace(*app, clock, parser.value(seedOption).toUInt(), autosaveMilliseconds);
    QTimer::singleShot(0, app.get(), [&] {
        if (simulation)
            simulation->run();
        else
            leaveAnEditPending(*app, parser.value(pendingEditOption), parser.isSet(composerOption));
    });
    const int status = application.exec();
    app.reset();
    Clock::install(nullptr);
    return status;
}
