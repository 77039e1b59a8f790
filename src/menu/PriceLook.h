#pragma once
#include <vector>

#include "platform/ui/ui.h"

namespace fb {

/// How a price shows at a glance whether it can be paid: while the purse is short of it, its
/// amount turns red on a dark red rim and its control dims, coin or fishbone and all; with
/// enough, they look as they were built. A control that can't be pressed anyway (the play
/// control of a fish not owned) keeps its own greyed look.
struct PriceLook {
    Ref<Label> amount;                ///< the price's figures
    Ref<Button> control;              ///< the control the price is paid with
    std::vector<Ref<UiImage>> icons;  ///< the coin or fishbone beside the figures

    /// Shows the price as short of the purse, or as payable.
    void show(bool shortOf);

    static constexpr Color kShortInk = Color::hex(0xff8f85);  ///< the figures of a price too dear
    static constexpr Color kShortRim = Color::hex(0x3c0606);  ///< ... and their rim
    static constexpr float kDim = 0.5f;                       ///< the dimmed control's brightness

private:
    /// The look as built, taken before the first change.
    struct Built {
        Color ink, rim, face;
        std::vector<Color> icons;
    };
    std::vector<Built> m_built;  // empty until taken, then one
};

}  // namespace fb
