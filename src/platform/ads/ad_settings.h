#pragma once
// The advertising settings: the three ad unit identifiers and the keyword of full-screen
// requests. Read from a small settings file, with defaults for every line.
#include <cstddef>
#include <string>

namespace fb::ads {

struct AdSettings {
    std::string bannerUnit = "fishbone-house-banner";
    std::string interstitialUnit = "fishbone-house-interstitial";
    std::string rewardedUnit = "fishbone-house-rewarded";
    std::string keyword = "underwater-arcade";

    /// The largest settings file read; a larger one is refused whole.
    static constexpr std::size_t kMaxBytes = 64 * 1024;
    /// The longest line that can hold a setting; a longer one is ignored.
    static constexpr std::size_t kMaxLine = 256;

    /// The settings from path ("key = value" lines: banner, interstitial, rewarded, keyword;
    /// "#" starts a comment). A missing file, and keys the file doesn't set, keep their defaults.
    /// Only a regular text file of at most kMaxBytes is read, and never waited on: anything else
    /// (a pipe, a device, a folder, a larger file, binary data, a file that can't be read) is
    /// refused whole and gives the defaults. *problem is one sentence naming the file, what is
    /// wrong with it and that the defaults are used (also for lines that are no setting, which
    /// are ignored), or "" when nothing was wrong.
    static AdSettings load(const std::string& path, std::string* problem = nullptr);
    /// The settings file in use: $FISHBONE_ADS_SETTINGS, else ads.conf in the game's data folder
    /// ($XDG_DATA_HOME/fishbone when that is an absolute path, else ~/.local/share/fishbone).
    static std::string defaultPath();
    /// The settings the game runs with, loaded once from defaultPath(); what was wrong with the
    /// file goes to the running engine's diagnostic output as an error (to stderr when no engine runs).
    /// Replaceable for tests.
    static AdSettings& active();
};

}  // namespace fb::ads
