// The five sound effects of TiklamaSes, as gameplay code asks for them.
#include "audio_test_util.h"

namespace fb::test {
namespace {

using EffectsTest = SoundTest;

// The op string goes both to the scenario runner's call command and to the class registry's
// lookup, so it must match the registered operation name exactly. The object string serves as a
// scene object name and as the key for clipId.
struct EffectCase {
    const char* op;
    const char* object;  // and the clip's name
};
constexpr EffectCase kEffects[] = {
    {"ClickBtn", "click"}, {"GameOverBtn", "gameover"}, {"FishEatBtn", "fisheat"},
    {"TadaaBtn", "tadaa"}, {"GoldBtn", "gold"},
};

TEST_F(EffectsTest, EachOperationPlaysItsOwnClipOnItsOwnSource) {
    load("SoundA");
    frames(1);
    std::vector<std::uint64_t> voices;
    for (const EffectCase& c : kEffects) {
        SCOPED_TRACE(c.op);
        // Clearing in each round makes index 0 below the play that this operation caused, and a
        // count of 1 then rules out a second play.
        rec().played.clear();
        run(std::string("call TiklamaSes.") + c.op);
        ObjectRef holder = named(c.object);
        ASSERT_EQ(rec().played.size(), 1u);
        EXPECT_EQ(rec().played[0].clip, clipId(c.object));
        EXPECT_EQ(rec().played[0].source, voiceOf(holder));
        EXPECT_FALSE(rec().played[0].loop);
        EXPECT_EQ(player().audioData.get(), holder.get<AudioSource>());
        EXPECT_EQ(holder.parent(), named("sc"));
        voices.push_back(voiceOf(holder));
    }
    // std::unique drops only neighbouring duplicates, so the voices are sorted first; it returns
    // the end iterator exactly when no two are equal.
    std::sort(voices.begin(), voices.end());
    EXPECT_EQ(std::unique(voices.begin(), voices.end()), voices.end()) << "two effects share a voice";
}

TEST_F(EffectsTest, TwoQuickPlaysOfOneEffectRestartIt) {
    load("SoundA");
    frames(1);
    player().FishEatBtn();
    frames(3);  // well within the clip's length
    player().FishEatBtn();
    auto p = plays("fisheat");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].source, p[1].source) << "the second play must restart the same voice";
    // A first play stamped with frame n is followed by three frames before the second, which must
    // therefore carry n + 3.
    EXPECT_EQ(p[1].frame, p[0].frame + 3);
    // Both plays are recorded, but the voice may be listed as sounding only once: the restart
    // replaces the first sound instead of adding to it.
    EXPECT_EQ(std::count(rec().sounding.begin(), rec().sounding.end(), p[0].source), 1);
    EXPECT_TRUE(named("fisheat").get<AudioSource>()->isPlaying());
}

TEST_F(EffectsTest, DifferentEffectsOverlap) {
    load("SoundA");
    frames(1);
    player().FishEatBtn();
    frames(1);
    player().GoldBtn();
    frames(1);
    std::uint64_t eat = voiceOf(named("fisheat")), gold = voiceOf(named("gold"));
    EXPECT_NE(eat, gold);
    EXPECT_TRUE(rec().playing(eat));
    EXPECT_TRUE(rec().playing(gold));
    // Starting the second effect must not have stopped the first one on the way.
    EXPECT_TRUE(rec().stopped.empty());
    EXPECT_EQ(player().audioData.get(), named("gold").get<AudioSource>());
}

TEST_F(EffectsTest, WithSoundOffEveryEffectPlaysNothingAndRaisesNothing) {
    // The setting is stored before the load, so the scene comes up with sound already off.
    store().setInt(keys::sint, 1);
    load("SoundA");
    frames(1);
    // The object sc is the parent of every effect's holder, so while it is off none of the sources
    // below it is active.
    ASSERT_FALSE(named("sc").activeSelf());
    for (const EffectCase& c : kEffects) {
        SCOPED_TRACE(c.op);
        ObjectRef controller = e().find("SoundController");
        ASSERT_TRUE(controller) << "callers find it by name in every state of the setting";
        // The operation is called straight on the component found by name, so an exception would
        // reach the EXPECT_NO_THROW below.
        const OperationInfo* op = g.game.classes().find("TiklamaSes")->operation(c.op);
        EXPECT_NO_THROW(op->call(controller.get<TiklamaSes>(), 0));
        EXPECT_FALSE(named(c.object).get<AudioSource>()->isPlaying());
    }
    frames(2);
    EXPECT_TRUE(rec().played.empty());
    EXPECT_TRUE(rec().sounding.empty());
}

// A creature the fish eats, as the sea life does it: it scores, asks for the eating
// sound by name at that moment, and goes 0.1 s later.
struct EatenCreature : Component {
    void frame() {
        // The object lives on for 0.1 s after being eaten, about six frames at 60 a second;
        // without the flag it would add 10 points in each of them.
        if (eaten) return;
        eaten = true;
        progress::add(keys::scr, 10);
        engine().find("SoundController").get<TiklamaSes>()->FishEatBtn();
        engine().remove(object(), 0.1);
    }
    bool eaten = false;
};

TEST_F(EffectsTest, ACreatureEatenWithSoundOffStillScoresAndGoesSilently) {
    for (int sint : {1, 0}) {
        SCOPED_TRACE(sint);
        store().setInt(keys::sint, sint);
        store().setInt(keys::scr, 0);
        // The recorder, like the score above, starts afresh in both rounds, so the counts below
        // belong to one setting only.
        rec().clear();
        load("SoundA");
        frames(1);
        ObjectRef creature = e().createObject("enemy");
        e().add<EatenCreature>(creature);
        // Twelve frames are 0.2 s, twice the delay of the removal, so the creature's handle must
        // be dead by then.
        EXPECT_NO_THROW(frames(12));
        EXPECT_EQ(store().getInt(keys::scr), 10);
        EXPECT_FALSE(creature);
        EXPECT_EQ(plays("fisheat").size(), sint == 0 ? 1u : 0u);
    }
}

TEST_F(EffectsTest, TurningSoundOffStopsAnEffectThatPlays) {
    load("SoundA");
    frames(1);
    player().TadaaBtn();
    std::uint64_t voice = voiceOf(named("tadaa"));
    ASSERT_TRUE(rec().playing(voice));
    run("tap son");
    frames(1);
    EXPECT_FALSE(rec().playing(voice));
    EXPECT_TRUE(stoppedVoice(voice));
    EXPECT_TRUE(e().find("SoundController"));
}

}  // namespace
}  // namespace fb::test
