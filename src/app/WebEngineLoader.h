#pragma once

#include <QString>
#include <QUrl>

class Screen;

// The web engine, loaded the first time a page is shown rather than at start: most starts show
// no page, and the engine (with the OpenGL it sets up) costs tens of megabytes the moment it is
// linked. The pages come from a module beside the executable (or where it is installed).
namespace WebEngineLoader {

// The screen for the page at `url`: the page itself, or a screen that says why it cannot be shown
// here and offers its address.
Screen* makePage(const QUrl& url, const QString& title);

// Why the web engine cannot run in this process, or nothing when it can. As the superuser it
// refuses to start with its sandbox (and ends the whole process trying); the application never
// turns the sandbox off itself.
QString whyPagesCannotBeShown();

// Whether the web engine has been loaded into this process.
bool isLoaded();

// Where to load the module from instead of the executable's folder (a test's own build of it).
void setModulePath(const QString& path);

} // namespace WebEngineLoader
