#include "model/OptionCleanUp.h"

#include "model/AccentColorOption.h"
#include "model/ExpirationOption.h"
#include "model/ModelContext.h"
#include "model/OptionDefaults.h"

#include <algorithm>
#include <map>

namespace OptionCleanUp {

namespace {
constexpr std::size_t maximumExpirationOptions = 3;

// Texts are equal when canonically equivalent: a precomposed letter equals the letter followed
// by its combining mark, while case, spaces and punctuation still count.
QString comparable(const QString& text)
{
    return text.normalized(QString::NormalizationForm_D);
}

// Among options that are otherwise equal, the store's order puts the defaults first (as
// seeded), then the others by id: every computer that holds the same options keeps the same
// ones, where the order in which records arrived (which differs from computer to computer) would
// make each delete the other's.
bool isDefault(const ExpirationOption& option)
{
    for (std::size_t i = 0; i < std::size(OptionDefaults::expirationOptions); ++i) {
        if (option.id() == OptionDefaults::expirationOptionId(i))
            return true;
    }
    return false;
}

bool isDefault(const AccentColorOption& option)
{
    for (std::size_t i = 0; i < std::size(OptionDefaults::colorPairs); ++i) {
        if (option.id() == OptionDefaults::colorPairId(i))
            return true;
    }
    return false;
}

template <class Record>
bool beforeInStoreOrder(const Record& a, const Record& b)
{
    const bool aIsDefault = isDefault(a);
    if (aIsDefault != isDefault(b))
        return aIsDefault;
    return a.id() < b.id();
}

auto preferenceOrder(TieBreak tieBreak)
{
    return [tieBreak](const std::shared_ptr<ExpirationOption>& a,
                      const std::shared_ptr<ExpirationOption>& b) {
        if (a->isCreatedAutomatically() != b->isCreatedAutomatically())
            return a->isCreatedAutomatically();
        if (a->createdAt() != b->createdAt())
            return a->createdAt() < b->createdAt();
        if (tieBreak == TieBreak::LastUpdatedAt && a->lastUpdatedAt() != b->lastUpdatedAt())
            return a->lastUpdatedAt() < b->lastUpdatedAt();
        return beforeInStoreOrder(*a, *b);
    };
}

// Groups the records by `key` and, in each group of two or more, keeps the first by `order`
// and deletes the rest.
template <class Record, class Key, class Order>
void deleteRepeated(ModelContext& context, const std::vector<std::shared_ptr<Record>>& records,
                    Key key, Order order)
{
    std::map<QString, std::vector<std::shared_ptr<Record>>> groups;
    for (const auto& record : records)
        groups[comparable(key(*record))].push_back(record);
    for (auto& [name, group] : groups) {
        if (group.size() < 2)
            continue;
        std::stable_sort(group.begin(), group.end(), order);
        for (auto it = group.begin() + 1; it != group.end(); ++it)
            context.deleteRecord(*it);
    }
}
} // namespace

bool deleteRepeatedExpirationOptions(ModelContext& context, TieBreak tieBreak)
{
    const auto options = context.fetch<ExpirationOption>();
    if (options.empty())
        return false;
    const auto order = preferenceOrder(tieBreak);
    deleteRepeated(
        context, options, [](const ExpirationOption& option) { return option.name(); }, order);
    const auto remaining = context.fetch<ExpirationOption>();
    if (remaining.empty())
        return false;
    if (remaining.size() > maximumExpirationOptions) {
        auto preferred = remaining;
        std::stable_sort(preferred.begin(), preferred.end(), order);
        preferred.resize(maximumExpirationOptions);
        for (const auto& option : remaining) {
            if (std::find(preferred.begin(), preferred.end(), option) == preferred.end())
                context.deleteRecord(option);
        }
    }
    return true;
}

void deleteRepeatedAccentColorOptions(ModelContext& context, LetterCase letterCase)
{
    deleteRepeated(
        context, context.fetch<AccentColorOption>(),
        [letterCase](const AccentColorOption& option) {
            const QString key =
                option.primaryColorHex() + QLatin1Char('-') + option.secondaryColorHex();
            return letterCase == LetterCase::Ignored ? key.toLower() : key;
        },
        [](const auto& a, const auto& b) { return beforeInStoreOrder(*a, *b); });
}

bool saveIfChanged(ModelContext& context)
{
    if (!context.hasChanges())
        return true;
    return !context.trySave(QStringLiteral("the options"));
}

} // namespace OptionCleanUp
