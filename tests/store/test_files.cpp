#include "test_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fb::test {
namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
    std::string pattern = (fs::path(testing::TempDir()) / "fishbone-store-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    m_path = buffer.data();
}

ScratchDir::~ScratchDir() {
    std::error_code error;
    ::chmod(m_path.c_str(), 0700);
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
    return ::lstat(path.c_str(), &info) == 0;
}

RawDb::RawDb(const std::string& path, int flags) {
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
        result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    return result;
}

void RawDb::keepLogOnClose() { sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

namespace {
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
    for (std::size_t at = kHeader; at + frameSize <= wal.size(); at += frameSize) {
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
    if (pid == 0) {
        ::close(fds[0]);
        body(fds[1], context);
        ::_exit(99);  // the body must not return
    }
    ::close(fds[1]);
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
    m_pid = -1;
    int status = 0;
    if (::kill(pid, SIGKILL) != 0 || ::waitpid(pid, &status, 0) != pid) {
        ADD_FAILURE() << "the child could not be killed and reaped";
        return false;
    }
    if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
        ADD_FAILURE() << "the child stopped on its own with status " << status;
        return false;
    }
    return true;
}

}  // namespace fb::test
