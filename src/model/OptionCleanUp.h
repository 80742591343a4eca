#pragma once

class ModelContext;

// The merging of repeated options that runs at start-up and again whenever an options list is
// shown. The two occasions differ in small ways, given by the parameters.
namespace OptionCleanUp {

enum class TieBreak {
    // Among options alike in origin and creation time, the one updated earlier is preferred.
    LastUpdatedAt,
    // They keep the store's order.
    None,
};

// Keeps one expiration option per name (names equal when canonically equivalent) and at most
// three in all, preferring those the application created, then the earliest created. Returns
// false when there was nothing to look at (no options), true otherwise.
bool deleteRepeatedExpirationOptions(ModelContext& context, TieBreak tieBreak);

enum class LetterCase { Counts, Ignored };

// Keeps the first, in the store's order, of each group of accent colour options with the same
// pair of hex texts. The store's order for these clean-ups is the defaults first, then the
// records' ids: the same on every computer that holds them.
void deleteRepeatedAccentColorOptions(ModelContext& context, LetterCase letterCase);

// Saves when the context has changes. A failure is dropped: the changes stay pending and the
// next successful save writes them.
bool saveIfChanged(ModelContext& context);

} // namespace OptionCleanUp
