#pragma once
// Audio sources and the output they play through.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/names.h"

namespace fb {

using ClipId = std::uint32_t;
/// The id of a sound clip by its name; 0 is no clip.
inline ClipId clipId(std::string_view name) { return internName(1, name); }
/// The name of a clip id.
inline const std::string& clipName(ClipId id) { return nameOf(1, id); }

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
};

/// Records what was played, for tests and headless runs.
class RecordingAudioOut : public AudioOut {
public:
    struct Played {
        std::uint64_t source;
        ClipId clip;
        bool loop;
    };
    void play(std::uint64_t source, ClipId clip, bool loop, float volume) override;
    void stop(std::uint64_t source) override;
    bool playing(std::uint64_t source) const override;
    std::vector<Played> played;           ///< every play, oldest first
    std::vector<std::uint64_t> sounding;  ///< voices not stopped (looping, or not yet stopped)
};

/// The output in use; a recorder until the app installs a real one.
AudioOut& audioOut();
/// Installs an output (not owned); nullptr restores the recorder.
void setAudioOut(AudioOut* out);
/// The recorder that serves while no real output is installed.
RecordingAudioOut& recordingAudioOut();

/// Plays a clip from its start. Silent while its object is inactive.
struct AudioSource : Component {
    ClipId clip = 0;
    bool loop = false;
    float volume = 1;

    /// Plays clip from the start (restarting it if it plays); nothing while the object is inactive.
    void play();
    /// Stops the sound.
    void stop();
    /// True while it sounds.
    bool isPlaying() const;
    /// The voice key of this source.
    std::uint64_t voice() const;
    void detached() { stop(); }
};

}  // namespace fb
