#include "platform/UrlOpening.h"

#include <QProcess>
#include <QRegularExpression>

namespace UrlOpening {

bool canOpenUrl(const QUrl& url)
{
    // Only a plain scheme name reaches the query, whatever the address holds.
    static const QRegularExpression scheme(QStringLiteral("^[a-z][a-z0-9+.-]*$"));
    if (!url.isValid() || !scheme.match(url.scheme()).hasMatch())
        return false;
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("x-scheme-handler/") + url.scheme()});
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished();
        return false;
    }
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
           !query.readAllStandardOutput().trimmed().isEmpty();
}

bool openUrl(const QUrl& url)
{
    // xdg-open rather than the platform plugin's services: it is the registry canOpenUrl asks,
    // the same on every desktop and display server, and it gets the address as it was encoded.
    return QProcess::startDetached(QStringLiteral("xdg-open"),
                                   {QString::fromLatin1(url.toEncoded())});
}

} // namespace UrlOpening
