// A one-shot marked playsOut sounds to its end when its object goes; anything else goes quiet.
#include "audio_test_util.h"

namespace fb::test {
namespace {

struct PlaysOutCase {
    const char* name;
    bool playsOut, loop;
    bool switchedOff;  ///< the object is switched off instead of removed
    bool sounds;       ///< still sounding a frame after its object went
};

std::ostream& operator<<(std::ostream& o, const PlaysOutCase& c) { return o << c.name; }

class PlaysOutTest : public ::testing::TestWithParam<PlaysOutCase> {
protected:
    PlaysOutTest() : g(nullptr) {
        Clip beep;
        beep.samples.assign(std::size_t(kAudioRate / 10), 0.25f);  // 0.1 s
        registerClip("test_plays_out", beep);
    }
    Engine& e() { return g.game.engine(); }
    RecordingAudioOut& rec() { return recordingAudioOut(); }
    AudioGame g;
};

TEST_P(PlaysOutTest, ItsVoiceWhenTheObjectGoes) {
    const PlaysOutCase& c = GetParam();
    ObjectRef o = e().createObject("fx");
    AudioSource& s = e().add<AudioSource>(o);
    s.clip = clipId("test_plays_out");
    s.loop = c.loop;
    s.playsOut = c.playsOut;
    g.game.frames(1);
    s.play();
    std::uint64_t voice = s.voice();
    if (c.switchedOff)
        o.setActive(false);
    else
        e().remove(o);
    g.game.frames(1);
    EXPECT_EQ(rec().playing(voice), c.sounds);
    EXPECT_EQ(rec().stopped.size(), c.sounds ? 0u : 1u);
    g.game.frames(6);  // past the clip's 0.1 s
    EXPECT_FALSE(rec().playing(voice)) << "gone quiet, or ended by itself";
    if (c.sounds) {
        EXPECT_TRUE(rec().stopped.empty()) << "it ended, nobody stopped it";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, PlaysOutTest,
    ::testing::Values(
        PlaysOutCase{"AOneShotThatPlaysOutSoundsOnWhenItsObjectIsRemoved", true, false, false, true},
        PlaysOutCase{"AnOrdinaryOneShotStopsWhenItsObjectIsRemoved", false, false, false, false},
        PlaysOutCase{"ALoopNeverPlaysOut", true, true, false, false},
        PlaysOutCase{"SwitchingTheObjectOffStillStopsIt", true, false, true, false}),
    [](const ::testing::TestParamInfo<PlaysOutCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace fb::test
