#include "app/Translations.h"

#include "app/Logging.h"
#include "platform/EnglishPlurals.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

bool install(QCoreApplication& application, const QString& name, const QString& folder)
{
    auto* translator = new QTranslator(&application);
    if (!translator->load(QLocale(), name, QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace

bool installTranslations(QCoreApplication& application)
{
    // Qt's own first: a translator installed later is asked first, so ours would win should a
    // text ever be in both.
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!install(application, QStringLiteral("qtbase"), qtFolder))
        qCInfo(lcApp) << "no Qt translation for" << QLocale().uiLanguages() << "in" << qtFolder;
    if (install(application, QStringLiteral("tessel-notes"), QStringLiteral(":/translations")))
        return true;
    // A language we have no translation for reads English, with English plural forms.
    EnglishPlurals::install(application);
    return false;
}
