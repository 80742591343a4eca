#pragma once

// What the fuzz targets share: the input bytes read as text, and a check that stops the run with
// the input it failed on.

#include <QString>
#include <QTextBoundaryFinder>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace Fuzz {

// The bytes as UTF-8. Bytes that do not decode become U+FFFD, as in every text the application
// reads from outside.
inline QString utf8Text(const std::uint8_t* data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The bytes as UTF-16 code units in the machine's byte order, a last odd byte dropped: texts with
// lone surrogates and other code units that no UTF-8 decoding produces, which a QString can still
// hold (a paste, an input method).
inline QString utf16Text(const std::uint8_t* data, std::size_t size)
{
    QString text(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    std::memcpy(text.data(), data, size / 2 * 2);
    return text;
}

// Two texts from one input: the UTF-8 before and after the first 0xFF byte, which no UTF-8 text
// holds. Without one, the first text is empty.
inline std::pair<QString, QString> twoUtf8Texts(const std::uint8_t* data, std::size_t size)
{
    const auto* separator = static_cast<const std::uint8_t*>(std::memchr(data, 0xFF, size));
    if (!separator)
        return {QString(), utf8Text(data, size)};
    const auto first = static_cast<std::size_t>(separator - data);
    return {utf8Text(data, first), utf8Text(separator + 1, size - first - 1)};
}

// Whether a user-perceived character ends at `position` of `finder`'s text. Such boundaries lie
// between code points, never inside one: Qt reports one inside a code point Unicode has not
// assigned yet when it stands in a run of some scripts (Devanagari, for one), and that one is no
// boundary.
inline bool isCharacterEnd(QTextBoundaryFinder& finder, const QString& text, qsizetype position)
{
    finder.setPosition(position);
    return finder.isAtBoundary() && !(position < text.size() && text[position - 1].isHighSurrogate() &&
                                      text[position].isLowSurrogate());
}

// User-perceived characters (grapheme clusters), found from the boundary at each position rather
// than by walking from one boundary to the next, as the code under test does.
inline qsizetype graphemeCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    for (qsizetype position = 1; position <= text.size(); ++position) {
        if (isCharacterEnd(finder, text, position))
            ++count;
    }
    return count;
}

// Where the first `count` user-perceived characters of `text` end, or -1 when it has fewer.
// Qt segments a text as a whole (a combining mark before a letter of an Indic script can start a
// character of its own there, and not in the text cut before the letter), so where a text is cut
// is found in the whole text, never by counting the piece kept.
inline qsizetype endOfGraphemes(const QString& text, qsizetype count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype seen = 0;
    for (qsizetype position = 1; position <= text.size(); ++position) {
        if (isCharacterEnd(finder, text, position) && ++seen == count)
            return position;
    }
    return -1;
}

// `text` with every character outside printable ASCII written as \uXXXX, so that a report shows
// exactly which code units failed.
inline QByteArray printable(const QString& text)
{
    QByteArray out;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F && c != u'\\')
            out += static_cast<char>(c.unicode());
        else
            out += "\\u" + QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
    }
    return out;
}

[[noreturn]] inline void fail(const char* file, int line, const char* condition,
                              const QString& input)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n  for: \"%s\"\n", file, line, condition,
                 printable(input).constData());
    std::abort();
}

} // namespace Fuzz

// Stops the run when `condition` does not hold; libFuzzer then saves the input that caused it.
#define FUZZ_CHECK(condition, input)                                                               \
    do {                                                                                           \
        if (!(condition))                                                                          \
            Fuzz::fail(__FILE__, __LINE__, #condition, input);                                     \
    } while (false)
