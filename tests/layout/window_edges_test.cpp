// The cards and controls along a screen's edges sit at the window's own edges, whatever its shape:
// at 19.5:9 and at 4:3 each stands as far in from the window's edges it belongs to (in UI units)
// as at 16:9, and so does the banner advert, instead of floating where a 16:9 overlay would end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/app/headless.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"
#include "scenes/game.h"
#include "scenes/stage_scene.h"

namespace fb::test {
namespace {

// Which of the window's edges an element keeps to.
enum Edge : unsigned { kLeft = 1, kRight = 2, kBottom = 4, kTop = 8 };

struct Placed {
    const char* name;
    unsigned edges;
};

struct Screen {
    const char* scene;
    std::vector<Placed> elements;
};

const Screen kScreens[] = {
    {"Scene1",
     {{"fishCard", kLeft | kTop},
      {"scoreCard", kRight | kTop},
      {stage_names::kPause, kRight | kTop},
      {"levelTrack", kBottom},
      {"joystickBG", kLeft | kBottom},
      {"adBannerStrip", kBottom}}},
    {"Scene3", {{"fishCard", kLeft | kTop}, {"scoreCard", kRight | kTop}, {"levelTrack", kBottom}}},
    {"Menu",
     {{"coinCard", kLeft | kTop},
      {"boneCard", kLeft | kTop},
      {"rewardAdButton", kRight | kTop},
      {"mySeaButton", kRight | kTop},
      {"stageStrip", kLeft | kBottom},
      {"playBtn", kRight | kBottom},
      {"hs1", kRight | kBottom},
      {"adBannerStrip", kBottom}}},
    {"MySea",
     {{"coinCard", kLeft | kTop},
      {"boneCard", kLeft | kTop},
      {"mySeaTitle", kTop},
      {"shopButton", kRight | kTop},
      {"backButton", kRight | kTop}}},
};

std::string screenName(const ::testing::TestParamInfo<Screen>& info) { return info.param.scene; }
void PrintTo(const Screen& s, std::ostream* os) { *os << s.scene; }

// How far in from each window edge an element stands, UI units: left, right, bottom, top.
std::vector<float> gaps(ObjectRef o) {
    Rect r = uiRectOf(o), w = uiWindowRect();
    return {r.x - w.x, (w.x + w.w) - (r.x + r.w), r.y - w.y, (w.y + w.h) - (r.y + r.h)};
}

class WindowEdgesTest : public ::testing::TestWithParam<Screen> {};

TEST_P(WindowEdgesTest, EachStandsAsFarFromTheWindowsEdgesAtEveryShape) {
    HeadlessGame game(HeadlessOptions{}, registerGame);
    Engine& e = game.engine();
    e.store().setInt(keys::firstlg, 1);
    e.store().setInt(keys::ttgame, 1);
    e.store().setInt(keys::pint, 1);
    e.store().setInt(keys::booster(1), 24);
    e.store().setInt(keys::health(1), 60);
    ASSERT_TRUE(e.loadSceneNow("Menu"));  // where the banner advert comes up
    game.frames(10);
    ASSERT_TRUE(e.loadSceneNow(GetParam().scene));
    game.frames(10);  // the menu brings a banner of its own
    auto find = [&](const char* name) {
        for (ObjectRef o : e.objects())
            if (o.name() == name && o.activeInHierarchy()) return o;
        return ObjectRef{};
    };
    e.input().setScreenSize({1280, 720});
    std::vector<std::vector<float>> wide;
    for (const Placed& p : GetParam().elements) {
        ObjectRef o = find(p.name);
        ASSERT_TRUE(o) << p.name << " is not on screen";
        wide.push_back(gaps(o));
    }
    const char* sides[] = {"left", "right", "bottom", "top"};
    for (Vec2 shape : {Vec2{1560, 720}, Vec2{960, 720}}) {
        e.input().setScreenSize(shape);
        for (std::size_t i = 0; i < GetParam().elements.size(); ++i) {
            const Placed& p = GetParam().elements[i];
            std::vector<float> now = gaps(find(p.name));
            for (int side = 0; side < 4; ++side) {
                if (!(p.edges & (1u << side))) continue;
                EXPECT_NEAR(now[std::size_t(side)], wide[i][std::size_t(side)], 0.5f)
                    << p.name << ", " << sides[side] << " edge, at " << shape.x << "x" << shape.y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowEdgesTest, ::testing::ValuesIn(kScreens), screenName);

}  // namespace
}  // namespace fb::test
