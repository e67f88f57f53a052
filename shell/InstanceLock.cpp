#include "shell/InstanceLock.h"

#include "shell/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace {

QString userName()
{
    QString name;
#ifdef Q_OS_UNIX
    if (const passwd* entry = getpwuid(geteuid()))
        name = QString::fromLocal8Bit(entry->pw_name);
    if (name.isEmpty())
        name = QString::number(geteuid());
#else
    name = qEnvironmentVariable("USERNAME");
#endif
    // It goes into a file name.
    name.replace(u'/', u'_');
    name.replace(u'\\', u'_');
    return name;
}

// A lock file made by someone else (in a shared temporary directory) never keeps this user's
// program from starting.
bool isOwnFile(const QString& path)
{
#ifdef Q_OS_UNIX
    const QFileInfo info(path);
    return !info.exists() || info.ownerId() == geteuid();
#else
    Q_UNUSED(path);
    return true;
#endif
}

} // namespace

InstanceLock::InstanceLock() : InstanceLock(defaultFilePath(SettingsStore::executableName())) {}

InstanceLock::InstanceLock(const QString& name, const QString& directory)
    : InstanceLock(QDir(directory).filePath(name + QStringLiteral(".lock")))
{
}

InstanceLock::InstanceLock(const QString& filePath) : m_lock(filePath)
{
    // Held for the whole run: only a lock whose process is gone is stale, never an old one.
    m_lock.setStaleLockTime(0);
}

QString InstanceLock::defaultFilePath(const QString& name)
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return QDir(runtime).filePath(name + QStringLiteral(".lock"));
    return QDir(QDir::tempPath()).filePath(name + u'-' + userName() + QStringLiteral(".lock"));
}

bool InstanceLock::anotherInstanceRunning()
{
    if (m_lock.isLocked())
        return false;
    // QLockFile itself takes over a lock whose process is gone, or whose process id now
    // belongs to another program.
    if (m_lock.tryLock(0))
        return false;
    if (m_lock.error() != QLockFile::LockFailedError || !isOwnFile(m_lock.fileName()))
        return false;

    // A lock that names this very process was left by an earlier run that had the same process
    // id (as in a fresh container). Removing it fails while a live holder keeps it open.
    qint64 pid = 0;
    if (m_lock.getLockInfo(&pid, nullptr, nullptr) && pid == QCoreApplication::applicationPid() &&
        m_lock.removeStaleLockFile()) {
        if (m_lock.tryLock(0))
            return false;
        return m_lock.error() == QLockFile::LockFailedError;
    }
    return true;
}
