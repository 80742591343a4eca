/*
 * Builds the fallback screen for a web page: a selectable plain-text notice that joins the reason
 * with the page's encoded address, and a button that puts that address on the pasteboard.
 */
#include "app/WebPageUnavailableView.h"

#include "platform/Pasteboard.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WebPageUnavailableView::WebPageUnavailableView(const QUrl& url, const QString& title,
                                               const QString& reason, QWidget* parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("webPageView"));
    setNavigationTitle(title);
    // The encoded form, so spaces or non-ASCII characters in the URL come out percent-encoded in
    // both the notice and the copy.
    const QString address = QString::fromUtf8(url.toEncoded());
    auto* notice = new QLabel(tr("This page cannot be shown here. %1\n\nThe page is at %2")
                                  .arg(reason, address),
                              this);
    notice->setObjectName(QStringLiteral("pageUnavailableNotice"));
    // Plain text, so markup in the reason or the address is shown as typed.
    notice->setTextFormat(Qt::PlainText);
    notice->setWordWrap(true);
    notice->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    notice->setAccessibleName(notice->text());
    auto* copy = new QPushButton(tr("Copy Address"), this);
    copy->setObjectName(QStringLiteral("copyAddressButton"));
    // The address is captured by value, because the slot runs long after the constructor has
    // returned.
    connect(copy, &QPushButton::clicked, this, [address] { Pasteboard::setString(address); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(notice);
    layout->addWidget(copy, 0, Qt::AlignLeft);
    layout->addStretch();
}
