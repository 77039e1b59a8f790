// The menu scene: carousel, stages, entry fees, the shop and the first-launch tutorial.
#include "menu/menu.h"

#include "fixture/case_name.h"
#include "menu/firstlogin.h"
#include "stage_test_util.h"

namespace fb::test {

// Runs the menu in the headless game. A test writes the saved progress, opens the scene, which
// also runs its first frame, then calls the menu's methods or queues clicks, and checks the store
// and what is shown. The menu works from copies of the saved values that it reads every frame, so
// a value stored after opening needs one more frame before the menu shows it or checks a price
// against it. What the menu reads at its start has to be stored before the scene is opened.
class MenuTest : public StageTest {
protected:
    /// Opens the menu with the tutorial already seen (unless told otherwise) and runs a frame.
    void open(bool tutorialSeen = true) {
        // This has to come before the load: without the key the menu comes up with the tutorial
        // open and its own controls hidden, as the fresh-save test expects.
        if (tutorialSeen) store().setInt(keys::firstlg, 1);
        load("Menu");
        frames(1);
    }
    // Looked up again on each call, since a scene change replaces the component. The result is
    // dereferenced unchecked, so call this only while the Menu scene is loaded.
    menu& m() { return *e().findComponent<menu>(); }
    bool interactable(const std::string& name) { return named(name).get<Button>()->interactable; }
    std::string text(const std::string& name) { return named(name).get<Label>()->text; }
    // Writes 1 because the flag's exact value matters: with 7 the menu shows a fish neither as
    // owned nor as locked.
    void own(int fish) { store().setInt(keys::fishOwned(fish), 1); }
    /// What a control shows now: the texts of its shown labels, in creation order, with "(coin)"
    /// for a shown coin picture.
    std::string shows(const std::string& name) {
        ObjectRef control = named(name);
        std::string out;
        for (ObjectRef r : e().objects()) {
            // An object hidden by a parent counts as hidden too, so a control that isn't on screen
            // yields an empty string.
            if (!r.activeInHierarchy()) continue;
            // A bought upgrade's OWNED sits on its button (beside it in the tree, so it isn't greyed).
            bool under = r.name() == name + "Owned";
            // Climbs from the object itself to the root and stops at the control, so the control's
            // own label counts as well as those of its descendants at any depth. An object already
            // accepted by its name skips the climb.
            for (ObjectRef p = r; p && !under; p = p.parent()) under = p == control;
            if (!under) continue;
            std::string part;
            if (const UiImage* i = r.get<UiImage>(); i && i->picture == pictureId("icon_coin"))
                part = "(coin)";
            // A label on the same object replaces the coin mark. A label with an empty text adds
            // nothing, not even a space, so an upgrade priced at 150 reads "(coin) 150".
            if (const Label* l = r.get<Label>()) part = l->text;
            if (!part.empty()) out += (out.empty() ? "" : " ") + part;
        }
        return out;
    }
};

TEST_F(MenuTest, FreshSaveFirstFrame) {
    open(false);
    // The save was empty, and a missing key reads as 0, so the 1 here and the 24 and 60 below were
    // written by the menu as it started.
    EXPECT_EQ(store().getInt(keys::pint), 1);
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(store().getInt(keys::booster(n)), 24) << n;
        EXPECT_EQ(store().getInt(keys::health(n)), 60) << n;
    }
    EXPECT_EQ(text("scoreText"), "0");
    EXPECT_EQ(text("kilcikText"), "0");
    EXPECT_TRUE(active("st2un"));
    EXPECT_FALSE(active("st2"));
    EXPECT_TRUE(active("st3un"));
    for (const char* l : {"hscoretext", "hscoretext2", "hscoretext3"}) EXPECT_EQ(text(l), "High Score : 0");
    // The tutorial is open: page 0, background and turtles shown, the menu's controls hidden.
    EXPECT_TRUE(active("tt"));
    EXPECT_TRUE(active("ttobject0"));
    EXPECT_TRUE(active("tt_bg"));
    EXPECT_TRUE(active("turtle0"));
    EXPECT_FALSE(active("button_set"));
}

TEST_F(MenuTest, CarouselStopsAtBothEnds) {
    open();
    // Steps left from fish 1. The step itself has no lower limit: it stores 0 at once, and the
    // menu's next frame brings the value back into 1 to 12.
    m().Lint();
    EXPECT_EQ(store().getInt(keys::pint), 0);  // for at most one frame
    frames(1);
    EXPECT_EQ(store().getInt(keys::pint), 1);
    store().setInt(keys::pint, 12);
    frames(1);
    m().Rint();
    EXPECT_EQ(store().getInt(keys::pint), 13);
    frames(1);
    EXPECT_EQ(store().getInt(keys::pint), 12);
    // A value far outside the range also ends at 1, so the correction is a clamp and not just the
    // undoing of one step.
    store().setInt(keys::pint, -40);
    frames(1);
    EXPECT_EQ(store().getInt(keys::pint), 1);
}

struct ShowCase {
    int fish;
    bool owned;
};

class FishTableTest : public MenuTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(FishTableTest, ShowsOneFishOwnedOrLockedWithItsPanel) {
    const ShowCase& c = GetParam();
    // Fish 1 is playable without a flag, so its owned case stores nothing.
    if (c.owned && c.fish > 1) own(c.fish);
    open();
    // Arrive from a neighbour, as the carousel does.
    int from = c.fish == 12 ? 11 : c.fish + 1;
    store().setInt(keys::pint, from);
    frames(1);
    store().setInt(keys::pint, c.fish);
    frames(1);
    std::string n = std::to_string(c.fish);
    EXPECT_EQ(active("p" + n), c.owned);
    if (c.fish > 1) {
        EXPECT_EQ(active("p" + n + "un"), !c.owned);
    }
    EXPECT_TRUE(active("s" + n));
    EXPECT_EQ(interactable("playBtn"), c.owned);
    // The fish left behind must lose its picture, whether owned or locked, and its panel. It was
    // shown for a whole frame first, so these checks need the menu to have switched it off.
    std::string f = std::to_string(from);
    EXPECT_FALSE(active("p" + f));
    EXPECT_FALSE(active("p" + f + "un"));
    EXPECT_FALSE(active("s" + f));
}

INSTANTIATE_TEST_SUITE_P(Fish, FishTableTest,
                         ::testing::Values(ShowCase{1, true}, ShowCase{2, true}, ShowCase{2, false},
                                           ShowCase{4, false}, ShowCase{5, true}, ShowCase{5, false},
                                           ShowCase{8, true}, ShowCase{9, false}, ShowCase{10, true},
                                           ShowCase{12, false}, ShowCase{12, true}),
                         [](const ::testing::TestParamInfo<ShowCase>& i) {
                             return "fish" + std::to_string(i.param.fish) +
                                    (i.param.owned ? "_owned" : "_not_owned");
                         });

TEST_F(MenuTest, OddOwnershipFlagChangesNothing) {
    store().setInt(keys::fishOwned(3), 7);
    open();
    // The menu opened on fish 1. Moving to a fish whose flag is neither 0 nor 1 switches no
    // picture on or off, which is why p1 is still there below.
    store().setInt(keys::pint, 3);
    frames(1);
    EXPECT_FALSE(active("p3"));
    EXPECT_FALSE(active("p3un"));
    EXPECT_TRUE(active("p1"));  // left as it was
}

struct FeeCase {
    int fish;
    int coins;
    bool starts;
    // Empty where the start is refused; the test then expects the Menu scene instead.
    std::string scene;
    int coinsAfter;
};

class EntryFeeTest : public MenuTest, public ::testing::WithParamInterface<FeeCase> {};

TEST_P(EntryFeeTest, PlayGameChecksTheFeeAndStartsOneSecondLater) {
    const FeeCase& c = GetParam();
    own(c.fish > 1 ? c.fish : 2);
    store().setInt(keys::scoretp, c.coins);
    store().setInt(keys::pint, c.fish);
    // Four fish to a stage, by integer division: fish 4 gives 3 / 4 + 1 = 1, fish 7 gives 6 / 4 +
    // 1 = 2 and fish 12 gives 11 / 4 + 1 = 3.
    int stage = (c.fish - 1) / 4 + 1;
    // Leftovers of an earlier run, set to values other than 0 so that clearing them can be told
    // from leaving them alone. A start clears both; a refused one keeps the score.
    store().setInt(keys::runScore(stage), 77);
    store().setInt(keys::runFishbones(stage), 5);
    open();
    m().PlayGame();
    // Read before any frame has run: the press itself checks the fee and switches the transition
    // on.
    EXPECT_EQ(active("cloudAnim"), c.starts);
    // At 1/60 s a frame, 59 frames are just under a second and the two that follow take it just
    // past, which pins the delay from both sides.
    frames(59);
    EXPECT_EQ(e().activeScene().name, "Menu");  // not before a second has passed
    frames(2);
    EXPECT_EQ(e().activeScene().name, c.starts ? c.scene : "Menu");
    // The fee leaves the purse once: fish 6 with 950 coins pays 200 and keeps 750, while fish 7
    // with 199 is refused and keeps them all.
    EXPECT_EQ(store().getInt(keys::scoretp), c.coinsAfter);
    if (c.starts) {
        EXPECT_EQ(store().getInt(keys::runScore(stage)), 0);
        EXPECT_EQ(store().getInt(keys::runFishbones(stage)), 0);
    } else {
        EXPECT_EQ(store().getInt(keys::runScore(stage)), 77);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fees, EntryFeeTest,
    ::testing::Values(FeeCase{3, 0, true, "Scene1", 0}, FeeCase{7, 199, false, "", 199},
                      FeeCase{7, 200, true, "Scene2", 0}, FeeCase{6, 950, true, "Scene2", 750},
                      FeeCase{10, 399, false, "", 399}, FeeCase{10, 400, true, "Scene3", 0},
                      FeeCase{12, 1000, true, "Scene3", 600}),
    [](const ::testing::TestParamInfo<FeeCase>& i) {
        return "fish" + std::to_string(i.param.fish) + "_with_" + std::to_string(i.param.coins) + "_coins";
    });

TEST_F(MenuTest, FeeIsCheckedAgainWhenTheStageTakesIt) {
    own(6);
    // Enough for the stage 2 fee of 200 when play is pressed, so the transition starts.
    store().setInt(keys::scoretp, 250);
    store().setInt(keys::pint, 6);
    open();
    m().PlayGame();
    frames(10);
    store().setInt(keys::scoretp, 150);  // spent during the transition
    // With the 10 frames before, 70 have passed, more than the second the transition takes. The
    // second check finds 150 coins against a fee of 200, so the menu stays, nothing is taken and
    // the transition is switched off again.
    frames(60);
    EXPECT_EQ(e().activeScene().name, "Menu");
    EXPECT_EQ(store().getInt(keys::scoretp), 150);
    EXPECT_FALSE(active("cloudAnim"));
}

struct ResolveCase {
    int shown;
    std::vector<int> owned;
    int played;
};

class FishResolutionTest : public MenuTest, public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(FishResolutionTest, LockedFishGivesWayToTheNearestOwnedBelow) {
    const ResolveCase& c = GetParam();
    for (int f : c.owned) own(f);
    // Covers the dearest fee, 400, so a lack of coins can't be what decides a case.
    store().setInt(keys::scoretp, 1000);
    store().setInt(keys::pint, c.shown);
    open();
    int stage = (c.shown - 1) / 4 + 1;
    if (stage == 1)
        m().Play();
    else if (stage == 2)
        m().Play2();
    else
        m().Play3();
    // The choice is stored by the call itself, before a frame runs. The search goes down from the
    // fish shown and stays within its stage: 8 with only 6 owned passes over 7 and gives 6. With
    // none owned it ends at the stage's first fish, which needs no flag, so 6 gives 5.
    EXPECT_EQ(store().getInt(keys::pint), c.played);
    // One frame is enough here: these stage methods load the scene without the one-second
    // transition that PlayGame runs first.
    frames(1);
    EXPECT_EQ(e().activeScene().name, "Scene" + std::to_string(stage));
}

// "shown4_owning3": the fish the menu shows and the fish owned.
std::string resolveName(const ResolveCase& c) {
    std::string name = "shown" + std::to_string(c.shown) + (c.owned.empty() ? "_owning_none" : "_owning");
    // Each fish adds its number and an underscore, so 11 and 12 give "shown12_owning11_12" once
    // the last underscore is dropped. With no fish owned the loop adds nothing and the name ends
    // in "none".
    for (int f : c.owned) name += std::to_string(f) + "_";
    if (name.back() == '_') name.pop_back();
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, FishResolutionTest,
                         ::testing::Values(ResolveCase{1, {}, 1}, ResolveCase{2, {}, 1},
                                           ResolveCase{2, {2}, 2}, ResolveCase{3, {2}, 2},
                                           ResolveCase{4, {2}, 2}, ResolveCase{4, {3}, 3},
                                           ResolveCase{4, {4}, 4}, ResolveCase{5, {}, 5},
                                           ResolveCase{6, {5}, 5}, ResolveCase{6, {}, 5},
                                           ResolveCase{8, {6}, 6}, ResolveCase{9, {}, 9},
                                           ResolveCase{11, {10}, 10}, ResolveCase{12, {11, 12}, 12}),
                         [](const ::testing::TestParamInfo<ResolveCase>& i) { return resolveName(i.param); });

struct HintCase {
    int stageOp;
    int fish;
    std::vector<std::string> shown, hidden;
};

class StageHintTest : public MenuTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(StageHintTest, StageWithAFishOfAnotherSeaShowsAHint) {
    const HintCase& c = GetParam();
    // More than any stage's fee, so a refusal comes from the fish and not from the purse.
    store().setInt(keys::scoretp, 1000);
    store().setInt(keys::pint, c.fish);
    store().setInt(keys::runFishbones(c.stageOp), 9);
    open();
    // Switched on by hand so that the cases with a hidden list prove something: stage 2 has to
    // switch off the hint of stage 1, and stage 3 those of both others.
    named("s1fish").setActive(true);
    named("s2fish").setActive(true);
    if (c.stageOp == 1)
        m().Play();
    else if (c.stageOp == 2)
        m().Play2();
    else
        m().Play3();
    for (const auto& s : c.shown) EXPECT_TRUE(active(s)) << s;
    for (const auto& s : c.hidden) EXPECT_FALSE(active(s)) << s;
    EXPECT_EQ(store().getInt(keys::runFishbones(c.stageOp)), 0);  // cleared all the same
    EXPECT_EQ(store().getInt(keys::scoretp), 1000);
    // A stage that accepts its fish is loaded within one frame of the same call, so still being in
    // the menu after one means no load was under way.
    frames(1);
    EXPECT_EQ(e().activeScene().name, "Menu");
}

INSTANTIATE_TEST_SUITE_P(Hints, StageHintTest,
                         ::testing::Values(HintCase{1, 5, {"s1fish"}, {}},
                                           HintCase{2, 3, {"s2fish"}, {"s1fish"}},
                                           HintCase{2, 9, {"s2fish"}, {"s1fish"}},
                                           HintCase{3, 3, {"s3fish"}, {"s1fish", "s2fish"}}),
                         [](const ::testing::TestParamInfo<HintCase>& i) {
                             return "stage" + std::to_string(i.param.stageOp) + "_fish" +
                                    std::to_string(i.param.fish);
                         });

struct FishBuyCase {
    int fish;
    int price;
    const char* stageFlag;  // nullptr: none
};

class FishShopTest : public MenuTest, public ::testing::WithParamInterface<FishBuyCase> {};

TEST_P(FishShopTest, SellsAtItsPriceNotBelow) {
    const FishBuyCase& c = GetParam();
    // Indexed by the fish's number. Fish 1 isn't sold and there is no fish 0, so both places are
    // null and a case has to use a fish from 2 to 12.
    static constexpr void (menu::*kBuy[13])() = {
        nullptr,      nullptr,      &menu::P2Buy, &menu::P3Buy,  &menu::P4Buy,  &menu::P5Buy, &menu::P6Buy,
        &menu::P7Buy, &menu::P8Buy, &menu::P9Buy, &menu::P10Buy, &menu::P11Buy, &menu::P12Buy};
    store().setInt(keys::kilciktp, c.price - 1);
    open();
    (m().*kBuy[c.fish])();
    EXPECT_EQ(store().getInt(keys::kilciktp), c.price - 1);
    EXPECT_EQ(store().getInt(keys::fishOwned(c.fish)), 0);
    store().setInt(keys::kilciktp, c.price);
    // The purchase checks the menu's copy of the fishbones, so the new amount has to be read in
    // before the method is called.
    frames(1);
    // Taken after the refused purchase, so the comparison below counts just the one effect of the
    // purchase that succeeds.
    int plays = named("buy_efc").get<ParticleEffect>()->timesPlayed;
    (m().*kBuy[c.fish])();
    EXPECT_EQ(store().getInt(keys::kilciktp), 0);
    EXPECT_EQ(store().getInt(keys::fishOwned(c.fish)), 1);
    EXPECT_EQ(named("buy_efc").get<ParticleEffect>()->timesPlayed, plays + 1);
    // The null test comes first, so no string is built from a null flag. Each case checks both
    // keys: fish 5 sets s2i and leaves s3i at 0, fish 9 the reverse, and fish 2 to 4 set neither.
    EXPECT_EQ(store().getInt(keys::s2i), c.stageFlag && std::string(c.stageFlag) == "s2i" ? 1 : 0);
    EXPECT_EQ(store().getInt(keys::s3i), c.stageFlag && std::string(c.stageFlag) == "s3i" ? 1 : 0);
    // Owned now: a second purchase takes nothing.
    store().setInt(keys::kilciktp, c.price * 2);
    // Twice the price would pay for the fish again, so an unchanged purse shows that ownership is
    // what stops the second purchase.
    frames(1);
    (m().*kBuy[c.fish])();
    EXPECT_EQ(store().getInt(keys::kilciktp), c.price * 2);
}

INSTANTIATE_TEST_SUITE_P(Prices, FishShopTest,
                         ::testing::Values(FishBuyCase{2, 250, nullptr}, FishBuyCase{3, 500, nullptr},
                                           FishBuyCase{4, 1000, nullptr}, FishBuyCase{5, 2500, "s2i"},
                                           FishBuyCase{6, 5000, "s2i"}, FishBuyCase{7, 10000, "s2i"},
                                           FishBuyCase{8, 20000, "s2i"}, FishBuyCase{9, 30000, "s3i"},
                                           FishBuyCase{10, 40000, "s3i"}, FishBuyCase{11, 75000, "s3i"},
                                           FishBuyCase{12, 100000, "s3i"}),
                         [](const ::testing::TestParamInfo<FishBuyCase>& i) {
                             return "fish" + std::to_string(i.param.fish);
                         });

TEST_F(MenuTest, BuyingAStageFishUnlocksItsSeaOnTheNextFrame) {
    // Exactly the price of fish 5, the cheapest fish that opens stage 2.
    store().setInt(keys::kilciktp, 2500);
    store().setInt(keys::pint, 5);
    open();
    EXPECT_FALSE(interactable("playBtn"));
    m().P5Buy();
    // The purchase changes the saved values; the stage badge, the fish's picture and the play
    // button follow them on this frame.
    frames(1);
    EXPECT_TRUE(active("st2"));
    EXPECT_FALSE(active("st2un"));
    EXPECT_TRUE(active("p5"));
    EXPECT_TRUE(interactable("playBtn"));
}

struct UpgradeCase {
    int fish;
    // Charged for the booster and again for the health, which cost the same.
    int price;
};

class UpgradeTest : public MenuTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(UpgradeTest, BoosterAndHealthAtTheirPriceNotBelow) {
    const UpgradeCase& c = GetParam();
    using Op = void (menu::*)();
    // Each pair holds the booster's method first and the health's second. They are called
    // directly, so the fish needs to be neither owned nor the one on show.
    static const std::map<int, std::pair<Op, Op>> ops = {
        {1, {&menu::p1booster, &menu::p1health}},    {2, {&menu::p2booster, &menu::p2health}},
        {3, {&menu::p3booster, &menu::p3health}},    {4, {&menu::p4booster, &menu::p4health}},
        {5, {&menu::p5booster, &menu::p5health}},    {6, {&menu::p6booster, &menu::p6health}},
        {7, {&menu::p7booster, &menu::p7health}},    {8, {&menu::p8booster, &menu::p8health}},
        {9, {&menu::p9booster, &menu::p9health}},    {10, {&menu::p10booster, &menu::p10health}},
        {11, {&menu::p11booster, &menu::p11health}}, {12, {&menu::p12booster, &menu::p12health}}};
    auto [booster, health] = ops.at(c.fish);
    std::string n = std::to_string(c.fish);
    store().setInt(keys::scoretp, c.price - 1);
    open();
    (m().*booster)();
    EXPECT_EQ(store().getInt(keys::booster(c.fish)), 24);
    EXPECT_EQ(store().getInt(keys::scoretp), c.price - 1);
    // Pays for both upgrades with nothing over.
    store().setInt(keys::scoretp, c.price * 2);
    frames(1);
    (m().*booster)();
    EXPECT_EQ(store().getInt(keys::booster(c.fish)), 8);
    EXPECT_EQ(store().getInt(keys::scoretp), c.price);
    (m().*health)();
    // No frame ran between the two purchases, so the second has to work with what the first left.
    // For fish 1 the purse goes from 300 to 150 to 0.
    EXPECT_EQ(store().getInt(keys::health(c.fish)), 75);
    EXPECT_EQ(store().getInt(keys::scoretp), 0);
    frames(1);
    EXPECT_FALSE(interactable("b" + n + "e"));
    EXPECT_FALSE(interactable("b" + n + "h"));
    // Bought stays bought, even pressed again with no coins.
    (m().*booster)();
    (m().*health)();
    // A repeated press on a bought upgrade neither charges nor puts back the unbought 24 and 60,
    // even with an empty purse.
    EXPECT_EQ(store().getInt(keys::booster(c.fish)), 8);
    EXPECT_EQ(store().getInt(keys::health(c.fish)), 75);
}

INSTANTIATE_TEST_SUITE_P(Prices, UpgradeTest,
                         ::testing::Values(UpgradeCase{1, 150}, UpgradeCase{2, 250}, UpgradeCase{3, 500},
                                           UpgradeCase{4, 1000}, UpgradeCase{5, 1250}, UpgradeCase{6, 1500},
                                           UpgradeCase{7, 2000}, UpgradeCase{8, 5000}, UpgradeCase{9, 8000},
                                           UpgradeCase{10, 12000}, UpgradeCase{11, 15000},
                                           UpgradeCase{12, 25000}),
                         [](const ::testing::TestParamInfo<UpgradeCase>& i) {
                             return "fish" + std::to_string(i.param.fish);
                         });

TEST_F(MenuTest, StrayUpgradeValuesFallBackAndBoughtOnesDisableTheirButton) {
    // A booster is 24 unbought and 8 bought; 5 is neither, so the menu puts it back to 24 as it
    // opens. The health of 75 below is a bought value and is kept.
    store().setInt(keys::booster(3), 5);
    store().setInt(keys::health(7), 75);
    open();
    EXPECT_EQ(store().getInt(keys::booster(3)), 24);
    EXPECT_EQ(store().getInt(keys::health(7)), 75);
    // The two upgrades of a fish are judged apart: the bought health disables its own button and
    // leaves the booster's alone.
    EXPECT_FALSE(interactable("b7h"));
    EXPECT_TRUE(interactable("b7e"));
}

struct UpgradeLookCase {
    int fish;
    bool boosterBought, healthBought;
};

class UpgradeLookTest : public MenuTest, public ::testing::WithParamInterface<UpgradeLookCase> {};

// A bought upgrade's button is grey; its price would read as "too dear", so it says OWNED.
TEST_P(UpgradeLookTest, ABoughtUpgradeSaysOwnedInPlaceOfItsPrice) {
    const UpgradeLookCase& c = GetParam();
    std::string n = std::to_string(c.fish), price = std::to_string(menu::upgradePrice(c.fish));
    store().setInt(keys::booster(c.fish), c.boosterBought ? 8 : 24);
    store().setInt(keys::health(c.fish), c.healthBought ? 75 : 60);
    // The fish has to be the one on display, because shows() passes over whatever isn't active on
    // screen.
    store().setInt(keys::pint, c.fish);
    if (c.fish > 1) own(c.fish);
    open();
    EXPECT_EQ(shows("b" + n + "e"), c.boosterBought ? "OWNED" : "(coin) " + price);
    EXPECT_EQ(shows("b" + n + "h"), c.healthBought ? "OWNED" : "(coin) " + price);
    // Bought in the menu: owned from the frame after the press.
    store().setInt(keys::scoretp, 2 * menu::upgradePrice(c.fish));
    // Lets the menu read the coins, enough for both upgrades, before the clicks arrive.
    frames(1);
    e().input().queueClick(named("b" + n + "e"));
    e().input().queueClick(named("b" + n + "h"));
    frames(1);
    frames(1);
    EXPECT_EQ(shows("b" + n + "e"), "OWNED");
    EXPECT_EQ(shows("b" + n + "h"), "OWNED");
}

INSTANTIATE_TEST_SUITE_P(States, UpgradeLookTest,
                         ::testing::Values(UpgradeLookCase{1, false, false}, UpgradeLookCase{1, true, false},
                                           UpgradeLookCase{6, false, true}, UpgradeLookCase{12, true, true}),
                         [](const ::testing::TestParamInfo<UpgradeLookCase>& info) {
                             // Gives "Fish1NoneBought", "Fish6HealthBought" or
                             // "Fish12BoosterHealthBought", so each case has a name of its own.
                             const UpgradeLookCase& c = info.param;
                             return "Fish" + std::to_string(c.fish) + (c.boosterBought ? "Booster" : "") +
                                    (c.healthBought ? "Health" : "") +
                                    (c.boosterBought || c.healthBought ? "Bought" : "NoneBought");
                         });

struct ArrowCase {
    int fish;
    bool prevShown, nextShown;
};

class CarouselArrowTest : public MenuTest, public ::testing::WithParamInterface<ArrowCase> {};

// An arrow that would step past either end of the carousel is not there to press.
TEST_P(CarouselArrowTest, EachArrowShowsOnlyWhereItLeadsSomewhere) {
    const ArrowCase& c = GetParam();
    // Opens on a fish at the opposite end, so the arrows have to change on the way. Fish 1 is
    // reached from 12, where the previous arrow shows and the next one doesn't.
    store().setInt(keys::pint, c.fish == 1 ? 12 : 1);
    open();
    store().setInt(keys::pint, c.fish);
    frames(1);
    EXPECT_EQ(named("prevButton").activeInHierarchy(), c.prevShown);
    EXPECT_EQ(named("nextButton").activeInHierarchy(), c.nextShown);
}

INSTANTIATE_TEST_SUITE_P(Fish, CarouselArrowTest,
                         ::testing::Values(ArrowCase{1, false, true}, ArrowCase{2, true, true},
                                           ArrowCase{11, true, true}, ArrowCase{12, true, false}),
                         [](const ::testing::TestParamInfo<ArrowCase>& info) {
                             return "Fish" + std::to_string(info.param.fish);
                         });

TEST_F(MenuTest, SteppingToTheEndsHidesTheArrowThatLeadsNowhere) {
    store().setInt(keys::pint, 2);
    open();
    e().input().queueClick(named("prevButton"));
    frames(1);
    // The menu's own copy already has the new fish in the frame that took the click, and the arrow
    // is hidden in that same frame.
    EXPECT_EQ(m().pint, 1);
    EXPECT_FALSE(named("prevButton").activeInHierarchy());
    e().input().queueClick(named("nextButton"));
    frames(1);
    EXPECT_TRUE(named("prevButton").activeInHierarchy());
}

TEST_F(MenuTest, HighScoreLabelsStayAsTheyWereAtStart) {
    store().setInt(keys::highscore2, 480);
    open();
    EXPECT_EQ(text("hscoretext2"), "High Score : 480");
    // Unlike the coins, the best score is put into its label when the scene starts, so ten frames
    // with a new value in the store leave the text alone.
    store().setInt(keys::highscore2, 9000);
    frames(10);
    EXPECT_EQ(text("hscoretext2"), "High Score : 480");
}

TEST_F(MenuTest, SteppingFollowsTheSeaBackdropAndBestScore) {
    // The last fish of stage 1, so a single step to fish 5 crosses into stage 2. Fish 5 isn't
    // owned here: backdrop and best score go by the fish shown.
    store().setInt(keys::pint, 4);
    open();
    EXPECT_TRUE(active("bg1"));
    e().input().queueClick(named("nextButton"));
    frames(1);
    EXPECT_TRUE(active("bg2"));
    EXPECT_FALSE(active("bg1"));
    EXPECT_TRUE(active("hs2"));
    EXPECT_FALSE(active("hs1"));
}

struct FeeSignCase {
    int fish;
    const char* amount;  // nullptr: no fee shown
};

class FeeSignTest : public MenuTest, public ::testing::WithParamInterface<FeeSignCase> {};

TEST_P(FeeSignTest, PlayShowsTheFeeThatPlayingTakes) {
    const FeeSignCase& c = GetParam();
    if (c.fish > 1) own(c.fish);
    store().setInt(keys::scoretp, 1000);
    // Arrive from a fish of a sea with another price.
    store().setInt(keys::pint, c.fish <= 4 ? 9 : 1);
    open();
    store().setInt(keys::pint, c.fish);
    // The sign has to change in this frame: fish 1 to 4 come from fish 9 and its fee of 400, the
    // others from fish 1, which pays none.
    frames(1);
    ObjectRef sign = named("entryFee");
    EXPECT_EQ(sign.activeInHierarchy(), c.amount != nullptr);
    if (c.amount) {
        EXPECT_EQ(text("entryFeeAmount"), c.amount);
    }
    // What the sign says is what playing takes.
    m().PlayGame();
    // One frame more than the second PlayGame waits before it loads the stage.
    frames(61);
    // Stops the test here if the stage didn't start, since the purse below would then say nothing
    // about the fee.
    ASSERT_EQ(e().activeScene().name, "Scene" + std::to_string((c.fish - 1) / 4 + 1));
    // Ties the figure on the sign to the coins really taken: "400" for fish 9 leaves 600, and no
    // sign leaves the full 1000.
    EXPECT_EQ(store().getInt(keys::scoretp), 1000 - (c.amount ? std::stoi(c.amount) : 0));
}

INSTANTIATE_TEST_SUITE_P(Fish, FeeSignTest,
                         ::testing::Values(FeeSignCase{1, nullptr}, FeeSignCase{4, nullptr},
                                           FeeSignCase{5, "200"}, FeeSignCase{8, "200"},
                                           FeeSignCase{9, "400"}, FeeSignCase{12, "400"}),
                         [](const ::testing::TestParamInfo<FeeSignCase>& info) {
                             return "Fish" + std::to_string(info.param.fish);
                         });

TEST_F(MenuTest, AquariumControlLoadsMySea) {
    open();
    e().input().queueClick(named("mySeaButton"));
    // The aquarium opens within the frame of the click, with no transition to wait for.
    frames(1);
    EXPECT_EQ(e().activeScene().name, "MySea");
}

class TutorialTest : public MenuTest, public ::testing::WithParamInterface<int> {};

TEST_P(TutorialTest, EachPressShowsTheNextPageAndTheLastClosesIt) {
    int pages = GetParam();
    open(false);
    firstlogin& f = *e().findComponent<firstlogin>();
    // Cuts the list NextTT steps through. The full tutorial has five pages, so a larger number
    // would add entries with no page behind them.
    f.ttobject.resize(std::size_t(pages));  // the same tutorial with fewer pages
    // All presses but the last turn a page: with 3 pages two presses go through here and the third
    // closes the tutorial below. With 1 page the loop is skipped and the first press closes it.
    for (int p = 1; p < pages; ++p) {
        f.NextTT();
        EXPECT_TRUE(f.ttobject[std::size_t(p)].activeSelf());
        EXPECT_FALSE(f.ttobject[std::size_t(p - 1)].activeSelf());
        EXPECT_TRUE(active("tt"));
    }
    f.NextTT();
    EXPECT_FALSE(active("tt"));
    EXPECT_FALSE(active("tt_bg"));
    EXPECT_TRUE(active("button_set"));
    EXPECT_FALSE(active("turtle1"));
    EXPECT_EQ(store().getInt(keys::firstlg), 1);
}

INSTANTIATE_TEST_SUITE_P(Pages, TutorialTest, ::testing::Values(1, 3, 5),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "page" + std::to_string(i.param);
                         });

// The button that closes the tutorial says so on the last page.
TEST_F(MenuTest, TheTutorialButtonSaysNextUntilTheLastPage) {
    open(false);
    // One caption for each of pages 0 to 4; the text is read before the press that leaves the
    // page.
    const char* captions[] = {"NEXT", "NEXT", "NEXT", "NEXT", "LET'S GO!"};
    for (int page = 0; page < 5; ++page) {
        ASSERT_TRUE(active("ttobject" + std::to_string(page)));
        EXPECT_EQ(shows("ttNextButton"), captions[page]) << page;
        e().input().queueClick(named("ttNextButton"));
        frames(1);
    }
    EXPECT_FALSE(active("tt"));
    EXPECT_TRUE(active("button_set"));
}

TEST_F(MenuTest, LeavingAfterOnePressShowsNoTutorialNextTime) {
    open(false);
    e().findComponent<firstlogin>()->NextTT();
    // Uses load() because open() would by default mark the tutorial as seen itself. Here the mark
    // has to come from the one press, made with four pages still unread.
    load("Menu");
    frames(1);
    EXPECT_FALSE(active("tt"));
    EXPECT_TRUE(active("button_set"));
}

TEST_F(MenuTest, LeavingBeforeAnyPressOpensItAgainOnPageZero) {
    open(false);
    // Goes away to a stage without a press, so nothing has marked the tutorial as seen and the
    // menu starts it afresh on return.
    load("Scene1");
    frames(1);
    load("Menu");
    frames(1);
    EXPECT_TRUE(active("tt"));
    EXPECT_TRUE(active("ttobject0"));
}

}  // namespace fb::test
