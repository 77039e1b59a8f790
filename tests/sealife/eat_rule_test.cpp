// The eat rule of every fish of the three stages against every fish index: each cell of the
// three tables at, below and above its threshold, with what follows (awards, hunger, sounds,
// the effect, the removal).
#include <array>
#include <map>
#include <string>
#include <vector>

#include "sea_test_util.h"

namespace fb::test {

namespace {

// What a fish meets, in a notation of this test's own: "E" eaten; "K" kills (with the
// game-over sound); "-" nothing happens; "T" (a number) eaten from a run score of T on and
// kills below it; "Ts" the same, but that kill is silent; "E9+" eaten by fish index 9 and
// above, nothing for lower ones. Columns: the stage's four fish in order, then any other fish.
struct RuleRow {
    int stage;
    const char* cls;
    int size;
    std::array<const char*, 5> cells;
};
const RuleRow kRules[] = {
    {1, "EnemyL", 1, {"E", "E", "E", "E", "E"}},
    {1, "enemyR", 2, {"10s", "E", "E", "E", "E5+"}},
    {1, "enemyL2", 3, {"50", "50", "E", "E", "-"}},
    {1, "enemyR2", 4, {"K", "100s", "100", "E", "-"}},
    {1, "enemyL3", 5, {"K", "K", "200", "200", "-"}},
    {1, "enemyR3", 6, {"K", "K", "K", "300", "K"}},
    {1, "enemyL4", 7, {"K", "K", "K", "K", "K"}},
    {2, "EnemyL_", 1, {"E", "E", "E", "E", "E"}},
    {2, "enemyR_", 2, {"60s", "E", "E", "E", "E9+"}},
    {2, "enemyL2_", 3, {"250", "250", "E", "E", "-"}},
    {2, "enemyR2_", 4, {"K", "500s", "500", "E", "-"}},
    {2, "enemyL3_", 5, {"K", "K", "1000", "1000", "-"}},
    {2, "enemyR3_", 6, {"K", "K", "K", "2000", "K"}},
    {2, "enemyL4_", 7, {"K", "K", "K", "K", "K"}},
    {3, "EnemyL__", 1, {"E", "E", "E", "E", "E"}},
    {3, "enemyR__", 2, {"250s", "E", "E", "E", "E13+"}},
    {3, "enemyL2__", 3, {"600", "600", "E", "E", "-"}},
    {3, "enemyR2__", 4, {"K", "1200s", "1200", "E", "-"}},
    {3, "enemyL3__", 5, {"K", "K", "2500", "2500", "-"}},
    {3, "enemyR3__", 6, {"K", "K", "K", "5000", "K"}},
    {3, "enemyL4_", 7, {"K", "K", "K", "K", "K"}},
};

// Fish indexes that are none of a stage's four: the other stages' fish, and 0 and 13.
const std::array<std::vector<int>, 3> kOtherFish{
    {{0, 5, 8, 9, 12, 13}, {0, 1, 4, 9, 12, 13}, {0, 1, 4, 5, 8, 13}}};

}  // namespace

// What one eaten creature gives: the hunger drop, then run score, coins, run fishbones and fishbones.
struct Pay {
    float drop;
    int score, coins, runBones, bones;
};
const std::map<std::string, Pay> kPay{
    {"EnemyL", {0.02f, 1, 1, 1, 1}},        {"enemyR", {0.03f, 3, 3, 1, 1}},
    {"enemyL2", {0.04f, 4, 4, 2, 2}},       {"enemyR2", {0.05f, 8, 8, 4, 4}},
    {"enemyL3", {0.06f, 15, 15, 8, 8}},     {"enemyR3", {0.06f, 20, 20, 10, 10}},
    {"EnemyL_", {0.02f, 1, 1, 1, 1}},       {"enemyR_", {0.03f, 10, 10, 5, 5}},
    {"enemyL2_", {0.04f, 15, 15, 8, 8}},    {"enemyR2_", {0.05f, 20, 20, 10, 10}},
    {"enemyL3_", {0.06f, 25, 25, 14, 14}},  {"enemyR3_", {0.06f, 20, 20, 10, 10}},
    {"EnemyL__", {0.02f, 15, 15, 7, 7}},    {"enemyR__", {0.03f, 20, 20, 10, 10}},
    {"enemyL2__", {0.04f, 30, 30, 15, 15}}, {"enemyR2__", {0.05f, 40, 40, 20, 20}},
    {"enemyL3__", {0.06f, 50, 50, 25, 25}}, {"enemyR3__", {0.06f, 60, 60, 30, 30}},
};

enum class Expect { Eaten, Kills, KillsSilent, Nothing };

struct EatCase {
    int stage;
    std::string cls;
    int size;
    int fish;
    int score;
    Expect expect;
    bool effectTurns;  // the eat effect takes the creature's rotation
};

namespace {

std::vector<EatCase> eatCases() {
    std::vector<EatCase> out;
    for (const RuleRow& row : kRules) {
        int first = (row.stage - 1) * 4 + 1;
        for (int col = 0; col < 5; ++col) {
            std::vector<int> fishes =
                col < 4 ? std::vector<int>{first + col} : kOtherFish[std::size_t(row.stage - 1)];
            std::string cell = row.cells[std::size_t(col)];
            for (int fish : fishes) {
                auto add = [&](int score, Expect ex, bool turns) {
                    out.push_back({row.stage, row.cls, row.size, fish, score, ex, turns});
                };
                bool sizeTwo = row.size == 2;
                if (cell == "E" || cell == "K" || cell == "-") {
                    Expect ex = cell == "E" ? Expect::Eaten : cell == "K" ? Expect::Kills : Expect::Nothing;
                    for (int score : {0, 100000}) add(score, ex, sizeTwo);
                } else if (cell[0] == 'E') {
                    int from = std::stoi(cell.substr(1));
                    for (int score : {0, 100000})
                        add(score, fish >= from ? Expect::Eaten : Expect::Nothing, sizeTwo);
                } else {
                    int t = std::stoi(cell);
                    bool silent = cell.back() == 's';
                    add(t - 1, silent ? Expect::KillsSilent : Expect::Kills, false);
                    add(t, Expect::Eaten, false);
                    add(t + 1, Expect::Eaten, false);
                }
            }
        }
    }
    return out;
}

std::string caseName(const ::testing::TestParamInfo<EatCase>& info) {
    const EatCase& c = info.param;
    return "stage" + std::to_string(c.stage) + "_" + c.cls + "_fish" + std::to_string(c.fish) + "_score" +
           std::to_string(c.score);
}

}  // namespace

class EatRuleTest : public SeaTest, public ::testing::WithParamInterface<EatCase> {};

TEST_P(EatRuleTest, DoesWhatTheRuleSaysAndPaysItsAward) {
    const EatCase& c = GetParam();
    const std::string_view runScore = keys::runScore(c.stage), runBones = keys::runFishbones(c.stage);
    chooseFish(c.fish);
    store().setInt(runScore, c.score);
    store().setInt(keys::scoretp, 700);
    store().setInt(runBones, 40);
    store().setInt(keys::kilciktp, 900);
    load(c.stage);
    frames(1);
    quiet();
    const Vec2 spot{20, 10};
    probe(spot);
    ObjectRef fish = spawn(c.cls);
    ASSERT_TRUE(fish.alive());
    fish.transform().localRotation = {0, 0, 30};

    gc().htimer = 0.5f;
    float h0 = gc().htimer;
    frames(1);  // still far from the fish
    float h1 = gc().htimer;
    putAt(fish, spot);
    frames(1);  // swims one step and touches it
    float h2 = gc().htimer;
    float drop = (h1 - h0) - (h2 - h1);
    const std::string efc = sealife_names::kEffects[c.size - 1];

    if (c.expect == Expect::Eaten) {
        const Pay& pay = kPay.at(c.cls);
        EXPECT_NEAR(drop, pay.drop, 1e-5);
        EXPECT_EQ(store().getInt(runScore), c.score + pay.score);
        EXPECT_EQ(store().getInt(keys::scoretp), 700 + pay.coins);
        EXPECT_EQ(store().getInt(runBones), 40 + pay.runBones);
        EXPECT_EQ(store().getInt(keys::kilciktp), 900 + pay.bones);
        EXPECT_EQ(effectsPlayed(SeaSound::FishEat), 1);
        EXPECT_EQ(effectsPlayed(SeaSound::GameOver), 0);
        EXPECT_EQ(e().timeScale(), 1);
        ASSERT_EQ(count(efc), 1);
        ObjectRef effect = all(efc)[0];
        EXPECT_EQ(at(effect), at(fish));
        EXPECT_EQ(effect.transform().localRotation.z, c.effectTurns ? 30.f : 0.f);
        // It swims on for 0.1 s and is gone after.
        Vec2 was = at(fish);
        frames(4);
        ASSERT_TRUE(fish.alive());
        EXPECT_NE(at(fish).x, was.x);
        frames(2);
        EXPECT_FALSE(fish.alive());
    } else if (c.expect == Expect::Nothing) {
        EXPECT_NEAR(drop, 0, 1e-6);
        EXPECT_EQ(store().getInt(runScore), c.score);
        EXPECT_EQ(store().getInt(keys::scoretp), 700);
        EXPECT_EQ(store().getInt(runBones), 40);
        EXPECT_EQ(store().getInt(keys::kilciktp), 900);
        EXPECT_EQ(effectsPlayed(SeaSound::FishEat), 0);
        EXPECT_EQ(effectsPlayed(SeaSound::GameOver), 0);
        EXPECT_EQ(e().timeScale(), 1);
        EXPECT_EQ(count(efc), 0);
        frames(10);
        EXPECT_TRUE(fish.alive());
        EXPECT_FALSE(pendingRemoval(fish));
    } else {
        // Gone at the end of the frame of the touch; the run is over.
        EXPECT_FALSE(fish.alive());
        EXPECT_EQ(e().timeScale(), 0);
        EXPECT_NEAR(gc().htimer, 1.05f, 1e-3);
        bool logged = false;
        for (const LogLine& l : e().log().lines()) logged = logged || l.text == "GameOver_Panel";
        EXPECT_TRUE(logged);
        EXPECT_EQ(effectsPlayed(SeaSound::GameOver), c.expect == Expect::Kills ? 1 : 0);
        EXPECT_EQ(effectsPlayed(SeaSound::FishEat), 0);
        EXPECT_EQ(store().getInt(runScore), c.score);
        EXPECT_EQ(store().getInt(keys::scoretp), 700);
        EXPECT_EQ(store().getInt(runBones), 40);
        EXPECT_EQ(store().getInt(keys::kilciktp), 900);
        EXPECT_EQ(count(efc), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(AllStages, EatRuleTest, ::testing::ValuesIn(eatCases()), caseName);

}  // namespace fb::test
