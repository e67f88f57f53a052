#pragma once

#include <QList>
#include <QLocale>
#include <QStringList>

// The language of the program's texts, taken from the desktop's preferred languages.
// English is the language of the source; every other language comes from its catalogue,
// embedded as ":/i18n/kelvarin_<code>.qm" (Hindi: kelvarin_hi.qm). Nothing is stored.
namespace Translation {

// English and the language of every embedded catalogue.
QList<QLocale::Language> availableLanguages();

// The first of the preferred languages (in QLocale::uiLanguages() order) that the program
// has; English when it has none of them. With Hindi available, "de:hi" gives Hindi and
// "en:hi" English.
QLocale::Language languageFor(const QStringList& uiLanguages,
                              const QList<QLocale::Language>& available = availableLanguages());

// Shows the program in the language the locale prefers: installs that language's catalogue
// on the application, or removes it for English. Windows built afterwards use the language;
// the program calls it with QLocale::system() before its first window, tests with any
// locale. Returns the language now in use: English also when the catalogue cannot load.
QLocale::Language apply(const QLocale& locale);

// Where the embedded catalogue of a language lies: ":/i18n/kelvarin_hi.qm" for Hindi.
QString cataloguePath(QLocale::Language language);

} // namespace Translation
