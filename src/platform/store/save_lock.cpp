#include "platform/store/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/store/store.h"

namespace fb {
namespace {

/// What the player is told when the lock file can't be opened or locked.
[[noreturn]] void cantLock(const std::string& path, const std::string& lockFile, int error) {
    SaveTrouble trouble = SaveTrouble::Other;
    if (error == EROFS || error == EACCES || error == EPERM || error == EISDIR)
        trouble = SaveTrouble::ReadOnly;
    if (error == ENOSPC || error == EDQUOT) trouble = SaveTrouble::DiskFull;
    std::string meaning = trouble == SaveTrouble::ReadOnly   ? ": it can't be written to"
                          : trouble == SaveTrouble::DiskFull ? ": the disk is full"
                                                             : "";
    throw StoreError("Could not open the saved progress at " + path + " (its lock file " + lockFile + ": " +
                         std::strerror(error) + ")" + meaning + ".",
                     trouble);
}

}  // namespace

SaveLock SaveLock::take(const std::string& path, const std::string& file) {
    const std::string lockFile = fileFor(file);
    // The game that held the lock removes the file as it closes. One that opened the file just
    // before may then lock a file no longer there: it sees that and tries again on the new one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Read-only is enough to lock, and opens a lock file left on a folder since made read-only.
        const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) {
            if (errno == EINTR) continue;
            cantLock(path, lockFile, errno);
        }
        int rc;
        do rc = ::flock(fd, LOCK_EX | LOCK_NB);
        while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) {
                throw SaveInUseError("The saved progress at " + path +
                                     " is in use by another game: Fishbone is already running on it. "
                                     "Close that game first, then start again.");
            }
            cantLock(path, lockFile, error);
        }
        struct stat locked, named;
        if (::fstat(fd, &locked) == 0 && ::lstat(lockFile.c_str(), &named) == 0 &&
            locked.st_dev == named.st_dev && locked.st_ino == named.st_ino)
            return SaveLock(fd, lockFile);
        ::close(fd);
    }
    cantLock(path, lockFile, EAGAIN);
}

SaveLock::SaveLock(SaveLock&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_lockFile(std::move(other.m_lockFile)) {}

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
    if (this != &other) {
        release();
        m_fd = std::exchange(other.m_fd, -1);
        m_lockFile = std::move(other.m_lockFile);
    }
    return *this;
}

SaveLock::~SaveLock() { release(); }

void SaveLock::release() {
    if (m_fd < 0) return;
    // Removed while still held, so no other game is locking it at that moment.
    ::unlink(m_lockFile.c_str());
    ::close(m_fd);
    m_fd = -1;
}

}  // namespace fb
