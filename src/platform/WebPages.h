#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class Screen;

// Where the screens that show a web page come from. The application installs the embedded web
// view at start; the screens that link to pages ask here, so that only the program that shows
// them links the web engine.
namespace WebPages {

using Factory = std::function<Screen*(const QUrl& url, const QString& title)>;

void setFactory(Factory factory);

// A new screen showing the page at `url` under `title`; nullptr while no factory is installed.
Screen* make(const QUrl& url, const QString& title);

} // namespace WebPages
