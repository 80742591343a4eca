/*
 * Keeps the warning lead time in this computer's settings, reads it back validated and announces
 * changes.
 */
#include "settings/WarningLeadTime.h"

#include "platform/ComputerSettings.h"

#include <algorithm>

namespace {
const QString leadKey = QStringLiteral("warnings/leadMinutes");

bool isChoice(int minutes)
{
    return std::find(WarningLeadTime::choices.begin(), WarningLeadTime::choices.end(), minutes) !=
           WarningLeadTime::choices.end();
}
} // namespace

WarningLeadTime::WarningLeadTime(QObject* parent)
    : QObject(parent)
{
}

int WarningLeadTime::minutes() const
{
    bool isNumber = false;
    const int stored = computerSettings().value(leadKey, defaultMinutes).toInt(&isNumber);
    // Anything non-numeric or not in choices falls back to the default: a stored 30 reads as 10.
    return isNumber && isChoice(stored) ? stored : defaultMinutes;
}

void WarningLeadTime::setMinutes(int minutes)
{
    // Unknown values and the current value are ignored, so changed is emitted only when the stored
    // choice really changes.
    if (!isChoice(minutes) || minutes == this->minutes())
        return;
    {
        // The scope ends the QSettings, after sync has written it out, before changed is emitted.
        QSettings stored = computerSettings();
        stored.setValue(leadKey, minutes);
        stored.sync();
    }
    emit changed();
}

QString WarningLeadTime::choiceText(int minutes)
{
    if (minutes == 0)
        return tr("Off");
    if (minutes < 60)
        return tr("%n minute(s) before", nullptr, minutes);
    if (minutes < 24 * 60)
        return tr("%n hour(s) before", nullptr, minutes / 60);
    return tr("%n day(s) before", nullptr, minutes / (24 * 60));
}
