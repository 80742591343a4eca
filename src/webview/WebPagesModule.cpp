// What the application asks of the module it loads the first time it shows a web page.
#include "webview/WebPageView.h"

extern "C" Q_DECL_EXPORT Screen* tesselMakeWebPage(const QUrl& url, const QString& title)
{
    return new WebPageView(url, title);
}
