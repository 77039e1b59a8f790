#pragma once
// A stage scene in the headless game, with the saved progress a test chooses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>

#include "fixture/scene_lookup.h"
#include "level/game_controller.h"
#include "level/run_effects.h"
#include "platform/ads/ad_network.h"
#include "platform/app/headless.h"
#include "progress/keys.h"
#include "scenes/game.h"
#include "sealife/SharkL.h"
#include "sealife/balinaL.h"
#include "sealife/dalgic.h"
#include "sealife/sea_fish.h"

namespace fb::test {

class StageTest : public ::testing::Test {
protected:
    StageTest() : game(HeadlessOptions{}, registerGame) {}

    Engine& e() { return game.engine(); }
    Store& store() { return e().store(); }
    /// Sets the keys a menu would have set for fish n, with the tutorial seen.
    void chooseFish(int n, int booster = 24, int health = 60) {
        test::chooseFish(store(), n, booster, health);
    }
    /// Loads a scene as the menu would; a stage comes with its spawners and diver switched off,
    /// so a fish left idle for a minute meets no creature.
    void load(const std::string& scene) {
        ASSERT_TRUE(e().loadSceneNow(scene));
        if (calmSea) quietSeaLife();
    }
    void quietSeaLife() {
        for (ObjectRef o : e().objects())
            if (o.name().rfind("EnemyControl", 0) == 0 || o.name() == "dalgic") o.setActive(false);
    }
    bool calmSea = true;
    /// Loads the stage that fish n plays in.
    void loadStageOf(int fish) { load("Scene" + std::to_string((fish - 1) / 4 + 1)); }
    void frames(int n) { game.frames(n); }
    /// Runs frames until the frame counter is the next multiple of 25 (a refresh frame).
    void toNextRefresh() {
        do frames(1);
        while (e().frameCount() % 25 != 0);
    }
    game_controller& gc() {
        auto* c = e().findComponent<game_controller>();
        if (!c) throw std::runtime_error("no run controller in the scene");
        return *c;
    }
    /// The first object of that name, active or not.
    ObjectRef named(const std::string& name) { return namedOrThrow(e(), name); }
    bool active(const std::string& name) { return named(name).activeSelf(); }
    /// Frames of the fixed 1/60 s in a beat of that many real seconds.
    static int framesOf(float seconds) { return int(std::lround(seconds * 60)); }
    /// Runs the frames of the catch's beat, until the interstitial waiting for it comes up (if one
    /// waits).
    void throughCatchBeat() {
        ads::AdNetwork* net = fb::engine().ads();
        for (int i = 0; net && net->interstitialDueIn() && i <= framesOf(ads::AdNetwork::kCatchBeatSeconds);
             ++i)
            frames(1);
    }
    /// Runs the frames of the resume beat, until the reward waiting for it is reported.
    void throughResumeBeat() {
        ads::AdNetwork* net = fb::engine().ads();
        for (int i = 0; net && net->rewardDueIn() && i <= framesOf(ads::AdNetwork::kResumeBeatSeconds); ++i)
            frames(1);
    }
    /// A creature catches the fish: the catch shows for its beat, the interstitial it brings then
    /// is closed, and the game-over panel is up (from the next refresh frame on).
    void caughtByACreature() {
        gc().HealthGO();
        throughCatchBeat();
        if (ads::AdNetwork* net = fb::engine().ads(); net && net->showing()) {
            net->close();
            frames(1);
        }
        if (!active("gocanvas")) toNextRefresh();
        ASSERT_TRUE(active("gocanvas"));
    }
    /// Sends a creature that ends runs onto the fish, its middle dx world units right of the
    /// fish's (left for a negative dx), as the sea would bring it: the reef's largest fish or its
    /// shark (stage 1), the whale or the diver (stage 2). Runs frames until it has caught the
    /// fish, at most ten; true when it has.
    bool sendCatcher(fx::Catcher who, float dx) {
        ObjectRef fish = e().findWithTag("Player");
        if (!fish) return false;
        const Vec3 at = fish.transform().position();
        ObjectRef catcher;
        auto lane = [&](const char* name, auto* type) {
            using C = std::remove_pointer_t<decltype(type)>;
            catcher = e().instantiate(named(name));
            frames(1);  // it starts at the start of its lane
            if (C* c = catcher.get<C>()) c->xpos = at.x + dx, c->ypos = at.y;
        };
        switch (who) {
            case fx::Catcher::BiggerFish:
                lane("enemyL4", static_cast<enemyL4*>(nullptr));
                break;
            case fx::Catcher::Shark:
                lane("SharkL", static_cast<SharkL*>(nullptr));
                break;
            case fx::Catcher::Whale:
                lane("balinaL", static_cast<balinaL*>(nullptr));
                break;
            case fx::Catcher::Diver:
                catcher = named("dalgic");
                catcher.setActive(true);
                frames(1);  // it takes its place below the lanes when it starts
                catcher.transform().localPosition = at + Vec3{dx, 0, 0};
                break;
            case fx::Catcher::Unknown:
                return false;
        }
        for (int i = 0; i < 10 && e().timeScale() > 0; ++i) frames(1);
        return e().timeScale() == 0;
    }
    Vec2 anchored(const std::string& name) { return named(name).get<UiRect>()->anchoredPosition; }

    HeadlessGame game;
};

}  // namespace fb::test
