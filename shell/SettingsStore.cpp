#include "shell/SettingsStore.h"

#include "shell/ProgramInfo.h"
#include "shell/Scrambler.h"

namespace {
const QString Section = QStringLiteral("Settings");
}

SettingsStore::SettingsStore() : SettingsStore(forApplication(ProgramInfo::executableName())) {}

SettingsStore::SettingsStore(std::unique_ptr<QSettings> settings) : m_settings(std::move(settings)) {}

SettingsStore::SettingsStore(SettingsStore&&) noexcept = default;
SettingsStore& SettingsStore::operator=(SettingsStore&&) noexcept = default;
SettingsStore::~SettingsStore() = default;

SettingsStore SettingsStore::forApplication(const QString& applicationName)
{
    return SettingsStore(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                     ProgramInfo::organization(), applicationName));
}

SettingsStore SettingsStore::atFile(const QString& filePath)
{
    return SettingsStore(std::make_unique<QSettings>(filePath, QSettings::IniFormat));
}

QString SettingsStore::fileName() const
{
    return m_settings->fileName();
}

bool SettingsStore::writeSetting(const QString& keyName, const QString& value)
{
    m_settings->setValue(Section + u'/' + Scrambler::scrambleText(keyName), Scrambler::scrambleText(value));
    m_settings->sync();
    // status() keeps the first error met. A damaged line read from the file counts as one,
    // yet the file is then written in full without it: only a file that cannot be written fails.
    const QSettings::Status status = m_settings->status();
    return status == QSettings::NoError || (status == QSettings::FormatError && m_settings->isWritable());
}

QString SettingsStore::readSetting(const QString& keyName) const
{
    const QVariant stored = m_settings->value(Section + u'/' + Scrambler::scrambleText(keyName));
    return Scrambler::unscrambleText(stored.toString());
}
