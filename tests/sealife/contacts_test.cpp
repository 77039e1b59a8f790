// Creatures and pickups meet the player's fish, the edge markers and the whale, and never
// each other.
#include <map>
#include <string>

#include "fixture/case_name.h"
#include "sea_test_util.h"

namespace fb::test {

namespace {
/// Counts the contacts its object's trigger reports, by the other object's tag and name.
struct Tally : Component {
    // Entries appear only when a contact is reported, so an empty map proves that nothing at all
    // was touched.
    std::map<std::string, int> byTag;
    std::map<std::string, int> byName;
    // Not owned, and null switches this count off. The crowd test points every tally at one local
    // map, so touches from all creatures add up in one place.
    std::map<std::string, int>* players = nullptr;  ///< also counts touches of the fish here, by own name
    void triggerEntered(const Contact& c) {
        ++byTag[c.tag()];
        ++byName[c.name()];
        if (players && c.tag() == "Player") ++(*players)[object().name()];
    }
};
}  // namespace

// Asks the physics world for its layer pairs without moving anything; the tests below show the
// same rules through real contacts.
TEST_F(SeaTest, TheLayersOfTheSeaMeetOnlyWhereTheyShould) {
    chooseFish(1);
    load(2);
    auto& w = PhysicsSystem::current()->world();
    using namespace layers;
    EXPECT_FALSE(w.layersMeet(kCreatures, kCreatures));
    EXPECT_TRUE(w.layersMeet(kCreatures, kPlayer));
    EXPECT_TRUE(w.layersMeet(kCreatures, kEdges));
    EXPECT_TRUE(w.layersMeet(kCreatures, kWhale));
    // Creatures start outside the playing field and leave beyond it, so a wall must not touch them
    // on the way.
    EXPECT_FALSE(w.layersMeet(kCreatures, kWalls));
    EXPECT_TRUE(w.layersMeet(kWhale, kPlayer));
    EXPECT_TRUE(w.layersMeet(kWhale, kEdges));
    EXPECT_FALSE(w.layersMeet(kWhale, kWalls));
    EXPECT_FALSE(w.layersMeet(kEdges, kPlayer));
    EXPECT_FALSE(w.layersMeet(kEdges, kWalls));
    EXPECT_FALSE(w.layersMeet(kEdges, kEdges));
}

struct CrowdRow {
    int stage;
    // Names must be distinct within a row: touches are counted by name and each must come to
    // exactly 1, so a name listed twice would count 2.
    std::vector<std::string> kinds;
};
void PrintTo(const CrowdRow& r, std::ostream* os) { *os << "stage " << r.stage; }

class CrowdTest : public SeaTest, public ::testing::WithParamInterface<CrowdRow> {};

TEST_P(CrowdTest, NoCreatureMeetsAnother) {
    const CrowdRow& r = GetParam();
    chooseFish(1);
    load(r.stage);
    frames(1);
    quiet();
    // Keeps the fish far from the heap at (5, 5), since a touch of it would also fill the tallies
    // that must stay empty.
    probe({0, -500});
    std::vector<ObjectRef> crowd;
    std::map<std::string, int> touchedFish;
    for (const std::string& k : r.kinds) {
        ObjectRef o = spawn(k);
        e().add<Tally>(o).players = &touchedFish;
        crowd.push_back(o);
    }
    frames(1);
    // All of them in one heap, away from the markers, the whale and the fish.
    for (ObjectRef o : crowd) putAt(o, {5, 5});
    frames(3);
    for (ObjectRef o : crowd) {
        const Tally& t = *o.get<Tally>();
        // The inner check keeps begin() from being read on an empty map, as the message is built
        // from the same tally.
        EXPECT_TRUE(t.byTag.empty()) << o.name() << " met "
                                     << (t.byTag.empty() ? "" : t.byName.begin()->first);
        EXPECT_TRUE(o.alive() && !pendingRemoval(o)) << o.name();
    }
    // The fish is met by every one of them (some of which kill it).
    ObjectRef stand = probe({5, 5}, 3);
    (void)stand;
    frames(1);
    // A kind that never touched the fish reads as 0 here, because looking it up adds a zero entry,
    // and so fails under its own name.
    for (const std::string& k : r.kinds) EXPECT_EQ(touchedFish[k], 1) << k;
}

INSTANTIATE_TEST_SUITE_P(
    Stages, CrowdTest,
    ::testing::Values(CrowdRow{1,
                               {"EnemyL", "enemyR", "enemyL2", "enemyR2", "enemyL3", "enemyR3", "enemyL4",
                                "SharkL", "golge"}},
                      CrowdRow{2,
                               {"EnemyL_", "enemyR_", "enemyL2_", "enemyR2_", "enemyL3_", "enemyR3_",
                                "enemyL4_", "golge", "sualtiL"}},
                      CrowdRow{3,
                               {"EnemyL__", "enemyR__", "enemyL2__", "enemyR2__", "enemyL3__", "enemyR3__",
                                "enemyL4_", "golge", "planktonL", "planktonR"}}),
    [](const ::testing::TestParamInfo<CrowdRow>& i) { return "stage" + std::to_string(i.param.stage); });

// One tally serves all the steps, so the wall comes first: its check needs the tally still empty,
// while later ones each read a key of their own.
TEST_F(SeaTest, TheWhaleMeetsCreaturesTheFishAndItsEdgeButNotTheWalls) {
    chooseFish(8);
    load(2);
    frames(1);
    quiet();
    probe({0, -500});
    ObjectRef whale = spawn("balinaL");
    e().add<Tally>(whale);
    frames(1);
    putAt(whale, {seaField(2).minX, 0});  // across the left wall
    frames(2);
    EXPECT_TRUE(whale.get<Tally>()->byTag.empty());
    ObjectRef fish = probe({seaField(2).minX, 0});
    (void)fish;
    frames(1);
    EXPECT_EQ(whale.get<Tally>()->byTag["Player"], 1);
    // A touch that kills the fish sets the time scale to 0, so time is started again for the steps
    // that follow.
    e().setTimeScale(1);
    ObjectRef prey = spawn("enemyR2_");
    putAt(prey, at(whale));
    frames(1);
    EXPECT_EQ(whale.get<Tally>()->byName["enemyR2_"], 1);
    putAt(whale, at(named("DestL")));
    frames(1);
    // The whale leaves at this marker, but only a tenth of a second later, so after one frame its
    // tally can still be read.
    EXPECT_EQ(whale.get<Tally>()->byTag["DestL"], 1);
}

}  // namespace fb::test
