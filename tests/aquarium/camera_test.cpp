// The aquarium camera: one-finger panning, two-finger pinch zoom, coasting and the bounds.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "aquarium_test_util.h"
#include "fixture/case_name.h"

namespace fb::test {

namespace {
constexpr float kDt = 1.f / 60.f;
// One frame's share of the way to the destination, and what is left of the coasting step.
const float kFollow = 1 - std::exp(-10 * kDt);
const float kCoastKeeps = std::exp(-5 * kDt);
}  // namespace

class CameraTest : public AquariumTest {
protected:
    void SetUp() override { open(); }
    void place(Vec3 p) {
        named("Main Camera").transform().localPosition = p;
        view().destination = p;
        view().velocitySet = false;
    }
    void expectInBounds(const std::string& when) {
        Vec3 p = cameraAt();
        EXPECT_GE(p.x, 0) << when;
        EXPECT_LE(p.x, 23) << when;
        EXPECT_GE(p.z, -10) << when;
        EXPECT_LE(p.z, -8) << when;
    }
    // A one-finger drag: down at from, then moves by step each frame, n times.
    void drag(Vec2 from, Vec2 step, int n) {
        touch(0, TouchPhase::Began, from);
        frames(1);
        for (int i = 1; i <= n; ++i) {
            touch(0, TouchPhase::Moved, from + step * float(i));
            frames(1);
        }
    }
    // Starts the camera coasting: a quick drag let go at once.
    void flick() {
        drag({640, 250}, {60, 0}, 3);
        touch(0, TouchPhase::Ended, {820, 250});
        frames(1);
    }
};

TEST_F(CameraTest, TheSettingsAreThoseOfTheScene) {
    const ScrollAndPinch& v = view();
    EXPECT_FLOAT_EQ(v.smoothSpeed, 10);
    EXPECT_FLOAT_EQ(v.zoomTimeOut, 0.2f);
    EXPECT_FLOAT_EQ(v.minDelta, 0.01f);
    EXPECT_LT(v.minY, v.maxY);
    EXPECT_EQ(v.shopPanel, named("shopPanel"));
    EXPECT_FLOAT_EQ(v.zoomTimer, -1);
    expectNear(v.destination, cameraAt(), 0);
}

TEST_F(CameraTest, ANewCameraControlStartsFromItsDefaults) {
    ScrollAndPinch fresh;
    EXPECT_FLOAT_EQ(fresh.smoothSpeed, 10);
    EXPECT_FLOAT_EQ(fresh.zoomTimeOut, 0.2f);
    EXPECT_FLOAT_EQ(fresh.minDelta, 0.01f);
    EXPECT_FLOAT_EQ(fresh.minY, 1);
    EXPECT_FLOAT_EQ(fresh.maxY, 1);
    EXPECT_FLOAT_EQ(fresh.zoomTimer, -1);
    EXPECT_FALSE(fresh.origin0Set || fresh.origin1Set || fresh.middleSet || fresh.velocitySet);
}

TEST_F(CameraTest, DampMovesAShareOfTheWayThatGrowsWithTheFrameTime) {
    const ScrollAndPinch& v = view();
    Vec3 a{1, 2, 3}, b{7, -4, 3};
    expectNear(v.Damp(a, b, 10), a + (b - a) * kFollow, 1e-6f);
    expectNear(v.Damp(a, b, 0), a, 0);
    expectNear(v.Damp(a, b, -5), a, 0);        // never away from b
    expectNear(v.Damp(a, b, 1e9f), b, 1e-5f);  // never past it
    e().setTimeScale(0);
    frames(1);
    expectNear(v.Damp(a, b, 10), a, 0);
}

struct TapCase {
    int moves;
    float pixelsEach;  // along x; the screen's shorter side is 720, so the dead zone is 7.2 pixels
    bool pans;
};

class DeadZoneTest : public CameraTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(DeadZoneTest, OnlyTravelPastTheDeadZoneTakesHoldOfTheGround) {
    const TapCase& c = GetParam();
    Vec3 before = cameraAt();
    Vec2 end = Vec2{640, 300} + Vec2{c.pixelsEach, 0} * float(c.moves);
    drag({640, 300}, {c.pixelsEach, 0}, c.moves);
    frames(10);
    EXPECT_EQ(view().origin0Set, c.pans);
    // The ground is taken where the finger is once past the dead zone: the camera moves
    // only with what the finger does after that.
    EXPECT_EQ(cameraAt(), before);
    if (c.pans) {
        expectNear(view().origin0, groundUnder(end), 1e-4f);
        touch(0, TouchPhase::Moved, end + Vec2{30, 0});
        frames(10);
        EXPECT_LT(cameraAt().x, before.x - 0.1f);
    }
    touch(0, TouchPhase::Ended, end);
    frames(30);
    if (!c.pans) {
        EXPECT_EQ(cameraAt(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Taps, DeadZoneTest,
                         ::testing::Values(TapCase{2, 3, false}, TapCase{1, 7, false},
                                           TapCase{3, 2.3f, false}, TapCase{1, 8, true}, TapCase{4, 2, true},
                                           TapCase{1, 40, true}),
                         [](const ::testing::TestParamInfo<TapCase>& i) {
                             return std::to_string(i.param.moves) + "_moves_of_" +
                                    caseName(num(i.param.pixelsEach)) + "_px" +
                                    (i.param.pans ? "_pans" : "_stays");
                         });

TEST_F(CameraTest, ATapStopsTheCoasting) {
    flick();
    frames(3);
    Vec3 a = cameraAt();
    frames(1);
    ASSERT_GT((cameraAt() - a).length(), 0.01f);  // still coasting
    touch(0, TouchPhase::Began, {300, 400});
    frames(1);
    touch(0, TouchPhase::Ended, {302, 401});
    frames(1);
    Vec3 stopped = cameraAt();
    frames(30);
    EXPECT_EQ(cameraAt(), stopped);
}

TEST_F(CameraTest, AMouseClickWithinOneFrameStopsTheCoastingToo) {
    drag({640, 250}, {40, 10}, 3);
    touch(0, TouchPhase::Ended, {760, 280});
    frames(4);
    Vec3 a = cameraAt();
    frames(1);
    ASSERT_GT((cameraAt() - a).length(), 0.01f);  // still gliding on
    // Pressed and released between two frames, as a quick click or tap can be: the view stops
    // where it is, as for a slower tap, rather than gliding on to where the drag was going.
    Vec3 atTap = cameraAt();
    e().input().queuePointer(PointerKind::Down, {300, 400});
    e().input().queuePointer(PointerKind::Up, {302, 401});
    frames(32);
    expectNear(cameraAt(), atTap, 1e-4f);
}

struct PanCase {
    const char* name;
    Vec2 down, grab, to;  // where the finger goes down, where it leaves the dead zone, where it stays
};

class PanTest : public CameraTest, public ::testing::WithParamInterface<PanCase> {};

TEST_P(PanTest, TheGroundPointGrabbedStaysUnderTheFinger) {
    const PanCase& c = GetParam();
    Vec3 start = cameraAt();
    touch(0, TouchPhase::Began, c.down);
    frames(1);
    EXPECT_EQ(cameraAt(), start);
    Vec3 grabbed = groundUnder(c.grab);  // the camera hasn't moved yet
    touch(0, TouchPhase::Moved, c.grab);
    frames(1);
    ASSERT_TRUE(view().origin0Set);
    expectNear(view().origin0, grabbed, 1e-4f, "anchor");
    for (int i = 1; i <= 8; ++i) {
        touch(0, TouchPhase::Moved, c.grab + (c.to - c.grab) * (float(i) / 8));
        frames(1);
        expectInBounds("frame " + std::to_string(i));
    }
    frames(150);  // the finger stays down, still
    expectNear(groundUnder(c.to), grabbed, 2e-3f, "under the finger");
    EXPECT_NEAR(cameraAt().y, start.y, 1e-4);  // panning keeps the height
    // The world follows the finger, so the camera goes the other way.
    if (c.to.x > c.grab.x) {
        EXPECT_LT(cameraAt().x, start.x - 1);
    } else {
        EXPECT_GT(cameraAt().x, start.x + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Pans, PanTest,
                         ::testing::Values(PanCase{"right", {640, 250}, {660, 250}, {1000, 250}},
                                           PanCase{"left", {640, 420}, {620, 420}, {450, 420}},
                                           PanCase{"slantingUp", {500, 300}, {512, 303}, {800, 310}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, LettingGoCoastsOnAndSlowsDown) {
    drag({640, 250}, {60, 0}, 3);
    Vec3 before = cameraAt();
    Vec3 dest = view().destination;
    touch(0, TouchPhase::Ended, {820, 250});
    frames(1);  // the last follow step
    EXPECT_FALSE(view().velocitySet);
    Vec3 released = cameraAt();
    expectNear(released, before + (dest - before) * kFollow, 1e-4f);
    frames(1);  // coasting starts from the follow step
    Vec3 step = cameraAt() - released;
    expectNear(step, (dest - released) * kFollow, 1e-4f);
    Vec3 p = cameraAt();
    frames(1);
    expectNear(cameraAt() - p, step * kCoastKeeps, 1e-4f);
    frames(300);
    p = cameraAt();
    frames(1);
    EXPECT_LT((cameraAt() - p).length(), 1e-5f);
}

TEST_F(CameraTest, APinchZoomsBetweenTheLowestAndTheHighestHeight) {
    const float lo = view().minY, hi = view().maxY;
    auto pinch = [&](float from, float to) {
        touch(0, TouchPhase::Began, {640 - from, 300});
        touch(1, TouchPhase::Began, {640 + from, 300});
        frames(1);
        for (int i = 1; i <= 30; ++i) {
            float half = from + (to - from) * float(i) / 30;
            touch(0, TouchPhase::Moved, {640 - half, 300});
            touch(1, TouchPhase::Moved, {640 + half, 300});
            frames(1);
            EXPECT_GE(cameraAt().y, lo - 1e-4f) << i;
            EXPECT_LE(cameraAt().y, hi + 1e-4f) << i;
            EXPECT_GE(view().destination.y, lo - 1e-4f) << i;
            EXPECT_LE(view().destination.y, hi + 1e-4f) << i;
            expectInBounds("frame " + std::to_string(i));
        }
        frames(90);
        touch(0, TouchPhase::Ended, {640 - to, 300});
        touch(1, TouchPhase::Ended, {640 + to, 300});
        frames(1);
    };
    ASSERT_NEAR(cameraAt().y, hi, 1e-4);
    pinch(100, 500);  // fingers apart: closer
    EXPECT_NEAR(cameraAt().y, lo, 1e-3);
    EXPECT_NEAR(cameraAt().x, 11, 1e-3);  // a pinch about the middle stays in the middle
    frames(120);
    EXPECT_GE(cameraAt().y, lo);
    pinch(500, 100);  // fingers together: further away
    EXPECT_NEAR(cameraAt().y, hi, 1e-3);
    frames(120);
    EXPECT_LE(cameraAt().y, hi);
}

TEST_F(CameraTest, ASmallPinchOutMovesTheCameraDownButNotToTheLowest) {
    const float lo = view().minY, hi = view().maxY;
    touch(0, TouchPhase::Began, {540, 300});
    touch(1, TouchPhase::Began, {740, 300});
    frames(1);
    touch(0, TouchPhase::Moved, {530, 300});  // past the dead zone: the ground is taken here
    touch(1, TouchPhase::Moved, {750, 300});
    frames(1);
    EXPECT_NEAR(view().destination.y, hi, 1e-4);
    touch(0, TouchPhase::Moved, {510, 300});
    touch(1, TouchPhase::Moved, {770, 300});
    frames(60);
    EXPECT_LT(view().destination.y, hi - 0.1f);
    EXPECT_GT(view().destination.y, lo + 0.1f);
    EXPECT_NEAR(cameraAt().y, view().destination.y, 1e-3);
}

struct BoundCase {
    Vec3 at;
    Vec3 after;
};

class BoundsTest : public CameraTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(BoundsTest, TheCameraIsPutBackOnTheBoundInTheSameFrame) {
    place(GetParam().at);
    frames(1);
    EXPECT_EQ(cameraAt(), GetParam().after);
}

// At heights the camera may have (3.8 to 5.3), so that only the bounds across and toward the tank
// move it.
INSTANTIATE_TEST_SUITE_P(
    Bounds, BoundsTest,
    ::testing::Values(BoundCase{{30, 5, -9}, {23, 5, -9}}, BoundCase{{-4, 5, -9}, {0, 5, -9}},
                      BoundCase{{11, 5, -7}, {11, 5, -8}}, BoundCase{{11, 5, -12}, {11, 5, -10}},
                      BoundCase{{25, 4.5f, -11}, {23, 4.5f, -10}}, BoundCase{{-1, 4, -2}, {0, 4, -8}},
                      BoundCase{{23, 5, -8}, {23, 5, -8}}, BoundCase{{11, 5, -7.5f}, {11, 5, -8}},
                      BoundCase{{0.3f, 5, -8.2f}, {0.3f, 5, -8.2f}},
                      BoundCase{{7.5f, 4.2f, -9.5f}, {7.5f, 4.2f, -9.5f}}),
    [](const ::testing::TestParamInfo<BoundCase>& i) {
        return "from_" + caseName(num(i.param.at.x) + " " + num(i.param.at.y) + " " + num(i.param.at.z));
    });

TEST_F(CameraTest, ADragPastTheRightEndStopsAtIt) {
    touch(0, TouchPhase::Began, {1240, 300});
    frames(1);
    for (int i = 1; i <= 40; ++i) {
        touch(0, TouchPhase::Moved, {1240.f - 30 * float(i), 300});
        frames(1);
        EXPECT_LE(cameraAt().x, 23) << i;
    }
    frames(60);
    EXPECT_EQ(cameraAt().x, 23);
    touch(0, TouchPhase::Ended, {40, 300});
    frames(60);
    EXPECT_EQ(cameraAt().x, 23);
}

TEST_F(CameraTest, FingersBeyondTheFirstTwoOnlyLetItCoast) {
    Vec3 before = cameraAt();
    touch(2, TouchPhase::Began, {640, 300});
    frames(1);
    touch(2, TouchPhase::Moved, {900, 300});
    frames(30);
    EXPECT_EQ(cameraAt(), before);
    EXPECT_FALSE(view().origin0Set);
}

TEST_F(CameraTest, WithFingerOneAbsentASecondTouchDoesNotPinch) {
    Vec3 start = cameraAt();
    touch(0, TouchPhase::Began, {640, 250});
    touch(2, TouchPhase::Began, {200, 500});
    frames(1);
    Vec3 grabbed = groundUnder({660, 250});
    touch(0, TouchPhase::Moved, {660, 250});
    touch(2, TouchPhase::Moved, {150, 520});
    frames(1);
    for (int i = 1; i <= 6; ++i) {
        touch(0, TouchPhase::Moved, {660.f + 40 * float(i), 250});
        touch(2, TouchPhase::Moved, {150.f - 20 * float(i), 520});
        frames(1);
    }
    frames(150);
    EXPECT_FALSE(view().middleSet);
    EXPECT_NEAR(cameraAt().y, start.y, 1e-4);
    expectNear(groundUnder({900, 250}), grabbed, 2e-3f, "under finger 0");
}

TEST_F(CameraTest, TheOpenShopPanelKeepsTouchesFromTheCamera) {
    e().input().queueClick(named("shopButton"));
    frames(1);
    ASSERT_TRUE(named("shopPanel").activeInHierarchy());
    Vec3 before = cameraAt();
    drag({640, 250}, {40, 0}, 6);
    frames(30);
    EXPECT_EQ(cameraAt(), before);
    EXPECT_FALSE(view().origin0Set);
    EXPECT_FLOAT_EQ(view().delta0, 0);
    touch(0, TouchPhase::Ended, {880, 250});
    frames(1);
    // Closed again, the same drag pans.
    e().input().queueClick(named("shopButton"));
    frames(1);
    ASSERT_FALSE(named("shopPanel").activeInHierarchy());
    drag({640, 250}, {40, 0}, 6);
    frames(30);
    EXPECT_LT(cameraAt().x, before.x - 1);
}

TEST_F(CameraTest, CoastingRunsOnToItsEndWhileTheShopIsOpen) {
    flick();
    frames(1);
    named("shopPanel").setActive(true);
    Vec3 dest = view().destination;
    touch(0, TouchPhase::Began, {300, 300});
    for (int i = 0; i < 40; ++i) {
        if (i > 0) touch(0, TouchPhase::Moved, {300.f + 20 * float(i), 300});
        Vec3 p = cameraAt(), v = view().velocity;
        ASSERT_TRUE(view().velocitySet);
        frames(1);
        expectNear(cameraAt(), p + v, 1e-5f, "frame " + std::to_string(i));
        expectNear(view().velocity, v * kCoastKeeps, 1e-6f, "frame " + std::to_string(i));
    }
    expectNear(view().destination, dest, 0);
}

// Which finger of a pinch lifts first.
class PinchReleaseTest : public CameraTest, public ::testing::WithParamInterface<int> {
protected:
    // From the middle of the zoom range, two fingers spread a little while they drag to the
    // right; then one finger lifts and the other stays down.
    void pinchThenLiftOne() {
        place({11, middleHeight(), -9.8f});
        touch(0, TouchPhase::Began, {500, 300});
        touch(1, TouchPhase::Began, {700, 300});
        frames(1);
        for (int i = 1; i <= 5; ++i) {
            fingers[0] = {500.f + 30 * float(i), 300};
            fingers[1] = {700.f + 36 * float(i), 300};
            touch(0, TouchPhase::Moved, fingers[0]);
            touch(1, TouchPhase::Moved, fingers[1]);
            frames(1);
        }
        ASSERT_TRUE(view().origin0Set);
        ASSERT_TRUE(view().origin1Set);
        int first = GetParam();
        touch(0, first == 0 ? TouchPhase::Ended : TouchPhase::Stationary, fingers[0]);
        touch(1, first == 1 ? TouchPhase::Ended : TouchPhase::Stationary, fingers[1]);
        frames(1);
        ASSERT_FALSE(view().origin0Set);
        ASSERT_FALSE(view().origin1Set);
        EXPECT_NEAR(view().zoomTimer, e().now(), 1e-4);
    }
    float middleHeight() { return (view().minY + view().maxY) / 2; }
    void liftTheOther() {
        int other = 1 - GetParam();
        touch(other, TouchPhase::Ended, fingers[std::size_t(other)]);
        frames(1);
    }
    Vec2 fingers[2];
};

TEST_P(PinchReleaseTest, LiftingBothWithinTheTimeOutKeepsTheFirstCoasting) {
    pinchThenLiftOne();
    Vec3 p = cameraAt();
    Vec3 dest = view().destination;
    ASSERT_LT(dest.y, middleHeight() - 0.05f);  // it was zooming in
    frames(1);                                  // one finger left: the coasting of the pinch begins
    Vec3 first = cameraAt() - p;
    expectNear(first, (dest - p) * kFollow, 1e-4f);
    frames(4);
    Vec3 v = view().velocity;
    p = cameraAt();
    liftTheOther();  // 6 frames after the first: within 0.2 s
    expectNear(cameraAt(), p + v, 1e-5f);
    EXPECT_TRUE(view().velocitySet);
    expectNear(view().velocity, v * kCoastKeeps, 1e-6f);
    p = cameraAt();
    frames(1);
    expectNear(cameraAt() - p, v * kCoastKeeps, 1e-5f);
}

TEST_P(PinchReleaseTest, LiftingTheSecondLaterRestartsTheCoastingFromTheFollowStep) {
    pinchThenLiftOne();
    frames(30);  // half a second: the pinch's coasting stops with the time-out
    Vec3 p = cameraAt();
    frames(1);
    EXPECT_EQ(cameraAt(), p);  // the remaining finger holds nothing
    liftTheOther();
    EXPECT_FALSE(view().velocitySet);
    EXPECT_EQ(cameraAt(), p);
    Vec3 dest = view().destination;
    frames(1);
    Vec3 step = cameraAt() - p;
    expectNear(step, (dest - p) * kFollow, 1e-5f);
    EXPECT_GT(step.length(), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(FirstUp, PinchReleaseTest, ::testing::Values(0, 1),
                         [](const auto& info) { return "finger" + std::to_string(info.param); });

TEST_F(CameraTest, APinchHoldsTwoGroundPointsSymmetricAlongTheCameraRight) {
    touch(0, TouchPhase::Began, {500, 250});
    touch(1, TouchPhase::Began, {780, 330});
    frames(1);
    Vec3 g0 = groundUnder({490, 250}), g1 = groundUnder({790, 330});
    touch(0, TouchPhase::Moved, {490, 250});
    touch(1, TouchPhase::Moved, {790, 330});
    frames(1);
    ASSERT_TRUE(view().middleSet);
    Vec3 mid = (g0 + g1) * 0.5f;
    expectNear(view().middle, mid, 1e-3f, "middle");
    EXPECT_NEAR(view().radius, (g0 - g1).length() / 2, 1e-3);
    Vec3 r = camera().right();
    expectNear(view().origin0, mid - r * view().radius, 1e-3f, "origin0");
    expectNear(view().origin1, mid + r * view().radius, 1e-3f, "origin1");
    EXPECT_GT(std::fabs(g0.z - g1.z), 0.1f);  // the fingers' own points were not level
}

// ---- the mouse wheel, on the desktop ----

class WheelTest : public CameraTest {
protected:
    /// Turns the wheel by notches in the next frame, then lets the camera settle, checking the
    /// bounds and the heights on each frame.
    void wheel(float notches, int settle = 90) {
        e().input().queueWheel(notches);
        for (int i = 0; i <= settle; ++i) {
            frames(1);
            EXPECT_GE(cameraAt().y, view().minY - 1e-4f) << i;
            EXPECT_LE(cameraAt().y, view().maxY + 1e-4f) << i;
            expectInBounds("wheel frame " + std::to_string(i));
        }
    }
    /// Screen pixels per world unit, upright, at the middle of the tank where the fish swim.
    float pixelsPerUnitAtTheFish() {
        Vec2 screen = e().input().screenSize();
        Vec3 x = cameraAt();
        return camera().worldToScreen({x.x, 0.5f, 0}, screen).y -
               camera().worldToScreen({x.x, -0.5f, 0}, screen).y;
    }
};

TEST_F(WheelTest, ATurnIsReadInItsFrameOnlyAndTurnsBetweenFramesAddUp) {
    Input& in = e().input();
    EXPECT_EQ(in.wheel(), 0);
    in.queueWheel(1);
    in.queueWheel(0.5f);
    EXPECT_EQ(in.wheel(), 0);  // not before its frame
    frames(1);
    EXPECT_FLOAT_EQ(in.wheel(), 1.5f);
    frames(1);
    EXPECT_EQ(in.wheel(), 0);
    in.queueWheel(std::nanf(""));  // nonsense from a driver is dropped
    in.queueWheel(-2);
    frames(1);
    EXPECT_FLOAT_EQ(in.wheel(), -2);
}

TEST_F(WheelTest, ANotchForwardZoomsInSmoothlyAboutTheMiddleOfTheView) {
    Vec2 middle = e().input().screenSize() * 0.5f;
    Vec3 start = cameraAt();
    Vec3 held = groundUnder(middle);
    float size = pixelsPerUnitAtTheFish();
    e().input().queueWheel(1);
    frames(1);
    ASSERT_TRUE(view().wheelZooming);
    Vec3 dest = view().destination;
    EXPECT_LT(dest.y, start.y - 0.1f);  // away from the player: lower
    // One frame's share of the way, as the camera follows the fingers: no jump.
    expectNear(cameraAt(), start + (dest - start) * kFollow, 1e-4f);
    float lastY = cameraAt().y;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        EXPECT_LE(cameraAt().y, lastY) << i;  // always on down, never past
        EXPECT_GE(cameraAt().y, dest.y - 1e-5f) << i;
        lastY = cameraAt().y;
    }
    expectNear(cameraAt(), dest, 1e-3f, "arrived");
    EXPECT_FALSE(view().wheelZooming);
    // As a pinch about the middle of the screen: the ground there stays there, and what the
    // fish swim in front of looks larger.
    expectNear(groundUnder(middle), held, 2e-3f, "middle");
    EXPECT_GT(pixelsPerUnitAtTheFish(), size * 1.03f);
    Vec3 rest = cameraAt();
    frames(30);
    EXPECT_EQ(cameraAt(), rest);  // it comes to rest there

    wheel(-1);  // toward the player: back up, smaller
    EXPECT_GT(cameraAt().y, rest.y + 0.1f);
    EXPECT_LT(pixelsPerUnitAtTheFish(), size * 1.03f);
}

TEST_F(WheelTest, ItZoomsNoFurtherThanTheLowestAndTheHighestHeights) {
    const float lo = view().minY, hi = view().maxY;
    ASSERT_NEAR(cameraAt().y, hi, 1e-4);  // it opens zoomed out
    wheel(-1);
    EXPECT_NEAR(cameraAt().y, hi, 1e-4);
    // A few notches, each one lower, take it from the top to the bottom.
    int notches = 0;
    float last = cameraAt().y;
    while (cameraAt().y > lo + 1e-4f && notches < 30) {
        wheel(1, 40);
        EXPECT_LT(cameraAt().y, last) << notches;
        last = cameraAt().y;
        ++notches;
    }
    EXPECT_NEAR(cameraAt().y, lo, 1e-4);
    EXPECT_GE(notches, 3);
    EXPECT_LE(notches, 8);
    wheel(4);
    EXPECT_NEAR(cameraAt().y, lo, 1e-4);
    wheel(-30);  // a long turn back: all the way out, no further
    EXPECT_NEAR(cameraAt().y, hi, 1e-4);
}

TEST_F(WheelTest, NotchesTurnedOnTheWayGoWhereOneTurnOfThemAllGoes) {
    float start = cameraAt().y;
    e().input().queueWheel(1);
    frames(2);
    e().input().queueWheel(1.5f);
    frames(1);
    Vec3 stepwise = view().destination;
    EXPECT_LT(stepwise.y, start - 0.3f);
    restart(1);
    open();
    e().input().queueWheel(2.5f);
    frames(1);
    expectNear(view().destination, stepwise, 1e-4f);
}

TEST_F(WheelTest, TheOpenShopPanelKeepsTheWheelFromTheCamera) {
    e().input().queueClick(named("shopButton"));
    frames(1);
    ASSERT_TRUE(named("shopPanel").activeInHierarchy());
    Vec3 before = cameraAt();
    wheel(3);
    EXPECT_EQ(cameraAt(), before);
    EXPECT_FALSE(view().wheelZooming);
    // Closed again, the same turn zooms.
    e().input().queueClick(named("shopButton"));
    frames(1);
    ASSERT_FALSE(named("shopPanel").activeInHierarchy());
    wheel(3);
    EXPECT_LT(cameraAt().y, before.y - 0.2f);
}

TEST_F(WheelTest, AFingerTakesOverFromTheWheelWhereTheCameraIs) {
    e().input().queueWheel(3);
    frames(3);
    ASSERT_TRUE(view().wheelZooming);
    touch(0, TouchPhase::Began, {640, 300});
    frames(1);
    EXPECT_FALSE(view().wheelZooming);
    Vec3 held = cameraAt();
    frames(30);
    EXPECT_EQ(cameraAt(), held);
    touch(0, TouchPhase::Ended, {640, 300});
    frames(30);
    EXPECT_EQ(cameraAt(), held);
}

struct WheelBoundCase {
    const char* name;
    Vec3 at;
    float notches;
};

class WheelBoundsTest : public WheelTest, public ::testing::WithParamInterface<WheelBoundCase> {};

// Zooming never takes the camera across or toward the tank past its bounds, nor sideways.
TEST_P(WheelBoundsTest, TheBoundsHoldWhileTheWheelZooms) {
    const WheelBoundCase& c = GetParam();
    place(c.at);
    frames(1);
    ASSERT_EQ(cameraAt(), c.at);
    float lowest = c.at.y, highest = c.at.y;
    for (float turn : {c.notches, -c.notches}) {
        wheel(turn);
        lowest = std::min(lowest, cameraAt().y);
        highest = std::max(highest, cameraAt().y);
        EXPECT_EQ(cameraAt().x, c.at.x);
    }
    EXPECT_GT(highest - lowest, 0.2f);  // it did zoom
}

INSTANTIATE_TEST_SUITE_P(Corners, WheelBoundsTest,
                         ::testing::Values(WheelBoundCase{"farLeftOut", {0, 5.3f, -10}, -3},
                                           WheelBoundCase{"farRightIn", {23, 5.3f, -10}, 6},
                                           WheelBoundCase{"nearLeftIn", {0, 4, -8}, 4},
                                           WheelBoundCase{"nearRightOut", {23, 4.5f, -8}, -4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace fb::test
