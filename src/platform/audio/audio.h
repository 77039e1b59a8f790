#pragma once
// Audio sources, the clips they play and the output they play through.
//
// An AudioSource sits on a scene object and plays one clip on its own voice (one source
// per object): a play starts the clip from its first sample, restarting it when it still
// sounds, and different sources overlap. A source sounds only while its object is active:
// a play request on an inactive object does nothing, and the AudioSystem stops a source
// whose object has gone inactive, in the drawing phase of the frame. A source marked
// playOnActivate starts by itself whenever its object becomes active (music). A source goes
// quiet when its object goes, unless it is a one-shot marked playsOut, which sounds to its end.
//
// The output is the desktop mixer (sdl_audio.h) when a device is open, else a recorder
// that keeps what was played, for tests and headless runs.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/names.h"

namespace fb {

using ClipId = std::uint32_t;
/// The id of a sound clip by its name; 0 is no clip.
inline ClipId clipId(std::string_view name) { return internName(1, name); }
/// The name of a clip id.
inline const std::string& clipName(ClipId id) { return nameOf(1, id); }

/// The sample rate of every clip and of the mixer, in frames per second.
inline constexpr int kAudioRate = 44100;

/// Sound data: samples at kAudioRate, channels interleaved (1 mono, 2 stereo).
struct Clip {
    int channels = 1;
    std::vector<float> samples;
    /// Number of frames (samples per channel).
    int frames() const { return channels > 0 ? int(samples.size()) / channels : 0; }
    /// Length in seconds.
    double seconds() const { return double(frames()) / kAudioRate; }
};

/// A registered clip as it is kept for playing: 16-bit samples, half the memory of the floats it
/// was made of (the music alone is 8.5 MB as floats), channels interleaved as in Clip.
struct StoredClip {
    /// From a stored sample to -1..1 (and back, rounded, from a made one).
    static constexpr float kScale = 1.f / 32767.f;
    int channels = 1;
    std::vector<std::int16_t> pcm;
    /// Sample i (channels interleaved) as -1..1, as the mixer plays it.
    float sample(std::size_t i) const { return float(pcm[i]) * kScale; }
    /// Number of frames (samples per channel).
    int frames() const { return channels > 0 ? int(pcm.size()) / channels : 0; }
    /// Length in seconds.
    double seconds() const { return double(frames()) / kAudioRate; }
};

/// The clip as it is stored: each sample clamped to -1..1 and rounded to the nearest 16-bit step.
StoredClip storeClip(const Clip& clip);

/// Registers a clip under name (stored, see StoredClip) and returns its id. A clip registered
/// again under the same name serves later plays; the old data stays readable for voices still
/// playing it.
ClipId registerClip(std::string_view name, const Clip& clip);
/// The same for a clip already stored.
ClipId registerClip(std::string_view name, StoredClip clip);
/// The clip registered under an id, or nullptr. The data stays valid until the process ends.
const StoredClip* findClip(ClipId id);

/// Where sources send their sound: the desktop mixer, or the headless recorder.
class AudioOut {
public:
    virtual ~AudioOut() = default;
    /// Starts clip from its beginning on the voice of source (a voice still playing restarts).
    virtual void play(std::uint64_t source, ClipId clip, bool loop, float volume) = 0;
    /// Stops the voice of source.
    virtual void stop(std::uint64_t source) = 0;
    /// True while the voice of source is sounding.
    virtual bool playing(std::uint64_t source) const = 0;
    /// Real time has passed (once a frame); outputs without a clock of their own keep time by it.
    virtual void advance(double seconds) { (void)seconds; }
};

/// Records what was played, for tests and headless runs. A one-shot voice of a registered
/// clip stops sounding once the clip's length has passed; any other voice sounds until stopped.
class RecordingAudioOut : public AudioOut {
public:
    struct Played {
        std::uint64_t source;
        ClipId clip;
        bool loop;
        float volume;
        std::uint64_t frame;  ///< the engine's frame counter at the play (0 without an engine)
    };
    struct Stopped {
        std::uint64_t source;
        std::uint64_t frame;
    };
    /// Records the play and marks the voice sounding.
    void play(std::uint64_t source, ClipId clip, bool loop, float volume) override;
    /// Records the stop of a sounding voice and silences it.
    void stop(std::uint64_t source) override;
    /// True while the voice sounds.
    bool playing(std::uint64_t source) const override;
    /// Moves the recorder's clock on, ending one-shots whose clip has run out.
    void advance(double seconds) override;
    /// Forgets everything recorded and every voice.
    void clear();
    /// The plays of one clip, oldest first.
    std::vector<Played> playsOf(ClipId clip) const;

    std::vector<Played> played;           ///< every play, oldest first
    std::vector<Stopped> stopped;         ///< every stop of a sounding voice, oldest first
    std::vector<std::uint64_t> sounding;  ///< voices sounding now, by first start

private:
    struct Timing {
        std::uint64_t source;
        double endsAt;  ///< clock time the voice ends; negative: never by itself
    };
    double m_clock = 0;
    std::vector<Timing> m_timing;
};

/// The output in use: the running engine's (Engine::audio), or the recorder while it has none
/// (or no engine runs).
AudioOut& audioOut();
/// Installs an output (not owned) as the running engine's; nullptr restores the recorder.
/// Nothing while no engine runs.
void setAudioOut(AudioOut* out);
/// The recorder that serves while no real output is installed.
RecordingAudioOut& recordingAudioOut();

class AudioSystem;

/// Plays a clip from its start on its object's voice. Silent while its object is inactive.
struct AudioSource : Component {
    ClipId clip = 0;
    bool loop = false;
    float volume = 1;
    bool playOnActivate = false;  ///< starts by itself each time its object becomes active
    /// A one-shot that sounds to its end when its object goes (a control's click as the scene
    /// changes); switching its object off still stops it.
    bool playsOut = false;

    /// Plays clip from the start (restarting it if it plays); nothing while the object is inactive.
    void play();
    /// Stops the sound.
    void stop();
    /// True while it sounds.
    bool isPlaying() const;
    /// The voice key of this source.
    std::uint64_t voice() const;
    /// A fresh or copied source has played nothing yet.
    void attached();
    /// Stops the sound when the object goes, unless it is a one-shot that plays out.
    void detached() {
        if (loop || !playsOut) stop();
    }

private:
    friend class AudioSystem;
    bool m_seenActive = false;  ///< active at the last bookkeeping
    bool m_maySound = false;    ///< played since it was last stopped
};

/// Per-frame audio bookkeeping, in the drawing phase: stops sources whose objects have gone
/// inactive, starts playOnActivate sources whose objects have become active (not those of
/// objects waiting for removal), and tells the output how much real time has passed.
class AudioSystem : public EngineSystem {
public:
    /// Registers itself with the engine.
    explicit AudioSystem(Engine& e) : m_engine(e) { e.addSystem(this); }
    /// Unregisters itself.
    ~AudioSystem() override { m_engine.removeSystem(this); }
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    /// Phase 7: the bookkeeping above.
    void draw() override;

private:
    Engine& m_engine;
};

}  // namespace fb
