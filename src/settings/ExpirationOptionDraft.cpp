#include "settings/ExpirationOptionDraft.h"

#include "model/OptionDefaults.h"

#include <algorithm>
#include <cmath>

namespace {
// The largest stored interval, either way from zero, that the editor reads. Up to 2^53 every
// whole number of seconds is exact in a double, and keeping a day below that leaves room for the
// hours and minutes wheels: whatever the user turns, the total stays exact when it is saved, and
// no sum of the parts can overflow. Anything beyond, including intervals too large for a 64-bit
// count of seconds, is not a usable interval and reads as none.
constexpr qint64 largestReadableSeconds =
    (qint64(1) << 53) - ExpirationOptionDraft::secondsPerDay;
} // namespace

ExpirationOptionDraft::ExpirationOptionDraft(const QUuid& id, const QString& name,
                                             std::optional<double> timeInterval,
                                             std::vector<StoredName> stored)
    : id_(id)
    , stored_(std::move(stored))
    , name_(name)
{
    // An interval that is absent or unreadable leaves the parts at zero.
    if (timeInterval) {
        if (const std::optional<Parts> parts = split(*timeInterval))
            parts_ = *parts;
    }
}

std::optional<ExpirationOptionDraft::Parts> ExpirationOptionDraft::split(double timeInterval)
{
    if (!std::isfinite(timeInterval) || std::abs(timeInterval) > double(largestReadableSeconds))
        return std::nullopt;
    const auto seconds = static_cast<qint64>(timeInterval); // toward zero
    return Parts{seconds / secondsPerDay, seconds % secondsPerDay / secondsPerHour,
                 seconds % secondsPerHour / secondsPerMinute};
}

bool ExpirationOptionDraft::isNameValid() const
{
    return !name_.trimmed().isEmpty();
}

bool ExpirationOptionDraft::isNameTaken() const
{
    return std::any_of(stored_.begin(), stored_.end(), [this](const StoredName& option) {
        return option.id != id_ && OptionDefaults::isSameName(option.name, name_);
    });
}

qint64 ExpirationOptionDraft::totalSeconds() const
{
    return parts_.days * secondsPerDay + parts_.hours * secondsPerHour +
           parts_.minutes * secondsPerMinute;
}
