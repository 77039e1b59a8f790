#pragma once
// The sea life of the three stages: creature templates and their eat effects, the two
// spawners, the edge markers where creatures leave, and the creatures the scene places
// itself (the chest, the birds, the diver and the underwater crosser).
#include <array>

#include "platform/core/class_registry.h"
#include "platform/core/engine.h"
#include "scenes/stage_field.h"
#include "sealife/kinds.h"
#include "sealife/sea_creature.h"

namespace fb {

/// Adds the sea life of stage 1, 2 or 3 to the stage scene being built. Call it after the
/// stage's world (walls, player's fish, "Main Camera", "SoundController") exists: it also
/// sets which physics layers meet for its edge markers and the whale.
void buildSeaLife(Engine& e, int stage);

/// Registers every sea-life class with the tools (the scenario runner reaches their fields).
void registerSeaLifeClasses(ClassRegistry& classes);

/// What the sea life's objects are called, for scenes and tests alike.
namespace sealife_names {
inline constexpr std::string_view kLeftEdge = sea::kLeftEdgeTag;    ///< also its tag
inline constexpr std::string_view kRightEdge = sea::kRightEdgeTag;  ///< also its tag
inline constexpr std::string_view kWhaleTag = sea::kWhaleTag;
inline constexpr const char* kChest = "treasure";
inline constexpr const char* kDiver = "dalgic";
inline constexpr const char* kBird = "bird";
inline constexpr const char* kCrosser = "sualtiL";
/// The creature (its picture and template) of each size level 1 to 7 of stage 1 to 3, by the
/// kinds table; the largest fish of the open sea swims in the deep as well.
inline constexpr std::array<std::array<const char*, 7>, 3> kCreatureOfSize = [] {
    std::array<std::array<const char*, 7>, 3> out{};
    for (int stage = 1; stage <= 3; ++stage)
        for (int size = 1; size <= 7; ++size)
            out[std::size_t(stage - 1)][std::size_t(size - 1)] =
                sea::kKinds[sea::rowOf(stage, size)].name.data();
    return out;
}();
/// The eat effect of size level k (1 to 7): "efc1" … "efc7".
inline constexpr const char* kEffects[7] = {"efc1", "efc2", "efc3", "efc4", "efc5", "efc6", "efc7"};
}  // namespace sealife_names

/// The stage's playing field as the sea life sees it: creatures start outside it left and
/// right, and the edge markers stand beyond their starts.
struct SeaField : StageField {
    /// x of the markers where creatures leave: "DestL", the exit of those that come in from the left,
    /// stands on the right side; "DestR", of those from the right, on the left side.
    float fromLeftExitX, fromRightExitX;
};
/// The field of stage 1, 2 or 3.
const SeaField& seaField(int stage);

}  // namespace fb
