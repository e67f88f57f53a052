// The program's language on Windows comes from the user's display languages, which Qt reads
// with GetUserPreferredUILanguages. ctest runs this once per display language (Wine takes the
// user's languages from LANG and LC_MESSAGES) and names the language the program must pick in
// KELVARIN_EXPECTED_LANGUAGE.

#include "app/Translation.h"

#include <QCoreApplication>
#include <QtTest>

class tst_Language : public QObject
{
    Q_OBJECT

private slots:
    void followsDisplayLanguage();
};

void tst_Language::followsDisplayLanguage()
{
    const QString expected = qEnvironmentVariable("KELVARIN_EXPECTED_LANGUAGE");
    QVERIFY2(expected == QLatin1String("hi") || expected == QLatin1String("en"),
             "KELVARIN_EXPECTED_LANGUAGE must be hi or en");
    const QStringList preferred = QLocale::system().uiLanguages();
    qInfo("display languages: %s", qPrintable(preferred.join(u' ')));

    const QLocale::Language language = Translation::apply(QLocale::system());
    const QLocale::Language wanted = expected == QLatin1String("hi") ? QLocale::Hindi : QLocale::English;
    QCOMPARE(QLocale::languageToString(language), QLocale::languageToString(wanted));

    // The texts of the windows follow.
    const QString file = QCoreApplication::translate("MainWindow", "&File");
    QCOMPARE(file, wanted == QLocale::Hindi ? QString::fromUtf8("फ़ाइल (&F)") : QStringLiteral("&File"));
}

QTEST_GUILESS_MAIN(tst_Language)
#include "tst_language.moc"
