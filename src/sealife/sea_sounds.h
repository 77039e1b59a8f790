#pragma once
// The sound effects the sea's creatures and pickups ask for. Every request goes through
// playEffect, which finds the sound-effect player on the object named "SoundController" at
// that moment and plays the effect there; nothing is cached.
namespace fb {

/// The three effects of the sea: a fish eaten, the player's fish caught, a chest opened.
enum class SeaSound { FishEat, GameOver, Gold };

/// Plays an effect through the TiklamaSes on "SoundController", if the scene has one.
void playEffect(SeaSound which);

/// How often each effect has been asked of a "SoundController" since the last reset.
int effectsPlayed(SeaSound which);
/// Sets every count of effectsPlayed back to 0.
void resetEffectCounts();

}  // namespace fb
