#pragma once

#include <QString>

// Characters as a reader counts them (grapheme clusters): "😀", a flag, or "é" written with a
// combining mark is one, however many UTF-16 units or code points it takes.
namespace Characters {

// How many characters `text` has.
qsizetype count(const QString& text);

// Where the first `count` characters of `text` end (a UTF-16 index), or -1 when it has no more
// than `count`.
qsizetype endOfFirst(const QString& text, qsizetype count);

} // namespace Characters
