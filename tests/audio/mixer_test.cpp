// The software mixer, on buffers of our own: no device, no thread.
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/synth.h"

namespace fb {
namespace {

constexpr float kPi = 3.14159265f;

// A mono clip made by f(frame), registered under name.
template <class F>
ClipId makeClip(const char* name, int frames, F f) {
    Clip c;
    c.samples.resize(std::size_t(frames));
    for (int i = 0; i < frames; ++i) c.samples[std::size_t(i)] = f(i);
    return registerClip(name, std::move(c));
}

// A slow ramp: every sample tells where in the clip it comes from.
ClipId ramp() {
    // The values run from 0.1 at frame 0 to just under 0.6 at frame 3999 and are never zero, so a
    // frame of silence cannot be mistaken for the clip.
    return makeClip("test_ramp", 4000, [](int i) { return 0.1f + 0.5f * float(i) / 4000.f; });
}

// The samples are interleaved: frame i has its left value at 2i and its right value at 2i + 1, so
// frame 3 sits at 6 and 7.
struct Out {
    std::vector<float> lr;
    float left(int i) const { return lr[std::size_t(i) * 2]; }
    float right(int i) const { return lr[std::size_t(i) * 2 + 1]; }
    float peak() const {
        float p = 0;
        for (float v : lr) p = std::max(p, std::fabs(v));
        return p;
    }
};

// Mixes in several calls, as a device would ask for them, so a voice has to keep its position from
// one call to the next. With 1000 frames and a chunk of 333 the calls take 333, 333, 333 and 1
// frames.
Out mixFrames(Mixer& m, int frames, int chunk = 256) {
    Out o;
    o.lr.resize(std::size_t(frames) * 2);
    for (int at = 0; at < frames; at += chunk)
        m.mix(o.lr.data() + std::size_t(at) * 2, std::min(chunk, frames - at));
    return o;
}

TEST(MixerTest, IsSilentUntilAskedAndIgnoresUnknownClips) {
    Mixer m;
    // An id can be made from a name that was never registered; playing it must not leave the
    // source marked as sounding.
    m.play(1, clipId("no_such_clip"), false, 1);
    EXPECT_FALSE(m.playing(1));
    EXPECT_EQ(mixFrames(m, 512).peak(), 0.f);
}

TEST(MixerTest, APlayStartsAtSampleZeroOnBothSides) {
    ClipId clip = ramp();
    // The expected values are read back from the stored clip and not from the formula, so the
    // exact comparisons below hold even if storing rounds a sample.
    const StoredClip& c = *findClip(clip);
    Mixer m;
    m.play(7, clip, false, 1);
    Out o = mixFrames(m, 1000, 333);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(o.left(i), c.sample(std::size_t(i))) << i;
        ASSERT_EQ(o.right(i), c.sample(std::size_t(i))) << i;
    }
}

TEST(MixerTest, ARestartStartsAgainFromSampleZero) {
    ClipId clip = ramp();
    const StoredClip& c = *findClip(clip);
    Mixer m;
    m.play(7, clip, false, 1);
    // This moves the voice on to frame 1500, which is where the fading tail of the old sound is
    // expected to begin.
    mixFrames(m, 1500);
    m.play(7, clip, false, 1);
    EXPECT_TRUE(m.playing(7));
    Out o = mixFrames(m, 1000);
    // The old sound fades out over a millisecond and a half while the new one starts at 0.
    for (int i = 0; i < Mixer::kFadeFrames; ++i) {
        float fresh = c.sample(std::size_t(i));
        // The weight falls from 1 at i = 0 to 1 / kFadeFrames at the last step. At i = 0 the ramp
        // gives about 0.2875 for the tail and 0.1 for the new start, so the mix should be near
        // 0.3875.
        float tail = c.sample(std::size_t(1500 + i)) * float(Mixer::kFadeFrames - i) / Mixer::kFadeFrames;
        ASSERT_NEAR(o.left(i), fresh + tail, 1e-6f) << i;
    }
    // Past the fade only the new sound is left, so the comparison can be exact again.
    for (int i = Mixer::kFadeFrames; i < 1000; ++i) ASSERT_EQ(o.left(i), c.sample(std::size_t(i))) << i;
}

TEST(MixerTest, TwoSourcesOverlapEachWithItsVolume) {
    ClipId a = ramp();
    // The tone lasts 2000 frames and the ramp 4000, so both still sound after the 1500 mixed
    // below. Their sum stays under 0.35, far from full scale.
    ClipId b = makeClip("test_tone", 2000, [](int i) { return 0.2f * std::sin(2 * kPi * float(i) / 50); });
    Mixer m;
    m.play(1, a, false, 0.5f);
    m.play(2, b, false, 1);
    Out o = mixFrames(m, 1500);
    EXPECT_TRUE(m.playing(1));
    EXPECT_TRUE(m.playing(2));
    for (int i = 0; i < 1500; ++i)
        ASSERT_NEAR(o.left(i),
                    0.5f * findClip(a)->sample(std::size_t(i)) + findClip(b)->sample(std::size_t(i)), 1e-6f)
            << i;
}

TEST(MixerTest, ALoopingVoiceWrapsSeamlessly) {
    // A stereo clip whose two sides differ, mixed in chunks that never line up with its length.
    Clip c;
    c.channels = 2;
    const int n = 1000;
    for (int i = 0; i < n; ++i) {
        // The sides hold 3 and 5 whole periods in the clip's length, so the signal itself has no
        // jump where the loop wraps.
        c.samples.push_back(0.3f * std::sin(2 * kPi * 3 * float(i) / n));
        c.samples.push_back(0.2f * std::cos(2 * kPi * 5 * float(i) / n));
    }
    ClipId clip = registerClip("test_loop", c);
    const StoredClip& stored = *findClip(clip);
    Mixer m;
    m.play(3, clip, true, 1);
    // 3700 frames are three full passes and 700 frames of a fourth. The first wrap, at frame 1000,
    // falls one frame into the fourth chunk, which begins at 999.
    Out o = mixFrames(m, 3700, 333);
    for (int k = 0; k < 3700; ++k) {
        // The modulo finds the frame within the clip and the doubling finds its pair of samples:
        // output frame 2345 is clip frame 345, stored at 690 and 691.
        ASSERT_EQ(o.left(k), stored.sample(std::size_t(k % n) * 2)) << k;
        ASSERT_EQ(o.right(k), stored.sample(std::size_t(k % n) * 2 + 1)) << k;
    }
    EXPECT_TRUE(m.playing(3));
}

TEST(MixerTest, AOneShotEndsAndItsVoiceIsFree) {
    ClipId clip = ramp();
    Mixer m;
    m.play(9, clip, false, 1);
    EXPECT_TRUE(m.playing(9)) << "sounding from the play on, before the device has taken it";
    Out o = mixFrames(m, 5000);
    EXPECT_FALSE(m.playing(9));
    // Frame 3999 is the clip's last, so a value there shows that the ending did not cut it short.
    EXPECT_NE(o.left(3999), 0.f);
    for (int i = 4000; i < 5000; ++i) ASSERT_EQ(o.left(i), 0.f) << i;
}

TEST(MixerTest, AStopFadesOutAtOnce) {
    ClipId clip = ramp();
    Mixer m;
    // The voice loops, so it can never end by itself and the silence below has to come from the
    // stop.
    m.play(4, clip, true, 1);
    mixFrames(m, 300);
    m.stop(4);
    // The source counts as stopped at once, although its fade has still to be mixed.
    EXPECT_FALSE(m.playing(4));
    Out o = mixFrames(m, 400);
    EXPECT_GT(o.left(0), 0.f);
    // The ramp itself rises, so a lower value halfway through can only come from the fade.
    EXPECT_LT(o.left(Mixer::kFadeFrames / 2), o.left(0));
    for (int i = Mixer::kFadeFrames; i < 400; ++i) ASSERT_EQ(o.left(i), 0.f) << i;
}

TEST(MixerTest, MuteSilencesWhileTheVoicesGoOn) {
    ClipId clip = ramp();
    const StoredClip& c = *findClip(clip);
    Mixer m;
    m.play(5, clip, false, 1);
    m.setMuted(true);
    EXPECT_EQ(mixFrames(m, 1000).peak(), 0.f);
    EXPECT_TRUE(m.playing(5));
    m.setMuted(false);
    Out o = mixFrames(m, 100);
    // The position moved on through the 1000 muted frames, so the sound comes back at frame 1000,
    // at full level from the first sample.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(o.left(i), c.sample(std::size_t(1000 + i))) << i;
}

TEST(MixerTest, WhenEveryVoiceIsBusyTheOldestOneShotGivesWay) {
    ClipId clip = ramp();
    Mixer m;
    m.play(100, clip, true, 0.01f);  // a loop is kept
    // Sources 1 to kVoices - 1 together with the loop fill every voice.
    for (std::uint64_t s = 1; s < Mixer::kVoices; ++s) m.play(s, clip, false, 0.01f);
    // The full set is mixed once before the extra play, which therefore meets voices that already
    // sound.
    mixFrames(m, 64);
    m.play(999, clip, false, 0.01f);
    mixFrames(m, 64);
    EXPECT_TRUE(m.playing(999));
    EXPECT_TRUE(m.playing(100));
    // The loop was started earlier still, but source 1 is the oldest one-shot and so the one to
    // go.
    EXPECT_FALSE(m.playing(1));
    for (std::uint64_t s = 2; s < Mixer::kVoices; ++s) EXPECT_TRUE(m.playing(s)) << s;
}

struct LoudCase {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    float (*sample)(int);
};

class MixerLevelTest : public ::testing::TestWithParam<LoudCase> {};

TEST_P(MixerLevelTest, EveryVoiceAtFullVolumeNeverClips) {
    ClipId loud = makeClip("test_loud", kAudioRate, GetParam().sample);
    Mixer m;
    // All voices play the same clip in step, so their peaks add up: for the constant signal the
    // sum before limiting is kVoices times full scale.
    for (std::uint64_t s = 1; s <= Mixer::kVoices; ++s) m.play(s, loud, true, 1);
    Out o = mixFrames(m, kAudioRate, 512);
    EXPECT_LT(o.peak(), 1.f);
    EXPECT_GT(o.peak(), 0.75f) << "the limiter must not crush the mix to nothing";
    // A quiet voice played alone afterwards comes through unchanged once the limiter recovers.
    m.stop(1);
    for (std::uint64_t s = 2; s <= Mixer::kVoices; ++s) m.stop(s);
    mixFrames(m, kAudioRate * 3, 512);
    ClipId quiet = ramp();
    m.play(50, quiet, false, 1);
    Out after = mixFrames(m, 100);
    // Exact equality means that the limiter's gain has returned to exactly 1 and not merely close
    // to it.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(after.left(i), findClip(quiet)->sample(std::size_t(i))) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Signals, MixerLevelTest,
    ::testing::Values(LoudCase{"fullScaleSine",
                               [](int i) { return std::sin(2 * kPi * 220 * float(i) / kAudioRate); }},
                      LoudCase{"fullScaleSquare", [](int i) { return (i / 100) % 2 ? 1.f : -1.f; }},
                      LoudCase{"constant", [](int) { return 1.f; }},
                      LoudCase{"clicks", [](int i) { return i % 4410 == 0 ? 1.f : 0.f; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MixerGameClips, TheMusicAndEveryEffectSixTimesOverStayInsideFullScale) {
    const Clip clips[] = {synth::click(), synth::gameOver(), synth::fishEat(), synth::tadaa(), synth::gold()};
    Mixer m;
    m.play(100, registerClip("test_music", synth::music()), true, 1);
    std::uint64_t s = 1;
    for (const Clip& c : clips) {
        ClipId id = registerClip("test_fx" + std::to_string(s), c);
        // Five effects with six copies each take sources 1 to 30, which keeps them clear of the
        // music's 100. The names use s as it stands before each group: test_fx1, test_fx7,
        // test_fx13 and so on.
        for (int copy = 0; copy < 6; ++copy) m.play(s++, id, false, 1);
    }
    Out o = mixFrames(m, kAudioRate * 2, 512);
    EXPECT_LT(o.peak(), 1.f);
    EXPECT_GT(o.peak(), 0.5f);
}

}  // namespace
}  // namespace fb
