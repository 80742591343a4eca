/*
 * Loads the English translation from the resources into a translator parented to the application
 * and installs it. If loading fails, the translator is deleted instead.
 */
#include "platform/EnglishPlurals.h"

#include <QCoreApplication>
#include <QTranslator>

namespace EnglishPlurals {

bool install(QCoreApplication& application)
{
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral(":/translations/tessel-notes_en.qm"))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace EnglishPlurals
