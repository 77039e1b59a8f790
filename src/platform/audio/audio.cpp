/*
 * Keeps registered clips by id, sends the plays and stops of sources to the output in use, and
 * ties sound to active objects once a frame. AudioSource reaches its output through audioOut(),
 * which falls back to a recorder that models voices with a clock of its own. AudioSystem::draw()
 * moves that clock on, then compares each source's object with its state at the previous draw. The
 * clip library has no lock, so registering and finding clips must not overlap between threads.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

namespace fb {

namespace {

struct ClipLibrary {
    // Clips are held by pointer, so their addresses survive a rehash of the map.
    std::unordered_map<ClipId, std::unique_ptr<const StoredClip>> clips;
    // Replaced clips stay alive: a voice of the audio thread may still read them.
    std::vector<std::unique_ptr<const StoredClip>> retired;
};

ClipLibrary& library() {
    static ClipLibrary lib;
    return lib;
}

std::uint64_t currentFrame() { return Engine::exists() ? Engine::current().frameCount() : 0; }

}  // namespace

StoredClip storeClip(const Clip& clip) {
    StoredClip s;
    s.channels = clip.channels;
    s.pcm.resize(clip.samples.size());
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        float v = clip.samples[i];
        // NaN is handled first because clamp would let it through to lround, which has no defined
        // result for it.
        v = std::isnan(v) ? 0.f : std::clamp(v, -1.f, 1.f);
        // Scaling by 32767 keeps both ends in range: 1 gives 32767, -1 gives -32767, and 0.5 gives
        // 16383.5, rounded to 16384.
        s.pcm[i] = std::int16_t(std::lround(v * 32767.f));
    }
    return s;
}

ClipId registerClip(std::string_view name, StoredClip clip) {
    ClipId id = clipId(name);
    if (!id) return 0;
    ClipLibrary& lib = library();
    auto& slot = lib.clips[id];
    // Only the owning pointer moves, so the old clip keeps its address. A new id has an empty slot
    // and retires nothing.
    if (slot) lib.retired.push_back(std::move(slot));
    slot = std::make_unique<const StoredClip>(std::move(clip));
    return id;
}

ClipId registerClip(std::string_view name, const Clip& clip) { return registerClip(name, storeClip(clip)); }

const StoredClip* findClip(ClipId id) {
    const ClipLibrary& lib = library();
    auto it = lib.clips.find(id);
    return it == lib.clips.end() ? nullptr : it->second.get();
}

RecordingAudioOut& recordingAudioOut() {
    static RecordingAudioOut recorder;
    return recorder;
}

// Chosen afresh at each call, so don't keep the reference across setAudioOut() or a change of
// engine.
AudioOut& audioOut() {
    AudioOut* out = Engine::exists() ? engine().audio() : nullptr;
    return out ? *out : recordingAudioOut();
}

void setAudioOut(AudioOut* out) {
    if (Engine::exists()) engine().setAudio(out);
}

// ---------------------------------------------------------------- the recorder

void RecordingAudioOut::play(std::uint64_t source, ClipId clip, bool loop, float volume) {
    played.push_back({source, clip, loop, volume, currentFrame()});
    // A restarted voice keeps its place and is listed once, though each play is logged.
    if (std::find(sounding.begin(), sounding.end(), source) == sounding.end()) sounding.push_back(source);
    const StoredClip* data = findClip(clip);
    // A one-shot of 22050 frames started at clock 2 ends at 2.5. A loop or an unregistered clip
    // gets -1 and never ends by itself.
    double endsAt = (!loop && data) ? m_clock + data->seconds() : -1;
    // Without this, a restarted voice would be ended at the time set by its earlier play.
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
    // The clock can restart at zero because no end time measured on it is left.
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
    // Index 3 with generation 2 gives 0x300000002, so objects that share an index but differ in
    // generation have separate voices.
    ObjectRef o = object();
    return (std::uint64_t(o.index()) << 32) | o.generation();
}

void AudioSource::attached() {
    // A copy must not inherit these flags: with m_seenActive false, the next draw treats an active
    // object as newly activated.
    m_seenActive = false;
    m_maySound = false;
}

void AudioSource::play() {
    if (!clip || !object().activeInHierarchy()) return;
    audioOut().play(voice(), clip, loop, volume);
    // Stays true after a one-shot runs out; it means a stop may be needed, not that sound is
    // heard.
    m_maySound = true;
}

void AudioSource::stop() {
    audioOut().stop(voice());
    m_maySound = false;
}

bool AudioSource::isPlaying() const { return object().activeInHierarchy() && audioOut().playing(voice()); }

// ---------------------------------------------------------------- bookkeeping

void AudioSystem::draw() {
    // Runs before the sources, so a one-shot whose time is up ends by itself rather than being
    // logged as stopped. The unscaled delta keeps clip lengths in real time.
    audioOut().advance(m_engine.time().unscaledDelta);
    for (ComponentRecord* r : m_engine.recordsOf(typeId<AudioSource>())) {
        auto& source = *static_cast<AudioSource*>(r->ptr);
        ObjectData* d = m_engine.resolve(r->owner);
        bool active = d && m_engine.activeInHierarchy(*d);
        if (!active) {
            // stop() clears m_maySound, so an inactive object's source is stopped once, not every
            // frame.
            if (source.m_maySound) source.stop();
        } else if (!source.m_seenActive && source.playOnActivate && !d->removalPending) {
            source.play();
        }
        // Updated even when nothing was started, so setting playOnActivate on an object already
        // seen active has no effect until it has been seen inactive.
        source.m_seenActive = active;
    }
}

}  // namespace fb
