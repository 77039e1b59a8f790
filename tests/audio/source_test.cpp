// Audio sources on scene objects and the per-frame audio bookkeeping.
#include "audio_test_util.h"

namespace fb::test {
namespace {

class SourceTest : public ::testing::Test {
protected:
    // The music tests hand AudioGame a function that registers scenes; here it gets null, and each
    // test builds the objects it needs by hand.
    SourceTest() : g(nullptr) {}
    Engine& e() { return g.game.engine(); }
    RecordingAudioOut& rec() { return recordingAudioOut(); }
    void frames(int n) { g.game.frames(n); }
    // The fields are set right after the component is added and before any frame runs, so the
    // first audio step already sees the clip and the flags. The reference points at a component
    // owned by the object and must not be used once that object is removed.
    AudioSource& source(ObjectRef o, const char* clip, bool loop = false, bool onActivate = false) {
        AudioSource& s = e().add<AudioSource>(o);
        s.clip = clipId(clip);
        s.loop = loop;
        s.playOnActivate = onActivate;
        return s;
    }
    AudioGame g;
};

TEST_F(SourceTest, PlayStartsItsClipOnItsOwnVoiceAndAPlayWhileSoundingRestarts) {
    ObjectRef a = e().createObject("a"), b = e().createObject("b");
    AudioSource& sa = source(a, "bubble");
    // A volume other than the one source b keeps shows that the play carries the source's own
    // setting.
    sa.volume = 0.5f;
    AudioSource& sb = source(b, "bubble");
    frames(1);
    sa.play();
    sb.play();
    frames(2);
    sa.play();
    ASSERT_EQ(rec().played.size(), 3u);
    EXPECT_EQ(rec().played[0].source, sa.voice());
    EXPECT_EQ(rec().played[0].clip, clipId("bubble"));
    EXPECT_EQ(rec().played[0].volume, 0.5f);
    EXPECT_EQ(rec().played[1].source, sb.voice());
    EXPECT_EQ(rec().played[2].source, sa.voice());
    EXPECT_NE(sa.voice(), sb.voice());
    EXPECT_TRUE(sa.isPlaying());
    EXPECT_TRUE(sb.isPlaying());
    // Three plays leave two sounding voices, because the second play of source a took over its own
    // voice.
    EXPECT_EQ(rec().sounding.size(), 2u);
}

// An object is inactive when it is switched off itself or when its parent is; the cases cover each
// way alone and both together.
struct InactiveCase {
    const char* name;
    bool selfOff, parentOff;
};

class InactiveSourceTest : public SourceTest, public ::testing::WithParamInterface<InactiveCase> {};

TEST_P(InactiveSourceTest, APlayIsAHarmlessNoOp) {
    ObjectRef parent = e().createObject("holder");
    ObjectRef o = e().createObject("fx", parent);
    AudioSource& s = source(o, "bubble");
    frames(1);
    if (GetParam().selfOff) o.setActive(false);
    if (GetParam().parentOff) parent.setActive(false);
    EXPECT_NO_THROW(s.play());
    // A frame is run after the call so that a play that was merely put off would show up here.
    frames(1);
    EXPECT_TRUE(rec().played.empty());
    EXPECT_FALSE(s.isPlaying());
}

TEST_P(InactiveSourceTest, ASourceWhoseObjectGoesInactiveStopsInTheSameFrame) {
    ObjectRef parent = e().createObject("holder");
    ObjectRef o = e().createObject("fx", parent);
    // The source loops, so the clip cannot run out on its own and hide a missing stop.
    AudioSource& s = source(o, "bubble", true);
    frames(1);
    s.play();
    frames(1);
    ASSERT_TRUE(rec().playing(s.voice()));
    if (GetParam().selfOff) o.setActive(false);
    if (GetParam().parentOff) parent.setActive(false);
    // One frame has to be enough: the stop is expected in the very frame that first sees the
    // object inactive.
    frames(1);
    EXPECT_FALSE(rec().playing(s.voice()));
    // Exactly one stop is expected, also in the case where both the object and its parent are off.
    ASSERT_EQ(rec().stopped.size(), 1u);
    EXPECT_EQ(rec().stopped[0].source, s.voice());
    EXPECT_EQ(rec().stopped[0].frame, e().frameCount());
    // Back on, a plain source stays quiet until it is asked to play.
    o.setActive(true);
    parent.setActive(true);
    frames(1);
    // The single entry is the play asked for at the start; being active again must not add
    // another.
    EXPECT_EQ(rec().played.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Ways, InactiveSourceTest,
                         ::testing::Values(InactiveCase{"itself", true, false},
                                           InactiveCase{"itsParent", false, true},
                                           InactiveCase{"both", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SourceTest, PlayOnActivateStartsWhenActiveLoopsAndStartsAgainEachActivation) {
    ObjectRef holder = e().createObject("holder");
    ObjectRef music = e().createObject("music", holder);
    AudioSource& s = source(music, "music", true, true);
    frames(1);
    ASSERT_EQ(rec().played.size(), 1u);
    EXPECT_TRUE(rec().played[0].loop);
    // The source starts within the first frame that runs after it was added, without waiting for a
    // second one.
    EXPECT_EQ(rec().played[0].frame, 1u);
    frames(30);
    EXPECT_EQ(rec().played.size(), 1u) << "it must not restart while it stays active";
    EXPECT_TRUE(s.isPlaying());

    // Only the parent is switched, so the source must follow the active state of the whole chain
    // above it and not just its own object's flag.
    holder.setActive(false);
    frames(1);
    EXPECT_FALSE(s.isPlaying());
    // The pause holds several frames, so the new start is tied to the activation and not to the
    // frame after the stop.
    frames(5);
    holder.setActive(true);
    frames(1);
    ASSERT_EQ(rec().played.size(), 2u);
    EXPECT_EQ(rec().played[1].source, s.voice());
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(SourceTest, PlayOnActivateWaitsForAnObjectBuiltInactive) {
    ObjectRef music = e().createObject("music");
    // The object is switched off before the source is added, so the source has never been active
    // when the first frame runs.
    music.setActive(false);
    source(music, "music", true, true);
    frames(3);
    EXPECT_TRUE(rec().played.empty());
    music.setActive(true);
    frames(1);
    EXPECT_EQ(rec().played.size(), 1u);
}

TEST_F(SourceTest, PlayOnActivateDoesNotStartOnAnObjectAboutToBeRemoved) {
    ObjectRef music = e().createObject("music");
    source(music, "music", true, true);
    // The removal is requested before any frame has run. The source is therefore due to start
    // while its object is already on its way out, and the start must be left out.
    e().remove(music);
    frames(2);
    EXPECT_FALSE(music);
    EXPECT_TRUE(rec().played.empty());
}

TEST_F(SourceTest, ACopyOfAPlayingSourceStartsOnItsOwnVoice) {
    ObjectRef music = e().createObject("music");
    AudioSource& s = source(music, "music", true, true);
    frames(1);
    // The original is sounding when it is copied. The copy must take over neither its voice nor
    // the fact that it has already started, or it would stay silent or share the sound.
    ObjectRef copy = e().instantiate(music);
    frames(1);
    ASSERT_EQ(rec().played.size(), 2u);
    EXPECT_EQ(rec().played[1].source, copy.get<AudioSource>()->voice());
    EXPECT_NE(copy.get<AudioSource>()->voice(), s.voice());
}

TEST_F(SourceTest, RemovingTheObjectStopsItsVoice) {
    ObjectRef o = e().createObject("fx");
    AudioSource& s = source(o, "bubble", true);
    frames(1);
    s.play();
    // The voice number is saved now because the component goes away with its object, and the
    // reference s is dead after the next frame.
    std::uint64_t voice = s.voice();
    e().remove(o);
    frames(1);
    EXPECT_FALSE(rec().playing(voice));
    // The source loops, so without this stop its voice would sound on with no object left to end
    // it.
    ASSERT_EQ(rec().stopped.size(), 1u);
    EXPECT_EQ(rec().stopped[0].source, voice);
}

TEST_F(SourceTest, TheRecorderEndsAOneShotOfAKnownClipAfterItsLength) {
    Clip beep;
    // The clip has one channel, so a tenth of the sample rate in samples lasts a tenth of a
    // second.
    beep.samples.assign(std::size_t(kAudioRate / 10), 0.25f);  // 0.1 s
    registerClip("test_beep", beep);
    ObjectRef a = e().createObject("a"), b = e().createObject("b");
    AudioSource& shot = source(a, "test_beep");
    // The looping source plays the same clip as a counterpart: it must still sound when the
    // one-shot has reached its end.
    AudioSource& looped = source(b, "test_beep", true);
    frames(1);
    shot.play();
    looped.play();
    frames(5);  // 5/60 s < 0.1 s
    EXPECT_TRUE(shot.isPlaying());
    frames(2);  // 7/60 s > 0.1 s
    EXPECT_FALSE(shot.isPlaying());
    EXPECT_TRUE(looped.isPlaying());
    EXPECT_TRUE(rec().stopped.empty()) << "an end by itself is not a stop";
}

}  // namespace
}  // namespace fb::test
