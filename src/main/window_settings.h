#pragma once
// The desktop window as it was when the game last closed — its size, its place and whether it
// filled the screen — kept for the next start in window.conf in the game's data folder (beside the
// default save and ads.conf; --store doesn't move it), never in the save. Plain text:
//
//   width=1280
//   height=720
//   x=120
//   y=80
//   fullscreen=0
//
// Any key may be left out (its default is used). Only starts of the player's own read and write it:
// runs of a fixed number of frames (--frames) don't, so their pictures never depend on it, and the
// command line's --size wins over the size kept.
#include <optional>
#include <string>

#include "platform/sdl/sdl_renderer.h"

namespace fb {

/// What the file holds; the defaults are the window of a first start.
struct WindowSettings {
    int width = 1280, height = 720;
    std::optional<int> x, y;  ///< both or neither
    bool fullscreen = false;
    bool operator==(const WindowSettings&) const = default;
};

/// The sizes a kept window may have, in screen points; a size outside them is not used.
inline constexpr int kMinKeptWidth = 320, kMinKeptHeight = 180, kMaxKeptSide = 16384;
/// The largest settings file read; a bigger one is not the game's.
inline constexpr long kMaxWindowSettingsBytes = 64 * 1024;

/// The file: window.conf in the folder of the default save ($XDG_DATA_HOME/fishbone when that is
/// an absolute path, else ~/.local/share/fishbone), whatever --store says.
std::string windowSettingsPath();

/// Reads a settings file's text (path names it in problem). A line that isn't KEY=VALUE with a
/// whole number for a value (0 or 1 for fullscreen), a key given twice or a NUL byte makes the
/// file damaged: the defaults are used and problem says why. A key the game doesn't know, a size
/// outside the limits or a place without both x and y is left out and named in problem; the rest
/// is used. problem is left empty when all is well.
WindowSettings parseWindowSettings(const std::string& text, const std::string& path, std::string* problem);

/// Reads the file at path: no file gives the defaults without a problem; a file that can't be read
/// (a folder, a device, too big) the defaults with one.
WindowSettings readWindowSettings(const std::string& path, std::string* problem);

/// The file's text for settings.
std::string formatWindowSettings(const WindowSettings& settings);

/// Writes settings to path, making its folder if need be, whole or not at all (a temporary file
/// beside it, renamed over it). A path that is a symbolic link stays one: the file it points to
/// (through any further links) is written, its folder made if need be. False, with why, when it can't.
bool writeWindowSettings(const std::string& path, const WindowSettings& settings, std::string* why);

/// The window the game opens: base (the command line's) with the kept size, place and full-screen
/// choice, but for the size when the command line gave one (and then in a window). A kept size is
/// fitted to the display it opens on (WindowOptions::fitToDisplay); a size asked for is not.
WindowOptions windowToOpen(WindowOptions base, const WindowSettings& kept, bool sizeFromCommandLine);

/// What is kept of a window at its place: its size and place (before it filled the screen).
WindowSettings settingsOf(const WindowPlacement& placement);

}  // namespace fb
