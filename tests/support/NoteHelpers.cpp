/*
 * Covers inserting and saving a note, finding a note by id with a linear scan, and listing every
 * note's text sorted, all through the given context.
 */
#include "support/NoteHelpers.h"

#include "model/ModelContext.h"
#include "model/Note.h"
#include "platform/Clock.h"

std::shared_ptr<Note> writeNote(ModelContext& context, const QString& text, double expiresIn)
{
    // Both dates come from one reading, so a clock's auto-advance step cannot separate the
    // creation date from the expiry.
    const Date now = Clock::now();
    auto note = std::make_shared<Note>(QUuid::createUuid(), text, now, now.addingTimeInterval(expiresIn));
    context.insert(note);
    context.save();
    return note;
}

std::shared_ptr<Note> findNote(ModelContext& context, const QUuid& id)
{
    for (const auto& note : context.fetch<Note>()) {
        if (note->id() == id)
            return note;
    }
    return nullptr;
}

QStringList noteTexts(ModelContext& context)
{
    QStringList found;
    for (const auto& note : context.fetch<Note>())
        found << note->readContent().value_or(QStringLiteral("<unreadable>"));
    // Sorting makes the list independent of the order in which fetch returns the notes.
    found.sort();
    return found;
}
