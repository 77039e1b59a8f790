// The player's fish and the floating joystick, driven by pointer events as a finger makes them.
#include "level/Player.h"

#include <cmath>

#include "fixture/case_name.h"
#include "level/Booster.h"
#include "level/MovementJoystick.h"
#include "platform/render/sprite.h"
#include "stage_test_util.h"

namespace fb::test {

// A stage with the fish swimming and helpers that play a finger. Each pointer helper queues one
// event and runs one frame, so the joystick has handled it when the helper returns; that frame
// also moves game time on, unless the time scale is 0.
class JoystickTest : public StageTest {
protected:
    void SetUp() override {
        chooseFish(fish);
        loadStageOf(fish);
        frames(2);
        // About 216.7 units. The drags below lean on it: offsets of 100 to 150 stay inside the
        // rim, those of 300 and 400 go past it. A failure here ends the test before its body runs,
        // instead of giving misleading results later.
        ASSERT_NEAR(mj().joystickRadius, 130 / 0.6f, 1e-3);  // the scene's base is 130 high
    }
    MovementJoystick& mj() { return *e().findComponent<MovementJoystick>(); }
    Player& player() { return *named("p" + std::to_string(fish)).get<Player>(); }
    Vec3 fishAt() { return named("p" + std::to_string(fish)).transform().position(); }
    void down(Vec2 p) {
        e().input().queuePointer(PointerKind::Down, p);
        frames(1);
    }
    void drag(Vec2 p) {
        e().input().queuePointer(PointerKind::Drag, p);
        frames(1);
    }
    void up(Vec2 p) {
        e().input().queuePointer(PointerKind::Up, p);
        frames(1);
    }
    Vec2 knob() { return uiPositionOf(named("joystick")); }
    Vec2 base() { return uiPositionOf(named("joystickBG")); }
    /// Holds the energy bar at a value for the next drag.
    void energy(float v) { gc().etimer = v; }

    int fish = 1;
    const Vec2 touch{300, 300};
};

// The base moves to the finger and returns on lifting; the resting place is read before the touch,
// as it can't be read from the base afterwards.
TEST_F(JoystickTest, TouchDownPlacesTheJoystickUnderTheFinger) {
    Vec2 rest = base();
    down({420, 250});
    EXPECT_EQ(knob(), (Vec2{420, 250}));
    EXPECT_EQ(base(), (Vec2{420, 250}));
    EXPECT_EQ(mj().joystickTouchPos, (Vec2{420, 250}));
    EXPECT_TRUE(mj().bsenergyup);
    EXPECT_EQ(mj().joystickVec, (Vec2{0, 0}));  // no direction before the first drag
    up({420, 250});
    EXPECT_EQ(base(), rest);
    EXPECT_EQ(knob(), rest);
}

// The offset 90, 120 is 150 long, so the direction is 90/150 = 0.6 and 120/150 = 0.8, and the knob
// sits at 300 + 90 and 300 + 120. With a full energy bar, only the distance keeps the boost off.
TEST_F(JoystickTest, DragInsideTheRimPutsTheKnobUnderTheFinger) {
    down(touch);
    energy(1);
    drag(touch + Vec2{90, 120});  // 150 away
    EXPECT_NEAR(mj().joystickVec.x, 0.6f, 1e-6);
    EXPECT_NEAR(mj().joystickVec.y, 0.8f, 1e-6);
    EXPECT_NEAR(knob().x, 390, 1e-3);
    EXPECT_NEAR(knob().y, 420, 1e-3);
    EXPECT_FALSE(mj().bsson);
}

// The rows close in on half a bar from both sides: 0.49 is too little and exactly 0.5 is enough.
struct RimCase {
    float energy;
    bool boosts;
};

class RimTest : public JoystickTest, public ::testing::WithParamInterface<RimCase> {};

TEST_P(RimTest, DragPastTheRimStopsTheKnobOnItAndBoostsWithHalfAnEnergyBar) {
    down(touch);
    energy(GetParam().energy);
    e().setTimeScale(0);           // hold the energy exactly where the test put it
    drag(touch + Vec2{180, 240});  // 300 away
    float r = mj().joystickRadius;
    EXPECT_NEAR(knob().x, touch.x + 0.6f * r, 1e-3);
    EXPECT_NEAR(knob().y, touch.y + 0.8f * r, 1e-3);
    EXPECT_EQ(mj().bsson, GetParam().boosts);
}

INSTANTIATE_TEST_SUITE_P(Energy, RimTest,
                         ::testing::Values(RimCase{0.2f, false}, RimCase{0.49f, false}, RimCase{0.5f, true},
                                           RimCase{0.9f, true}),
                         [](const ::testing::TestParamInfo<RimCase>& i) {
                             return "energy_" + caseName(num(i.param.energy));
                         });

// A drag of no length has no direction, so the vector must come out as zero rather than as a
// division by zero. The boost is asserted first, so that its clearing is a real change.
TEST_F(JoystickTest, DragBackOntoTheTouchPointClearsDirectionAndRim) {
    down(touch);
    energy(1);
    drag(touch + Vec2{0, 400});
    ASSERT_TRUE(mj().bsson);
    drag(touch);
    EXPECT_EQ(mj().joystickVec, (Vec2{0, 0}));
    EXPECT_FALSE(mj().bsson);
    EXPECT_EQ(knob(), touch);
}

// Lifting clears the direction and the held flag but not bsson. The next touch starts with that
// flag set, and a drag past the rim then boosts even with an empty bar; only a drag that stays
// inside the rim clears it.
TEST_F(JoystickTest, LiftKeepsTheRimFlagAndTheNextTouchBoostsAtOnce) {
    down(touch);
    energy(1);
    drag(touch + Vec2{0, 400});
    up(touch + Vec2{0, 400});
    EXPECT_TRUE(mj().bsson);
    EXPECT_FALSE(mj().bsenergyup);
    EXPECT_EQ(mj().joystickVec, (Vec2{0, 0}));
    frames(1);
    EXPECT_EQ(player().rb->velocity, (Vec2{0, 0}));  // stops on the next fixed step

    // Next touch: the boost comes back at the rim whatever the energy is now.
    down(touch);
    energy(0);
    drag(touch + Vec2{0, -400});
    EXPECT_TRUE(mj().bsson);
    // The player sets its velocity on fixed steps, 50 a second against 60 frames, so one frame in
    // six has none. With the frame drag() ran, this makes two in a row, and at least one of them
    // has a step.
    frames(1);
    EXPECT_NEAR(player().rb->velocity.y, -player().bsSpeed, 1e-4);
    EXPECT_TRUE(named("bsobj").activeSelf());
    // A drag that stays inside the rim clears the flag: back to normal speed.
    drag(touch + Vec2{0, -100});
    EXPECT_FALSE(mj().bsson);
    frames(1);
    EXPECT_NEAR(player().rb->velocity.y, -player().playerSpeed, 1e-4);
    EXPECT_FALSE(named("bsobj").activeSelf());
}

// The joystick does report the direction 1, 0, but the player takes a drag with no vertical part
// as no movement. Steering level therefore needs a finger slightly off the level.
TEST_F(JoystickTest, PurelyHorizontalDragLeavesTheFishStill) {
    Vec3 start = fishAt();
    down(touch);
    drag(touch + Vec2{150, 0});
    frames(60);
    EXPECT_EQ(mj().joystickVec, (Vec2{1, 0}));
    EXPECT_EQ(player().rb->velocity, (Vec2{0, 0}));
    EXPECT_NEAR(fishAt().x, start.x, 1e-4);
}

// The offset is 150 long, giving the direction -0.6, 0.8, so in a second the fish covers those
// shares of its speed. The frame drag() already ran can add a step, which the tolerance takes up.
TEST_F(JoystickTest, FishSwimsAtItsSpeedInTheDragDirection) {
    Vec3 start = fishAt();
    down(touch);
    drag(touch + Vec2{-90, 120});
    frames(60);  // 1 s: 50 fixed steps
    float speed = player().playerSpeed;
    EXPECT_NEAR(fishAt().x - start.x, -0.6f * speed, 0.15f);
    EXPECT_NEAR(fishAt().y - start.y, 0.8f * speed, 0.15f);
}

TEST_F(JoystickTest, BoostDrainsThreeTenthsOfTheBarPerSecond) {
    down(touch);
    energy(1);
    drag(touch + Vec2{0, 400});
    ASSERT_TRUE(mj().bsson);
    // Set again once the boost has begun, so the measured two seconds start from a known value.
    // The bar ends near 0.383, having passed below half on the way: half a bar is needed to start
    // a boost, not to keep it going.
    gc().etimer = 0.9f;
    frames(120);  // 2 s of game time, 100 fixed steps
    // Refill of 2 s at 24 s a bar, less 0.6 for the boost.
    EXPECT_NEAR(gc().etimer, 0.9f + 2.f / 24 - 0.6f, 1e-3);
}

// Pointer events are handled at time scale 0, so the direction is ready the moment time runs
// again, while the fish's position stays exactly equal.
TEST_F(JoystickTest, FrozenTimeKeepsTheFishStillButTheJoystickListens) {
    Vec3 start = fishAt();
    e().setTimeScale(0);
    down(touch);
    drag(touch + Vec2{0, 150});
    frames(30);
    EXPECT_TRUE(mj().bsenergyup);
    EXPECT_EQ(mj().joystickVec, (Vec2{0, 1}));
    EXPECT_EQ(fishAt(), start);
}

// The contact is handed to the player directly, with no frame run afterwards, so the next step
// can't overwrite the velocity before it is read. Only the vertical part is cancelled; the fish
// can still slide sideways along the box.
TEST_F(JoystickTest, BoxContactCancelsTheClimb) {
    down(touch);
    drag(touch + Vec2{90, 120});
    frames(1);
    Contact box{named("surface")};
    player().collisionEntered(box);
    EXPECT_NEAR(player().rb->velocity.x, 0.6f * player().playerSpeed, 1e-5);
    EXPECT_EQ(player().rb->velocity.y, 0);
    Contact other{named("leftWall")};  // not tagged "box"
    // A value steering would not give, so an untouched velocity is plain to see.
    player().rb->velocity = {1, 1};
    player().collisionEntered(other);
    EXPECT_EQ(player().rb->velocity, (Vec2{1, 1}));
}

TEST_F(JoystickTest, FishCannotLeaveTheStage) {
    down(touch);
    // The offset is about 141 long, inside the rim, so the fish swims to the corner at its normal
    // speed, without the boost.
    drag(touch + Vec2{-100, -100});
    frames(60 * 30);  // long enough to cross the whole stage twice
    Vec3 at = fishAt();
    EXPECT_GT(at.x, -26.f);
    EXPECT_GT(at.y, -26.f);
    drag(touch + Vec2{100, 100});
    frames(60 * 30);
    at = fishAt();
    EXPECT_LT(at.x, 41.f);
    EXPECT_LT(at.y, 28.f);
}

// Whether the sprite must be mirrored depends on which way its picture faces. Fish 1, 6 and 12
// face left unmirrored, so swimming right mirrors fish 1 and 6; fish 4 is the other way round.
struct FacingCase {
    int fish;
    float dragX;
    bool mirrored;
};

class FacingTest : public StageTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(FacingTest, FacesWhereItSwimsOnPollingSteps) {
    const FacingCase& c = GetParam();
    chooseFish(c.fish);
    loadStageOf(c.fish);
    frames(2);
    e().input().queuePointer(PointerKind::Down, {300, 300});
    // The y of 350 keeps the drag 50 off the level, since a purely horizontal one leaves the fish
    // still.
    e().input().queuePointer(PointerKind::Drag, {300 + c.dragX, 350});
    frames(6);
    ObjectRef fish = named("p" + std::to_string(c.fish));
    EXPECT_EQ(fish.get<Sprite>()->mirrored, c.mirrored);
}

INSTANTIATE_TEST_SUITE_P(Fish, FacingTest,
                         ::testing::Values(FacingCase{1, 100, true}, FacingCase{1, -100, false},
                                           FacingCase{4, 100, false}, FacingCase{4, -100, true},
                                           FacingCase{6, 100, true}, FacingCase{12, -100, false}),
                         [](const ::testing::TestParamInfo<FacingCase>& i) {
                             return "fish" + std::to_string(i.param.fish) +
                                    (i.param.dragX > 0 ? "_dragged_right" : "_dragged_left");
                         });

// The turn follows the way the fish looks, not the mirrored flag alone: unmirrored gives -90 for
// fish 1 but 90 for fish 4, whose picture faces the other way.
struct BoostTurnCase {
    int fish;
    bool mirrored;
    float turnY;
};

class BoostTurnTest : public StageTest, public ::testing::WithParamInterface<BoostTurnCase> {};

TEST_P(BoostTurnTest, TurnsTheEffectByTheFishFacing) {
    const BoostTurnCase& c = GetParam();
    chooseFish(c.fish);
    loadStageOf(c.fish);
    frames(2);
    ObjectRef fish = named("p" + std::to_string(c.fish));
    Booster* booster = fish.get<Player>()->bsobj.get<Booster>();
    ASSERT_NE(booster, nullptr);
    // start() and frame() are called by hand, in that order, with the facing set in between. No
    // engine frame runs, so nothing can turn the fish or the effect before the check.
    booster->start();
    fish.get<Sprite>()->mirrored = c.mirrored;
    booster->frame();
    EXPECT_EQ(booster->transform().localRotation, (Vec3{0, c.turnY, 90}));
}

INSTANTIATE_TEST_SUITE_P(Fish, BoostTurnTest,
                         ::testing::Values(BoostTurnCase{1, false, -90}, BoostTurnCase{1, true, 90},
                                           BoostTurnCase{4, false, 90}, BoostTurnCase{4, true, -90},
                                           BoostTurnCase{7, false, -90}, BoostTurnCase{10, true, 90}),
                         [](const ::testing::TestParamInfo<BoostTurnCase>& i) {
                             return "fish" + std::to_string(i.param.fish) +
                                    (i.param.mirrored ? "_mirrored" : "_unmirrored");
                         });

TEST_F(StageTest, StraightUpKeepsTheFacing) {
    chooseFish(2);
    load("Scene1");
    frames(2);
    named("p2").get<Sprite>()->mirrored = true;
    e().input().queuePointer(PointerKind::Down, {300, 300});
    e().input().queuePointer(PointerKind::Drag, {300, 400});
    // Ten frames hold two whose number is a multiple of 5, five apart. Frames without a fixed step
    // come six apart, so at least one of the two is a polling step that could have changed the
    // facing.
    frames(10);
    EXPECT_TRUE(named("p2").get<Sprite>()->mirrored);
}

// The score takes two stages to reach the marks: the run controller reads it at its refresh, then
// the player lights a mark on a polling step. So each new score needs toNextRefresh() first and
// some frames after. 49 lights nothing, 50 the first mark, 100 the second.
TEST_F(StageTest, LevelUpMarksFollowGrowth) {
    chooseFish(2);
    load("Scene1");
    store().setInt(keys::scr, 49);
    toNextRefresh();
    frames(5);
    EXPECT_FALSE(named("p2").get<Player>()->lve1.activeSelf());
    store().setInt(keys::scr, 50);
    toNextRefresh();  // the run controller switches lv3 on
    EXPECT_TRUE(active("lv3"));
    // The next polling step lights the first mark (a frame whose number is a multiple of 5
    // and that runs a fixed step: at 60 frames a second, one frame in six runs none).
    frames(12);
    Player& p = *named("p2").get<Player>();
    EXPECT_TRUE(p.lve1.activeSelf());
    EXPECT_FALSE(p.lve2.activeSelf());
    store().setInt(keys::scr, 100);
    toNextRefresh();
    frames(12);
    EXPECT_TRUE(p.lve2.activeSelf());
    EXPECT_EQ(p.scoreText->text, "100");
}

TEST_F(StageTest, BoostEffectHidesWhenTheFingerLifts) {
    chooseFish(5);
    load("Scene2");
    frames(2);
    ObjectRef boost = named("p5").get<Player>()->bsobj;
    // Switched on by hand with no finger down and no boost, so it is the player's own check that
    // has to hide it again.
    boost.setActive(true);
    frames(5);
    EXPECT_FALSE(boost.activeSelf());
}

}  // namespace fb::test
