// Every price control shows at a glance whether the purse pays for it: with one coin or
// fishbone too few its figures turn red and the control dims; with just enough it looks as
// built. The look reads the same copy of the purse the control's own check reads, and a press
// on a price too dear still changes nothing.
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "aquarium/aquariumController.h"
#include "menu/PriceLook.h"
#include "menu/menu.h"
#include "stage_test_util.h"

namespace fb::test {
namespace {

struct AffordCase {
    const char* what;  ///< the control, for the case's name
    const char* scene;
    std::vector<std::pair<std::string, int>> save;  ///< what the save holds besides the purse
    std::string purse;                              ///< the key of the coins or the fishbones
    int price;
    const char* control;  ///< the control, its figures and its coin or fishbone
    const char* amount;
    const char* icon;
    Color ink;  ///< the figures' colour as built
};

std::string key(std::string_view k) { return std::string(k); }

const std::vector<AffordCase>& cases() {
    static const std::vector<AffordCase> all{
        {"FishInFishbones",
         "Menu",
         {{key(keys::pint), 2}},
         key(keys::kilciktp),
         menu::fishPrice(2),
         "buyFish2",
         "buyFish2Price",
         "buyFish2Icon",
         Color::hex(0x3a2400)},
        {"DearestFishInFishbones",
         "Menu",
         {{key(keys::pint), 12}, {key(keys::s3i), 1}},
         key(keys::kilciktp),
         menu::fishPrice(12),
         "buyFish12",
         "buyFish12Price",
         "buyFish12Icon",
         Color::hex(0x3a2400)},
        {"EnergyUpgradeInCoins",
         "Menu",
         {{key(keys::pint), 1}},
         key(keys::scoretp),
         menu::upgradePrice(1),
         "b1e",
         "b1ePrice",
         "b1eCoin",
         Color::hex(0xffffff)},
        {"HungerUpgradeInCoins",
         "Menu",
         {{key(keys::pint), 5}, {key(keys::fishOwned(5)), 1}, {key(keys::s2i), 1}},
         key(keys::scoretp),
         menu::upgradePrice(5),
         "b5h",
         "b5hPrice",
         "b5hCoin",
         Color::hex(0xffffff)},
        {"StageBadgeFee",
         "Menu",
         {{key(keys::pint), 1}, {key(keys::s3i), 1}},
         key(keys::scoretp),
         menu::entryFee(3),
         "st3",
         "st3Fee",
         "st3Coin",
         Color::hex(0xffd54a)},
        {"EntryFeeBesidePlay",
         "Menu",
         {{key(keys::pint), 9}, {key(keys::fishOwned(9)), 1}, {key(keys::s3i), 1}},
         key(keys::scoretp),
         menu::entryFee(3),
         "playBtn",
         "entryFeeAmount",
         "entryFeeCoin",
         Color::hex(0xffd54a)},
        {"CheapestDecoration",
         "MySea",
         {},
         key(keys::scoretp),
         aquariumController::price(1),
         "btn1",
         "btn1Price",
         "btn1Coin",
         Color::hex(0xffffff)},
        {"DearestDecoration",
         "MySea",
         {},
         key(keys::scoretp),
         aquariumController::price(20),
         "btn20",
         "btn20Price",
         "btn20Coin",
         Color::hex(0xffffff)},
    };
    return all;
}

bool sameColour(Color a, Color b) {
    auto near = [](float x, float y) { return std::abs(x - y) < 0.002f; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
}

}  // namespace

class AffordTest : public StageTest, public ::testing::WithParamInterface<std::tuple<std::size_t, int>> {
protected:
    const AffordCase& c() const { return cases()[std::get<0>(GetParam())]; }
    int shortBy() const { return std::get<1>(GetParam()); }

    void SetUp() override {
        store().setInt(keys::firstlg, 1);
        for (const auto& [k, v] : c().save) store().setInt(k, v);
        store().setInt(c().purse, c().price - shortBy());
        load(c().scene);
        frames(2);
        // The decorations are sold in the aquarium's shop, ten to a page.
        if (std::string(c().scene) == "MySea") {
            e().input().queueClick(named("shopButton"));
            frames(1);
            if (!named(c().control).activeInHierarchy()) {
                e().input().queueClick(named("shopNext"));
                frames(1);
            }
        }
    }
    const Label& figures() { return *named(c().amount).get<Label>(); }
    Color face() { return named(c().control).get<UiImage>()->color; }
    Color icon() { return named(c().icon).get<UiImage>()->color; }
    /// The look of a price the purse pays: as built, the control at its full brightness.
    void expectPayable() {
        EXPECT_TRUE(sameColour(figures().color, c().ink)) << "the figures aren't as built";
        EXPECT_TRUE(sameColour(face(), Color{1, 1, 1, 1})) << "the control is dimmed";
        EXPECT_TRUE(sameColour(icon(), Color{1, 1, 1, 1})) << "the icon is dimmed";
    }
    /// The look of a price too dear: red figures on a dark red rim, the control and icon dimmed.
    void expectTooDear() {
        const Color red = PriceLook::kShortInk;
        EXPECT_TRUE(sameColour(figures().color, Color{red.r, red.g, red.b, c().ink.a}))
            << "the figures aren't red";
        EXPECT_TRUE(sameColour(figures().outline, PriceLook::kShortRim));
        EXPECT_TRUE(sameColour(face(), Color{PriceLook::kDim, PriceLook::kDim, PriceLook::kDim, 1}))
            << "the control isn't dimmed";
        EXPECT_TRUE(sameColour(icon(), Color{PriceLook::kDim, PriceLook::kDim, PriceLook::kDim, 1}))
            << "the icon isn't dimmed";
    }
};

TEST_P(AffordTest, ThePriceSaysWhetherThePursePays) {
    ASSERT_TRUE(named(c().control).activeInHierarchy());
    if (shortBy() == 0) {
        expectPayable();
        return;
    }
    expectTooDear();
    // A press on it is refused as before, and silently: nothing is paid, nothing is bought, the
    // scene stays, and the price still says why.
    const std::vector<std::string> kept = store().storedKeys();
    std::vector<int> before;
    for (const std::string& k : kept) before.push_back(store().getInt(k));
    e().input().queueClick(named(c().control));
    frames(90);
    EXPECT_EQ(e().activeScene().name, c().scene);
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(store().getInt(kept[i]), before[i]) << kept[i];
    expectTooDear();
}

INSTANTIATE_TEST_SUITE_P(Controls, AffordTest,
                         ::testing::Combine(::testing::Range(std::size_t(0), cases().size()),
                                            ::testing::Values(0, 1)),
                         [](const ::testing::TestParamInfo<AffordTest::ParamType>& info) {
                             return std::string(cases()[std::get<0>(info.param)].what) +
                                    (std::get<1>(info.param) == 0 ? "JustEnough" : "OneShort");
                         });

class PriceFollowTest : public StageTest {};

// The menu's look follows the copies the menu reads every frame: the coins a rewarded advert
// or a purchase changes show on the very next frame.
TEST_F(PriceFollowTest, TheMenuPricesFollowItsCoinsFrameByFrame) {
    store().setInt(keys::firstlg, 1);
    store().setInt(keys::pint, 1);
    store().setInt(keys::scoretp, menu::upgradePrice(1) - 1);
    load("Menu");
    frames(2);
    const Label& figures = *named("b1ePrice").get<Label>();
    ASSERT_TRUE(sameColour(figures.color, PriceLook::kShortInk));
    store().setInt(keys::scoretp, menu::upgradePrice(1));
    frames(1);
    EXPECT_TRUE(sameColour(figures.color, Color::hex(0xffffff)));
    store().setInt(keys::scoretp, menu::upgradePrice(1) - 1);
    frames(1);
    EXPECT_TRUE(sameColour(figures.color, PriceLook::kShortInk));
}

// The aquarium's purchase checks its own copy of the coins, read again every 50 frames: the
// price says what a press would do, so it changes with that copy, not with the store.
TEST_F(PriceFollowTest, TheAquariumPricesFollowTheCopyItsPurchaseChecks) {
    store().setInt(keys::scoretp, aquariumController::price(3) - 1);
    load("MySea");
    frames(2);
    const Label& figures = *named("btn3Price").get<Label>();
    ASSERT_TRUE(sameColour(figures.color, PriceLook::kShortInk));
    store().setInt(keys::scoretp, aquariumController::price(3));
    auto* tank = e().findComponent<aquariumController>();
    ASSERT_NE(tank, nullptr);
    while (tank->scoretp < aquariumController::price(3)) {
        EXPECT_TRUE(sameColour(figures.color, PriceLook::kShortInk)) << "frame " << e().frameCount();
        frames(1);
        ASSERT_LT(e().frameCount(), 200u) << "the aquarium never read the coins";
    }
    EXPECT_TRUE(sameColour(figures.color, Color::hex(0xffffff)));
}

// A bought upgrade is greyed by the menu and shows OWNED: whatever the coins, it isn't dimmed
// again on top of that.
TEST_F(PriceFollowTest, ABoughtUpgradeKeepsItsOwnLook) {
    store().setInt(keys::firstlg, 1);
    store().setInt(keys::pint, 1);
    store().setInt(keys::booster(1), 8);
    store().setInt(keys::scoretp, 0);
    load("Menu");
    frames(2);
    ASSERT_FALSE(named("b1e").get<Button>()->interactable);
    EXPECT_TRUE(sameColour(named("b1e").get<UiImage>()->color, Color{1, 1, 1, 1}));
    EXPECT_TRUE(sameColour(named("b1eCoin").get<UiImage>()->color, Color{1, 1, 1, 1}));
    EXPECT_TRUE(active("b1eOwned"));
    // The other upgrade, not bought, says the coins are short.
    EXPECT_TRUE(sameColour(named("b1hPrice").get<Label>()->color, PriceLook::kShortInk));
}

}  // namespace fb::test
