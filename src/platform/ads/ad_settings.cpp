#include "platform/ads/ad_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/core/engine.h"
#include "platform/core/user_folders.h"

namespace fb::ads {

namespace {

std::string trim(const std::string& s) {
    auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    auto b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

/// The sentence for a settings file refused whole.
std::string refused(const std::string& path, const std::string& why) {
    return "the advert settings file " + path + " " + why + ", so the defaults are used";
}

/// The file's bytes when it is a regular file of at most kMaxBytes that can be read; else nothing,
/// with *why set ("" for a file that isn't there). Never blocks: a pipe is opened without waiting
/// for a writer, and its kind is known before anything is read.
std::optional<std::string> readSmallFile(const std::string& path, std::string* why) {
    *why = "";
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) *why = std::string("can't be opened (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    struct stat st {};
    std::string out;
    if (::fstat(fd, &st) != 0) {
        *why = std::string("can't be looked at (") + std::strerror(errno) + ")";
    } else if (S_ISDIR(st.st_mode)) {
        *why = "is a folder, not a file";
    } else if (S_ISFIFO(st.st_mode)) {
        *why = "is a pipe, not a file";
    } else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) {
        *why = "is a device, not a file";
    } else if (!S_ISREG(st.st_mode)) {
        *why = "is not a regular file";
    } else if (std::uintmax_t(st.st_size) > AdSettings::kMaxBytes) {
        *why = "is larger than 64 KiB";
    } else {
        // One byte past the limit shows a file that grew since it was looked at.
        char buffer[4096];
        while (out.size() <= AdSettings::kMaxBytes) {
            ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                *why = std::string("can't be read (") + std::strerror(errno) + ")";
                break;
            }
            if (got == 0) break;
            out.append(buffer, std::size_t(got));
        }
        if (why->empty() && out.size() > AdSettings::kMaxBytes) *why = "is larger than 64 KiB";
    }
    ::close(fd);
    if (!why->empty()) return std::nullopt;
    return out;
}

/// Where the text holds a byte no text file has (a NUL, a control character other than tab,
/// line feed, carriage return and form feed), or npos.
std::size_t binaryByte(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || c == 0x7f) return i;
    }
    return std::string::npos;
}

/// A line as the message quotes it: at most 40 characters.
std::string quoted(const std::string& line) {
    return "\"" + (line.size() > 40 ? line.substr(0, 37) + "..." : line) + "\"";
}

}  // namespace

AdSettings AdSettings::load(const std::string& path, std::string* problem) {
    AdSettings s;
    auto tell = [problem](std::string sentence) {
        if (problem) *problem = std::move(sentence);
    };
    tell("");
    std::string why;
    std::optional<std::string> text = readSmallFile(path, &why);
    if (!text) {
        if (!why.empty()) tell(refused(path, why));
        return s;  // no file: the defaults, quietly
    }
    if (std::size_t at = binaryByte(*text); at != std::string::npos) {
        tell(refused(path, "is not text (byte " + std::to_string(at + 1) + " is a control character)"));
        return s;
    }

    // Lines that set nothing are ignored; the first is quoted, the others counted.
    std::string first;
    int ignored = 0;
    int number = 0;
    std::size_t start = 0;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::string raw = text->substr(start, end - start);
        start = end + 1;
        ++number;
        auto ignore = [&](const std::string& what) {
            if (ignored++ == 0) first = "line " + std::to_string(number) + " " + what;
        };
        if (raw.size() > kMaxLine) {
            ignore("is longer than " + std::to_string(kMaxLine) + " characters");
            continue;
        }
        std::string line = trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        auto eq = line.find('=');
        std::string key = eq == std::string::npos ? line : trim(line.substr(0, eq));
        std::string value = eq == std::string::npos ? "" : trim(line.substr(eq + 1));
        std::string* field = key == "banner"         ? &s.bannerUnit
                             : key == "interstitial" ? &s.interstitialUnit
                             : key == "rewarded"     ? &s.rewardedUnit
                             : key == "keyword"      ? &s.keyword
                                                     : nullptr;
        if (!field || value.empty()) {
            ignore(quoted(line) + " is not a setting");
            continue;
        }
        *field = value;
    }
    const std::string file = "the advert settings file " + path + ": ";
    if (ignored == 1)
        tell(file + first + ", so it is ignored and the defaults are used for what it would set");
    else if (ignored > 1)
        tell(file + std::to_string(ignored) + " lines are ignored (the first, " + first +
             "), so the defaults are used for what they would set");
    return s;
}

std::string AdSettings::defaultPath() {
    if (const char* p = std::getenv("FISHBONE_ADS_SETTINGS"); p && *p) return p;
    if (std::string data = userFolder("XDG_DATA_HOME", ".local/share"); !data.empty())
        return data + "/fishbone/ads.conf";
    return "ads.conf";
}

AdSettings& AdSettings::active() {
    static AdSettings settings = [] {
        std::string problem;
        AdSettings loaded = load(defaultPath(), &problem);
        if (!problem.empty()) {
            // Standard error either way: through the engine's diagnostic output, which keeps it too.
            if (Engine::exists())
                engine().diagnostics().error(problem);
            else
                std::fprintf(stderr, "fishbone: %s\n", problem.c_str());
        }
        return loaded;
    }();
    return settings;
}

}  // namespace fb::ads
