#pragma once

#include <QLocale>
#include <QStringList>

// The language of the program's texts, taken from the desktop's preferred languages.
// English is the language of the source; Hindi comes from the catalogue embedded under
// :/i18n. Nothing about the language is stored.
namespace Translation {

enum class Language
{
    English,
    Hindi
};

// The first of the preferred languages (in QLocale::uiLanguages() order) that the program
// has: English or Hindi. A list that names neither gives English, so "de:hi" gives Hindi
// and "en:hi" English.
Language languageFor(const QStringList& uiLanguages);

// Shows the program in the language the locale prefers: installs the Hindi catalogue on
// the application, or removes it for English. Windows built afterwards use the language;
// the program calls it with QLocale::system() before its first window, tests with any
// locale. Returns the language now in use: English also when the catalogue cannot load.
Language apply(const QLocale& locale);

// The embedded catalogue of a language other than English (":/i18n/kelvarin_hi.qm").
QString cataloguePath(Language language);

} // namespace Translation
