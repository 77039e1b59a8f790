// The desktop output: it opens a device when there is one and falls back silently when
// there is none.
#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/synth.h"

namespace fb {
namespace {

class DesktopAudioTest : public ::testing::Test {
protected:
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
    EXPECT_EQ(&audioOut(), &recordingAudioOut());
    EXPECT_NE(findClip(clipId("fisheat")), nullptr) << "the clips are made all the same";
    EXPECT_NO_THROW(audio.setMuted(true));
    audioOut().play(42, clipId("fisheat"), false, 1);
    EXPECT_EQ(recordingAudioOut().played.size(), 1u);
    EXPECT_EQ(SdlAudioOut::open(), nullptr);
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
