#pragma once
// The sound of a scene: the effect player on "SoundController" with its five sources, the
// scene's music object, the sound setting, and the two sound toggle controls.
#include "platform/core/engine.h"
#include "scenes/ui_builder.h"

namespace fb {

/// What buildSoundObjects made.
struct SoundObjects {
    ObjectRef controller;  ///< "SoundController": TiklamaSes and SoundPrefs; always active
    ObjectRef effects;     ///< "sc" under it: the five effect sources (SoundPrefs' sc)
    ObjectRef music;       ///< this scene's music object, which goes when an older one survives
    ObjectRef
        musicToSwitch;  ///< what sound off switches off (SoundPrefs' mp): the surviving music, else this one
};

/// Puts the effect player TiklamaSes on soundController, with the holder "sc"
/// of five children "click", "gameover", "fisheat", "tadaa", "gold" (an AudioSource each),
/// creates the root object "music" (looping AudioSource "music" that plays when active, and
/// a MusicPlayer), and a SoundPrefs on soundController wired with mp and sc; son and soff
/// stay empty until buildSoundToggle. soundController itself is never switched off.
SoundObjects buildSoundObjects(Engine& e, ObjectRef soundController);

/// The sound objects of the scene being built or run, read back from "SoundController".
SoundObjects sceneSoundObjects(Engine& e);

/// Creates the element "soundToggle" under parentUi at where, holding the two buttons "son"
/// (picture "button_sound_on", shown while sound is on; a press turns sound off) and "soff"
/// (picture "button_sound_off", shown while sound is off; a press turns sound on), and wires
/// them into the SoundPrefs of "SoundController". Call after buildSoundObjects. Returns the element.
ObjectRef buildSoundToggle(Engine& e, ObjectRef parentUi, ui::Place where);

}  // namespace fb
