#include "platform/Characters.h"

#include <QTextBoundaryFinder>

namespace Characters {
namespace {
// Calls `atEnd` with the UTF-16 index where each character ends, until it returns false.
template <class AtEnd>
void forEachEnd(const QString& text, AtEnd atEnd)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.toNextBoundary(); at != -1; at = finder.toNextBoundary()) {
        // In a run of some scripts (Devanagari, for one) Qt puts a boundary between the two
        // UTF-16 units of a code point that Unicode has not assigned yet; no character ends
        // there.
        if (at < text.size() && text[at - 1].isHighSurrogate() && text[at].isLowSurrogate())
            continue;
        if (!atEnd(at))
            return;
    }
}
} // namespace

qsizetype count(const QString& text)
{
    qsizetype characters = 0;
    forEachEnd(text, [&characters](qsizetype) {
        ++characters;
        return true;
    });
    return characters;
}

qsizetype endOfFirst(const QString& text, qsizetype count)
{
    qsizetype seen = 0;
    qsizetype end = -1;
    forEachEnd(text, [&](qsizetype at) {
        if (++seen < count)
            return true;
        end = at < text.size() ? at : -1;
        return false;
    });
    return end;
}

} // namespace Characters
