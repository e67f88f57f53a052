#include "shell/InstanceLock.h"

#include "shell/ProgramInfo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX

// A folder of the user's own that this program made (or made before): a real directory, not
// a link, owned by the user. Its mode is set to 0700 whatever it was.
bool makePrivateFolder(const QByteArray& path)
{
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    const int folder = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return false;
    struct stat info = {};
    const bool usable = ::fstat(folder, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
                        ((info.st_mode & 0777) == 0700 || ::fchmod(folder, 0700) == 0);
    ::close(folder);
    return usable;
}

// An exclusive flock on the lock's folder, held while a start clears, takes or judges the
// lock, so that starts at the same moment do so one after the other. QLockFile creates its
// file empty and only then locks and fills it: a start judging at that moment would take the
// new file for an empty leftover and remove it, or remove a directory another start had just
// removed and put its lock in place of, and two copies would run (tst_instancelock's
// simultaneousStarts, "directory left behind" and "empty lock file left behind" rows).
// Closing the folder lets the flock go.
class FolderGuard
{
public:
    explicit FolderGuard(const QString& folder)
        : m_fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        const QDeadlineTimer deadline(2000);
        while (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            // Another error (a file system without flock) leaves the start unguarded.
            if (errno != EWOULDBLOCK)
                return;
            if (deadline.hasExpired()) {
                m_timedOut = true;
                return;
            }
            QThread::msleep(5);
        }
    }
    ~FolderGuard()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderGuard(const FolderGuard&) = delete;
    FolderGuard& operator=(const FolderGuard&) = delete;

    // True when another start kept the folder for two seconds.
    bool timedOut() const { return m_timedOut; }

private:
    int m_fd;
    bool m_timedOut = false;
};

#endif // Q_OS_UNIX

// Clears the lock's path of anything but a file QLockFile can judge. A directory is removed,
// or moved aside under a new name when something is in it, so nothing in it is lost: QLockFile
// takes a directory for a held lock (the "empty directory" and "directory with files" rows of
// both lock tests). On Linux anything else but a plain file of this user's is removed itself,
// never what it points to: QLockFile would block reading a named pipe ("named pipe" row of
// tst_instancelock), follow a link and keep what it finds there ("link to a user's file" and
// the other link rows), and keep another user's record of a live copy ("file of another user
// naming a live instance", otherUsersLockFile). False when the path cannot be cleared.
bool clearNonFile(const QString& path)
{
#ifdef Q_OS_UNIX
    const QByteArray path8 = QFile::encodeName(path);
    struct stat entry = {};
    if (::lstat(path8.constData(), &entry) != 0)
        return errno == ENOENT;
    if (S_ISREG(entry.st_mode) && entry.st_uid == ::geteuid())
        return true;
    if (!S_ISDIR(entry.st_mode))
        return ::unlink(path8.constData()) == 0 || errno == ENOENT;
#else
    const QFileInfo entry(path);
    if (!entry.isDir() || entry.isSymLink())
        return true;
#endif
    const QString aside =
        path + QStringLiteral(".moved-") + QString::number(QDateTime::currentMSecsSinceEpoch());
    return QDir().rmdir(path) || QDir().rename(path, aside);
}

} // namespace

InstanceLock::InstanceLock() : InstanceLock(ProgramInfo::executableName()) {}

InstanceLock::InstanceLock(const QString& name) : InstanceLock(FilePath{defaultFilePath(name)}) {}

InstanceLock::InstanceLock(const QString& name, const QString& directory)
    : InstanceLock(FilePath{QDir(directory).filePath(name + QStringLiteral(".lock"))})
{
}

InstanceLock::InstanceLock(FilePath filePath) : m_lock(filePath.path)
{
    // Held for the whole run: only a lock whose process is gone is stale, never an old one.
    m_lock.setStaleLockTime(0);
}

QString InstanceLock::lockFolder(const QString& runtimeRoot, const QString& home, const QString& folderName)
{
#ifdef Q_OS_UNIX
    const QString runtime = QDir(runtimeRoot).filePath(QString::number(::geteuid()));
    struct stat info = {};
    if (::lstat(QFile::encodeName(runtime).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
        info.st_uid == ::geteuid() && (info.st_mode & 0777) == 0700)
        return runtime;

    if (home.isEmpty() || !QDir::isAbsolutePath(home) || folderName.isEmpty())
        return QString();
    const QString cache = QDir(home).filePath(QStringLiteral(".cache"));
    if (::mkdir(QFile::encodeName(cache).constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    const QString folder = QDir(cache).filePath(folderName);
    return makePrivateFolder(QFile::encodeName(folder)) ? folder : QString();
#else
    // Windows has no runtime folder: "<home>/<folderName>", where home is the user's local
    // application data.
    Q_UNUSED(runtimeRoot);
    if (home.isEmpty() || !QDir::isAbsolutePath(home) || folderName.isEmpty())
        return QString();
    const QString folder = QDir(home).filePath(folderName);
    return QDir().mkpath(folder) && QFileInfo(folder).isDir() ? folder : QString();
#endif
}

QString InstanceLock::defaultFilePath(const QString& name)
{
#ifdef Q_OS_UNIX
    QString home;
    // The account's home folder, not $HOME: every start of this user finds the same folder.
    if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_dir)
        home = QFile::decodeName(entry->pw_dir);
    const QString folder = lockFolder(QStringLiteral("/run/user"), home, ProgramInfo::executableName());
#else
    // The user's local application data as the system names it (a known folder, not an
    // environment variable), in the publisher's folder.
    const QString folder =
        lockFolder(QString(), QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                   ProgramInfo::organization());
#endif
    if (folder.isEmpty())
        return QString();
    return QDir(folder).filePath(name + QStringLiteral(".lock"));
}

bool InstanceLock::anotherInstanceRunning()
{
    const QString path = m_lock.fileName();
    if (m_lock.isLocked() || path.isEmpty())
        return false;
#ifdef Q_OS_UNIX
    const FolderGuard guard(QFileInfo(path).absolutePath());
    if (guard.timedOut())
        return false;
#endif
    // Each round either locks, finds a live instance, or clears the path and tries again; a
    // path that keeps filling up again and again is given up on, and the program starts. So
    // does a path that cannot be cleared or locked at all (no such folder, no right to write).
    for (int round = 0; round < 5; ++round) {
        if (!clearNonFile(path))
            return false;
        // QLockFile itself takes over a lock whose process is gone, or whose process id now
        // belongs to another program.
        if (m_lock.tryLock(0))
            return false;
        if (m_lock.error() != QLockFile::LockFailedError)
            return false;
#ifdef Q_OS_UNIX
        // QLockFile keeps every lock whose process it finds alive and every file that does not
        // read as its record. A whole record (process id, program, host) naming another
        // process is a live copy even when nothing holds the file's flock (the "live instance"
        // rows of tst_instancelock's leftoverLockFile). One naming this very process was left
        // by an earlier run with the same process id ("process id now used by this process"),
        // and anything else by a run that died while writing it (the file rows of
        // unreadableLeftoverIsTakenOver, "live process id without a host line" among them):
        // those are judged below.
        qint64 pid = 0;
        QString hostName;
        QString appName;
        if (m_lock.getLockInfo(&pid, &hostName, &appName) && !hostName.isEmpty() && !appName.isEmpty() &&
            pid != QCoreApplication::applicationPid())
            return true;
#endif
        // The file is a live copy's only while that copy holds it: on Linux by QLockFile's
        // flock, which removeStaleLockFile tests before it removes the file; on Windows by
        // keeping it open, so that nobody may delete it. The hold outlasts any damage to the
        // content (liveHolderStillRefuses). A file nobody holds is removed and the lock tried
        // again (the "empty file" and "garbage" rows of both lock tests; on Windows also
        // "record of a killed instance" and "record naming this process", which QLockFile
        // keeps there).
        if (!m_lock.removeStaleLockFile() && QFileInfo::exists(path))
            return true;
    }
    return false;
}
