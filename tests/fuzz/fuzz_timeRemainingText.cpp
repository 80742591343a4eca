// timeRemainingText for any expiration date and any "now", including dates that no clock gives
// (NaN, infinities, 1e300: a store edited by hand holds them). The text is always one of
// "Expired", "< 1 min", "<m>m" or "<h>h <m>m" with the whole hours and minutes left; and as now
// moves on, the time left never grows.
//
// The input is read twice: as raw doubles (expiration date, now, a step forward), which reach
// every bit pattern, and as whole milliseconds around an ordinary date, which stay near the
// minute and hour boundaries where the text changes.

#include "notes/NoteText.h"
#include "platform/Clock.h"

#include "FuzzCheck.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

class FixedClock final : public Clock {
public:
    Date date;
    Date currentDate() const override { return date; }
    double uptime() const override { return 0; }
};

template <class T>
T read(const std::uint8_t* data, std::size_t size, std::size_t offset)
{
    T value{};
    if (offset < size)
        std::memcpy(&value, data + offset, std::min(sizeof(T), size - offset));
    return value;
}

QString describe(double expiration, double now)
{
    return QStringLiteral("expires %1, now %2")
        .arg(QString::number(expiration, 'g', 17), QString::number(now, 'g', 17));
}

// The minutes left that `text` says: -1 for "Expired", 0 for "< 1 min"; none when it is none of
// the four forms.
std::optional<qint64> minutesSaid(const QString& text)
{
    if (text == QLatin1String("Expired"))
        return -1;
    if (text == QLatin1String("< 1 min"))
        return 0;
    static const QRegularExpression form(
        QStringLiteral("^(?:([1-9][0-9]{0,15})h ([0-9]|[1-5][0-9])|([1-9]|[1-5][0-9]))m$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    if (match.hasCaptured(3))
        return match.captured(3).toLongLong();
    return match.captured(1).toLongLong() * 60 + match.captured(2).toLongLong();
}

qint64 checkPair(double expiration, double now)
{
    const QString text = NoteText::timeRemainingText(Date(expiration), Date(now));
    const QString described = describe(expiration, now) + QStringLiteral(": ") + text;
    const std::optional<qint64> minutes = minutesSaid(text);
    FUZZ_CHECK(minutes.has_value(), described);

    const double interval = expiration - now;
    if (!(interval > 0)) {
        FUZZ_CHECK(*minutes == -1, described);
    } else if (interval < 60) {
        FUZZ_CHECK(*minutes == 0, described);
    } else if (interval < 0x1p53) {
        // Below 2^53 every whole second is exact, so the whole minutes left are known exactly.
        const auto seconds = static_cast<qint64>(interval);
        FUZZ_CHECK(*minutes == seconds / 60, described);
        FUZZ_CHECK(text.contains(u'h') == (seconds >= 3600), described);
    } else {
        FUZZ_CHECK(text.contains(u'h'), described);
    }

    // The same text from the clock's own reading of now.
    FixedClock clock;
    clock.date = Date(now);
    Clock::install(&clock);
    const QString fromClock = NoteText::timeRemainingText(Date(expiration));
    Clock::install(nullptr);
    FUZZ_CHECK(fromClock == text, described);
    return *minutes;
}

void checkLater(double expiration, double now, double step)
{
    const double later = now + std::abs(step);
    if (std::isnan(later))
        return;
    const qint64 before = checkPair(expiration, now);
    const qint64 after = checkPair(expiration, later);
    FUZZ_CHECK(after <= before, describe(expiration, now) + QStringLiteral(" then ") +
                                    QString::number(later, 'g', 17));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkLater(read<double>(data, size, 0), read<double>(data, size, 8),
               read<double>(data, size, 16));

    constexpr double ordinaryNow = 1'800'000'000.25;
    const double left = read<qint32>(data, size, 0) / 1000.0;
    const double step = read<quint16>(data, size, 4) / 1000.0;
    checkLater(ordinaryNow + left, ordinaryNow, step);
    return 0;
}
