#include "Seeding.h"

#include "AccentColorOption.h"
#include "Clock.h"
#include "ExpirationOption.h"
#include "ModelContainer.h"
#include "ModelContext.h"
#include "StoreError.h"

#include <algorithm>
#include <map>

namespace {
struct DefaultExpiration {
    const char* name;
    double timeInterval;
};
constexpr DefaultExpiration defaultExpirationOptions[] = {
    {"2 Hours", 7200}, {"1 Day", 86400}, {"1 Week", 604800}};

struct DefaultColors {
    const char* primaryColorHex;
    const char* secondaryColorHex;
    bool isCurrent;
};
constexpr DefaultColors defaultAccentColorOptions[] = {{"#00AECF", "#C6F6FF", true},
                                                       {"#FF4A4A", "#FFCACA", false},
                                                       {"#4AFF4A", "#CAFFCA", false},
                                                       {"#4A4AFF", "#CACAFF", false}};

constexpr std::size_t maximumExpirationOptions = 3;

// Texts are equal when canonically equivalent: a precomposed letter equals the letter followed
// by its combining mark, while case, spaces and punctuation still count.
QString comparable(const QString& text)
{
    return text.normalized(QString::NormalizationForm_D);
}

bool precedes(const std::shared_ptr<ExpirationOption>& a,
              const std::shared_ptr<ExpirationOption>& b)
{
    if (a->isCreatedAutomatically() != b->isCreatedAutomatically())
        return a->isCreatedAutomatically();
    if (a->createdAt() != b->createdAt())
        return a->createdAt() < b->createdAt();
    return a->lastUpdatedAt() < b->lastUpdatedAt();
}

void saveIfChanged(ModelContext& context)
{
    if (!context.hasChanges())
        return;
    try {
        context.save();
    } catch (const StoreError&) {
        // Dropped on purpose: the changes stay pending and the next successful save writes them.
    }
}

// Groups the records by `key` and, in each group of two or more, keeps the first by `order`
// (fetch order among equals) and deletes the rest.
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

void seedDefaultOptions(ModelContainer& container)
{
    ModelContext& context = container.mainContext();
    seedExpirationOptions(context);
    removeDuplicateExpirationOptions(context);
    seedAccentColorOptions(context);
    removeDuplicateAccentColorOptions(context);
}

void seedExpirationOptions(ModelContext& context)
{
    try {
        if (!context.fetch<ExpirationOption>().empty())
            return;
        const Date now = Clock::now();
        for (const DefaultExpiration& option : defaultExpirationOptions) {
            context.insert(std::make_shared<ExpirationOption>(QUuid::createUuid(),
                                                              QString::fromUtf8(option.name),
                                                              option.timeInterval, true, now, now));
        }
        context.save();
    } catch (const StoreError&) {
        // A failed fetch ends the step; a failed save leaves the options pending.
    }
}

void removeDuplicateExpirationOptions(ModelContext& context)
{
    try {
        const auto options = context.fetch<ExpirationOption>();
        if (options.empty())
            return;
        deleteRepeated(
            context, options, [](const ExpirationOption& option) { return option.name(); },
            precedes);
        auto remaining = context.fetch<ExpirationOption>();
        if (remaining.empty())
            return;
        if (remaining.size() > maximumExpirationOptions) {
            auto preferred = remaining;
            std::stable_sort(preferred.begin(), preferred.end(), precedes);
            preferred.resize(maximumExpirationOptions);
            for (const auto& option : remaining) {
                if (std::find(preferred.begin(), preferred.end(), option) == preferred.end())
                    context.deleteRecord(option);
            }
        }
    } catch (const StoreError&) {
        return; // the deletions made so far stay pending
    }
    saveIfChanged(context);
}

void seedAccentColorOptions(ModelContext& context)
{
    std::vector<std::shared_ptr<AccentColorOption>> stored;
    try {
        stored = context.fetch<AccentColorOption>();
    } catch (const StoreError&) {
        return;
    }
    for (const DefaultColors& pair : defaultAccentColorOptions) {
        const QString primary = QString::fromUtf8(pair.primaryColorHex);
        const QString secondary = QString::fromUtf8(pair.secondaryColorHex);
        const bool present = std::any_of(stored.begin(), stored.end(), [&](const auto& option) {
            return comparable(option->primaryColorHex()) == comparable(primary) &&
                   comparable(option->secondaryColorHex()) == comparable(secondary);
        });
        if (!present) {
            context.insert(std::make_shared<AccentColorOption>(QUuid::createUuid(), primary,
                                                               secondary, pair.isCurrent));
        }
    }
    saveIfChanged(context);
}

void removeDuplicateAccentColorOptions(ModelContext& context)
{
    try {
        deleteRepeated(
            context, context.fetch<AccentColorOption>(),
            [](const AccentColorOption& option) {
                return option.primaryColorHex() + QLatin1Char('-') + option.secondaryColorHex();
            },
            [](const auto&, const auto&) { return false; });
    } catch (const StoreError&) {
        return;
    }
    saveIfChanged(context);
}
