#pragma once

#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>

class ModelContext;
class Note;

// What tests do with the notes of a store, as a user would: write one and save, find one, read
// them all.

// Writes a note made now that expires `expiresIn` seconds from now, and saves.
std::shared_ptr<Note> writeNote(ModelContext& context, const QString& text, double expiresIn = 86400);
// The note with `id`, or null.
std::shared_ptr<Note> findNote(ModelContext& context, const QUuid& id);
// Every note's text, sorted; "<unreadable>" for a text the store cannot give.
QStringList noteTexts(ModelContext& context);
