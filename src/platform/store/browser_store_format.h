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
// Reading is strict about this form: a text that strays from it in any way (a bad escape,
// a value out of range, a key twice, a missing line feed) is damaged.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fb {

/// Key-value pairs as read from or written to the progress text.
using ProgressValues = std::vector<std::pair<std::string, std::int32_t>>;

/// What reading a progress text gave: the values, or why the text cannot be ours.
struct ProgressReading {
    bool ok = false;
    /// Why the text is damaged, for a sentence to the player ("..., so it was kept aside").
    std::string problem;
    ProgressValues values;
};

/// The first line of every progress text, without its line feed.
inline constexpr std::string_view kProgressTextHeader = "fishbone-progress 1";

/// The text for values: keys sorted by their bytes, zero values left out.
std::string formatProgressText(ProgressValues values);
/// Reads a text written by formatProgressText; anything else comes back not ok, with the problem.
ProgressReading parseProgressText(std::string_view text);

/// A key written as it appears in the text (see the top of this file).
std::string escapeProgressKey(std::string_view key);

/// The name under which a damaged text found under key is kept aside: key.damaged-TIMESTAMP,
/// with -2, -3, ... added until taken() says the name is free.
std::string freeDamagedName(std::string_view key, std::string_view timestamp,
                            const std::function<bool(const std::string&)>& taken);

}  // namespace fb
