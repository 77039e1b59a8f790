// The sea's sounds reach the sound-effect player on "SoundController" and sound there.
#include "platform/audio/audio.h"
#include "sea_test_util.h"

namespace fb::test {

class SeaSoundTest : public SeaTest {
protected:
    void SetUp() override {
        setAudioOut(nullptr);  // the headless recorder
        recordingAudioOut().clear();
    }
    std::size_t plays(const char* clip) { return recordingAudioOut().playsOf(clipId(clip)).size(); }
    /// Fish `fish` in `stage` at run score `score` meets a copy of `cls`.
    void meet(int stage, int fish, int score, const char* cls) {
        chooseFish(fish);
        store().setInt(keys::runScore(stage), score);
        load(stage);
        frames(1);
        quiet();
        probe({10, 10});
        ObjectRef o = spawn(cls);
        recordingAudioOut().clear();
        putAt(o, {10, 10});
        frames(1);
    }
};

TEST_F(SeaSoundTest, AnEatenFishSoundsTheEatingClip) {
    meet(2, 6, 0, "enemyR_");
    EXPECT_EQ(plays("fisheat"), 1u);
    EXPECT_EQ(plays("gameover"), 0u);
}

TEST_F(SeaSoundTest, AKillSoundsTheGameOverClipUnlessItIsAQuietOne) {
    meet(1, 3, 99, "enemyR2");  // fish 3 below 100: a kill with the sound
    EXPECT_EQ(e().timeScale(), 0);
    EXPECT_EQ(plays("gameover"), 1u);
    meet(1, 2, 99, "enemyR2");  // fish 2 below 100: a quiet kill
    EXPECT_EQ(e().timeScale(), 0);
    EXPECT_EQ(plays("gameover"), 0u);
    EXPECT_EQ(plays("fisheat"), 0u);
}

TEST_F(SeaSoundTest, TheChestSoundsTheGoldClip) {
    chooseFish(1);
    load(1);
    frames(1);
    ObjectRef chest = named(sealife_names::kChest);
    quiet();
    chest.setActive(true);
    recordingAudioOut().clear();
    probe(at(chest));
    frames(1);
    EXPECT_EQ(plays("gold"), 1u);
}

TEST_F(SeaSoundTest, WithSoundOffNothingSoundsButTheRunGoesOnTheSame) {
    store().setInt(keys::sint, 1);
    meet(1, 4, 0, "enemyR2");
    EXPECT_EQ(plays("fisheat"), 0u);
    EXPECT_EQ(effectsPlayed(SeaSound::FishEat), 1);  // asked for all the same
    EXPECT_EQ(store().getInt(keys::scr), 8);
}

}  // namespace fb::test
