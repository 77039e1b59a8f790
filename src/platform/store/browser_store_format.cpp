/*
 * Converts key-value pairs to the progress text and back, with no storage access of its own.
 * Writing and reading share one rule for which key bytes stand for themselves, so each key has a
 * single accepted spelling. Reading first decides whether the text is ours at all, then judges
 * each line alone, so one bad line costs only itself. Nothing here throws on a bad text: faults
 * come back as phrases for the player beside whatever values could be kept.
 */
#include "platform/store/browser_store_format.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <set>
#include <system_error>

namespace fb {
namespace {

// Upper case only, matching hexValue(), which refuses 'a' to 'f'; changing one without the other
// would make written keys unreadable.
constexpr char kHexDigits[] = "0123456789ABCDEF";

/// Whether a key byte is written as itself.
bool isPlainKeyByte(unsigned char c) { return c > 0x20 && c < 0x7f && c != '%' && c != '='; }

/// The value of one upper-case hex digit, or -1.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// A key shortened and quoted for a message to the player, as it appears in the text.
std::string shownKey(std::string_view escaped) {
    // Callers pass a key that unescapeKey() has already accepted, so it is printable ASCII and
    // needs no further escaping. The cut may fall inside a %XX, which is harmless in a message.
    constexpr std::size_t kMax = 40;
    std::string shown(escaped.substr(0, kMax));
    if (escaped.size() > kMax) shown += "...";
    return "'" + shown + "'";
}

/// Decodes an escaped key; false when it holds a byte or an escape the writer never writes.
bool unescapeKey(std::string_view escaped, std::string* key) {
    key->clear();
    key->reserve(escaped.size());
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        auto c = static_cast<unsigned char>(escaped[i]);
        if (c == '%') {
            // Both digits must lie inside the key: "%20" has size 3 and passes at i = 0, while
            // "%2" has size 2 and is refused.
            if (i + 2 >= escaped.size()) return false;
            int high = hexValue(escaped[i + 1]);
            int low = hexValue(escaped[i + 2]);
            if (high < 0 || low < 0) return false;
            auto byte = static_cast<unsigned char>(high * 16 + low);
            // A byte that is written as itself is never escaped.
            if (isPlainKeyByte(byte)) return false;
            key->push_back(static_cast<char>(byte));
            // Skips the two digits; the loop's own step passes the '%'.
            i += 2;
        } else if (isPlainKeyByte(c)) {
            key->push_back(static_cast<char>(c));
        } else {
            return false;
        }
    }
    return true;
}

/// Reads a value written in the canonical decimal form; false for anything else.
bool parseValue(std::string_view text, std::int32_t* value) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
    if (digits.empty()) return false;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
    }
    // One way to write each number: no leading zeros and no "-0".
    if (digits.size() > 1 && digits.front() == '0') return false;
    // The check above lets "-0" through, because its digits are the single "0".
    if (text == "-0") return false;
    // Read in 64 bits so that 2147483648 arrives intact and fails the range check; a number too
    // long even for 64 bits makes from_chars report an error.
    std::int64_t wide = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), wide);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    *value = static_cast<std::int32_t>(wide);
    return true;
}

/// A value's text shortened for a message to the player, every byte outside printable ASCII as %XX.
std::string shownValue(std::string_view text) {
    constexpr std::size_t kMax = 20;
    std::string shown;
    // Unlike a key, a refused value can hold arbitrary bytes, so they are made printable here. '%'
    // stays as it is, so the result is for display and can't be decoded back.
    for (char ch : text.substr(0, kMax)) {
        auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7f) {
            shown.push_back(ch);
        } else {
            shown.push_back('%');
            shown.push_back(kHexDigits[c >> 4]);
            shown.push_back(kHexDigits[c & 0xf]);
        }
    }
    return shown.empty() ? "none" : shown;
}

// Leaves ok and readable false and values empty, so only the reason is reported.
ProgressReading notOurs(std::string problem) {
    ProgressReading reading;
    reading.problems.push_back(std::move(problem));
    return reading;
}

}  // namespace

std::string escapeProgressKey(std::string_view key) {
    std::string escaped;
    escaped.reserve(key.size());
    for (char ch : key) {
        // A plain char may be negative, which would break the range test and the digit index. Byte
        // 0xC3 gives 12 and 3, written "%C3".
        auto c = static_cast<unsigned char>(ch);
        if (isPlainKeyByte(c)) {
            escaped.push_back(ch);
        } else {
            escaped.push_back('%');
            escaped.push_back(kHexDigits[c >> 4]);
            escaped.push_back(kHexDigits[c & 0xf]);
        }
    }
    return escaped;
}

std::string formatProgressText(ProgressValues values) {
    // Duplicate keys are not merged: both lines would be written, and reading would leave out the
    // second.
    std::sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text(kProgressTextHeader);
    text += '\n';
    for (const auto& [key, value] : values) {
        if (value == 0) continue;
        text += escapeProgressKey(key);
        text += '=';
        text += std::to_string(value);
        text += '\n';
    }
    return text;
}

ProgressReading parseProgressText(std::string_view text) {
    if (text.empty()) return notOurs("it is empty");
    std::size_t headerEnd = text.find('\n');
    if (text.substr(0, headerEnd) != kProgressTextHeader) {
        return notOurs("it does not start with the line \"" + std::string(kProgressTextHeader) + "\"");
    }

    ProgressReading reading;
    reading.readable = true;
    // A last line without its line feed may have lost digits of its value: it is not read.
    if (text.back() != '\n') reading.problems.push_back("it is cut short, its last line unfinished");
    std::set<std::string, std::less<>> seen;
    // A header with no line feed still counts as ours, but there are no lines to read, so the loop
    // is skipped.
    std::size_t start = headerEnd == std::string_view::npos ? text.size() : headerEnd + 1;
    int lineNumber = 1;
    std::string key;
    while (start < text.size()) {
        ++lineNumber;
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) break;
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // The first '=' is the separator, since one inside a key is written %3D. "a=b=1" therefore
        // gives key "a" and value "b=1", which parseValue() refuses.
        std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            reading.leftOut.push_back("line " + std::to_string(lineNumber) + " (not of the form key=value)");
            continue;
        }
        std::string_view escaped = line.substr(0, equals);
        if (!unescapeKey(escaped, &key)) {
            reading.leftOut.push_back("line " + std::to_string(lineNumber) +
                                      " (a key the game never writes)");
            continue;
        }
        std::string_view written = line.substr(equals + 1);
        std::int32_t value = 0;
        if (!parseValue(written, &value)) {
            reading.leftOut.push_back("the value under " + shownKey(escaped) + " (" + shownValue(written) +
                                      ", not a 32-bit whole number)");
            continue;
        }
        // The first readable value wins. Keys are recorded only after their value parsed, so
        // "coins=12a" followed by "coins=12" keeps 12.
        if (!seen.insert(key).second) {
            reading.leftOut.push_back("a second value under " + shownKey(escaped));
            continue;
        }
        reading.values.emplace_back(key, value);
    }
    reading.ok = reading.problems.empty() && reading.leftOut.empty();
    return reading;
}

std::string freeDamagedName(std::string_view key, std::string_view timestamp,
                            const std::function<bool(const std::string&)>& taken) {
    const std::string base = std::string(key) + ".damaged-" + std::string(timestamp);
    // Ends only when taken() answers false. The first try is the bare name, so the suffixes start
    // at "-2".
    for (int attempt = 1;; ++attempt) {
        std::string candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        if (!taken(candidate)) return candidate;
    }
}

}  // namespace fb
