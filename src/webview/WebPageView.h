#pragma once

#include "platform/Screen.h"

#include <QUrl>

class WebView;

// A screen that is one web page under a title: the privacy policy, the product's site, a help
// article. Every appearance shows the page afresh.
class WebPageView : public Screen {
    Q_OBJECT
public:
    WebPageView(const QUrl& url, const QString& title, QWidget* parent = nullptr);

protected:
    void onAppear() override;

private:
    WebView* webView_;
    bool hasAppeared_ = false;
};
