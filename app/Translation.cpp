#include "app/Translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

namespace Translation {

namespace {

const QString CatalogueFolder = QStringLiteral(":/i18n");
const QString CataloguePrefix = QStringLiteral("kelvarin_");
const QString CatalogueSuffix = QStringLiteral(".qm");

// Installed on the application while a language other than English is shown; they live
// for the whole run. The first holds the program's texts, the second those of Qt's own
// widgets (the text boxes' context menu) where Qt ships none for the language.
QTranslator& catalogue()
{
    static QTranslator translator;
    return translator;
}

QTranslator& qtCatalogue()
{
    static QTranslator translator;
    return translator;
}

QString languageCode(QLocale::Language language)
{
    // The language code alone: "hi" of "hi_IN".
    return QLocale(language).name().section(u'_', 0, 0);
}

} // namespace

QList<QLocale::Language> availableLanguages()
{
    QList<QLocale::Language> languages{QLocale::English};
    // Filtered by hand: a wildcard name filter would compile a regular expression, which
    // costs start-up a library's worth of memory.
    const QStringList files = QDir(CatalogueFolder).entryList(QDir::Files, QDir::Name);
    for (const QString& file : files) {
        if (!file.startsWith(CataloguePrefix) || !file.endsWith(CatalogueSuffix))
            continue;
        const QString code =
            file.mid(CataloguePrefix.size(), file.size() - CataloguePrefix.size() - CatalogueSuffix.size());
        const QLocale::Language language = QLocale(code).language();
        if (language != QLocale::C && !languages.contains(language))
            languages.append(language);
    }
    return languages;
}

QLocale::Language languageFor(const QStringList& uiLanguages, const QList<QLocale::Language>& available)
{
    for (const QString& name : uiLanguages) {
        // "C" and languages the program has no texts for: the next preference decides.
        const QLocale::Language language = QLocale(name).language();
        if (language != QLocale::C && available.contains(language))
            return language;
    }
    return QLocale::English;
}

QString cataloguePath(QLocale::Language language)
{
    return CatalogueFolder + u'/' + CataloguePrefix + languageCode(language) + CatalogueSuffix;
}

QLocale::Language apply(const QLocale& locale)
{
    QTranslator& translator = catalogue();
    QTranslator& qtTranslator = qtCatalogue();
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::removeTranslator(&qtTranslator);

    const QLocale::Language language = languageFor(locale.uiLanguages());
    if (language == QLocale::English)
        return QLocale::English;
    if (!translator.load(cataloguePath(language)) || !QCoreApplication::installTranslator(&translator))
        return QLocale::English;
    // Optional: without it Qt's own few texts stay English.
    if (qtTranslator.load(CatalogueFolder + QStringLiteral("/qtbase_") + languageCode(language) +
                          CatalogueSuffix))
        QCoreApplication::installTranslator(&qtTranslator);
    return language;
}

} // namespace Translation
