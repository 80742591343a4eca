#pragma once

#include "platform/Screen.h"

#include <QUrl>

// The screen of a web page that cannot be shown here (the web engine cannot run in this
// process): it says why and offers the page's address to copy. The application goes on.
class WebPageUnavailableView : public Screen {
    Q_OBJECT
public:
    WebPageUnavailableView(const QUrl& url, const QString& title, const QString& reason,
                           QWidget* parent = nullptr);
};
