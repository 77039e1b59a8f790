#pragma once
// The player's own folders, as the desktop names them: where the game keeps its save, its window
// and advert settings (the data folder) and the pictures it draws (the cache folder).
#include <cstdlib>
#include <string>

namespace fb {

/// The folder the base-folder variable `variable` (XDG_DATA_HOME, XDG_CACHE_HOME) names when it
/// holds an absolute path; else `underHome` (".local/share", ".cache") in $HOME; "" when neither
/// is known. An empty or relative value counts as unset, as the desktop's rules ask: it would put
/// the game's files wherever the game happened to be started. The folder never ends in '/'
/// (unless it is "/" itself), so a file's name joins it with one.
inline std::string userFolder(const char* variable, const char* underHome) {
    auto trimmed = [](std::string folder) {
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        return folder;
    };
    if (const char* set = std::getenv(variable); set && set[0] == '/') return trimmed(set);
    if (const char* home = std::getenv("HOME"); home && *home) {
        std::string folder = trimmed(home);
        return (folder == "/" ? folder : folder + "/") + underHome;
    }
    return {};
}

}  // namespace fb
