#pragma once
// The software mixer behind the desktop output: a fixed set of voices mixed into
// interleaved stereo float frames at kAudioRate.
//
// The main thread calls play, stop and the settings; the audio thread calls mix. They meet
// only through a single-producer single-consumer command ring and a few atomics: mix takes
// no lock and allocates nothing, and every voice is allocated up front. Without a device,
// tests call mix on a buffer of their own.
//
// A play on a voice that still sounds starts the clip again from sample 0, while the old
// sound fades out over kFadeFrames; a stop fades out the same way. Voices sum, each with its
// own volume, then the master volume applies and a limiter keeps the output inside ±1: a
// gain that drops quickly when the level nears the ceiling and recovers slowly, then a soft
// knee that bends anything above kKnee smoothly towards 1 without reaching it. Below kKnee
// a lone voice passes through exactly.
#include <array>
#include <atomic>
#include <cstdint>
#include <unordered_map>

#include "platform/audio/audio.h"

namespace fb {

class Mixer : public AudioOut {
public:
    static constexpr int kVoices = 32;
    static constexpr int kFadeFrames = 64;  ///< fade of a stopped or restarted sound, ~1.5 ms
    static constexpr float kKnee = 0.8f;    ///< levels below pass unchanged
    static constexpr int kQueueSize = 1024;

    Mixer() = default;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Starts the registered clip from sample 0 on the voice of source (main thread).
    void play(std::uint64_t source, ClipId clip, bool loop, float volume) override;
    /// Fades the voice of source out (main thread).
    void stop(std::uint64_t source) override;
    /// True from a play until the clip ends, is stopped, or loses its voice (main thread).
    bool playing(std::uint64_t source) const override;
    /// Silences the output while voices go on playing (any thread).
    void setMuted(bool muted) { m_muted.store(muted, std::memory_order_relaxed); }
    /// True while the output is silenced.
    bool muted() const { return m_muted.load(std::memory_order_relaxed); }
    /// A gain on the whole mix, 0 to 1 (any thread).
    void setMasterVolume(float v) { m_master.store(v < 0 ? 0 : v > 1 ? 1 : v, std::memory_order_relaxed); }

    /// Mixes the next frames into out, interleaved stereo (audio thread; no lock, no allocation).
    void mix(float* out, int frames);

private:
    enum class Kind : std::uint8_t { Play, Stop };
    struct Command {
        Kind kind = Kind::Play;
        bool loop = false;
        float volume = 1;
        std::uint64_t source = 0;
        const StoredClip* clip = nullptr;
    };
    struct Sound {
        const StoredClip* clip = nullptr;  ///< nullptr: silent
        int position = 0;
        bool loop = false;
        float volume = 1;
    };
    struct Voice {
        std::uint64_t source = 0;  ///< 0: free
        Sound main;
        Sound fading;  ///< the sound being faded out
        int fadeLeft = 0;
    };

    bool push(const Command& c);
    void apply(const Command& c);
    int voiceFor(std::uint64_t source) const;
    int freeVoice() const;
    void release(int voice);
    static void startFade(Voice& v);
    // Adds the sound's next frames into out; with fadeLeft > 0 its gain falls to 0 over that
    // many frames. False once the sound has ended or faded out.
    static bool render(Sound& s, float* out, int frames, int fadeLeft);

    // Main thread.
    std::uint64_t m_issued = 0;                                   ///< commands pushed
    std::unordered_map<std::uint64_t, std::uint64_t> m_lastPlay;  ///< source → its last play's number

    // Shared.
    std::array<Command, kQueueSize> m_queue{};
    std::atomic<std::uint32_t> m_head{0};                          ///< written by the main thread
    std::atomic<std::uint32_t> m_tail{0};                          ///< written by the audio thread
    std::atomic<std::uint64_t> m_applied{0};                       ///< commands applied by the audio thread
    std::array<std::atomic<std::uint64_t>, kVoices> m_sounding{};  ///< source of each sounding voice
    std::atomic<bool> m_muted{false};
    std::atomic<float> m_master{1};

    // Audio thread.
    std::array<Voice, kVoices> m_voices{};
    std::uint64_t m_age = 0;
    std::array<std::uint64_t, kVoices> m_startedAt{};
    float m_reduction = 0;  ///< the limiter's gain reduction: its gain is 1 - this
};

}  // namespace fb
