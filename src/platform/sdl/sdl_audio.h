#pragma once
// The desktop sound output: the mixer, fed to the default SDL2 audio device as 32-bit
// float stereo at kAudioRate (SDL converts when the hardware wants something else).
// The device's callback only drains the mixer's command ring and mixes: no lock, no
// allocation. When no device can be opened (no sound card, CI, Xvfb) nothing is installed
// and the recorder stays the output: the game runs on, silent.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio.h"
#include "platform/audio/mixer.h"

namespace fb {

class SdlAudioOut : public AudioOut {
public:
    /// Opens the default device and starts it; nullptr (and why in *error) when that fails.
    static std::unique_ptr<SdlAudioOut> open(std::string* error = nullptr);
    /// Closes the device (waiting for a callback in progress).
    ~SdlAudioOut() override;
    SdlAudioOut(const SdlAudioOut&) = delete;
    SdlAudioOut& operator=(const SdlAudioOut&) = delete;

    /// Starts clip from its beginning on the voice of source.
    void play(std::uint64_t source, ClipId clip, bool loop, float volume) override;
    /// Stops the voice of source.
    void stop(std::uint64_t source) override;
    /// True while the voice of source is sounding.
    bool playing(std::uint64_t source) const override;
    /// The mixer behind the device: mute and master volume.
    Mixer& mixer() { return m_mixer; }
    /// The rate the device was opened at, in frames per second.
    int deviceRate() const { return m_rate; }

private:
    SdlAudioOut() = default;
    static void callback(void* self, std::uint8_t* stream, int bytes);

    Mixer m_mixer;
    std::uint32_t m_device = 0;
    int m_rate = 0;
};

/// The app's sound for as long as it lives: opens the device and installs it as the output,
/// and synthesises the game's clips meanwhile, so that the first frame need not wait for
/// them: on a worker thread on the desktop, a part of a clip a frame in the browser. Until they are
/// registered, plays are held (a held voice counts as sounding) and sent on, in order, the
/// frame the clips arrive; a stop drops what its voice holds. Without a device it stays
/// silent, the recorder the output, and changes nothing else.
class DesktopAudio {
public:
    /// Tries to open sound; never throws for a missing device.
    DesktopAudio();
    /// Waits for the clips, restores the recorder as the output and closes the device.
    ~DesktopAudio();
    DesktopAudio(const DesktopAudio&) = delete;
    DesktopAudio& operator=(const DesktopAudio&) = delete;

    /// Makes this the running engine's output: the held output while the clips are made, then
    /// the device. The constructor does it when an engine runs already; the game, whose engine
    /// is made after the sound so that the sound outlives the game's objects, does it once its
    /// engine is there.
    void install();
    /// True when a device is open and installed.
    bool live() const { return m_out != nullptr; }
    /// Why there is no sound, when live() is false.
    const std::string& error() const { return m_error; }
    /// Silences or restores the whole output (no effect without a device).
    void setMuted(bool muted);
    /// True once the game's clips are registered.
    bool clipsReady() const { return m_holding == nullptr; }
    /// Makes and registers the clips not made yet now, then sends the held plays on.
    void finishClips();
    /// Seconds the clips took to synthesise (0 until they are ready).
    double synthSeconds() const { return m_synthSeconds; }

private:
    class Holding;
    friend class Holding;
    /// Registers what is made; true when every clip is in (then the held plays go on).
    bool collectClips(bool wait);

    std::unique_ptr<SdlAudioOut> m_out;
    std::unique_ptr<Holding> m_holding;   // the output until the clips are in
    std::unique_ptr<Holding> m_finished;  // that output once done (it may still be running)
    std::string m_error;
    double m_synthSeconds = 0;
};

}  // namespace fb
