#pragma once

class QCoreApplication;

// Installs on `application`, which owns them, the translations for the language of QLocale()
// (from LANG, LC_ALL, LC_MESSAGES or LANGUAGE, or the default a test sets): the application's
// own texts, embedded at build time, and Qt's, so that standard buttons and dialogs speak the
// same language. Returns whether the application's own texts have a translation for it; without
// one they read in English, the language they are written in, with its plural forms.
bool installTranslations(QCoreApplication& application);
