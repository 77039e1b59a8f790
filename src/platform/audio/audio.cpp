#include "platform/audio/audio.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace fb {

namespace {
AudioOut* g_out = nullptr;
}

RecordingAudioOut& recordingAudioOut() {
    static RecordingAudioOut recorder;
    return recorder;
}

AudioOut& audioOut() { return g_out ? *g_out : recordingAudioOut(); }
void setAudioOut(AudioOut* out) { g_out = out; }

void RecordingAudioOut::play(std::uint64_t source, ClipId clip, bool loop, float) {
    played.push_back({source, clip, loop});
    if (std::find(sounding.begin(), sounding.end(), source) == sounding.end()) sounding.push_back(source);
}

void RecordingAudioOut::stop(std::uint64_t source) { std::erase(sounding, source); }

bool RecordingAudioOut::playing(std::uint64_t source) const {
    return std::find(sounding.begin(), sounding.end(), source) != sounding.end();
}

std::uint64_t AudioSource::voice() const {
    ObjectRef o = object();
    return (std::uint64_t(o.index()) << 32) | o.generation();
}

void AudioSource::play() {
    if (!clip || !object().activeInHierarchy()) return;
    audioOut().play(voice(), clip, loop, volume);
}

void AudioSource::stop() { audioOut().stop(voice()); }

bool AudioSource::isPlaying() const { return object().activeInHierarchy() && audioOut().playing(voice()); }

}  // namespace fb
