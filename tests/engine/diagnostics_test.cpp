// The game's log carries only the lines the game's rules write there: the adverts' lines,
// "GameOver_Panel" and "ETKİ". What the engine and the platform say about themselves (the save
// check, a damaged save, a save that fails, an unknown scene, the window's focus) goes to the
// engine's diagnostic output instead, which keeps it for readers and prints it on standard error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "level/game_controller.h"
#include "platform/app/headless.h"
#include "platform/store/memory_store.h"
#include "progress/keys.h"
#include "scenes/game.h"
#include "scenes/stage_scene.h"

namespace fb::test {

namespace {

namespace fs = std::filesystem;

/// A line the game's rules allow in its log.
bool allowedInTheLog(const std::string& text) {
    for (const char* advert : {"Loading banner ad.", "Creating banner view", "Destroying banner view.",
                               "Loading the rewarded ad.", "Rewarded ad "})
        if (text.rfind(advert, 0) == 0) return true;
    return text == "GameOver_Panel" || text == "ETKİ";
}

/// A store that can't save, as on a full disk.
class FullDiskStore : public Store {
public:
    std::int32_t getInt(std::string_view key) const override { return m_kept.getInt(key); }
    void setInt(std::string_view key, std::int32_t value) override { m_kept.setInt(key, value); }
    void commit() override { throw StoreError("the disk is full", SaveTrouble::DiskFull); }

private:
    MemoryStore m_kept;
};

struct Source {
    const char* name;
    const char* says;  ///< a part of the line it writes
    bool error;
    /// Makes the game (with the store it needs) and does what makes the line.
    std::function<std::unique_ptr<HeadlessGame>(const fs::path& dir)> play;
};

std::ostream& operator<<(std::ostream& o, const Source& s) { return o << s.name; }

std::unique_ptr<HeadlessGame> withStore(std::unique_ptr<Store> store) {
    return std::make_unique<HeadlessGame>(std::move(store), HeadlessOptions{}, registerGame);
}

std::unique_ptr<HeadlessGame> aStageRun() {
    auto store = std::make_unique<MemoryStore>();
    store->setInt(keys::pint, 1);
    store->setInt(keys::ttgame, 1);
    store->setInt(keys::booster(1), 24);
    store->setInt(keys::health(1), 60);
    auto game = withStore(std::move(store));
    game->engine().loadSceneNow("Scene1");
    game->frames(5);
    return game;
}

const Source kSources[] = {
    {"TheWindowLosingTheFocus", "the window lost the focus", false,
     [](const fs::path&) {
         auto game = aStageRun();
         windowLostFocus(game->engine());
         game->frames(1);
         return game;
     }},
    {"AValueTheGameNeverWrites", "save: \"scoretp\" holds -50", true,
     [](const fs::path&) {
         auto store = std::make_unique<MemoryStore>();
         store->setInt(keys::scoretp, -50);
         return withStore(std::move(store));
     }},
    {"AKeyTheGameDoesNotKnow", "save: \"scoratp\" holds 4321", true,
     [](const fs::path&) {
         auto store = std::make_unique<MemoryStore>();
         store->setInt("scoratp", 4321);
         return withStore(std::move(store));
     }},
    {"ADamagedSave", "progress.db", true,
     [](const fs::path& dir) {
         std::ofstream(dir / "progress.db") << "not a save at all, only words in its place";
         HeadlessOptions options;
         options.storePath = (dir / "progress.db").string();
         return std::make_unique<HeadlessGame>(options, registerGame);
     }},
    {"ASaveThatFails", "progress could not be saved", true,
     [](const fs::path&) {
         auto game = withStore(std::make_unique<FullDiskStore>());
         game->engine().loadSceneNow("Menu");
         game->frames(3);
         return game;
     }},
    {"AnUnknownScene", "no scene named \"Nowhere\"", true,
     [](const fs::path&) {
         auto game = withStore(std::make_unique<MemoryStore>());
         game->engine().loadSceneNow("Menu");
         game->engine().loadScene("Nowhere");
         game->frames(1);
         return game;
     }},
};

class DiagnosticsTest : public ::testing::TestWithParam<Source> {
protected:
    void SetUp() override {
        m_dir = fs::path(::testing::TempDir()) /
                ("fishbone-diagnostics-" + std::string(GetParam().name) + "-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

TEST_P(DiagnosticsTest, GoesToTheDiagnosticOutputNotTheGamesLog) {
    const Source& s = GetParam();
    std::unique_ptr<HeadlessGame> game = s.play(m_dir);
    int said = 0;
    for (const LogLine& l : game->engine().diagnostics().lines())
        if (l.text.find(s.says) != std::string::npos) {
            ++said;
            EXPECT_EQ(l.error, s.error) << l.text;
        }
    EXPECT_EQ(said, 1) << "said once on the diagnostic output";
    for (const LogLine& l : game->engine().log().lines())
        EXPECT_TRUE(allowedInTheLog(l.text)) << "in the game's log: " << l.text;
}

INSTANTIATE_TEST_SUITE_P(Sources, DiagnosticsTest, ::testing::ValuesIn(kSources),
                         [](const ::testing::TestParamInfo<Source>& i) { return std::string(i.param.name); });

// A whole session that writes every kind of line: an odd save, the menu, the aquarium's fish
// meeting, a run that loses the focus and ends under a creature with its advert and panel.
TEST(GamesLog, HoldsOnlyTheAdvertsLinesGameOverAndETKI) {
    auto store = std::make_unique<MemoryStore>();
    store->setInt(keys::pint, 1);
    store->setInt(keys::ttgame, 1);
    store->setInt(keys::firstlg, 1);
    for (int f = 1; f <= 12; ++f) {
        store->setInt(keys::booster(f), 24);
        store->setInt(keys::health(f), 60);
    }
    store->setInt(keys::fishOwned(2), 1);
    store->setInt(keys::kilciktp, -7);
    auto game = withStore(std::move(store));
    Engine& e = game->engine();
    e.loadSceneNow("Menu");
    game->frames(60);
    e.loadSceneNow("MySea");
    game->frames(600);
    e.loadSceneNow("Scene1");
    game->frames(30);
    windowLostFocus(e);
    game->frames(5);
    e.findComponent<game_controller>()->HealthGO();
    game->frames(60);
    std::vector<std::string> lines;
    for (const LogLine& l : e.log().lines()) {
        lines.push_back(l.text);
        EXPECT_TRUE(allowedInTheLog(l.text)) << "in the game's log: " << l.text;
    }
    EXPECT_NE(std::find(lines.begin(), lines.end(), "GameOver_Panel"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Loading the rewarded ad."), lines.end());
    std::vector<std::string> diagnostics;
    for (const LogLine& l : e.diagnostics().lines()) diagnostics.push_back(l.text);
    EXPECT_EQ(diagnostics.size(), 2u) << "the odd value and the focus";
}

}  // namespace

}  // namespace fb::test
