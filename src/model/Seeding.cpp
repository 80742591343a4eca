#include "model/Seeding.h"

#include "model/AccentColorOption.h"
#include "model/ExpirationOption.h"
#include "model/ModelContainer.h"
#include "model/ModelContext.h"
#include "model/Database.h"
#include "model/OptionCleanUp.h"
#include "model/OptionDefaults.h"
#include "model/SeedingMemory.h"
#include "platform/Clock.h"

#include <algorithm>

namespace {
bool canonicallyEqual(const QString& a, const QString& b)
{
    return OptionDefaults::isSameName(a, b);
}
} // namespace

void seedDefaultOptions(ModelContainer& container)
{
    ModelContext& context = container.mainContext();
    seedExpirationOptions(context);
    removeDuplicateExpirationOptions(context);
    seedAccentColorOptions(context, container.seedingMemory());
    removeDuplicateAccentColorOptions(context);
}

void seedExpirationOptions(ModelContext& context)
{
    if (!context.fetch<ExpirationOption>().empty())
        return;
    const Date now = Clock::now();
    std::size_t index = 0;
    for (const OptionDefaults::ExpirationDefault& option : OptionDefaults::expirationOptions) {
        context.insert(std::make_shared<ExpirationOption>(
            OptionDefaults::expirationOptionId(index++), QString::fromUtf16(option.name),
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

void seedAccentColorOptions(ModelContext& context, SeedingMemory& memory)
{
    const auto stored = context.fetch<AccentColorOption>();
    const QSet<QString> written = memory.keys();
    QStringList remembered;
    for (std::size_t index = 0; index < std::size(OptionDefaults::colorPairs); ++index) {
        const OptionDefaults::ColorDefault& pair = OptionDefaults::colorPairs[index];
        const QUuid id = OptionDefaults::colorPairId(index);
        const QString primary = QString::fromUtf16(pair.primaryColorHex);
        const QString secondary = QString::fromUtf16(pair.secondaryColorHex);
        const QString key = SeedingMemory::colorPairKey(primary, secondary);
        // Written once already: if it is gone, the user deleted it, and it stays deleted.
        if (written.contains(key))
            continue;
        remembered << key;
        // The default's own record, changed since (its colours edited), counts as present too:
        // a second record with its id would be the same option twice.
        const bool present = std::any_of(stored.begin(), stored.end(), [&](const auto& option) {
            return option->id() == id || (canonicallyEqual(option->primaryColorHex(), primary) &&
                                          canonicallyEqual(option->secondaryColorHex(), secondary));
        });
        if (!present) {
            context.insert(
                std::make_shared<AccentColorOption>(id, primary, secondary, pair.isCurrent));
        }
    }
    // Remembered in the very save that writes the pairs: a save that fails forgets both.
    if (!context.hasChanges() && remembered.isEmpty())
        return;
    context.trySave(QStringLiteral("the default colours"), [&remembered](Database& database) {
        SeedingMemory::remember(database, remembered);
    });
}

void removeDuplicateAccentColorOptions(ModelContext& context)
{
    // Unlike the options list's own clean-up, this one saves pending changes even when there is
    // no option at all.
    OptionCleanUp::deleteRepeatedAccentColorOptions(context, OptionCleanUp::LetterCase::Counts);
    OptionCleanUp::saveIfChanged(context);
}
