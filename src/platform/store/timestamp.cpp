/*
 * Formats the system clock's current second as local time, read once so date and time agree.
 */
#include "platform/store/timestamp.h"

#include <ctime>

namespace fb {

std::string localTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace fb
