#pragma once
// Scene-side signs that tell the player what the game's rules are doing: how a run ended,
// what a stage charges to enter, which upgrades are owned, where the carousel ends and what
// the tutorial's button does.
#include <array>
#include <cstdint>
#include <string>

#include "level/game_controller.h"
#include "level/run_effects.h"
#include "menu/firstlogin.h"
#include "menu/menu.h"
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

/// Shows a bought upgrade as owned. The menu makes an upgrade's button non-interactable once
/// the upgrade is bought, and nothing makes it interactable again: then the button's coin and
/// price give way to "OWNED", as a bought decoration reads in the aquarium.
class UpgradeOwnedSign : public Component {
public:
    Ref<Button> button;   ///< the upgrade's buy button
    ObjectRef cost;       ///< the coin and price on the button
    ObjectRef owned;      ///< the button's "OWNED" caption
    bool bought = false;  ///< the button says OWNED now

    /// Follows the button after the menu's frame.
    void frame();

    static void describe(ClassDescription<UpgradeOwnedSign>& d);
};

/// Hides the carousel's arrows where they lead nowhere: the previous-fish arrow on the first
/// fish, the next-fish arrow on the last. It reads the menu's chosen fish, kept in range by
/// the menu's own frame.
class CarouselArrows : public Component {
public:
    Ref<menu> shop;     ///< the menu
    ObjectRef prev;     ///< the previous-fish arrow
    ObjectRef next;     ///< the next-fish arrow
    int lastFish = 12;  ///< the carousel's last fish

    /// Follows the chosen fish after the menu's frame.
    void frame();

    static void describe(ClassDescription<CarouselArrows>& d);
};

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

/// Says what the tutorial's button does: the next page, or on the last page leaving the
/// tutorial for the menu.
class TutorialButtonCaption : public Component {
public:
    Ref<firstlogin> guide;  ///< the tutorial
    Ref<Label> caption;     ///< the button's caption
    bool lastPage = false;  ///< the tutorial shows its last page

    /// Follows the tutorial's page after its frame and its button's press.
    void frame();

    static void describe(ClassDescription<TutorialButtonCaption>& d);

    static constexpr const char* kNext = "NEXT";       ///< caption before the last page
    static constexpr const char* kLast = "LET'S GO!";  ///< caption on the last page
};

}  // namespace fb
