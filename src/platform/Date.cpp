#include "platform/Date.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>

QString Date::formattedDay() const
{
    // A store edited by hand can hold any date, 1e300 and infinity among them, whose count of
    // milliseconds no integer holds: such a date shows the nearest day that can be written.
    constexpr double largest = 0x1p63 - 1024; // the largest double below 2^63
    if (std::isnan(seconds_))
        return {};
    const auto milliseconds =
        static_cast<qint64>(std::clamp(std::floor(seconds_ * 1000.0), -largest, largest));
    const QDate day = QDateTime::fromMSecsSinceEpoch(milliseconds).date();
    return QLocale().toString(day, QLocale::ShortFormat);
}
