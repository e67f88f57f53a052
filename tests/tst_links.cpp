#include "shell/LinkLauncher.h"
#include "shell/SiteConfig.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using Failure = LinkLauncher::Failure;

// A launcher whose browser starts or not, as the test says; it records the addresses it was
// given and the failures it reported.
struct Recorder
{
    explicit Recorder(bool browserStarts = true, bool reportsFailures = true)
        : launcher([sink = urls, browserStarts](const QUrl& url) {
              sink->append(url);
              return browserStarts;
          })
    {
        if (reportsFailures)
            launcher.setFailureHandler([sink = failures](Failure failure, const QUrl& url) {
                sink->append({failure, url});
            });
    }

    std::shared_ptr<QList<QUrl>> urls = std::make_shared<QList<QUrl>>();
    std::shared_ptr<QList<QPair<Failure, QUrl>>> failures = std::make_shared<QList<QPair<Failure, QUrl>>>();
    LinkLauncher launcher;
};

using Launch = bool (LinkLauncher::*)() const;

// "http://a.example/r?taf3=" followed by as many "a" as make the address `bytes` long.
QString addressOfLength(qsizetype bytes)
{
    const QString start = QStringLiteral("http://a.example/r?taf3=");
    return start + QString(bytes - start.size(), u'a');
}

} // namespace

Q_DECLARE_METATYPE(Launch)
Q_DECLARE_METATYPE(LinkLauncher::Failure)

class tst_Links : public QObject
{
    Q_OBJECT

private slots:
    void linkTable_data();
    void linkTable();
    void referralAddressIsOpenedAsItIsAtTheCall();
    void nonAsciiTravelsAsUtf8_data();
    void nonAsciiTravelsAsUtf8();
    void browserStartsOrNot_data();
    void browserStartsOrNot();
    void addressLength_data();
    void addressLength();
    void nothingToOpen();
};

void tst_Links::linkTable_data()
{
    QTest::addColumn<Launch>("launch");
    QTest::addColumn<QString>("address");

    const QString forum = "http://" + SiteConfig::forumDomainName();
    const QString forumWeb = "http://" + SiteConfig::forumHostName();
    const QString help = "http://" + SiteConfig::helpHostName();
    const QString product = "http://" + SiteConfig::productHostName();

    // The forum home page ends right after the host: no slash, no path.
    QTest::newRow("forum home") << &LinkLauncher::openForumHomePage << forum;
    QTest::newRow("online help") << &LinkLauncher::openOnlineHelpPage
                                 << product + "/qz-free-kelvarin-help.html";
    QTest::newRow("download") << &LinkLauncher::openDownloadPage
                              << product + "/download-qz-free-kelvarin.html";
    QTest::newRow("donate") << &LinkLauncher::openDonatePage << help + "/donate.html";
    QTest::newRow("full brand") << &LinkLauncher::openFullBrandPage << help + "/fully-branded.html";
    QTest::newRow("co-brand") << &LinkLauncher::openCoBrandPage << help + "/co-brand.html";
    QTest::newRow("product family") << &LinkLauncher::openProductFamilyPage << forumWeb + "/dunmeresoftwares";
}

void tst_Links::linkTable()
{
    QFETCH(Launch, launch);
    QFETCH(QString, address);

    Recorder recorder;
    // Nothing is remembered between calls: the same page opens each time it is asked for.
    QVERIFY((recorder.launcher.*launch)());
    QVERIFY((recorder.launcher.*launch)());
    QCOMPARE(recorder.urls->size(), 2);
    QCOMPARE(recorder.urls->at(0).toString(QUrl::FullyEncoded), address);
    QCOMPARE(recorder.urls->at(1), recorder.urls->at(0));
    // The default hosts stay under the reserved .example domain.
    QVERIFY(recorder.urls->at(0).host().endsWith(".example"));
}

void tst_Links::referralAddressIsOpenedAsItIsAtTheCall()
{
    Recorder recorder;
    recorder.launcher.setReferralAddress("http://a.example/x?taf1=1");
    recorder.launcher.setReferralAddress("http://a.example/y?taf1=2");
    QVERIFY(recorder.launcher.openReferralAddress());
    QCOMPARE(recorder.urls->size(), 1);
    QCOMPARE(recorder.urls->first().toString(QUrl::FullyEncoded),
             QStringLiteral("http://a.example/y?taf1=2"));
}

void tst_Links::nonAsciiTravelsAsUtf8_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("Devanagari") << u"http://a.example/r?taf4=राम"_s
                                << QByteArray("http://a.example/r?taf4=%E0%A4%B0%E0%A4%BE%E0%A4%AE");
    QTest::newRow("Latin-1 letter") << u"http://a.example/r?taf1=Zoë"_s
                                    << QByteArray("http://a.example/r?taf1=Zo%C3%AB");
    QTest::newRow("emoji") << u"http://a.example/r?taf1=🙏"_s
                           << QByteArray("http://a.example/r?taf1=%F0%9F%99%8F");
    QTest::newRow("escapes kept") << u"http://a.example/r?taf1=a%26b%2Bc"_s
                                  << QByteArray("http://a.example/r?taf1=a%26b%2Bc");
}

void tst_Links::nonAsciiTravelsAsUtf8()
{
    QFETCH(QString, address);
    QFETCH(QByteArray, encoded);

    Recorder recorder;
    recorder.launcher.setReferralAddress(address);
    QVERIFY(recorder.launcher.openReferralAddress());
    QCOMPARE(recorder.urls->size(), 1);
    // No question marks in place of letters: the browser gets UTF-8 escapes.
    QCOMPARE(recorder.urls->first().toEncoded(), encoded);
}

void tst_Links::browserStartsOrNot_data()
{
    QTest::addColumn<Launch>("launch");
    QTest::addColumn<bool>("browserStarts");
    QTest::addColumn<bool>("reportsFailures");

    const QList<QPair<const char*, Launch>> launchers = {
        {"forum home", &LinkLauncher::openForumHomePage},
        {"online help", &LinkLauncher::openOnlineHelpPage},
        {"download", &LinkLauncher::openDownloadPage},
        {"donate", &LinkLauncher::openDonatePage},
        {"full brand", &LinkLauncher::openFullBrandPage},
        {"co-brand", &LinkLauncher::openCoBrandPage},
        {"product family", &LinkLauncher::openProductFamilyPage},
        {"referral", &LinkLauncher::openReferralAddress},
    };
    // every launcher says whether the browser started, and reports when it did not
    for (const auto& [name, launch] : launchers) {
        QTest::addRow("%s, started", name) << launch << true << true;
        QTest::addRow("%s, not started", name) << launch << false << true;
    }
    // without a failure handler the failure is only returned
    QTest::newRow("download, not started, nobody told")
        << Launch(&LinkLauncher::openDownloadPage) << false << false;
}

void tst_Links::browserStartsOrNot()
{
    QFETCH(Launch, launch);
    QFETCH(bool, browserStarts);
    QFETCH(bool, reportsFailures);

    Recorder recorder(browserStarts, reportsFailures);
    recorder.launcher.setReferralAddress(QStringLiteral("http://a.example/r?taf1=Ann"));

    QCOMPARE((recorder.launcher.*launch)(), browserStarts);

    // The browser was asked once either way.
    QCOMPARE(recorder.urls->size(), 1);
    const QUrl opened = recorder.urls->constFirst();
    if (browserStarts || !reportsFailures) {
        QVERIFY(recorder.failures->isEmpty());
    } else {
        QCOMPARE(recorder.failures->size(), 1);
        QCOMPARE(recorder.failures->constFirst().first, Failure::NotStarted);
        QCOMPARE(recorder.failures->constFirst().second, opened);
    }
}

void tst_Links::addressLength_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opens");

    // one program argument holds 131,072 bytes with its closing NUL
    QTest::newRow("131,071 bytes") << addressOfLength(131071) << true;
    QTest::newRow("131,072 bytes") << addressOfLength(131072) << false;
    QTest::newRow("300,000 bytes") << addressOfLength(300000) << false;
    // the limit counts the encoded bytes: one Devanagari letter travels as nine
    const QString start = QStringLiteral("http://a.example/r?taf4=");
    QTest::newRow("14,560 Devanagari letters, 131,064 bytes")
        << start + QString(14560, QChar(0x0930)) << true;
    QTest::newRow("14,561 Devanagari letters, 131,073 bytes")
        << start + QString(14561, QChar(0x0930)) << false;
}

void tst_Links::addressLength()
{
    QFETCH(QString, address);
    QFETCH(bool, opens);

    Recorder recorder;
    recorder.launcher.setReferralAddress(address);
    QCOMPARE(recorder.launcher.openReferralAddress(), opens);

    if (opens) {
        QCOMPARE(recorder.urls->size(), 1);
        QVERIFY(recorder.failures->isEmpty());
    } else {
        // No browser is started for an address the system would refuse, and the reason is told.
        QVERIFY(recorder.urls->isEmpty());
        QCOMPARE(recorder.failures->size(), 1);
        QCOMPARE(recorder.failures->constFirst().first, Failure::AddressTooLong);
        QCOMPARE(recorder.failures->constFirst().second.host(), QStringLiteral("a.example"));
    }
}

void tst_Links::nothingToOpen()
{
    // An empty referral address starts no browser and counts as a failure.
    Recorder recorder;
    QVERIFY(!recorder.launcher.openReferralAddress());
    QVERIFY(recorder.urls->isEmpty());
    QCOMPARE(recorder.failures->size(), 1);
    QCOMPARE(recorder.failures->constFirst().first, Failure::NotStarted);
}

QTEST_GUILESS_MAIN(tst_Links)
#include "tst_links.moc"
