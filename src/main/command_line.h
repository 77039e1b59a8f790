#pragma once
// The game's command line, read into plain values (src/main/game_window.h says what each option
// does; usageText() says it to the player):
//
//   fishbone [--store PATH] [--seed N] [--scene NAME] [--size WxH]
//            [--frames N [--screenshot FILE.png]] [--record FILE.sim] [--help] [--version]
#include <functional>
#include <optional>
#include <string>

namespace fb {

/// What the options ask for.
struct GameArgs {
    std::string storePath;  ///< the save's file (the browser: the name of the page's stored text)
    std::optional<unsigned long long> seed;
    std::string scene = "Menu";
    int width = 1280, height = 720;
    bool sizeGiven = false;  ///< --size was on the command line
    int frames = 0;          ///< 0: until the window closes
    std::string screenshot;
    std::string record;  ///< the scenario script the session is written to, or none
};

/// What the program does with its command line.
enum class ArgsAction {
    Run,      ///< start the game
    Help,     ///< print usageText() on standard output and exit 0
    Version,  ///< print versionText() on standard output and exit 0
    Bad,      ///< print error and the hint to use --help on standard error and exit 2
};

struct ParsedArgs {
    ArgsAction action = ArgsAction::Run;
    GameArgs args;
    std::string error;  ///< one line, for Bad
};

/// Takes an option the game doesn't know and its value: false if this doesn't know it either.
using ExtraFlag = std::function<bool(const std::string& flag, const char* value)>;

/// Reads the command line. --help and --version stop the reading where they stand; every other
/// option takes one value. The store's path starts as defaultStore.
ParsedArgs parseGameArgs(int argc, const char* const* argv, const std::string& defaultStore,
                         const ExtraFlag& extra = {});

/// The text --help prints: every option, what it does and its default (the save's default path
/// and the file of the window's settings named as given), then the keys and the exit codes.
std::string usageText(const std::string& defaultStore, const std::string& windowSettingsFile);

/// The line --version prints: "fishbone VERSION (art ARTVERSION)".
std::string versionText();

/// The line after a bad command line's error.
inline constexpr const char* kHelpHint = "Run 'fishbone --help' for the usage.";

}  // namespace fb
