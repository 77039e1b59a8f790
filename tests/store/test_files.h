#pragma once
// Small file-system helpers shared by the store tests: a scratch folder that cleans up
// after itself, whole-file reads and writes, a raw look into SQLite files, and the ways to
// make a disk refuse writes that hold for root too (the tests run as root).
#include <sqlite3.h>

#include <cstddef>
#include <string>
#include <vector>

namespace fb::test {

// A fresh folder under the test temp directory, removed with everything in it on destruction.
class ScratchDir {
public:
    /// Creates a new, empty, uniquely named folder.
    ScratchDir();
    /// Restores write permission where a test removed it, then deletes the folder.
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    /// The folder itself.
    const std::string& path() const { return m_path; }
    /// A path for name inside the folder.
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    /// The names of the entries directly in the folder, sorted.
    std::vector<std::string> list() const;

private:
    std::string m_path;
};

/// The whole content of a file; fails the current test when it cannot be read.
std::string readFile(const std::string& path);
/// Replaces the content of a file with bytes.
void writeFile(const std::string& path, const std::string& bytes);
/// Whether anything exists at path.
bool exists(const std::string& path);

// A raw SQLite connection for building and examining files behind the store's back.
class RawDb {
public:
    /// Opens (creating) the database at path; fails the test when that is impossible.
    explicit RawDb(const std::string& path, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    /// Closes the connection.
    ~RawDb();
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    /// Runs statements that return nothing; fails the test on an error.
    void exec(const std::string& sql);
    /// The first column of the first row of a query, as text ("" when there is no row).
    std::string scalar(const std::string& sql);
    /// Leaves the write-ahead log as it is when the connection closes.
    void keepLogOnClose();
    /// The underlying handle.
    sqlite3* handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// A forked child process that reports to its parent through a pipe. The child runs body with
// the pipe's writing end and never returns from it; the parent reads the other end. A child
// still running when this goes (a failed assertion left the test early) is killed and reaped.
class ChildProcess {
public:
    /// Forks and starts body in the child; started() is false when the pipe or the fork failed.
    explicit ChildProcess(void (*body)(int reportFd, void* context), void* context);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return m_pid > 0; }
    /// The pipe's reading end; closed with this.
    int reportFd() const { return m_fd; }
    /// Kills the child with SIGKILL and waits for it; true when it was still running and that
    /// signal ended it (false, with a test failure, when it had stopped on its own).
    bool kill();
    /// Stops the child where it is (SIGSTOP) and waits until it stands still, so that its files
    /// are what a kill at this moment would leave; false when it had already ended.
    bool freeze();
    /// Lets a frozen child go on (SIGCONT).
    void thaw();

private:
    int m_pid = -1;
    int m_fd = -1;
};

/// How many committed transactions the write-ahead log at walPath holds (0 when there is no log).
int walCommitCount(const std::string& walPath);

/// Writes a file into dir until the disk is full; returns its path.
std::string fillDisk(const std::string& dir);

// Mounts made in a mount namespace of this test process's own, so that nobody outside it
// sees them: a small file system that really fills up, a file or folder that is read-only for
// root too. Undone, last first, when this goes.
class PrivateMounts {
public:
    /// Whether mounts can be made here; when not, *why says why (for GTEST_SKIP).
    static bool available(std::string* why);
    PrivateMounts() = default;
    /// Unmounts everything mounted through this.
    ~PrivateMounts();
    PrivateMounts(const PrivateMounts&) = delete;
    PrivateMounts& operator=(const PrivateMounts&) = delete;

    /// Mounts an empty file system of `bytes` on the folder dir; fails the test when it can't.
    void tmpfs(const std::string& dir, std::size_t bytes);
    /// Makes the file or folder at path read-only for everyone; fails the test when it can't.
    void readOnly(const std::string& path);
    /// Undoes the mount at path made through this.
    void undo(const std::string& path);

private:
    std::vector<std::string> m_mounted;
};

// While this lives, this process obeys file permissions as any user would, root included:
// the capabilities that override them are dropped, and given back when this goes.
class PermissionsEnforced {
public:
    PermissionsEnforced();
    ~PermissionsEnforced();
    PermissionsEnforced(const PermissionsEnforced&) = delete;
    PermissionsEnforced& operator=(const PermissionsEnforced&) = delete;
    /// Whether permissions hold now; when not, why() says why (for GTEST_SKIP).
    bool active() const { return m_why.empty(); }
    const std::string& why() const { return m_why; }

private:
    std::string m_why;
    bool m_dropped = false;
};

// While this lives, every SQLite connection opened goes through a file layer that counts how
// often SQLite sleeps waiting for a lock; everything else passes straight on.
class LockWaitCounter {
public:
    LockWaitCounter();
    ~LockWaitCounter();
    LockWaitCounter(const LockWaitCounter&) = delete;
    LockWaitCounter& operator=(const LockWaitCounter&) = delete;
    /// How many times a connection has slept since this was made.
    int waits() const;
};

}  // namespace fb::test
