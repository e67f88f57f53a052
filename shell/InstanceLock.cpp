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

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace {

enum class Verdict
{
    Running,  // a live instance holds the lock
    Cleared,  // what was at the path is gone: try to lock again
    Unusable, // nothing can be done about it: start without a lock
};

#ifdef Q_OS_UNIX

// A file descriptor closed when it goes out of scope.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }

private:
    int m_fd;
};

bool isUsersPrivateDirectory(const struct stat& info)
{
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 0777) == 0700;
}

// A folder of the user's own that this program made (or made before): a real directory, not
// a link, owned by the user. Its mode is set to 0700 whatever it was.
bool makePrivateFolder(const QByteArray& path)
{
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    const Descriptor folder(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info = {};
    if (!folder.isValid() || ::fstat(folder.get(), &info) != 0)
        return false;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    return (info.st_mode & 0777) == 0700 || ::fchmod(folder.get(), 0700) == 0;
}

// Removes what sits at the lock's path. A link is removed itself, never what it points to; a
// directory with something in it is moved aside under a new name, so nothing in it is lost.
Verdict clearPath(const QByteArray& path, bool isDirectory)
{
    if (!isDirectory)
        return ::unlink(path.constData()) == 0 || errno == ENOENT ? Verdict::Cleared : Verdict::Unusable;
    if (::rmdir(path.constData()) == 0 || errno == ENOENT)
        return Verdict::Cleared;
    if (errno != ENOTEMPTY && errno != EEXIST)
        return Verdict::Unusable;
    const QByteArray aside = path + ".moved-" + QByteArray::number(QDateTime::currentMSecsSinceEpoch());
    return ::rename(path.constData(), aside.constData()) == 0 ? Verdict::Cleared : Verdict::Unusable;
}

// True when a live process holds the OS-level lock that QLockFile takes on its file (flock).
// When this process gets it instead, it gives it back at once.
bool heldByLiveProcess(int fd)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        ::flock(fd, LOCK_UN);
        return false;
    }
    // EWOULDBLOCK: held. Any other error (a file system without flock) leaves only the file's
    // content to go by.
    return errno == EWOULDBLOCK;
}

// True when the path holds a regular file of this user's, or nothing.
bool isOwnFileOrMissing(const QString& filePath)
{
    struct stat entry = {};
    if (::lstat(QFile::encodeName(filePath).constData(), &entry) != 0)
        return errno == ENOENT;
    return S_ISREG(entry.st_mode) && entry.st_uid == ::geteuid();
}

// True when the file reads as a whole lock record as QLockFile writes it: a process id, the
// program's name and the host name, each on a line of its own (more lines may follow). A file
// cut short or filled with anything else does not, whatever QLockFile makes of it.
bool readsAsLock(int fd, qint64* pid)
{
    char buffer[4096];
    const ssize_t size = ::pread(fd, buffer, sizeof buffer, 0);
    if (size <= 0)
        return false;
    const QList<QByteArray> lines = QByteArray(buffer, size).split('\n');
    // The third line must be ended too, so split gives at least four parts.
    if (lines.size() < 4 || lines.at(1).isEmpty() || lines.at(2).isEmpty())
        return false;
    const QByteArray& number = lines.at(0);
    if (number.isEmpty() || number.size() > 18 ||
        !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    *pid = number.toLongLong();
    return *pid > 0;
}

// Judges what sits at the lock's path after QLockFile found it there and did not take it over.
// QLockFile already takes over a readable lock whose process is gone or is another program;
// what is left here is a readable lock that names a live instance, and everything that does
// not read as a lock, which QLockFile would keep for ever.
Verdict judge(const QString& filePath)
{
    const QByteArray path = QFile::encodeName(filePath);
    struct stat entry = {};
    if (::lstat(path.constData(), &entry) != 0)
        return errno == ENOENT ? Verdict::Cleared : Verdict::Unusable;
    // A link (wherever it points), a directory, a pipe or socket, or a file another user put
    // here: never a lock of this user's program.
    if (!S_ISREG(entry.st_mode) || entry.st_uid != ::geteuid())
        return clearPath(path, S_ISDIR(entry.st_mode));

    const Descriptor file(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.isValid())
        return errno == ENOENT ? Verdict::Cleared : clearPath(path, false);
    struct stat opened = {};
    if (::fstat(file.get(), &opened) != 0)
        return Verdict::Unusable;
    if (opened.st_dev != entry.st_dev || opened.st_ino != entry.st_ino)
        return Verdict::Cleared; // replaced meanwhile: look again
    if (heldByLiveProcess(file.get()))
        return Verdict::Running;

    qint64 pid = 0;
    if (readsAsLock(file.get(), &pid)) {
        // A lock naming this very process was left by an earlier run that had the same process
        // id (as in a fresh container). Any other process named here is alive and this program
        // (QLockFile took the lock over otherwise) and counts as running even without the OS
        // lock: a copy that took its OS lock at the very moment another start was testing it
        // goes on without one.
        if (pid == QCoreApplication::applicationPid())
            return clearPath(path, false);
        return Verdict::Running;
    }

    // Unreadable and not held. A starting copy creates its file first, then takes the OS lock
    // and writes its process id, so an empty file may be a lock one moment old: look again a
    // little later before taking it over.
    QThread::msleep(100);
    if (heldByLiveProcess(file.get()))
        return Verdict::Running;
    if (readsAsLock(file.get(), &pid))
        return Verdict::Cleared; // it was being written: QLockFile judges it on the next try
    struct stat now = {};
    if (::lstat(path.constData(), &now) != 0)
        return errno == ENOENT ? Verdict::Cleared : Verdict::Unusable;
    if (now.st_dev != entry.st_dev || now.st_ino != entry.st_ino)
        return Verdict::Cleared;
    return clearPath(path, false);
}

// Judges and clears the lock's path while holding an exclusive flock on its directory, so that
// copies starting at the same moment never judge a half-written lock together or remove each
// other's fresh lock. Gives up waiting after two seconds and starts without a lock.
Verdict judgeGuarded(const QString& filePath)
{
    const QByteArray directory = QFile::encodeName(QFileInfo(filePath).absolutePath());
    const Descriptor guard(::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!guard.isValid())
        return Verdict::Unusable;
    const QDeadlineTimer deadline(2000);
    while (::flock(guard.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK)
            return judge(filePath); // no flock on this file system: judge without the guard
        if (deadline.hasExpired())
            return Verdict::Unusable;
        QThread::msleep(5);
    }
    const Verdict verdict = judge(filePath);
    ::flock(guard.get(), LOCK_UN);
    return verdict;
}

#endif // Q_OS_UNIX

#ifdef Q_OS_WIN

// A directory at the lock's path is removed, or moved aside under a new name when something
// is in it, so that nothing in it is lost.
Verdict clearDirectory(const QString& path)
{
    if (QDir().rmdir(path))
        return Verdict::Cleared;
    const QString aside =
        path + QStringLiteral(".moved-") + QString::number(QDateTime::currentMSecsSinceEpoch());
    return QDir().rename(path, aside) ? Verdict::Cleared : Verdict::Unusable;
}

// Judges what sits at the lock's path after QLockFile found it there and did not take it over.
// A running copy keeps its lock file open for the whole run and lets nobody delete it, and
// Windows closes the file however the process ends. So a file that can be deleted is held by
// no instance: a lock left empty or cut short by a crash, which QLockFile would keep for ever.
Verdict judge(const QString& filePath)
{
    const QFileInfo entry(filePath);
    if (entry.isDir() && !entry.isSymLink())
        return clearDirectory(filePath);
    if (::DeleteFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(filePath).utf16())) ||
        ::GetLastError() == ERROR_FILE_NOT_FOUND)
        return Verdict::Cleared;
    // Open in a live instance (a sharing violation), or a file that cannot be deleted for
    // another reason, which QLockFile too takes for a held lock.
    return Verdict::Running;
}

#endif // Q_OS_WIN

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
    if (::lstat(QFile::encodeName(runtime).constData(), &info) == 0 && isUsersPrivateDirectory(info))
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
    if (m_lock.isLocked() || m_lock.fileName().isEmpty())
        return false;
    // Each round either locks, finds a live instance, or clears the path and tries again; a
    // path that keeps filling up again and again is given up on, and the program starts.
    for (int round = 0; round < 5; ++round) {
#ifdef Q_OS_UNIX
        // QLockFile reads what it finds at the path, through a link or from a pipe that may
        // never answer: anything but a file of this user's is cleared first.
        if (!isOwnFileOrMissing(m_lock.fileName())) {
            const Verdict verdict = judgeGuarded(m_lock.fileName());
            if (verdict == Verdict::Running)
                return true;
            if (verdict == Verdict::Unusable)
                return false;
        }
#endif
        // QLockFile itself takes over a readable lock whose process is gone, or whose process
        // id now belongs to another program.
        if (m_lock.tryLock(0))
            return false;
        if (m_lock.error() != QLockFile::LockFailedError)
            return false;
#ifdef Q_OS_UNIX
        const Verdict verdict = judgeGuarded(m_lock.fileName());
#else
        const Verdict verdict = judge(m_lock.fileName());
#endif
        switch (verdict) {
        case Verdict::Running:
            return true;
        case Verdict::Unusable:
            return false;
        case Verdict::Cleared:
            break;
        }
    }
    return false;
}
