#pragma once

#include <QLockFile>
#include <QString>

// Keeps a second copy of the program from running beside the first, per user. The lock is a
// file held for as long as this object lives, so the owner keeps it for the whole run. A lock
// left behind by a run that crashed or was killed is taken over by the next start.
class InstanceLock
{
public:
    // The lock of the running executable: "<name>.lock" in the user's runtime directory, or,
    // where there is none, "<name>-<user>.lock" in the temporary directory.
    InstanceLock();
    // The lock "<name>.lock" in the given directory (tests use a temporary one).
    InstanceLock(const QString& name, const QString& directory);

    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock, without waiting. True only when a live instance holds it; when no lock
    // can be made at all (no such directory, no right to write there) the answer is false, so
    // that the program starts anyway.
    bool anotherInstanceRunning();
    // True while this object holds the lock.
    bool isLocked() const { return m_lock.isLocked(); }
    QString fileName() const { return m_lock.fileName(); }

    static QString defaultFilePath(const QString& name);

private:
    explicit InstanceLock(const QString& filePath);

    QLockFile m_lock;
};
