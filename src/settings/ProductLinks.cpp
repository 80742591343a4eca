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
    // The fixed parts keep their "?", "&" and "="; the values (the version, the device's name,
    // which the user's system gives) are encoded as values, so that none can add a field
    // ("&attach=…", "&cc=…") to the e-mail.
    using PercentEncoding::encodedForUrlQuery;
    using PercentEncoding::encodedForUrlQueryValue;
    const QString address = encodedForUrlQuery(QStringLiteral("mailto:") +
                                               QString::fromUtf16(contactAddress) +
                                               QStringLiteral("?subject=&body=\n\nApp Version: ")) +
                            encodedForUrlQueryValue(version) +
                            encodedForUrlQuery(QStringLiteral("\nDevice Type: ")) +
                            encodedForUrlQueryValue(deviceModel);
    return QUrl(address, QUrl::StrictMode);
}

} // namespace ProductLinks
