#pragma once
// The advertising settings: the three ad unit identifiers and the keyword of full-screen
// requests. Read from a small settings file, with defaults for every line.
#include <string>

namespace fb::ads {

struct AdSettings {
    std::string bannerUnit = "fishbone-house-banner";
    std::string interstitialUnit = "fishbone-house-interstitial";
    std::string rewardedUnit = "fishbone-house-rewarded";
    std::string keyword = "underwater-arcade";

    /// The settings from path ("key = value" lines: banner, interstitial, rewarded, keyword;
    /// "#" starts a comment). Missing file or keys keep their defaults; *problem says what was wrong.
    static AdSettings load(const std::string& path, std::string* problem = nullptr);
    /// The settings file in use: $FISHBONE_ADS_SETTINGS, else ads.conf in the game's data folder.
    static std::string defaultPath();
    /// The settings the game runs with (loaded once from defaultPath()); replaceable for tests.
    static AdSettings& active();
};

}  // namespace fb::ads
