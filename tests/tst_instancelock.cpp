/*
 * Tests InstanceLock by running this same binary as child processes that take, hold or merely idle
 * on a lock, and by checking what each start reports. initTestCase points XDG_RUNTIME_DIR at a
 * private temporary folder for the whole run, and init gives every row a fresh directory. Children
 * are tracked in m_children, so cleanup can kill any that are left and put back the environment
 * variables a test changed. Children answer one line at a time, read by nextLine, and a holder
 * lets go of its lock when endChildren closes its input. Each test stages files, links, folders or
 * ownership on disk, builds an InstanceLock, and then checks anotherInstanceRunning, isLocked and
 * what is left on disk.
 */
#include "shell/InstanceLock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// The test binary doubles as the program under test: run with "--hold-lock <name> <directory>"
// it takes the lock like a starting instance, prints "locked", "running" or "unlocked" and,
// when it holds the lock, keeps it until its standard input closes. "--hold-default-lock <name>"
// does the same with the lock in the user's lock folder. Given a barrier file as one more
// argument, it first prints "ready" and waits for a shared flock on that file, which the test
// holds exclusively until every child is ready: all of them then start at the same moment.
// With "--idle" it only waits. Every mode ends when its standard input closes, so no child
// outlives the test.

namespace {

// Base name of every lock here; lockPath appends ".lock", and children get it on their command
// line so they contend for the same file.
const QString LockName = QStringLiteral("qz-kelvarin");
// Another user's account for files planted by someone else (tests run as root in CI).
constexpr uid_t OtherUser = 65534;

// Blocks until end of file, so a child lives as long as the parent keeps its write channel open;
// closing it (endChildren) or the parent exiting ends the wait.
void waitForInputToClose()
{
    while (std::fgetc(stdin) != EOF) {
    }
}

// puts adds the newline that nextLine waits for; the flush is needed because stdout to a pipe is
// fully buffered, and without it the parent would see nothing until the child exits.
void say(const char* text)
{
    std::puts(text);
    std::fflush(stdout);
}

// Waits for the barrier's release; the descriptor stays open (and the lock shared) until exit.
bool passBarrier(const char* barrier)
{
    // O_CLOEXEC keeps the descriptor, and with it the shared lock, out of any program this child
    // might exec.
    const int fd = ::open(barrier, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // "ready" is printed before blocking so the parent can count children at the barrier; the
    // flock then blocks while the parent holds LOCK_EX and returns once it unlocks.
    say("ready");
    return ::flock(fd, LOCK_SH) == 0;
}

// Asks the lock once and reports the answer as one line; only a process that got the lock blocks
// on its input, so the lock lives until the parent closes it. A refused or failed start returns at
// once.
int holdLock(InstanceLock& lock)
{
    const bool running = lock.anotherInstanceRunning();
    // "running" wins over the rest; "unlocked" means neither another instance nor a lock of its
    // own, as when no lock file can be made (see noLockPossible).
    say(running ? "running" : lock.isLocked() ? "locked" : "unlocked");
    if (lock.isLocked())
        waitForInputToClose();
    return 0;
}

// Home comes from the password entry of the effective user, not from HOME, so a changed HOME does
// not move the expected path; it is empty when the account has no entry.
QString accountHome()
{
    const passwd* entry = getpwuid(geteuid());
    return entry ? QFile::decodeName(entry->pw_dir) : QString();
}

// A lock file as a run of the program with the given process id leaves it behind.
QByteArray lockFileContents(qint64 pid)
{
    return QStringLiteral("%1\n%2\n%3\n")
        .arg(pid)
        .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName(), QSysInfo::machineHostName())
        .toUtf8();
}

// Truncates any existing file and succeeds only if every byte was written; empty contents write
// zero bytes and still count as success, which EmptyFile relies on.
bool writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size();
}

bool writeLockFile(const QString& path, qint64 pid)
{
    return writeFile(path, lockFileContents(pid));
}

// Returns a marker on failure, so a comparison with expected bytes fails visibly instead of
// matching an empty file.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The target need not exist, which lets DanglingLink be made.
bool makeSymlink(const QString& target, const QString& link)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

// lstat describes a symlink itself instead of following it; on failure st_mode is zeroed, so
// S_ISREG and S_ISDIR both read false for a missing path.
struct stat linkStatus(const QString& path)
{
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        info.st_mode = 0;
    return info;
}

} // namespace

// Each private slot is a QtTest case, each _data slot supplies the rows of the case with the same
// name, and init and cleanup wrap every row.
class tst_InstanceLock : public QObject
{
    Q_OBJECT

public:
    // Who owns the process id written into a planted lock file in leftoverLockFile.
    enum class Holder
    {
        // A child already killed and reaped by deadProcessId.
        KilledInstance,
        // A running sleep process: a live pid that runs another program than the one named in the
        // file.
        OtherProgram,
        // This test process's own id, in a file it never locked; the row expects a takeover, not a
        // refusal.
        ThisProcessId,
        // An idle child of this same binary, so the named process is alive and runs this program.
        LiveInstance
    };
    Q_ENUM(Holder)

    // What a lock path holds when the next start comes.
    enum class Leftover
    {
        // Zero bytes.
        EmptyFile,
        Garbage,
        // Only the first digit of this process's id, so the number names some other process or
        // none.
        ProcessIdCutShort,
        // A live child's id and a program name, but no host line.
        RecordWithoutHost,
        EmptyDirectory,
        DirectoryWithFiles,
        NamedPipe,
        // A link to a path in userDir that does not exist.
        DanglingLink,
        LinkToUserFile,
        LinkToUserDirectory,
        // A link to a well-formed lock file that names a process which has exited.
        LinkToDeadInstancesLock,
        // A link to the lock file a live --hold-lock child holds in userDir.
        LinkToLiveInstancesLock,
        // A link to a user file whose link itself belongs to OtherUser; this can be set up only as
        // root.
        LinkByOtherUser,
        // A well-formed record naming a live child, owned by OtherUser; this can be set up only as
        // root.
        FileOfOtherUser
    };
    Q_ENUM(Leftover)

    // What the test does to a lock file while a live instance holds it.
    enum class Damage
    {
        None,
        // Truncated to zero bytes while the holder still runs.
        Emptied,
        Garbage,
        // Modification time moved back one day, content kept.
        DayOld
    };
    Q_ENUM(Damage)

    enum class Folder
    {
        // A directory of this user with mode 0700.
        Usable,
        // Nothing at the path.
        Missing,
        // Mode 0755.
        OpenToOthers,
        // A link to a private 0700 directory elsewhere.
        Link,
        // Mode 0700 but owned by OtherUser.
        OtherUsers,
        // A regular file at the path.
        NotADirectory
    };
    Q_ENUM(Folder)

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void secondLock_data();
    void secondLock();
    void releasedLockIsFree();
    void killedInstanceIsTakenOver();
    void leftoverLockFile_data();
    void leftoverLockFile();
    void unreadableLeftoverIsTakenOver_data();
    void unreadableLeftoverIsTakenOver();
    void liveHolderStillRefuses_data();
    void liveHolderStillRefuses();
    void simultaneousStarts_data();
    void simultaneousStarts();
    void noLockPossible_data();
    void noLockPossible();
    void otherUsersLockFile();
    void lockFolder_data();
    void lockFolder();
    void unusableLockFolder_data();
    void unusableLockFolder();
    void defaultPathIgnoresEnvironment_data();
    void defaultPathIgnoresEnvironment();
    void oneInstanceWithAndWithoutRuntimeVariable_data();
    void oneInstanceWithAndWithoutRuntimeVariable();

private:
    // Starts a child of this binary with the given arguments (and environment, if given).
    QProcess* startChild(const QStringList& arguments,
                         const QProcessEnvironment& environment = QProcessEnvironment());
    // The child's next line of output.
    QString nextLine(QProcess* child);
    // Ends the children (their input closes, so a holder lets go of its lock).
    void endChildren();
    // Id of an idle child that was started, killed and reaped, so no child of this run holds it; 0
    // if the child never started.
    qint64 deadProcessId();
    // Where InstanceLock(LockName, m_dir) is expected to put its file, e.g.
    // <dir>/qz-kelvarin.lock.
    QString lockPath() const { return QDir(m_dir->path()).filePath(LockName + QStringLiteral(".lock")); }
    // A lock name of this run's own in the user's real lock folder.
    QString probeName() const { return QStringLiteral("probe-%1").arg(QCoreApplication::applicationPid()); }

    // Private folder whose path replaces XDG_RUNTIME_DIR for the whole run and is handed to
    // children in oneInstanceWithAndWithoutRuntimeVariable.
    QTemporaryDir m_runtimeDir;
    // Replaced in init for each row, which removes the previous row's directory, so leftovers
    // never reach the next row.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Every process started by startChild or added by hand; cleanup and endChildren delete them
    // all and clear the list.
    QList<QProcess*> m_children;
    // Snapshot taken after XDG_RUNTIME_DIR already points at m_runtimeDir; cleanup restores four
    // variables from it.
    QProcessEnvironment m_environment;
};

// Runs once before all tests; because the snapshot follows qputenv, cleanup puts back the
// temporary runtime folder, not the caller's value.
void tst_InstanceLock::initTestCase()
{
    QVERIFY(m_runtimeDir.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtimeDir.path()));
    m_environment = QProcessEnvironment::systemEnvironment();
}

// A fresh directory per row; a failing QVERIFY here fails the row before its body runs.
void tst_InstanceLock::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_InstanceLock::cleanup()
{
    for (QProcess* child : std::as_const(m_children)) {
        // Kill rather than close input, so children blocked on input or on the barrier after a
        // failed check still end.
        child->kill();
        child->waitForFinished();
        delete child;
    }
    m_children.clear();
    // Put back every variable a test changed.
    for (const char* name : {"XDG_RUNTIME_DIR", "HOME", "XDG_CACHE_HOME", "TMPDIR"}) {
        // A variable missing from the snapshot is unset again rather than set to an empty string.
        const QString value = m_environment.value(QString::fromLatin1(name));
        if (m_environment.contains(QString::fromLatin1(name)))
            qputenv(name, QFile::encodeName(value));
        else
            qunsetenv(name);
    }
}

QProcess* tst_InstanceLock::startChild(const QStringList& arguments, const QProcessEnvironment& environment)
{
    auto* child = new QProcess;
    // Appended before start, so cleanup also reaps a child that failed to start.
    m_children.append(child);
    // The child's stderr stays in the test log while stdout stays readable for nextLine.
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // An empty environment means none was given, so the child inherits the current one, including
    // the XDG_RUNTIME_DIR set in initTestCase.
    if (!environment.isEmpty())
        child->setProcessEnvironment(environment);
    child->start(QCoreApplication::applicationFilePath(), arguments);
    return child;
}

// Waits up to 60 seconds in total for a full line; on timeout, or when the child ends without one,
// it returns "no answer", which then fails the caller's comparison.
QString tst_InstanceLock::nextLine(QProcess* child)
{
    const QDeadlineTimer deadline(60000);
    while (!child->canReadLine()) {
        // remainingTime is what is left of the 60 s, so several partial reads share one deadline;
        // waitForReadyRead also fails once the child has exited.
        if (deadline.hasExpired() || !child->waitForReadyRead(int(deadline.remainingTime())))
            return QStringLiteral("no answer");
    }
    return QString::fromUtf8(child->readLine()).trimmed();
}

void tst_InstanceLock::endChildren()
{
    // Closing stdin makes each mode return and a holder destroy its InstanceLock before exit; kill
    // after 30 s is only a fallback for a child that hangs.
    for (QProcess* child : std::as_const(m_children)) {
        child->closeWriteChannel();
        if (!child->waitForFinished(30000))
            child->kill();
        child->waitForFinished();
        delete child;
    }
    m_children.clear();
}

qint64 tst_InstanceLock::deadProcessId()
{
    // The QProcess stays in m_children and is deleted at cleanup or endChildren.
    QProcess* child = startChild({QStringLiteral("--idle")});
    if (!child->waitForStarted())
        return 0;
    const qint64 pid = child->processId();
    // waitForFinished reaps the killed child, so its id no longer names a live child when the
    // caller writes it into a lock file.
    child->kill();
    child->waitForFinished();
    return pid;
}

void tst_InstanceLock::secondLock_data()
{
    QTest::addColumn<QString>("secondName");
    QTest::addColumn<bool>("secondInOtherDirectory");
    // What the second lock should report; only the same name in the same directory clashes.
    QTest::addColumn<bool>("running");

    QTest::newRow("same name, same directory") << LockName << false << true;
    QTest::newRow("other name") << QStringLiteral("qz-kelvarin-copy") << false << false;
    QTest::newRow("other directory") << LockName << true << false;
}

void tst_InstanceLock::secondLock()
{
    QFETCH(QString, secondName);
    QFETCH(bool, secondInOtherDirectory);
    QFETCH(bool, running);

    QTemporaryDir otherDir;
    QVERIFY(otherDir.isValid());

    // Both locks live in this one process, so a clash does not depend on them running in different
    // processes.
    InstanceLock first(LockName, m_dir->path());
    QVERIFY(!first.anotherInstanceRunning());
    QVERIFY(first.isLocked());

    InstanceLock second(secondName, secondInOtherDirectory ? otherDir.path() : m_dir->path());
    QCOMPARE(second.anotherInstanceRunning(), running);
    QCOMPARE(second.isLocked(), !running);
    // The first keeps its lock.
    QVERIFY(first.isLocked());
    QVERIFY(!first.anotherInstanceRunning());
}

void tst_InstanceLock::releasedLockIsFree()
{
    QString path;
    {
        InstanceLock first(LockName, m_dir->path());
        QVERIFY(!first.anotherInstanceRunning());
        path = first.fileName();
        QVERIFY(QFileInfo::exists(path));
    }
    QVERIFY(!QFileInfo::exists(path));

    InstanceLock next(LockName, m_dir->path());
    QVERIFY(!next.anotherInstanceRunning());
    QVERIFY(next.isLocked());
}

void tst_InstanceLock::killedInstanceIsTakenOver()
{
    QProcess* instance = startChild({QStringLiteral("--hold-lock"), LockName, m_dir->path()});
    // The child prints "locked" only after taking the lock, so the checks below see it held.
    QCOMPARE(nextLine(instance), QStringLiteral("locked"));

    {
        InstanceLock whileAlive(LockName, m_dir->path());
        QVERIFY(whileAlive.anotherInstanceRunning());
        QVERIFY(!whileAlive.isLocked());
    }

    instance->kill(); // SIGKILL: the lock file stays behind
    QVERIFY(instance->waitForFinished());
    QVERIFY(QFileInfo::exists(lockPath()));

    InstanceLock next(LockName, m_dir->path());
    QVERIFY(!next.anotherInstanceRunning());
    QVERIFY(next.isLocked());
    qint64 pid = 0;
    // getLockInfo reads the pid back from the file; it must be this process, which shows the
    // killed child's file was replaced.
    QVERIFY(QLockFile(next.fileName()).getLockInfo(&pid, nullptr, nullptr));
    QCOMPARE(pid, QCoreApplication::applicationPid());
}

void tst_InstanceLock::leftoverLockFile_data()
{
    QTest::addColumn<Holder>("holder");
    // ageHours moves the file's modification time back; a live instance's file a day old must
    // still refuse.
    QTest::addColumn<int>("ageHours");
    QTest::addColumn<bool>("running");

    // the process named in the file is gone or is not this program: the lock is taken over
    QTest::newRow("killed instance") << Holder::KilledInstance << 0 << false;
    QTest::newRow("process id now used by another program") << Holder::OtherProgram << 0 << false;
    QTest::newRow("process id now used by this process") << Holder::ThisProcessId << 0 << false;

    // the process named in the file is this program and alive, however long it has run
    QTest::newRow("live instance") << Holder::LiveInstance << 0 << true;
    QTest::newRow("live instance, lock a day old") << Holder::LiveInstance << 24 << true;
}

void tst_InstanceLock::leftoverLockFile()
{
    QFETCH(Holder, holder);
    QFETCH(int, ageHours);
    QFETCH(bool, running);

    qint64 pid = 0;
    switch (holder) {
    case Holder::KilledInstance:
        pid = deadProcessId();
        break;
    case Holder::OtherProgram: {
        auto* other = new QProcess;
        m_children.append(other);
        // The process keeps running for 300 s unless cleanup kills it first.
        other->start(QStringLiteral("sleep"), {QStringLiteral("300")});
        QVERIFY(other->waitForStarted());
        pid = other->processId();
        break;
    }
    case Holder::ThisProcessId:
        pid = QCoreApplication::applicationPid();
        break;
    case Holder::LiveInstance: {
        QProcess* idle = startChild({QStringLiteral("--idle")});
        QVERIFY(idle->waitForStarted());
        pid = idle->processId();
        break;
    }
    }
    QVERIFY(pid > 0);

    // Written with plain QFile, so the record names a process but no process holds a lock on the
    // file.
    QVERIFY(writeLockFile(lockPath(), pid));
    if (ageHours > 0) {
        QFile file(lockPath());
        // setFileTime needs an open file; ReadWrite leaves the content as it is.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600 * ageHours),
                                 QFileDevice::FileModificationTime));
    }

    InstanceLock lock(LockName, m_dir->path());
    QCOMPARE(lock.anotherInstanceRunning(), running);
    QCOMPARE(lock.isLocked(), !running);
}

void tst_InstanceLock::unreadableLeftoverIsTakenOver_data()
{
    QTest::addColumn<Leftover>("leftover");

    // Files whose content does not read as a lock (a run that died between creating the
    // file and writing its process id leaves an empty one)
    QTest::newRow("empty file") << Leftover::EmptyFile;
    QTest::newRow("garbage") << Leftover::Garbage;
    QTest::newRow("process id cut short") << Leftover::ProcessIdCutShort;
    QTest::newRow("live process id without a host line") << Leftover::RecordWithoutHost;
    // Things that are not a file at all
    QTest::newRow("empty directory") << Leftover::EmptyDirectory;
    QTest::newRow("directory with files") << Leftover::DirectoryWithFiles;
    QTest::newRow("named pipe") << Leftover::NamedPipe;
    // Links: removed themselves, never followed; what they point to stays as it was
    QTest::newRow("dangling link") << Leftover::DanglingLink;
    QTest::newRow("link to a user's file") << Leftover::LinkToUserFile;
    QTest::newRow("link to a user's directory") << Leftover::LinkToUserDirectory;
    QTest::newRow("link to a dead instance's lock") << Leftover::LinkToDeadInstancesLock;
    QTest::newRow("link to a live instance's lock elsewhere") << Leftover::LinkToLiveInstancesLock;
    // Planted by another user
    QTest::newRow("link planted by another user") << Leftover::LinkByOtherUser;
    QTest::newRow("file of another user naming a live instance") << Leftover::FileOfOtherUser;
}

void tst_InstanceLock::unreadableLeftoverIsTakenOver()
{
    QFETCH(Leftover, leftover);

    const QString path = lockPath();
    // Raw path bytes for mkfifo, lchown and chown, which take C paths.
    const QByteArray path8 = QFile::encodeName(path);
    // userDir stands for the user's own files that links point into; everything in it must be left
    // as it was.
    QTemporaryDir userDir;
    QVERIFY(userDir.isValid());
    // What a link points to, with the bytes it must still hold afterwards.
    QString target;
    QByteArray targetBytes;

    switch (leftover) {
    case Leftover::EmptyFile:
        QVERIFY(writeFile(path, QByteArray()));
        break;
    case Leftover::Garbage:
        // The explicit length of 19 keeps the leading zero byte, where a C-string constructor
        // would stop.
        QVERIFY(writeFile(path, QByteArray("\x00\xff\xfe not a lock \x7f\n\n\x01", 19)));
        break;
    case Leftover::ProcessIdCutShort:
        // left(1) keeps only the first digit: pid 4242 becomes "4".
        QVERIFY(writeFile(path, QByteArray::number(QCoreApplication::applicationPid()).left(1)));
        break;
    case Leftover::RecordWithoutHost: {
        QProcess* idle = startChild({QStringLiteral("--idle")});
        QVERIFY(idle->waitForStarted());
        QVERIFY(writeFile(path, QByteArray::number(idle->processId()) + "\ntst_instancelock\n"));
        break;
    }
    case Leftover::EmptyDirectory:
        QVERIFY(QDir().mkdir(path));
        break;
    case Leftover::DirectoryWithFiles:
        QVERIFY(QDir().mkdir(path));
        QVERIFY(writeFile(QDir(path).filePath("notes.txt"), "kept"));
        break;
    case Leftover::NamedPipe:
        QCOMPARE(::mkfifo(path8.constData(), 0600), 0);
        break;
    case Leftover::DanglingLink:
        QVERIFY(makeSymlink(userDir.filePath("nothing-here"), path));
        break;
    case Leftover::LinkToUserFile:
    // LinkByOtherUser shares this setup and then gives the link itself to OtherUser with lchown,
    // which does not follow the link.
    case Leftover::LinkByOtherUser:
        target = userDir.filePath("thesis.txt");
        targetBytes = "Chapter 1\nThe user's own words.\n";
        QVERIFY(writeFile(target, targetBytes));
        QVERIFY(makeSymlink(target, path));
        if (leftover == Leftover::LinkByOtherUser) {
            if (geteuid() != 0)
                QSKIP("Needs root to give the link to another user");
            QCOMPARE(::lchown(path8.constData(), OtherUser, OtherUser), 0);
            QCOMPARE(linkStatus(path).st_uid, OtherUser);
        }
        break;
    case Leftover::LinkToUserDirectory:
        target = userDir.path();
        QVERIFY(makeSymlink(target, path));
        break;
    case Leftover::LinkToDeadInstancesLock:
        target = userDir.filePath("old.lock");
        targetBytes = lockFileContents(deadProcessId());
        QVERIFY(writeFile(target, targetBytes));
        QVERIFY(makeSymlink(target, path));
        break;
    case Leftover::LinkToLiveInstancesLock: {
        // A real holder in userDir, so the link points at a file that a live process has locked;
        // the row still expects the link to be replaced, not obeyed.
        QProcess* holder = startChild({QStringLiteral("--hold-lock"), LockName, userDir.path()});
        QCOMPARE(nextLine(holder), QStringLiteral("locked"));
        target = QDir(userDir.path()).filePath(LockName + QStringLiteral(".lock"));
        // Read after the holder has reported "locked", so these bytes are the holder's record.
        targetBytes = readFile(target);
        QVERIFY(makeSymlink(target, path));
        break;
    }
    case Leftover::FileOfOtherUser: {
        if (geteuid() != 0)
            QSKIP("Needs root to give the file to another user");
        QProcess* idle = startChild({QStringLiteral("--idle")});
        QVERIFY(idle->waitForStarted());
        QVERIFY(writeLockFile(path, idle->processId()));
        QCOMPARE(::chown(path8.constData(), OtherUser, OtherUser), 0);
        break;
    }
    }
    // Taken before the lock is built, so any write through a link shows up as a changed
    // modification time.
    const QDateTime targetModified = target.isEmpty() ? QDateTime() : QFileInfo(target).lastModified();

    InstanceLock lock(LockName, m_dir->path());
    QVERIFY(!lock.anotherInstanceRunning());
    QVERIFY(lock.isLocked());

    // The path now holds this process's own lock: a plain file of this user's.
    const struct stat entry = linkStatus(path);
    QVERIFY(S_ISREG(entry.st_mode));
    QCOMPARE(entry.st_uid, geteuid());
    qint64 pid = 0;
    // The pid read back must be this process's own.
    QVERIFY(QLockFile(path).getLockInfo(&pid, nullptr, nullptr));
    QCOMPARE(pid, QCoreApplication::applicationPid());

    // Bytes are compared only where they were recorded; LinkToUserDirectory leaves targetBytes
    // null, so only its time and existence are checked.
    if (!target.isEmpty()) {
        QVERIFY(QFileInfo::exists(target));
        QCOMPARE(QFileInfo(target).lastModified(), targetModified);
        if (!targetBytes.isNull())
            QCOMPARE(readFile(target), targetBytes);
    }
    if (leftover == Leftover::DirectoryWithFiles) {
        // Moved aside, not deleted.
        QStringList kept;
        // Searches the whole test directory recursively, since no place for the moved directory is
        // fixed here; exactly one notes.txt with its old content must turn up.
        QDirIterator it(m_dir->path(), {QStringLiteral("notes.txt")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            kept.append(it.next());
        QCOMPARE(kept.size(), 1);
        QCOMPARE(readFile(kept.first()), QByteArray("kept"));
    }

    // The next start finds this one running.
    InstanceLock next(LockName, m_dir->path());
    QVERIFY(next.anotherInstanceRunning());
}

void tst_InstanceLock::liveHolderStillRefuses_data()
{
    QTest::addColumn<Damage>("damage");

    QTest::newRow("lock as written") << Damage::None;
    QTest::newRow("lock a day old") << Damage::DayOld;
    // The holder keeps its OS-level lock whatever becomes of the file's content.
    QTest::newRow("content emptied") << Damage::Emptied;
    QTest::newRow("content overwritten with garbage") << Damage::Garbage;
}

void tst_InstanceLock::liveHolderStillRefuses()
{
    QFETCH(Damage, damage);

    QProcess* instance = startChild({QStringLiteral("--hold-lock"), LockName, m_dir->path()});
    QCOMPARE(nextLine(instance), QStringLiteral("locked"));

    // The same file (same inode) with its content changed.
    QFile file(lockPath());
    switch (damage) {
    case Damage::None:
        break;
    case Damage::DayOld:
        // setFileTime needs the file open; the content stays as the holder wrote it.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(
            file.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
        break;
    case Damage::Emptied:
        // Truncate empties the file in place and keeps the inode that the holder has open.
        QVERIFY(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
        break;
    case Damage::Garbage:
        QVERIFY(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
        QVERIFY(file.write("\xff\xfe garbage") > 0);
        break;
    }
    file.close();

    // Three starts in turn, each destroyed before the next, to show that a refused start disturbs
    // neither the holder nor its file.
    for (int start = 0; start < 3; ++start) {
        InstanceLock lock(LockName, m_dir->path());
        QVERIFY(lock.anotherInstanceRunning());
        QVERIFY(!lock.isLocked());
    }
    QVERIFY(QFileInfo::exists(lockPath()));
    // The holder is still running, so the refusals were not caused by it having exited.
    QCOMPARE(instance->state(), QProcess::Running);
}

void tst_InstanceLock::simultaneousStarts_data()
{
    QTest::addColumn<QString>("leftBehind");

    QTest::newRow("nothing left behind") << QString();
    QTest::newRow("stale lock left behind") << QStringLiteral("stale");
    QTest::newRow("empty lock file left behind") << QStringLiteral("empty");
    QTest::newRow("garbage left behind") << QStringLiteral("garbage");
    QTest::newRow("directory left behind") << QStringLiteral("directory");
}

void tst_InstanceLock::simultaneousStarts()
{
    QFETCH(QString, leftBehind);

    // 12 rounds of 4 starts give 48 contested starts per row.
    constexpr int Rounds = 12;
    constexpr int Starts = 4;
    const QString barrier = QDir(m_dir->path()).filePath(QStringLiteral("barrier"));
    // Locks go in their own folder, apart from the barrier file.
    const QString lockDir = QDir(m_dir->path()).filePath(QStringLiteral("locks"));
    QVERIFY(QDir().mkdir(lockDir));
    const QString path = QDir(lockDir).filePath(LockName + QStringLiteral(".lock"));
    // One dead pid serves every round's stale file.
    const qint64 deadPid = deadProcessId();

    for (int round = 0; round < Rounds; ++round) {
        // Every round starts from an empty path: the previous winner must have removed its lock
        // when its input closed.
        QVERIFY2(!QFileInfo::exists(path), "the winner of the last round left its lock behind");
        if (leftBehind == QLatin1String("stale"))
            QVERIFY(writeLockFile(path, deadPid));
        else if (leftBehind == QLatin1String("empty"))
            QVERIFY(writeFile(path, QByteArray()));
        else if (leftBehind == QLatin1String("garbage"))
            QVERIFY(writeFile(path, "\x01garbage\n"));
        else if (leftBehind == QLatin1String("directory"))
            QVERIFY(QDir().mkdir(path));

        // Closed: the children wait on the barrier until every one of them is ready.
        QVERIFY(writeFile(barrier, QByteArray()));
        // The test's exclusive flock closes the gate; each child's LOCK_SH waits until the test
        // releases it.
        const int gate = ::open(QFile::encodeName(barrier).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(gate >= 0);
        QCOMPARE(::flock(gate, LOCK_EX), 0);
        QList<QProcess*> starts;
        for (int i = 0; i < Starts; ++i)
            starts.append(startChild({QStringLiteral("--hold-lock"), LockName, lockDir, barrier}));
        bool allReady = true;
        for (QProcess* start : std::as_const(starts))
            allReady = nextLine(start) == QLatin1String("ready") && allReady;
        QThread::msleep(20); // every child is now inside its wait on the barrier
        ::flock(gate, LOCK_UN);
        ::close(gate);
        // Checked only after the gate opens, so a failing round does not leave children blocked on
        // it.
        QVERIFY2(allReady, "a child did not reach the barrier");

        QStringList answers;
        for (QProcess* start : std::as_const(starts))
            answers.append(nextLine(start));
        // Exactly one winner and three refusals; on failure the message gives the round and the
        // answers in start order, e.g. "round 3: running locked running running".
        QVERIFY2(answers.count(QStringLiteral("locked")) == 1 &&
                     answers.count(QStringLiteral("running")) == Starts - 1,
                 qPrintable(QStringLiteral("round %1: %2").arg(round).arg(answers.join(u' '))));
        // endChildren lets the winner remove its lock, which the next round's first check
        // requires.
        endChildren();
    }
}

void tst_InstanceLock::noLockPossible_data()
{
    // Root ignores permissions, so the directory is made unusable by what is in its place.
    QTest::addColumn<bool>("fileInPlace");

    QTest::newRow("missing directory") << false;
    QTest::newRow("file in place of the directory") << true;
}

void tst_InstanceLock::noLockPossible()
{
    QFETCH(bool, fileInPlace);

    // With fileInPlace a regular file sits where the lock directory should be; otherwise nothing
    // exists at the path.
    const QString directory = QDir(m_dir->path()).filePath(QStringLiteral("locks"));
    if (fileInPlace) {
        QFile file(directory);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    InstanceLock lock(LockName, directory);
    // Neither refused nor locked: the start goes ahead without a lock, the state holdLock reports
    // as "unlocked".
    QVERIFY(!lock.anotherInstanceRunning());
    QVERIFY(!lock.isLocked());
}

void tst_InstanceLock::otherUsersLockFile()
{
    if (geteuid() != 0)
        QSKIP("Needs root to give the lock file to another user");

    // Someone else's file in a shared directory, naming a live instance.
    QProcess* idle = startChild({QStringLiteral("--idle")});
    QVERIFY(idle->waitForStarted());
    QVERIFY(writeLockFile(lockPath(), idle->processId()));
    QCOMPARE(::chown(QFile::encodeName(lockPath()).constData(), OtherUser, OtherUser), 0);

    InstanceLock lock(LockName, m_dir->path());
    // Expected not to count as a running instance, even though the pid is alive and names this
    // program.
    QVERIFY(!lock.anotherInstanceRunning());
}

void tst_InstanceLock::lockFolder_data()
{
    QTest::addColumn<Folder>("runtimeFolder");
    QTest::addColumn<Folder>("cacheFolder");
    QTest::addColumn<bool>("runtimeChosen");

    // The runtime folder <root>/<uid> is used only when it is the user's private directory
    QTest::newRow("runtime folder usable") << Folder::Usable << Folder::Missing << true;
    QTest::newRow("runtime folder missing") << Folder::Missing << Folder::Missing << false;
    QTest::newRow("runtime folder open to others") << Folder::OpenToOthers << Folder::Missing << false;
    QTest::newRow("runtime folder is a link to a private folder") << Folder::Link << Folder::Missing << false;
    QTest::newRow("runtime folder of another user") << Folder::OtherUsers << Folder::Missing << false;
    QTest::newRow("runtime path is a file") << Folder::NotADirectory << Folder::Missing << false;
    // The cache folder is made private when it is the user's own directory
    QTest::newRow("cache folder made earlier") << Folder::Missing << Folder::Usable << false;
    QTest::newRow("cache folder open to others") << Folder::Missing << Folder::OpenToOthers << false;
}

void tst_InstanceLock::lockFolder()
{
    QFETCH(Folder, runtimeFolder);
    QFETCH(Folder, cacheFolder);
    QFETCH(bool, runtimeChosen);

    // root stands for the runtime root, so the runtime folder is root/<euid>.
    const QString root = m_dir->filePath(QStringLiteral("run-user"));
    const QString home = m_dir->filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(root));
    QVERIFY(QDir().mkpath(home + QStringLiteral("/.cache")));
    const QString runtime = QDir(root).filePath(QString::number(geteuid()));
    const QString cache = home + QStringLiteral("/.cache/qz-kelvarin");
    // A private 0700 folder used as the target of Link, so that only the link itself is wrong.
    const QString privateElsewhere = m_dir->filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkdir(privateElsewhere));
    QCOMPARE(::chmod(QFile::encodeName(privateElsewhere).constData(), 0700), 0);

    // Builds the given folder kind at path and returns whether the setup worked; Missing does
    // nothing.
    auto make = [&](Folder kind, const QString& path) {
        const QByteArray path8 = QFile::encodeName(path);
        switch (kind) {
        case Folder::Missing:
            return true;
        case Folder::Usable:
            return ::mkdir(path8.constData(), 0700) == 0;
        case Folder::OpenToOthers:
            // chmod after mkdir because the umask may have cleared bits of 0755.
            return ::mkdir(path8.constData(), 0755) == 0 && ::chmod(path8.constData(), 0755) == 0;
        case Folder::Link:
            return makeSymlink(privateElsewhere, path);
        case Folder::OtherUsers:
            return ::mkdir(path8.constData(), 0700) == 0 &&
                   ::chown(path8.constData(), OtherUser, OtherUser) == 0;
        case Folder::NotADirectory:
            return writeFile(path, "x");
        }
        return false;
    };
    // Checked before any folder is made, so a skipped row leaves nothing half set up.
    if ((runtimeFolder == Folder::OtherUsers || cacheFolder == Folder::OtherUsers) && geteuid() != 0)
        QSKIP("Needs root to give a folder to another user");
    QVERIFY(make(runtimeFolder, runtime));
    QVERIFY(make(cacheFolder, cache));

    // Expected: the runtime folder when it is usable, else home/.cache/qz-kelvarin, existing or
    // created, with mode 0700 and owned by this user.
    const QString folder = InstanceLock::lockFolder(root, home, QStringLiteral("qz-kelvarin"));
    QCOMPARE(folder, runtimeChosen ? runtime : cache);
    if (!runtimeChosen) {
        const struct stat info = linkStatus(cache);
        QVERIFY(S_ISDIR(info.st_mode));
        // 07777 keeps the permission and setuid, setgid and sticky bits but drops the file-type
        // bits, so exactly 0700 is required.
        QCOMPARE(info.st_mode & 07777, mode_t(0700));
        QCOMPARE(info.st_uid, geteuid());
    }
    // A lock made there works.
    InstanceLock lock(LockName, folder);
    QVERIFY(!lock.anotherInstanceRunning());
    QVERIFY(lock.isLocked());
}

void tst_InstanceLock::unusableLockFolder_data()
{
    // No runtime folder; the cache folder cannot be trusted or made: no lock, and the program
    // starts anyway.
    QTest::addColumn<Folder>("cacheFolder");
    QTest::addColumn<QString>("home");

    QTest::newRow("cache folder is a link") << Folder::Link << "home";
    QTest::newRow("cache folder of another user") << Folder::OtherUsers << "home";
    QTest::newRow("cache folder is a file") << Folder::NotADirectory << "home";
    QTest::newRow("home folder missing") << Folder::Missing << "no-such-home";
    QTest::newRow("home folder relative") << Folder::Missing << "relative";
    QTest::newRow("no home folder") << Folder::Missing << "";
}

void tst_InstanceLock::unusableLockFolder()
{
    QFETCH(Folder, cacheFolder);
    QFETCH(QString, home);

    const QString root = m_dir->filePath(QStringLiteral("run-user"));
    QVERIFY(QDir().mkpath(root));
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("home/.cache"))));
    // Every row checks this same cache path, whether or not one was planted there.
    const QString cache = m_dir->filePath(QStringLiteral("home/.cache/qz-kelvarin"));
    const QString elsewhere = m_dir->filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkdir(elsewhere));
    QCOMPARE(::chmod(QFile::encodeName(elsewhere).constData(), 0700), 0);
    const QByteArray cache8 = QFile::encodeName(cache);
    switch (cacheFolder) {
    case Folder::Link:
        QVERIFY(makeSymlink(elsewhere, cache));
        break;
    case Folder::OtherUsers:
        if (geteuid() != 0)
            QSKIP("Needs root to give a folder to another user");
        QCOMPARE(::mkdir(cache8.constData(), 0700), 0);
        QCOMPARE(::chown(cache8.constData(), OtherUser, OtherUser), 0);
        break;
    case Folder::NotADirectory:
        QVERIFY(writeFile(cache, "x"));
        break;
    default:
        break;
    }
    // "relative" gives the bare relative path "home", an empty row gives a null string, and
    // "no-such-home" gives a path under m_dir that was never made.
    const QString homePath = home == QLatin1String("relative") ? QStringLiteral("home")
                             : home.isEmpty()                  ? QString()
                                                               : m_dir->filePath(home);

    // An empty result means there is no folder to lock in.
    QCOMPARE(InstanceLock::lockFolder(root, homePath, QStringLiteral("qz-kelvarin")), QString());
    // Nothing was changed through the link or in the other user's folder.
    QCOMPARE(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(QFileInfo(elsewhere).permissions() & QFileDevice::ReadOther, QFileDevice::Permissions());
}

void tst_InstanceLock::defaultPathIgnoresEnvironment_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<bool>("unset");

    QTest::newRow("XDG_RUNTIME_DIR unset") << "XDG_RUNTIME_DIR" << true;
    QTest::newRow("XDG_RUNTIME_DIR elsewhere") << "XDG_RUNTIME_DIR" << false;
    QTest::newRow("HOME elsewhere") << "HOME" << false;
    QTest::newRow("HOME unset") << "HOME" << true;
    QTest::newRow("XDG_CACHE_HOME elsewhere") << "XDG_CACHE_HOME" << false;
    QTest::newRow("TMPDIR elsewhere") << "TMPDIR" << false;
}

void tst_InstanceLock::defaultPathIgnoresEnvironment()
{
    QFETCH(QString, variable);
    QFETCH(bool, unset);

    // The user's real runtime folder when the system made one, else a folder in the cache of
    // the account's home (this binary's name stands for the program's).
    const QString runtime = QStringLiteral("/run/user/%1").arg(geteuid());
    const struct stat info = linkStatus(runtime);
    const bool realRuntime =
        S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 0777) == 0700;
    const QString expected = realRuntime
                                 ? runtime + QStringLiteral("/probe.lock")
                                 : accountHome() + QStringLiteral("/.cache/tst_instancelock/probe.lock");

    // Compared before and after the change, and once more through the constructor, so both ways
    // agree and neither follows the variable.
    QCOMPARE(InstanceLock::defaultFilePath(QStringLiteral("probe")), expected);
    const QByteArray name = variable.toLatin1();
    // cleanup restores the variable after the row.
    if (unset)
        qunsetenv(name.constData());
    else
        qputenv(name.constData(), QFile::encodeName(m_dir->path()));
    QCOMPARE(InstanceLock::defaultFilePath(QStringLiteral("probe")), expected);
    QCOMPARE(InstanceLock(QStringLiteral("probe")).fileName(), expected);
}

void tst_InstanceLock::oneInstanceWithAndWithoutRuntimeVariable_data()
{
    QTest::addColumn<bool>("firstHasVariable");

    QTest::newRow("first with XDG_RUNTIME_DIR, second without") << true;
    QTest::newRow("first without XDG_RUNTIME_DIR, second with") << false;
}

void tst_InstanceLock::oneInstanceWithAndWithoutRuntimeVariable()
{
    QFETCH(bool, firstHasVariable);

    // Two starts of the same user whose environments differ (a desktop session and a shell
    // without one): the second is refused all the same.
    QProcessEnvironment with = QProcessEnvironment::systemEnvironment();
    with.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDir.path());
    QProcessEnvironment without = QProcessEnvironment::systemEnvironment();
    without.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    // Without the variable, HOME points into the test directory, so the start finds the same lock
    // only if HOME is not used.
    without.insert(QStringLiteral("HOME"), m_dir->path());

    // probeName includes this run's pid, so a lock in the real user folder cannot clash with other
    // runs.
    const QStringList arguments{QStringLiteral("--hold-default-lock"), probeName()};
    QProcess* first = startChild(arguments, firstHasVariable ? with : without);
    QCOMPARE(nextLine(first), QStringLiteral("locked"));
    QProcess* second = startChild(arguments, firstHasVariable ? without : with);
    QCOMPARE(nextLine(second), QStringLiteral("running"));

    // Computed in the test process; the file must exist while the first child holds it and be gone
    // once endChildren closes both children's input.
    const QString path = InstanceLock::defaultFilePath(probeName());
    QVERIFY(QFileInfo::exists(path));
    endChildren();
    QVERIFY(!QFileInfo::exists(path));
}

// Looks at the arguments before QtTest sees them: the three child modes return their own exit
// code, and anything else runs the tests.
int main(int argc, char* argv[])
{
    // argc 5 adds the barrier file as argv[4].
    if ((argc == 4 || argc == 5) && qstrcmp(argv[1], "--hold-lock") == 0) {
        QCoreApplication app(argc, argv);
        // The barrier is passed before the lock is built, so all children construct InstanceLock
        // at the same moment; a child that cannot pass exits with 1 and gives no answer line.
        if (argc == 5 && !passBarrier(argv[4]))
            return 1;
        // fromLocal8Bit turns the argument bytes back into the name and directory.
        InstanceLock lock(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        return holdLock(lock);
    }
    if (argc == 3 && qstrcmp(argv[1], "--hold-default-lock") == 0) {
        QCoreApplication app(argc, argv);
        // The name-only constructor puts the lock where defaultFilePath says, as
        // defaultPathIgnoresEnvironment checks.
        InstanceLock lock(QString::fromLocal8Bit(argv[2]));
        return holdLock(lock);
    }
    // --idle needs no QCoreApplication; it only keeps a pid alive until its input closes.
    if (argc == 2 && qstrcmp(argv[1], "--idle") == 0) {
        waitForInputToClose();
        return 0;
    }

    // Test mode: QTest::qExec runs every private slot, with the _data rows and the init and
    // cleanup around each.
    QCoreApplication app(argc, argv);
    tst_InstanceLock test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_instancelock.moc"
