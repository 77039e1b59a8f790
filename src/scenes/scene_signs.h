#pragma once
// Scene-side signs that tell the player what the game's rules are doing: how a run ended,
// and what a stage charges to enter.
#include "level/game_controller.h"
#include "menu/menu.h"
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/ui/ui.h"

namespace fb {

/// Keeps a stage's panels clean and the game-over panel truthful. The hunger warning sits under
/// `warning`, which is hidden while the game-over, pause or tutorial panel is up (the warning's
/// own switch stays the run's). The game-over panel's `cause` line says how the run ended: a
/// catch freezes time before the hunger value is pushed over full, starving passes full while
/// time runs.
class RunEndPanel : public Component {
public:
    enum Ending { kPlaying = 0, kCaught = 1, kStarved = 2 };

    Ref<game_controller> run;  ///< the run controller
    ObjectRef warning;         ///< the holder of the hunger warning
    Ref<Label> cause;          ///< the panel's line saying how the run ended
    int ending = kPlaying;     ///< how the current run ended (Ending), kPlaying while it goes on

    /// Follows the run after its controller's frame, so the panel is right in the frame it shows.
    void frame();

    static void describe(ClassDescription<RunEndPanel>& d);
};

/// Shows the entry fee of the chosen fish's stage beside the play control, and nothing for a
/// free stage. It reads the menu's copy of the chosen fish, which is what the fee check uses.
class EntryFeeSign : public Component {
public:
    Ref<menu> shop;     ///< the menu
    ObjectRef sign;     ///< the sign: shown only when the stage charges
    Ref<Label> amount;  ///< the sign's amount
    int fee = 0;        ///< the fee shown now, 0 for none

    /// Follows the menu's chosen fish after the menu's frame.
    void frame();

    static void describe(ClassDescription<EntryFeeSign>& d);
};

}  // namespace fb
