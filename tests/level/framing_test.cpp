// The fish is never hidden: steered into every edge and corner of its stage, at each window shape
// players use, at its start size and fully grown, its whole picture stays inside the window and
// clear of every HUD card and of the banner advert, on every frame of the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fixture/scene_lookup.h"
#include "level/CameraFollow.h"
#include "level/MovementJoystick.h"
#include "level/game_controller.h"
#include "platform/ads/ad_network.h"
#include "platform/app/headless.h"
#include "platform/input/viewport.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"
#include "scenes/game.h"
#include "scenes/stage_scene.h"

namespace fb::test {
namespace {

using Shape = WindowShape;
constexpr const auto& kShapes = kWindowShapes;

struct FramingCase {
    Shape shape;
    int fish;
    bool grown;
};

std::vector<FramingCase> allCases() {
    std::vector<FramingCase> out;
    for (const Shape& s : kShapes)
        for (int fish = 1; fish <= 12; ++fish)
            for (bool grown : {false, true}) out.push_back({s, fish, grown});
    return out;
}

std::string caseName(const ::testing::TestParamInfo<FramingCase>& info) {
    const FramingCase& c = info.param;
    return "Stage" + std::to_string((c.fish - 1) / 4 + 1) + "Fish" + std::to_string(c.fish) +
           (c.grown ? "Grown" : "AtStart") + "_" + c.shape.name;
}

void PrintTo(const FramingCase& c, std::ostream* os) {
    *os << "fish " << c.fish << (c.grown ? " grown" : " at its start") << " at " << c.shape.width << "x"
        << c.shape.height;
}

// A rectangle in window pixels, y up from the bottom edge.
using Box = ScreenBox;
bool overlaps(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}
std::string text(const Box& b) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.1f,%.1f)-(%.1f,%.1f)", b.left, b.bottom, b.right, b.top);
    return buf;
}

// Where steering goes: the arrow keys held, and when the fish has got there.
struct Leg {
    const char* name;
    std::vector<Key> keys;
    // Done once the fish stands still, or once it has passed the middle of the stage along
    // the axis given (0 none, 1 x, 2 y) in the direction it steers.
    int toMiddle;
};

class FramingTest : public ::testing::TestWithParam<FramingCase> {
protected:
    FramingTest() : game(HeadlessOptions{}, registerGame) {}
    Engine& e() { return game.engine(); }
    ObjectRef named(const std::string& name) { return findNamed(e(), name); }

    Box uiBox(const Rect& r) {
        UiViewport v = UiViewport::fit(e().input().screenSize());
        Vec2 lo = v.toPixelsFromBottom({r.x, r.y}), hi = v.toPixelsFromBottom({r.x + r.w, r.y + r.h});
        return {lo.x, lo.y, hi.x, hi.y};
    }

    // An object's picture in window pixels, through the camera as it is now.
    Box pictureBox(ObjectRef o) { return pictureOnScreen(e(), o); }

    // Notes every way the fish's picture is hidden on this frame, and any part of the window the
    // sea's picture leaves bare.
    void look(const std::string& where) {
        Vec2 screen = e().input().screenSize();
        Box f = pictureBox(fish);
        if (f.left < 0 || f.bottom < 0 || f.right > screen.x || f.top > screen.y)
            fault(where, "the fish " + text(f) + " is partly off the window");
        Box sea = pictureBox(named("sea"));
        if (sea.left > 0 || sea.bottom > 0 || sea.right < screen.x || sea.top < screen.y)
            fault(where, "the sea's picture " + text(sea) + " leaves part of the window bare");
        // With the sky in sight over the surface, the fish stays in the water: the backdrop draws
        // the surface 0.8 under the top of the stage's field.
        const CameraFollow& view = *e().findComponent<CameraFollow>();
        if (float y = fish.transform().position().y; y > view.maxY - 0.8f)
            fault(where, "the fish's middle is out of the water, at y " + std::to_string(y));
        std::vector<std::pair<std::string, Box>> cards;
        for (const char* card : {"fishCard", "scoreCard", stage_names::kPause, "levelTrack", "lvefc"})
            if (ObjectRef o = named(card); o.activeInHierarchy()) cards.push_back({card, uiBox(uiRectOf(o))});
        // The joystick at rest: its base, where it goes back to when no finger holds it.
        const MovementJoystick& mj = *e().findComponent<MovementJoystick>();
        Rect base = uiRectOf(mj.joystickBG);
        base.x = mj.joystickOriginalPos.x - base.w / 2;
        base.y = mj.joystickOriginalPos.y - base.h / 2;
        cards.push_back({"the joystick at rest", uiBox(base)});
        for (ObjectRef strip : fb::engine().ads()->bannerStrips())
            cards.push_back({"the banner advert", uiBox(uiRectOf(strip))});
        for (const auto& [name, box] : cards)
            if (overlaps(f, box)) fault(where, "the fish " + text(f) + " is under " + name + " " + text(box));
    }
    void fault(const std::string& where, const std::string& what) {
        if (faults.size() < 12) faults.push_back(where + ": " + what);
        ++faultCount;
    }

    // Holds the leg's keys until the fish has got there, looking at every frame, then keeps
    // them held a second and a half more while the view settles.
    void walk(const Leg& leg, Vec2 middle) {
        for (Key k : leg.keys) e().input().queueKey(k, true);
        Vec2 last = fish.transform().position().xy();
        int still = 0, settle = -1;
        for (int frame = 0; frame < 60 * 40 && settle != 0; ++frame) {
            game.frames(1);
            gc->htimer = 0;  // kept fed: only where it swims matters here
            look(leg.name);
            Vec2 now = fish.transform().position().xy();
            still = (now - last).length() < 1e-4f ? still + 1 : 0;
            last = now;
            bool there = still >= 10;
            for (Key k : leg.keys) {
                if (leg.toMiddle == 1 &&
                    (k == Key::Left ? now.x < middle.x : k == Key::Right && now.x > middle.x))
                    there = true;
                if (leg.toMiddle == 2 &&
                    (k == Key::Down ? now.y < middle.y : k == Key::Up && now.y > middle.y))
                    there = true;
            }
            if (settle > 0) --settle;
            if (there && settle < 0) settle = 90;
        }
        EXPECT_EQ(settle, 0) << leg.name << ": the fish never got there";
        for (Key k : leg.keys) e().input().queueKey(k, false);
        game.frames(1);
    }

    HeadlessGame game;
    ObjectRef fish;
    game_controller* gc = nullptr;
    std::vector<std::string> faults;
    int faultCount = 0;
};

TEST_P(FramingTest, TheFishIsWhollyInTheWindowAndUnderNoCardInEveryEdgeAndCorner) {
    const FramingCase& c = GetParam();
    const int stage = (c.fish - 1) / 4 + 1;
    Store& store = e().store();
    store.setInt(keys::pint, c.fish);
    for (int f = 1; f <= 12; ++f) {
        store.setInt(keys::booster(f), 24);
        store.setInt(keys::health(f), 60);
    }
    store.setInt(keys::ttgame, 1);
    store.setInt(keys::firstlg, 1);
    e().input().setScreenSize({float(c.shape.width), float(c.shape.height)});
    // The banner advert comes up in the menu and stays on screen into the stage.
    ASSERT_TRUE(e().loadSceneNow("Menu"));
    game.frames(10);
    ASSERT_TRUE(e().loadSceneNow("Scene" + std::to_string(stage)));
    for (ObjectRef o : e().objects())
        if (o.name().rfind("EnemyControl", 0) == 0 || o.name() == "dalgic") o.setActive(false);
    game.frames(2);
    ASSERT_FALSE(fb::engine().ads()->bannerStrips().empty()) << "no banner to keep clear of";
    gc = e().findComponent<game_controller>();
    ASSERT_NE(gc, nullptr);
    fish = named("p" + std::to_string(c.fish));
    ASSERT_TRUE(fish.activeInHierarchy());
    const float startScale = fish.transform().localScale.x;
    if (c.grown) {
        // The score of its last growth: the run controller grows it by its own rule.
        store.setInt(keys::runScore(stage), game_controller::growthLevels(c.fish)[2].score);
        game.frames(60);
        ASSERT_GT(fish.transform().localScale.x, startScale * 1.1f) << "the fish did not grow";
    }

    const ObjectRef floor = named("seaFloor"), surface = named("surface");
    const ObjectRef left = named("leftWall"), right = named("rightWall");
    const Vec2 middle{(left.transform().position().x + right.transform().position().x) / 2,
                      (floor.transform().position().y + surface.transform().position().y) / 2};
    const Leg legs[] = {
        {"left edge", {Key::Left}, 0},
        {"top-left corner", {Key::Left, Key::Up}, 0},
        {"top edge", {Key::Right, Key::Up}, 1},
        {"top-right corner", {Key::Right, Key::Up}, 0},
        {"right edge", {Key::Down}, 2},
        {"bottom-right corner", {Key::Right, Key::Down}, 0},
        {"bottom edge", {Key::Left, Key::Down}, 1},
        {"bottom-left corner", {Key::Left, Key::Down}, 0},
    };
    for (const Leg& leg : legs) walk(leg, middle);

    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_EQ(faultCount, 0) << faultCount << " frames with the fish hidden, the first:" << all;
}

INSTANTIATE_TEST_SUITE_P(EveryFishAtEveryShape, FramingTest, ::testing::ValuesIn(allCases()), caseName);

}  // namespace
}  // namespace fb::test
