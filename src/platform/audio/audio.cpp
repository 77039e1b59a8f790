#include "platform/audio/audio.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace fb {

namespace {

AudioOut* g_out = nullptr;

struct ClipLibrary {
    std::unordered_map<ClipId, std::unique_ptr<const Clip>> clips;
    // Replaced clips stay alive: a voice of the audio thread may still read them.
    std::vector<std::unique_ptr<const Clip>> retired;
};

ClipLibrary& library() {
    static ClipLibrary lib;
    return lib;
}

std::uint64_t currentFrame() { return Engine::exists() ? Engine::current().frameCount() : 0; }

}  // namespace

ClipId registerClip(std::string_view name, Clip clip) {
    ClipId id = clipId(name);
    if (!id) return 0;
    ClipLibrary& lib = library();
    auto& slot = lib.clips[id];
    if (slot) lib.retired.push_back(std::move(slot));
    slot = std::make_unique<const Clip>(std::move(clip));
    return id;
}

const Clip* findClip(ClipId id) {
    const ClipLibrary& lib = library();
    auto it = lib.clips.find(id);
    return it == lib.clips.end() ? nullptr : it->second.get();
}

RecordingAudioOut& recordingAudioOut() {
    static RecordingAudioOut recorder;
    return recorder;
}

AudioOut& audioOut() { return g_out ? *g_out : recordingAudioOut(); }
void setAudioOut(AudioOut* out) { g_out = out; }

// ---------------------------------------------------------------- the recorder

void RecordingAudioOut::play(std::uint64_t source, ClipId clip, bool loop, float volume) {
    played.push_back({source, clip, loop, volume, currentFrame()});
    if (std::find(sounding.begin(), sounding.end(), source) == sounding.end()) sounding.push_back(source);
    const Clip* data = findClip(clip);
    double endsAt = (!loop && data) ? m_clock + data->seconds() : -1;
    std::erase_if(m_timing, [&](const Timing& t) { return t.source == source; });
    m_timing.push_back({source, endsAt});
}

void RecordingAudioOut::stop(std::uint64_t source) {
    if (std::find(sounding.begin(), sounding.end(), source) != sounding.end())
        stopped.push_back({source, currentFrame()});
    std::erase(sounding, source);
    std::erase_if(m_timing, [&](const Timing& t) { return t.source == source; });
}

bool RecordingAudioOut::playing(std::uint64_t source) const {
    return std::find(sounding.begin(), sounding.end(), source) != sounding.end();
}

void RecordingAudioOut::advance(double seconds) {
    m_clock += seconds;
    std::erase_if(m_timing, [&](const Timing& t) {
        if (t.endsAt < 0 || t.endsAt > m_clock) return false;
        std::erase(sounding, t.source);  // ended by itself: not a stop
        return true;
    });
}

void RecordingAudioOut::clear() {
    played.clear();
    stopped.clear();
    sounding.clear();
    m_timing.clear();
    m_clock = 0;
}

std::vector<RecordingAudioOut::Played> RecordingAudioOut::playsOf(ClipId clip) const {
    std::vector<Played> out;
    for (const Played& p : played)
        if (p.clip == clip) out.push_back(p);
    return out;
}

// ---------------------------------------------------------------- sources

std::uint64_t AudioSource::voice() const {
    ObjectRef o = object();
    return (std::uint64_t(o.index()) << 32) | o.generation();
}

void AudioSource::attached() {
    m_seenActive = false;
    m_maySound = false;
}

void AudioSource::play() {
    if (!clip || !object().activeInHierarchy()) return;
    audioOut().play(voice(), clip, loop, volume);
    m_maySound = true;
}

void AudioSource::stop() {
    audioOut().stop(voice());
    m_maySound = false;
}

bool AudioSource::isPlaying() const { return object().activeInHierarchy() && audioOut().playing(voice()); }

// ---------------------------------------------------------------- bookkeeping

void AudioSystem::draw() {
    audioOut().advance(m_engine.time().unscaledDelta);
    for (ComponentRecord* r : m_engine.recordsOf(typeId<AudioSource>())) {
        auto& source = *static_cast<AudioSource*>(r->ptr);
        ObjectData* d = m_engine.resolve(r->owner);
        bool active = d && m_engine.activeInHierarchy(*d);
        if (!active) {
            if (source.m_maySound) source.stop();
        } else if (!source.m_seenActive && source.playOnActivate && !d->removalPending) {
            source.play();
        }
        source.m_seenActive = active;
    }
}

}  // namespace fb
