// Two fingers on the screen at once: the joystick hears only the finger that pressed it. It sits
// where that finger went down, that finger's drags steer it and its lift lets go; another finger,
// resting on the screen or landing on the joystick's area meanwhile, changes none of that.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "level/MovementJoystick.h"
#include "stage_test_util.h"

namespace fb::test {

namespace {

/// One pointer event: finger 0 is the first finger down (the primary pointer), 1 the second.
struct Step {
    int finger;
    PointerKind kind;
    Vec2 at;
};

struct TwoFingerCase {
    const char* name;
    std::vector<std::vector<Step>> frames;  ///< the events queued for each frame, in order
    bool held;                              ///< a finger holds the joystick at the end
    Vec2 touchPos;                          ///< where the joystick was pressed
    Vec2 vec;                               ///< the way it steers at the end
};

std::ostream& operator<<(std::ostream& o, const TwoFingerCase& c) { return o << c.name; }
std::string text(Vec2 v) { return std::to_string(v.x) + ", " + std::to_string(v.y); }

// The joystick's area is the lower left of the screen; nothing on the stage takes a press at the
// right, so a finger resting there holds nothing.
constexpr Vec2 kRight{1000, 300}, kRightMoved{880, 180};
constexpr Vec2 kStick{300, 300}, kStickUp{300, 420}, kStickLeft{180, 300};
constexpr Vec2 kOther{420, 200}, kOtherMoved{520, 120};

using K = PointerKind;

const TwoFingerCase kCases[] = {
    {"OneFingerSteersFromWhereItPressed",
     {{{0, K::Down, kStick}, {0, K::Drag, kStickUp}}},
     true,
     kStick,
     {0, 1}},
    {"ASecondFingerSteersFromWhereItPressedWhileTheFirstRestsOnTheRight",
     {{{0, K::Down, kRight}}, {{1, K::Down, kStick}, {1, K::Drag, kStickUp}}},
     true,
     kStick,
     {0, 1}},
    {"ASecondFingerPressingInTheSameFrameAsTheFirst",
     {{{0, K::Down, kRight}, {1, K::Down, kStick}, {1, K::Drag, kStickLeft}}},
     true,
     kStick,
     {-1, 0}},
    {"TheRestingFingersMovesDoNotSteerIt",
     {{{0, K::Down, kRight}}, {{1, K::Down, kStick}, {1, K::Drag, kStickUp}}, {{0, K::Drag, kRightMoved}}},
     true,
     kStick,
     {0, 1}},
    {"TheRestingFingersLiftDoesNotLetGo",
     {{{0, K::Down, kRight}}, {{1, K::Down, kStick}, {1, K::Drag, kStickUp}}, {{0, K::Up, kRightMoved}}},
     true,
     kStick,
     {0, 1}},
    {"TheFingerThatPressedItLetsGoOnLifting",
     {{{0, K::Down, kRight}}, {{1, K::Down, kStick}, {1, K::Drag, kStickUp}}, {{1, K::Up, kStickUp}}},
     false,
     kStick,
     {0, 0}},
    {"ASecondFingerLandingOnTheHeldJoystickDoesNotMoveIt",
     {{{0, K::Down, kStick}, {0, K::Drag, kStickUp}}, {{1, K::Down, kOther}}},
     true,
     kStick,
     {0, 1}},
    {"ASecondFingerOnTheHeldJoystickDoesNotSteerIt",
     {{{0, K::Down, kStick}, {0, K::Drag, kStickUp}}, {{1, K::Down, kOther}}, {{1, K::Drag, kOtherMoved}}},
     true,
     kStick,
     {0, 1}},
    {"ASecondFingerLiftingOffTheHeldJoystickDoesNotLetGo",
     {{{0, K::Down, kStick}, {0, K::Drag, kStickUp}}, {{1, K::Down, kOther}}, {{1, K::Up, kOther}}},
     true,
     kStick,
     {0, 1}},
    {"TheFirstFingerStillSteersAfterASecondOneCameAndWent",
     {{{0, K::Down, kStick}, {0, K::Drag, kStickUp}},
      {{1, K::Down, kOther}},
      {{1, K::Up, kOther}},
      {{0, K::Drag, kStickLeft}}},
     true,
     kStick,
     {-1, 0}},
    {"AfterTheHolderLiftsTheNextFingerTakesItWhereItPresses",
     {{{0, K::Down, kStick}, {0, K::Drag, kStickUp}},
      {{1, K::Down, kOther}},
      {{0, K::Up, kStickUp}},
      {{1, K::Up, kOther}},
      {{1, K::Down, kOther}, {1, K::Drag, kOther + Vec2{0, -90}}}},
     true,
     kOther,
     {0, -1}},
};

class TwoFingerTest : public StageTest, public ::testing::WithParamInterface<TwoFingerCase> {
protected:
    void SetUp() override {
        chooseFish(1);
        load("Scene1");
        frames(2);
    }
    MovementJoystick& mj() { return *e().findComponent<MovementJoystick>(); }
    void play(const std::vector<std::vector<Step>>& script) {
        for (const std::vector<Step>& frame : script) {
            for (const Step& s : frame) e().input().queuePointer(s.kind, s.at, s.finger);
            frames(1);
        }
    }
};

TEST_P(TwoFingerTest, TheJoystickHearsOnlyTheFingerThatPressedIt) {
    const TwoFingerCase& c = GetParam();
    play(c.frames);
    EXPECT_EQ(mj().bsenergyup, c.held);
    EXPECT_EQ(text(mj().joystickTouchPos), text(c.touchPos)) << "where it was pressed";
    EXPECT_NEAR(mj().joystickVec.x, c.vec.x, 1e-5) << "steering " << text(mj().joystickVec);
    EXPECT_NEAR(mj().joystickVec.y, c.vec.y, 1e-5) << "steering " << text(mj().joystickVec);
    // Held, the base sits where it was pressed; let go, it is back at its resting place.
    EXPECT_EQ(text(uiPositionOf(named("joystickBG"))), text(c.held ? c.touchPos : mj().joystickOriginalPos));
}

INSTANTIATE_TEST_SUITE_P(Fingers, TwoFingerTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TwoFingerCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(StageTest, TheFishSwimsUpWhenASecondFingerDragsUp) {
    chooseFish(1);
    load("Scene1");
    frames(2);
    Input& in = e().input();
    in.queuePointer(PointerKind::Down, kRight, 0);
    frames(1);
    in.queuePointer(PointerKind::Down, kStick, 1);
    in.queuePointer(PointerKind::Drag, kStickUp, 1);
    frames(1);
    ASSERT_EQ(in.touches().size(), 2u) << "two fingers on the screen";
    Vec3 before = named("p1").transform().position();
    frames(60);
    Vec3 after = named("p1").transform().position();
    EXPECT_GT(after.y - before.y, 1.f) << "the fish swam up";
    EXPECT_NEAR(after.x, before.x, 0.05f) << "and neither left nor right";
}

}  // namespace

}  // namespace fb::test
