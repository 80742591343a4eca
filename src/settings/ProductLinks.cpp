#include "settings/ProductLinks.h"

#include "platform/PercentEncoding.h"

namespace ProductLinks {

namespace {
QUrl onWebSite(const QString& path)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QString::fromUtf16(webSiteHost));
    url.setPath(path);
    return url;
}
} // namespace

QUrl privacyPolicy()
{
    return onWebSite(QStringLiteral("/static/privacy/tessel-notes-privacy-policy.pdf"));
}

QUrl about()
{
    return onWebSite({});
}

QUrl storageHelp()
{
    return onWebSite(QStringLiteral("/help/storage"));
}

QUrl contactMailUrl(const QString& version, const QString& deviceModel)
{
    const QString body = QStringLiteral("\n\nApp Version: ") + version +
                         QStringLiteral("\nDevice Type: ") + deviceModel;
    const QString address = QStringLiteral("mailto:") + QString::fromUtf16(contactAddress) +
                            QStringLiteral("?subject=&body=") + body;
    return QUrl(PercentEncoding::encodedForUrlQuery(address), QUrl::StrictMode);
}

} // namespace ProductLinks
