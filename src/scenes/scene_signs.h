#pragma once
// Scene-side signs that tell the player what the game's rules are doing: how a run ended,
// what a stage charges to enter, what the coins and fishbones can pay for, which upgrades are
// owned, where the carousel ends, what the tutorial's button does, where the joystick's boost
// starts and which fish is yours.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "aquarium/aquariumController.h"
#include "level/MovementJoystick.h"
#include "level/game_controller.h"
#include "level/run_effects.h"
#include "menu/firstlogin.h"
#include "menu/menu.h"
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/render/sprite.h"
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

/// Shows the entry fee of the chosen fish's stage beside the play control, and nothing for a
/// free stage. It reads the menu's copy of the chosen fish, which is what the fee check uses,
/// and the menu's copy of the coins: while they are short of the fee, the fee is red and the
/// play control dims (a press still does what it did).
class EntryFeeSign : public Component {
public:
    Ref<menu> shop;        ///< the menu
    ObjectRef sign;        ///< the sign: shown only when the stage charges
    Ref<Label> amount;     ///< the sign's amount
    PriceLook look;        ///< the fee and the play control
    int fee = 0;           ///< the fee shown now, 0 for none
    bool shortOf = false;  ///< the coins are short of the fee

    /// Follows the menu's chosen fish and coins after the menu's frame.
    void frame();

    static void describe(ClassDescription<EntryFeeSign>& d);
};

/// Shows on a price control whether the coins or fishbones pay for it: a fish's buy control
/// (fishbones), an upgrade's and a stage badge's (coins) in the menu, a decoration's (coins) in
/// the aquarium. Every frame it reads the very copy the control's own check reads: the menu's
/// coins and fishbones, re-read each frame, or the aquarium's working copy of the coins. The
/// refusal of a press stays as it was; only the look says it.
class PriceSign : public Component {
public:
    enum Purse { kCoins = 0, kFishbones = 1 };

    Ref<menu> shop;                ///< the menu whose copies pay, or
    Ref<aquariumController> tank;  ///< the aquarium whose copy pays
    int purse = kCoins;            ///< which of them the price is in (Purse)
    int price = 0;
    PriceLook look;        ///< the price's figures and its control
    bool shortOf = false;  ///< the purse is short of the price, and the control says so

    /// What the purse holds now, as the control's check reads it (0 with no shop).
    int held() const;
    /// Follows the purse after the shop's frame.
    void frame();

    static void describe(ClassDescription<PriceSign>& d);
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

/// Draws the joystick's rim where the boost starts: a faint ring round the base, as far out as
/// the knob goes. The joystick takes its rim from its base's height when it starts; the ring,
/// a child of the base (so it follows it under the finger), takes its size from the joystick.
class JoystickRim : public Component {
public:
    Ref<MovementJoystick> joystick;  ///< the joystick whose rim this is
    float radius = 0;                ///< the ring's radius now, UI units

    /// Sizes the ring to the joystick's rim (from its first frame on, once the joystick started),
    /// faint while no finger is on the joystick.
    void frame();

    static void describe(ClassDescription<JoystickRim>& d);

    /// Where the ring runs in the rim picture, out from its middle: a share of its width.
    static constexpr float kRingShare = 240.f / 512.f;
    /// How much of the ring shows while no finger is on the joystick (all of it while one is).
    static constexpr float kRestingAlpha = 0.35f;
};

/// Marks the player's own fish: its rim, a picture of the fish's outline widened into a band,
/// drawn behind it on a child object. The fish's picture mirrors to face its way and swells at a
/// bite or a growth step; the rim follows its size and its mirroring every frame, after every
/// frame entry point (the swell's own among them), so never a frame behind. The fish's scale,
/// which the rim inherits as a child, and its collider are the run's.
class FishRim : public Component {
public:
    bool mirrored = false;  ///< the rim faces the way the fish does now

    void start();
    /// Starts the following again if it stopped (the fish was switched off and on).
    void frame();
    /// Takes the fish picture's size and facing now.
    void follow();

    static void describe(ClassDescription<FishRim>& d);

    /// The rim picture against the fish's: the same 512 × 320 with 32 more pixels on every side.
    static constexpr Vec2 kSpread{576.f / 512.f, 384.f / 320.f};

private:
    /// Follows the fish once a frame, when the frame's routines run.
    Routine following();
    std::uint64_t m_followedOn = 0;  ///< the frame it last followed on
};

}  // namespace fb
