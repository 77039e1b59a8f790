// The cue each creature wears: over the fish and run scores of every stage and every kind of
// prey and predator fish, the cue shows what the eat rule decides for the creature's own
// fish index and score copy, in its pictures (a glow for food, a spiky ring and a badge for a
// danger, nothing for a harmless one); it follows the creature's copy of the score, not the
// stored score; and it leaves the creature's own look and collider alone. Every other kind of
// every stage shows what its touch does by the game's rules: the shark, the whale and the
// diver a danger always, plankton food always, the shadow, the crosser and the birds no cue,
// the chest its own look; and a touch of the fish does what the cue showed.
#include <array>
#include <cmath>
#include <map>
#include <optional>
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

// What a touch of the player's fish does to the kinds outside the eat rule, by the game's rules.
enum class Touch : std::uint8_t { Kills, Feeds, Nothing, OwnLook };
struct SpecialRow {
    int stage;
    const char* name;
    Touch touch;
};
const SpecialRow kSpecials[] = {
    {1, "SharkL", Touch::Kills},     {1, "golge", Touch::Nothing},   {1, "bird", Touch::Nothing},
    {1, "treasure", Touch::OwnLook}, {2, "balinaL", Touch::Kills},   {2, "dalgic", Touch::Kills},
    {2, "golge", Touch::Nothing},    {2, "sualtiL", Touch::Nothing}, {2, "bird", Touch::Nothing},
    {2, "treasure", Touch::OwnLook}, {3, "balinaL", Touch::Kills},   {3, "dalgic", Touch::Kills},
    {3, "planktonL", Touch::Feeds},  {3, "planktonR", Touch::Feeds}, {3, "golge", Touch::Nothing},
    {3, "sualtiL", Touch::Nothing},  {3, "bird", Touch::Nothing},    {3, "treasure", Touch::OwnLook},
};
// The kinds the scene places itself (the rest are templates its spawners copy).
bool placedByTheScene(const std::string& name) {
    return name == sealife_names::kDiver || name == sealife_names::kCrosser ||
           name == sealife_names::kChest || name == sealife_names::kBird;
}

// What the cue on a special shows by its rule: none at all on one whose touch does nothing.
std::optional<DangerCue::Shows> showsFor(Touch t) {
    if (t == Touch::Kills) return DangerCue::Shows::Danger;
    if (t == Touch::Feeds) return DangerCue::Shows::Food;
    return std::nullopt;
}
const char* showsName(std::optional<DangerCue::Shows> s) {
    return !s                               ? "no cue"
           : *s == DangerCue::Shows::Food   ? "food"
           : *s == DangerCue::Shows::Danger ? "danger"
                                            : "harmless";
}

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
    const DangerCue& cueOf(ObjectRef creature) {
        const DangerCue* cue = creature.get<DangerCue>();
        if (!cue) throw std::runtime_error("no cue on " + creature.name());
        return *cue;
    }
    // What the drawer is handed of the creature's cue, clear or not: its ring, then its badge.
    std::vector<SpriteRecord> recordsOf(ObjectRef creature) {
        std::vector<SpriteRecord> all, out;
        gatherSpriteRecords(e(), true, all);
        for (const SpriteRecord& r : all)
            if (r.on == creature) out.push_back(r);
        return out;
    }
    const SpriteLook& ringOf(ObjectRef creature) { return *recordsOf(creature).at(0).look; }
    const SpriteLook& badgeOf(ObjectRef creature) { return *recordsOf(creature).at(1).look; }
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
    // The fish stands aside, once the run has set it up (its first frame), so that no creature
    // brought on meets it where it starts (the chest lies where it falls, the fish on it or not).
    void standAside() {
        frames(1);
        probe({0, -500});
    }
    // A live one of the kind in the scene, started and then put at `spot`: a copy of its
    // template, or the one the scene placed, woken (quiet() put it to sleep).
    ObjectRef bringOn(const std::string& name, Vec2 spot) {
        ObjectRef o;
        if (placedByTheScene(name)) {
            o = named(name);
            o.setActive(true);
            frames(1);
        } else {
            o = spawn(name);
        }
        putAt(o, spot);
        return o;
    }
    // Where the i-th special waits while the fish's cues are read: in a row along the floor of
    // the stage, clear of the fish, of each other and of the lanes' starts (so that the whale
    // sweeps none of the fish away).
    Vec2 parking(int stage, int i) { return {-20.f + 12.f * float(i), seaField(stage).minY + 4}; }
    // The cue's pictures agree with what it shows.
    void expectLooks(ObjectRef creature, Outcome shown) {
        const SpriteLook& ring = ringOf(creature);
        const SpriteLook& badge = badgeOf(creature);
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
                standAside();
                // The specials first: the whale, parked, sweeps no fish from its lane's start.
                std::vector<std::pair<ObjectRef, const SpecialRow*>> specials;
                for (const SpecialRow& k : kSpecials)
                    if (k.stage == stage)
                        specials.push_back({bringOn(k.name, parking(stage, int(specials.size()))), &k});
                std::vector<std::pair<ObjectRef, const KindRow*>> spawned;
                for (const KindRow& k : kKinds)
                    if (k.stage == stage) spawned.push_back({e().instantiate(named(k.name)), &k});
                frames(2);
                for (auto [o, k] : specials) {
                    SCOPED_TRACE(std::string(k->name) + " fish " + std::to_string(pint) + " score " +
                                 std::to_string(score));
                    EXPECT_STREQ(showsName(DangerCue::shownOn(o)), showsName(showsFor(k->touch)));
                    if (k->touch == Touch::Kills || k->touch == Touch::Feeds) {
                        Outcome want = k->touch == Touch::Kills ? Outcome::Kills : Outcome::Eaten;
                        EXPECT_EQ(cueOf(o).shown, want);
                        expectLooks(o, want);
                    } else {
                        // No cue at all: nothing of it on the creature or handed to the drawer.
                        EXPECT_EQ(o.get<DangerCue>(), nullptr);
                        EXPECT_TRUE(recordsOf(o).empty());
                        EXPECT_EQ(o.get<Sprite>()->picture, pictureId(k->name));
                    }
                }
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
        standAside();
        std::vector<std::pair<ObjectRef, const SpecialRow*>> specials;
        for (const SpecialRow& k : kSpecials)
            if (k.stage == x.stage)
                specials.push_back({bringOn(k.name, parking(x.stage, int(specials.size()))), &k});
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
            // The kinds outside the eat rule show the same on either side of the threshold.
            for (auto [o, k] : specials)
                EXPECT_STREQ(showsName(DangerCue::shownOn(o)), showsName(showsFor(k->touch)))
                    << k->name << " frame " << f;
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

// Every kind a stage holds is in the tables above: each object the fish can meet (a collider on
// the creatures' or the whale's layer) and the birds.
TEST_F(CueTest, TheTablesHoldEveryKindOfEveryStage) {
    for (int stage = 1; stage <= 3; ++stage) {
        chooseFish(4 * stage - 3);
        load(stage);
        int kinds = 0;
        for (ObjectRef o : e().objects()) {
            if (o.parent()) continue;
            const BoxCollider* box = o.get<BoxCollider>();
            const CircleCollider* circle = o.get<CircleCollider>();
            const int layer = box ? box->layer : circle ? circle->layer : -1;
            if (layer != layers::kCreatures && layer != layers::kWhale && o.name() != sealife_names::kBird)
                continue;
            bool listed = false;
            for (const KindRow& k : kKinds) listed = listed || (k.stage == stage && o.name() == k.name);
            for (const SpecialRow& k : kSpecials) listed = listed || (k.stage == stage && o.name() == k.name);
            EXPECT_TRUE(listed) << "stage " << stage << ": " << o.name() << " is in neither table";
            ++kinds;
        }
        // The seven fish, and the shark, shadow, birds and chest of the reef; the whale, diver
        // and crosser of the open sea and the deep, and the deep's two plankton.
        EXPECT_GE(kinds, stage == 1 ? 7 + 4 : stage == 2 ? 7 + 6 : 7 + 8) << "stage " << stage;
    }
}

// What a touch of the fish does, the cue said before it: a danger ends the run, food feeds the
// fish, and a creature with no cue (or showing nothing) does neither. For every kind of every
// stage, touched by the stage's first fish at the start of a run.
struct TouchRow {
    int stage;
    std::string name;
};
std::vector<TouchRow> touchRows() {
    std::vector<TouchRow> rows;
    for (const KindRow& k : kKinds) rows.push_back({k.stage, k.name});
    for (const SpecialRow& k : kSpecials) rows.push_back({k.stage, k.name});
    return rows;
}
std::string touchRowName(const ::testing::TestParamInfo<TouchRow>& info) {
    return "Stage" + std::to_string(info.param.stage) + "_" + info.param.name;
}

void PrintTo(const TouchRow& r, std::ostream* os) { *os << "stage " << r.stage << " " << r.name; }

// Counts the touches of the player's fish its creature's trigger reports, into a count the test
// keeps: a creature that kills is gone at the end of the frame, and its components with it.
struct Touches : Component {
    int* n = nullptr;
    void triggerEntered(const Contact& c) {
        if (n) *n += c.tag() == "Player";
    }
};

class CueTouchTest : public CueTest, public ::testing::WithParamInterface<TouchRow> {};

TEST_P(CueTouchTest, ATouchDoesWhatTheCueShowed) {
    const TouchRow& row = GetParam();
    chooseFish(4 * row.stage - 3);
    load(row.stage);
    quiet();
    standAside();
    const Vec2 spot{5, 5};
    ObjectRef o = bringOn(row.name, spot);
    frames(2);
    const std::optional<DangerCue::Shows> shown = DangerCue::shownOn(o);
    int touches = 0;
    e().add<Touches>(o).n = &touches;
    ObjectRef fish = probe(at(o), 1);
    (void)fish;
    e().log().take();
    const float hunger = gc().htimer;
    frames(1);
    // The fish met it, unless it is out of reach (a bird, above the water, has no trigger).
    EXPECT_EQ(touches, row.name == sealife_names::kBird ? 0 : 1);
    bool ended = false;
    for (const LogLine& l : e().log().lines()) ended = ended || l.text == "GameOver_Panel";
    EXPECT_EQ(ended, e().timeScale() == 0);
    const bool fed = !ended && gc().htimer < hunger;
    SCOPED_TRACE(std::string("the cue showed ") + showsName(shown));
    EXPECT_EQ(ended, shown == DangerCue::Shows::Danger) << "the touch ended the run: " << ended;
    EXPECT_EQ(fed, shown == DangerCue::Shows::Food) << "the touch fed the fish: " << fed;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, CueTouchTest, ::testing::ValuesIn(touchRows()), touchRowName);

// Eaten, a creature stays a moment as it leaves (0.1 s), but feeds the fish no more: from the
// frame of the touch its cue shows no food, like every kind's, the plankton's as the fish's.
class CueLeavingTest : public CueTest, public ::testing::WithParamInterface<TouchRow> {};

TEST_P(CueLeavingTest, AnEatenCreatureShowsNoFoodWhileItLeaves) {
    const TouchRow& row = GetParam();
    chooseFish(4 * row.stage - 3);
    load(row.stage);
    quiet();
    standAside();
    ObjectRef o = bringOn(row.name, {5, 5});
    frames(2);
    ASSERT_STREQ(showsName(DangerCue::shownOn(o)), "food");
    const float hunger = gc().htimer;
    probe(at(o), 1);
    frames(1);
    ASSERT_LT(gc().htimer, hunger) << "the fish ate it";
    int leaving = 0;
    for (; o.alive() && leaving < 20; ++leaving) {
        EXPECT_STREQ(showsName(DangerCue::shownOn(o)), "harmless") << "frame " << leaving << " after";
        frames(1);
    }
    EXPECT_GE(leaving, 4);
    EXPECT_FALSE(o.alive());
}

// The food of every fish of each stage: the smallest fish, and the deep's plankton.
INSTANTIATE_TEST_SUITE_P(EveryFishsFood, CueLeavingTest,
                         ::testing::Values(TouchRow{1, "EnemyL"}, TouchRow{2, "EnemyL_"},
                                           TouchRow{3, "EnemyL__"}, TouchRow{3, "planktonL"},
                                           TouchRow{3, "planktonR"}),
                         touchRowName);

// The diver turns round by its x scale (0.6 one way, -0.6 the other) and is drawn at 0.6: its
// ring stays centred on it at the size of its picture as drawn, and its badge stays above it
// at the size every badge of the open sea has, the same height above it whichever way it faces.
TEST_F(CueTest, TheDiversCueStaysOnItWhicheverWayItFaces) {
    chooseFish(5);
    load(2);
    quiet();
    standAside();
    ObjectRef diver = bringOn(sealife_names::kDiver, {0, 0});
    const Vec2 look{5, 3};  // its picture before its scale
    struct Seen {
        float facing;
        Vec2 ring, ringSize, badge, badgeSize;
    };
    auto seen = [&] {
        const SpriteLook &ring = ringOf(diver), &badge = badgeOf(diver);
        // Where the drawer puts them: over the diver, at their offsets in its units and its scale.
        const Affine m = diver.transform().worldMatrix();
        const Vec2 scale = diver.transform().worldScale2D();
        auto where = [&](const SpriteLook& l) { return m.apply(Vec3(l.offset, 0)).xy() - at(diver); };
        auto drawn = [&](const SpriteLook& l) {
            // The largest it grows as it pulses.
            const Vec2 size = l.size * (1 + l.pulse.sizeGain);
            return Vec2{std::abs(size.x * scale.x), std::abs(size.y * scale.y)};
        };
        return Seen{diver.transform().localScale.x, where(ring), drawn(ring), where(badge), drawn(badge)};
    };
    // It waits, then follows the fish: first to its right, then to its left.
    ObjectRef fish = probe({8, 0}, 0.1f);
    frames(110);
    const Seen right = seen();
    fish.transform().localPosition = {-8, 0, 0};
    frames(5);
    const Seen left = seen();
    ASSERT_LT(right.facing, 0) << "facing the fish on its right, it is turned round";
    ASSERT_GT(left.facing, 0);
    for (const Seen& s : {right, left}) {
        SCOPED_TRACE(s.facing > 0 ? "facing left" : "facing right");
        EXPECT_EQ(DangerCue::shownOn(diver), DangerCue::Shows::Danger);
        EXPECT_NEAR(s.ring.x, 0, 1e-4f);
        EXPECT_NEAR(s.ring.y, 0, 1e-4f);
        // The ring goes round the picture as drawn (a little more as it throbs).
        EXPECT_GE(s.ringSize.x, look.x * 0.6f);
        EXPECT_LE(s.ringSize.x, look.x * 0.6f * 1.6f);
        EXPECT_GE(s.ringSize.y, look.y * 0.6f);
        EXPECT_LE(s.ringSize.y, look.y * 0.6f * 1.8f);
        // The badge: as large as any of the open sea's (2 units, growing a quarter as it
        // jumps), wholly above the picture, and over it rather than beside it.
        EXPECT_GE(s.badgeSize.x, 2.f - 1e-4f);
        EXPECT_LE(s.badgeSize.x, 2.5f + 1e-4f);
        EXPECT_GT(s.badge.y - s.badgeSize.y / 2, look.y * 0.6f / 2);
        EXPECT_LT(std::abs(s.badge.x), look.x * 0.6f / 4);
    }
    EXPECT_NEAR(right.badge.y, left.badge.y, 1e-4f);
    EXPECT_NEAR(std::abs(right.badge.x), std::abs(left.badge.x), 1e-4f);
}

// The cue's glow and beat are drawn from its sprites' pulses: while what it shows stays the
// same its sprites are left as they are, frame after frame, and they change with what it shows.
TEST_F(CueTest, ItsSpritesChangeOnlyWithWhatItShows) {
    chooseFish(1);
    load(1);
    quiet();
    standAside();
    struct Look {
        PictureId picture;
        Color color;
        Vec2 size;
        float hz;
        bool operator==(const Look&) const = default;
    };
    auto lookOf = [](const SpriteLook& s) { return Look{s.picture, s.color, s.size, s.pulse.hz}; };
    for (const char* name : {"EnemyL", "enemyL4"}) {
        SCOPED_TRACE(name);
        ObjectRef o = bringOn(name, {5, 5});
        frames(1);
        const std::optional<DangerCue::Shows> shown = DangerCue::shownOn(o);
        ASSERT_TRUE(shown && *shown != DangerCue::Shows::Harmless) << showsName(shown);
        const SpriteLook& ring = ringOf(o);
        const SpriteLook& badge = badgeOf(o);
        const Look ringFirst = lookOf(ring), badgeFirst = lookOf(badge);
        EXPECT_GT(ring.pulse.hz, 0) << "the ring is drawn pulsing";
        EXPECT_GT(badge.pulse.hz, 0) << "the badge is drawn jumping";
        for (int i = 0; i < 25; ++i) {
            frames(1);
            ASSERT_EQ(DangerCue::shownOn(o), shown);
            EXPECT_TRUE(lookOf(ring) == ringFirst) << "frame " << i;
            EXPECT_TRUE(lookOf(badge) == badgeFirst) << "frame " << i;
        }
        if (*shown == DangerCue::Shows::Food) {
            // Eaten, it shows nothing: the ring and the badge are clear.
            ObjectRef fish = probe(at(o), 1);
            frames(1);
            ASSERT_STREQ(showsName(DangerCue::shownOn(o)), "harmless");
            EXPECT_EQ(ring.color.a, 0);
            EXPECT_EQ(badge.color.a, 0);
            e().remove(fish);
            frames(1);
        }
    }
}

// Every ring is drawn behind its creature, so the creature covers its middle, and every badge
// above all the creatures, the whale (drawn behind the others) among them; both are handed to
// the drawer as records of the creature.
TEST_F(CueTest, TheRingIsBehindItsCreatureAndTheBadgeAboveTheCreatures) {
    int cues = 0;
    for (int stage = 1; stage <= 3; ++stage) {
        chooseFish(4 * stage - 3);
        load(stage);
        for (ObjectRef o : e().objects()) {
            if (o.parent() || !DangerCue::shownOn(o)) continue;
            SCOPED_TRACE("stage " + std::to_string(stage) + " " + o.name());
            ++cues;
            const int own = o.get<Sprite>()->order;
            EXPECT_LT(ringOf(o).order, own);
            const int badge = badgeOf(o).order;
            // The cue is data on the creature: no object of its own beside the creature's.
            EXPECT_TRUE(o.data()->children.empty());
            EXPECT_EQ(recordsOf(o).size(), 2u);
            for (ObjectRef other : e().objects()) {
                if (other.parent() || !DangerCue::shownOn(other)) continue;
                EXPECT_GT(badge, other.get<Sprite>()->order) << other.name();
            }
        }
    }
    // The seven fish of each stage, the shark, the whale and the diver twice, the two plankton.
    EXPECT_EQ(cues, 3 * 7 + 1 + 2 * 2 + 2);
}

// The cue is data beside the creature: the creature keeps its look, scale and collider.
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
