#include "webview/WebPageView.h"

#include "webview/WebView.h"

#include <QVBoxLayout>

WebPageView::WebPageView(const QUrl& url, const QString& title, QWidget* parent)
    : Screen(parent)
    , webView_(new WebView(url, this))
{
    setObjectName(QStringLiteral("webPageView"));
    webView_->setObjectName(QStringLiteral("webView"));
    webView_->setAccessibleName(title);
    setNavigationTitle(title);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(webView_);
}

void WebPageView::onAppear()
{
    // The first appearance is also the view's first showing, and it loads by itself then; every
    // later appearance is a refresh.
    if (hasAppeared_)
        webView_->load();
    hasAppeared_ = true;
}
