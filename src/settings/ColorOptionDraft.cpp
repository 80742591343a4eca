/*
 * Holds the typed hex texts and judges them against the other stored pairs. The constructor seeds
 * the texts from the edited option, or from the fallback pair for a new one. isThisOption keeps
 * the edited record, and the record a first save created, from counting as their own duplicate.
 */
#include "settings/ColorOptionDraft.h"

#include "model/OptionDefaults.h"
#include "settings/HexColor.h"

#include <algorithm>

ColorOptionDraft::ColorOptionDraft(std::optional<StoredPair> edited,
                                   std::vector<StoredPair> stored)
    : edited_(std::move(edited))
    , stored_(std::move(stored))
{
    if (edited_) {
        primaryHex_ = edited_->primaryHex;
        secondaryHex_ = edited_->secondaryHex;
    } else {
        primaryHex_ = OptionDefaults::fallbackPrimaryHex();
        secondaryHex_ = OptionDefaults::fallbackSecondaryHex();
    }
}

bool ColorOptionDraft::isThisOption(const QUuid& id) const
{
    // This is the record the editor opened or, after setStoredAs, the record an earlier save
    // inserted.
    return (edited_ && edited_->id == id) || (storedAs_ && *storedAs_ == id);
}

bool ColorOptionDraft::isReadOnly() const
{
    return edited_ &&
           OptionDefaults::isDefaultPairIgnoringCase(edited_->primaryHex, edited_->secondaryHex);
}

bool ColorOptionDraft::isPrimaryValid() const
{
    return HexColor::isValidHexColor(primaryHex_);
}

bool ColorOptionDraft::isSecondaryValid() const
{
    return HexColor::isValidHexColor(secondaryHex_);
}

bool ColorOptionDraft::isDuplicate() const
{
    // What the user typed is taken without the blanks around it; what is stored, as it is.
    const QString primary = primaryHex_.trimmed();
    const QString secondary = secondaryHex_.trimmed();
    // Example: a typed " #00aecf " is trimmed and then matches a stored "#00AECF" when the
    // secondaries agree too. A stored " #00AECF" with its blank never matches.
    return std::any_of(stored_.begin(), stored_.end(), [&](const StoredPair& option) {
        return !isThisOption(option.id) &&
               QString::compare(option.primaryHex, primary, Qt::CaseInsensitive) == 0 &&
               QString::compare(option.secondaryHex, secondary, Qt::CaseInsensitive) == 0;
    });
}

bool ColorOptionDraft::canSave() const
{
    // A read-only option may be saved whatever the texts, since only its current flag can change.
    if (isReadOnly())
        return true;
    return isPrimaryValid() && isSecondaryValid() && !isDuplicate();
}
