// The game's synthesised clips: their shape, their character, and the seamless music loop.
#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace fb {
namespace {

// Truncates, so a time between two frames gives the earlier one. Nothing clamps the result to a
// clip's length, so the times passed to the helpers below must lie inside the clip.
int frameAt(double seconds) { return int(seconds * kAudioRate); }

// Root mean square over the frames from a up to, not including, b. It indexes samples by frame,
// which is right only for a mono clip.
float rms(const Clip& c, double from, double to) {
    double sum = 0;
    int a = frameAt(from), b = frameAt(to);
    for (int i = a; i < b; ++i) sum += double(c.samples[std::size_t(i)]) * c.samples[std::size_t(i)];
    // An empty range divides by 1 instead of 0 and gives 0.
    return float(std::sqrt(sum / std::max(1, b - a)));
}

// Zero crossings per second of a mono clip between two times.
float crossingRate(const Clip& c, double from, double to) {
    int a = frameAt(from), b = frameAt(to), n = 0;
    // Starts one past a, since each sample is compared with the one before it. Zero counts as
    // positive. A sine crosses twice a period, so a 440 Hz tone gives about 880.
    for (int i = a + 1; i < b; ++i)
        if ((c.samples[std::size_t(i)] >= 0) != (c.samples[std::size_t(i - 1)] >= 0)) ++n;
    return float(n / (to - from));
}

// The main pitch of a mono clip between two times, in Hz: the shortest lag between 1/1200
// and 1/70 s whose autocorrelation peaks within 10% of the strongest (so that a lag of two
// periods, which correlates as well, doesn't halve the pitch).
float pitch(const Clip& c, double from, double to) {
    int a = frameAt(from), b = frameAt(to);
    // Lags are in frames, so the shortest lag is the highest pitch. At a rate of 48000, for
    // example, they would run from 40 to 685.
    const int lo = kAudioRate / 1200, hi = kAudioRate / 70;
    // Two slots more than hi, so that score[hi + 1] exists as the right-hand neighbour when lag hi
    // is tested for a peak.
    std::vector<double> score(std::size_t(hi + 2), 0.0);
    for (int lag = lo; lag <= hi + 1; ++lag) {
        double sum = 0, ea = 0, eb = 0;
        // The overlap shrinks as the lag grows, so the window must be well over 1/70 s long for
        // the longest lags to have samples to compare.
        for (int i = a; i + lag < b; ++i) {
            double x = c.samples[std::size_t(i)], y = c.samples[std::size_t(i + lag)];
            sum += x * y;
            ea += x * x;
            eb += y * y;
        }
        // Dividing by the energy of both stretches makes scores comparable whatever the loudness
        // or overlap. The small term prevents 0/0 on silence.
        score[std::size_t(lag)] = sum / std::sqrt(ea * eb + 1e-12);
    }
    double best = *std::max_element(score.begin() + lo, score.end());
    for (int lag = lo + 1; lag <= hi; ++lag) {
        double s = score[std::size_t(lag)];
        // Scanning from short lags returns the first good peak. A tone with a period of 100 frames
        // scores about the same at 100 and 200, and stops here at 100.
        if (s >= 0.9 * best && s >= score[std::size_t(lag - 1)] && s >= score[std::size_t(lag + 1)])
            return float(kAudioRate) / float(lag);
    }
    // Reached when no lag strictly inside the range is a strong enough peak, as when the score
    // only climbs towards one end.
    return 0;
}

// One row per effect. The name becomes part of the test's name, so GoogleTest needs it unique and
// free of spaces and punctuation.
struct ClipCase {
    const char* name;
    Clip (*make)();
    double minSeconds, maxSeconds;
};

class EffectClipTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(EffectClipTest, IsAShortMonoSoundThatStartsAndEndsInSilence) {
    const ClipCase& c = GetParam();
    Clip clip = c.make();
    EXPECT_EQ(clip.channels, 1);
    EXPECT_GE(clip.seconds(), c.minSeconds);
    EXPECT_LE(clip.seconds(), c.maxSeconds);
    float peak = 0;
    for (float s : clip.samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 0.7f) << "room left for the music and other effects";
    // A clip that begins or ends away from zero is heard as a click, so both end samples must be
    // almost nothing.
    EXPECT_LT(std::fabs(clip.samples.front()), 1e-3f);
    EXPECT_LT(std::fabs(clip.samples.back()), 1e-3f);
    // Makes the clip a second time and compares the floats exactly, so any noise in a sound has to
    // come out the same on each call.
    EXPECT_EQ(clip.samples, c.make().samples) << "the same sound on every run";
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectClipTest,
                         ::testing::Values(ClipCase{"click", synth::click, 0.03, 0.1},
                                           ClipCase{"gameover", synth::gameOver, 1.2, 2.5},
                                           ClipCase{"fisheat", synth::fishEat, 0.2, 0.5},
                                           ClipCase{"tadaa", synth::tadaa, 1.0, 2.0},
                                           ClipCase{"gold", synth::gold, 0.6, 1.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EffectCharacter, TheBloopOfTheGulpRises) {
    Clip c = synth::fishEat();
    // Both windows, 50 and 60 ms, are several times the longest lag pitch() tries, about 14 ms.
    float early = pitch(c, 0.06, 0.11), late = pitch(c, 0.15, 0.21);
    EXPECT_GT(late, early * 1.8f) << early << " Hz then " << late << " Hz";
}

TEST(EffectCharacter, GameOverFalls) {
    Clip c = synth::gameOver();
    // The later window reads up to 1.85 s, so the clip has to last that long. Shortening the sound
    // means moving this window too.
    float first = pitch(c, 0.05, 0.3), last = pitch(c, 1.6, 1.85);
    EXPECT_NEAR(first, 392, 20);
    EXPECT_LT(last, first * 0.85f) << first << " Hz then " << last << " Hz";
}

TEST(EffectCharacter, TadaaIsTwoHitsWithABreathBetween) {
    Clip c = synth::tadaa();
    float ta = rms(c, 0.02, 0.1), gap = rms(c, 0.135, 0.165), daa = rms(c, 0.4, 1.0);
    EXPECT_LT(gap, 0.1f * ta);
    EXPECT_GT(daa, 0.5f * ta) << "the second hit holds";
}

TEST(EffectCharacter, GoldSparklesAboveEveryOtherEffect) {
    Clip gold = synth::gold();
    // Crossings stand in for brightness: the more high-frequency content a sound has, the more
    // often it changes sign.
    float sparkle = crossingRate(gold, 0, gold.seconds());
    for (Clip (*other)() : {synth::click, synth::gameOver, synth::fishEat, synth::tadaa}) {
        Clip o = other();
        EXPECT_GT(sparkle, 1.5f * crossingRate(o, 0, o.seconds()));
    }
}

TEST(MusicClip, IsAStereoLoopWithoutASeam) {
    Clip m = synth::music();
    ASSERT_EQ(m.channels, 2);
    EXPECT_GE(m.seconds(), 16);
    EXPECT_LE(m.seconds(), 32);
    float peak = 0;
    for (float s : m.samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.2f);
    EXPECT_LE(peak, 0.5f) << "background music stays under the effects";
    const int n = m.frames();
    auto at = [&](int frame, int side) {
        // Wraps any frame number into the loop. In C++ -1 % n is -1, so adding n and taking the
        // remainder again gives n - 1. Left and right samples alternate, hence the doubling.
        return m.samples[std::size_t(((frame % n) + n) % n) * 2 + std::size_t(side)];
    };
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        float seam = std::fabs(at(0, side) - at(n - 1, side));
        float near = 0;  // the largest step close to the seam, inside the clip
        // Step -1 goes from the last frame to frame 0, which is the seam itself. Counting it would
        // make near at least as large as seam, and the check below could never fail.
        for (int i = -200; i < 200; ++i)
            if (i != -1) near = std::max(near, std::fabs(at(i + 1, side) - at(i, side)));
        EXPECT_LE(seam, 2 * near) << "a jump where the loop wraps";
        // Sound runs across the seam: the loop doesn't fall silent at its ends.
        float edge = 0;
        for (int i = -2000; i < 2000; ++i) edge = std::max(edge, std::fabs(at(i, side)));
        EXPECT_GT(edge, 0.02f);
    }
}

TEST(GameClipMaker, MakesEachClipAPartAtATimeTheSameAsAllAtOnce) {
    for (std::size_t i = 0; i < kGameClipNames.size(); ++i) {
        SCOPED_TRACE(std::string(kGameClipNames[i]));
        GameClipMaker maker(i);
        // Starts at 1 because the step that makes the last part returns false and isn't counted by
        // the loop: music gives seven trues and a false, so 8.
        int parts = 1;
        while (maker.step()) ++parts;
        EXPECT_EQ(parts, kGameClipNames[i] == "music" ? 8 : 1);
        EXPECT_FALSE(maker.step()) << "nothing is left once the last part is made";
        Clip stepped = maker.take(), whole = makeGameClip(i);
        EXPECT_EQ(stepped.channels, whole.channels);
        EXPECT_EQ(stepped.samples, whole.samples);
    }
    // Compared with synth::music() below, so this relies on music being the last name in
    // kGameClipNames.
    GameClipMaker untouched(kGameClipNames.size() - 1);  // taken without a step: made whole
    EXPECT_EQ(untouched.take().samples, synth::music().samples);
}

struct StoreCase {
    float made;
    std::int16_t stored;
};

TEST(StoredClip, EachSampleIsClampedAndRoundedToTheNearestStep) {
    // Full scale is 32767 both ways, so -1 gives -32767, not -32768. Half of it is 16383.5, which
    // rounds away from zero to 16384. Infinities clamp like any value out of range, and NaN is
    // stored as silence.
    const StoreCase cases[] = {{0.f, 0},        {1.f, 32767},      {-1.f, -32767},      {0.5f, 16384},
                               {-0.5f, -16384}, {1.f / 32767, 1},  {0.4f / 32767, 0},   {2.f, 32767},
                               {-3.f, -32767},  {INFINITY, 32767}, {-INFINITY, -32767}, {NAN, 0}};
    Clip c;
    for (const StoreCase& k : cases) c.samples.push_back(k.made);
    StoredClip s = storeClip(c);
    ASSERT_EQ(s.pcm.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(s.pcm[i], cases[i].stored) << cases[i].made;
}

TEST(StoredClip, TheGameSoundsAreKeptWithinHalfAStepOfWhatWasMade) {
    for (std::size_t i = 0; i < kGameClipNames.size(); ++i) {
        SCOPED_TRACE(std::string(kGameClipNames[i]));
        Clip made = makeGameClip(i);
        StoredClip s = storeClip(made);
        ASSERT_EQ(s.channels, made.channels);
        ASSERT_EQ(s.frames(), made.frames());
        float worst = 0;
        for (std::size_t k = 0; k < made.samples.size(); ++k)
            worst = std::max(worst, std::fabs(s.sample(k) - made.samples[k]));
        // Holds only while the made samples stay within -1 to 1, since clamping a louder one would
        // cost more than half a step.
        EXPECT_LE(worst, 0.5f * StoredClip::kScale + 1e-7f);  // half a step, and the floats' own rounding
    }
}

TEST(GameClips, RegisterAllSixNamesOnce) {
    registerGameClips();
    for (std::string_view name : kGameClipNames) {
        SCOPED_TRACE(std::string(name));
        const StoredClip* c = findClip(clipId(name));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->channels, name == "music" ? 2 : 1);
    }
    const StoredClip* music = findClip(clipId("music"));
    registerGameClips();
    // The same address shows that registering again didn't replace the stored clip, so a pointer
    // found earlier still refers to it.
    EXPECT_EQ(findClip(clipId("music")), music);
}

}  // namespace
}  // namespace fb
