#pragma once

#include <QLockFile>
#include <QString>

// Keeps a second copy of the program from running beside the first, per user. The lock is a
// QLockFile held for as long as this object lives, so the owner keeps it for the whole run. A
// lock left behind by a run that crashed or was killed is taken over by the next start, and so
// is whatever else sits at the lock's path (a file that does not read as a lock, a directory,
// a symbolic link, a named pipe) unless a live process holds it. On Linux starts at the same
// moment take turns with a flock on the lock's folder, so exactly one of them wins.
class InstanceLock
{
public:
    // The lock of the running executable in the user's lock folder (see defaultFilePath).
    InstanceLock();
    // The lock "<name>.lock" in the user's lock folder.
    explicit InstanceLock(const QString& name);
    // The lock "<name>.lock" in the given directory (tests use a temporary one).
    InstanceLock(const QString& name, const QString& directory);

    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock, without waiting for another instance. True only when a live instance
    // holds it; when no lock can be made at all (no such directory, no right to write there,
    // no lock folder for the user, another start keeping the folder for two seconds) the
    // answer is false, so that the program starts anyway.
    bool anotherInstanceRunning();
    // True while this object holds the lock.
    bool isLocked() const { return m_lock.isLocked(); }
    QString fileName() const { return m_lock.fileName(); }

    // "<name>.lock" in the user's lock folder, the same whatever the environment says. On
    // Linux lockFolder("/run/user", the home folder of the user's account entry,
    // ProgramInfo::executableName()); on Windows lockFolder(none, the user's local application
    // data, ProgramInfo::organization() "Dunmere"). Empty when the user has no usable lock
    // folder.
    static QString defaultFilePath(const QString& name);
    // The user's lock folder. On Linux "<runtimeRoot>/<uid>" when it is a directory (not a
    // link) owned by the user with mode 0700; otherwise "<home>/.cache/<folderName>", created
    // with mode 0700 when missing and used only when it is a directory (not a link) owned by
    // the user, whose mode is then set to 0700. On Windows "<home>/<folderName>", created when
    // missing. Empty when none can be had.
    static QString lockFolder(const QString& runtimeRoot, const QString& home, const QString& folderName);

private:
    struct FilePath
    {
        QString path;
    };
    explicit InstanceLock(FilePath filePath);

    QLockFile m_lock;
};
