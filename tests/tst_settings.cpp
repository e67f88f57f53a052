#include "shell/Clock.h"
#include "shell/ProgramInfo.h"
#include "shell/ReminderSchedule.h"
#include "shell/Scrambler.h"
#include "shell/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A text made of the given character codes, control characters and NUL included.
QString fromCodes(std::initializer_list<int> codes)
{
    QString text;
    for (const int code : codes)
        text.append(QChar(code));
    return text;
}

QString allCodesUpTo(int last)
{
    QString text;
    for (int code = 0; code <= last; ++code)
        text.append(QChar(code));
    return text;
}

QString printableAscii()
{
    return allCodesUpTo(126).mid(32);
}

// "Duration" and "2026-03-10" as the store keeps them: every code moved up by 17.
const QString ScrambledDuration = fromCodes({0x55, 0x86, 0x83, 0x72, 0x85, 0x7A, 0x80, 0x7F});
const QString ScrambledDate = QStringLiteral("CACG>AD>BA");

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The native store is a settings file on Linux and the registry on Windows, which
// tests/windows/tst_registry checks in the same ways.
#ifdef Q_OS_WIN
#define SKIP_WHERE_THE_STORE_IS_THE_REGISTRY()                                                               \
    QSKIP("the native store is the registry here: see tst_registry")
#else
#define SKIP_WHERE_THE_STORE_IS_THE_REGISTRY()
#endif

class tst_Settings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void scramble_data();
    void scramble();
    void unscramble_data();
    void unscramble();
    void roundTrip_data();
    void roundTrip();
    void lengthLimit_data();
    void lengthLimit();

    void writeThenRead_data();
    void writeThenRead();
    void missingKeyReadsEmpty_data();
    void missingKeyReadsEmpty();
    void lastWriteWins();
    void fileHoldsScrambledTextOnly();
    void damagedFileIsStillWritten();
    void storedDateFixtureReadsBack_data();
    void storedDateFixtureReadsBack();
    void storedDateFixtureIsWhatTheProgramWrites();
    void unwritableStore_data();
    void unwritableStore();

    void applicationNamesKeepSeparateSettings();
    void defaultStoreIsNamedAfterExecutable();

private:
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QTemporaryDir m_configHome;
};

void tst_Settings::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_configHome.isValid());
    // The native store lives under XDG_CONFIG_HOME; it must be set before the first QSettings use.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configHome.path()));
}

void tst_Settings::scramble_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("scrambled");

    QTest::newRow("empty") << QString() << QString();

    // every character moves up by the same offset, order unchanged
    QTest::newRow("digits and letters")
        << QStringLiteral("09AZaz") << fromCodes({'A', 'J', 'R', 'k', 'r', 0x8B});
    QTest::newRow("space and tilde") << QStringLiteral(" ~") << fromCodes({'1', 0x8F});
    QTest::newRow("highest code kept") << fromCodes({0xE0, 0xEE}) << fromCodes({0xF1, 0xFF});
    QTest::newRow("control characters") << fromCodes({0, '\r'}) << fromCodes({0x11, 0x1E});

    // a code that would pass 255 is dropped; the rest stays in order
    QTest::newRow("code above 238 dropped") << fromCodes({'a', 0xEF, 'b', 0xFF}) << QStringLiteral("rs");
    QTest::newRow("only dropped codes") << fromCodes({0xF0, 0xFE}) << QString();
    QTest::newRow("beyond Latin-1 dropped") << QStringLiteral("a\u20ACb\U0001F600") << QStringLiteral("rs");
}

void tst_Settings::scramble()
{
    QFETCH(QString, text);
    QFETCH(QString, scrambled);
    QCOMPARE(Scrambler::scrambleText(text), scrambled);
}

void tst_Settings::unscramble_data()
{
    QTest::addColumn<QString>("scrambled");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QString() << QString();

    // every character moves down by the offset
    QTest::newRow("digits and letters")
        << fromCodes({'A', 'J', 'R', 'k', 'r', 0x8B}) << QStringLiteral("09AZaz");
    QTest::newRow("lowest code kept") << fromCodes({0x11, 0xFF}) << fromCodes({0, 0xEE});

    // a code below the offset is dropped; the rest stays in order
    QTest::newRow("codes below offset dropped")
        << fromCodes({0x10, 'r', 0, 's', 0x01}) << QStringLiteral("ab");
    QTest::newRow("beyond Latin-1 dropped") << QStringLiteral("r\u0130s") << QStringLiteral("ab");
}

void tst_Settings::unscramble()
{
    QFETCH(QString, scrambled);
    QFETCH(QString, text);
    QCOMPARE(Scrambler::unscrambleText(scrambled), text);
}

void tst_Settings::roundTrip_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("printable ASCII") << printableAscii();
    QTest::newRow("key name") << QStringLiteral("Duration");
    QTest::newRow("ISO date") << QStringLiteral("2026-03-10");
    QTest::newRow("every code up to 238") << allCodesUpTo(238);
}

void tst_Settings::roundTrip()
{
    QFETCH(QString, text);
    const QString scrambled = Scrambler::scrambleText(text);
    QVERIFY(scrambled != text);
    QCOMPARE(Scrambler::unscrambleText(scrambled), text);
}

void tst_Settings::lengthLimit_data()
{
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<qsizetype>("resultLength");

    QTest::newRow("32,767 characters") << qsizetype(32767) << qsizetype(32767);
    QTest::newRow("32,768 characters") << qsizetype(32768) << qsizetype(0);
    QTest::newRow("100,000 characters") << qsizetype(100000) << qsizetype(0);
}

void tst_Settings::lengthLimit()
{
    QFETCH(qsizetype, length);
    QFETCH(qsizetype, resultLength);
    const QString text(length, u'x');
    QCOMPARE(Scrambler::scrambleText(text).size(), resultLength);
    QCOMPARE(Scrambler::unscrambleText(text).size(), resultLength);
}

void tst_Settings::writeThenRead_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("readBack");

    QTest::newRow("reminder date") << QStringLiteral("Duration") << QStringLiteral("2026-03-10")
                                   << QStringLiteral("2026-03-10");
    QTest::newRow("printable ASCII") << printableAscii() << printableAscii() << printableAscii();
    QTest::newRow("empty value") << QStringLiteral("Duration") << QString() << QString();
    // 'K' scrambles to a backslash, a separator in settings keys
    QTest::newRow("key with K") << QStringLiteral("Key.Name") << QStringLiteral("v") << QStringLiteral("v");
    QTest::newRow("value with leading space and =")
        << QStringLiteral("a") << QStringLiteral(" =x; ") << QStringLiteral(" =x; ");

    // characters the scrambler cannot carry are lost on the way in
    QTest::newRow("value loses code above 238")
        << QStringLiteral("Duration") << fromCodes({'1', 0xFF, '2'}) << QStringLiteral("12");
}

void tst_Settings::writeThenRead()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, readBack);

    const QString path = filePath(QStringLiteral("%1.ini").arg(QTest::currentDataTag()));
    {
        SettingsStore store = SettingsStore::atFile(path);
        QVERIFY(store.writeSetting(key, value));
    }
    const SettingsStore reopened = SettingsStore::atFile(path);
    QCOMPARE(reopened.readSetting(key), readBack);
}

void tst_Settings::missingKeyReadsEmpty_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("otherKey");

    QTest::newRow("no file") << QStringLiteral("absent.ini") << QString();
    QTest::newRow("other key stored") << QStringLiteral("other.ini") << QStringLiteral("Durations");
}

void tst_Settings::missingKeyReadsEmpty()
{
    QFETCH(QString, fileName);
    QFETCH(QString, otherKey);

    SettingsStore store = SettingsStore::atFile(filePath(fileName));
    if (!otherKey.isEmpty())
        QVERIFY(store.writeSetting(otherKey, QStringLiteral("2026-03-10")));
    const QString read = store.readSetting(QStringLiteral("Duration"));
    QVERIFY(read.isEmpty());
}

void tst_Settings::lastWriteWins()
{
    const QString path = filePath(QStringLiteral("twice.ini"));
    {
        SettingsStore store = SettingsStore::atFile(path);
        QVERIFY(store.writeSetting(QStringLiteral("Duration"), QStringLiteral("2026-01-01")));
        QVERIFY(store.writeSetting(QStringLiteral("Duration"), QStringLiteral("2026-03-10")));
        QCOMPARE(store.readSetting(QStringLiteral("Duration")), QStringLiteral("2026-03-10"));
    }
    const SettingsStore reopened = SettingsStore::atFile(path);
    QCOMPARE(reopened.readSetting(QStringLiteral("Duration")), QStringLiteral("2026-03-10"));
    QCOMPARE(QSettings(path, QSettings::IniFormat).allKeys().size(), 1);
}

void tst_Settings::fileHoldsScrambledTextOnly()
{
    const QString path = filePath(QStringLiteral("scrambled.ini"));
    {
        SettingsStore store = SettingsStore::atFile(path);
        QVERIFY(store.writeSetting(QStringLiteral("Duration"), QStringLiteral("2026-03-10")));
    }

    const QByteArray contents = readAll(path);
    QVERIFY(!contents.contains("Duration"));
    QVERIFY(!contents.contains("2026-03-10"));

    // Section "Settings", scrambled key, scrambled value.
    const QSettings raw(path, QSettings::IniFormat);
    QCOMPARE(raw.childGroups(), QStringList{QStringLiteral("Settings")});
    QCOMPARE(raw.allKeys(), QStringList{QStringLiteral("Settings/") + ScrambledDuration});
    QCOMPARE(raw.value(QStringLiteral("Settings/") + ScrambledDuration).toString(), ScrambledDate);
}

void tst_Settings::damagedFileIsStillWritten()
{
    // A line without "=" makes the file unparseable in part; what still parses is kept.
    // The good line is "Other" = "kept", scrambled, as the program writes it.
    const QString path = filePath(QStringLiteral("damaged.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Settings]\n%60%85yv%83=|v\xC2\x81\xC2\x85\ndamaged line\n");
    file.close();

    {
        SettingsStore store = SettingsStore::atFile(path);
        QVERIFY(store.writeSetting(QStringLiteral("Duration"), QStringLiteral("2026-03-10")));
    }
    const SettingsStore reopened = SettingsStore::atFile(path);
    QCOMPARE(reopened.readSetting(QStringLiteral("Duration")), QStringLiteral("2026-03-10"));
    QCOMPARE(reopened.readSetting(QStringLiteral("Other")), QStringLiteral("kept"));
}

// tests/fixtures/reminder-date-2026-03-10.conf is the settings file this program wrote on
// 10 March 2026 (its first run that day), committed as it was written. Every user who has run
// the program has a file like it, and the reminder date in it must keep reading back: if the
// scramble offset, the key's encoding in the file or the date's format drifted, a stored date
// would read as none (the reminder would start counting afresh) or as another date. Change
// none of them without a migration, and never regenerate the fixture to make this test pass.

void tst_Settings::storedDateFixtureReadsBack_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("step");

    // the stored date is 2026-03-10, so the reminder stays quiet up to 14 days after it
    QTest::newRow("14 days later") << QDate(2026, 3, 24) << int(ReminderSchedule::Step::StayQuiet);
    QTest::newRow("15 days later") << QDate(2026, 3, 25) << int(ReminderSchedule::Step::Ask);
    QTest::newRow("14 days before") << QDate(2026, 2, 24) << int(ReminderSchedule::Step::StayQuiet);
    QTest::newRow("15 days before") << QDate(2026, 2, 23) << int(ReminderSchedule::Step::Ask);
}

void tst_Settings::storedDateFixtureReadsBack()
{
    SKIP_WHERE_THE_STORE_IS_THE_REGISTRY();
    QFETCH(QDate, today);
    QFETCH(int, step);

    const QString fixture = QFINDTESTDATA("fixtures/reminder-date-2026-03-10.conf");
    QVERIFY2(!fixture.isEmpty(), "the committed settings fixture is missing");
    // The program's own store, named after it, holding the fixture's bytes.
    const QString application = QStringLiteral("fixture-%1").arg(QTest::currentDataTag()).replace(u' ', u'-');
    SettingsStore placed = SettingsStore::forApplication(application);
    QVERIFY(QDir().mkpath(QFileInfo(placed.fileName()).path()));
    QFile::remove(placed.fileName());
    QVERIFY(QFile::copy(fixture, placed.fileName()));

    const SettingsStore store = SettingsStore::forApplication(application);
    QCOMPARE(store.readSetting(QStringLiteral("Duration")), QStringLiteral("2026-03-10"));
    Clock clock;
    clock.setFixedToday(today);
    QCOMPARE(int(ReminderSchedule::nextStep(store, clock)), step);
}

void tst_Settings::storedDateFixtureIsWhatTheProgramWrites()
{
    SKIP_WHERE_THE_STORE_IS_THE_REGISTRY();
    const QByteArray fixture = readAll(QFINDTESTDATA("fixtures/reminder-date-2026-03-10.conf"));
    QVERIFY2(!fixture.isEmpty(), "the committed settings fixture is missing");
    // The same bytes, spelled out: the section, the key "Duration" and the date, scrambled.
    QCOMPARE(fixture, QByteArray("[Settings]\nU%86%83r%85z%80%7F=CACG>AD>BA\n"));

    // A first run on 2026-03-10 writes exactly these bytes into the program's own store.
    SettingsStore store = SettingsStore::forApplication(QStringLiteral("first-run"));
    QFile::remove(store.fileName());
    Clock clock;
    clock.setFixedToday(QDate(2026, 3, 10));
    QVERIFY(ReminderSchedule::recordToday(store, clock));
    QCOMPARE(readAll(store.fileName()), fixture);
}

void tst_Settings::unwritableStore_data()
{
    // Root ignores file permissions, so the file's place is taken by something else.
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<bool>("blockerIsDirectory");
    QTest::addColumn<QString>("storeFile");

    QTest::newRow("directory where the file must go")
        << QStringLiteral("blockedFile.ini") << true << QStringLiteral("blockedFile.ini");
    QTest::newRow("file where the folder must go")
        << QStringLiteral("blockedFolder") << false << QStringLiteral("blockedFolder/settings.ini");
}

void tst_Settings::unwritableStore()
{
    QFETCH(QString, blocker);
    QFETCH(bool, blockerIsDirectory);
    QFETCH(QString, storeFile);

    if (blockerIsDirectory) {
        QVERIFY(QDir(m_dir.path()).mkpath(blocker));
    } else {
        QFile file(filePath(blocker));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    SettingsStore store = SettingsStore::atFile(filePath(storeFile));
    QVERIFY(!store.writeSetting(QStringLiteral("Duration"), QStringLiteral("2026-03-10")));
    // A second write is refused as well.
    QVERIFY(!store.writeSetting(QStringLiteral("Duration"), QStringLiteral("2026-03-11")));
    QVERIFY(!QFileInfo(filePath(storeFile)).isFile());
}

void tst_Settings::applicationNamesKeepSeparateSettings()
{
    SKIP_WHERE_THE_STORE_IS_THE_REGISTRY();
    {
        SettingsStore first = SettingsStore::forApplication(QStringLiteral("qz-kelvarin"));
        SettingsStore copy = SettingsStore::forApplication(QStringLiteral("qz-kelvarin-copy"));
        QVERIFY(first.writeSetting(QStringLiteral("Duration"), QStringLiteral("2026-01-01")));
        QVERIFY(copy.writeSetting(QStringLiteral("Duration"), QStringLiteral("2026-03-10")));
        QCOMPARE(first.fileName(),
                 QDir(m_configHome.path()).filePath(QStringLiteral("Dunmere/qz-kelvarin.conf")));
        QCOMPARE(copy.fileName(),
                 QDir(m_configHome.path()).filePath(QStringLiteral("Dunmere/qz-kelvarin-copy.conf")));
    }
    const SettingsStore first = SettingsStore::forApplication(QStringLiteral("qz-kelvarin"));
    const SettingsStore copy = SettingsStore::forApplication(QStringLiteral("qz-kelvarin-copy"));
    QCOMPARE(first.readSetting(QStringLiteral("Duration")), QStringLiteral("2026-01-01"));
    QCOMPARE(copy.readSetting(QStringLiteral("Duration")), QStringLiteral("2026-03-10"));
}

void tst_Settings::defaultStoreIsNamedAfterExecutable()
{
    SKIP_WHERE_THE_STORE_IS_THE_REGISTRY();
    QCOMPARE(ProgramInfo::executableName(), QStringLiteral("tst_settings"));
    const SettingsStore store;
    QCOMPARE(store.fileName(),
             QDir(m_configHome.path()).filePath(QStringLiteral("Dunmere/tst_settings.conf")));
}

QTEST_GUILESS_MAIN(tst_Settings)
#include "tst_settings.moc"
