#pragma once

#include "platform/Screen.h"

#include <QUrl>

class WebView;

// A screen that is one web page under a title: the privacy policy, the product's site, a help
// article. Every appearance shows the page afresh. Where the web engine cannot run in this
// process, the screen says so and offers the page's address instead; the application goes on.
class WebPageView : public Screen {
    Q_OBJECT
public:
    WebPageView(const QUrl& url, const QString& title, QWidget* parent = nullptr);

    // Why the web engine cannot run in this process, or nothing when it can. As the superuser
    // it refuses to start with its sandbox (and ends the whole process trying); the application
    // never turns the sandbox off itself.
    static QString whyPagesCannotBeShown();

protected:
    void onAppear() override;

private:
    WebView* webView_ = nullptr;
    bool hasAppeared_ = false;
};
