// The cue each creature wears: over the fish and run scores of every stage and every kind of
// prey and predator fish, the cue shows what the eat rule decides for the creature's own
// fish index and score copy, in its pictures (a glow for food, a spiky ring and a badge for a
// danger, nothing for a harmless one); it follows the creature's copy of the score, not the
// stored score; and it leaves the creature's own look and collider alone.
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "sea_test_util.h"
#include "sealife/danger_cue.h"

namespace fb::test {

namespace {

using Outcome = sea::Decision::Outcome;

struct KindRow {
    int stage;
    const char* name;
    int size;
};
const KindRow kKinds[] = {
    {1, "EnemyL", 1},   {1, "enemyR", 2},    {1, "enemyL2", 3},   {1, "enemyR2", 4},   {1, "enemyL3", 5},
    {1, "enemyR3", 6},  {1, "enemyL4", 7},   {2, "EnemyL_", 1},   {2, "enemyR_", 2},   {2, "enemyL2_", 3},
    {2, "enemyR2_", 4}, {2, "enemyL3_", 5},  {2, "enemyR3_", 6},  {2, "enemyL4_", 7},  {3, "EnemyL__", 1},
    {3, "enemyR__", 2}, {3, "enemyL2__", 3}, {3, "enemyR2__", 4}, {3, "enemyL3__", 5}, {3, "enemyR3__", 6},
    {3, "enemyL4_", 7},
};

// Per stage: its four fish and two from elsewhere, and run scores at and just below every
// threshold of its eat rule.
struct StageCases {
    std::vector<int> fish;
    std::vector<int> scores;
};
const std::array<StageCases, 3> kCases{{
    {{1, 2, 3, 4, 5, 9}, {0, 9, 10, 49, 50, 99, 100, 199, 200, 299, 300}},
    {{5, 6, 7, 8, 1, 9}, {0, 59, 60, 249, 250, 499, 500, 999, 1000, 1999, 2000}},
    {{9, 10, 11, 12, 1, 13}, {0, 249, 250, 599, 600, 1199, 1200, 2499, 2500, 4999, 5000}},
}};

const char* scoreField(int stage) { return stage == 1 ? "scr" : stage == 2 ? "scr2" : "scr3"; }

class CueTest : public SeaTest {
protected:
    ObjectRef child(ObjectRef o, const std::string& name) {
        for (ObjectRef c : o.data()->children)
            if (c.name() == name) return c;
        throw std::runtime_error("no child " + name + " on " + o.name());
    }
    const DangerCue& cueOf(ObjectRef creature) {
        return *child(creature, creature.name() + ".cue").get<DangerCue>();
    }
    // A whole-number field of the creature, or 0 when its class has none (a fish every fish
    // eats reads neither the fish index nor the score).
    int fieldOr0(ObjectRef o, const std::string& f) {
        for (const auto& [name, info] : game.classes().all())
            if (const FieldInfo* fi = info.field(f); fi && o.getComponent(info.type))
                return std::get<int>(fi->get(o.getComponent(info.type)));
        return 0;
    }
    // What the creature's own fields make of a touch now, by the eat rule.
    Outcome ruleFor(ObjectRef creature, const KindRow& k) {
        return sea::decide(k.stage, k.size, fieldOr0(creature, "pint"),
                           fieldOr0(creature, scoreField(k.stage)))
            .outcome;
    }
    // The cue's pictures agree with what it shows.
    void expectLooks(ObjectRef creature, Outcome shown) {
        const Sprite& ring = *child(creature, creature.name() + ".cue").get<Sprite>();
        const Sprite& badge = *child(creature, creature.name() + ".alert").get<Sprite>();
        if (shown == Outcome::Eaten) {
            EXPECT_EQ(ring.picture, pictureId(sea::kCueFood));
            EXPECT_GT(ring.color.a, 0.5f);
            EXPECT_EQ(badge.color.a, 0);
        } else if (shown == Outcome::Kills) {
            EXPECT_EQ(ring.picture, pictureId(sea::kCueDanger));
            EXPECT_GT(ring.color.a, 0.5f);
            EXPECT_EQ(badge.picture, pictureId(sea::kCueAlert));
            EXPECT_EQ(badge.color.a, 1);
        } else {
            EXPECT_EQ(ring.color.a, 0);
            EXPECT_EQ(badge.color.a, 0);
        }
    }
};

TEST_F(CueTest, ShowsTheEatRuleForEveryFishScoreAndKind) {
    std::map<Outcome, int> seen;
    for (int stage = 1; stage <= 3; ++stage) {
        const StageCases& cases = kCases[std::size_t(stage - 1)];
        for (int pint : cases.fish)
            for (int score : cases.scores) {
                chooseFish(pint);
                store().setInt(keys::runScore(stage), score);
                load(stage);
                quiet();
                std::vector<std::pair<ObjectRef, const KindRow*>> spawned;
                for (const KindRow& k : kKinds)
                    if (k.stage == stage) spawned.push_back({e().instantiate(named(k.name)), &k});
                frames(2);
                for (auto [o, k] : spawned) {
                    SCOPED_TRACE(std::string(k->name) + " fish " + std::to_string(pint) + " score " +
                                 std::to_string(score));
                    // Every kind that reads the fish and the score has read these.
                    if (k->size > 1 && k->size < 7) {
                        ASSERT_EQ(fieldI(o, "pint"), pint);
                        ASSERT_EQ(fieldI(o, scoreField(stage)), score);
                    }
                    Outcome want = sea::decide(stage, k->size, pint, score).outcome;
                    EXPECT_EQ(cueOf(o).shown, want);
                    expectLooks(o, cueOf(o).shown);
                    ++seen[want];
                }
            }
    }
    // The table reaches every outcome, so no cue passes by showing one thing always.
    EXPECT_GT(seen[Outcome::Eaten], 0);
    EXPECT_GT(seen[Outcome::Kills], 0);
    EXPECT_GT(seen[Outcome::Nothing], 0);
}

// The stored score crosses a threshold: each cue turns on the frame its creature's own copy
// crosses it (its next polling frame), neither before nor after.
TEST_F(CueTest, TurnsWhenTheCreaturesOwnCopyOfTheScoreCrosses) {
    struct Crossing {
        int stage, pint, below, at;
    };
    for (Crossing x : {Crossing{1, 1, 9, 10}, Crossing{1, 2, 99, 100}, Crossing{2, 7, 999, 1000},
                       Crossing{3, 12, 4999, 5000}}) {
        chooseFish(x.pint);
        store().setInt(keys::runScore(x.stage), x.below);
        load(x.stage);
        quiet();
        std::vector<std::pair<ObjectRef, const KindRow*>> spawned;
        for (const KindRow& k : kKinds)
            if (k.stage == x.stage) spawned.push_back({e().instantiate(named(k.name)), &k});
        frames(2);
        store().setInt(keys::runScore(x.stage), x.at);
        int turned = 0;
        for (int f = 0; f < 30; ++f) {
            std::map<const KindRow*, Outcome> before;
            for (auto [o, k] : spawned) before[k] = cueOf(o).shown;
            frames(1);
            for (auto [o, k] : spawned) {
                SCOPED_TRACE(std::string(k->name) + " frame " + std::to_string(f));
                EXPECT_EQ(cueOf(o).shown, ruleFor(o, *k));
                if (cueOf(o).shown != before[k]) {
                    ++turned;
                    EXPECT_EQ(before[k], Outcome::Kills);
                    EXPECT_EQ(cueOf(o).shown, Outcome::Eaten);
                }
            }
        }
        EXPECT_GE(turned, 1) << "stage " << x.stage << " fish " << x.pint;
    }
}

// A copy of a creature that has been on screen reads its own creature, also once the one it was
// copied from is gone (what a cue keeps of its creature between frames is not copied).
TEST_F(CueTest, ACopyOfALiveCreatureReadsItsOwnCreature) {
    chooseFish(1);
    store().setInt(keys::runScore(1), 9);
    load(1);
    quiet();
    for (const KindRow& k : kKinds) {
        if (k.stage != 1) continue;
        SCOPED_TRACE(k.name);
        ObjectRef original = e().instantiate(named(k.name));
        frames(2);
        ObjectRef copy = e().instantiate(original);
        e().remove(original);
        store().setInt(keys::runScore(1), 10);
        frames(30);
        ASSERT_TRUE(copy.alive());
        EXPECT_EQ(cueOf(copy).shown, ruleFor(copy, k));
        store().setInt(keys::runScore(1), 9);
        e().remove(copy);
        frames(1);
    }
}

// The cue is its own objects: the creature keeps its look, scale and collider.
TEST_F(CueTest, LeavesTheCreatureAsItIs) {
    chooseFish(1);
    load(1);
    quiet();
    for (const KindRow& k : kKinds) {
        if (k.stage != 1) continue;
        ObjectRef o = e().instantiate(named(k.name));
        frames(2);
        SCOPED_TRACE(k.name);
        const Sprite& s = *o.get<Sprite>();
        EXPECT_EQ(s.picture, pictureId(k.name));
        EXPECT_EQ(o.transform().localScale, (Vec3{1, 1, 1}));
        // The cue leaves the creature's trigger as the scene made it: on the picture.
        const BoxCollider* box = o.get<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_LE(std::abs(box->offset.x) + box->size.x / 2, s.size.x / 2 + 1e-4f);
        EXPECT_LE(std::abs(box->offset.y) + box->size.y / 2, s.size.y / 2 + 1e-4f);
        for (ObjectRef c : o.data()->children) {
            EXPECT_EQ(c.get<BoxCollider>(), nullptr);
            EXPECT_EQ(c.get<CircleCollider>(), nullptr);
            EXPECT_EQ(c.get<Body>(), nullptr);
        }
    }
}

}  // namespace

}  // namespace fb::test
