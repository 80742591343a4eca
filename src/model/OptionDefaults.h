#pragma once

#include <QString>
#include <QUuid>

#include <cstddef>

// The options every store starts with, defined once: the seeding writes them, the launch screen
// and the accent theme fall back on the first colour pair, and the colour editor and list know
// that pair by the two rules below.
namespace OptionDefaults {

struct ExpirationDefault {
    const char16_t* name;
    double timeInterval; // seconds
};
// In the order they are created.
inline constexpr ExpirationDefault expirationOptions[] = {
    {u"2 Hours", 7200}, {u"1 Day", 86400}, {u"1 Week", 604800}};

struct ColorDefault {
    const char16_t* primaryColorHex;
    const char16_t* secondaryColorHex;
    bool isCurrent;
};
// In the order they are compared and created; the first is the fallback pair of the theme.
inline constexpr ColorDefault colorPairs[] = {{u"#00AECF", u"#C6F6FF", true},
                                              {u"#FF4A4A", u"#FFCACA", false},
                                              {u"#4AFF4A", u"#CAFFCA", false},
                                              {u"#4A4AFF", u"#CACAFF", false}};

// The ids of the defaults (by their place in the tables above), the same in every store: the
// defaults that two computers seeded are one record each, and a default renamed on one computer
// is the same option on the other.
QUuid expirationOptionId(std::size_t index);
QUuid colorPairId(std::size_t index);

QString fallbackPrimaryHex();
QString fallbackSecondaryHex();

// The pair the colour list never deletes: the fallback pair exactly as seeded, letter case
// counting, no blanks around it.
bool isProtectedPair(const QString& primaryHex, const QString& secondaryHex);

// The pair the colour editor shows read-only: the fallback pair in any letter case (blanks
// count).
bool isDefaultPairIgnoringCase(const QString& primaryHex, const QString& secondaryHex);

// Whether two option names are the same name, as the clean-ups of repeated options compare
// them: the same text, letter case and blanks counting, a letter with a combining mark equal to
// the same letter precomposed.
bool isSameName(const QString& a, const QString& b);

} // namespace OptionDefaults
