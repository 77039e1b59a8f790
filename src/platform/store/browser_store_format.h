#pragma once
// The text in which the browser build keeps the saved progress: one short text under one
// name in the page's storage. Plain C++, so it builds and is tested on the desktop too.
//
//     fishbone-progress 1
//     coins=120
//     level=-3
//
// The first line names the format and its version; then one line per key, "key=value",
// keys in byte order, every line ending in a line feed. A key is written byte by byte:
// printable ASCII except '%' and '=' stands for itself, every other byte (space, control
// characters, UTF-8, NUL) is written %XX in upper-case hex, so the text is plain ASCII and
// survives any string conversion the browser makes. Values are 32-bit whole numbers in
// decimal; keys reading 0 are left out, since an absent key reads 0 anyway.
//
// Reading takes the text line by line, as the game wrote it or not: a text that opens with the
// header is ours, and every line of it that reads as a key and a 32-bit value is kept, while
// anything that strays from the form (a bad escape, a value out of range, a key twice, a line
// cut short) is named and left out. A text that does not open with the header is not ours at all.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fb {

/// Key-value pairs as read from or written to the progress text.
using ProgressValues = std::vector<std::pair<std::string, std::int32_t>>;

/// What reading a progress text gave.
struct ProgressReading {
    /// The text is exactly as the game writes it; nothing was left out.
    bool ok = false;
    /// The text opens with the header, so it is ours and values holds every line that still reads.
    bool readable = false;
    /// What is wrong with the text as a whole ("it is cut short, its last line unfinished"), for a
    /// sentence to the player ("..., so it was kept aside").
    std::vector<std::string> problems;
    /// Each line left out of values, named for the player ("the value under 'coins' (12a, not a
    /// 32-bit whole number)").
    std::vector<std::string> leftOut;
    ProgressValues values;
};

/// The first line of every progress text, without its line feed.
inline constexpr std::string_view kProgressTextHeader = "fishbone-progress 1";

/// The text for values: keys sorted by their bytes, zero values left out.
std::string formatProgressText(ProgressValues values);
/// Reads a text written by formatProgressText; anything else comes back not ok, with what is wrong
/// and, when it is ours, with the values of every line that still reads.
ProgressReading parseProgressText(std::string_view text);

/// A key written as it appears in the text (see the top of this file).
std::string escapeProgressKey(std::string_view key);

/// The name under which a damaged text found under key is kept aside: key.damaged-TIMESTAMP,
/// with -2, -3, ... added until taken() says the name is free.
std::string freeDamagedName(std::string_view key, std::string_view timestamp,
                            const std::function<bool(const std::string&)>& taken);

}  // namespace fb
