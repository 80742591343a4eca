#include "app/WebEngineLoader.h"

#include "app/Logging.h"
#include "app/WebPageUnavailableView.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QOpenGLContext>
#include <QtGui/private/qopenglcontext_p.h>

#include <unistd.h>

namespace WebEngineLoader {

namespace {
using MakePage = Screen* (*)(const QUrl&, const QString&);

struct Loaded {
    MakePage make = nullptr;
    QString error;
};

QString& chosenModulePath()
{
    static QString path;
    return path;
}

// Where the module is: beside the executable in the build tree, or where it is installed.
QStringList modulePaths()
{
    if (!chosenModulePath().isEmpty())
        return {chosenModulePath()};
    const QString folder = QCoreApplication::applicationDirPath();
    return {folder + QStringLiteral("/tessel-webpages.so"),
            folder + QStringLiteral("/" TESSEL_WEBPAGES_RELATIVE_DIR "/tessel-webpages.so")};
}

Loaded load()
{
    // The engine shares its OpenGL contexts with the window's, through the global share context
    // that Qt makes at start when told to before there is an application object; the engine,
    // loaded this late, finds it made here instead (Qt warns that the attribute comes late). As
    // at start, the context stands even where OpenGL cannot be had (the offscreen platform): the
    // engine asks it what it is, and then does without.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (!qt_gl_global_share_context()) {
        auto* shared = new QOpenGLContext(qApp);
        shared->create();
        qt_gl_set_global_share_context(shared);
    }
    Loaded loaded;
    for (const QString& path : modulePaths()) {
        if (!QFileInfo::exists(path))
            continue;
        QLibrary module(path);
        if (!module.load()) {
            loaded.error = module.errorString();
            continue;
        }
        loaded.make = reinterpret_cast<MakePage>(module.resolve("tesselMakeWebPage"));
        if (loaded.make)
            return loaded;
        loaded.error = module.errorString();
    }
    if (loaded.error.isEmpty())
        loaded.error = QStringLiteral("tessel-webpages.so not found");
    qCWarning(lcApp) << "the web pages cannot be shown:" << loaded.error;
    return loaded;
}

Loaded& loaded()
{
    static Loaded module = load();
    return module;
}

bool loadAttempted = false;
} // namespace

QString whyPagesCannotBeShown()
{
    if (::geteuid() != 0)
        return {};
    // Someone who runs the engine as root has turned its sandbox off themselves, knowingly.
    if (qgetenv("QTWEBENGINE_DISABLE_SANDBOX") == "1" ||
        qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").split(' ').contains("--no-sandbox"))
        return {};
    return QCoreApplication::translate(
        "WebEngineLoader",
        "Tessel Notes runs as the superuser (root), and the web engine that shows pages does not "
        "run so with its sandbox, which the application never turns off.");
}

Screen* makePage(const QUrl& url, const QString& title)
{
    const QString problem = whyPagesCannotBeShown();
    if (!problem.isEmpty())
        return new WebPageUnavailableView(url, title, problem);
    loadAttempted = true;
    if (!loaded().make) {
        return new WebPageUnavailableView(
            url, title,
            QCoreApplication::translate("WebEngineLoader",
                                        "The part of Tessel Notes that shows web pages could "
                                        "not be loaded."));
    }
    return loaded().make(url, title);
}

bool isLoaded()
{
    return loadAttempted && loaded().make;
}

void setModulePath(const QString& path)
{
    chosenModulePath() = path;
}

} // namespace WebEngineLoader
