#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif

#include "platform/audio/synth.h"

namespace fb {

std::unique_ptr<SdlAudioOut> SdlAudioOut::open(std::string* error) {
    auto fail = [&](const char* what) -> std::unique_ptr<SdlAudioOut> {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("no audio driver");

    std::unique_ptr<SdlAudioOut> out(new SdlAudioOut());
    SDL_AudioSpec want{};
    want.freq = kAudioRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // about 12 ms a buffer
    want.callback = [](void* self, Uint8* stream, int bytes) { callback(self, stream, bytes); };
    want.userdata = out.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts our float stereo to whatever the hardware takes.
    SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev == 0) {
        auto r = fail("no audio device");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return r;
    }
    out->m_device = dev;
    out->m_rate = have.freq;
    SDL_PauseAudioDevice(dev, 0);
    return out;
}

SdlAudioOut::~SdlAudioOut() {
    if (m_device) {
        SDL_CloseAudioDevice(m_device);  // waits for a callback in progress
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // The window may still be open; whoever closes last shuts SDL down.
        if (SDL_WasInit(0) == 0) SDL_Quit();
    }
}

void SdlAudioOut::callback(void* self, std::uint8_t* stream, int bytes) {
    auto* out = static_cast<SdlAudioOut*>(self);
    out->m_mixer.mix(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

void SdlAudioOut::play(std::uint64_t source, ClipId clip, bool loop, float volume) {
    m_mixer.play(source, clip, loop, volume);
}

void SdlAudioOut::stop(std::uint64_t source) { m_mixer.stop(source); }

bool SdlAudioOut::playing(std::uint64_t source) const { return m_mixer.playing(source); }

/// The output while the clips are made: holds plays for the real output (the device, or the
/// recorder), and each frame looks whether the clips are in.
class DesktopAudio::Holding : public AudioOut {
public:
    explicit Holding(DesktopAudio& owner) : m_owner(owner) {
        auto started = std::chrono::steady_clock::now();
#ifdef __EMSCRIPTEN__
        // No threads in the page: each frame makes one part of a clip (see advance).
        (void)started;
#else
        m_worker = std::thread([this, started] {
            for (std::size_t i = 0; i < kGameClipNames.size(); ++i) m_made[i] = storeClip(makeGameClip(i));
            m_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            m_done.store(true, std::memory_order_release);
        });
#endif
    }
    ~Holding() override {
#ifndef __EMSCRIPTEN__
        if (m_worker.joinable()) m_worker.join();
#endif
    }

    void play(std::uint64_t source, ClipId clip, bool loop, float volume) override {
        drop(source);
        m_held.push_back({source, clip, loop, volume});
    }
    void stop(std::uint64_t source) override {
        drop(source);
        target().stop(source);
    }
    bool playing(std::uint64_t source) const override {
        for (const Held& h : m_held)
            if (h.source == source) return true;
        return target().playing(source);
    }
    void advance(double seconds) override {
        target().advance(seconds);
        m_owner.collectClips(false);  // may end this output
    }

    /// Registers the clips once all are made (waiting for them when wait); true when they are in.
    bool collect(bool wait) {
#ifdef __EMSCRIPTEN__
        auto started = std::chrono::steady_clock::now();
        // One part of a clip a frame (the music comes in parts), so no frame waits long for it.
        do {
            if (m_next < kGameClipNames.size()) {
                if (!m_maker) m_maker = std::make_unique<GameClipMaker>(m_next);
                if (!m_maker->step()) {
                    m_made[m_next] = storeClip(m_maker->take());
                    m_maker.reset();
                    ++m_next;
                }
            }
        } while (wait && m_next < kGameClipNames.size());
        m_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (m_next < kGameClipNames.size()) return false;
#else
        if (!wait && !m_done.load(std::memory_order_acquire)) return false;
        m_worker.join();
#endif
        for (std::size_t i = 0; i < kGameClipNames.size(); ++i)
            registerClip(kGameClipNames[i], std::move(m_made[i]));
        return true;
    }
    /// The held plays, oldest first, for the real output.
    void sendOn(AudioOut& out) {
        for (const Held& h : m_held) out.play(h.source, h.clip, h.loop, h.volume);
        m_held.clear();
    }
    double seconds() const { return m_seconds; }

private:
    struct Held {
        std::uint64_t source;
        ClipId clip;
        bool loop;
        float volume;
    };
    AudioOut& target() const {
        return m_owner.m_out ? static_cast<AudioOut&>(*m_owner.m_out) : recordingAudioOut();
    }
    void drop(std::uint64_t source) {
        std::erase_if(m_held, [source](const Held& h) { return h.source == source; });
    }

    DesktopAudio& m_owner;
    std::vector<Held> m_held;
    std::array<StoredClip, kGameClipNames.size()> m_made;  // each stored as soon as it is made
    double m_seconds = 0;
#ifdef __EMSCRIPTEN__
    std::size_t m_next = 0;
    std::unique_ptr<GameClipMaker> m_maker;  // the clip being made, a part a frame
#else
    std::thread m_worker;
    std::atomic<bool> m_done{false};
#endif
};

DesktopAudio::DesktopAudio() {
    // The clips may be in already (an earlier DesktopAudio of this process).
    bool made = findClip(clipId(kGameClipNames.back())) != nullptr;
    if (!made) m_holding = std::make_unique<Holding>(*this);
    m_out = SdlAudioOut::open(&m_error);
    install();
}

void DesktopAudio::install() {
    if (m_holding)
        setAudioOut(m_holding.get());
    else if (m_out)
        setAudioOut(m_out.get());
}

bool DesktopAudio::collectClips(bool wait) {
    if (!m_holding) return true;
    if (!m_holding->collect(wait)) return false;
    // The real output takes over; the held plays go to it in order. The holding output is
    // ended after this frame's advance is over with it.
    std::unique_ptr<Holding> done = std::move(m_holding);
    m_synthSeconds = done->seconds();
    AudioOut& out = m_out ? static_cast<AudioOut&>(*m_out) : recordingAudioOut();
    if (&audioOut() == done.get()) setAudioOut(m_out ? m_out.get() : nullptr);
    done->sendOn(out);
    m_finished = std::move(done);
    return true;
}

void DesktopAudio::finishClips() { collectClips(true); }

DesktopAudio::~DesktopAudio() {
    if (m_holding && &audioOut() == m_holding.get()) setAudioOut(nullptr);
    m_holding.reset();  // waits for the worker
    if (!m_out) return;
    if (&audioOut() == m_out.get()) setAudioOut(nullptr);
    m_out.reset();
}

void DesktopAudio::setMuted(bool muted) {
    if (m_out) m_out->mixer().setMuted(muted);
}

}  // namespace fb
