#include "platform/ads/ad_settings.h"

#include <cstdlib>
#include <fstream>

namespace fb::ads {

namespace {
std::string trim(const std::string& s) {
    auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    auto b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}
}  // namespace

AdSettings AdSettings::load(const std::string& path, std::string* problem) {
    AdSettings s;
    std::ifstream in(path);
    if (!in) return s;  // no file: the defaults
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        line = trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        auto eq = line.find('=');
        std::string key = eq == std::string::npos ? line : trim(line.substr(0, eq));
        std::string value = eq == std::string::npos ? "" : trim(line.substr(eq + 1));
        std::string* field = key == "banner"         ? &s.bannerUnit
                             : key == "interstitial" ? &s.interstitialUnit
                             : key == "rewarded"     ? &s.rewardedUnit
                             : key == "keyword"      ? &s.keyword
                                                     : nullptr;
        if (!field || value.empty()) {
            if (problem) *problem = path + ":" + std::to_string(number) + ": ignored \"" + line + "\"";
            continue;
        }
        *field = value;
    }
    return s;
}

std::string AdSettings::defaultPath() {
    if (const char* p = std::getenv("FISHBONE_ADS_SETTINGS"); p && *p) return p;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/fishbone/ads.conf";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::string(h) + "/.local/share/fishbone/ads.conf";
    return "ads.conf";
}

AdSettings& AdSettings::active() {
    static AdSettings settings = load(defaultPath());
    return settings;
}

}  // namespace fb::ads
