// The joystick's drawn rim: a faint ring round the base at the radius where a drag starts the
// boost, following the base under the finger and letting every press through. Its radius is
// read from the rim picture as drawn, so the ring on screen and the rule agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "art/game_art_families.h"
#include "level/JoystickRim.h"
#include "level/MovementJoystick.h"
#include "platform/render/art.h"
#include "stage_test_util.h"

namespace fb::test {

namespace {

/// How far out from its middle the ring of the rim picture runs, as a share of its width: the
/// middle of its light line along the middle row, right of the centre, as the picture is drawn.
float drawnRingShare() {
    const Image* img = pictureImage(pictureId("joystick_rim"));
    if (!img || img->empty()) return 0;
    const int y = img->height / 2, x0 = img->width / 2;
    // Light and opaque: the dashes' white line, not their dark edge nor the faint band inside.
    auto lit = [&](int x) {
        const std::uint8_t* p = img->pixel(x, y);
        return float(p[3]) * float(p[0] + p[1] + p[2]);
    };
    float brightest = 0;
    for (int x = x0; x < img->width; ++x) brightest = std::max(brightest, lit(x));
    double sum = 0, weight = 0;
    for (int x = x0; x < img->width; ++x)
        if (float l = lit(x); l * 2 >= brightest) sum += (x + 0.5) * l, weight += l;
    if (weight <= 0) return 0;
    return float(sum / weight - img->width / 2.0) / float(img->width);
}

}  // namespace

class JoystickRimTest : public StageTest {
protected:
    static void SetUpTestSuite() { registerHudArt(); }
    static void TearDownTestSuite() { clearPictures(); }

    void SetUp() override {
        chooseFish(GetStage() * 4 - 3);
        load("Scene" + std::to_string(GetStage()));
        frames(2);
    }
    virtual int GetStage() const { return 1; }
    MovementJoystick& mj() { return *named("joystickArea").get<MovementJoystick>(); }
    ObjectRef ring() { return named("joystickRim"); }
    /// The radius of the ring as drawn on screen, UI units.
    float drawnRadius() { return uiRectOf(ring()).w * drawnRingShare(); }
    Vec2 ringCentre() { return uiRectOf(ring()).center(); }
    void pointer(PointerKind kind, Vec2 at) {
        e().input().queuePointer(kind, at);
        frames(1);
    }
};

TEST_F(JoystickRimTest, TheDrawnRingIsTheRimWhereTheBoostStarts) {
    ASSERT_GT(mj().joystickRadius, 200.f);  // a base 130 high: the rim some 217 out
    EXPECT_NEAR(drawnRingShare(), JoystickRim::kRingShare, 1.f / 512);
    EXPECT_NEAR(drawnRadius(), mj().joystickRadius, 1.f);
    EXPECT_TRUE(ring().activeInHierarchy());
    // At rest it sits round the base, and the base keeps the rectangle the rim is taken from.
    EXPECT_LT((ringCentre() - uiPositionOf(named("joystickBG"))).length(), 0.01f);
    EXPECT_EQ(uiRectOf(named("joystickBG")).h, 130.f);

    // A drag to just inside the ring doesn't boost; to just past it, with energy, it does. The
    // knob stops on the ring.
    gc().etimer = 1;
    const Vec2 finger{520, 330};
    pointer(PointerKind::Down, finger);
    EXPECT_LT((ringCentre() - finger).length(), 0.01f);  // it came with the base under the finger
    const float r = drawnRadius();
    pointer(PointerKind::Drag, finger + Vec2{0.6f, 0.8f} * (r - 2));
    EXPECT_FALSE(mj().bsson);
    pointer(PointerKind::Drag, finger + Vec2{0.6f, 0.8f} * (r + 2));
    EXPECT_TRUE(mj().bsson);
    EXPECT_NEAR((uiPositionOf(named("joystick")) - ringCentre()).length(), r, 1.f);
    EXPECT_LT((ringCentre() - finger).length(), 0.01f);  // the ring stays with the base, not the knob

    // Let go: back to the resting place, ring and all.
    pointer(PointerKind::Up, finger + Vec2{0.6f, 0.8f} * (r + 2));
    EXPECT_LT((ringCentre() - mj().joystickOriginalPos).length(), 0.01f);
}

TEST_F(JoystickRimTest, TheRingCatchesNoPress) {
    // A press on the ring's line, inside the joystick's area, reaches the joystick.
    const Vec2 onTheRing = ringCentre() + Vec2{drawnRadius(), 0};
    EXPECT_NE(uiHitTest(onTheRing), ring());
    EXPECT_EQ(uiHitTest(onTheRing), named("joystickArea"));
    pointer(PointerKind::Down, onTheRing);
    EXPECT_TRUE(mj().bsenergyup);
    EXPECT_EQ(mj().joystickTouchPos, onTheRing);
    EXPECT_FALSE(ring().get<UiImage>()->catchesPointer);
}

TEST_F(JoystickRimTest, TheRingIsAHintAtRestAndShowsInFullWhileAThumbSteers) {
    auto alpha = [&] { return ring().get<UiImage>()->color.a; };
    EXPECT_FLOAT_EQ(alpha(), JoystickRim::kRestingAlpha);
    EXPECT_LT(JoystickRim::kRestingAlpha, 0.5f);
    const Vec2 finger{520, 330};
    pointer(PointerKind::Down, finger);
    EXPECT_FLOAT_EQ(alpha(), 1.f);
    pointer(PointerKind::Drag, finger + Vec2{0, 80});
    EXPECT_FLOAT_EQ(alpha(), 1.f);
    pointer(PointerKind::Up, finger + Vec2{0, 80});
    EXPECT_FLOAT_EQ(alpha(), JoystickRim::kRestingAlpha);
}

// Each stage's joystick has the same ring.
class JoystickRimStageTest : public JoystickRimTest, public ::testing::WithParamInterface<int> {
protected:
    int GetStage() const override { return GetParam(); }
};

TEST_P(JoystickRimStageTest, RingMatchesTheRim) {
    EXPECT_NEAR(drawnRadius(), mj().joystickRadius, 1.f);
    EXPECT_EQ(ring().parent(), named("joystickBG"));
}

INSTANTIATE_TEST_SUITE_P(Stages, JoystickRimStageTest, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Stage" + std::to_string(info.param);
                         });

}  // namespace fb::test
