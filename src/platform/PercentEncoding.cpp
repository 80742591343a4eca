#include "platform/PercentEncoding.h"

#include <QByteArray>

namespace PercentEncoding {

QString encodedForUrlQuery(const QString& text)
{
    // Letters, digits and "-._~" are never encoded by toPercentEncoding; these join them.
    static const QByteArray alsoAllowed("!$&'()*+,/:;=?@");
    return QString::fromLatin1(text.toUtf8().toPercentEncoding(alsoAllowed));
}

QString encodedForUrlQueryValue(const QString& text)
{
    static const QByteArray alsoAllowed("!$'()*,/:;@");
    return QString::fromLatin1(text.toUtf8().toPercentEncoding(alsoAllowed));
}

} // namespace PercentEncoding
