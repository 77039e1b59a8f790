// The keyboard and a game controller's stick steer through the floating joystick: each run here is
// played twice, once with keys or the stick and once with the pointer events a finger would make,
// and the joystick and the fish must go the same way, frame by frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fixture/case_name.h"
#include "fixture/scene_lookup.h"
#include "level/JoystickDriver.h"
#include "level/MovementJoystick.h"
#include "level/game_controller.h"
#include "platform/app/headless.h"
#include "progress/keys.h"
#include "scenes/game.h"

namespace fb::test {

namespace {

/// What a frame of a run shows of the joystick and the fish.
struct Seen {
    Vec2 knob, vec;
    bool rim, held;
    Vec3 fish;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Seen& s) {
    return o << "knob " << s.knob.x << "," << s.knob.y << " vec " << s.vec.x << "," << s.vec.y << " rim "
             << s.rim << " held " << s.held << " fish " << s.fish.x << "," << s.fish.y;
}

/// Stage 1 with fish 1, the tutorial seen and the sea emptied of creatures.
class StageRun {
public:
    explicit StageRun(float energy) : m_game(HeadlessOptions{}, registerGame) {
        Store& s = e().store();
        s.setInt(keys::pint, 1);
        s.setInt(keys::ttgame, 1);
        s.setInt(keys::booster(1), 24);
        s.setInt(keys::health(1), 60);
        e().loadSceneNow("Scene1");
        for (ObjectRef o : e().objects())
            if (o.name().rfind("EnemyControl", 0) == 0 || o.name() == "dalgic") o.setActive(false);
        m_game.frames(2);
        e().findComponent<game_controller>()->etimer = energy;
    }
    Engine& e() { return m_game.engine(); }
    Input& in() { return e().input(); }
    MovementJoystick& mj() { return *e().findComponent<MovementJoystick>(); }
    Vec2 rest() { return mj().joystickOriginalPos; }
    float radius() { return mj().joystickRadius; }
    ObjectRef named(const std::string& name) { return findNamed(e(), name); }
    Seen seen() {
        return {uiPositionOf(named("joystick")), mj().joystickVec, mj().bsson, mj().bsenergyup,
                named("p1").transform().position()};
    }
    /// Runs n frames, noting each.
    void frames(int n, std::vector<Seen>& out) {
        for (int i = 0; i < n; ++i) {
            m_game.frames(1);
            out.push_back(seen());
        }
    }

private:
    HeadlessGame m_game;
};

/// A finger's run: it goes down on the joystick's resting place, drags to rest + offset, stays
/// for `hold` frames and lifts, then `after` frames more.
std::vector<Seen> fingerRun(float energy, Vec2 offset, int hold, int after) {
    StageRun r(energy);
    std::vector<Seen> seen;
    r.in().queuePointer(PointerKind::Down, r.rest());
    r.in().queuePointer(PointerKind::Drag, r.rest() + offset);
    r.frames(hold, seen);
    r.in().queuePointer(PointerKind::Up, r.rest() + offset);
    r.frames(after, seen);
    return seen;
}

struct KeyCase {
    const char* what;
    std::vector<Key> keys;
    float energy;
    Vec2 dragInRadii;  ///< where the same run's finger drags, from the joystick's resting place
    float offLevel;    ///< UI units the finger is off the level, for a flat direction
    bool boosts;
};

std::ostream& operator<<(std::ostream& o, const KeyCase& c) { return o << c.what; }

class HeldKeysTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(HeldKeysTest, SteerAsTheFingerDragsAndLettingGoLiftsIt) {
    const KeyCase& c = GetParam();
    constexpr int kHold = 40, kAfter = 10;
    std::vector<Seen> keyed;
    Vec2 offset;
    {
        StageRun r(c.energy);
        offset = c.dragInRadii * r.radius() + Vec2{0, c.offLevel};
        for (Key k : c.keys) r.in().queueKey(k, true);
        r.frames(kHold, keyed);
        for (Key k : c.keys) r.in().queueKey(k, false);
        r.frames(kAfter, keyed);
    }
    std::vector<Seen> fingered = fingerRun(c.energy, offset, kHold, kAfter);
    ASSERT_EQ(keyed.size(), fingered.size());
    for (std::size_t i = 0; i < keyed.size(); ++i)
        ASSERT_EQ(keyed[i], fingered[i]) << c.what << ", frame " << i;
    // And what that is, in the run's terms.
    EXPECT_EQ(keyed[kHold - 1].rim, c.boosts) << c.what;
    EXPECT_TRUE(keyed[kHold - 1].held);
    EXPECT_GT((keyed[kHold - 1].fish - keyed[0].fish).length(), 1.f) << c.what << ": the fish swam";
    EXPECT_FALSE(keyed.back().held);
    EXPECT_EQ(keyed.back().vec, (Vec2{0, 0}));
    EXPECT_EQ(keyed.back().fish, keyed[keyed.size() - 2].fish) << c.what << ": the fish stopped";
}

const float kIn = JoystickDriver::kKeyReach, kRim = JoystickDriver::kRimReach, kDiag = 0.70710678f;
const float kFlat = JoystickDriver::kOffLevel;

INSTANTIATE_TEST_SUITE_P(
    Keys, HeldKeysTest,
    ::testing::Values(
        KeyCase{"up arrow", {Key::Up}, 0.8f, {0, kIn}, 0, false},
        KeyCase{"W", {Key::W}, 0.8f, {0, kIn}, 0, false},
        KeyCase{"down arrow", {Key::Down}, 0.8f, {0, -kIn}, 0, false},
        KeyCase{"S and D", {Key::S, Key::D}, 0.8f, {kDiag * kIn, -kDiag* kIn}, 0, false},
        KeyCase{"left arrow, a hair off the level", {Key::Left}, 0.8f, {-kIn, 0}, kFlat, false},
        KeyCase{"A", {Key::A}, 0.8f, {-kIn, 0}, kFlat, false},
        KeyCase{"Shift and up, with energy: the boost", {Key::Shift, Key::Up}, 0.8f, {0, kRim}, 0, true},
        KeyCase{"Shift and up at exactly half a bar", {Key::Up, Key::Shift}, 0.5f, {0, kRim}, 0, true},
        KeyCase{"Shift and up without energy", {Key::Shift, Key::Up}, 0.3f, {0, kRim}, 0, false},
        KeyCase{"Shift, up and left",
                {Key::Shift, Key::Up, Key::Left},
                0.8f,
                {-kDiag * kRim, kDiag* kRim},
                0,
                true}),
    [](const ::testing::TestParamInfo<KeyCase>& i) { return caseName(i.param.what); });

TEST(KeySteeringTest, ShiftPressedAndLetGoMovesTheKnobToTheRimAndBackInside) {
    StageRun r(0.8f);
    std::vector<Seen> seen;
    r.in().queueKey(Key::Up, true);
    r.frames(3, seen);
    EXPECT_NEAR(seen.back().knob.y - r.rest().y, kIn * r.radius(), 1e-3);
    r.in().queueKey(Key::Shift, true);
    r.frames(3, seen);
    EXPECT_NEAR(seen.back().knob.y - r.rest().y, r.radius(), 1e-3);  // on the rim, not past it
    EXPECT_TRUE(seen.back().rim);
    r.in().queueKey(Key::Shift, false);
    r.frames(3, seen);
    EXPECT_NEAR(seen.back().knob.y - r.rest().y, kIn * r.radius(), 1e-3);
    EXPECT_FALSE(seen.back().rim);  // back inside: the boost ends, as a drag back inside ends it
    EXPECT_TRUE(seen.back().held);
}

TEST(KeySteeringTest, AFingerOnTheJoystickKeepsItFromTheKeys) {
    StageRun r(0.8f);
    std::vector<Seen> seen;
    Vec2 finger = r.rest() + Vec2{40, 30};
    r.in().queuePointer(PointerKind::Down, finger);
    r.in().queuePointer(PointerKind::Drag, finger + Vec2{0, -100});
    r.frames(2, seen);
    r.in().queueKey(Key::Up, true);
    r.frames(5, seen);
    EXPECT_EQ(r.mj().joystickTouchPos, finger);
    EXPECT_LT(seen.back().vec.y, 0);  // still the finger's way, down
    r.in().queueKey(Key::Up, false);
    r.frames(2, seen);
    EXPECT_TRUE(seen.back().held);  // letting go of the key doesn't lift the finger
}

struct StickCase {
    const char* what;
    Vec2 stick;
    float dragInRadii;  ///< how far the same run's finger drags, along the stick; 0 for no press
    bool boosts;
};

std::ostream& operator<<(std::ostream& o, const StickCase& c) { return o << c.what; }

class StickTest : public ::testing::TestWithParam<StickCase> {};

TEST_P(StickTest, PushesTheKnobAsFarAsTheFingerWould) {
    const StickCase& c = GetParam();
    constexpr int kHold = 30, kAfter = 5;
    std::vector<Seen> sticked;
    float radius;
    {
        StageRun r(0.8f);
        radius = r.radius();
        r.in().queuePadAdded(3);
        r.in().queuePadStick(3, c.stick);
        r.frames(kHold, sticked);
        r.in().queuePadStick(3, {0, 0});
        r.frames(kAfter, sticked);
    }
    if (c.dragInRadii == 0) {
        for (const Seen& s : sticked) EXPECT_FALSE(s.held) << c.what;
        EXPECT_EQ(sticked.back().fish, sticked.front().fish);
        return;
    }
    Vec2 offset = c.stick / c.stick.length() * c.dragInRadii * radius;
    std::vector<Seen> fingered = fingerRun(0.8f, offset, kHold, kAfter);
    for (std::size_t i = 0; i < sticked.size(); ++i) {
        EXPECT_NEAR(sticked[i].knob.x, fingered[i].knob.x, 1e-3) << c.what << ", frame " << i;
        EXPECT_NEAR(sticked[i].knob.y, fingered[i].knob.y, 1e-3) << c.what << ", frame " << i;
        ASSERT_EQ(sticked[i].rim, fingered[i].rim) << c.what << ", frame " << i;
        ASSERT_EQ(sticked[i].held, fingered[i].held) << c.what << ", frame " << i;
        EXPECT_NEAR((sticked[i].fish - fingered[i].fish).length(), 0, 1e-3) << c.what << ", frame " << i;
    }
    EXPECT_EQ(sticked[kHold - 1].rim, c.boosts) << c.what;
    EXPECT_FALSE(sticked.back().held) << c.what << ": the stick let go lifts the knob";
}

INSTANTIATE_TEST_SUITE_P(
    Deflections, StickTest,
    ::testing::Values(StickCase{"full up: the rim", {0, 1}, kRim, true},
                      StickCase{"full down and to the left: the rim", {-0.8f, -0.8f}, kRim, true},
                      StickCase{"just short of full: the rim still", {0.96f, 0.1f}, kRim, true},
                      StickCase{"half way past the dead zone: half way out", {0, 0.55f}, 0.5f, false},
                      StickCase{"inside the dead zone: no press", {0.1f, -0.08f}, 0, false}),
    [](const ::testing::TestParamInfo<StickCase>& i) { return caseName(i.param.what); });

TEST(StickSteeringTest, AControllerPluggedInMidRunSteersAndTakingItAwayLetsGo) {
    StageRun r(0.2f);
    std::vector<Seen> seen;
    r.in().queuePadStick(5, {0, 1});  // not plugged in yet: nothing
    r.frames(30, seen);
    EXPECT_FALSE(seen.back().held);
    EXPECT_EQ(r.in().padCount(), 0);
    r.in().queuePadAdded(5);
    r.in().queuePadStick(5, {1, 0.2f});
    r.frames(20, seen);
    EXPECT_EQ(r.in().padCount(), 1);
    EXPECT_TRUE(seen.back().held);
    EXPECT_GT(seen.back().fish.x, seen[29].fish.x + 1);
    r.in().queuePadRemoved(5);
    r.frames(2, seen);
    EXPECT_EQ(r.in().padCount(), 0);
    EXPECT_FALSE(seen.back().held);
    EXPECT_EQ(seen.back().vec, (Vec2{0, 0}));
    EXPECT_EQ(seen.back().knob, r.rest());
    EXPECT_EQ(seen.back().fish, seen[seen.size() - 2].fish);
}

}  // namespace

}  // namespace fb::test
