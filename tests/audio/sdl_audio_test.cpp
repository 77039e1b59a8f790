// The desktop output: it opens a device when there is one and falls back silently when
// there is none.
#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>
#include <thread>

#include "platform/audio/synth.h"
#include "platform/core/engine.h"
#include "platform/store/memory_store.h"

namespace fb {
namespace {

class DesktopAudioTest : public ::testing::Test {
protected:
    Engine engine{std::make_unique<MemoryStore>()};  // the output is the running engine's
    DesktopAudioTest() { setAudioOut(nullptr); }
    ~DesktopAudioTest() override {
        setAudioOut(nullptr);
        unsetenv("SDL_AUDIODRIVER");
    }
};

TEST_F(DesktopAudioTest, WithoutADeviceTheRecorderStaysTheOutput) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    recordingAudioOut().clear();
    DesktopAudio audio;
    EXPECT_FALSE(audio.live());
    EXPECT_FALSE(audio.error().empty());
    audio.finishClips();
    EXPECT_TRUE(audio.clipsReady());
    EXPECT_EQ(&audioOut(), &recordingAudioOut());
    EXPECT_NE(findClip(clipId("fisheat")), nullptr) << "the clips are made all the same";
    EXPECT_NO_THROW(audio.setMuted(true));
    audioOut().play(42, clipId("fisheat"), false, 1);
    EXPECT_EQ(recordingAudioOut().played.size(), 1u);
    EXPECT_EQ(SdlAudioOut::open(), nullptr);
}

// The clips are made while the game starts; what is played meanwhile sounds once they are in.
// (They are made once a process; ctest runs each test in a process of its own.)
TEST_F(DesktopAudioTest, PlaysWhileTheClipsAreMadeAreHeldAndSentOnInOrder) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    RecordingAudioOut& rec = recordingAudioOut();
    rec.clear();
    DesktopAudio audio;
    if (audio.clipsReady()) GTEST_SKIP() << "the clips were made earlier in this process";
    EXPECT_NE(&audioOut(), &rec);
    audioOut().play(1, clipId("music"), true, 0.5f);
    audioOut().play(2, clipId("click"), false, 1);
    audioOut().play(3, clipId("gold"), false, 1);
    audioOut().stop(3);  // stopped before it could sound: never heard
    EXPECT_TRUE(audioOut().playing(1));
    EXPECT_FALSE(audioOut().playing(3));
    EXPECT_TRUE(rec.played.empty()) << "nothing reaches the output before the clips";
    // The frame's clock moves the output on; the clips arrive within a few frames.
    for (int frame = 0; frame < 2000 && !audio.clipsReady(); ++frame) {
        audioOut().advance(1 / 60.0);
        if (!audio.clipsReady()) std::this_thread::yield();
    }
    audio.finishClips();
    ASSERT_TRUE(audio.clipsReady());
    EXPECT_EQ(&audioOut(), &rec);
    ASSERT_EQ(rec.played.size(), 2u);
    EXPECT_EQ(rec.played[0].source, 1u);
    EXPECT_EQ(rec.played[0].clip, clipId("music"));
    EXPECT_TRUE(rec.played[0].loop);
    EXPECT_EQ(rec.played[0].volume, 0.5f);
    EXPECT_EQ(rec.played[1].clip, clipId("click"));
    EXPECT_FALSE(rec.played[1].loop);
    EXPECT_TRUE(rec.playing(1));
    for (std::string_view name : kGameClipNames) EXPECT_NE(findClip(clipId(name)), nullptr) << name;
    EXPECT_GT(audio.synthSeconds(), 0);
}

// SDL's dummy driver runs a real device thread that pulls from the callback at the pace
// of a sound card, without any hardware.
TEST_F(DesktopAudioTest, ADeviceIsInstalledAsTheOutputAndRemovedAgain) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        DesktopAudio audio;
        if (!audio.live()) GTEST_SKIP() << "SDL has no dummy driver here: " << audio.error();
        EXPECT_NE(&audioOut(), &recordingAudioOut());
        audioOut().play(42, clipId("music"), true, 1);
        EXPECT_TRUE(audioOut().playing(42));
        audioOut().stop(42);
        EXPECT_FALSE(audioOut().playing(42));
    }
    EXPECT_EQ(&audioOut(), &recordingAudioOut());
}

}  // namespace
}  // namespace fb
