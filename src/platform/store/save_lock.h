#pragma once
// One game per save: an advisory lock (flock) on a file beside the save, FILE.lock, taken before
// the save is read and held until the store closes. The kernel lets go of it when the process
// ends however it ends, so a game that was killed never keeps the next one out; the file itself
// is removed by the game that held the lock as it closes, and one a killed game left behind is
// simply locked again.
//
// Each taking opens the file anew, so two stores on one save conflict within one process too.
// FILE is the save's file with its link followed: two names of one save share one lock.
#include <string>

namespace fb {

class SaveLock {
public:
    /// Holds no lock.
    SaveLock() = default;
    /// Takes the lock of the save kept in file, which the player knows as path. Throws
    /// SaveInUseError when another game holds it, StoreError when the lock file can't be made.
    static SaveLock take(const std::string& path, const std::string& file);
    /// The lock file of the save kept in file.
    static std::string fileFor(const std::string& file) { return file + ".lock"; }

    SaveLock(SaveLock&& other) noexcept;
    SaveLock& operator=(SaveLock&& other) noexcept;
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;
    /// Removes the lock file and lets go of the lock.
    ~SaveLock();

    /// Whether this holds a lock.
    bool held() const { return m_fd >= 0; }

private:
    SaveLock(int fd, std::string lockFile) : m_fd(fd), m_lockFile(std::move(lockFile)) {}
    void release();

    int m_fd = -1;
    std::string m_lockFile;
};

}  // namespace fb
