#pragma once
// Audio tests: the headless engine with the audio bookkeeping, the recorder as the output,
// and two small scenes that carry the game's sound objects and the sound toggle.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "audio/MusicPlayer.h"
#include "audio/SoundPrefs.h"
#include "audio/TiklamaSes.h"
#include "fixture/scene_lookup.h"
#include "platform/app/headless.h"
#include "platform/app/scenario.h"
#include "platform/audio/audio.h"
#include "progress/keys.h"
#include "scenes/sound_objects.h"
#include "scenes/ui_builder.h"

namespace fb::test {

/// A scene as the game builds them: "SoundController" with the sound objects, and a
/// UI canvas with the sound toggle at the top right.
inline void buildSoundScene(Engine& e) {
    e.createObject("Main Camera");
    ObjectRef controller = e.createObject("SoundController");
    buildSoundObjects(e, controller);
    ObjectRef canvas = ui::canvas(e, "ui");
    buildSoundToggle(e, canvas, {{-20, -20}, {72, 72}, {1, 1}, {1, 1}});
}

/// Two such scenes, "SoundA" and "SoundB", and the three audio classes.
inline void registerSoundGame(Engine& e, ClassRegistry& classes) {
    e.registerScene("SoundA", 0, buildSoundScene);
    e.registerScene("SoundB", 1, buildSoundScene);
    classes.add<MusicPlayer>("MusicPlayer");
    classes.add<SoundPrefs>("SoundPrefs");
    classes.add<TiklamaSes>("TiklamaSes");
}

/// The headless game (which carries the audio system), playing into a cleared recorder.
class AudioGame {
public:
    explicit AudioGame(void (*registerGame)(Engine&, ClassRegistry&) = registerSoundGame)
        : game(HeadlessOptions{}, registerGame) {
        setAudioOut(nullptr);
        recorder().clear();
    }
    HeadlessGame game;
    static RecordingAudioOut& recorder() { return recordingAudioOut(); }
};

class SoundTest : public ::testing::Test {
protected:
    SoundTest() {
        MusicPlayer::_instance = nullptr;
        setAudioOut(nullptr);
        recordingAudioOut().clear();
    }
    Engine& e() { return g.game.engine(); }
    Store& store() { return e().store(); }
    RecordingAudioOut& rec() { return recordingAudioOut(); }
    void load(const std::string& scene) { ASSERT_TRUE(e().loadSceneNow(scene)); }
    void frames(int n) { g.game.frames(n); }
    /// Runs one line of a scenario script (tap, call, set, store …) and fails the test if it can't.
    void run(const std::string& line) {
        std::ostringstream out, err;
        ScenarioRunner runner(e(), g.game.classes(), 1.f / 60.f, out, err);
        ASSERT_TRUE(runner.runLine(line)) << line << ": " << runner.error();
        printed += out.str();
    }
    /// The first live object of that name, active or not (none when there is none).
    ObjectRef named(const std::string& name) { return findNamed(e(), name); }
    /// Every live object of that name.
    std::vector<ObjectRef> allNamed(const std::string& name) {
        std::vector<ObjectRef> out;
        for (ObjectRef r : e().objects())
            if (r.name() == name) out.push_back(r);
        return out;
    }
    std::uint64_t voiceOf(ObjectRef o) { return o.get<AudioSource>()->voice(); }
    std::vector<RecordingAudioOut::Played> plays(const std::string& clip) {
        return rec().playsOf(clipId(clip));
    }
    bool stoppedVoice(std::uint64_t v) {
        for (const auto& s : rec().stopped)
            if (s.source == v) return true;
        return false;
    }
    SoundPrefs& prefs() { return *named("SoundController").get<SoundPrefs>(); }
    TiklamaSes& player() { return *named("SoundController").get<TiklamaSes>(); }

    AudioGame g;
    std::string printed;
};

}  // namespace fb::test
