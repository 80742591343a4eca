// The "mailto:" address of "Contact" for any version and device text. Its fixed parts are
// percent-encoded for a URL query, so they must hold only the characters allowed there, encode
// none of them (":", "?", "&", "=" and "@" stay readable), write every other byte as "%" and two
// upper-case digits, and decode back to exactly the text they were made from. The values are
// encoded as query values: the address must parse (a mail address that does not is silently
// dropped) into exactly the two fields "subject" (empty) and "body", whatever the values hold.

#include "platform/PercentEncoding.h"
#include "settings/ProductLinks.h"

#include "FuzzCheck.h"

#include <QUrl>

namespace {

bool isAllowed(char c)
{
    static const QByteArray punctuation("!$&'()*+,-./:;=?@_~");
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           punctuation.contains(c);
}

bool isUpperHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

void checkEncoding(const QString& text)
{
    const QString encoded = PercentEncoding::encodedForUrlQuery(text);
    const QByteArray ascii = encoded.toLatin1();
    FUZZ_CHECK(QString::fromLatin1(ascii) == encoded, text);

    for (qsizetype i = 0; i < ascii.size(); ++i) {
        if (ascii[i] != '%') {
            FUZZ_CHECK(isAllowed(ascii[i]), text);
            continue;
        }
        FUZZ_CHECK(i + 2 < ascii.size() && isUpperHexDigit(ascii[i + 1]) &&
                       isUpperHexDigit(ascii[i + 2]),
                   text);
        const char byte = static_cast<char>(ascii.mid(i + 1, 2).toInt(nullptr, 16));
        FUZZ_CHECK(!isAllowed(byte), text);
        i += 2;
    }

    const QByteArray decoded = QByteArray::fromPercentEncoding(ascii);
    FUZZ_CHECK(decoded == text.toUtf8(), text);
    // A text that is whole UTF-16 (no lone surrogates) comes back character for character.
    if (QString::fromUtf8(text.toUtf8()) == text)
        FUZZ_CHECK(QString::fromUtf8(decoded) == text, text);
}

void checkAddress(const QString& version, const QString& deviceModel)
{
    const QString described = version + QStringLiteral(" | ") + deviceModel;
    const QUrl url = ProductLinks::contactMailUrl(version, deviceModel);
    FUZZ_CHECK(url.isValid(), described);
    FUZZ_CHECK(url.scheme() == QLatin1String("mailto"), described);

    const QString address = QStringLiteral("mailto:") +
                            QString::fromUtf16(ProductLinks::contactAddress) +
                            QStringLiteral("?subject=&body=\n\nApp Version: ") + version +
                            QStringLiteral("\nDevice Type: ") + deviceModel;
    const QByteArray handedOver = url.toEncoded();
    FUZZ_CHECK(QByteArray::fromPercentEncoding(handedOver) == address.toUtf8(), described);
    // No value ends its field early or adds one: "&", "=", "+", "#" and "?" in a value are
    // encoded, so the query holds exactly its two fields, the body as it was written.
    const QByteArray query = handedOver.mid(handedOver.indexOf('?') + 1);
    const QList<QByteArray> fields = query.split('&');
    FUZZ_CHECK(fields.size() == 2 && fields[0] == "subject=" && fields[1].startsWith("body="),
               described);
    FUZZ_CHECK(!fields[1].mid(5).contains('=') && !fields[1].contains('+') &&
                   !fields[1].contains('#') && !fields[1].mid(5).contains('?'),
               described);
    const QByteArray start =
        "mailto:" + QString::fromUtf16(ProductLinks::contactAddress).toLatin1() +
        "?subject=&body=%0A%0AApp%20Version:%20";
    FUZZ_CHECK(handedOver.startsWith(start), described);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto [version, deviceModel] = Fuzz::twoUtf8Texts(data, size);
    const QString utf16 = Fuzz::utf16Text(data, size);
    checkEncoding(Fuzz::utf8Text(data, size));
    checkEncoding(utf16);
    checkAddress(version, deviceModel);
    checkAddress(utf16, QStringLiteral("Desktop"));
    return 0;
}
