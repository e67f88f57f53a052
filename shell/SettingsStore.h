#pragma once

#include <QSettings>
#include <QString>
#include <memory>

// The per-user settings store: organization ProgramInfo::organization(), application
// ProgramInfo::executableName() (the executable's name without extension), section
// "Settings". Key names and values are stored scrambled (see Scrambler).
class SettingsStore
{
public:
    // The platform's native per-user store for the running executable's name.
    SettingsStore();
    // The native per-user store under another application name.
    static SettingsStore forApplication(const QString& applicationName);
    // An INI file at the given path (tests point this at a temporary file).
    static SettingsStore atFile(const QString& filePath);

    SettingsStore(SettingsStore&&) noexcept;
    SettingsStore& operator=(SettingsStore&&) noexcept;
    ~SettingsStore();

    // Stores the scrambled value under the scrambled key. False when the store
    // could not be written (checked after syncing).
    [[nodiscard]] bool writeSetting(const QString& keyName, const QString& value);
    // The unscrambled value, or the empty text when there is none.
    QString readSetting(const QString& keyName) const;

    QString fileName() const;

private:
    explicit SettingsStore(std::unique_ptr<QSettings> settings);
    std::unique_ptr<QSettings> m_settings;
};
