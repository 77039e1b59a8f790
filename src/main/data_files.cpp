/*
 * Finds the fonts from the program's own place on disk, falling back to the default ones when no
 * data folder lies beside it.
 */
#include "main/data_files.h"

#include <system_error>

#include "platform/render/text.h"

#ifndef FISHBONE_DATA_FROM_BIN
#error "FISHBONE_DATA_FROM_BIN comes from CMake: the install's data folder seen from its bin folder"
#endif

namespace fb {

namespace fs = std::filesystem;

const char* dataFolderFromProgram() { return FISHBONE_DATA_FROM_BIN; }

fs::path installedDataFolder(const fs::path& programPath) {
    if (programPath.empty()) return {};
    std::error_code ec;
    // The ".." is folded by text alone: /opt/x/bin/fishbone gives /opt/x/share/fishbone if the
    // relative path is ../share/fishbone.
    fs::path folder = (programPath.parent_path() / dataFolderFromProgram()).lexically_normal();
    // With ec a failed lookup counts as no folder instead of throwing.
    if (!fs::is_directory(folder, ec)) return {};
    return folder;
}

FontFiles fontFilesFor(const fs::path& programPath) {
    fs::path data = installedDataFolder(programPath);
    if (data.empty()) return {kDefaultRegularFont, kDefaultBoldFont};
    return {(data / "fonts" / "DejaVuSans.ttf").string(), (data / "fonts" / "DejaVuSans-Bold.ttf").string()};
}

fs::path runningProgram() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self;
}

}  // namespace fb
