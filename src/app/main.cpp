#include "app/CommandLine.h"
#include "app/FirstPaintReport.h"
#include "app/SingleInstance.h"
#include "app/StoreSweep.h"
#include "app/Tessel_NotesApp.h"
#include "app/Translations.h"
#include "app/WebEngineLoader.h"
#include "model/ModelConfiguration.h"
#include "model/StoreError.h"
#include "model/StoreFiles.h"
#include "platform/TerminationSignals.h"
#include "platform/WebPages.h"
#include "platform/XdgEnvironment.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QTextStream>

#include <cstdlib>
#include <memory>

int main(int argc, char* argv[])
{
    // Before anything looks for a folder: a relative XDG variable would make where the notes live
    // depend on the folder we were started from.
    XdgEnvironment::ignoreRelativePaths();
    const CommandLine::Reading reading = CommandLine::readBeforeTheWindowSystem(argc, argv);
    if (reading.exitStatus)
        return *reading.exitStatus;
    if (reading.mode == CommandLine::Mode::Sweep) {
        // No window, no display: the store alone.
        QCoreApplication application(argc, argv);
        return StoreSweep::run(ModelConfiguration::defaultConfiguration());
    }
    const bool inBackground = reading.mode == CommandLine::Mode::Background;
    QApplication application(argc, argv);
    installTranslations(application);
    // From here on a logout or Ctrl+C in a terminal ends the application in order, also while
    // it is still starting.
    TerminationSignals terminationSignals;
    QApplication::setApplicationName(QStringLiteral("tessel-notes"));
    QApplication::setApplicationDisplayName(QCoreApplication::translate("main", "Tessel Notes"));
    QApplication::setApplicationVersion(QStringLiteral(TESSEL_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("app.tesselnotes.TesselNotes"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/LaunchScreenAppIcon.svg")));

    const ModelConfiguration configuration = ModelConfiguration::defaultConfiguration();
    // Without its store the application does not run; the file stays as it was.
    const auto cannotOpen = [&configuration](const QString& reason) {
        QTextStream(stderr) << "tessel-notes: cannot open the store " << configuration.path << ": "
                            << reason << Qt::endl;
        return EXIT_FAILURE;
    };
    try {
        StoreFiles::preparePrivateFolder(QFileInfo(configuration.path).absolutePath());
    } catch (const StoreError& error) {
        return cannotOpen(error.description());
    }
    SingleInstance instance(configuration.path);
    // A start at login leaves a copy that runs as it is.
    switch (instance.acquire(inBackground ? SingleInstance::Request::Nothing
                                          : SingleInstance::Request::BringToFront)) {
    case SingleInstance::Outcome::AnotherIsRunning:
        return EXIT_SUCCESS;
    case SingleInstance::Outcome::Failed:
        return cannotOpen(instance.errorString());
    case SingleInstance::Outcome::First:
        break;
    }
    std::unique_ptr<Tessel_NotesApp> app;
    try {
        app = std::make_unique<Tessel_NotesApp>(configuration);
    } catch (const StoreError& error) {
        return cannotOpen(error.description());
    }
    QObject::connect(&instance, &SingleInstance::activationRequested, app.get(),
                     &Tessel_NotesApp::bringToFront);
    // The settings show their web pages in the embedded engine, loaded the first time a page is
    // shown.
    WebPages::setFactory(&WebEngineLoader::makePage);
    if (inBackground)
        app->startWithoutWindow();
    else
        app->showWindow();
    // How start-up is measured: the time to the main screen's first paint, printed, then quit.
    if (FirstPaintReport::requested())
        FirstPaintReport::printAndQuit(*app);
    return application.exec();
}
