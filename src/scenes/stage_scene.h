#pragma once
// The three stage scenes: "Scene1", "Scene2" and "Scene3".
#include "platform/core/engine.h"

namespace fb {

/// Builds the stage scene of stage 1, 2 or 3.
void buildStage(Engine& e, int stage);

/// Pauses a run in play as its pause control does (the window lost the focus, the tab was hidden);
/// nothing outside a stage, while frozen, or with the game-over panel up.
void pauseRunIfPlaying(Engine& e);

/// What the game does when its desktop window loses the focus: notes it on the engine's diagnostic
/// output and pauses a run in play. The scenario runner's focus lost does the same, so a recorded session
/// replays it.
void windowLostFocus(Engine& e);

/// What a stage scene's objects are called, for scenes and tests alike.
namespace stage_names {
inline constexpr const char* kPause = "pauseButton";
inline constexpr const char* kResume = "resumeButton";
inline constexpr const char* kPauseRestart = "pauseRestartButton";
inline constexpr const char* kPauseMenu = "pauseMenuButton";
inline constexpr const char* kOverRestart = "overRestartButton";
inline constexpr const char* kOverMenu = "overMenuButton";
inline constexpr const char* kOverContinueAd = "continueAdButton";
inline constexpr const char* kOverMenuAd = "menuAdButton";
inline constexpr const char* kTutorialClose = "tutorialCloseButton";
inline constexpr const char* kResumeCount = "resumeCount";  ///< the resume beat's number
}  // namespace stage_names

}  // namespace fb
