#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace fb {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kRate = float(kAudioRate);

// ---------------------------------------------------------------- building blocks

// The fractional part of a phase in cycles, 0 to 1 (cheaper than std::floor).
float wrap(float cycles) {
    float f = cycles - float(static_cast<long long>(cycles));
    return f < 0 ? f + 1 : f;
}

// A phase in [0, 1) moved on by a step below 1, kept in [0, 1).
float advance(float phase, float step) {
    float p = phase + step;
    return p >= 1 ? p - 1 : p;
}

// A sine of a phase in cycles, from a table with linear interpolation.
class SineTable {
public:
    SineTable() {
        for (int i = 0; i <= kSize; ++i) m_t[std::size_t(i)] = float(std::sin(2 * kPi * i / kSize));
    }
    float operator()(float cycles) const {
        float x = wrap(cycles) * kSize;
        int i = int(x);
        if (i >= kSize) i = kSize - 1;
        float f = x - float(i);
        return m_t[std::size_t(i)] + (m_t[std::size_t(i) + 1] - m_t[std::size_t(i)]) * f;
    }

private:
    static constexpr int kSize = 4096;
    float m_t[kSize + 1];
};

const SineTable& sine() {
    static const SineTable table;
    return table;
}

// A triangle wave of a phase in [0, 1): mellow, only odd harmonics falling as 1/n².
float triangle(float phase) { return 4 * std::fabs(phase - 0.5f) - 1; }

// A small linear congruential generator: the same noise on every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_s(seed) {}
    /// Uniform in [-1, 1).
    float next() {
        m_s = m_s * 1664525u + 1013904223u;
        return float(m_s >> 8) * (2.f / 16777216.f) - 1.f;
    }
    /// Uniform in [lo, hi).
    float range(float lo, float hi) { return lo + (hi - lo) * (next() * 0.5f + 0.5f); }

private:
    std::uint32_t m_s;
};

// One-pole low-pass filter.
struct LowPass {
    float a = 1, y = 0;
    void cutoff(float hz) { a = 1 - std::exp(-2 * float(kPi) * hz / kRate); }
    float operator()(float x) { return y += a * (x - y); }
};

// State-variable band-pass filter.
struct BandPass {
    float f = 0.1f, damp = 0.5f, low = 0, band = 0;
    void tune(float hz, float q) {
        f = 2 * std::sin(float(kPi) * std::min(hz, kRate / 6) / kRate);
        damp = 1 / q;
    }
    float operator()(float x) {
        low += f * band;
        float high = x - low - damp * band;
        band += f * high;
        return band;
    }
};

float midiHz(float note) { return 440.f * std::pow(2.f, (note - 69) / 12); }

// A rise to 1 over `rise` seconds along a quarter sine: no click at the start.
float fadeIn(float t, float rise) { return t >= rise ? 1.f : std::sin(0.5f * float(kPi) * t / rise); }

int framesOf(float seconds) { return int(std::lround(seconds * kRate)); }

// Scales the clip so that its loudest sample is peak, and makes its last few milliseconds
// fall to silence, so a one-shot never ends with a click.
void finish(Clip& c, float peak, bool fadeTail = true) {
    float top = 0;
    for (float s : c.samples) top = std::max(top, std::fabs(s));
    float k = top > 0 ? peak / top : 0;
    for (float& s : c.samples) s *= k;
    if (!fadeTail) return;
    int n = c.frames(), tail = std::min(n, framesOf(0.006f));
    for (int i = 0; i < tail; ++i) {
        float g = float(i) / float(tail);
        for (int ch = 0; ch < c.channels; ++ch) c.samples[std::size_t((n - 1 - i) * c.channels + ch)] *= g;
    }
}

Clip mono(float seconds) {
    Clip c;
    c.channels = 1;
    c.samples.assign(std::size_t(framesOf(seconds)), 0.f);
    return c;
}

// A tone whose partials fall off as 1/n (a soft saw) with brightness b (0..1) taming the
// upper ones; n partials, stopped below the Nyquist limit.
float softSaw(float cycles, float hz, float b, int n) {
    const SineTable& s = sine();
    float v = 0, w = 1;
    for (int k = 1; k <= n && hz * float(k) < kRate * 0.45f; ++k) {
        v += s(cycles * float(k)) * w / float(k);
        w *= b;
    }
    return v;
}

}  // namespace

namespace synth {

// ---------------------------------------------------------------- effects

Clip click() {
    Clip c = mono(0.075f);
    const SineTable& s = sine();
    Noise noise(17);
    BandPass bp;
    bp.tune(4200, 2.5f);
    float phase = 0;
    for (int i = 0; i < c.frames(); ++i) {
        float t = float(i) / kRate;
        // A wooden tock: a pitch that drops quickly, over a decay of a few milliseconds.
        float hz = 900 + 800 * std::exp(-t / 0.008f);
        phase += hz / kRate;
        float body = s(phase) * std::exp(-t / 0.014f);
        float tick = bp(noise.next()) * std::exp(-t / 0.0025f) * 0.6f;
        c.samples[std::size_t(i)] = (body + tick) * fadeIn(t, 0.0008f);
    }
    finish(c, 0.45f);
    return c;
}

Clip gameOver() {
    Clip c = mono(1.9f);
    // Four falling notes, the last one long, sagging a semitone with a slow wobble.
    struct Note {
        float start, length, midi;
    };
    constexpr Note notes[] = {{0.00f, 0.36f, 67}, {0.38f, 0.36f, 66}, {0.76f, 0.36f, 65}, {1.14f, 0.76f, 64}};
    const SineTable& s = sine();
    for (const Note& n : notes) {
        bool last = &n == &notes[3];
        int from = framesOf(n.start), count = framesOf(n.length);
        float phase = 0;
        LowPass lp;
        for (int i = 0; i < count && from + i < c.frames(); ++i) {
            float t = float(i) / kRate;
            float midi = n.midi;
            if (last) midi -= std::min(1.f, std::max(0.f, (t - 0.15f) / 0.45f));  // the sag
            float vib = last ? 0.25f * s(t * 5.5f) * std::min(1.f, t / 0.3f) : 0.f;
            float hz = midiHz(midi + vib);
            phase += hz / kRate;
            // The "wah": the tone opens after its start and closes again towards its end.
            float open = std::sin(float(kPi) * std::min(1.f, t / n.length));
            float tone = softSaw(phase, hz, 0.35f + 0.45f * open, 10);
            if (i % 32 == 0) lp.cutoff(500 + 2200 * open);
            float env = fadeIn(t, 0.012f) * std::min(1.f, (n.length - t) / 0.05f);
            if (last) env *= 1 - 0.35f * (t / n.length);
            c.samples[std::size_t(from + i)] += lp(tone) * env;
        }
    }
    finish(c, 0.55f);
    return c;
}

Clip fishEat() {
    Clip c = mono(0.34f);
    const SineTable& s = sine();
    Noise noise(5);
    BandPass bp;
    bp.tune(1800, 1.8f);
    float gulpPhase = 0, bloopPhase = 0;
    for (int i = 0; i < c.frames(); ++i) {
        float t = float(i) / kRate;
        // The gulp: a low thump falling from 170 to 90 Hz.
        float gulpHz = 90 + 80 * std::exp(-t / 0.03f);
        gulpPhase += gulpHz / kRate;
        float gulp = (s(gulpPhase) + 0.3f * s(gulpPhase * 2)) * fadeIn(t, 0.003f) * std::exp(-t / 0.045f);
        // The bloop: a round tone sweeping up from 260 Hz, like a bubble closing.
        float tb = t - 0.05f;
        float bloop = 0;
        if (tb > 0) {
            float bloopHz = 260 * std::pow(4.5f, std::min(1.f, tb / 0.14f));
            bloopPhase += bloopHz / kRate;
            float env = fadeIn(tb, 0.01f) * std::exp(-tb / 0.09f);
            bloop = (s(bloopPhase) + 0.15f * s(bloopPhase * 2)) * env;
        }
        // The wet smack of the bite.
        float smack = bp(noise.next()) * std::exp(-t / 0.012f) * 0.5f;
        c.samples[std::size_t(i)] = 0.8f * gulp + bloop + smack * fadeIn(t, 0.001f);
    }
    finish(c, 0.6f);
    return c;
}

Clip tadaa() {
    Clip c = mono(1.45f);
    const SineTable& s = sine();
    // "Ta": a short C major chord; "daa": the same chord with the octave, held, swelling into vibrato.
    struct Hit {
        float start, length;
        float midi[4];
        int count;
    };
    constexpr Hit hits[] = {{0.0f, 0.13f, {72, 76, 79, 0}, 3}, {0.17f, 1.28f, {72, 76, 79, 84}, 4}};
    for (const Hit& h : hits) {
        int from = framesOf(h.start), count = framesOf(h.length);
        for (int k = 0; k < h.count; ++k) {
            float base = midiHz(h.midi[k]) * (1 + 0.0015f * float(k - 1));
            float phase = 0;
            LowPass lp;
            for (int i = 0; i < count && from + i < c.frames(); ++i) {
                float t = float(i) / kRate;
                float vibDepth = std::min(1.f, std::max(0.f, (t - 0.25f) / 0.4f)) * 0.006f;
                float hz = base * (1 + vibDepth * s(t * 6.f));
                phase += hz / kRate;
                // Brass: bright as it speaks, mellowing as it holds.
                float bright = 0.45f + 0.35f * std::exp(-t / 0.12f);
                if (i % 32 == 0) lp.cutoff(1800 + 3500 * std::exp(-t / 0.2f));
                float env = fadeIn(t, 0.015f) * std::min(1.f, (h.length - t) / 0.08f);
                if (h.count == 4) env *= 0.85f + 0.15f * std::exp(-t / 0.3f);
                c.samples[std::size_t(from + i)] += lp(softSaw(phase, hz, bright, 12)) * env;
            }
        }
    }
    finish(c, 0.6f);
    return c;
}

Clip gold() {
    Clip c = mono(1.0f);
    const SineTable& s = sine();
    // Five rising pings of a small bell (inharmonic partials), then glitter.
    constexpr float starts[] = {0.0f, 0.06f, 0.12f, 0.18f, 0.27f};
    constexpr float notes[] = {88, 92, 95, 100, 104};  // E6 G#6 B6 E7 G#7
    for (int k = 0; k < 5; ++k) {
        float hz = midiHz(notes[k]);
        int from = framesOf(starts[k]);
        float amp = k == 4 ? 1.f : 0.75f;
        for (int i = 0; from + i < c.frames(); ++i) {
            float t = float(i) / kRate;
            float ring = s(hz * t) * std::exp(-t / 0.22f) + 0.45f * s(hz * 2.76f * t) * std::exp(-t / 0.07f) +
                         0.25f * s(hz * 1.003f * t + 0.25f) * std::exp(-t / 0.3f);  // a slow beat: metal
            c.samples[std::size_t(from + i)] += ring * amp * fadeIn(t, 0.0015f);
        }
    }
    // Glitter: tiny high pings of random pitch, thick at first and thinning out.
    Noise rnd(99);
    for (int g = 0; g < 22; ++g) {
        float at = 0.04f + 0.8f * rnd.range(0, 1) * rnd.range(0, 1);
        float hz = rnd.range(3500, 8000), amp = rnd.range(0.08f, 0.22f);
        int from = framesOf(at), count = framesOf(0.06f);
        const float decay = std::exp(-1 / (0.012f * kRate));
        float d = amp;
        for (int i = 0; i < count && from + i < c.frames(); ++i) {
            float t = float(i) / kRate;
            c.samples[std::size_t(from + i)] += s(hz * t) * d * fadeIn(t, 0.0005f);
            d *= decay;
        }
    }
    finish(c, 0.5f);
    return c;
}

// ---------------------------------------------------------------- music

namespace {

// The loop: 80 beats a minute, four chords of two bars each, 24 s. Everything is drawn
// into a circular buffer, so what sounds past the end (releases, echoes) continues at the
// start: the loop has no seam.
constexpr float kBeat = 0.75f;
constexpr float kChordLength = 8 * kBeat;
constexpr int kChords = 4;
constexpr float kLoopLength = kChordLength * kChords;
// Levels of the parts before the whole loop is scaled to its peak.
constexpr float kPadLevel = 0.11f;
constexpr float kBassLevel = 0.3f;
constexpr float kMalletLevel = 1.3f;
constexpr float kSeaLevel = 0.18f;
constexpr float kMalletSeconds = 1.3f;

class Loop {
public:
    Loop() : m_frames(framesOf(kLoopLength)), m_lr(std::size_t(m_frames) * 2, 0.f) {}
    int frames() const { return m_frames; }
    /// Adds a stereo sample at frame i (taken round the loop).
    void add(int i, float l, float r) {
        while (i >= m_frames) i -= m_frames;
        while (i < 0) i += m_frames;
        std::size_t k = std::size_t(i) * 2;
        m_lr[k] += l;
        m_lr[k + 1] += r;
    }
    std::vector<float>& samples() { return m_lr; }

private:
    int m_frames;
    std::vector<float> m_lr;
};

struct Chord {
    float pad[4];
    float bass;
};
// Dmaj7, Bm9, Gmaj7, A(add9): calm, open, never resolving too hard.
constexpr Chord kProgression[kChords] = {
    {{50, 57, 61, 66}, 38},
    {{54, 57, 61, 62}, 35},
    {{55, 59, 62, 66}, 31},
    {{52, 57, 59, 64}, 33},
};

// The pan law: gains of the left and right side for a place from -1 (left) to 1 (right).
void panGains(float pan, float& l, float& r) {
    float a = (pan + 1) * 0.25f * float(kPi);
    l = std::cos(a);
    r = std::sin(a);
}

/// The pads' swells, shared by every chord: one for every voice of a chord (a slow rise, the
/// hold, a slow release into the next chord) and one for the bass.
struct PadSwells {
    std::vector<float> swell, bass;
};

PadSwells padSwells() {
    const float rise = 1.6f, release = 2.6f, hold = kChordLength;
    const int count = framesOf(hold + release);
    PadSwells out{std::vector<float>(static_cast<std::size_t>(count)),
                  std::vector<float>(static_cast<std::size_t>(count))};
    for (int i = 0; i < count; ++i) {
        float t = float(i) / kRate;
        float env = t < rise ? 0.5f - 0.5f * std::cos(float(kPi) * t / rise) : 1.f;
        float tail = t > hold ? std::min(1.f, (t - hold) / release) : 0.f;
        out.swell[std::size_t(i)] = env * (0.5f + 0.5f * std::cos(float(kPi) * tail)) * kPadLevel;
        float bassTail = t > hold ? std::min(1.f, (t - hold) / 2.f) : 0.f;
        out.bass[std::size_t(i)] =
            fadeIn(t, 0.9f) * (0.5f + 0.5f * std::cos(float(kPi) * bassTail)) * kBassLevel;
    }
    return out;
}

/// The pad and bass of chord c.
void addPadChord(Loop& loop, int c, const PadSwells& swells) {
    const int loopFrames = loop.frames();
    const int count = int(swells.swell.size());
    const SineTable& s = sine();
    const Chord& ch = kProgression[c];
    int from = framesOf(float(c) * kChordLength);
    // Each note twice, a few cents apart, one mostly left and one mostly right: a slow,
    // wide chorus. The chord's two sides go through one filter each.
    float phase[8], step[8];
    for (int v = 0; v < 4; ++v) {
        float hz = midiHz(ch.pad[v]);
        phase[v] = 0.13f * float(v);
        phase[v + 4] = 0.37f + 0.11f * float(v);
        step[v] = hz * 0.9975f / kRate;
        step[v + 4] = hz * 1.0025f / kRate;
    }
    const float bassStep = midiHz(ch.bass) / kRate;
    float bassPhase = 0;
    LowPass left, right;
    for (int i = 0; i < count; ++i) {
        if (i % 64 == 0) {
            // The filter breathes twice per loop, so it wraps with the loop.
            float at = float((from + i) % loopFrames) / float(loopFrames);
            float cut = 750 + 450 * s(2 * at);
            left.cutoff(cut);
            right.cutoff(cut * 1.07f);
        }
        float a = 0, b = 0;
        for (int v = 0; v < 4; ++v) {
            phase[v] = advance(phase[v], step[v]);
            phase[v + 4] = advance(phase[v + 4], step[v + 4]);
            a += triangle(phase[v]);
            b += triangle(phase[v + 4]);
        }
        float env = swells.swell[std::size_t(i)];
        float l = left(0.8f * a + 0.2f * b) * env, r = right(0.2f * a + 0.8f * b) * env;
        // The bass: a round sine with a touch of its octave, so small speakers still carry it.
        bassPhase = advance(bassPhase, bassStep);
        float bass = (s(bassPhase) + 0.35f * s(2 * bassPhase)) * swells.bass[std::size_t(i)];
        loop.add(from + i, l + bass, r + bass);
    }
}

// The sound of one soft mallet note: three partials, the upper ones dying first (each
// decay a running product).
std::vector<float> malletNote(float hz) {
    const SineTable& s = sine();
    const int count = framesOf(kMalletSeconds);
    std::vector<float> note(static_cast<std::size_t>(count));
    const float k1 = std::exp(-1 / (0.38f * kRate)), k2 = std::exp(-1 / (0.12f * kRate)),
                k3 = std::exp(-1 / (0.05f * kRate));
    float d1 = 1, d2 = 0.22f, d3 = 0.07f;
    for (int i = 0; i < count; ++i) {
        float t = float(i) / kRate;
        float v = s(hz * t) * d1 + s(2 * hz * t) * d2 + s(3.01f * hz * t) * d3;
        d1 *= k1;
        d2 *= k2;
        d3 *= k3;
        note[std::size_t(i)] = v * fadeIn(t, 0.004f) * std::min(1.f, (kMalletSeconds - t) / 0.1f);
    }
    return note;
}

void addArpeggio(Loop& loop) {
    // Eighth notes over the chord an octave up; -1 is a rest. The second bar answers the first.
    constexpr int pattern[2][8] = {{0, 2, 1, 3, 2, -1, 1, -1}, {3, 1, 2, 0, -1, 2, -1, -1}};
    Noise humanise(7);
    Loop dry;
    std::map<int, std::vector<float>> notes;  // the sound of each pitch, made once
    for (int c = 0; c < kChords; ++c)
        for (int bar = 0; bar < 2; ++bar)
            for (int e = 0; e < 8; ++e) {
                int idx = pattern[bar][e];
                if (idx < 0) continue;
                float start = float(c) * kChordLength + float(bar * 4) * kBeat + float(e) * kBeat * 0.5f;
                int midi = int(kProgression[c].pad[idx]) + 12;
                std::vector<float>& note = notes[midi];
                if (note.empty()) note = malletNote(midiHz(float(midi)));
                float amp = (e % 2 == 0 ? 0.34f : 0.26f) * humanise.range(0.85f, 1.f) * kMalletLevel;
                float gl, gr;
                panGains(humanise.range(-0.5f, 0.5f), gl, gr);
                int from = framesOf(start);
                for (std::size_t i = 0; i < note.size(); ++i)
                    dry.add(from + int(i), note[i] * amp * gl, note[i] * amp * gr);
            }
    // A ping-pong echo a dotted eighth later, twice, read round the loop: the first echo
    // swaps the sides, the second swaps them back.
    const int n = loop.frames();
    const int d1 = framesOf(0.75f * kBeat), d2 = 2 * d1;
    const std::vector<float>& in = dry.samples();
    std::vector<float>& out = loop.samples();
    for (int i = 0; i < n; ++i) {
        std::size_t k = std::size_t(i) * 2;
        std::size_t e1 = std::size_t((i - d1 + n) % n) * 2, e2 = std::size_t((i - d2 + n) % n) * 2;
        out[k] += in[k] + 0.36f * in[e1 + 1] + 0.15f * in[e2];
        out[k + 1] += in[k + 1] + 0.36f * in[e1] + 0.15f * in[e2 + 1];
    }
}

void addBubbles(Loop& loop) {
    Noise rnd(2024);
    const SineTable& s = sine();
    for (int cluster = 0; cluster < 11; ++cluster) {
        float at = float(cluster) * (kLoopLength / 11) + rnd.range(0, 1.2f);
        int count = 2 + int(rnd.range(0, 4));
        float pan = rnd.range(-0.8f, 0.8f);
        for (int b = 0; b < count; ++b) {
            at += rnd.range(0.05f, 0.16f);
            float f0 = rnd.range(500, 1100), rise = rnd.range(1.8f, 3.f), length = rnd.range(0.04f, 0.09f);
            float amp = rnd.range(0.05f, 0.1f);
            float gl, gr;
            panGains(pan + rnd.range(-0.2f, 0.2f), gl, gr);
            int from = framesOf(at), frames = framesOf(length);
            float phase = 0;
            for (int i = 0; i < frames; ++i) {
                float u = float(i) / float(frames);
                phase += f0 * std::pow(rise, u) / kRate;
                float env = std::sin(float(kPi) * u);
                float v = s(phase) * env * env * amp;
                loop.add(from + i, v * gl, v * gr);
            }
        }
    }
}

void addSea(Loop& loop) {
    // A soft hiss of water that swells three times per loop. The noise is made at a quarter
    // of the rate (it holds nothing high) and filtered round the loop twice, so the
    // filter's state at the start is the one it has at the end.
    constexpr int kSlow = 4;
    const int n = loop.frames(), m = n / kSlow;
    const SineTable& s = sine();
    std::vector<float>& lr = loop.samples();
    std::vector<float> hiss(static_cast<std::size_t>(m));
    for (int ch = 0; ch < 2; ++ch) {
        Noise noise(ch ? 31u : 13u);
        std::vector<float> white(static_cast<std::size_t>(m));
        for (float& w : white) w = noise.next();
        LowPass a, b;
        a.a = b.a = 1 - std::exp(-2 * float(kPi) * 420 / (kRate / kSlow));
        for (int pass = 0; pass < 2; ++pass)
            for (int j = 0; j < m; ++j) hiss[std::size_t(j)] = b(a(white[std::size_t(j)]));
        float swell = 0;
        for (int i = 0; i < n; ++i) {
            if (i % 64 == 0)
                swell = (0.6f + 0.4f * s(3 * float(i) / float(n) + 0.1f * float(ch))) * kSeaLevel;
            int j = i / kSlow;
            float f = float(i % kSlow) / kSlow;
            float h0 = hiss[std::size_t(j)], h1 = hiss[std::size_t(j + 1 < m ? j + 1 : 0)];
            lr[std::size_t(i) * 2 + std::size_t(ch)] += (h0 + (h1 - h0) * f) * swell;
        }
    }
}

}  // namespace

/// The music in the order it is made: the pads chord by chord, the arpeggio, the bubbles, the
/// sea, and the level.
class MusicParts {
public:
    static constexpr int kParts = kChords + 4;
    /// Makes the next part; false once every part is made.
    bool step() {
        if (m_next < kChords) {
            if (m_next == 0) m_swells = padSwells();
            addPadChord(m_loop, m_next, m_swells);
            if (m_next == kChords - 1) m_swells = {};
        } else if (m_next == kChords) {
            addArpeggio(m_loop);
        } else if (m_next == kChords + 1) {
            addBubbles(m_loop);
        } else if (m_next == kChords + 2) {
            addSea(m_loop);
        } else if (m_next == kChords + 3) {
            m_clip.channels = 2;
            m_clip.samples = std::move(m_loop.samples());
            finish(m_clip, 0.35f, false);  // no fade at the end: the end runs on into the start
        }
        return ++m_next < kParts;
    }
    Clip take() { return std::move(m_clip); }

private:
    Loop m_loop;
    PadSwells m_swells;
    Clip m_clip;
    int m_next = 0;
};

Clip music() {
    MusicParts parts;
    while (parts.step()) {
    }
    return parts.take();
}

}  // namespace synth

struct GameClipMaker::Music : synth::MusicParts {};

GameClipMaker::GameClipMaker(std::size_t index) : m_index(index) {
    if (index == kGameClipNames.size() - 1) m_music = std::make_unique<Music>();
}

GameClipMaker::~GameClipMaker() = default;

bool GameClipMaker::step() {
    if (m_done) return false;
    if (m_music) {
        m_done = !m_music->step();
    } else {
        m_clip = makeGameClip(m_index);
        m_done = true;
    }
    return !m_done;
}

Clip GameClipMaker::take() {
    while (step()) {
    }
    return m_music ? m_music->take() : std::move(m_clip);
}

Clip makeGameClip(std::size_t index) {
    static constexpr std::array<Clip (*)(), kGameClipNames.size()> makers{
        synth::click, synth::gameOver, synth::fishEat, synth::tadaa, synth::gold, synth::music};
    return index < makers.size() ? makers[index]() : Clip{};
}

void registerGameClips() {
    static bool done = false;
    if (done) return;
    done = true;
    for (std::size_t i = 0; i < kGameClipNames.size(); ++i) registerClip(kGameClipNames[i], makeGameClip(i));
}

}  // namespace fb
