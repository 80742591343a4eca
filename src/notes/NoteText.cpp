#include "notes/NoteText.h"

#include "platform/Characters.h"
#include "platform/Clock.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

namespace NoteText {

namespace {

constexpr qsizetype previewLength = 30;
constexpr QChar lineFeed = u'\n';

} // namespace

QString notePreview(const QString& content)
{
    // A carriage return is content like any other character; only line feeds end a line.
    const qsizetype lineEnd = content.indexOf(lineFeed);
    const QString firstLine = lineEnd == -1 ? content : content.first(lineEnd);
    const qsizetype cut = Characters::endOfFirst(firstLine, previewLength);
    if (cut == -1)
        return firstLine;
    return firstLine.first(cut) + QStringLiteral("...");
}

QString timeRemainingText(Date expirationDate, Date now)
{
    const double interval = expirationDate.timeIntervalSince(now);
    // Also catches NaN, which no later comparison could place.
    if (!(interval > 0))
        return QCoreApplication::translate("NoteText", "Expired");

    // Clamped so that a far-away date cannot overflow the conversion.
    constexpr double largest = static_cast<double>(std::numeric_limits<qint64>::max() / 2);
    const auto total = static_cast<qint64>(std::trunc(std::min(interval, largest)));
    const qint64 hours = total / 3600;
    const qint64 minutes = (total % 3600) / 60;

    if (total < 60)
        return QCoreApplication::translate("NoteText", "< 1 min");
    if (total < 3600)
        //: Time left: minutes, in the shortest form
        return QCoreApplication::translate("NoteText", "%1m").arg(minutes);
    //: Time left: hours and minutes, in the shortest form
    return QCoreApplication::translate("NoteText", "%1h %2m").arg(hours).arg(minutes);
}

QString timeRemainingText(Date expirationDate)
{
    return timeRemainingText(expirationDate, Clock::now());
}

QString continueBulletList(const QString& oldText, const QString& newText)
{
    if (!newText.endsWith(lineFeed))
        return newText;
    // An edit that adds no line (typing elsewhere, deleting) must never insert a marker.
    if (newText.count(lineFeed) <= oldText.count(lineFeed))
        return newText;

    const QStringView withoutLastBreak = QStringView(newText).chopped(1);
    const qsizetype itemStart = withoutLastBreak.lastIndexOf(lineFeed) + 1;
    const QStringView itemLine = withoutLastBreak.sliced(itemStart);

    const QLatin1StringView marker("- ");
    // "- " alone is an item the user abandoned, and "-  " reads as indented text, not an item.
    const bool isItem = itemLine.startsWith(marker) && itemLine.size() > marker.size() &&
                        itemLine.at(marker.size()) != u' ';
    return isItem ? newText + marker : newText;
}

} // namespace NoteText
