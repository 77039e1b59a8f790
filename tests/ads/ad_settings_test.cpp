// The advert settings file: only a small regular text file is read; anything else gives the
// defaults and a message that names the file, says what is wrong and that the defaults are
// used. The message reaches the game's log.
//
// Its own test program: the settings the game runs with are read once a process.
#include "platform/ads/ad_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fixture/scoped_env.h"
#include "platform/app/headless.h"
#include "scenes/game.h"

namespace fb::test {
namespace {

namespace fs = std::filesystem;

/// A fresh folder for the test's files, removed with them at the end.
class Scratch {
public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "fishbone-ads-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no scratch folder");
        m_path = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

void write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

const ads::AdSettings kDefaults;

struct SettingsFile {
    const char* name;
    /// Makes the file in the scratch folder (or names one of the system's); returns its path.
    std::function<std::string(const Scratch&)> make;
    std::string banner;             ///< the banner unit the settings end up with
    std::string keyword;            ///< and the keyword
    std::vector<std::string> says;  ///< what the message says; none: no message at all
};

void PrintTo(const SettingsFile& f, std::ostream* os) { *os << f.name; }

class AdSettingsFileTest : public ::testing::TestWithParam<SettingsFile> {};

TEST_P(AdSettingsFileTest, GivesTheValuesOrTheDefaultsAndSaysWhatIsWrong) {
    const SettingsFile& c = GetParam();
    Scratch scratch;
    const std::string path = c.make(scratch);
    std::string problem = "not set";
    ads::AdSettings s = ads::AdSettings::load(path, &problem);
    EXPECT_EQ(s.bannerUnit, c.banner);
    EXPECT_EQ(s.keyword, c.keyword);
    EXPECT_EQ(s.interstitialUnit, kDefaults.interstitialUnit);
    EXPECT_EQ(s.rewardedUnit, kDefaults.rewardedUnit);
    if (c.says.empty()) {
        EXPECT_EQ(problem, "");
        return;
    }
    EXPECT_NE(problem.find(path), std::string::npos) << "names the file: " << problem;
    EXPECT_NE(problem.find("defaults are used"), std::string::npos) << problem;
    for (const std::string& words : c.says) EXPECT_NE(problem.find(words), std::string::npos) << problem;
    EXPECT_LT(problem.size(), 400u) << "one readable sentence";
}

std::string kib(int n) { return std::string(std::size_t(n) * 1024, '#'); }

INSTANTIATE_TEST_SUITE_P(
    Files, AdSettingsFileTest,
    ::testing::Values(
        SettingsFile{"Regular",
                     [](const Scratch& s) {
                         write(s.file("ads.conf"),
                               "# the house network\nbanner = reef-banner\n"
                               "keyword = coral  # the advertisers' word\n");
                         return s.file("ads.conf");
                     },
                     "reef-banner",
                     "coral",
                     {}},
        SettingsFile{"Missing",
                     [](const Scratch& s) { return s.file("ads.conf"); },
                     kDefaults.bannerUnit,
                     kDefaults.keyword,
                     {}},
        SettingsFile{"Empty",
                     [](const Scratch& s) {
                         write(s.file("ads.conf"), "");
                         return s.file("ads.conf");
                     },
                     kDefaults.bannerUnit,
                     kDefaults.keyword,
                     {}},
        SettingsFile{"GarbageText",
                     [](const Scratch& s) {
                         write(s.file("ads.conf"), "keyword = shells\nwhat is this\n= nothing\nbanner =\n");
                         return s.file("ads.conf");
                     },
                     kDefaults.bannerUnit,
                     "shells",
                     {"line 2", "\"what is this\"", "3 lines", "ignored"}},
        SettingsFile{"BinaryWithNuls",
                     [](const Scratch& s) {
                         write(s.file("ads.conf"), "banner = bin" + std::string(2, '\0') + "\x01\x02\n");
                         return s.file("ads.conf");
                     },
                     kDefaults.bannerUnit,
                     kDefaults.keyword,
                     {"not text"}},
        SettingsFile{"Directory",
                     [](const Scratch& s) {
                         fs::create_directory(s.file("ads.conf"));
                         return s.file("ads.conf");
                     },
                     kDefaults.bannerUnit,
                     kDefaults.keyword,
                     {"is a folder"}},
        SettingsFile{"Fifo",
                     [](const Scratch& s) {
                         EXPECT_EQ(mkfifo(s.file("ads.conf").c_str(), 0600), 0);
                         return s.file("ads.conf");
                     },
                     kDefaults.bannerUnit,
                     kDefaults.keyword,
                     {"is a pipe"}},
        SettingsFile{"DevZero",
                     [](const Scratch&) { return std::string("/dev/zero"); },
                     kDefaults.bannerUnit,
                     kDefaults.keyword,
                     {"is a device"}},
        SettingsFile{"TooLarge",
                     [](const Scratch& s) {
                         write(s.file("ads.conf"), "banner = big\n" + kib(65));
                         return s.file("ads.conf");
                     },
                     kDefaults.bannerUnit,
                     kDefaults.keyword,
                     {"larger than 64 KiB"}},
        SettingsFile{"OneLongLine",
                     [](const Scratch& s) {
                         write(s.file("ads.conf"),
                               "keyword = deep\nbanner = " + std::string(20000, 'b') + "\n");
                         return s.file("ads.conf");
                     },
                     kDefaults.bannerUnit,
                     "deep",
                     {"line 2", "longer than"}},
        SettingsFile{"Unreadable",
                     // A regular file whose first byte the system refuses to read, even to root.
                     [](const Scratch&) { return std::string("/proc/self/mem"); },
                     kDefaults.bannerUnit,
                     kDefaults.keyword,
                     {"can't be read"}}),
    [](const ::testing::TestParamInfo<SettingsFile>& info) { return std::string(info.param.name); });

struct SettingsPlace {
    const char* name;
    std::optional<std::string> dataHome, home;
    std::string path;
};

void PrintTo(const SettingsPlace& c, std::ostream* os) { *os << c.name; }

class AdSettingsPlaceTest : public ::testing::TestWithParam<SettingsPlace> {};

// The file sits in the game's data folder, beside the save, found as the save is found.
TEST_P(AdSettingsPlaceTest, TheFileIsInTheDataFolderAndARelativeDataHomeIsIgnored) {
    const SettingsPlace& c = GetParam();
    ScopedEnv own("FISHBONE_ADS_SETTINGS", std::nullopt), data("XDG_DATA_HOME", c.dataHome),
        home("HOME", c.home);
    EXPECT_EQ(ads::AdSettings::defaultPath(), c.path);
}

INSTANTIATE_TEST_SUITE_P(
    Places, AdSettingsPlaceTest,
    ::testing::Values(SettingsPlace{"InTheDataHome", "/data", "/home/p", "/data/fishbone/ads.conf"},
                      SettingsPlace{"UnderHomeWithoutADataHome", std::nullopt, "/home/p",
                                    "/home/p/.local/share/fishbone/ads.conf"},
                      SettingsPlace{"UnderHomeWhenTheDataHomeIsRelative", "share", "/home/p",
                                    "/home/p/.local/share/fishbone/ads.conf"},
                      SettingsPlace{"UnderHomeWhenTheDataHomeIsDotSlash", "./share", "/home/p",
                                    "/home/p/.local/share/fishbone/ads.conf"}),
    [](const ::testing::TestParamInfo<SettingsPlace>& info) { return std::string(info.param.name); });

// The game reads its settings once, when the first scene with an advert is built: a settings
// file it can't use is named on the engine's diagnostic output (standard error), not in the game's log.
TEST(AdSettingsInTheGame, AFileItCannotUseIsNamedOnTheDiagnosticOutput) {
    Scratch scratch;
    const std::string path = scratch.file("ads.conf");
    fs::create_directory(path);
    ASSERT_EQ(setenv("FISHBONE_ADS_SETTINGS", path.c_str(), 1), 0);
    HeadlessGame game(HeadlessOptions{}, registerGame);
    ASSERT_TRUE(game.engine().loadSceneNow("Menu"));
    game.frames(2);
    for (const LogLine& l : game.engine().log().take())
        EXPECT_EQ(l.text.find(path), std::string::npos) << "in the game's log: " << l.text;
    std::vector<std::string> errors;
    for (const LogLine& l : game.engine().diagnostics().take())
        if (l.error && l.text.find(path) != std::string::npos) errors.push_back(l.text);
    ASSERT_EQ(errors.size(), 1u) << "told once";
    EXPECT_NE(errors[0].find("is a folder"), std::string::npos) << errors[0];
    EXPECT_EQ(ads::AdSettings::active().bannerUnit, kDefaults.bannerUnit);
    unsetenv("FISHBONE_ADS_SETTINGS");
}

}  // namespace
}  // namespace fb::test
