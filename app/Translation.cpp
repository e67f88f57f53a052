#include "app/Translation.h"

#include <QCoreApplication>
#include <QTranslator>

namespace Translation {

namespace {

// Installed on the application while Hindi is shown; it lives for the whole run.
QTranslator& catalogue()
{
    static QTranslator translator;
    return translator;
}

} // namespace

Language languageFor(const QStringList& uiLanguages)
{
    for (const QString& name : uiLanguages) {
        switch (QLocale(name).language()) {
        case QLocale::Hindi:
            return Language::Hindi;
        case QLocale::English:
            return Language::English;
        default:
            // "C" and languages the program has no texts for: the next preference decides.
            break;
        }
    }
    return Language::English;
}

QString cataloguePath(Language language)
{
    switch (language) {
    case Language::Hindi:
        return QStringLiteral(":/i18n/kelvarin_hi.qm");
    case Language::English:
        break;
    }
    return QString();
}

Language apply(const QLocale& locale)
{
    QTranslator& translator = catalogue();
    QCoreApplication::removeTranslator(&translator);

    const Language language = languageFor(locale.uiLanguages());
    if (language == Language::English)
        return Language::English;
    if (!translator.load(cataloguePath(language)) || !QCoreApplication::installTranslator(&translator))
        return Language::English;
    return language;
}

} // namespace Translation
