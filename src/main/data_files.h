#pragma once
// Where the desktop game finds the files it reads at run time (the fonts; everything else is drawn
// or made in code). `cmake --install` puts them in PREFIX/share/fishbone, and the installed game
// finds that folder from its own place (PREFIX/bin/fishbone), wherever the prefix is and wherever
// it is moved; the game in the build tree, which has no such folder, reads Debian's fonts.
#include <filesystem>
#include <string>

namespace fb {

/// The data folder's path from the folder of the installed program ("../share/fishbone").
const char* dataFolderFromProgram();

/// The installed data folder of the program at programPath, when there is one (a folder at
/// dataFolderFromProgram() from the program's folder); else empty.
std::filesystem::path installedDataFolder(const std::filesystem::path& programPath);

/// The regular and bold fonts the game reads.
struct FontFiles {
    std::string regular, bold;
};
/// The fonts in the installed data folder of the program at programPath (its fonts/ folder, so
/// that a font missing there is named as missing there); Debian's when there is no such folder.
FontFiles fontFilesFor(const std::filesystem::path& programPath);

/// The running program's own file, links followed (/proc/self/exe); empty where it can't be read.
std::filesystem::path runningProgram();

}  // namespace fb
