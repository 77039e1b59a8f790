#pragma once
// The three stages: which scene plays each, and which fish swim in which.
#include <array>
#include <string_view>

namespace fb::stages {

/// The scene names of stages 1 to 3.
inline constexpr std::array<std::string_view, 3> kSceneNames{"Scene1", "Scene2", "Scene3"};

/// The stage (1 to 3) the named scene plays, or 0 for a scene that is no stage.
constexpr int stageOfScene(std::string_view sceneName) {
    for (int s = 1; s <= 3; ++s)
        if (kSceneNames[std::size_t(s - 1)] == sceneName) return s;
    return 0;
}

/// The scene name of stage 1 to 3.
constexpr std::string_view sceneOfStage(int stage) { return kSceneNames.at(std::size_t(stage - 1)); }

/// The stage fish 1 to 12 swims in (fish 1 to 4 the first, 5 to 8 the second, 9 to 12 the
/// third), or 0 for a number that names no fish.
constexpr int stageOfFish(int fish) { return fish >= 1 && fish <= 12 ? (fish - 1) / 4 + 1 : 0; }

}  // namespace fb::stages
