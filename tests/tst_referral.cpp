/*
 * Checks Application::sendReferral and referralProblem. Each case puts fields into the
 * RecordingContext's referral, sends them, and inspects three things: the addresses handed to the
 * browser, the address kept in links, and the MessageBox record. Each address that reaches the
 * browser is read back three ways: by QUrlQuery, by asFormDecoded and by a PHP process. Every
 * reading must give keys taf1 to taf6 in order, with the values exactly as typed plus the product
 * site address. init and cleanup reset the one state shared between cases, the MessageBox record,
 * and cleanup also fails a case that leaves a window open.
 */
#include "AppTestHelpers.h"
#include "shell/ReferralRequest.h"
#include "shell/SiteConfig.h"
#include "shell/SpaceTrim.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QUrlQuery>
#include <QtTest>

#include <array>

using namespace TestHelpers;

// Registers ReferralFields so that QTest data columns can carry whole field sets, as the two _data
// functions with a "fields" column do.
Q_DECLARE_METATYPE(ReferralFields)

namespace {

// The baseline valid referral. The addresses differ, each holds an "@" and a ".", and no field
// equals a placeholder, so both referralProblem and sendReferral accept it.
ReferralFields annAndBob()
{
    return {QStringLiteral("Ann"), QStringLiteral("ann@mail.example"), QStringLiteral("Hi"),
            QStringLiteral("Bob"), QStringLiteral("bob@mail.example")};
}

// Lists the fields in the order of withValue's index and of the query keys taf1 to taf5, so one
// list compare checks every value and its position.
QStringList valuesOf(const ReferralFields& fields)
{
    return {fields.senderName, fields.senderEmail, fields.message, fields.friendName, fields.friendEmail};
}

// field must lie in 0..4, indexing texts in the same order as valuesOf; every other field keeps
// its annAndBob value.
ReferralFields withValue(int field, const QString& value)
{
    ReferralFields fields = annAndBob();
    QString* texts[] = {&fields.senderName, &fields.senderEmail, &fields.message, &fields.friendName,
                        &fields.friendEmail};
    *texts[field] = value;
    return fields;
}

// The query as a form-decoding script reads it: pairs split at "&" and the first "=",
// "+" read as a space, then percent-escapes decoded as UTF-8.
QList<QPair<QString, QString>> asFormDecoded(const QUrl& url)
{
    QList<QPair<QString, QString>> items;
    // FullyEncoded keeps escapes in place, so an "&" or "=" typed inside a value stays escaped and
    // cannot split a pair here.
    const QString query = url.query(QUrl::FullyEncoded);
    for (const QString& pair : query.split(u'&')) {
        // Only the first "=" divides key from value, so a later "=" in the raw query would stay in
        // the value.
        const qsizetype equals = pair.indexOf(u'=');
        auto decode = [](QString text) {
            // "+" becomes a space before percent-decoding, so an escaped "%2B" still decodes to
            // "+". toLatin1 loses nothing because a fully encoded query holds only ASCII.
            return QUrl::fromPercentEncoding(text.replace(u'+', u' ').toLatin1());
        };
        items.append({decode(pair.left(equals)), decode(pair.mid(equals + 1))});
    }
    return items;
}

// Every reading must give exactly these keys in this order. A value whose "&" or "=" leaked would
// add a key or shift the rest.
const QStringList QueryKeys{"taf1", "taf2", "taf3", "taf4", "taf5", "taf6"};

// The forum's script is PHP: each address is read as it reads its query, by parse_str over
// parse_url's query part, and the result handed back through json_encode, one line per
// address. The addresses travel as command-line arguments, with no shell between.
const char* const PhpReader =
    "foreach (array_slice($argv, 1) as $address) {"
    " parse_str(parse_url($address, PHP_URL_QUERY), $q); echo json_encode($q), \"\\n\"; }";

// Reads the addresses with PHP; on failure, says why in *error.
QList<QJsonObject> readByPhp(const QStringList& addresses, QString* error)
{
    // findExecutable searches PATH. When php is absent, callers fail with this text through
    // QVERIFY2 rather than skipping.
    const QString php = QStandardPaths::findExecutable(QStringLiteral("php"));
    if (php.isEmpty()) {
        *error = QStringLiteral("php is not installed (Debian package php-cli): the referral address "
                                "must be read back by PHP's parse_str");
        return {};
    }
    QProcess process;
    // "-r" runs PhpReader as code. "--" makes the addresses that follow the script's $argv from
    // index 1 on, which array_slice then walks.
    process.start(php,
                  QStringList{QStringLiteral("-r"), QString::fromLatin1(PhpReader), QStringLiteral("--")} +
                      addresses);
    // A timeout after 60000 ms, a crash or a non-zero exit code all count as failure. kill and the
    // second wait make sure the process has ended before QProcess goes out of scope.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        *error = QStringLiteral("php did not read the addresses: ") +
                 QString::fromLocal8Bit(process.readAllStandardError());
        return {};
    }
    QList<QJsonObject> answers;
    // The script echoes one JSON object and a newline per address, so splitting at "\n" leaves a
    // trailing empty piece, which the loop skips.
    const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    for (const QByteArray& line : lines) {
        if (line.isEmpty())
            continue;
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(line, &parseError);
        // One line that is not an object discards every reading, so callers never compare a
        // partial list.
        if (!document.isObject()) {
            *error = QStringLiteral("php answered something that is not a JSON object: ") +
                     QString::fromUtf8(line);
            return {};
        }
        answers.append(document.object());
    }
    // A count mismatch sets the error but still returns the readings; callers check the error
    // before using any reading.
    if (answers.size() != addresses.size())
        *error = QStringLiteral("php read %1 of %2 addresses").arg(answers.size()).arg(addresses.size());
    return answers;
}

// A PHP reading as key and value pairs (JSON objects list their keys in order).
QList<QPair<QString, QString>> pairsOf(const QJsonObject& reading)
{
    // A value that is not a string, such as the array parse_str builds for a key like "a[]",
    // becomes "<not text>", so it fails the compare visibly instead of reading as empty.
    QList<QPair<QString, QString>> items;
    for (auto it = reading.begin(); it != reading.end(); ++it)
        items.append(
            {it.key(), it.value().isString() ? it.value().toString() : QStringLiteral("<not text>")});
    return items;
}

// A random text as a user might type or paste it: printable ASCII, the characters that carry
// meaning in an address, spaces, tabs and line breaks, Devanagari and emoji.
QString randomValue(QRandomGenerator& random)
{
    static const QString meaningful = QStringLiteral("&=#+%?");
    static const QStringList blanks{" ", "\t", "\r\n", "\n", "\r"};
    static const QList<char32_t> emojiExtras{0x200D, 0xFE0F, 0x1F3FD};
    QString value;
    // The loop compares UTF-16 units, and one step may add two ("\r\n" or an emoji's surrogate
    // pair). For example, length 1 followed by an emoji gives size 2, so a value can exceed length
    // by one.
    const int length = 1 + int(random.bounded(40));
    while (value.size() < length) {
        // A draw out of ten decides the kind of character: 0-3 printable ASCII, 4-5 one of
        // meaningful, 6 a blank, 7-8 a code point from 0x0900, and anything else an emoji.
        switch (random.bounded(10)) {
        case 0:
        case 1:
        case 2:
        case 3:
            // bounded(0x5F) yields 0..0x5E, so the character runs from 0x20 (space) to 0x7E
            // (tilde).
            value += QChar(char16_t(0x20 + random.bounded(0x7F - 0x20)));
            break;
        case 4:
        case 5:
            value += meaningful.at(random.bounded(meaningful.size()));
            break;
        case 6:
            value += blanks.at(random.bounded(blanks.size()));
            break;
        case 7:
        case 8:
            value +=
                QString::fromUcs4(std::array<char32_t, 1>{char32_t(0x0900 + random.bounded(0x80))}.data(), 1);
            break;
        default: {
            // One emoji draw in four takes a code point from emojiExtras. The rest take one from
            // 0x1F300 up to 0x1F6FE, all above 0xFFFF and so added as a surrogate pair.
            const char32_t emoji = random.bounded(4) == 0
                                       ? emojiExtras.at(random.bounded(emojiExtras.size()))
                                       : char32_t(0x1F300 + random.bounded(0x1F6FF - 0x1F300));
            value += QString::fromUcs4(&emoji, 1);
            break;
        }
        }
    }
    // A value of spaces only would be a missing field, not a value to send.
    if (trimmedOfSpaces(value).isEmpty())
        value += u'x';
    return value;
}

} // namespace

// Each slot builds its own RecordingContext and Application, so opened addresses and stored fields
// never carry over between cases. Only MessageBox's record is shared.
class tst_Referral : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void addressForAnnAndBob();
    void valuesArriveExactlyAsTyped_data();
    void valuesArriveExactlyAsTyped();
    void missingFieldStopsTheRequest_data();
    void missingFieldStopsTheRequest();
    void formChecksInTheirOrder_data();
    void formChecksInTheirOrder();
    void browserThatCannotStartKeepsTheReferral();
    void eachRequestReplacesTheAddress();
    void randomValuesArriveThroughPhp();
};

void tst_Referral::init()
{
    // Answers any box in advance, so a box raised by sendReferral returns at once instead of
    // waiting for a user.
    MessageBox::setNextAnswer(MessageBox::Ok);
}

void tst_Referral::cleanup()
{
    MessageBox::reset();
    // A QCOMPARE in cleanup fails the case that has just run, naming any window it left open.
    QCOMPARE(closeLeftoverWindows(), QStringList());
}

void tst_Referral::addressForAnnAndBob()
{
    RecordingContext fixture;
    Application app(*fixture.context);
    fixture.context->referral = annAndBob();

    app.sendReferral();

    const QString expected =
        QStringLiteral("http://") + SiteConfig::forumHostName() +
        QStringLiteral("/qzms-refer-a-friend.php?taf1=Ann&taf2=ann%40mail.example&taf3=Hi"
                       "&taf4=Bob&taf5=bob%40mail.example&taf6=http%3A%2F%2F") +
        SiteConfig::productHostName() + QStringLiteral("%2F");
    QCOMPARE(fixture.context->links.referralAddress(), expected);
    // The browser receives the very address that links keeps.
    QCOMPARE(fixture.openedAddresses(), QStringList{expected});
    QVERIFY(MessageBox::shown().isEmpty());
}

void tst_Referral::valuesArriveExactlyAsTyped_data()
{
    QTest::addColumn<int>("field"); // 0 sender name .. 4 friend e-mail
    QTest::addColumn<QString>("value");

    // Characters that would change the query or the address
    QTest::newRow("ampersand and spaces") << 3 << "Ann & Bob";
    QTest::newRow("equals sign") << 0 << "a=b";
    // An unescaped "&taf6=" in the message would give a second taf6 key, and the QueryKeys compare
    // would fail.
    QTest::newRow("injected key") << 2 << "x&taf6=http://elsewhere.example/";
    QTest::newRow("hash") << 3 << "x#y";
    QTest::newRow("question mark") << 2 << "?";
    // A form decoder reads a bare "+" as a space, so this row passes only if the plus is sent
    // escaped.
    QTest::newRow("plus") << 0 << "+";
    QTest::newRow("plus in an e-mail address") << 1 << "ann+news@mail.example";
    // The value must come back as the three characters "%41", so the "%" itself has to be escaped.
    QTest::newRow("percent escape") << 3 << "%41";
    QTest::newRow("lone percent") << 2 << "100%";
    // Line breaks and tabs
    QTest::newRow("message with CR LF") << 2 << "Your Message\r\nSee you";
    QTest::newRow("tab inside the name") << 0 << "Ann\tLee";
    // Letters outside any 8-bit code page
    QTest::newRow("Devanagari name") << 3 << QString::fromUtf8("राम चरित");
    QTest::newRow("emoji name") << 0 << QString::fromUtf8("Ann 😀");
    QTest::newRow("accented e-mail") << 4 << QString::fromUtf8("zoë@mail.example");
    // Length
    QTest::newRow("2,000 characters") << 2 << QStringLiteral("a &b=c#").repeated(250).left(2000);
    // What a form-decoding script would take for structure
    QString printable;
    // Covers 0x20 through 0x7E, all 95 printable ASCII characters, in a single message.
    for (char16_t c = 0x20; c < 0x7F; ++c)
        printable += QChar(c);
    QTest::newRow("every printable ASCII character") << 2 << printable;
    QTest::newRow("query of its own") << 3 << "taf1=Eve&taf2=eve@evil.example&taf7=x";
    QTest::newRow("array syntax") << 0 << "a[]=b&c[x]=d";
    QTest::newRow("lone equals sign") << 4 << "=";
    QTest::newRow("ampersands only") << 3 << "&&&";
    // Must arrive as the text "%00", not as a decoded NUL character.
    QTest::newRow("escaped NUL as typed") << 2 << "%00";
    QTest::newRow("plus between spaces") << 0 << "a + b";
    // White space: the window trims spaces, the address builder keeps what it is given
    QTest::newRow("spaces around") << 3 << "  Ann  ";
    // Values of only line breaks or tabs reach the browser without a box, since only spaces are
    // trimmed when looking for a missing field.
    QTest::newRow("line breaks only") << 2 << "\r\n";
    QTest::newRow("tab only") << 0 << "\t";
    // Joined and combined characters
    QTest::newRow("Devanagari conjuncts") << 2 << QString::fromUtf8("क्षत्रिय श्री");
    QTest::newRow("emoji joined by ZWJ") << 3 << QString::fromUtf8("👩‍💻👍🏽");
}

void tst_Referral::valuesArriveExactlyAsTyped()
{
    QFETCH(int, field);
    QFETCH(QString, value);

    RecordingContext fixture;
    Application app(*fixture.context);
    const ReferralFields fields = withValue(field, value);
    fixture.context->referral = fields;

    app.sendReferral();

    // sendReferral checks only for missing fields. Rows such as "lone equals sign" in the friend's
    // e-mail raise no box, even though referralProblem would reject that address.
    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(fixture.opened->size(), 1);
    const QUrl url = fixture.opened->first();
    QVERIFY(url.isValid());
    // What reaches the browser carries the address's own encoding, unchanged.
    QCOMPARE(QString::fromLatin1(url.toEncoded()), fixture.context->links.referralAddress());
    QCOMPARE(url.scheme(), QStringLiteral("http"));
    QCOMPARE(url.host(), SiteConfig::forumHostName());
    QCOMPARE(url.path(), QStringLiteral("/qzms-refer-a-friend.php"));
    // A "#" in any value must stay escaped; otherwise the rest of the query would become a
    // fragment.
    QVERIFY(!url.hasFragment());

    // Read back by Qt's own parser, as a form-decoding script reads a query, and by PHP.
    QString phpError;
    // php.first() is reached only after the error check, which guarantees one reading per address.
    const QList<QJsonObject> php = readByPhp({QString::fromLatin1(url.toEncoded())}, &phpError);
    QVERIFY2(phpError.isEmpty(), qPrintable(phpError));
    const QList<QPair<QString, QString>> readings[] = {QUrlQuery(url).queryItems(QUrl::FullyDecoded),
                                                       asFormDecoded(url), pairsOf(php.first())};
    for (const QList<QPair<QString, QString>>& items : readings) {
        QStringList keys;
        QStringList values;
        for (const auto& [key, itemValue] : items) {
            keys.append(key);
            values.append(itemValue);
        }
        QCOMPARE(keys, QueryKeys);
        // The sixth expected value is the product site address followed by "/", as taf6 carries
        // it.
        QCOMPARE(values, valuesOf(fields) << SiteConfig::productSiteAddress() + "/");
    }
    // The fields themselves stay as they were.
    QCOMPARE(valuesOf(fixture.context->referral), valuesOf(fields));
}

void tst_Referral::missingFieldStopsTheRequest_data()
{
    QTest::addColumn<ReferralFields>("fields");
    QTest::addColumn<QString>("message");

    const ReferralFields valid = annAndBob();
    // A pointer to member lets one helper blank or replace any single field of the valid set.
    auto with = [&valid](QString ReferralFields::*field, const QString& text) {
        ReferralFields fields = valid;
        fields.*field = text;
        return fields;
    };

    // Each field empty
    QTest::newRow("sender name empty") << with(&ReferralFields::senderName, "") << "Please Enter Your Name";
    QTest::newRow("sender e-mail empty")
        << with(&ReferralFields::senderEmail, "") << "Please Enter Your Email";
    QTest::newRow("message empty") << with(&ReferralFields::message, "") << "Please Enter Your Message";
    QTest::newRow("friend name empty")
        << with(&ReferralFields::friendName, "") << "Please Enter Your Friend's Name";
    QTest::newRow("friend e-mail empty")
        << with(&ReferralFields::friendEmail, "") << "Please Enter Your Friend's Email";
    // Each field equal to its placeholder
    QTest::newRow("sender name placeholder")
        << with(&ReferralFields::senderName, "Your Name") << "Please Enter Your Name";
    QTest::newRow("sender e-mail placeholder")
        << with(&ReferralFields::senderEmail, "Your Email Address") << "Please Enter Your Email";
    // Only the exact placeholder counts as missing. eachRequestReplacesTheAddress shows that "Your
    // Message\r\n" is sent.
    QTest::newRow("message placeholder without line break")
        << with(&ReferralFields::message, "Your Message") << "Please Enter Your Message";
    QTest::newRow("friend name placeholder")
        << with(&ReferralFields::friendName, "Friend's Name") << "Please Enter Your Friend's Name";
    QTest::newRow("friend e-mail placeholder")
        << with(&ReferralFields::friendEmail, "Friend's Email Address") << "Please Enter Your Friend's Email";
    // Spaces around count for nothing
    QTest::newRow("name of spaces only")
        << with(&ReferralFields::senderName, "    ") << "Please Enter Your Name";
    // Trimming the spaces leaves "Friend's Name", which equals the placeholder, so the field
    // counts as missing.
    QTest::newRow("placeholder between spaces")
        << with(&ReferralFields::friendName, "  Friend's Name ") << "Please Enter Your Friend's Name";
    // Only the first missing field is reported
    ReferralFields twoMissing = with(&ReferralFields::senderName, "");
    twoMissing.friendName = QStringLiteral("Friend's Name");
    QTest::newRow("sender and friend name missing") << twoMissing << "Please Enter Your Name";
    QTest::newRow("untouched fields") << ReferralFields{"Your Name", "Your Email Address", "Your Message",
                                                        "Friend's Name", "Friend's Email Address"}
                                      << "Please Enter Your Name";
    QTest::newRow("nothing filled in") << ReferralFields{} << "Please Enter Your Name";
}

void tst_Referral::missingFieldStopsTheRequest()
{
    QFETCH(ReferralFields, fields);
    QFETCH(QString, message);

    RecordingContext fixture;
    Application app(*fixture.context);
    fixture.context->referral = fields;
    // A previous address is set first, so the case can show that a refused request leaves it in
    // place.
    fixture.context->links.setReferralAddress(QStringLiteral("http://earlier.example/"));

    app.sendReferral();

    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().text, message);
    QCOMPARE(MessageBox::shown().first().icon, MessageBox::Icon::Critical);
    QCOMPARE(MessageBox::shown().first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(fixture.opened->isEmpty());
    // The kept address is unchanged and nothing was opened: the request stopped before any address
    // was built.
    QCOMPARE(fixture.context->links.referralAddress(), QStringLiteral("http://earlier.example/"));
    QCOMPARE(valuesOf(fixture.context->referral), valuesOf(fields));
}

void tst_Referral::formChecksInTheirOrder_data()
{
    QTest::addColumn<ReferralFields>("fields");
    QTest::addColumn<QString>("problem"); // empty: the referral can be sent

    const QString distinct = "Please Enter Distinct Email Addresses";
    const QString proper = "Please Enter Proper Email Address";
    QTest::newRow("valid") << annAndBob() << "";
    // The two addresses first: equal, then each needing an "@" and a "."
    QTest::newRow("same address twice") << ReferralFields{"Ann", "a@b.c", "Hi", "Bob", "a@b.c"} << distinct;
    QTest::newRow("same address, neither well formed")
        << ReferralFields{"Ann", "x", "Hi", "Bob", "x"} << distinct;
    // Both addresses are empty and so equal, which is reported ahead of every missing field.
    QTest::newRow("nothing filled in") << ReferralFields{} << distinct;
    // The compare is case-sensitive, so addresses differing only in case pass.
    QTest::newRow("addresses differing in case only")
        << ReferralFields{"Ann", "Ann@Mail.example", "Hi", "Bob", "ann@mail.example"} << "";
    QTest::newRow("no at sign from the sender")
        << ReferralFields{"Ann", "ann.mail.example", "Hi", "Bob", "bob@mail.example"} << proper;
    QTest::newRow("no at sign for the friend")
        << ReferralFields{"Ann", "ann@mail.example", "Hi", "Bob", "bob.mail.example"} << proper;
    QTest::newRow("no dot from the sender")
        << ReferralFields{"Ann", "ann@mail", "Hi", "Bob", "bob@mail.example"} << proper;
    QTest::newRow("no dot for the friend")
        << ReferralFields{"Ann", "ann@mail.example", "Hi", "Bob", "bob@mail"} << proper;
    QTest::newRow("untouched form") << ReferralFields{"Your Name", "Your Email Address", "Your Message",
                                                      "Friend's Name", "Friend's Email Address"}
                                    << proper;
    // The address checks come before the field checks, so a malformed address wins over two empty
    // names.
    QTest::newRow("bad address before a missing name")
        << ReferralFields{"", "ann@mail", "Hi", "", "bob@mail.example"} << proper;
    // Where the signs stand, and how many, is not examined
    QTest::newRow("dot before at sign, several of each")
        << ReferralFields{"Ann", ".@", "Hi", "Bob", "@@.."} << "";
    // Then the fields, as the request checks them
    QTest::newRow("name missing") << withValue(0, "  ") << "Please Enter Your Name";
    QTest::newRow("message is its placeholder")
        << withValue(2, "Your Message") << "Please Enter Your Message";
    QTest::newRow("friend name missing") << withValue(3, "") << "Please Enter Your Friend's Name";
}

void tst_Referral::formChecksInTheirOrder()
{
    QFETCH(ReferralFields, fields);
    QFETCH(QString, problem);

    // value_or maps "no problem" to an empty string, matching rows whose problem column is "".
    QCOMPARE(referralProblem(fields).value_or(QString()), problem);
}

void tst_Referral::browserThatCannotStartKeepsTheReferral()
{
    RecordingContext fixture;
    Application app(*fixture.context);
    auto tried = std::make_shared<QList<QUrl>>();
    auto reported = std::make_shared<QList<QUrl>>();
    // The launcher reports that the browser could not start by returning false. The shared
    // pointers let the copied lambdas fill lists the case still reads afterwards.
    fixture.context->links = LinkLauncher([tried](const QUrl& url) {
        tried->append(url);
        return false;
    });
    // The handler is set on the new launcher just assigned, after the launcher the fixture
    // supplied has been replaced.
    fixture.context->links.setFailureHandler(
        [reported](LinkLauncher::Failure, const QUrl& url) { reported->append(url); });
    fixture.context->referral = annAndBob();

    app.sendReferral();

    // The failure goes to the launcher's handler, once, and sendReferral adds no message of
    // its own; the address and the fields stay for the next Submit.
    QCOMPARE(tried->size(), 1);
    // The handler sees the same single URL the launcher tried.
    QCOMPARE(*reported, *tried);
    QVERIFY(MessageBox::shown().isEmpty());
    // The address is kept even though opening it failed.
    QCOMPARE(QString::fromLatin1(tried->first().toEncoded()), fixture.context->links.referralAddress());
    QCOMPARE(valuesOf(fixture.context->referral), valuesOf(annAndBob()));
}

void tst_Referral::eachRequestReplacesTheAddress()
{
    RecordingContext fixture;
    Application app(*fixture.context);
    // "Your Message\r\n" differs from the placeholder by more than spaces, so it is sent.
    fixture.context->referral = withValue(2, QStringLiteral("Your Message\r\n"));
    app.sendReferral();
    // A field differing from its placeholder only in case is sent as typed.
    fixture.context->referral = withValue(3, QStringLiteral("friend's name"));
    app.sendReferral();

    QVERIFY(MessageBox::shown().isEmpty());
    QCOMPARE(fixture.opened->size(), 2);
    QCOMPARE(QUrlQuery(fixture.opened->at(0)).queryItemValue("taf3", QUrl::FullyDecoded),
             QStringLiteral("Your Message\r\n"));
    QCOMPARE(QUrlQuery(fixture.opened->at(1)).queryItemValue("taf4", QUrl::FullyDecoded),
             QStringLiteral("friend's name"));
    // The kept address is the second request's, so each successful request replaces the last.
    QCOMPARE(fixture.context->links.referralAddress(),
             QString::fromLatin1(fixture.opened->at(1).toEncoded()));
}

void tst_Referral::randomValuesArriveThroughPhp()
{
    // A fixed seed: the same values on every run, and a failing one can be found again.
    QRandomGenerator random(20111);
    RecordingContext fixture;
    Application app(*fixture.context);
    QList<QStringList> sent;
    QStringList addresses;
    // All 300 addresses are collected first and then read by a single PHP process, instead of
    // starting one process per address.
    for (int i = 0; i < 300; ++i) {
        const ReferralFields fields{randomValue(random), randomValue(random), randomValue(random),
                                    randomValue(random), randomValue(random)};
        fixture.context->referral = fields;
        app.sendReferral();
        // Each request must open exactly one address, so index i of sent, addresses and readings
        // all refer to the same request.
        QCOMPARE(fixture.opened->size(), i + 1);
        sent.append(valuesOf(fields) << SiteConfig::productSiteAddress() + "/");
        addresses.append(QString::fromLatin1(fixture.opened->last().toEncoded()));
    }
    QVERIFY(MessageBox::shown().isEmpty());

    QString phpError;
    const QList<QJsonObject> readings = readByPhp(addresses, &phpError);
    QVERIFY2(phpError.isEmpty(), qPrintable(phpError));
    for (int i = 0; i < readings.size(); ++i) {
        QStringList keys;
        QStringList values;
        for (const auto& [key, value] : pairsOf(readings.at(i))) {
            keys.append(key);
            values.append(value);
        }
        // The message names the index of the failing address, and the fixed seed lets that run be
        // repeated.
        QVERIFY2(keys == QueryKeys,
                 qPrintable(QStringLiteral("address %1: keys %2").arg(i).arg(keys.join(u','))));
        QCOMPARE(values, sent.at(i));
    }
}

// QTEST_MAIN supplies main and runs the slots. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(tst_Referral)
#include "tst_referral.moc"
