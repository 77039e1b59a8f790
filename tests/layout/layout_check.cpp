// Every screen of the game reads cleanly at every window shape: the menu with and without its
// tutorial, each fish of the carousel, the stages in play, paused, over and behind each advert,
// the aquarium and its shop. One process walks them all, so the pictures are drawn only once.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "layout_walk.h"
#include "level/game_controller.h"
#include "level/run_effects.h"
#include "menu/menu.h"
#include "platform/ads/ad_network.h"
#include "progress/keys.h"
#include "scenes/stage_scene.h"
#include "scenes/ui_builder.h"
#include "sealife/balinaL.h"
#include "sealife/sea_fish.h"

namespace fb::layout {
namespace {

using Keys = std::vector<std::pair<std::string, int>>;
// The saved values of a bought booster and health upgrade.
constexpr int kBoosterBought = 8, kHealthBought = 75;
std::string num(int n) { return std::to_string(n); }
std::string key(std::string_view k) { return std::string(k); }

// Runs frames until an advert is on screen (at most two seconds: an interstitial comes after the
// catch's beat).
bool advertUp(LayoutWalk& w) {
    for (int i = 0; i < 120; ++i) {
        if (ads::AdNetwork* net = fb::engine().ads(); net && net->showing()) return true;
        w.frames(1);
    }
    return false;
}

// Lets the advert on screen finish its countdown (at most a minute), in quarter seconds.
void advertFinished(LayoutWalk& w) {
    for (int i = 0; i < 240 && !w.named("adCloseButton").activeInHierarchy(); ++i) w.engine().runFrame(0.25f);
    w.frames(1);
}

// Puts a creature that ends the run onto the fish, a little to one side, and runs frames until
// it has caught it: a bigger fish in the reef, the whale in the open sea, the diver in the deep.
bool caughtBy(LayoutWalk& w, int stage) {
    Engine& e = w.engine();
    ObjectRef fish = e.findWithTag("Player");
    if (!fish) return false;
    const Vec3 at = fish.transform().position();
    ObjectRef catcher;
    if (stage == 1) {
        catcher = e.instantiate(w.named("enemyL3"));
        w.frames(1);  // it starts at its lane's start
        if (auto* c = catcher.get<enemyL3>()) c->xpos = at.x - 1.4f, c->ypos = at.y;
    } else if (stage == 2) {
        catcher = e.instantiate(w.named("balinaL"));
        w.frames(1);
        if (auto* c = catcher.get<balinaL>()) c->xpos = at.x - 6, c->ypos = at.y + 1;
    } else {
        catcher = w.named("dalgic");
        if (catcher) catcher.transform().localPosition = at + Vec3{0.7f, 0.2f, 0};
    }
    for (int i = 0; i < 10 && e.timeScale() > 0; ++i) w.frames(1);
    return e.timeScale() == 0;
}

void menuStates(LayoutWalk& w) {
    // The first visit: the tutorial's pages over the menu.
    w.freshSave();
    if (!w.load("Menu")) return;
    for (int page = 1; page <= 5; ++page) {
        w.look("menu tutorial page " + num(page));
        w.click("ttNextButton");
    }
    w.look("menu after the tutorial");

    // Each fish of the carousel, first locked with nothing bought, then owned with both upgrades.
    for (int fish = 1; fish <= 12; ++fish) {
        w.freshSave({{key(keys::firstlg), 1}, {key(keys::pint), fish}});
        if (!w.load("Menu")) return;
        w.look("menu, fish " + num(fish) + (fish == 1 ? "" : " locked"));
    }
    for (int fish = 1; fish <= 12; ++fish) {
        Keys k{{key(keys::firstlg), 1},
               {key(keys::pint), fish},
               {key(keys::s2i), 1},
               {key(keys::s3i), 1},
               {key(keys::booster(fish)), kBoosterBought},
               {key(keys::health(fish)), kHealthBought},
               {key(keys::scoretp), 987654},
               {key(keys::kilciktp), 123456}};
        if (fish > 1) k.push_back({key(keys::fishOwned(fish)), 1});
        w.freshSave(k);
        if (!w.load("Menu")) return;
        w.look("menu, fish " + num(fish) + " owned, upgrades bought");
    }

    // Too few coins: the sardine owned and 180 coins, so its upgrades, the open sea's fee and the
    // fee beside PLAY are short of them (each shows it), and the reef's free entry is not.
    w.freshSave({{key(keys::firstlg), 1},
                 {key(keys::pint), 5},
                 {key(keys::fishOwned(5)), 1},
                 {key(keys::s2i), 1},
                 {key(keys::scoretp), 180},
                 {key(keys::kilciktp), 120}});
    if (!w.load("Menu")) return;
    w.look("menu, too few coins");

    // A stage the chosen fish doesn't swim in says so.
    w.freshSave({{key(keys::firstlg), 1}, {key(keys::pint), 1}, {key(keys::s2i), 1}});
    if (!w.load("Menu")) return;
    w.click("st2");
    w.look("menu, a stage of another sea");

    // The rewarded advert for coins, while it plays and once it has paid.
    w.freshSave({{key(keys::firstlg), 1}});
    if (!w.load("Menu")) return;
    w.frames(30);
    w.click("rewardAdButton");
    if (!advertUp(w)) return w.note("menu", "the rewarded advert doesn't come up");
    w.frames(30);
    w.look("menu, rewarded advert playing");
    advertFinished(w);
    w.look("menu, rewarded advert earned");
}

// The fish steered into a corner of the stage, where the camera stops: whole in the window, under
// no card. It is put near each corner first, so that no creature of the run meets it on the way.
void cornerStates(LayoutWalk& w, const std::string& name) {
    ObjectRef fish = w.engine().findWithTag("Player");
    auto* gc = w.engine().findComponent<game_controller>();
    if (!fish || !gc) return w.note(name, "no fish to steer");
    struct Corner {
        const char* where;
        const char *side, *edge;
        Key across, along;
    };
    for (const Corner& c : {Corner{"top-left", "leftWall", "surface", Key::Left, Key::Up},
                            Corner{"bottom-right", "rightWall", "seaFloor", Key::Right, Key::Down}}) {
        Vec3 side = w.named(c.side).transform().position(), edge = w.named(c.edge).transform().position();
        float x = side.x + (c.across == Key::Left ? 4.f : -4.f),
              y = edge.y + (c.along == Key::Up ? -4.f : 4.f);
        fish.transform().localPosition = {x, y, 0};
        w.engine().input().queueKey(c.across, true);
        w.engine().input().queueKey(c.along, true);
        for (int i = 0; i < 150; ++i) {
            gc->htimer = 0;  // kept fed: only where it swims matters here
            w.frames(1);
        }
        w.engine().input().queueKey(c.across, false);
        w.engine().input().queueKey(c.along, false);
        w.frames(1);
        w.look(name + ", the fish in the " + c.where + " corner");
    }
}

void stageStates(LayoutWalk& w, int stage) {
    const int fish = (stage - 1) * 4 + 1;
    const std::string scene = "Scene" + num(stage), name = "stage " + num(stage);
    Keys k{{key(keys::firstlg), 1}, {key(keys::pint), fish}};

    w.freshSave(k);
    if (!w.load(scene)) return;
    w.look(name + " tutorial");

    k.push_back({key(keys::ttgame), 1});
    // A growth step: the banner over the growth bar at its fullest, the burst round the fish.
    w.freshSave(k);
    if (!w.load(scene)) return;
    w.engine().setTimeScale(1);  // in play: the tutorial's look above left the time frozen
    w.engine().store().setInt(keys::runScore(stage), game_controller::growthLevels(fish)[1].score);
    for (int i = 0; i < 30 && !w.engine().findComponent<GrowthBanner>(); ++i) w.frames(1);
    if (!w.engine().findComponent<GrowthBanner>()) w.note(name, "no banner at a growth step");
    w.frames(15);
    w.look(name + " growth step");

    w.freshSave(k);
    if (!w.load(scene)) return;
    w.frames(180);  // the first creatures have come in
    w.look(name + " in play");
    cornerStates(w, name);
    // Hungry: the warning is up over the sea and its creatures from the next refresh on.
    if (auto* run = w.engine().findComponent<game_controller>()) run->htimer = 0.9f;
    w.frames(26);
    if (!w.named("hungry").activeInHierarchy()) w.note(name, "no hunger warning at 0.9 hunger");
    w.look(name + " hungry");
    w.click(stage_names::kPause);
    w.look(name + " paused");
    w.click(stage_names::kResume);

    // Caught by a creature of the stage beside the fish: the catch in plain view with the panel
    // beside it, the interstitial, the game-over panel again, the advert that continues, and
    // the resume beat after it.
    auto* gc = w.engine().findComponent<game_controller>();
    if (!gc) return w.note(name, "no run controller");
    if (!caughtBy(w, stage)) return w.note(name, "no creature catches the fish");
    w.frames(1);
    w.look(name + " caught, before the panel");
    w.frames(30);  // the panel is up, inside the catch's beat
    if (ads::AdNetwork* net = fb::engine().ads(); net && net->showing())
        return w.note(name, "the interstitial covers the catch");
    w.look(name + " caught");
    if (!advertUp(w)) return w.note(name, "no interstitial at game over");
    w.look(name + " interstitial");
    advertFinished(w);
    w.look(name + " interstitial, closable");
    w.click("adCloseButton");
    w.frames(30);
    w.look(name + " game over");
    w.click(stage_names::kOverContinueAd);
    if (!advertUp(w)) return w.note(name, "the continue advert doesn't come up");
    w.look(name + " continue advert");
    // Its close control is there from the start: the reward is earned by the whole countdown.
    for (int i = 0; i * 0.25f < ads::AdNetwork::kRewardedSeconds + 0.5f; ++i) w.engine().runFrame(0.25f);
    w.click("adCloseButton");
    w.frames(30);  // the card has stepped out; the count runs
    w.look(name + " resume beat");
    w.frames(90);
    w.look(name + " continued");
}

void aquariumStates(LayoutWalk& w) {
    w.freshSave();
    if (!w.load("MySea")) return;
    w.frames(30);
    w.look("aquarium, empty");
    Keys k{{key(keys::scoretp), 54321}};
    for (int d = 1; d <= keys::kDecorationCount; ++d) k.push_back({key(keys::decorationOwned(d)), d % 2});
    w.freshSave(k);
    if (!w.load("MySea")) return;
    w.frames(30);
    w.look("aquarium, decorations");
    w.click("shopButton");
    w.look("aquarium shop page 1");
    w.click("shopNext");
    w.look("aquarium shop page 2");

    // Coins for some of the first page: the rest show their prices short.
    w.freshSave({{key(keys::scoretp), 450}, {key(keys::decorationOwned(1)), 1}});
    if (!w.load("MySea")) return;
    w.frames(30);
    w.click("shopButton");
    w.look("aquarium shop, few coins");
    w.click("shopNext");
    w.look("aquarium shop page 2, few coins");
}

// What the check finds on a screen made to show each kind of fault, next to a control that is
// laid out well: it must name every fault and leave the good control alone.
void buildFaultyScreen(Engine& e) {
    ObjectRef root = ui::canvas(e, "faultCanvas", 0);
    ObjectRef back = ui::fill(e, "faultBackdrop", root);
    e.add<UiImage>(back).color = Color::hex(0x0b2e52);
    ui::button(e, "goodButton", root, {{-400, 200}, {240, 96}}, "button_green", "FINE", [] {});
    // Two controls, one partly over the other.
    ui::button(e, "leftButton", root, {{-100, 200}, {200, 96}}, "button_blue", "ONE", [] {});
    ui::button(e, "rightButton", root, {{40, 200}, {200, 96}}, "button_blue", "TWO", [] {});
    // Text too long for its box, and a control hanging off the left edge.
    ui::label(e, "longLabel", root, {{300, 200}, {120, 40}}, "far too long for this box", 28);
    ui::button(e, "edgeButton", root, {{-650, 0}, {120, 96}}, "button_blue", "", [] {});
    // A control too small to touch (no touch area beyond its picture).
    ObjectRef tiny = ui::button(e, "tinyButton", root, {{-300, -50}, {40, 40}}, "button_blue", "", [] {});
    tiny.get<Button>()->touchSize = {0, 0};
    // Grey on grey, and a picture over half a text.
    ObjectRef plate = ui::image(e, "greyPlate", root, {{100, -50}, {400, 80}}, "");
    plate.get<UiImage>()->color = Color::hex(0x707070);
    ui::label(e, "greyLabel", plate, {{0, 0}, {380, 60}}, "hard to read", 30, Color::hex(0x8a8a8a));
    ui::label(e, "coveredLabel", root, {{0, -200}, {400, 60}}, "half hidden", 36, Color::hex(0xffffff));
    // Words a phone shows at 11 CSS pixels, in a box that holds them.
    ui::label(e, "tinyLabel", root, {{400, -50}, {300, 40}}, "small print", 20, Color::hex(0xffffff));
    ui::image(e, "coverPicture", root, {{80, -200}, {120, 80}}, "icon_coin");
}

TEST(LayoutCheck, TheCheckNamesEachFaultAndPassesWhatIsLaidOutWell) {
    LayoutWalk& w = walker();
    w.engine().registerScene("LayoutFaults", 90, buildFaultyScreen);
    w.useShape(shapes().front());
    std::size_t first = w.findings().size();
    ASSERT_TRUE(w.load("LayoutFaults"));
    w.look("faults");
    std::vector<std::string> found(w.findings().begin() + std::ptrdiff_t(first), w.findings().end());
    auto has = [&](const std::string& a, const std::string& b) {
        for (const std::string& f : found)
            if (f.find(a) != std::string::npos && f.find(b) != std::string::npos) return true;
        return false;
    };
    std::string all;
    for (const std::string& f : found) all += "\n  " + f;
    EXPECT_TRUE(has("\"leftButton\"", "overlap")) << all;
    EXPECT_TRUE(has("\"longLabel\"", "runs out of its box")) << all;
    EXPECT_TRUE(has("\"edgeButton\"", "runs off the window")) << all;
    EXPECT_TRUE(has("\"tinyButton\"", "too small to touch")) << all;
    EXPECT_TRUE(has("\"greyLabel\"", "contrast")) << all;
    EXPECT_TRUE(has("\"coverPicture\"", "drawn over the text \"coveredLabel\"")) << all;
    EXPECT_TRUE(has("\"tinyLabel\"", "under 12")) << all;
    EXPECT_FALSE(has("goodButton", "")) << all;
}

TEST(LayoutCheck, EveryScreenReadsCleanlyAtEveryShape) {
    LayoutWalk& w = walker();
    std::size_t first = w.findings().size();
    for (const Shape& shape : shapes()) {
        w.useShape(shape);
        menuStates(w);
        for (int stage = 1; stage <= 3; ++stage) stageStates(w, stage);
        aquariumStates(w);
    }
    std::vector<std::string> found(w.findings().begin() + std::ptrdiff_t(first), w.findings().end());
    std::cout << w.looks() << " looks, " << found.size() << " findings\n";
    for (const std::string& f : found) std::cout << "  " << f << "\n";
    EXPECT_GT(w.looks(), 150) << "the walk stopped early";
    EXPECT_TRUE(found.empty()) << found.size() << " things a player would stumble over";
}

}  // namespace
}  // namespace fb::layout
