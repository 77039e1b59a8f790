// The touch list and the camera's rays.
#include <cmath>
#include <string>
#include <vector>

#include "engine_test_util.h"
#include "fixture/case_name.h"
#include "platform/render/camera.h"

namespace fb::test {

// Each frames(1) turns what was queued since the last frame into the list touches() returns. The
// test follows two fingers through that list: a new touch has no movement, a move reports the
// difference from that finger's last position, and a finger with no event stays listed as
// Stationary.
TEST_F(EngineTest, QueuedTouchesMakeOneFramesListInOrderWithTheirMovement) {
    loadScene("A", [](Engine& e) { e.createObject("a"); });
    Input& in = e().input();
    in.queueTouch(0, TouchPhase::Began, {100, 100});
    frames(1);
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(in.touches()[0].deltaPosition, (Vec2{0, 0}));
    in.queueTouch(1, TouchPhase::Began, {500, 300});
    in.queueTouch(0, TouchPhase::Moved, {130, 60});
    frames(1);
    ASSERT_EQ(in.touches().size(), 2u);
    EXPECT_EQ(in.touches()[0].fingerId, 1);  // in the order queued
    EXPECT_EQ(in.touches()[1].fingerId, 0);
    // From {100, 100} to {130, 60}: 30 along x and -40 along y, measured from this finger's own
    // last position and not from the other finger's.
    EXPECT_EQ(in.touches()[1].deltaPosition, (Vec2{30, -40}));
    frames(1);  // nothing queued: both fingers stay down, standing still
    ASSERT_EQ(in.touches().size(), 2u);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(in.touches()[1].deltaPosition, (Vec2{0, 0}));
    // Only finger 1 is lifted. It keeps its place at index 0 for the frame that shows Ended, and
    // finger 0 moves up to index 0 once it is gone.
    in.queueTouch(1, TouchPhase::Ended, {520, 300});
    frames(1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    frames(1);
    ASSERT_EQ(in.touches().size(), 1u);  // an ended touch is gone a frame later
    EXPECT_EQ(in.touches()[0].fingerId, 0);
}

// A press and release within one frame, however it comes (queued touches or pointer
// events), still shows its Began in one frame and its end in a later one; a second press of
// the same finger waits its turn.
struct QuickTouchCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    // Each frame's input: 'b' began, 'm' moved, 'e' ended, 'c' cancelled (queued touches of
    // finger 0), 'D' 'G' 'U' pointer down, drag, up (pointer 0); x moves by 10 each event.
    std::vector<std::string> frames;
    // The touch list seen in each frame: one letter a touch of finger 0, as above, or "" none.
    std::vector<std::string> seen;
};

// EngineTest is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class QuickTouchTest : public EngineTest, public ::testing::WithParamInterface<QuickTouchCase> {};

// Plays a case frame by frame: queues all of a frame's events, runs one frame, then spells the
// phases in the touch list as a string and compares it with the expected one. Two phases shown
// together would give a string such as "be" and fail.
TEST_P(QuickTouchTest, EveryTouchShowsBeganThenItsEndInALaterFrame) {
    loadScene("A", [](Engine& e) { e.createObject("a"); });
    Input& in = e().input();
    const QuickTouchCase& c = GetParam();
    // Runs on through the whole case and is never reset, so each event lands 10 to the right of
    // the one before; the first is at 110.
    float x = 100;
    auto letter = [](TouchPhase p) {
        switch (p) {
            case TouchPhase::Began:
                return 'b';
            case TouchPhase::Moved:
                return 'm';
            case TouchPhase::Stationary:
                return 's';
            case TouchPhase::Ended:
                return 'e';
            case TouchPhase::Cancelled:
                return 'c';
        }
        return '?';
    };
    // Counts by seen, which is longer than frames in these cases: ends held back for a later
    // frame, and the empty list after them, appear when no more input comes.
    for (std::size_t f = 0; f < c.seen.size(); ++f) {
        std::string events = f < c.frames.size() ? c.frames[f] : "";
        for (char ev : events) {
            x += 10;
            switch (ev) {
                case 'b':
                    in.queueTouch(0, TouchPhase::Began, {x, 200});
                    break;
                case 'm':
                    in.queueTouch(0, TouchPhase::Moved, {x, 200});
                    break;
                case 'e':
                    in.queueTouch(0, TouchPhase::Ended, {x, 200});
                    break;
                case 'c':
                    in.queueTouch(0, TouchPhase::Cancelled, {x, 200});
                    break;
                case 'D':
                case 'G':
                case 'U':
                    // No finger id is given here; the check on fingerId below expects the pointer
                    // to show up as finger 0.
                    in.queuePointer(ev == 'D'   ? PointerKind::Down
                                    : ev == 'G' ? PointerKind::Drag
                                                : PointerKind::Up,
                                    {x, 200});
                    break;
            }
        }
        frames(1);
        std::string seen;
        for (const Touch& t : in.touches()) {
            EXPECT_EQ(t.fingerId, 0);
            seen += letter(t.phase);
        }
        EXPECT_EQ(seen, c.seen[f]) << "frame " << f + 1;
    }
}

// A move queued between press and release in one frame is never shown, so "bme" gives b, e. "DUDU"
// needs four frames, one for each press and release. In TapThenTap the second press arrives in the
// frame that shows the first release, so it appears in frame 3. An end without a press still gets
// a Began first.
INSTANTIATE_TEST_SUITE_P(
    Taps, QuickTouchTest,
    ::testing::Values(QuickTouchCase{"QueuedTap", {"be"}, {"b", "e", ""}},
                      QuickTouchCase{"QueuedCancel", {"bc"}, {"b", "c", ""}},
                      QuickTouchCase{"QueuedMoveWithin", {"bme"}, {"b", "e", ""}},
                      QuickTouchCase{"PointerTap", {"DU"}, {"b", "e", ""}},
                      QuickTouchCase{"PointerDragWithin", {"DGU"}, {"b", "e", ""}},
                      QuickTouchCase{"TwoTapsInOneFrame", {"DUDU"}, {"b", "e", "b", "e", ""}},
                      QuickTouchCase{"TapThenTap", {"DU", "DU"}, {"b", "e", "b", "e", ""}},
                      QuickTouchCase{"LiftSeenFirst", {"e"}, {"b", "e", ""}},
                      QuickTouchCase{"SlowTap", {"D", "", "U"}, {"b", "s", "e", ""}},
                      QuickTouchCase{"Drag", {"D", "G", "GU"}, {"b", "m", "e", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// The frame that shows Began must keep the press's own position although the release is already
// queued; the release then brings its position and the step from {100, 100} to {110, 96}, which is
// {10, -4}.
TEST_F(EngineTest, AQuickTapsEndCarriesItsPositionAndMovement) {
    loadScene("A", [](Engine& e) { e.createObject("a"); });
    Input& in = e().input();
    in.queueTouch(3, TouchPhase::Began, {100, 100});
    in.queueTouch(3, TouchPhase::Ended, {110, 96});
    frames(1);
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].position, (Vec2{100, 100}));
    EXPECT_EQ(in.touches()[0].deltaPosition, (Vec2{0, 0}));
    frames(1);
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(in.touches()[0].position, (Vec2{110, 96}));
    EXPECT_EQ(in.touches()[0].deltaPosition, (Vec2{10, -4}));
}

struct RayCase {
    bool perspective;
    // Euler angles in degrees, x first.
    Vec3 rotation;
    Vec2 pixel;
};

class CameraRayTest : public EngineTest, public ::testing::WithParamInterface<RayCase> {};

// Sends a pixel out as a ray and projects points on that ray back to the screen. The camera stands
// away from the origin, so a ray that ignored its position would miss.
TEST_P(CameraRayTest, RayThroughAScreenPointLandsBackOnThatPoint) {
    Camera* cam = nullptr;
    loadScene("A", [&](Engine& e) {
        ObjectRef o = e.createObject("Main Camera");
        o.transform().localPosition = {3, 2, -9};
        o.transform().localRotation = GetParam().rotation;
        cam = &e.add<Camera>(o);
        cam->perspective = GetParam().perspective;
        cam->fieldOfView = 50;
    });
    Vec2 screen{1280, 720};
    Ray r = cam->screenPointToRay(GetParam().pixel, screen);
    EXPECT_NEAR(r.direction.length(), 1, 1e-5);
    // The direction has length 1, so t is a distance. Several depths are needed because a wrong
    // ray could still cross the right pixel at one of them.
    for (float t : {1.f, 7.f, 30.f}) {
        Vec3 s = cam->worldToScreen(r.origin + r.direction * t, screen);
        EXPECT_NEAR(s.x, GetParam().pixel.x, 0.05f);
        EXPECT_NEAR(s.y, GetParam().pixel.y, 0.05f);
    }
    // The screen's centre looks straight ahead.
    Ray centre = cam->screenPointToRay({640, 360}, screen);
    // Both vectors have length 1, so their dot product reaches 1 only when they point the same
    // way.
    EXPECT_NEAR(dot(centre.direction, cam->forward()), 1, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraRayTest,
                         ::testing::Values(RayCase{true, {0, 0, 0}, {100, 650}},
                                           RayCase{true, {25, 0, 0}, {900, 80}},
                                           RayCase{true, {20, 15, 0}, {1200, 700}},
                                           RayCase{false, {0, 0, 0}, {300, 200}}),
                         [](const ::testing::TestParamInfo<RayCase>& i) {
                             // Projection, rotation and pixel all go into the name, which keeps
                             // the cases' names distinct.
                             return std::string(i.param.perspective ? "perspective" : "orthographic") +
                                    "_turned_" +
                                    caseName(num(i.param.rotation.x) + " " + num(i.param.rotation.y) + " " +
                                             num(i.param.rotation.z)) +
                                    "_at_" + caseName(num(i.param.pixel.x) + " " + num(i.param.pixel.y));
                         });

TEST_F(EngineTest, TiltedCameraSeesTheGroundAhead) {
    Camera* cam = nullptr;
    loadScene("A", [&](Engine& e) {
        ObjectRef o = e.createObject("Main Camera");
        o.transform().localPosition = {0, 4, -9};
        // A positive turn about x tips the view down: forward becomes (0, -sin 30°, cos 30°), or
        // about (0, -0.5, 0.866). The x axis is the axis of the turn, so right stays (1, 0, 0).
        o.transform().localRotation = {30, 0, 0};  // looking down
        cam = &e.add<Camera>(o);
        cam->perspective = true;
    });
    EXPECT_NEAR(cam->forward().y, -0.5f, 1e-5);
    EXPECT_NEAR(cam->forward().z, std::sqrt(3.f) / 2, 1e-5);
    EXPECT_NEAR(cam->right().x, 1, 1e-5);
}

}  // namespace fb::test
