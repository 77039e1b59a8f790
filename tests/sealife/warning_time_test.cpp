// A predator is seen at least a second before it can touch the fish. The fish waits at the worst
// spot there is for it (against the wall on the predator's side, on its row; for the diver, on
// the floor above it), the predator comes in at its fastest from its start, and from the first
// frame its picture is drawn inside the window to the frame it touches the fish there must be a
// second of game time, at each window shape players use.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "fixture/scene_lookup.h"
#include "platform/render/camera.h"
#include "sea_test_util.h"
#include "sealife/danger_cue.h"
#include "sealife/sea_tables.h"

namespace fb::test {
namespace {

using Shape = WindowShape;
constexpr const auto& kShapes = kWindowShapes;

// Where the fish waits for the diver on the floor: in the middle of the stage with the diver
// straight below it, or in a corner with the diver coming up from its farthest start that side.
enum class Floor { Middle, LeftCorner, RightCorner };

struct Predator {
    int stage;
    const char* name;       ///< its template, or the diver
    const sea::Lane* lane;  ///< its lane; none for the diver
    Floor floor = Floor::Middle;
};

// Every kind that kills a fish of its stage, by the eat rule, a crosser or the diver.
const Predator kPredators[] = {
    {1, "enemyR", sea::kEnemyR.lane},
    {1, "enemyL2", sea::kEnemyL2.lane},
    {1, "enemyR2", sea::kEnemyR2.lane},
    {1, "enemyL3", sea::kEnemyL3.lane},
    {1, "enemyR3", sea::kEnemyR3.lane},
    {1, "enemyL4", sea::kEnemyL4.lane},
    {1, "SharkL", &sea::kSharkL},
    {2, "enemyR_", sea::kEnemyR_.lane},
    {2, "enemyL2_", sea::kEnemyL2_.lane},
    {2, "enemyR2_", sea::kEnemyR2_.lane},
    {2, "enemyL3_", sea::kEnemyL3_.lane},
    {2, "enemyR3_", sea::kEnemyR3_.lane},
    {2, "enemyL4_", sea::kEnemyL4_.lane},
    {2, "balinaL", &sea::kBalinaL},
    {2, "dalgic", nullptr, Floor::Middle},
    {2, "dalgic", nullptr, Floor::LeftCorner},
    {2, "dalgic", nullptr, Floor::RightCorner},
    {3, "enemyR__", sea::kEnemyR__.lane},
    {3, "enemyL2__", sea::kEnemyL2__.lane},
    {3, "enemyR2__", sea::kEnemyR2__.lane},
    {3, "enemyL3__", sea::kEnemyL3__.lane},
    {3, "enemyR3__", sea::kEnemyR3__.lane},
    {3, "enemyL4_", sea::kEnemyL4_.lane},
    {3, "balinaL", &sea::kBalinaL},
    {3, "dalgic", nullptr, Floor::Middle},
    {3, "dalgic", nullptr, Floor::LeftCorner},
    {3, "dalgic", nullptr, Floor::RightCorner},
};

struct WarningCase {
    Predator predator;
    Shape shape;
};

std::vector<WarningCase> allCases() {
    std::vector<WarningCase> out;
    for (const Shape& s : kShapes)
        for (const Predator& p : kPredators) out.push_back({p, s});
    return out;
}

std::string caseName(const ::testing::TestParamInfo<WarningCase>& info) {
    const Predator& p = info.param.predator;
    const char* floor[] = {"", "InTheLeftCorner", "InTheRightCorner"};
    return "Stage" + std::to_string(p.stage) + "_" + p.name + floor[int(p.floor)] + "_" +
           info.param.shape.name;
}

void PrintTo(const WarningCase& c, std::ostream* os) {
    *os << c.predator.name << " in stage " << c.predator.stage << " at " << c.shape.name;
}

class WarningTimeTest : public SeaTest, public ::testing::WithParamInterface<WarningCase> {
protected:
    // One frame, with the fish kept fed: only where it waits matters here.
    void step() {
        frames(1);
        gc().htimer = 0;
    }
    // Holds the keys until done() says the fish is there, or it stands still against a wall.
    template <class Done>
    void steer(std::vector<Key> keys, Done done) {
        for (Key k : keys) e().input().queueKey(k, true);
        Vec2 last = at(fish);
        for (int frame = 0, still = 0; frame < 50 * 40 && still < 10 && !done(at(fish)); ++frame) {
            step();
            still = (at(fish) - last).length() < 1e-4f ? still + 1 : 0;
            last = at(fish);
        }
        for (Key k : keys) e().input().queueKey(k, false);
        step();
    }
    // How much of the object's picture is inside the window, in window pixels across and up.
    Vec2 inWindow(ObjectRef o) {
        Vec2 screen = e().input().screenSize();
        ScreenBox b = pictureOnScreen(e(), o);
        return {std::min(b.right, screen.x) - std::max(b.left, 0.f),
                std::min(b.top, screen.y) - std::max(b.bottom, 0.f)};
    }
    void setFloat(ObjectRef o, const std::string& name, float v) {
        for (const auto& [cls, info] : game.classes().all())
            if (const FieldInfo* f = info.field(name); f && o.getComponent(info.type))
                f->set(o.getComponent(info.type), v);
    }

    ObjectRef fish;
};

TEST_P(WarningTimeTest, ThePredatorIsSeenASecondBeforeItCanTouchTheFish) {
    const Predator& p = GetParam().predator;
    const Shape& shape = GetParam().shape;
    constexpr float kStep = 0.02f;  // a frame here is one fixed step
    e().input().setScreenSize({float(shape.width), float(shape.height)});
    const int fishNo = (p.stage - 1) * 4 + 1;  // the smallest fish: every one of these eats it
    chooseFish(fishNo);
    load(p.stage);
    frames(1);
    quiet();
    fish = named("p" + std::to_string(fishNo));
    ASSERT_TRUE(fish.activeInHierarchy());

    // To the worst spot: the predator's row, then its wall; or the floor, for the diver.
    float row = 0;
    if (p.lane) {
        const float floorY = named("seaFloor").transform().position().y + 1;
        const float surfaceY = named("surface").transform().position().y - 1;
        row = std::clamp((p.lane->startY.lo + p.lane->startY.hi) / 2, floorY + 3, surfaceY - 3);
        bool up = row > at(fish).y;
        steer({up ? Key::Up : Key::Down}, [&](Vec2 f) { return up ? f.y >= row : f.y <= row; });
        steer({p.lane->side == sea::Side::Left ? Key::Left : Key::Right}, [](Vec2) { return false; });
    } else {
        std::vector<Key> keys{Key::Down};
        if (p.floor == Floor::LeftCorner) keys.push_back(Key::Left);
        if (p.floor == Floor::RightCorner) keys.push_back(Key::Right);
        steer(keys, [](Vec2) { return false; });
    }
    for (int i = 0; i < 150; ++i) step();  // the view settles
    const Vec2 spot = at(fish);

    // It comes in from its start, on the fish's row (within its lane), at its fastest; the diver
    // from its highest start, below the fish or from the far side of the corner.
    ObjectRef predator = e().instantiate(named(p.name));
    step();
    if (p.lane) {
        ASSERT_GE(spot.y, p.lane->startY.lo - 0.5f);
        ASSERT_LE(spot.y, p.lane->startY.hi + 0.5f);
        putAt(predator, {p.lane->startX, spot.y});
        setFloat(predator, "fishspeed", p.lane->speed.hi);
    } else {
        float x = p.floor == Floor::Middle       ? spot.x
                  : p.floor == Floor::LeftCorner ? sea::kDiverX.lo
                                                 : sea::kDiverX.hi;
        predator.transform().localPosition = {x, sea::kDiverY.hi, 0};
    }

    int seenAt = -1, touchedAt = -1;
    for (int frame = 0; frame < 50 * 60 && touchedAt < 0; ++frame) {
        step();
        if (e().timeScale() == 0) {
            touchedAt = frame;
            break;
        }
        ASSERT_LT((at(fish) - spot).length(), 1e-3f) << "the fish moved from its spot";
        Vec2 seen = inWindow(predator);
        if (seenAt < 0 && seen.x >= 8 && seen.y >= 8) {
            seenAt = frame;
            // What the player sees it as: a danger, wherever it wears the cue.
            if (auto shown = DangerCue::shownOn(predator)) {
                EXPECT_EQ(*shown, DangerCue::Shows::Danger);
            }
        }
    }
    ASSERT_GE(touchedAt, 0) << "it never reached the fish at " << spot.x << "," << spot.y;
    ASSERT_GE(seenAt, 0) << "it touched the fish unseen";
    const float warning = float(touchedAt - seenAt) * kStep;
    std::printf("  warning  stage %d  %-10s %-16s %-5s  %.2f s\n", p.stage, p.name,
                p.floor == Floor::Middle       ? ""
                : p.floor == Floor::LeftCorner ? "(left corner)"
                                               : "(right corner)",
                shape.name, double(warning));
    RecordProperty("warning_seconds", std::to_string(warning));
    EXPECT_GE(warning, 1.f) << "seen " << warning << " s before the touch, at " << spot.x << "," << spot.y;
}

INSTANTIATE_TEST_SUITE_P(EveryPredatorAtEveryShape, WarningTimeTest, ::testing::ValuesIn(allCases()),
                         caseName);

}  // namespace
}  // namespace fb::test
