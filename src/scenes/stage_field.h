#pragma once
// The playing field of each stage, the one place it is written: the stage's world (its water,
// walls and camera bounds) and its sea life (where creatures start and leave) are both built on it.
#include <array>
#include <cstddef>

namespace fb {

/// Where a stage's play happens, in world units: the field's sides, its floor and its surface.
struct StageField {
    float minX, maxX, minY, maxY;
};

/// The fields of stages 1, 2 and 3: the reef, the open sea and the deep, which goes further down.
inline constexpr std::array<StageField, 3> kStageFields{{
    {-25.5f, 41, -26, 28},
    {-47, 81, -30, 48},
    {-47, 81, -42, 49},
}};

/// The field of stage 1, 2 or 3.
constexpr const StageField& stageField(int stage) { return kStageFields.at(std::size_t(stage - 1)); }

}  // namespace fb
