#pragma once

#include "platform/Date.h"

#include <QString>

// The texts the notes list and the editor derive from a note.
namespace NoteText {

// The first line of `content` (split at line feeds only), cut to 30 user-perceived characters
// with "..." appended when it is longer.
QString notePreview(const QString& content);

// How long until `expirationDate`, seen from `now`: "Expired", "< 1 min", "59m" or "2h 5m".
QString timeRemainingText(Date expirationDate, Date now);

// The same, seen from a single reading of Clock::now().
QString timeRemainingText(Date expirationDate);

// The editor's text after an edit from `oldText` to `newText`: when the edit ends with a new line
// directly after a "- " list item, the new line starts the next item.
QString continueBulletList(const QString& oldText, const QString& newText);

} // namespace NoteText
