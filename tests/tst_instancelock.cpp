#include "shell/InstanceLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <memory>
#include <pwd.h>
#include <unistd.h>

// The test binary doubles as the program under test: run with "--hold-lock <name> <directory>"
// it takes the lock like a starting instance, prints "locked", "running" or "unlocked" and,
// when it holds the lock, keeps it until killed. With "--idle" it only waits. Both modes end
// when their standard input closes, so no child outlives the test.

namespace {

const QString kName = QStringLiteral("qz-kelvarin");

void waitForInputToClose()
{
    while (std::fgetc(stdin) != EOF) {
    }
}

int holdLock(const QString& name, const QString& directory)
{
    InstanceLock lock(name, directory);
    const bool running = lock.anotherInstanceRunning();
    std::puts(running ? "running" : lock.isLocked() ? "locked" : "unlocked");
    std::fflush(stdout);
    if (lock.isLocked())
        waitForInputToClose();
    return 0;
}

QString userName()
{
    const passwd* entry = getpwuid(geteuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

// A lock file as a run of the program with the given process id leaves it behind.
bool writeLockFile(const QString& path, qint64 pid)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QString contents =
        QStringLiteral("%1\n%2\n%3\n")
            .arg(pid)
            .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName(), QSysInfo::machineHostName());
    return file.write(contents.toUtf8()) > 0;
}

} // namespace

class tst_InstanceLock : public QObject
{
    Q_OBJECT

public:
    enum class Holder
    {
        KilledInstance,
        OtherProgram,
        ThisProcessId,
        LiveInstance
    };
    Q_ENUM(Holder)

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
    void simultaneousStarts_data();
    void simultaneousStarts();
    void noLockPossible_data();
    void noLockPossible();
    void otherUsersLockFile();
    void defaultLocation_data();
    void defaultLocation();

private:
    // Starts a child of this binary with the given arguments.
    QProcess* startChild(const QStringList& arguments);
    // The child's first line of output.
    QString firstLine(QProcess* child);
    qint64 deadProcessId();

    QTemporaryDir m_runtimeDir;
    std::unique_ptr<QTemporaryDir> m_dir;
    QList<QProcess*> m_children;
    QByteArray m_tmpDir;
};

void tst_InstanceLock::initTestCase()
{
    QVERIFY(m_runtimeDir.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtimeDir.path()));
    m_tmpDir = qgetenv("TMPDIR");
}

void tst_InstanceLock::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_InstanceLock::cleanup()
{
    for (QProcess* child : std::as_const(m_children)) {
        child->kill();
        child->waitForFinished();
        delete child;
    }
    m_children.clear();
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtimeDir.path()));
    if (m_tmpDir.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_tmpDir);
}

QProcess* tst_InstanceLock::startChild(const QStringList& arguments)
{
    auto* child = new QProcess;
    m_children.append(child);
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child->start(QCoreApplication::applicationFilePath(), arguments);
    return child;
}

QString tst_InstanceLock::firstLine(QProcess* child)
{
    while (!child->canReadLine()) {
        if (!child->waitForReadyRead(60000))
            return QStringLiteral("no answer");
    }
    return QString::fromUtf8(child->readLine()).trimmed();
}

qint64 tst_InstanceLock::deadProcessId()
{
    QProcess* child = startChild({QStringLiteral("--idle")});
    if (!child->waitForStarted())
        return 0;
    const qint64 pid = child->processId();
    child->kill();
    child->waitForFinished();
    return pid;
}

void tst_InstanceLock::secondLock_data()
{
    QTest::addColumn<QString>("secondName");
    QTest::addColumn<bool>("secondInOtherDirectory");
    QTest::addColumn<bool>("running");

    QTest::newRow("same name, same directory") << kName << false << true;
    QTest::newRow("other name") << QStringLiteral("qz-kelvarin-copy") << false << false;
    QTest::newRow("other directory") << kName << true << false;
}

void tst_InstanceLock::secondLock()
{
    QFETCH(QString, secondName);
    QFETCH(bool, secondInOtherDirectory);
    QFETCH(bool, running);

    QTemporaryDir otherDir;
    QVERIFY(otherDir.isValid());

    InstanceLock first(kName, m_dir->path());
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
        InstanceLock first(kName, m_dir->path());
        QVERIFY(!first.anotherInstanceRunning());
        path = first.fileName();
        QVERIFY(QFileInfo::exists(path));
    }
    QVERIFY(!QFileInfo::exists(path));

    InstanceLock next(kName, m_dir->path());
    QVERIFY(!next.anotherInstanceRunning());
    QVERIFY(next.isLocked());
}

void tst_InstanceLock::killedInstanceIsTakenOver()
{
    QProcess* instance = startChild({QStringLiteral("--hold-lock"), kName, m_dir->path()});
    QCOMPARE(firstLine(instance), QStringLiteral("locked"));

    {
        InstanceLock whileAlive(kName, m_dir->path());
        QVERIFY(whileAlive.anotherInstanceRunning());
        QVERIFY(!whileAlive.isLocked());
    }

    instance->kill(); // SIGKILL: the lock file stays behind
    QVERIFY(instance->waitForFinished());
    QVERIFY(QFileInfo::exists(QDir(m_dir->path()).filePath(kName + QStringLiteral(".lock"))));

    InstanceLock next(kName, m_dir->path());
    QVERIFY(!next.anotherInstanceRunning());
    QVERIFY(next.isLocked());
    qint64 pid = 0;
    QVERIFY(QLockFile(next.fileName()).getLockInfo(&pid, nullptr, nullptr));
    QCOMPARE(pid, QCoreApplication::applicationPid());
}

void tst_InstanceLock::leftoverLockFile_data()
{
    QTest::addColumn<Holder>("holder");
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

    const QString path = QDir(m_dir->path()).filePath(kName + QStringLiteral(".lock"));
    QVERIFY(writeLockFile(path, pid));
    if (ageHours > 0) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600 * ageHours),
                                 QFileDevice::FileModificationTime));
    }

    InstanceLock lock(kName, m_dir->path());
    QCOMPARE(lock.anotherInstanceRunning(), running);
    QCOMPARE(lock.isLocked(), !running);
}

void tst_InstanceLock::simultaneousStarts_data()
{
    QTest::addColumn<bool>("staleLockLeft");

    QTest::newRow("no lock left behind") << false;
    QTest::newRow("stale lock left behind") << true;
}

void tst_InstanceLock::simultaneousStarts()
{
    QFETCH(bool, staleLockLeft);

    if (staleLockLeft)
        QVERIFY(
            writeLockFile(QDir(m_dir->path()).filePath(kName + QStringLiteral(".lock")), deadProcessId()));

    QList<QProcess*> starts;
    for (int i = 0; i < 4; ++i)
        starts.append(startChild({QStringLiteral("--hold-lock"), kName, m_dir->path()}));

    QStringList answers;
    for (QProcess* start : std::as_const(starts))
        answers.append(firstLine(start));
    QCOMPARE(answers.count(QStringLiteral("locked")), 1);
    QCOMPARE(answers.count(QStringLiteral("running")), 3);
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

    const QString directory = QDir(m_dir->path()).filePath(QStringLiteral("locks"));
    if (fileInPlace) {
        QFile file(directory);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    InstanceLock lock(kName, directory);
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
    const QString path = QDir(m_dir->path()).filePath(kName + QStringLiteral(".lock"));
    QVERIFY(writeLockFile(path, idle->processId()));
    QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);

    InstanceLock lock(kName, m_dir->path());
    QVERIFY(!lock.anotherInstanceRunning());
}

void tst_InstanceLock::defaultLocation_data()
{
    QTest::addColumn<bool>("runtimeDirectoryUsable");

    QTest::newRow("per-user runtime directory") << true;
    QTest::newRow("no usable runtime directory") << false;
}

void tst_InstanceLock::defaultLocation()
{
    QFETCH(bool, runtimeDirectoryUsable);

    QString expected;
    if (runtimeDirectoryUsable) {
        expected = QDir(m_runtimeDir.path()).filePath(QStringLiteral("tst_instancelock.lock"));
    } else {
        // Without XDG_RUNTIME_DIR the runtime directory is <temp>/runtime-<user>; a file there
        // leaves the temporary directory itself.
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(m_dir->path()));
        QFile blocker(QDir(m_dir->path()).filePath(QStringLiteral("runtime-") + userName()));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        expected = QDir(m_dir->path()).filePath(QStringLiteral("tst_instancelock-%1.lock").arg(userName()));
    }

    InstanceLock lock;
    QCOMPARE(lock.fileName(), expected);
    QVERIFY(!lock.anotherInstanceRunning());
    QVERIFY(QFileInfo::exists(expected));

    InstanceLock second;
    QVERIFY(second.anotherInstanceRunning());
}

int main(int argc, char* argv[])
{
    if (argc == 4 && qstrcmp(argv[1], "--hold-lock") == 0) {
        QCoreApplication app(argc, argv);
        return holdLock(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    if (argc == 2 && qstrcmp(argv[1], "--idle") == 0) {
        waitForInputToClose();
        return 0;
    }

    QCoreApplication app(argc, argv);
    tst_InstanceLock test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_instancelock.moc"
