#include "scenes/sound_objects.h"

#include <array>
#include <string_view>

#include "audio/MusicPlayer.h"
#include "audio/SoundPrefs.h"
#include "audio/TiklamaSes.h"
#include "platform/audio/audio.h"

namespace fb {

namespace {

constexpr std::string_view kController = "SoundController";

struct Effect {
    std::string_view name;  ///< the object's name and its clip's name
    ObjectRef TiklamaSes::*field;
    float volume;
    bool playsOut;  ///< heard to its end when the scene goes (a control that changes the scene)
};
constexpr std::array<Effect, 5> kEffects{{
    {"click", &TiklamaSes::click, 0.8f, true},
    {"gameover", &TiklamaSes::gameover, 1.0f, false},
    {"fisheat", &TiklamaSes::fisheat, 0.9f, false},
    {"tadaa", &TiklamaSes::tadaa, 1.0f, false},
    {"gold", &TiklamaSes::gold, 0.9f, false},
}};

constexpr float kMusicVolume = 0.7f;

}  // namespace

SoundObjects buildSoundObjects(Engine& e, ObjectRef soundController) {
    SoundObjects out;
    out.controller = soundController;
    TiklamaSes& player = e.add<TiklamaSes>(soundController);
    out.effects = e.createObject("sc", soundController);
    for (const Effect& fx : kEffects) {
        ObjectRef holder = e.createObject(fx.name, out.effects);
        AudioSource& source = e.add<AudioSource>(holder);
        source.clip = clipId(fx.name);
        source.volume = fx.volume;
        source.playsOut = fx.playsOut;
        player.*fx.field = holder;
    }

    out.music = e.createObject("music");
    AudioSource& music = e.add<AudioSource>(out.music);
    music.clip = clipId("music");
    music.loop = true;
    music.playOnActivate = true;
    music.volume = kMusicVolume;
    e.add<MusicPlayer>(out.music);

    // A music object that survives from an earlier scene is the one that goes on playing, so
    // that is the one to switch. This scene's copy then has no part to play: made while sound
    // is on it has already removed itself, and one made while sound is off, an ordinary
    // object of this scene, goes too, or it would play while sound is off and beside the
    // surviving music once sound is on again.
    ObjectRef surviving = MusicPlayer::survivor();
    if (surviving && surviving != out.music) e.remove(out.music);
    out.musicToSwitch = surviving ? surviving : out.music;

    SoundPrefs& prefs = e.add<SoundPrefs>(soundController);
    prefs.mp = out.musicToSwitch;
    prefs.sc = out.effects;
    return out;
}

SoundObjects sceneSoundObjects(Engine& e) {
    SoundObjects out;
    out.controller = e.find(kController);
    if (SoundPrefs* prefs = out.controller.get<SoundPrefs>()) {
        out.effects = prefs->sc;
        out.musicToSwitch = prefs->mp;
    }
    ObjectRef surviving = MusicPlayer::survivor();
    for (ObjectRef r : e.objects())
        if (r.get<MusicPlayer>() && r != surviving) {
            out.music = r;
            break;
        }
    if (!out.music) out.music = surviving;
    return out;
}

ObjectRef buildSoundToggle(Engine& e, ObjectRef parentUi, ui::Place where) {
    ObjectRef controller = e.find(kController);
    ObjectRef toggle = ui::element(e, "soundToggle", parentUi, where);
    ui::Place inside{{0, 0}, where.size};
    ObjectRef son = ui::button(e, "son", toggle, inside, "button_sound_on", "", [controller] {
        if (SoundPrefs* prefs = controller.get<SoundPrefs>()) prefs->SoundOff();
    });
    ObjectRef soff = ui::button(e, "soff", toggle, inside, "button_sound_off", "", [controller] {
        if (SoundPrefs* prefs = controller.get<SoundPrefs>()) prefs->SoundOn();
    });
    soff.setActive(false);
    if (SoundPrefs* prefs = controller.get<SoundPrefs>()) {
        prefs->son = son;
        prefs->soff = soff;
    }
    return toggle;
}

}  // namespace fb
