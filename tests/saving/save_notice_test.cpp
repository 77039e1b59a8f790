// What the player sees while their progress can't be saved: a strip near the top of every
// scene says so once, in words, for a few seconds of real time, and again when saving works
// again. Played headlessly through the engine, frame by frame, over a store whose commits fail
// with a chosen trouble until it is told to recover, and over the browser's store with a
// storage that refuses writes as a full browser does.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsReward.h"
#include "fake_browser_storage.h"
#include "fixture/case_name.h"
#include "platform/ads/ad_network.h"
#include "platform/app/headless.h"
#include "platform/store/browser_store.h"
#include "platform/store/value_map.h"
#include "progress/keys.h"
#include "scenes/game.h"
#include "scenes/stage_scene.h"

namespace fb::test {
namespace {

/// A store whose commits fail with a chosen trouble, as a full disk or a locked save would,
/// until the trouble is set back to None; the values live in memory.
class TroubledStore final : public Store {
public:
    std::int32_t getInt(std::string_view key) const override { return m_values.get(key); }
    void setInt(std::string_view key, std::int32_t value) override { m_values.set(key, value); }
    void commit() override {
        ++commits;
        if (trouble != SaveTrouble::None) throw StoreError("the test's disk refuses the write", trouble);
    }

    SaveTrouble trouble = SaveTrouble::None;
    int commits = 0;

private:
    ValueMap m_values;
};

constexpr float kFrame = 1.f / 60.f;
const std::string kDiskFull = "Progress can't be saved: the disk is full";
const std::string kSavedAgain = "Progress is saved again";

/// The headless game over a store the test opened, and what the player reads on screen.
class SaveNoticeTest : public ::testing::Test {
protected:
    /// Over the troubled store, or over the browser's store with a storage of the test's own.
    explicit SaveNoticeTest(bool browser = false)
        : game(browser ? browserStore() : troubled(), HeadlessOptions{}, registerGame) {
        // Past the first-launch tutorials, with fish 1 chosen.
        e().store().setInt(keys::firstlg, 1);
        e().store().setInt(keys::ttgame, 1);
        e().store().setInt(keys::pint, 1);
    }

    Engine& e() { return game.engine(); }
    /// Loads a scene; a stage's spawners and diver are switched off, so no creature ends the run
    /// (and no advert comes up) while the test waits.
    void load(const std::string& scene) {
        ASSERT_TRUE(e().loadSceneNow(scene));
        for (ObjectRef o : e().objects())
            if (o.name().rfind("EnemyControl", 0) == 0 || o.name() == "dalgic") o.setActive(false);
    }
    void frames(int n) { game.frames(n); }
    void failWith(SaveTrouble trouble) { m_store->trouble = trouble; }

    /// Every sentence about saving the player can read now, in drawing order (a sentence broken
    /// over two lines reads as one).
    static std::vector<std::string> told() {
        std::vector<std::string> out;
        for (ObjectRef o : uiDrawOrder()) {
            const Label* l = o.get<Label>();
            if (!l || l->text.rfind("Progress ", 0) != 0) continue;
            std::string words = l->text;
            std::replace(words.begin(), words.end(), '\n', ' ');
            out.push_back(words);
        }
        return out;
    }
    /// The element showing the line about saving, or none.
    static ObjectRef tellingElement() {
        for (ObjectRef o : uiDrawOrder())
            if (const Label* l = o.get<Label>(); l && l->text.rfind("Progress ", 0) == 0) return o;
        return {};
    }
    /// Runs frames while words stay on screen; the real seconds they stayed. Fails the test
    /// when they are still there after a minute.
    double secondsShowing(const std::string& words) {
        int shown = 0;
        while (told() == std::vector<std::string>{words}) {
            if (shown > 3600) {
                ADD_FAILURE() << "\"" << words << "\" is still on screen after a minute";
                break;
            }
            frames(1);
            ++shown;
        }
        EXPECT_TRUE(told().empty()) << "the strip went away, nothing took its place";
        return shown * double(kFrame);
    }
    /// Runs frames for that many seconds; false at the first frame that tells anything.
    bool quietFor(double seconds) {
        for (int n = 0; n < int(seconds / kFrame); ++n) {
            frames(1);
            if (!told().empty()) {
                ADD_FAILURE() << "told again after " << n * kFrame << " s: " << told().front();
                return false;
            }
        }
        return true;
    }

    static void expectAFewSeconds(double shown) {
        EXPECT_GE(shown, 2.0) << "long enough to read";
        EXPECT_LE(shown, 6.0) << "not in the way for long";
    }

    /// The canvas an element is drawn with.
    static ObjectRef canvasOf(ObjectRef o) {
        while (o && !o.get<UiCanvas>()) o = o.parent();
        return o;
    }
    /// The strip is drawn over everything of the scene and under the adverts; it returns how
    /// many advert elements are drawn over it.
    static int checkOnTopOfTheScene() {
        ObjectRef words = tellingElement();
        EXPECT_TRUE(words);
        ObjectRef own = canvasOf(words);
        std::vector<ObjectRef> order = uiDrawOrder();
        auto at = std::find(order.begin(), order.end(), words);
        int adverts = 0;
        for (auto it = order.begin(); it != order.end(); ++it) {
            ObjectRef canvas = canvasOf(*it);
            if (canvas == own) continue;
            bool advert = canvas.name().rfind("ad", 0) == 0;
            if (it > at) {
                EXPECT_TRUE(advert) << it->name() << " of " << canvas.name() << " is drawn over the strip";
                adverts += advert;
            } else {
                EXPECT_FALSE(advert) << it->name() << " of " << canvas.name() << " is drawn under the strip";
            }
        }
        return adverts;
    }
    /// What a press lands on at each of a grid of points over the strip's rectangle.
    static std::vector<ObjectRef> pressesOver(const Rect& r) {
        std::vector<ObjectRef> hits;
        for (int i = 0; i <= 8; ++i)
            for (int j = 0; j <= 2; ++j) hits.push_back(uiHitTest({r.x + r.w * i / 8, r.y + r.h * j / 2}));
        return hits;
    }

    // Before the game, which opens the store in its constructor.
    TroubledStore* m_store = nullptr;
    std::shared_ptr<StorageState> m_storage;
    HeadlessGame game;

private:
    std::unique_ptr<Store> troubled() {
        auto store = std::make_unique<TroubledStore>();
        m_store = store.get();
        return store;
    }
    std::unique_ptr<Store> browserStore() {
        m_storage = std::make_shared<StorageState>();
        return BrowserStore::open(std::make_unique<FakeStorage>(m_storage), BrowserStore::kDefaultName,
                                  nullptr);
    }
};

class SaveNoticeSceneTest : public SaveNoticeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SaveNoticeSceneTest, TellsOnceWhenSavingFailsAndOnceWhenItWorksAgain) {
    load(GetParam());
    frames(30);
    EXPECT_TRUE(told().empty()) << "saving works: nothing to tell";

    failWith(SaveTrouble::DiskFull);
    frames(1);  // this frame's commit fails; the next frame tells it
    frames(1);
    ASSERT_EQ(told(), std::vector<std::string>{kDiskFull});
    checkOnTopOfTheScene();
    expectAFewSeconds(secondsShowing(kDiskFull));
    EXPECT_TRUE(quietFor(12)) << "the same trouble lasting is told once";

    // Another reason is told once more.
    failWith(SaveTrouble::InUse);
    frames(2);
    ASSERT_EQ(told(), std::vector<std::string>{saveTroubleText(SaveTrouble::InUse)});
    expectAFewSeconds(secondsShowing(saveTroubleText(SaveTrouble::InUse)));
    EXPECT_TRUE(quietFor(5));

    failWith(SaveTrouble::None);
    frames(2);
    ASSERT_EQ(told(), std::vector<std::string>{kSavedAgain});
    expectAFewSeconds(secondsShowing(kSavedAgain));
    EXPECT_TRUE(quietFor(12)) << "saving working is told once";
}

TEST_P(SaveNoticeSceneTest, TheStripLetsEveryPressThroughToTheSceneUnderIt) {
    load(GetParam());
    frames(30);
    failWith(SaveTrouble::ReadOnly);
    frames(2);
    ObjectRef words = tellingElement();
    ASSERT_TRUE(words);
    // The strip is the words' holder: the picture behind them.
    ObjectRef strip = words.parent();
    ASSERT_TRUE(strip.get<UiRect>());
    Rect area = uiRectOf(strip);
    EXPECT_GT(area.y, Input::kUiHeight * 0.6f) << "near the top of the screen";
    std::vector<ObjectRef> withStrip = pressesOver(area);
    strip.setActive(false);
    EXPECT_EQ(withStrip, pressesOver(area)) << "a press lands where it would without the strip";
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SaveNoticeSceneTest,
                         ::testing::Values("Menu", "MySea", "Scene1", "Scene2", "Scene3"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

TEST_F(SaveNoticeTest, ShowsAndGoesAwayWhileTheGameStandsFrozen) {
    load("Scene1");
    frames(30);
    e().input().queueClick(e().find(stage_names::kPause));
    frames(1);
    ASSERT_EQ(e().timeScale(), 0) << "the pause control freezes the run";
    const double gameTime = e().now();

    failWith(SaveTrouble::DiskFull);
    frames(2);
    ASSERT_EQ(told(), std::vector<std::string>{kDiskFull}) << "told while paused";
    checkOnTopOfTheScene();
    expectAFewSeconds(secondsShowing(kDiskFull));
    failWith(SaveTrouble::None);
    frames(2);
    EXPECT_EQ(told(), std::vector<std::string>{kSavedAgain});
    expectAFewSeconds(secondsShowing(kSavedAgain));
    EXPECT_EQ(e().now(), gameTime) << "the game stayed frozen throughout";
}

TEST_F(SaveNoticeTest, ATroubleToldInOneSceneIsNotToldAgainInTheNext) {
    load("Menu");
    frames(30);
    failWith(SaveTrouble::DiskFull);
    frames(2);
    ASSERT_EQ(told(), std::vector<std::string>{kDiskFull});
    // The player taps PLAY a second later: the words stay up in the stage for the rest of their time.
    frames(60);
    e().loadScene("Scene1");
    frames(1);
    ASSERT_EQ(e().activeScene().name, "Scene1");
    EXPECT_EQ(told(), std::vector<std::string>{kDiskFull});
    expectAFewSeconds(1 + secondsShowing(kDiskFull));
    e().loadScene("Menu");
    frames(1);
    EXPECT_TRUE(quietFor(5)) << "back in the menu, the same trouble";
    failWith(SaveTrouble::None);
    frames(2);
    EXPECT_EQ(told(), std::vector<std::string>{kSavedAgain});
}

TEST_F(SaveNoticeTest, TheAdvertsStayOverTheStrip) {
    load("Menu");
    frames(5);
    AdsReward* reward = e().findComponent<AdsReward>();
    ASSERT_NE(reward, nullptr);
    for (int i = 0; i < 5 && !reward->rewardedAd; ++i) frames(1);
    reward->ShowRewardedAd(0);
    failWith(SaveTrouble::DiskFull);
    frames(2);
    ASSERT_TRUE(ads::AdNetwork::current()->showing());
    ASSERT_EQ(told(), std::vector<std::string>{kDiskFull});
    EXPECT_GT(checkOnTopOfTheScene(), 0) << "the advert on screen is drawn over the strip";
    // The advert hides the words; they stay for the player to read once it is gone.
    frames(int(10 / kFrame));
    ads::AdNetwork::current()->close();
    frames(1);
    ASSERT_FALSE(ads::AdNetwork::current()->showing());
    expectAFewSeconds(secondsShowing(kDiskFull));
}

// The browser's storage full: the game plays on, the player is told, and what was played while
// it was full is saved as soon as the browser takes it again.
class BrowserStorageFullTest : public SaveNoticeTest {
protected:
    BrowserStorageFullTest() : SaveNoticeTest(true) {}

    const std::string& stored() { return m_storage->texts[BrowserStore::kDefaultName]; }
};

TEST_F(BrowserStorageFullTest, IsToldAndWhatWasPlayedMeanwhileIsSavedOnceThereIsRoom) {
    load("Menu");
    frames(5);
    ASSERT_NE(stored().find("firstlg=1"), std::string::npos) << stored();
    m_storage->refuseWrites = true;
    e().store().setInt(keys::scoretp, 777);
    frames(2);
    EXPECT_EQ(e().saveTrouble(), SaveTrouble::StorageFull);
    ASSERT_EQ(told(), std::vector<std::string>{"Progress can't be saved: the browser's storage is full"});
    EXPECT_EQ(stored().find("scoretp"), std::string::npos) << "nothing was written meanwhile";
    frames(600);
    EXPECT_EQ(e().store().getInt(keys::scoretp), 777) << "the game plays on with the value";

    m_storage->refuseWrites = false;
    frames(2);
    EXPECT_EQ(e().saveTrouble(), SaveTrouble::None);
    EXPECT_NE(stored().find("scoretp=777"), std::string::npos) << stored();
    EXPECT_EQ(told(), std::vector<std::string>{kSavedAgain});
}

}  // namespace
}  // namespace fb::test
