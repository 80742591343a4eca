/*
 * Reads the arguments with a throwaway QCoreApplication, before any window system exists. It
 * answers help and version first, then refuses parse errors, stray arguments and the
 * sweep-plus-background pair with status 2. After that it picks sweep, or, once a display is known
 * to exist, background or window. The options are registered in a struct built after translations
 * are installed, so their texts come out translated.
 */
#include "app/CommandLine.h"

#include "app/Translations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdlib>

namespace CommandLine {

namespace {
// Constructed only after installTranslations, so each QCoreApplication::translate call in these
// initialisers sees the installed translations.
struct Options {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QCoreApplication::translate("CommandLine", "Shows this help.")};
    QCommandLineOption version{
        {QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("CommandLine", "Shows the version of Tessel Notes.")};
    QCommandLineOption sweep{
        QStringLiteral("sweep"),
        QCoreApplication::translate("CommandLine",
                                    "Deletes the expired notes and ends, without a window (for a timer "
                                    "or cron job of your own). When Tessel Notes is running, it does "
                                    "this itself, and nothing is done.")};
    QCommandLineOption background{
        QStringLiteral("background"),
        QCoreApplication::translate("CommandLine",
                                    "Starts without a window, as at login with \"Keep working when the "
                                    "window is closed\" on; starting Tessel Notes again shows it.")};

    Options()
    {
        parser.setApplicationDescription(QCoreApplication::translate(
            "CommandLine", "Tessel Notes: notes that delete themselves once their time is up."));
        parser.addOption(help);
        parser.addOption(version);
        parser.addOption(sweep);
        parser.addOption(background);
        // The window system's own options (-platform offscreen, -style Fusion, ...), which it
        // takes out of the arguments once it starts: known here, so that the arguments can be
        // judged before there is any window system, and left out of the help.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin",
                                 "qwindowgeometry", "qwindowicon", "qwindowtitle", "session",
                                 "display", "name", "title", "style", "stylesheet", "geometry",
                                 "qmljsdebugger"}) {
            // These take a value, as in -style Fusion, and are known only so that they are not
            // refused.
            QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(option);
        }
        // These take no value.
        for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
            QCommandLineOption option(QString::fromLatin1(name));
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(option);
        }
    }
};

// Writes the error and a pointer to --help on standard error, and gives the status 2 that every
// refusal ends with.
int refuse(const QString& error)
{
    QTextStream(stderr) << "tessel-notes: " << error << '\n'
                        << QCoreApplication::translate("CommandLine",
                                                       "Try 'tessel-notes --help' for the options.")
                        << Qt::endl;
    return 2;
}
} // namespace

Reading readBeforeTheWindowSystem(int argc, char* argv[])
{
    // Looking at the arguments needs an application object, but not yet a window system: all of
    // this works in a plain terminal, over SSH, without any display.
    QCoreApplication probe(argc, argv);
    installTranslations(probe);
    Options options;
    const bool understood = options.parser.parse(QCoreApplication::arguments());
    // Help and version are checked before the parse result, so they are answered even when the
    // parse reported an error.
    if (options.parser.isSet(options.help)) {
        QTextStream(stdout) << options.parser.helpText();
        return {EXIT_SUCCESS};
    }
    if (options.parser.isSet(options.version)) {
        QTextStream(stdout) << "Tessel Notes " << TESSEL_VERSION << Qt::endl;
        return {EXIT_SUCCESS};
    }
    if (!understood)
        return {refuse(options.parser.errorText())};
    if (!options.parser.positionalArguments().isEmpty())
        return {refuse(QCoreApplication::translate("CommandLine", "Unexpected argument '%1'.")
                          .arg(options.parser.positionalArguments().first()))};
    if (options.parser.isSet(options.sweep) && options.parser.isSet(options.background))
        return {refuse(QCoreApplication::translate("CommandLine",
                                                   "--sweep and --background cannot go together."))};
    // Returned before the display check, since sweeping shows no window.
    if (options.parser.isSet(options.sweep))
        return {std::nullopt, Mode::Sweep};
    // Without a display to show the window on, the window system would abort the program.
    const bool platformChosen =
        options.parser.isSet(QStringLiteral("platform")) || qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    if (!platformChosen && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        QTextStream(stderr) << "tessel-notes: no display: set DISPLAY or WAYLAND_DISPLAY"
                            << Qt::endl;
        return {EXIT_FAILURE};
    }
    return {std::nullopt, options.parser.isSet(options.background) ? Mode::Background : Mode::Window};
}

} // namespace CommandLine
