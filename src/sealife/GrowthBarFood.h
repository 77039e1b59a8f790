#pragma once
#include <array>
#include <string>

#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace fb {

/// The growth bar tells what each growth unlocks: every slot of the stage shows the largest
/// creature the chosen fish may eat from that level on (dim until the fish gets there, in full
/// once its level icon is on), by the eat rule at the score the level starts at. Slots of
/// levels the fish never reaches keep their crosses. The icons' switching stays the run's.
class GrowthBarFood : public Component {
public:
    int stage = 1;                         ///< the stage whose bar this is
    std::array<ObjectRef, 7> foods;        ///< the dim picture in each slot
    std::array<ObjectRef, 7> icons;        ///< each level's icon, switched on by the run
    std::array<std::string, 7> creatures;  ///< the picture of each size of creature, 1 to 7

    /// Chooses the pictures for the fish the saved progress holds.
    void start();
    /// The size (1 to 7) of the largest creature fish may eat at a level it reaches at score, or 0.
    static int largestFood(int stage, int fish, int score);

    static void describe(ClassDescription<GrowthBarFood>& d);
};

}  // namespace fb
