#pragma once

#include <QDir>
#include <QProcess>
#include <QStringList>
#include <sys/mount.h>

// A FUSE file system of our own (stuck_fs, dying_fs) mounted for a test or a
// benchmark, in the caller's private mount namespace.

namespace suite::testing {

/// The environment of a child process of a test. Under AddressSanitizer,
/// LeakSanitizer stops every thread at exit to scan it; a thread waiting on a
/// dead file system cannot be stopped, so the leak check would hang the very
/// exit the tests check. The children run without it.
inline QProcessEnvironment ChildEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
    return environment;
}

/// `program` with `arguments` (the mount point last) mounted for the life of
/// this object. Its teardown releases the blocked requests, unmounts lazily
/// and ends the file system's process whatever state it is in.
class FuseMount {
public:
    static constexpr int kCeilingMs = 10000;

    FuseMount(const QString& program, const QStringList& arguments) : mountPoint_(arguments.last())
    {
        QDir().mkpath(mountPoint_);
        process_.setProcessEnvironment(ChildEnvironment());
        process_.start(program, arguments);
        mounted_ = process_.waitForReadyRead(kCeilingMs) && process_.readLine().trimmed() == "mounted";
    }
    FuseMount(const FuseMount&) = delete;
    FuseMount& operator=(const FuseMount&) = delete;

    ~FuseMount()
    {
        process_.closeWriteChannel();  // the flag its blocked requests wait on
        umount2(qPrintable(mountPoint_), MNT_DETACH);
        process_.terminate();
        if (!process_.waitForFinished(kCeilingMs)) {
            process_.kill();
            process_.waitForFinished(kCeilingMs);
        }
    }

    bool Mounted() const { return mounted_; }

    /// dying_fs: the server goes away; returns once nothing is answered any more.
    void Die()
    {
        process_.write("die\n");
        process_.waitForReadyRead(kCeilingMs);  // "dead"
        process_.readLine();
    }

private:
    QString mountPoint_;
    QProcess process_;
    bool mounted_ = false;
};

}  // namespace suite::testing
