#pragma once
// Plays the game's five sound effects, each through the audio source on its own object.
// Gameplay code finds it on the object named "SoundController" and calls one operation;
// the call returns at once and never fails, whether sound is on or off.
#include "platform/audio/audio.h"
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace fb {

class TiklamaSes : public Component {
public:
    Ref<AudioSource> audioData;  ///< the source played last
    ObjectRef click;             ///< UI presses
    ObjectRef gameover;          ///< the fish is caught
    ObjectRef fisheat;           ///< the fish eats a creature
    ObjectRef tadaa;             ///< a fish is bought
    ObjectRef gold;              ///< the treasure is taken

    /// Plays the click.
    void ClickBtn();
    /// Plays the game-over sound.
    void GameOverBtn();
    /// Plays the eating sound.
    void FishEatBtn();
    /// Plays the purchase fanfare.
    void TadaaBtn();
    /// Plays the gold sound.
    void GoldBtn();

    static void describe(ClassDescription<TiklamaSes>& d);

private:
    void playOn(ObjectRef holder);
};

}  // namespace fb
