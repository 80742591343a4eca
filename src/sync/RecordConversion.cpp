/*
 * Maps the three record types that travel (notes, expiration options and accent colour options) to
 * and from the plain values synchronisation carries. Each function tells the types apart by
 * dynamic_cast, in the same order: Note, then ExpirationOption, then AccentColorOption. keyOf and
 * fieldsOf read a record out. makeRecord builds a fresh record from an arriving state and fills it
 * through assign, so assign is the one place where arriving values reach a record's setters.
 */
#include "sync/RecordConversion.h"

#include "model/AccentColorOption.h"
#include "model/ExpirationOption.h"
#include "model/Note.h"

#include <stdexcept>

namespace RecordConversion {

// The key pairs the kind with the record's own id, so a note and an option with equal ids stay
// apart; any other type throws logic_error.
RecordKey keyOf(const PersistentModel& record)
{
    if (const auto* note = dynamic_cast<const Note*>(&record))
        return {RecordKind::Note, note->id()};
    if (const auto* option = dynamic_cast<const ExpirationOption*>(&record))
        return {RecordKind::ExpirationOption, option->id()};
    if (const auto* color = dynamic_cast<const AccentColorOption*>(&record))
        return {RecordKind::ColorOption, color->id()};
    throw std::logic_error("a record type that does not travel");
}

std::optional<Date> expirationDateOf(const PersistentModel& record)
{
    // Only notes expire; options give no date.
    if (const auto* note = dynamic_cast<const Note*>(&record))
        return note->expirationDate();
    return std::nullopt;
}

std::optional<RecordFields> fieldsOf(const PersistentModel& record)
{
    if (const auto* note = dynamic_cast<const Note*>(&record)) {
        // A note whose text the store cannot read yields nothing rather than empty fields, so
        // callers can tell it from a note that is really empty.
        const std::optional<QString> content = note->readContent();
        if (!content)
            return std::nullopt;
        return NoteFields{*content, note->timestamp()};
    }
    if (const auto* option = dynamic_cast<const ExpirationOption*>(&record))
        return ExpirationOptionFields{option->name(), option->timeInterval(),
                                      option->isCreatedAutomatically(), option->createdAt(),
                                      option->lastUpdatedAt()};
    if (const auto* color = dynamic_cast<const AccentColorOption*>(&record))
        return ColorOptionFields{color->primaryColorHex(), color->secondaryColorHex()};
    return std::nullopt;
}

std::shared_ptr<PersistentModel> makeRecord(const SyncRecord& state)
{
    const QUuid& id = state.id;
    std::shared_ptr<PersistentModel> record;
    switch (state.kind) {
    case RecordKind::Note:
        // The note starts blank apart from its id and expiration date; assign below sets its
        // content and timestamp.
        record = std::make_shared<Note>(id, QString(), Date(), state.expirationDate.value_or(Date()));
        break;
    case RecordKind::ExpirationOption:
        record = std::make_shared<ExpirationOption>(id, QString(), std::nullopt, false, Date(), Date());
        break;
    case RecordKind::ColorOption:
        record = std::make_shared<AccentColorOption>(id, QString(), QString(), false);
        break;
    }
    // state.fields must be set here, which is why a deletion, carrying no fields, must not be
    // passed.
    assign(*record, *state.fields);
    return record;
}

void assign(PersistentModel& record, const RecordFields& fields)
{
    if (auto* note = dynamic_cast<Note*>(&record)) {
        // Fields of a different kind than the record leave it untouched; no setter is called.
        if (const auto* values = std::get_if<NoteFields>(&fields)) {
            note->setContent(values->content);
            note->setTimestamp(values->timestamp);
        }
    } else if (auto* option = dynamic_cast<ExpirationOption*>(&record)) {
        if (const auto* values = std::get_if<ExpirationOptionFields>(&fields)) {
            option->setName(values->name);
            option->setTimeInterval(values->timeInterval);
            option->setIsCreatedAutomatically(values->isCreatedAutomatically);
            option->setCreatedAt(values->createdAt);
            option->setLastUpdatedAt(values->lastUpdatedAt);
        }
    } else if (auto* color = dynamic_cast<AccentColorOption*>(&record)) {
        if (const auto* values = std::get_if<ColorOptionFields>(&fields)) {
            color->setPrimaryColorHex(values->primaryColorHex);
            color->setSecondaryColorHex(values->secondaryColorHex);
        }
    }
}

} // namespace RecordConversion
