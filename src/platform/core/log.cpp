#include "platform/core/log.h"

#include <cstdio>
#include <utility>

namespace fb {

void Log::info(std::string_view text) { add(false, text); }
void Log::error(std::string_view text) { add(true, text); }

void Log::add(bool error, std::string_view text) {
    // Bounded, so a long run with nobody reading the log doesn't grow without end.
    if (m_lines.size() >= 100000) m_lines.erase(m_lines.begin(), m_lines.begin() + 50000);
    m_lines.push_back({error, std::string(text)});
    if (sink) sink(m_lines.back());
}

std::vector<LogLine> Log::take() { return std::exchange(m_lines, {}); }

void printToStandardError(const LogLine& line) {
    // Standard error may be closed, full or a pipe nobody reads any more: the line is lost and the
    // game goes on (the desktop game ignores SIGPIPE); the next line is tried afresh.
    if (std::fprintf(stderr, "%s%s\n", line.error ? "error: " : "", line.text.c_str()) < 0)
        std::clearerr(stderr);
}

}  // namespace fb
