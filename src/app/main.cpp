#include "app/Tessel_NotesApp.h"
#include "model/ModelConfiguration.h"
#include "model/StoreError.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QIcon>
#include <QTextStream>

#include <cstdlib>
#include <memory>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tessel-notes"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tessel Notes"));
    QApplication::setApplicationVersion(QStringLiteral(TESSEL_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("tessel-notes"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/LaunchScreenAppIcon.svg")));

    const ModelConfiguration configuration = ModelConfiguration::defaultConfiguration();
    std::unique_ptr<Tessel_NotesApp> app;
    try {
        app = std::make_unique<Tessel_NotesApp>(configuration);
    } catch (const StoreError& error) {
        // Without its store the application does not run; the file stays as it was.
        QTextStream(stderr) << "tessel-notes: cannot open the store " << configuration.path << ": "
                            << error.description() << Qt::endl;
        return EXIT_FAILURE;
    }
    TerminationSignals terminationSignals;
    app->showWindow();
    return application.exec();
}
