#pragma once
// Runs a program through the shell and keeps what it printed on each stream apart.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fb::desktop_test {

struct Ran {
    int exitCode = -1;  ///< -1 when it didn't exit by itself
    std::string out, err;
};

inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

/// What goes before a command that starts the game: in a sanitizer build the game keeps every check
/// but the leak report, as in the window tests (the X, OpenGL and D-Bus libraries keep memory until
/// exit, which can't be told apart from ours).
inline std::string gameEnvironment() {
    const char* asan = std::getenv("ASAN_OPTIONS");
    return "ASAN_OPTIONS='" + std::string(asan ? asan : "") + ":detect_leaks=0' ";
}

/// The environment of a game started directly (posix_spawn) without a display or a sound device:
/// SDL's dummy drivers, no picture cache, no leak report (as in gameEnvironment), and the rest of
/// this process's environment but its own SDL_ and FISHBONE_ settings.
inline std::vector<std::string> headlessGameEnvironment() {
    std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                    "FISHBONE_PICTURE_CACHE=off", "ASAN_OPTIONS=detect_leaks=0"};
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("SDL_", 0) != 0 && v.rfind("FISHBONE_", 0) != 0 && v.rfind("ASAN_OPTIONS=", 0) != 0)
            env.push_back(v);
    }
    return env;
}

/// Runs command (a shell command line) with standard output and error kept in files of scratch.
inline Ran runProgram(const std::string& command, const std::filesystem::path& scratch) {
    const std::filesystem::path out = scratch / "stdout.txt", err = scratch / "stderr.txt";
    int status = std::system((command + " </dev/null >" + out.string() + " 2>" + err.string()).c_str());
    Ran r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readText(out);
    r.err = readText(err);
    return r;
}

/// A fresh folder for one test, removed afterwards unless the test failed.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : m_path(std::filesystem::temp_directory_path() /
                 ("fishbone-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!m_keep) std::filesystem::remove_all(m_path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }
    void keep() { m_keep = true; }

private:
    std::filesystem::path m_path;
    bool m_keep = false;
};

}  // namespace fb::desktop_test
