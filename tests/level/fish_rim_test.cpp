// The rim round the player's fish follows its picture frame by frame: the size a bite or a
// growth step swells it to, and the way it faces. The fish's scale and collider stay the run's.
#include <string>

#include "level/FishRim.h"
#include "level/run_effects.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite.h"
#include "stage_test_util.h"

namespace fb::test {

class FishRimTest : public StageTest {
protected:
    void SetUp() override {
        chooseFish(1);
        load("Scene1");
        frames(3);
    }
    ObjectRef fish() { return named("p1"); }
    const Sprite& look() { return *fish().get<Sprite>(); }
    const Sprite& rim() { return *named("p1Rim").get<Sprite>(); }
    /// The rim is the fish's picture grown by its margins and faces the same way, this frame.
    void expectFollows(const std::string& when) {
        EXPECT_FLOAT_EQ(rim().size.x, look().size.x * FishRim::kSpread.x) << when;
        EXPECT_FLOAT_EQ(rim().size.y, look().size.y * FishRim::kSpread.y) << when;
        EXPECT_EQ(rim().mirrored, look().mirrored) << when;
    }
};

TEST_F(FishRimTest, TheRimSwellsWithEveryBiteAndGrowthStepInTheSameFrame) {
    const Vec3 scale = fish().transform().localScale;
    const float hit = fish().get<CircleCollider>()->radius;
    const Vec2 rest = look().size;
    fx::eaten(fish().transform().position(), 1);
    bool swelled = false;
    for (int f = 0; f < 20; ++f) {
        frames(1);
        swelled = swelled || look().size.x > rest.x * 1.05f;
        expectFollows("bite, frame " + std::to_string(f));
    }
    EXPECT_TRUE(swelled);
    store().setInt(keys::runScore(1), 10);  // the first growth step
    toNextRefresh();
    ASSERT_NE(fish().transform().localScale, scale);
    for (int f = 0; f < 60; ++f) {
        expectFollows("growth, frame " + std::to_string(f));
        frames(1);
    }
    EXPECT_EQ(fish().get<CircleCollider>()->radius, hit);
}

TEST_F(FishRimTest, TheRimStillFollowsAfterTheFishWasSwitchedOffAndOn) {
    fish().setActive(false);
    frames(2);
    fish().setActive(true);
    frames(1);
    fx::eaten(fish().transform().position(), 1);
    for (int f = 0; f < 12; ++f) {
        frames(1);
        expectFollows("bite after the switch, frame " + std::to_string(f));
    }
}

TEST_F(FishRimTest, TheRimTurnsWithTheFish) {
    const Vec2 rest = uiPositionOf(named("joystickBG"));
    for (float way : {1.f, -1.f, 1.f}) {
        e().input().queuePointer(PointerKind::Down, rest);
        e().input().queuePointer(PointerKind::Drag, rest + Vec2{60 * way, 10});
        // The fish turns on one of its polling steps, every fifth frame that has fixed steps.
        for (int f = 0; f < 15; ++f) {
            frames(1);
            expectFollows("swimming " + std::string(way > 0 ? "right" : "left"));
        }
        EXPECT_EQ(look().mirrored, way > 0);  // the art faces left; swimming right mirrors it
        e().input().queuePointer(PointerKind::Up, rest);
        frames(1);
    }
}

}  // namespace fb::test
