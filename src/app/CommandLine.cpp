#include "app/CommandLine.h"

#include "app/Translations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdlib>

namespace CommandLine {

namespace {
struct Options {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QCoreApplication::translate("CommandLine", "Shows this help.")};
    QCommandLineOption version{
        {QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("CommandLine", "Shows the version of Tessel Notes.")};

    Options()
    {
        parser.setApplicationDescription(QCoreApplication::translate(
            "CommandLine", "Tessel Notes: notes that delete themselves once their time is up."));
        parser.addOption(help);
        parser.addOption(version);
    }
};

int refuse(const QString& error)
{
    QTextStream(stderr) << "tessel-notes: " << error << '\n'
                        << QCoreApplication::translate("CommandLine",
                                                       "Try 'tessel-notes --help' for the options.")
                        << Qt::endl;
    return 2;
}
} // namespace

std::optional<int> answerInformationRequests(int argc, char* argv[])
{
    // Looking at the arguments needs an application object, but not yet a window system.
    QCoreApplication probe(argc, argv);
    installTranslations(probe);
    Options options;
    // Options of the window system are not known here; they are looked at once it has taken
    // its own.
    options.parser.parse(QCoreApplication::arguments());
    if (options.parser.isSet(options.help)) {
        QTextStream(stdout) << options.parser.helpText();
        return EXIT_SUCCESS;
    }
    if (options.parser.isSet(options.version)) {
        QTextStream(stdout) << "Tessel Notes " << TESSEL_VERSION << Qt::endl;
        return EXIT_SUCCESS;
    }
    return std::nullopt;
}

std::optional<int> refuseUnknownOptions()
{
    Options options;
    if (!options.parser.parse(QCoreApplication::arguments()))
        return refuse(options.parser.errorText());
    if (!options.parser.positionalArguments().isEmpty())
        return refuse(QCoreApplication::translate("CommandLine", "Unexpected argument '%1'.")
                          .arg(options.parser.positionalArguments().first()));
    return std::nullopt;
}

} // namespace CommandLine
