#include "platform/Date.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

QString Date::formattedDay() const
{
    const auto milliseconds = static_cast<qint64>(std::floor(seconds_ * 1000.0));
    const QDate day = QDateTime::fromMSecsSinceEpoch(milliseconds).date();
    return QLocale().toString(day, QLocale::ShortFormat);
}
