/*
 * Mixes the sounds of many sources into one stereo stream, with the work split between two
 * threads. On the main thread play and stop put commands into a ring; on the audio thread mix
 * takes them out, applies them to the voices, renders each voice into the buffer and then runs
 * master volume, limiter and soft knee over the sum. News travels back through the count of
 * applied commands and the list of sounding sources, which playing() reads. The voices and the
 * limiter's state belong to the audio thread alone.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace fb {

namespace {

// In float, tanh rounds to exactly 1 for large levels; this cap keeps the output below full scale
// even then.
constexpr float kCeiling = 0.999f;
// The limiter's gain settles within a few samples when the level rises and over about a
// quarter of a second when it falls again.
constexpr float kAttack = 0.35f;
constexpr float kRelease = 1.f / (0.25f * kAudioRate);

float softKnee(float v) {
    float a = std::fabs(v);
    if (a <= Mixer::kKnee) return v;
    constexpr float room = 1.f - Mixer::kKnee;
    // The curve leaves the knee with slope 1, so there is no corner. A level of 1 gives 0.8 + 0.2
    // * tanh(1), about 0.952.
    float bent = std::min(Mixer::kKnee + room * std::tanh((a - Mixer::kKnee) / room), kCeiling);
    return v < 0 ? -bent : bent;
}

}  // namespace

// ---------------------------------------------------------------- main thread

bool Mixer::push(const Command& c) {
    std::uint32_t head = m_head.load(std::memory_order_relaxed);
    std::uint32_t tail = m_tail.load(std::memory_order_acquire);
    // The counters run freely and wrap; the unsigned difference stays right, e.g. head 5 and tail
    // 4294967295 are 6 apart. The queue size must divide 2^32 for the slot index to survive the
    // wrap.
    if (head - tail >= std::uint32_t(kQueueSize)) return false;  // full: the audio thread has stalled
    m_queue[head % kQueueSize] = c;
    // The release publishes the slot written above; the audio thread must not see the new head
    // before the command.
    m_head.store(head + 1, std::memory_order_release);
    // Only accepted commands count, which keeps these numbers in step with m_applied.
    ++m_issued;
    return true;
}

void Mixer::play(std::uint64_t source, ClipId clip, bool loop, float volume) {
    const StoredClip* data = findClip(clip);
    // Source 0 marks a free voice, so it cannot play. An empty clip is refused because render,
    // looping it, would read past its data.
    if (!source || !data || data->frames() == 0) return;
    if (push({Kind::Play, loop, std::max(volume, 0.f), source, data})) m_lastPlay[source] = m_issued;
}

void Mixer::stop(std::uint64_t source) {
    // Erasing at once makes playing() false without waiting for the audio thread.
    if (m_lastPlay.erase(source) == 0) return;  // never played, or stopped already
    push({Kind::Stop, false, 0, source, nullptr});
}

bool Mixer::playing(std::uint64_t source) const {
    auto it = m_lastPlay.find(source);
    if (it == m_lastPlay.end()) return false;
    // If the play was command 5 and 4 are applied, it is still queued. The acquire pairs with the
    // release in mix, so once the count includes the play, the sounding entry it set is visible
    // below.
    if (it->second > m_applied.load(std::memory_order_acquire)) return true;  // not started yet
    for (const auto& s : m_sounding)
        if (s.load(std::memory_order_relaxed) == source) return true;
    return false;
}

// ---------------------------------------------------------------- audio thread

int Mixer::voiceFor(std::uint64_t source) const {
    for (int i = 0; i < kVoices; ++i)
        if (m_voices[std::size_t(i)].source == source) return i;
    return -1;
}

int Mixer::freeVoice() const {
    int fadingOnly = -1;
    for (int i = 0; i < kVoices; ++i) {
        const Voice& v = m_voices[std::size_t(i)];
        // A wholly idle voice is best; one that only fades comes second, since taking it cuts off
        // the rest of that fade.
        if (v.source || v.main.clip) continue;
        if (!v.fading.clip) return i;
        if (fadingOnly < 0) fadingOnly = i;
    }
    if (fadingOnly >= 0) return fadingOnly;
    // Every voice is busy: take the oldest one-shot, else the oldest of all.
    int oldest = -1, oldestShot = -1;
    for (int i = 0; i < kVoices; ++i) {
        std::size_t k = std::size_t(i);
        if (oldest < 0 || m_startedAt[k] < m_startedAt[std::size_t(oldest)]) oldest = i;
        if (!m_voices[k].main.loop &&
            (oldestShot < 0 || m_startedAt[k] < m_startedAt[std::size_t(oldestShot)]))
            oldestShot = i;
    }
    return oldestShot >= 0 ? oldestShot : oldest;
}

void Mixer::startFade(Voice& v) {
    if (!v.main.clip) return;
    // The copy keeps position and volume, so the sound goes on from where it was. A voice has one
    // fading slot: a second restart within the fade drops the older tail.
    v.fading = v.main;
    v.fadeLeft = kFadeFrames;
    v.main.clip = nullptr;
}

void Mixer::release(int voice) {
    Voice& v = m_voices[std::size_t(voice)];
    v.source = 0;
    // The fading sound is left alone, so mix still plays out the tail of a stopped voice.
    v.main.clip = nullptr;
    m_sounding[std::size_t(voice)].store(0, std::memory_order_relaxed);
}

void Mixer::apply(const Command& c) {
    int i = voiceFor(c.source);
    if (c.kind == Kind::Stop) {
        if (i >= 0) {
            startFade(m_voices[std::size_t(i)]);
            release(i);
        }
        return;
    }
    // Reusing the source's own voice keeps each source to one voice at most.
    if (i < 0) i = freeVoice();
    Voice& v = m_voices[std::size_t(i)];
    startFade(v);  // a restart, or a stolen voice: the old sound fades while the new one starts at 0
    v.source = c.source;
    v.main = {c.clip, 0, c.loop, c.volume};
    m_startedAt[std::size_t(i)] = ++m_age;
    m_sounding[std::size_t(i)].store(c.source, std::memory_order_relaxed);
}

bool Mixer::render(Sound& s, float* out, int frames, int fadeLeft) {
    const StoredClip& clip = *s.clip;
    const int length = clip.frames();
    const int channels = clip.channels;
    const std::int16_t* data = clip.pcm.data();
    constexpr float k = StoredClip::kScale;
    const bool stereo = channels >= 2;
    const int count = fadeLeft > 0 ? std::min(frames, fadeLeft) : frames;
    int pos = s.position;
    for (int i = 0; i < count; ++i) {
        if (pos >= length) {
            if (!s.loop) {
                s.clip = nullptr;
                return false;
            }
            pos = 0;
        }
        float g = s.volume;
        // The fade carries on across buffers: with 64 frames left and a buffer of 48 the gain runs
        // from 64/64 to 17/64, and the next call, with 16 left, starts at 16/64.
        if (fadeLeft > 0) g *= float(fadeLeft - i) / float(kFadeFrames);
        const std::int16_t* f = data + std::size_t(pos) * std::size_t(channels);
        out[2 * i] += float(f[0]) * k * g;
        out[2 * i + 1] += float(stereo ? f[1] : f[0]) * k * g;
        ++pos;
    }
    s.position = pos;
    // A sound that ends exactly with the buffer is reported now, so its voice is free without
    // waiting for another call.
    if ((fadeLeft > 0 && count == fadeLeft) || (pos >= length && !s.loop)) {
        s.clip = nullptr;
        return false;
    }
    return true;
}

void Mixer::mix(float* out, int frames) {
    if (frames <= 0) return;
    // Commands first: a play that arrived before this buffer starts at its first frame.
    std::uint32_t tail = m_tail.load(std::memory_order_relaxed);
    std::uint32_t head = m_head.load(std::memory_order_acquire);
    if (tail != head) {
        std::uint64_t applied = m_applied.load(std::memory_order_relaxed);
        for (; tail != head; ++tail, ++applied) apply(m_queue[tail % kQueueSize]);
        // Released only after the commands are applied, since push may overwrite the slots from
        // then on.
        m_tail.store(tail, std::memory_order_release);
        m_applied.store(applied, std::memory_order_release);
    }

    std::fill(out, out + std::size_t(frames) * 2, 0.f);
    for (int i = 0; i < kVoices; ++i) {
        Voice& v = m_voices[std::size_t(i)];
        if (v.fading.clip) {
            int n = std::min(frames, v.fadeLeft);
            render(v.fading, out, frames, v.fadeLeft);
            // Uses the count taken before render, so the fade runs down even when the clip itself
            // ends early.
            v.fadeLeft -= n;
            if (v.fadeLeft <= 0) v.fading.clip = nullptr;
        }
        if (v.main.clip && !render(v.main, out, frames, 0)) release(i);
    }

    const float master = m_master.load(std::memory_order_relaxed);
    const bool silent = m_muted.load(std::memory_order_relaxed);
    for (int i = 0; i < frames; ++i) {
        float l = out[2 * i] * master, r = out[2 * i + 1] * master;
        // One gain from the louder side serves both channels, so limiting does not shift the
        // stereo balance.
        float peak = std::max(std::fabs(l), std::fabs(r));
        // The limiter works on the gain reduction (0: none), which keeps its precision as
        // it dies away, so the gain comes back to exactly 1.
        float want = peak > kKnee ? 1.f - kKnee / peak : 0.f;
        // A peak of 1.6 wants a reduction of 0.5; the first frame reaches 0.175, leaving about
        // 1.32, and softKnee bends that overshoot below 1 until the gain catches up.
        m_reduction += (want - m_reduction) * (want > m_reduction ? kAttack : kRelease);
        // The decay only shrinks the reduction by a fraction each frame; without this snap, quiet
        // sound would long stay slightly altered.
        if (want == 0.f && m_reduction < 1e-5f) m_reduction = 0;
        const float gain = 1.f - m_reduction;
        // Muting comes after the voices and limiter have advanced, so unmuting picks up mid-sound
        // with the right gain.
        if (silent) {
            out[2 * i] = out[2 * i + 1] = 0;
        } else {
            out[2 * i] = softKnee(l * gain);
            out[2 * i + 1] = softKnee(r * gain);
        }
    }
}

}  // namespace fb
