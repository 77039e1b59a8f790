#pragma once
#include <cstdint>

#include "level/game_controller.h"
#include "level/run_effects.h"
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/ui/ui.h"

namespace fb {

/// Keeps a stage's panels clean and the game-over panel truthful. The hunger warning sits under
/// `warning`, which is hidden while the game-over, pause or tutorial panel is up (the warning's
/// own switch stays the run's). The game-over panel's `cause` line says how the run ended: a
/// catch freezes time before the hunger value is pushed over full, starving passes full while
/// time runs. A catch recorded in the same frame names the catcher.
class RunEndPanel : public Component {
public:
    enum Ending { kPlaying = 0, kCaught = 1, kStarved = 2 };

    Ref<game_controller> run;   ///< the run controller
    ObjectRef warning;          ///< the holder of the hunger warning
    Ref<Label> cause;           ///< the panel's line saying how the run ended
    int ending = kPlaying;      ///< how the current run ended (Ending), kPlaying while it goes on
    int caughtBy = 0;           ///< what caught the fish in this ending (fx::Catcher), 0 when unknown
    std::uint64_t endedOn = 0;  ///< the frame the ending was told

    /// Follows the run after its controller's frame, so the panel is right in the frame it shows.
    void frame();
    /// The catch that ended the current run, or nullptr when it wasn't a recorded catch.
    const CatchRecord* endingCatch() const;
    /// The cause line of a catch by catcher (fx::Catcher).
    static const char* caughtLine(int catcher);

    static void describe(ClassDescription<RunEndPanel>& d);

private:
    Ref<CatchRecord> m_catch;  ///< the record of the catch that ended the run, when there was one
};

}  // namespace fb
