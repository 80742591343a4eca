/*
 * Holds the primary and secondary accent colours, starting from the default fallback hex values.
 * Each setter emits changed() only on a real difference, and applyCurrentOption() copies the
 * option marked current, replacing unparsable hex with the fallback.
 */
#include "settings/AccentTheme.h"

#include "model/AccentColorOption.h"
#include "model/OptionDefaults.h"
#include "settings/HexColor.h"

namespace {
// Dereferenced without a check, so the default hex strings must parse.
QColor fallbackColor(const QString& hex)
{
    return *HexColor::colorFromHex(hex);
}
} // namespace

AccentTheme::AccentTheme(QObject* parent)
    : QObject(parent)
    , primary_color_(fallbackColor(OptionDefaults::fallbackPrimaryHex()))
    , secondary_color_(fallbackColor(OptionDefaults::fallbackSecondaryHex()))
{
}

void AccentTheme::setPrimary_color(const QColor& color)
{
    if (primary_color_ == color)
        return;
    primary_color_ = color;
    emit changed();
}

void AccentTheme::setSecondary_color(const QColor& color)
{
    if (secondary_color_ == color)
        return;
    secondary_color_ = color;
    emit changed();
}

void AccentTheme::applyCurrentOption(const std::vector<std::shared_ptr<AccentColorOption>>& options)
{
    // Each option marked current is applied in turn, so with several the last one wins; with none,
    // the colours stay as they were.
    for (const auto& option : options) {
        if (!option->isCurrent())
            continue;
        setPrimary_color(HexColor::colorFromHex(option->primaryColorHex())
                             .value_or(fallbackColor(OptionDefaults::fallbackPrimaryHex())));
        setSecondary_color(HexColor::colorFromHex(option->secondaryColorHex())
                               .value_or(fallbackColor(OptionDefaults::fallbackSecondaryHex())));
    }
}
