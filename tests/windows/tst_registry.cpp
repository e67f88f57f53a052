// The settings store on Windows: the registry, under
// HKEY_CURRENT_USER\Software\Dunmere\<program name>\Settings, with the names and values
// scrambled as in the settings file on Linux. What the store writes is read here through the
// registry's own functions (and reg.exe), never through QSettings.

#include "shell/Clock.h"
#include "shell/ProgramInfo.h"
#include "shell/ReminderSchedule.h"
#include "shell/SettingsStore.h"

#include <QProcess>
#include <QtTest>

#include <qt_windows.h>

namespace {

// "Duration" and "2026-03-10" as the store keeps them: every code moved up by 17.
const QString kScrambledDuration = QString::fromUtf16(u"\u0055\u0086\u0083\u0072\u0085\u007A\u0080\u007F");
const QString kScrambledDate = QStringLiteral("CACG>AD>BA");

const QString kPublisherKey = QStringLiteral("Software\\Dunmere");

const wchar_t* wide(const QString& text)
{
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

struct Value
{
    DWORD type = REG_NONE;
    QString data;

    bool operator==(const Value&) const = default;
};

// Every value of HKEY_CURRENT_USER\<path> by name; empty when the key does not exist.
QMap<QString, Value> valuesOf(const QString& path)
{
    QMap<QString, Value> values;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, wide(path), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return values;
    for (DWORD index = 0;; ++index) {
        wchar_t name[16384];
        DWORD nameLength = 16384;
        BYTE data[65536];
        DWORD dataSize = sizeof data;
        DWORD type = REG_NONE;
        if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type, data, &dataSize) != ERROR_SUCCESS)
            break;
        QString text;
        if (type == REG_SZ) {
            text =
                QString::fromWCharArray(reinterpret_cast<const wchar_t*>(data), dataSize / sizeof(wchar_t));
            if (text.endsWith(QChar::Null))
                text.chop(1);
        }
        values.insert(QString::fromWCharArray(name, nameLength), Value{type, text});
    }
    RegCloseKey(key);
    return values;
}

QStringList subkeysOf(const QString& path)
{
    QStringList names;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, wide(path), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return names;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        DWORD nameLength = 256;
        if (RegEnumKeyExW(key, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.append(QString::fromWCharArray(name, nameLength));
    }
    RegCloseKey(key);
    return names;
}

bool setValue(const QString& path, const QString& name, const QString& data)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, wide(path), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const LONG result =
        RegSetValueExW(key, wide(name), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.utf16()),
                       DWORD((data.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

QString settingsKey(const QString& application)
{
    return kPublisherKey + u'\\' + application + QStringLiteral("\\Settings");
}

} // namespace

class tst_Registry : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void firstRunStoresScrambledDate_data();
    void firstRunStoresScrambledDate();
    void readsWhatTheRegistryHolds_data();
    void readsWhatTheRegistryHolds();
    void regFileFixtureReadsBack();
    void writeThenRead_data();
    void writeThenRead();
    void lastWriteWins();
    void readingStoresNothing();
    void defaultStoreIsNamedAfterExecutable();
};

void tst_Registry::init()
{
    // The prefix is this run's own: start every case without the publisher's key.
    const LONG result = RegDeleteTreeW(HKEY_CURRENT_USER, wide(kPublisherKey));
    QVERIFY(result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND);
}

void tst_Registry::firstRunStoresScrambledDate_data()
{
    QTest::addColumn<QString>("application");

    QTest::newRow("program") << QStringLiteral("qz-kelvarin");
    // a copy under another file name keeps settings of its own
    QTest::newRow("renamed copy") << QStringLiteral("qz-kelvarin-copy");
    QTest::newRow("name with spaces") << QStringLiteral("QZ Kelvarin (2)");
}

void tst_Registry::firstRunStoresScrambledDate()
{
    QFETCH(QString, application);

    SettingsStore store = SettingsStore::forApplication(application);
    Clock clock;
    clock.setFixedToday(QDate(2026, 3, 10));
    QVERIFY(ReminderSchedule::recordToday(store, clock));

    QCOMPARE(store.fileName(), QStringLiteral("\\HKEY_CURRENT_USER\\Software\\Dunmere\\") + application);
    // One key per program, holding the section "Settings" only, which holds one text value.
    QCOMPARE(subkeysOf(kPublisherKey), QStringList{application});
    QCOMPARE(subkeysOf(kPublisherKey + u'\\' + application), QStringList{QStringLiteral("Settings")});
    const QMap<QString, Value> expected{{kScrambledDuration, Value{REG_SZ, kScrambledDate}}};
    QCOMPARE(valuesOf(settingsKey(application)), expected);
}

void tst_Registry::readsWhatTheRegistryHolds_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("step");

    // the stored date is 2026-03-10, so the reminder stays quiet up to 14 days after it
    QTest::newRow("14 days later") << QDate(2026, 3, 24) << int(ReminderSchedule::Step::StayQuiet);
    QTest::newRow("15 days later") << QDate(2026, 3, 25) << int(ReminderSchedule::Step::Ask);
    QTest::newRow("14 days before") << QDate(2026, 2, 24) << int(ReminderSchedule::Step::StayQuiet);
    QTest::newRow("15 days before") << QDate(2026, 2, 23) << int(ReminderSchedule::Step::Ask);
}

void tst_Registry::readsWhatTheRegistryHolds()
{
    QFETCH(QDate, today);
    QFETCH(int, step);

    QVERIFY(setValue(settingsKey(QStringLiteral("qz-kelvarin")), kScrambledDuration, kScrambledDate));
    const SettingsStore store = SettingsStore::forApplication(QStringLiteral("qz-kelvarin"));
    QCOMPARE(store.readSetting(QStringLiteral("Duration")), QStringLiteral("2026-03-10"));
    Clock clock;
    clock.setFixedToday(today);
    QCOMPARE(int(ReminderSchedule::nextStep(store, clock)), step);
}

// fixtures/reminder-date-2026-03-10.reg holds what the program stored on a first run on 10
// March 2026, exported by reg.exe (UTF-16, Windows line ends). The date that every user's
// registry holds must keep reading back: never regenerate it to make this test pass.
void tst_Registry::regFileFixtureReadsBack()
{
    const QString fixture = QFINDTESTDATA("fixtures/reminder-date-2026-03-10.reg");
    QVERIFY2(!fixture.isEmpty(), "the committed registry fixture is missing");

    QProcess reg;
    reg.start(QStringLiteral("reg.exe"), {QStringLiteral("import"), QDir::toNativeSeparators(fixture)});
    QVERIFY2(reg.waitForFinished(60000), "reg.exe import did not finish within a minute");
    QVERIFY2(reg.exitStatus() == QProcess::NormalExit && reg.exitCode() == 0,
             qPrintable(QString::fromLocal8Bit(reg.readAllStandardError())));

    const QMap<QString, Value> expected{{kScrambledDuration, Value{REG_SZ, kScrambledDate}}};
    QCOMPARE(valuesOf(settingsKey(QStringLiteral("qz-kelvarin"))), expected);
    const SettingsStore store = SettingsStore::forApplication(QStringLiteral("qz-kelvarin"));
    QCOMPARE(store.readSetting(QStringLiteral("Duration")), QStringLiteral("2026-03-10"));
}

void tst_Registry::writeThenRead_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("readBack");

    QString printable;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        printable += QChar(c);
    QTest::newRow("reminder date") << QStringLiteral("Duration") << QStringLiteral("2026-03-10")
                                   << QStringLiteral("2026-03-10");
    QTest::newRow("printable ASCII") << printable << printable << printable;
    QTest::newRow("empty value") << QStringLiteral("Duration") << QString() << QString();
    // 'K' scrambles to a backslash, the registry's path separator; '0' to 'A', so the value
    // "/0" starts with '@', which QSettings marks specially
    QTest::newRow("key with K") << QStringLiteral("Key.Name") << QStringLiteral("v") << QStringLiteral("v");
    QTest::newRow("value scrambled to @")
        << QStringLiteral("Duration") << QStringLiteral("/0") << QStringLiteral("/0");
    // characters the scrambler cannot carry are lost on the way in
    QTest::newRow("value loses code above 238")
        << QStringLiteral("Duration") << QStringLiteral("1\u00FF2") << QStringLiteral("12");
}

void tst_Registry::writeThenRead()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, readBack);

    {
        SettingsStore store = SettingsStore::forApplication(QStringLiteral("qz-kelvarin"));
        QVERIFY(store.writeSetting(key, value));
    }
    const SettingsStore reopened = SettingsStore::forApplication(QStringLiteral("qz-kelvarin"));
    QCOMPARE(reopened.readSetting(key), readBack);
    // Whatever the key, everything stays inside the program's own key.
    QCOMPARE(subkeysOf(kPublisherKey), QStringList{QStringLiteral("qz-kelvarin")});
}

void tst_Registry::lastWriteWins()
{
    {
        SettingsStore store = SettingsStore::forApplication(QStringLiteral("qz-kelvarin"));
        QVERIFY(store.writeSetting(QStringLiteral("Duration"), QStringLiteral("2026-01-01")));
        QVERIFY(store.writeSetting(QStringLiteral("Duration"), QStringLiteral("2026-03-10")));
    }
    const QMap<QString, Value> expected{{kScrambledDuration, Value{REG_SZ, kScrambledDate}}};
    QCOMPARE(valuesOf(settingsKey(QStringLiteral("qz-kelvarin"))), expected);
}

void tst_Registry::readingStoresNothing()
{
    const SettingsStore store = SettingsStore::forApplication(QStringLiteral("qz-kelvarin"));
    QCOMPARE(store.readSetting(QStringLiteral("Duration")), QString());
    // QSettings opens (and so makes) the program's key, but no section and no value is stored.
    QCOMPARE(subkeysOf(kPublisherKey + QStringLiteral("\\qz-kelvarin")), QStringList());
    QCOMPARE(valuesOf(kPublisherKey + QStringLiteral("\\qz-kelvarin")), (QMap<QString, Value>()));
}

void tst_Registry::defaultStoreIsNamedAfterExecutable()
{
    // The executable's file name without ".exe".
    QCOMPARE(ProgramInfo::executableName(), QStringLiteral("tst_registry"));
    SettingsStore store;
    QVERIFY(store.writeSetting(QStringLiteral("Duration"), QStringLiteral("2026-03-10")));
    QCOMPARE(store.fileName(), QStringLiteral("\\HKEY_CURRENT_USER\\Software\\Dunmere\\tst_registry"));
    QCOMPARE(valuesOf(settingsKey(QStringLiteral("tst_registry"))).value(kScrambledDuration).data,
             kScrambledDate);
}

QTEST_GUILESS_MAIN(tst_Registry)
#include "tst_registry.moc"
