/*
 * Gives store tests their footing: scratch folders, raw SQLite access, a killable child process,
 * and ways to make writes fail even for root. Most helpers tie a change in the system to an
 * object's lifetime, so the destructor puts back what the constructor or a method altered. Trouble
 * is mostly reported with ADD_FAILURE, which marks the test failed but lets it run on, so callers
 * still get a return value. The mount namespace and the counting VFS are process-wide state held
 * in statics, not in the objects.
 */
#include "test_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fb::test {
namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
    std::string pattern = (fs::path(testing::TempDir()) / "fishbone-store-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy of the
    // pattern.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    m_path = buffer.data();
}

ScratchDir::~ScratchDir() {
    std::error_code error;
    ::chmod(m_path.c_str(), 0700);
    // A folder is visited before the iterator descends into it, so its mode is opened up in time
    // for the next increment to list it.
    for (auto it = fs::recursive_directory_iterator(m_path, error); !error && it != fs::end(it);
         it.increment(error)) {
        ::chmod(it->path().c_str(), it->is_directory() ? 0700 : 0600);
    }
    fs::remove_all(m_path, error);
}

std::vector<std::string> ScratchDir::list() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_path)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order; sorting lets tests compare the list directly.
    std::sort(names.begin(), names.end());
    return names;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    std::ostringstream bytes;
    // For an empty file this insertion sets failbit on bytes, which does no harm: str() still
    // gives an empty string.
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) ADD_FAILURE() << "cannot write " << path;
}

bool exists(const std::string& path) {
    struct stat info;
    // lstat doesn't follow links, so a dangling symbolic link counts as existing.
    return ::lstat(path.c_str(), &info) == 0;
}

RawDb::RawDb(const std::string& path, int flags) {
    // SQLite normally hands back a handle even when opening fails. The message is read from it,
    // and the destructor still has to close it.
    if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(m_db);
    }
}

RawDb::~RawDb() { sqlite3_close(m_db); }

void RawDb::exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << (error ? error : "?");
    }
    sqlite3_free(error);
}

std::string RawDb::scalar(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(m_db);
    } else if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr) {
        // The text belongs to the statement, so it is copied before finalize. An SQL NULL comes
        // back as a null pointer and leaves the result empty.
        result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    return result;
}

// Without this, closing the last connection checkpoints the log into the database and deletes it.
void RawDb::keepLogOnClose() { sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

namespace {
// Needs at + 4 <= bytes.size(). The cast to uint8_t stops bytes of 0x80 and above from being
// sign-extended. Bytes 00 00 10 00 give 4096.
std::uint32_t bigEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | std::uint8_t(bytes[at + i]);
    return value;
}
}  // namespace

int walCommitCount(const std::string& walPath) {
    if (!exists(walPath)) return 0;
    // The log is a 32-byte header then frames of a 24-byte header and one page. A frame
    // whose "database size" field is non-zero ends a transaction; frames from an older
    // generation of the log carry different salts and are not counted.
    const std::string wal = readFile(walPath);
    constexpr std::size_t kHeader = 32, kFrameHeader = 24;
    if (wal.size() < kHeader) return 0;
    const std::uint32_t pageSize = bigEndian32(wal, 8);
    const std::uint32_t salt1 = bigEndian32(wal, 16), salt2 = bigEndian32(wal, 20);
    int commits = 0;
    const std::size_t frameSize = kFrameHeader + pageSize;
    // With 4096-byte pages a frame takes 4120 bytes, so three frames make a log of 32 + 3 * 4120 =
    // 12392 bytes. If their size fields are 0, 0 and 5, the count is 1. A frame cut short at the
    // end fails the bound and is left out.
    for (std::size_t at = kHeader; at + frameSize <= wal.size(); at += frameSize) {
        // A restarted log is overwritten from the front, so the first frame with other salts marks
        // the end of the current generation.
        if (bigEndian32(wal, at + 8) != salt1 || bigEndian32(wal, at + 12) != salt2) break;
        if (bigEndian32(wal, at + 4) != 0) ++commits;
    }
    return commits;
}

ChildProcess::ChildProcess(void (*body)(int reportFd, void* context), void* context) {
    int fds[2];
    if (::pipe(fds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return;
    }
    std::fflush(nullptr);  // nothing buffered is written twice
    pid_t pid = ::fork();
    // The child leaves through _exit, so exit handlers and static destructors inherited from the
    // parent don't run a second time.
    if (pid == 0) {
        ::close(fds[0]);
        body(fds[1], context);
        ::_exit(99);  // the body must not return
    }
    ::close(fds[1]);
    // With the parent's writing end closed, reading here reports end of file once the child is
    // gone, instead of blocking forever.
    m_fd = fds[0];
    if (pid < 0) ADD_FAILURE() << "fork failed";
    m_pid = pid;
}

ChildProcess::~ChildProcess() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    if (m_fd >= 0) ::close(m_fd);
}

bool ChildProcess::kill() {
    if (m_pid <= 0) return false;
    const pid_t pid = m_pid;
    // Cleared before reaping so that the destructor can't signal a process number the system may
    // have reused.
    m_pid = -1;
    int status = 0;
    if (::kill(pid, SIGKILL) != 0 || ::waitpid(pid, &status, 0) != pid) {
        ADD_FAILURE() << "the child could not be killed and reaped";
        return false;
    }
    // A child that has ended but isn't reaped still accepts signals, so the kill above succeeds
    // for it too; the wait status tells the two cases apart.
    if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
        ADD_FAILURE() << "the child stopped on its own with status " << status;
        return false;
    }
    return true;
}

bool ChildProcess::freeze() {
    if (m_pid <= 0 || ::kill(m_pid, SIGSTOP) != 0) return false;
    int status = 0;
    pid_t got;
    do {
        // WUNTRACED makes waitpid return for a stopped child as well as for an ended one.
        got = ::waitpid(m_pid, &status, WUNTRACED);
    } while (got < 0 && errno == EINTR);
    if (got == m_pid && WIFSTOPPED(status)) return true;
    if (got == m_pid) m_pid = -1;  // it had ended, and is reaped now
    return false;
}

void ChildProcess::thaw() {
    if (m_pid > 0) ::kill(m_pid, SIGCONT);
}

std::string fillDisk(const std::string& dir) {
    const std::string path = dir + "/filler";
    int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_APPEND, 0600);
    if (fd < 0) {
        ADD_FAILURE() << "cannot create " << path << ": " << std::strerror(errno);
        return path;
    }
    // Big writes first, then ever smaller ones, so that not a byte is left.
    constexpr std::size_t kMostOnPurpose = 64u << 20;  // a real disk this is not
    const std::string chunk(65536, 'f');
    std::size_t written = 0;
    // Each size is repeated until a write fails, then halved: 65536, 32768, down to 1, where
    // halving gives 0 and ends the loop. The 64 MiB cap is reached after 1024 full chunks.
    for (std::size_t size = chunk.size(); size > 0 && written < kMostOnPurpose; size /= 2) {
        while (written < kMostOnPurpose) {
            ssize_t n = ::write(fd, chunk.data(), size);
            if (n <= 0) break;
            written += std::size_t(n);
        }
    }
    ::close(fd);
    if (written >= kMostOnPurpose) ADD_FAILURE() << dir << " is not a small disk";
    return path;
}

namespace {
// Entering the process's own mount namespace happens once; every later mount is made in it.
bool enterPrivateMountNamespace(std::string* why) {
    // The static initialiser runs once, and its outcome, failure included, is what later calls
    // report.
    static const std::string reason = [] {
        if (::unshare(CLONE_NEWNS) != 0)
            return std::string("no mount namespace of our own (unshare: ") + std::strerror(errno) + ")";
        // Nothing mounted from here on may reach the rest of the system.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("the mounts can't be made private: ") + std::strerror(errno);
        return std::string();
    }();
    if (why != nullptr) *why = reason;
    return reason.empty();
}
}  // namespace

// More than a query: the first call already enters the namespace, and nothing here leaves it
// again.
bool PrivateMounts::available(std::string* why) { return enterPrivateMountNamespace(why); }

PrivateMounts::~PrivateMounts() {
    // A later mount may lie on or inside an earlier one, hence the reverse order. MNT_DETACH
    // detaches a mount even while files on it are open.
    for (auto it = m_mounted.rbegin(); it != m_mounted.rend(); ++it) ::umount2(it->c_str(), MNT_DETACH);
}

void PrivateMounts::tmpfs(const std::string& dir, std::size_t bytes) {
    std::string why;
    if (!enterPrivateMountNamespace(&why)) {
        ADD_FAILURE() << why;
        return;
    }
    ::mkdir(dir.c_str(), 0700);
    // A size of 1048576 gives "size=1048576,mode=0700". The folder may already exist, so mkdir's
    // result is ignored; if it is missing, mount reports that.
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (::mount("fishbone-test", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        ADD_FAILURE() << "cannot mount a file system on " << dir << ": " << std::strerror(errno);
        return;
    }
    m_mounted.push_back(dir);
}

void PrivateMounts::readOnly(const std::string& path) {
    std::string why;
    if (!enterPrivateMountNamespace(&why)) {
        ADD_FAILURE() << why;
        return;
    }
    // Binding the path onto itself gives it a mount of its own, so read-only can apply to it
    // without touching the rest of the file system.
    if (::mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        ADD_FAILURE() << "cannot bind " << path << ": " << std::strerror(errno);
        return;
    }
    // Recorded before the remount, so the bind is undone even if that step fails. The remount is
    // separate because the first bind call ignores MS_RDONLY.
    m_mounted.push_back(path);
    if (::mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        ADD_FAILURE() << "cannot make " << path << " read-only: " << std::strerror(errno);
}

void PrivateMounts::undo(const std::string& path) {
    // Searching from the back picks the newest mount when one path was mounted twice.
    auto it = std::find(m_mounted.rbegin(), m_mounted.rend(), path);
    if (it == m_mounted.rend()) {
        ADD_FAILURE() << path << " was not mounted here";
        return;
    }
    if (::umount2(path.c_str(), MNT_DETACH) != 0) ADD_FAILURE() << "cannot unmount " << path;
    // Turns the reverse iterator into a forward one to the same element: in {a, b, a}, the last a
    // is found and index 2 is erased.
    m_mounted.erase(std::next(it).base());
}

namespace {
// The capabilities that let root ignore a file's permissions.
constexpr std::uint32_t kOverrides =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

/// Raises or lowers the overriding capabilities in this thread's effective set.
bool setOverrides(bool on, std::string* why) {
    // Process number 0 means the calling thread. Version 3 passes two 32-bit halves; the three
    // overrides are bits 1 to 3, so data[0] holds them.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0) {
        *why = std::string("capget: ") + std::strerror(errno);
        return false;
    }
    // Lowering leaves the permitted set alone, which is what allows raising them again later.
    // Raising is masked by that set because the kernel refuses effective capabilities outside it.
    data[0].effective =
        on ? data[0].effective | (data[0].permitted & kOverrides) : data[0].effective & ~kOverrides;
    if (::syscall(SYS_capset, &header, data) != 0) {
        *why = std::string("capset: ") + std::strerror(errno);
        return false;
    }
    return true;
}
}  // namespace

PermissionsEnforced::PermissionsEnforced() {
    if (::geteuid() != 0) return;  // permissions hold already
    if (!setOverrides(false, &m_why)) {
        m_why =
            "running as root and the capabilities that ignore permissions can't be dropped (" + m_why + ")";
        return;
    }
    // Makes the destructor raise capabilities only if they were lowered here.
    m_dropped = true;
}

PermissionsEnforced::~PermissionsEnforced() {
    std::string why;
    if (m_dropped && !setOverrides(true, &why)) ADD_FAILURE() << "capabilities not restored: " << why;
}

namespace {
sqlite3_vfs* g_plainVfs = nullptr;
// SQLite keeps a pointer to a registered VFS rather than a copy, so it has to outlive the
// registration.
sqlite3_vfs g_countingVfs;
std::atomic<int> g_lockWaits{0};

int countingSleep(sqlite3_vfs*, int microseconds) {
    ++g_lockWaits;
    // Passes the plain VFS, not the one received, so the original method sees its own object.
    return g_plainVfs->xSleep(g_plainVfs, microseconds);
}
}  // namespace

LockWaitCounter::LockWaitCounter() {
    // Only one counter may live at a time: a second would find the first as the default, and
    // countingSleep would then call itself without end.
    g_plainVfs = sqlite3_vfs_find(nullptr);
    // Copying the struct keeps the default's other methods, so just the sleep is intercepted.
    g_countingVfs = *g_plainVfs;
    g_countingVfs.zName = "fishbone-lock-wait-counter";
    g_countingVfs.pNext = nullptr;
    g_countingVfs.xSleep = countingSleep;
    g_lockWaits = 0;
    // The 1 makes it the default for connections opened from now on; those already open keep the
    // VFS they started with.
    if (sqlite3_vfs_register(&g_countingVfs, 1) != SQLITE_OK) ADD_FAILURE() << "cannot register the counter";
}

LockWaitCounter::~LockWaitCounter() {
    sqlite3_vfs_unregister(&g_countingVfs);
    // Registering the plain VFS again with 1 makes it the default once more.
    sqlite3_vfs_register(g_plainVfs, 1);
}

int LockWaitCounter::waits() const { return g_lockWaits; }

}  // namespace fb::test
