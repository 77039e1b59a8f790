#pragma once
// The moment a damaged save is kept aside, as it goes into the copy's name.
#include <string>

namespace fb {

/// The local date and time as YYYYMMDD-HHMMSS.
std::string localTimestamp();

}  // namespace fb
