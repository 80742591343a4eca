#include "webview/WebPageView.h"

#include "platform/Pasteboard.h"
#include "webview/WebView.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <unistd.h>

WebPageView::WebPageView(const QUrl& url, const QString& title, QWidget* parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("webPageView"));
    setNavigationTitle(title);
    auto* layout = new QVBoxLayout(this);

    const QString problem = whyPagesCannotBeShown();
    if (problem.isEmpty()) {
        webView_ = new WebView(url, this);
        webView_->setObjectName(QStringLiteral("webView"));
        webView_->setAccessibleName(title);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(webView_);
        return;
    }
    const QString address = QString::fromUtf8(url.toEncoded());
    auto* notice = new QLabel(tr("This page cannot be shown here. %1\n\nThe page is at %2")
                                  .arg(problem, address),
                              this);
    notice->setObjectName(QStringLiteral("pageUnavailableNotice"));
    notice->setTextFormat(Qt::PlainText);
    notice->setWordWrap(true);
    notice->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    notice->setAccessibleName(notice->text());
    auto* copy = new QPushButton(tr("Copy Address"), this);
    copy->setObjectName(QStringLiteral("copyAddressButton"));
    connect(copy, &QPushButton::clicked, this, [address] { Pasteboard::setString(address); });
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(notice);
    layout->addWidget(copy, 0, Qt::AlignLeft);
    layout->addStretch();
}

QString WebPageView::whyPagesCannotBeShown()
{
    if (::geteuid() != 0)
        return {};
    // Someone who runs the engine as root has turned its sandbox off themselves, knowingly.
    if (qgetenv("QTWEBENGINE_DISABLE_SANDBOX") == "1" ||
        qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").split(' ').contains("--no-sandbox"))
        return {};
    return tr("Tessel Notes runs as the superuser (root), and the web engine that shows pages "
              "does not run so with its sandbox, which the application never turns off.");
}

void WebPageView::onAppear()
{
    // The first appearance is also the view's first showing, and it loads by itself then; every
    // later appearance is a refresh.
    if (hasAppeared_ && webView_)
        webView_->load();
    hasAppeared_ = true;
}
