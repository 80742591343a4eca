#include "model/OptionDefaults.h"

namespace OptionDefaults {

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
