/*
 * Derives the defaults' ids and the fallback colour pair from the tables in the header. Each id is
 * a name-based (version 5) UUID under one fixed namespace, so the same table index gives the same
 * id in every store, and the pair checks always compare against the table's first entry.
 */
#include "model/OptionDefaults.h"

namespace OptionDefaults {

namespace {
QUuid defaultId(const QString& name)
{
    static const QUuid space = QUuid::fromString(u"d5a0c2e4-7f3b-4c1a-8e6d-2b9f4a7c3e10");
    return QUuid::createUuidV5(space, name);
}
} // namespace

QUuid expirationOptionId(std::size_t index)
{
    // Example: index 2 hashes the name "expiration-option/2"; the different prefix keeps it apart
    // from colour pair 2.
    return defaultId(QStringLiteral("expiration-option/%1").arg(index));
}

QUuid colorPairId(std::size_t index)
{
    return defaultId(QStringLiteral("color-option/%1").arg(index));
}

QString fallbackPrimaryHex()
{
    return QString::fromUtf16(colorPairs[0].primaryColorHex);
}

QString fallbackSecondaryHex()
{
    return QString::fromUtf16(colorPairs[0].secondaryColorHex);
}

bool isProtectedPair(const QString& primaryHex, const QString& secondaryHex)
{
    return primaryHex == fallbackPrimaryHex() && secondaryHex == fallbackSecondaryHex();
}

bool isDefaultPairIgnoringCase(const QString& primaryHex, const QString& secondaryHex)
{
    return QString::compare(primaryHex, fallbackPrimaryHex(), Qt::CaseInsensitive) == 0 &&
           QString::compare(secondaryHex, fallbackSecondaryHex(), Qt::CaseInsensitive) == 0;
}

bool isSameName(const QString& a, const QString& b)
{
    return a.normalized(QString::NormalizationForm_D) == b.normalized(QString::NormalizationForm_D);
}

} // namespace OptionDefaults
