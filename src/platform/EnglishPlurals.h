#pragma once

class QCoreApplication;

// The plural forms of the texts that count something ("%n day(s)" reads "1 day", "2 days"),
// for when the texts are shown in English, the language they are written in.
namespace EnglishPlurals {

// Installs them on `application`, which owns them; false when they cannot be loaded.
bool install(QCoreApplication& application);

} // namespace EnglishPlurals
