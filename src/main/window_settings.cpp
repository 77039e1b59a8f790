/*
 * Keeps the desktop window's size, position and fullscreen state between runs, in a small text
 * file of KEY=VALUE lines. At a start the file is read under a size limit, parsed into settings
 * and laid over the window options; at a normal close the window's placement is turned back into
 * settings, formatted and written. Trouble with the file never stops the game: reading falls back
 * to defaults for what it can't use, and both directions hand back one sentence for the caller to
 * print. What is written keeps to the ranges and pairs the parser accepts, so the two sides must
 * change together.
 */
#include "main/window_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

#include "platform/store/sqlite_store.h"

namespace fb {

namespace fs = std::filesystem;

namespace {

// Carriage return counts as space, so a file saved with CRLF line ends reads the same; a line of
// nothing but spaces becomes empty.
std::string trim(const std::string& s) {
    const char* space = " \t\r";
    std::size_t a = s.find_first_not_of(space);
    if (a == std::string::npos) return "";
    std::size_t b = s.find_last_not_of(space);
    return s.substr(a, b - a + 1);
}

/// Reads a whole number in int's range: an optional minus and digits, nothing else.
bool parseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    std::size_t i = text[0] == '-' ? 1 : 0;
    // Ten digits are enough for any int and can't overflow strtoll, so the range check below sees
    // the true value: 2147483648 gets that far and is refused there. Leading zeros count as
    // digits, so 00000000001 is refused here.
    if (i == text.size() || text.size() - i > 10) return false;
    for (std::size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return false;
    long long n = std::strtoll(text.c_str(), nullptr, 10);
    if (n < INT_MIN || n > INT_MAX) return false;
    out = int(n);
    return true;
}

void add(std::string& problems, const std::string& one) { problems += (problems.empty() ? "" : "; ") + one; }

}  // namespace

// The path follows the default save's folder, not --store: a run with another store still shares
// this file.
std::string windowSettingsPath() {
    fs::path save = SqliteStore::defaultPath();
    fs::path folder = save.parent_path();
    // Without a home folder the save is ./fishbone-progress.db; the window's file goes beside it.
    if (folder.empty() || folder == ".") return "./fishbone-window.conf";
    return (folder / "window.conf").string();
}

// Trouble comes in two grades. A line that can't be understood gives up the whole file and returns
// the defaults, dropping anything noted before it; an unknown key or an unusable pair is only
// noted, and the remaining settings still count.
WindowSettings parseWindowSettings(const std::string& text, const std::string& path, std::string* problem) {
    const std::string file = "the window settings file " + path;
    const WindowSettings defaults;
    auto damaged = [&](const std::string& why) {
        if (problem) *problem = file + " is damaged (" + why + "), so the window opens as on a first start";
        return defaults;
    };
    if (text.find('\0') != std::string::npos) return damaged("it holds binary data");

    std::map<std::string, int> values;
    std::string problems;
    int lineNumber = 0;
    for (std::size_t start = 0; start < text.size();) {
        // The last line may lack its newline: find then gives npos, which min turns into the
        // text's size. For "width=800\nx=5" the lines end at 9 and 13, and start becomes 14, past
        // the size, which ends the loop.
        std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = trim(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        const std::string at = "line " + std::to_string(lineNumber);
        std::size_t eq = line.find('=');
        if (eq == std::string::npos) return damaged(at + " is not KEY=VALUE");
        const std::string key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
        int n = 0;
        if (!parseInt(value, n)) return damaged(at + ": '" + value + "' is not a whole number");
        if (values.count(key)) return damaged(at + ": " + key + " is given twice");
        if (key == "fullscreen" && n != 0 && n != 1)
            return damaged(at + ": fullscreen is 0 or 1, not " + value);
        // This comes after the number check, so an unknown key is left out only when its value is
        // a whole number; with other text the file counts as damaged.
        if (key != "width" && key != "height" && key != "x" && key != "y" && key != "fullscreen") {
            add(problems, at + ": the key '" + key + "' means nothing to this version, so it is left out");
            continue;
        }
        values[key] = n;
    }

    WindowSettings s;
    const bool hasWidth = values.count("width") != 0, hasHeight = values.count("height") != 0;
    if (hasWidth && hasHeight) {
        const int w = values["width"], h = values["height"];
        // A size out of range is dropped as a pair rather than clamped, so one bad side never gets
        // combined with the other.
        if (w < kMinKeptWidth || w > kMaxKeptSide || h < kMinKeptHeight || h > kMaxKeptSide)
            add(problems, "the size " + std::to_string(w) + "x" + std::to_string(h) + " is outside " +
                              std::to_string(kMinKeptWidth) + "x" + std::to_string(kMinKeptHeight) + " to " +
                              std::to_string(kMaxKeptSide) + "x" + std::to_string(kMaxKeptSide) +
                              ", so the window opens at " + std::to_string(s.width) + "x" +
                              std::to_string(s.height));
        else
            s.width = w, s.height = h;
    } else if (hasWidth != hasHeight) {
        add(problems, std::string("there is a ") + (hasWidth ? "width" : "height") + " without a " +
                          (hasWidth ? "height" : "width") + ", so the window opens at its first size");
    }
    // Position has no range check, as negative coordinates are normal on a display left of or
    // above the main one.
    const bool hasX = values.count("x") != 0, hasY = values.count("y") != 0;
    if (hasX && hasY) {
        s.x = values["x"];
        s.y = values["y"];
    } else if (hasX != hasY) {
        add(problems, std::string("there is an ") + (hasX ? "x" : "y") + " without a " + (hasX ? "y" : "x") +
                          ", so the window opens in the middle of the screen");
    }
    if (values.count("fullscreen")) s.fullscreen = values["fullscreen"] == 1;
    if (problem) *problem = problems.empty() ? "" : file + ": " + problems;
    return s;
}

WindowSettings readWindowSettings(const std::string& path, std::string* problem) {
    // A missing file returns below without a word, so an old message must be cleared first.
    if (problem) problem->clear();
    const std::string file = "the window settings file " + path;
    auto unreadable = [&](const std::string& why) {
        if (problem)
            *problem = file + " can't be read (" + why + "), so the window opens as on a first start";
        return WindowSettings{};
    };
    // Opened without waiting (a pipe or a device in its place), then checked to be a plain file.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return WindowSettings{};  // a first start
        return unreadable(std::strerror(errno));
    }
    struct stat st {};
    std::string text;
    std::string why;
    if (::fstat(fd, &st) != 0)
        why = std::strerror(errno);
    else if (!S_ISREG(st.st_mode))
        why = "it is not a plain file";
    else if (st.st_size > kMaxWindowSettingsBytes)
        why = "it is " + std::to_string(st.st_size) + " bytes, more than a window's settings ever are";
    else {
        char buffer[4096];
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = std::strerror(errno);
                break;
            }
            if (n == 0) break;
            text.append(buffer, std::size_t(n));
            // The size from fstat holds only for that moment; counting again here bounds the
            // memory used if the file grows during the reading.
            if (long(text.size()) > kMaxWindowSettingsBytes) {
                why = "it grew past " + std::to_string(kMaxWindowSettingsBytes) + " bytes while it was read";
                break;
            }
        }
    }
    ::close(fd);
    // Failures above set why instead of returning, so the descriptor is closed on every path
    // before this.
    if (!why.empty()) return unreadable(why);
    return parseWindowSettings(text, path, problem);
}

std::string formatWindowSettings(const WindowSettings& s) {
    std::string text = "# Fishbone's window as it was when the game last closed; read at the next start.\n";
    text += "width=" + std::to_string(s.width) + "\n";
    text += "height=" + std::to_string(s.height) + "\n";
    // Position goes in whole or not at all, since the parser reports an x without a y.
    if (s.x && s.y) {
        text += "x=" + std::to_string(*s.x) + "\n";
        text += "y=" + std::to_string(*s.y) + "\n";
    }
    text += std::string("fullscreen=") + (s.fullscreen ? "1" : "0") + "\n";
    return text;
}

bool writeWindowSettings(const std::string& path, const WindowSettings& settings, std::string* why) {
    auto failed = [&](const std::string& what) {
        if (why) *why = "cannot keep the window's settings in " + path + ": " + what;
        return false;
    };
    // A window.conf that is a symbolic link (kept with the player's other settings, say) stays one:
    // the new text is written beside the file it points to, and renamed over that.
    fs::path target(path);
    std::error_code ec;
    // Links are followed one at a time, and a relative one is taken from the folder of the link
    // itself: a/window.conf pointing to ../b/w.conf becomes a/../b/w.conf. A link to a missing
    // file ends the loop at that missing name, which is then created.
    for (int hops = 0; fs::is_symlink(fs::symlink_status(target, ec)); ++hops) {
        if (hops == 40) return failed("its symbolic links go round in a loop");
        const fs::path to = fs::read_symlink(target, ec);
        if (ec) return failed(ec.message());
        target = to.is_absolute() ? to : target.parent_path() / to;
    }
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) return failed(ec.message());
    }
    const std::string file = target.string();
    // The temporary file sits in the target's own folder because rename can't cross file systems;
    // the process number keeps two running games off each other's file.
    const std::string temporary = file + ".new-" + std::to_string(::getpid());
    const std::string text = formatWindowSettings(settings);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return failed(std::strerror(errno));
    std::size_t done = 0;
    std::string error;
    // write may take only part of the text, so the loop goes on from what is done.
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            break;
        }
        done += std::size_t(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // empty file. From here the first error is the one kept, and any error skips the rename,
    // leaving the old settings in place.
    if (error.empty() && ::fsync(fd) != 0) error = std::strerror(errno);
    if (::close(fd) != 0 && error.empty()) error = std::strerror(errno);
    if (error.empty() && std::rename(temporary.c_str(), file.c_str()) != 0) error = std::strerror(errno);
    if (!error.empty()) {
        ::unlink(temporary.c_str());
        return failed(error);
    }
    return true;
}

// With --size the kept size and fullscreen state are ignored, but the kept position still applies.
WindowOptions windowToOpen(WindowOptions base, const WindowSettings& kept, bool sizeFromCommandLine) {
    if (!sizeFromCommandLine) {
        base.width = kept.width;
        base.height = kept.height;
        base.fullscreen = kept.fullscreen;
        base.fitToDisplay = true;  // the display may be smaller than when it was kept
    }
    base.x = kept.x;
    base.y = kept.y;
    return base;
}

// A placement without a positive size leaves the default size. Others are clamped to the limits
// the parser checks, so the next start doesn't refuse them.
WindowSettings settingsOf(const WindowPlacement& placement) {
    WindowSettings s;
    if (placement.width > 0 && placement.height > 0) {
        s.width = std::clamp(placement.width, kMinKeptWidth, kMaxKeptSide);
        s.height = std::clamp(placement.height, kMinKeptHeight, kMaxKeptSide);
    }
    if (placement.x && placement.y) {
        s.x = placement.x;
        s.y = placement.y;
    }
    s.fullscreen = placement.fullscreen;
    return s;
}

}  // namespace fb
