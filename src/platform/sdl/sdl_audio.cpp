#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <chrono>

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

DesktopAudio::DesktopAudio() {
    auto t0 = std::chrono::steady_clock::now();
    registerGameClips();
    m_synthSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    m_out = SdlAudioOut::open(&m_error);
    if (m_out) setAudioOut(m_out.get());
}

DesktopAudio::~DesktopAudio() {
    if (!m_out) return;
    if (&audioOut() == m_out.get()) setAudioOut(nullptr);
    m_out.reset();
}

void DesktopAudio::setMuted(bool muted) {
    if (m_out) m_out->mixer().setMuted(muted);
}

}  // namespace fb
