#include "model/Seeding.h"

#include "model/AccentColorOption.h"
#include "model/ExpirationOption.h"
#include "model/ModelContainer.h"
#include "model/ModelContext.h"
#include "model/OptionCleanUp.h"
#include "platform/Clock.h"

#include <algorithm>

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

bool canonicallyEqual(const QString& a, const QString& b)
{
    return a.normalized(QString::NormalizationForm_D) == b.normalized(QString::NormalizationForm_D);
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
    if (!context.fetch<ExpirationOption>().empty())
        return;
    const Date now = Clock::now();
    for (const DefaultExpiration& option : defaultExpirationOptions) {
        context.insert(std::make_shared<ExpirationOption>(QUuid::createUuid(),
                                                          QString::fromUtf8(option.name),
                                                          option.timeInterval, true, now, now));
    }
    OptionCleanUp::saveIfChanged(context);
}

void removeDuplicateExpirationOptions(ModelContext& context)
{
    if (OptionCleanUp::deleteRepeatedExpirationOptions(context,
                                                       OptionCleanUp::TieBreak::LastUpdatedAt))
        OptionCleanUp::saveIfChanged(context);
}

void seedAccentColorOptions(ModelContext& context)
{
    const auto stored = context.fetch<AccentColorOption>();
    for (const DefaultColors& pair : defaultAccentColorOptions) {
        const QString primary = QString::fromUtf8(pair.primaryColorHex);
        const QString secondary = QString::fromUtf8(pair.secondaryColorHex);
        const bool present = std::any_of(stored.begin(), stored.end(), [&](const auto& option) {
            return canonicallyEqual(option->primaryColorHex(), primary) &&
                   canonicallyEqual(option->secondaryColorHex(), secondary);
        });
        if (!present) {
            context.insert(std::make_shared<AccentColorOption>(QUuid::createUuid(), primary,
                                                               secondary, pair.isCurrent));
        }
    }
    OptionCleanUp::saveIfChanged(context);
}

void removeDuplicateAccentColorOptions(ModelContext& context)
{
    // Unlike the options list's own clean-up, this one saves pending changes even when there is
    // no option at all.
    OptionCleanUp::deleteRepeatedAccentColorOptions(context, OptionCleanUp::LetterCase::Counts);
    OptionCleanUp::saveIfChanged(context);
}
