// The instance lock on Windows: a lock file in the user's local application data, which a
// running copy keeps open for its whole run. Other copies of the program are this test
// executable started again as a child (see main): "--hold <directory> <name>" tries the lock
// in the directory, prints "locked", "running" or "unlocked", and keeps a lock it got until
// its standard input closes. With "--wait" before the other arguments it first prints "ready"
// and waits for a line on its standard input, so that several children can start together.

#include "shell/InstanceLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstring>
#include <memory>

#include <qt_windows.h>
#include <shlobj.h>

namespace {

const QString kName = QStringLiteral("qz-kelvarin");
constexpr int kWaitMs = 60000;

void say(const char* text)
{
    std::puts(text);
    std::fflush(stdout);
}

int holdLock(bool waitFirst, const QString& directory, const QString& name)
{
    if (waitFirst) {
        say("ready");
        char line[16];
        if (!std::fgets(line, sizeof line, stdin))
            return 1;
    }
    InstanceLock lock(name, directory);
    const bool running = lock.anotherInstanceRunning();
    say(running ? "running" : lock.isLocked() ? "locked" : "unlocked");
    if (lock.isLocked())
        while (std::fgetc(stdin) != EOF) {
        }
    return 0;
}

// A lock file as a run of the program with the given process id leaves it behind.
QByteArray lockRecord(qint64 pid, const QString& program)
{
    return QStringLiteral("%1\n%2\n%3\n").arg(pid).arg(program, QSysInfo::machineHostName()).toUtf8();
}

bool writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size();
}

QString knownFolder(REFKNOWNFOLDERID id)
{
    PWSTR path = nullptr;
    QString result;
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path)))
        result = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    CoTaskMemFree(path);
    return result;
}

} // namespace

class tst_InstanceLockWindows : public QObject
{
    Q_OBJECT

public:
    enum class Leftover
    {
        EmptyFile,
        Garbage,
        ProcessIdCutShort,
        KilledInstancesRecord,
        ThisProcessesRecord,
        EmptyDirectory,
        DirectoryWithFiles
    };
    Q_ENUM(Leftover)

private slots:
    void init();
    void cleanup();

    void secondCopyIsRefused();
    void releasedLockIsFree();
    void killedInstanceIsTakenOver();
    void leftover_data();
    void leftover();
    void simultaneousStarts();
    void noFolderStartsWithoutLock();
    void lockFolder_data();
    void lockFolder();
    void defaultPathIsInLocalAppData();

private:
    // Starts a child copy; it answers on its standard output.
    QProcess* startChild(const QStringList& arguments);
    // The child's next line of output, or an empty text after the wait.
    static QString nextLine(QProcess* child);
    QString lockPath() const { return QDir(m_dir->path()).filePath(kName + QStringLiteral(".lock")); }

    std::unique_ptr<QTemporaryDir> m_dir;
    QList<QProcess*> m_children;
};

void tst_InstanceLockWindows::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_InstanceLockWindows::cleanup()
{
    for (QProcess* child : std::as_const(m_children)) {
        child->closeWriteChannel();
        if (!child->waitForFinished(10000))
            child->kill();
        child->waitForFinished(5000);
        delete child;
    }
    m_children.clear();
    m_dir.reset();
}

QProcess* tst_InstanceLockWindows::startChild(const QStringList& arguments)
{
    auto* child = new QProcess;
    m_children.append(child);
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child->start(QCoreApplication::applicationFilePath(), arguments);
    return child;
}

QString tst_InstanceLockWindows::nextLine(QProcess* child)
{
    QDeadlineTimer deadline(kWaitMs);
    while (!child->canReadLine() && !deadline.hasExpired() &&
           (child->state() != QProcess::NotRunning || child->bytesAvailable() > 0))
        child->waitForReadyRead(100);
    return QString::fromLocal8Bit(child->readLine()).trimmed();
}

void tst_InstanceLockWindows::secondCopyIsRefused()
{
    QProcess* first = startChild({QStringLiteral("--hold"), m_dir->path(), kName});
    QCOMPARE(nextLine(first), QStringLiteral("locked"));
    const QByteArray record = [this] {
        QFile file(lockPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QVERIFY2(record.startsWith(QByteArray::number(first->processId()) + '\n'), record.constData());

    // This process and another child are refused; the holder's file stays as it was.
    InstanceLock second(kName, m_dir->path());
    QVERIFY(second.anotherInstanceRunning());
    QVERIFY(!second.isLocked());
    QCOMPARE(nextLine(startChild({QStringLiteral("--hold"), m_dir->path(), kName})),
             QStringLiteral("running"));
    QFile file(lockPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), record);

    // A program of another name has a lock of its own.
    InstanceLock other(QStringLiteral("qz-kelvarin-copy"), m_dir->path());
    QVERIFY(!other.anotherInstanceRunning());
    QVERIFY(other.isLocked());
}

void tst_InstanceLockWindows::releasedLockIsFree()
{
    QProcess* first = startChild({QStringLiteral("--hold"), m_dir->path(), kName});
    QCOMPARE(nextLine(first), QStringLiteral("locked"));
    first->closeWriteChannel();
    QVERIFY(first->waitForFinished(kWaitMs));
    QVERIFY(!QFileInfo::exists(lockPath()));

    InstanceLock next(kName, m_dir->path());
    QVERIFY(!next.anotherInstanceRunning());
    QVERIFY(next.isLocked());
}

void tst_InstanceLockWindows::killedInstanceIsTakenOver()
{
    QProcess* first = startChild({QStringLiteral("--hold"), m_dir->path(), kName});
    QCOMPARE(nextLine(first), QStringLiteral("locked"));
    first->kill();
    QVERIFY(first->waitForFinished(kWaitMs));
    // The killed copy leaves its file behind, naming a process that is gone.
    QVERIFY(QFileInfo::exists(lockPath()));

    InstanceLock next(kName, m_dir->path());
    QVERIFY(!next.anotherInstanceRunning());
    QVERIFY(next.isLocked());
    QFile file(lockPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
}

void tst_InstanceLockWindows::leftover_data()
{
    QTest::addColumn<Leftover>("leftover");

    // What a crash, a full disk or a hand can leave at the lock's path, held by nobody. Each is
    // taken over: none may keep the program from starting for ever.
    QTest::newRow("empty file") << Leftover::EmptyFile;
    QTest::newRow("garbage") << Leftover::Garbage;
    QTest::newRow("process id cut short") << Leftover::ProcessIdCutShort;
    QTest::newRow("record of a killed instance") << Leftover::KilledInstancesRecord;
    // an earlier run that had this very process id
    QTest::newRow("record naming this process") << Leftover::ThisProcessesRecord;
    QTest::newRow("empty directory") << Leftover::EmptyDirectory;
    QTest::newRow("directory with files") << Leftover::DirectoryWithFiles;
}

void tst_InstanceLockWindows::leftover()
{
    QFETCH(Leftover, leftover);

    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    switch (leftover) {
    case Leftover::EmptyFile:
        QVERIFY(writeFile(lockPath(), QByteArray()));
        break;
    case Leftover::Garbage:
        QVERIFY(writeFile(lockPath(), QByteArray("\x01\xFFnot a lock\n\n\n")));
        break;
    case Leftover::ProcessIdCutShort:
        QVERIFY(writeFile(lockPath(), QByteArray("12")));
        break;
    case Leftover::KilledInstancesRecord: {
        QProcess* child = startChild({QStringLiteral("--hold"), m_dir->path(), QStringLiteral("other")});
        QCOMPARE(nextLine(child), QStringLiteral("locked"));
        const qint64 pid = child->processId();
        child->kill();
        QVERIFY(child->waitForFinished(kWaitMs));
        QVERIFY(writeFile(lockPath(), lockRecord(pid, program)));
        break;
    }
    case Leftover::ThisProcessesRecord:
        QVERIFY(writeFile(lockPath(), lockRecord(QCoreApplication::applicationPid(), program)));
        break;
    case Leftover::EmptyDirectory:
        QVERIFY(QDir().mkdir(lockPath()));
        break;
    case Leftover::DirectoryWithFiles:
        QVERIFY(QDir().mkdir(lockPath()));
        QVERIFY(writeFile(QDir(lockPath()).filePath(QStringLiteral("keep.txt")), "kept"));
        break;
    }

    InstanceLock lock(kName, m_dir->path());
    QVERIFY(!lock.anotherInstanceRunning());
    QVERIFY(lock.isLocked());
    QVERIFY(QFileInfo(lockPath()).isFile());

    if (leftover == Leftover::DirectoryWithFiles) {
        // Moved aside with what it held.
        const QStringList moved =
            QDir(m_dir->path())
                .entryList({kName + QStringLiteral(".lock.moved-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(moved.size(), 1);
        QFile kept(QDir(m_dir->path()).filePath(moved.first() + QStringLiteral("/keep.txt")));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("kept"));
    }

    // And the copy now holding it refuses the next.
    QCOMPARE(nextLine(startChild({QStringLiteral("--hold"), m_dir->path(), kName})),
             QStringLiteral("running"));
}

void tst_InstanceLockWindows::simultaneousStarts()
{
    constexpr int copies = 6;
    QList<QProcess*> children;
    for (int i = 0; i < copies; ++i)
        children.append(
            startChild({QStringLiteral("--hold"), QStringLiteral("--wait"), m_dir->path(), kName}));
    for (QProcess* child : std::as_const(children))
        QCOMPARE(nextLine(child), QStringLiteral("ready"));
    for (QProcess* child : std::as_const(children))
        child->write("go\n");

    QStringList answers;
    for (QProcess* child : std::as_const(children))
        answers.append(nextLine(child));
    QCOMPARE(answers.count(QStringLiteral("locked")), 1);
    QCOMPARE(answers.count(QStringLiteral("running")), copies - 1);
}

void tst_InstanceLockWindows::noFolderStartsWithoutLock()
{
    // No lock can be made: the program starts anyway.
    InstanceLock lock(kName, m_dir->filePath(QStringLiteral("missing")));
    QVERIFY(!lock.anotherInstanceRunning());
    QVERIFY(!lock.isLocked());
}

void tst_InstanceLockWindows::lockFolder_data()
{
    QTest::addColumn<QString>("home");
    QTest::addColumn<bool>("usable");

    QTest::newRow("folder to be made") << QStringLiteral("<dir>") << true;
    QTest::newRow("folder already there") << QStringLiteral("<dir>/existing") << true;
    QTest::newRow("no home") << QString() << false;
    QTest::newRow("relative home") << QStringLiteral("relative") << false;
    QTest::newRow("file in the folder's place") << QStringLiteral("<dir>/blocked") << false;
}

void tst_InstanceLockWindows::lockFolder()
{
    QFETCH(QString, home);
    QFETCH(bool, usable);

    home.replace(QStringLiteral("<dir>"), m_dir->path());
    if (home.endsWith(QStringLiteral("/existing")))
        QVERIFY(QDir().mkpath(home + QStringLiteral("/Dunmere")));
    if (home.endsWith(QStringLiteral("/blocked"))) {
        QVERIFY(QDir().mkpath(home));
        QVERIFY(writeFile(home + QStringLiteral("/Dunmere"), "a file"));
    }

    const QString folder = InstanceLock::lockFolder(QString(), home, QStringLiteral("Dunmere"));
    if (usable) {
        QCOMPARE(folder, home + QStringLiteral("/Dunmere"));
        QVERIFY(QFileInfo(folder).isDir());
    } else {
        QCOMPARE(folder, QString());
    }
}

void tst_InstanceLockWindows::defaultPathIsInLocalAppData()
{
    const QString localAppData = knownFolder(FOLDERID_LocalAppData);
    QVERIFY(!localAppData.isEmpty());
    const QString expected = localAppData + QStringLiteral("/Dunmere/probe.lock");
    QCOMPARE(InstanceLock::defaultFilePath(QStringLiteral("probe")), expected);
    QVERIFY(QFileInfo(localAppData + QStringLiteral("/Dunmere")).isDir());

    // The environment does not move it: every start of this user finds the same file.
    const QByteArray localAppDataVariable = qgetenv("LOCALAPPDATA");
    const QByteArray tempVariable = qgetenv("TEMP");
    qputenv("LOCALAPPDATA", QFile::encodeName(m_dir->path()));
    qputenv("TEMP", QFile::encodeName(m_dir->path()));
    const QString moved = InstanceLock::defaultFilePath(QStringLiteral("probe"));
    qputenv("LOCALAPPDATA", localAppDataVariable);
    qputenv("TEMP", tempVariable);
    QCOMPARE(moved, expected);
}

int main(int argc, char* argv[])
{
    if (argc >= 2 && std::strcmp(argv[1], "--hold") == 0) {
        QCoreApplication app(argc, argv);
        const bool waitFirst = argc == 5 && std::strcmp(argv[2], "--wait") == 0;
        if (argc != (waitFirst ? 5 : 4))
            return 2;
        return holdLock(waitFirst, QString::fromLocal8Bit(argv[waitFirst ? 3 : 2]),
                        QString::fromLocal8Bit(argv[waitFirst ? 4 : 3]));
    }
    QCoreApplication app(argc, argv);
    tst_InstanceLockWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_instancelock_windows.moc"
