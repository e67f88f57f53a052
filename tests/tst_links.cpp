#include "shell/LinkLauncher.h"
#include "shell/SiteConfig.h"

#include <QtTest>

namespace {

struct Recorder
{
    std::shared_ptr<QList<QUrl>> urls = std::make_shared<QList<QUrl>>();
    LinkLauncher launcher{[sink = urls](const QUrl& url) { sink->append(url); }};
};

using Launch = void (LinkLauncher::*)() const;

} // namespace

Q_DECLARE_METATYPE(Launch)

class TestLinks : public QObject
{
    Q_OBJECT

private slots:
    void linkTable_data();
    void linkTable();
    void referralAddressIsOpenedAsItIsAtTheCall();
    void nonAsciiTravelsAsUtf8_data();
    void nonAsciiTravelsAsUtf8();
    void nothingToOpen();
};

void TestLinks::linkTable_data()
{
    QTest::addColumn<Launch>("launch");
    QTest::addColumn<QString>("address");

    const QString forum = "http://" + SiteConfig::forumDomainName();
    const QString forumWeb = "http://" + SiteConfig::forumHostName();
    const QString help = "http://" + SiteConfig::helpHostName();
    const QString product = "http://" + SiteConfig::productHostName();

    // The forum home page ends right after the host: no slash, no path.
    QTest::newRow("forum home") << &LinkLauncher::OpenForumHomePage << forum;
    QTest::newRow("online help") << &LinkLauncher::OpenOnlineHelpPage
                                 << product + "/qz-free-kelvarin-help.html";
    QTest::newRow("download") << &LinkLauncher::OpenDownloadPage
                              << product + "/download-qz-free-kelvarin.html";
    QTest::newRow("donate") << &LinkLauncher::OpenDonatePage << help + "/donate.html";
    QTest::newRow("full brand") << &LinkLauncher::OpenFullBrandPage << help + "/fully-branded.html";
    QTest::newRow("co-brand") << &LinkLauncher::OpenCoBrandPage << help + "/co-brand.html";
    QTest::newRow("product family") << &LinkLauncher::OpenProductFamilyPage << forumWeb + "/dunmeresoftwares";
}

void TestLinks::linkTable()
{
    QFETCH(Launch, launch);
    QFETCH(QString, address);

    Recorder recorder;
    // Nothing is remembered between calls: the same page opens each time it is asked for.
    (recorder.launcher.*launch)();
    (recorder.launcher.*launch)();
    QCOMPARE(recorder.urls->size(), 2);
    QCOMPARE(recorder.urls->at(0).toString(QUrl::FullyEncoded), address);
    QCOMPARE(recorder.urls->at(1), recorder.urls->at(0));
    // The default hosts stay under the reserved .example domain.
    QVERIFY(recorder.urls->at(0).host().endsWith(".example"));
}

void TestLinks::referralAddressIsOpenedAsItIsAtTheCall()
{
    Recorder recorder;
    recorder.launcher.setReferralAddress("http://a.example/x?taf1=1");
    recorder.launcher.setReferralAddress("http://a.example/y?taf1=2");
    recorder.launcher.OpenReferralAddress();
    QCOMPARE(recorder.urls->size(), 1);
    QCOMPARE(recorder.urls->first().toString(QUrl::FullyEncoded),
             QStringLiteral("http://a.example/y?taf1=2"));
}

void TestLinks::nonAsciiTravelsAsUtf8_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("Devanagari") << u"http://a.example/r?taf4=राम"_qs
                                << QByteArray("http://a.example/r?taf4=%E0%A4%B0%E0%A4%BE%E0%A4%AE");
    QTest::newRow("Latin-1 letter") << u"http://a.example/r?taf1=Zoë"_qs
                                    << QByteArray("http://a.example/r?taf1=Zo%C3%AB");
    QTest::newRow("emoji") << u"http://a.example/r?taf1=🙏"_qs
                           << QByteArray("http://a.example/r?taf1=%F0%9F%99%8F");
    QTest::newRow("escapes kept") << u"http://a.example/r?taf1=a%26b%2Bc"_qs
                                  << QByteArray("http://a.example/r?taf1=a%26b%2Bc");
}

void TestLinks::nonAsciiTravelsAsUtf8()
{
    QFETCH(QString, address);
    QFETCH(QByteArray, encoded);

    Recorder recorder;
    recorder.launcher.setReferralAddress(address);
    recorder.launcher.OpenReferralAddress();
    QCOMPARE(recorder.urls->size(), 1);
    // No question marks in place of letters: the browser gets UTF-8 escapes.
    QCOMPARE(recorder.urls->first().toEncoded(), encoded);
}

void TestLinks::nothingToOpen()
{
    Recorder recorder;
    recorder.launcher.OpenReferralAddress();
    QVERIFY(recorder.urls->isEmpty());
}

QTEST_GUILESS_MAIN(TestLinks)
#include "tst_links.moc"
