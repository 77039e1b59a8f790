#pragma once
// The engine's log, and its diagnostic output (a second Log): plain lines and error lines, kept for
// readers and passed to a sink.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

struct LogLine {
    bool error = false;
    std::string text;
};

class Log {
public:
    /// Writes a line.
    void info(std::string_view text);
    /// Writes an error line.
    void error(std::string_view text);
    /// Every line since the last call, oldest first; the buffer is emptied.
    std::vector<LogLine> take();
    /// All lines still buffered (not taken yet).
    const std::vector<LogLine>& lines() const { return m_lines; }
    /// Called with every line as it is written (e.g. to print it); empty for none.
    std::function<void(const LogLine&)> sink;

private:
    void add(bool error, std::string_view text);
    std::vector<LogLine> m_lines;
};

/// Writes the line to the process's standard error, "error: " before an error line (in the
/// browser, the page's console). A write that fails loses the line and nothing else.
void printToStandardError(const LogLine& line);

}  // namespace fb
