// What the sea life puts into each stage scene: templates that read at a glance, their
// effects, the placed creatures.
#include <cmath>
#include <string>
#include <vector>

#include "fixture/case_name.h"
#include "sea_test_util.h"
#include "sealife/EatEffect.h"
#include "sealife/sea_fish.h"
#include "sealife/sualtiL.h"

namespace fb::test {

struct TemplateRow {
    int stage;
    std::vector<std::string> bySize;  // size levels 1 to 7
    std::vector<std::string> others;
};
void PrintTo(const TemplateRow& r, std::ostream* os) { *os << "stage " << r.stage; }

class TemplateTest : public SeaTest, public ::testing::WithParamInterface<TemplateRow> {};

TEST_P(TemplateTest, EveryTemplateIsAnInactiveTriggerShapedLikeItsPicture) {
    const TemplateRow& r = GetParam();
    chooseFish(1);
    load(r.stage);
    std::vector<std::string> names = r.bySize;
    names.insert(names.end(), r.others.begin(), r.others.end());
    for (const std::string& n : names) {
        ObjectRef t = named(n);
        EXPECT_FALSE(t.activeSelf()) << n;
        const Sprite* s = t.get<Sprite>();
        ASSERT_NE(s, nullptr) << n;
        EXPECT_EQ(pictureName(s->picture), n);
        const Body* b = t.get<Body>();
        ASSERT_NE(b, nullptr) << n;
        EXPECT_EQ(b->kind, BodyKind::Kinematic) << n;
        const BoxCollider* c = t.get<BoxCollider>();
        ASSERT_NE(c, nullptr) << n;
        EXPECT_TRUE(c->trigger) << n;
        // The trigger lies on the picture (the body; fins and tails may reach past it).
        EXPECT_LE(std::abs(c->offset.x) + c->size.x / 2, s->size.x / 2 + 1e-4f) << n;
        EXPECT_LE(std::abs(c->offset.y) + c->size.y / 2, s->size.y / 2 + 1e-4f) << n;
        EXPECT_GT(c->size.x * c->size.y, 0.1f * s->size.x * s->size.y) << n;
        EXPECT_EQ(c->layer, n == "balinaL" ? layers::kWhale : layers::kCreatures) << n;
    }
    // Sizes 1 to 7 grow level by level; where each sits between the fish that eat it and the
    // fish it kills is checked on the drawn pictures (honest_size_test.cpp).
    for (std::size_t k = 1; k < r.bySize.size(); ++k)
        EXPECT_GT(named(r.bySize[k]).get<Sprite>()->size.x, named(r.bySize[k - 1]).get<Sprite>()->size.x)
            << r.bySize[k];
    EXPECT_LT(named(r.bySize[0]).get<Sprite>()->size.x, 2);
    EXPECT_GT(named(r.bySize[6]).get<Sprite>()->size.x, 5);
}

TEST_P(TemplateTest, EachSizeHasAnEatEffectTemplate) {
    // Which effect each fish copies is seen where it is eaten (the eat rule's test).
    chooseFish(1);
    load(GetParam().stage);
    for (int k = 1; k <= 7; ++k) {
        ObjectRef effect = named(sealife_names::kEffects[k - 1]);
        EXPECT_FALSE(effect.activeSelf());
        const ParticleEffect* p = effect.get<ParticleEffect>();
        ASSERT_NE(p, nullptr);
        EXPECT_GT(p->duration, 0);
        EXPECT_NE(effect.get<EatEffect>(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stages, TemplateTest,
    ::testing::Values(
        TemplateRow{1,
                    {"EnemyL", "enemyR", "enemyL2", "enemyR2", "enemyL3", "enemyR3", "enemyL4"},
                    {"SharkL", "golge"}},
        TemplateRow{2,
                    {"EnemyL_", "enemyR_", "enemyL2_", "enemyR2_", "enemyL3_", "enemyR3_", "enemyL4_"},
                    {"balinaL", "golge"}},
        TemplateRow{3,
                    {"EnemyL__", "enemyR__", "enemyL2__", "enemyR2__", "enemyL3__", "enemyR3__", "enemyL4_"},
                    {"balinaL", "golge", "planktonL", "planktonR"}}),
    [](const ::testing::TestParamInfo<TemplateRow>& i) { return "stage" + std::to_string(i.param.stage); });

TEST_F(SeaTest, TheFishWithoutMovementCarryTheirMovers) {
    chooseFish(5);
    load(2);
    EXPECT_NE(named("EnemyL_").get<EnemyLT_>(), nullptr);
    EXPECT_NE(named("EnemyL_").get<EnemyL_>(), nullptr);
    EXPECT_NE(named("enemyR3_").get<EnemyR3T_>(), nullptr);
    EXPECT_NE(named("enemyR3_").get<enemyR3_>(), nullptr);
    load(3);
    EXPECT_NE(named("EnemyL__").get<EnemyLT__>(), nullptr);
    EXPECT_NE(named("EnemyL__").get<EnemyL__>(), nullptr);
}

TEST_F(SeaTest, TheUnderwaterCrosserComesOnceInTheOpenSeaAndTheDeep) {
    chooseFish(9);
    load(1);
    EXPECT_EQ(count(sealife_names::kCrosser), 0);
    for (int stage : {2, 3}) {
        load(stage);
        ASSERT_EQ(count(sealife_names::kCrosser), 1);
        ObjectRef c = named(sealife_names::kCrosser);
        ASSERT_NE(c.get<sualtiL>(), nullptr);
        frames(1);
        EXPECT_NEAR(at(c).x, -55 + 1.3f * 0.02f, 1e-4);
        EXPECT_EQ(count(sealife_names::kChest), 1);
        EXPECT_EQ(count(sealife_names::kBird), 3);
    }
}

}  // namespace fb::test
