// The aquarium's controller: the owned fish, the decorations and their purchase, the two
// currency labels, and the way back to the menu.
#include <string>

#include "aquarium_test_util.h"

namespace fb::test {

namespace {

// Each test seeds the store, opens the scene, calls the controller by method name or directly,
// then compares four places that must agree: the stored values, the controller's own fields, the
// label texts and the scene objects. Seeding has to come before open() or load(), because the
// controller takes its values from the store as it is created and started, and later looks again
// only at its periodic refresh. The table of decorations drives the parameterized suites, while
// single tests cover odd flag values, timing and reopening.
struct Decoration {
    int n;
    int price;
    float alpha;  // of the bought look
};

// Every decoration, its price in coins and how opaque it is once bought.
const Decoration kDecorations[] = {
    {1, 100, 0.8f},    {2, 200, 0.8f},    {3, 300, 0.8f},    {4, 400, 0.8f},    {5, 500, 0.8f},
    {6, 600, 0.8f},    {7, 700, 0.8f},    {8, 800, 0.8f},    {9, 900, 0.8f},    {10, 1000, 1.0f},
    {11, 11000, 0.8f}, {12, 12000, 0.8f}, {13, 13000, 0.8f}, {14, 14000, 0.8f}, {15, 15000, 0.8f},
    {16, 20000, 0.8f}, {17, 25000, 0.8f}, {18, 40000, 0.8f}, {19, 50000, 0.8f}, {20, 75000, 0.6f},
};

// Turns a table row into the test's suffix, so number 7 runs as "u7". GoogleTest needs these
// suffixes to be unique, which holds because no number occurs twice in the table.
std::string name(const ::testing::TestParamInfo<Decoration>& info) {
    return "u" + std::to_string(info.param.n);
}

}  // namespace

class ControllerTest : public AquariumTest {
protected:
    // Needs a loaded scene, since the object is looked up by name and its sprite is dereferenced
    // straight away.
    Sprite& decoration(int n) { return *named("u" + std::to_string(n)).get<Sprite>(); }
    bool buttonShown(int n) { return active("btn" + std::to_string(n)); }
    // decorationFlagField(n) yields a pointer to member, applied here to the live controller. The
    // result is the controller's own copy of the flag, which is checked apart from the stored one.
    int flag(int n) { return controller().*aquariumController::decorationFlagField(n); }
    // Builds the method's name from the number, so 7 calls U7BUY.
    void buy(int n) { call("aquariumController", "U" + std::to_string(n) + "BUY", &controller()); }
    // Demands a flag of exactly 0, so it doesn't suit a decoration whose stored flag is some other
    // unowned value such as 2. The number is streamed into each message because callers run this
    // in loops.
    void expectNotBought(int n) {
        EXPECT_EQ(store().getInt(keys::decorationOwned(n)), 0) << n;
        EXPECT_EQ(flag(n), 0) << n;
        EXPECT_FLOAT_EQ(decoration(n).color.a, 0.25f) << n;
        EXPECT_TRUE(buttonShown(n)) << n;
    }
    // Compares the whole colour, not just the alpha: a bought decoration must be untinted white at
    // its own opacity.
    void expectBought(int n, float alpha) {
        EXPECT_EQ(store().getInt(keys::decorationOwned(n)), 1) << n;
        EXPECT_EQ(flag(n), 1) << n;
        EXPECT_EQ(decoration(n).color, (Color{1, 1, 1, alpha})) << n;
        EXPECT_FALSE(buttonShown(n)) << n;
    }
};

// Adds a table row to the shared helpers, so each TEST_P below runs once for each of the 20
// decorations.
class PurchaseTest : public ControllerTest, public ::testing::WithParamInterface<Decoration> {};

TEST_P(PurchaseTest, ExactlyThePriceBuysItAndLeavesNoCoins) {
    const Decoration& d = GetParam();
    store().setInt(keys::scoretp, d.price);
    open();
    EXPECT_EQ(text("scoreText"), std::to_string(d.price));
    buy(d.n);
    EXPECT_EQ(store().getInt(keys::scoretp), 0);
    EXPECT_EQ(controller().scoretp, 0);
    EXPECT_EQ(text("scoreText"), "0");  // at once, not at the next refresh
    expectBought(d.n, d.alpha);
    // The other 19 must stay untouched, which catches a purchase that writes a neighbour's key,
    // flag or sprite.
    for (int other = 1; other <= 20; ++other)
        if (other != d.n) expectNotBought(other);
}

TEST_P(PurchaseTest, OneCoinShortChangesNothing) {
    const Decoration& d = GetParam();
    // One below the boundary: decoration 1 costs 100, so it is tried with 99 coins.
    store().setInt(keys::scoretp, d.price - 1);
    open();
    buy(d.n);
    // Lets a frame pass, so a change that arrives late would be seen too.
    frames(1);
    EXPECT_EQ(store().getInt(keys::scoretp), d.price - 1);
    EXPECT_EQ(controller().scoretp, d.price - 1);
    EXPECT_EQ(text("scoreText"), std::to_string(d.price - 1));
    expectNotBought(d.n);
}

INSTANTIATE_TEST_SUITE_P(Decorations, PurchaseTest, ::testing::ValuesIn(kDecorations), name);

// After the first purchase 1000 - 200 leaves 800, still enough for another at 200. The second call
// must therefore be refused for ownership, not for lack of coins; a repeated charge would leave
// 600.
TEST_F(ControllerTest, ABoughtDecorationIsNotSoldAgain) {
    store().setInt(keys::scoretp, 1000);
    open();
    buy(2);
    EXPECT_EQ(store().getInt(keys::scoretp), 800);
    buy(2);
    EXPECT_EQ(store().getInt(keys::scoretp), 800);
    EXPECT_EQ(text("scoreText"), "800");
    expectBought(2, 0.8f);
}

// Here ownership comes from the store at opening rather than from a purchase in the same session.
TEST_F(ControllerTest, ADecorationOwnedBeforeTakesNoCoinsWhenBoughtAgain) {
    store().setInt(keys::decorationOwned(5), 1);
    store().setInt(keys::scoretp, 5000);
    open();
    buy(5);
    frames(1);
    EXPECT_EQ(store().getInt(keys::scoretp), 5000);
    EXPECT_EQ(controller().scoretp, 5000);
    EXPECT_EQ(text("scoreText"), "5000");
    expectBought(5, 0.8f);
}

TEST_F(ControllerTest, OwnedDecorationsLookBoughtAtStartForFree) {
    store().setInt(keys::decorationOwned(1), 1);
    store().setInt(keys::decorationOwned(20), 1);
    open();
    expectBought(1, 0.8f);
    expectBought(20, 0.6f);
    for (int n = 2; n <= 19; ++n) expectNotBought(n);
    EXPECT_EQ(store().getInt(keys::scoretp), 0);
    EXPECT_EQ(text("scoreText"), "0");
}

// GoogleTest ties an instantiation to one fixture name, so this suite has its own INSTANTIATE line
// over the same table.
class OwnedAtStartTest : public ControllerTest, public ::testing::WithParamInterface<Decoration> {};

TEST_P(OwnedAtStartTest, EachShowsItsOwnAlphaAndLosesItsButton) {
    const Decoration& d = GetParam();
    store().setInt(keys::decorationOwned(d.n), 1);
    // A total that matches no price and must survive opening unchanged. Charging for decoration 1,
    // for instance, would leave 23.
    store().setInt(keys::scoretp, 123);
    open();
    expectBought(d.n, d.alpha);
    for (int other = 1; other <= 20; ++other)
        if (other != d.n) expectNotBought(other);
    EXPECT_EQ(store().getInt(keys::scoretp), 123);
}

INSTANTIATE_TEST_SUITE_P(Decorations, OwnedAtStartTest, ::testing::ValuesIn(kDecorations), name);

TEST_F(ControllerTest, ADecorationFlagOtherThanOneIsNotOwned) {
    store().setInt(keys::decorationOwned(4), 2);
    store().setInt(keys::decorationOwned(9), -1);
    open();
    // The odd value is kept as read, yet the look and the button follow only a flag equal to 1.
    EXPECT_EQ(flag(4), 2);
    EXPECT_FLOAT_EQ(decoration(4).color.a, 0.25f);
    EXPECT_TRUE(buttonShown(4));
    EXPECT_FLOAT_EQ(decoration(9).color.a, 0.25f);
    EXPECT_TRUE(buttonShown(9));
}

TEST_F(ControllerTest, OnlyFishFlaggedExactlyOneAreShown) {
    store().setInt(keys::fishOwned(3), 2);
    store().setInt(keys::fishOwned(4), 1);
    store().setInt(keys::fishOwned(7), -1);
    store().setInt(keys::fishOwned(8), 1);
    store().setInt(keys::fishOwned(12), 1);
    load();
    // The fish are shown as the controller comes into being, before the first frame.
    for (int n = 1; n <= 12; ++n) {
        // Fish 1 is expected although its flag isn't set here, so it shows without being bought.
        // Fish 3 and 7 hold 2 and -1 and stay hidden.
        bool shown = n == 1 || n == 4 || n == 8 || n == 12;
        EXPECT_EQ(active("f" + std::to_string(n)), shown) << n;
    }
    EXPECT_EQ(controller().p3i, 2);
    EXPECT_EQ(controller().p7i, -1);
    frames(1);
    EXPECT_TRUE(active("f1"));
}

TEST_F(ControllerTest, FishbonesShowWhenCreatedAndCoinsWhenTheSceneStarts) {
    store().setInt(keys::kilciktp, 42);
    store().setInt(keys::scoretp, 900);
    // load() stops short of the first frame, which separates the two stages: 900 coins are already
    // stored while their label still reads 0.
    load();
    EXPECT_EQ(text("kilcikText"), "42");
    EXPECT_EQ(text("scoreText"), "0");
    frames(1);
    EXPECT_EQ(text("scoreText"), "900");
    EXPECT_EQ(controller().scoretp, 900);
    EXPECT_EQ(controller().kilciktp, 42);
}

TEST_F(ControllerTest, LabelsCatchUpWithCoinsEarnedElsewhereEveryFiftyFrames) {
    store().setInt(keys::scoretp, 10);
    store().setInt(keys::kilciktp, 1);
    open();
    while (e().frameCount() % 50 != 0) frames(1);
    // Set just after a multiple of 50, so the next refresh is a full 50 frames away. Decoration 7
    // costs 700: the stored 777 would cover it, but the 10 coins last read don't.
    store().setInt(keys::scoretp, 777);
    store().setInt(keys::kilciktp, 55);
    // Until the next refresh, purchases count the coins last read.
    controller().U7BUY();
    EXPECT_EQ(store().getInt(keys::scoretp), 777);
    EXPECT_EQ(store().getInt(keys::decorationOwned(7)), 0);
    frames(49);
    EXPECT_EQ(text("scoreText"), "10");
    EXPECT_EQ(text("kilcikText"), "1");
    frames(1);
    EXPECT_EQ(e().frameCount() % 50, 0u);
    EXPECT_EQ(text("scoreText"), "777");
    EXPECT_EQ(text("kilcikText"), "55");
    // The same call now succeeds, because the refresh has brought in 777, and 777 - 700 leaves 77.
    controller().U7BUY();
    EXPECT_EQ(store().getInt(keys::scoretp), 77);
    EXPECT_EQ(store().getInt(keys::decorationOwned(7)), 1);
}

TEST_F(ControllerTest, PlayGameGoesToTheMenuAfterOneSecond) {
    open();
    call("aquariumController", "PlayGame", &controller());
    // At 60 frames a second, 59 frames fall just short of the wait and two more carry it past,
    // without fixing the exact frame of the change.
    frames(59);
    EXPECT_EQ(e().activeScene().name, "MySea");
    frames(2);
    EXPECT_EQ(e().activeScene().name, "Menu");
}

TEST_F(ControllerTest, PlayGameWaitsInGameTime) {
    open();
    controller().PlayGame();
    // Stops game time before any of the wait has run. The 120 frames that follow must not count,
    // so the full second is still due once the scale is back at 1.
    e().setTimeScale(0);
    frames(120);
    EXPECT_EQ(e().activeScene().name, "MySea");
    e().setTimeScale(1);
    frames(59);
    EXPECT_EQ(e().activeScene().name, "MySea");
    frames(2);
    EXPECT_EQ(e().activeScene().name, "Menu");
}

TEST_F(ControllerTest, ReopeningShowsTheSameAndKeepsTheCoins) {
    store().setInt(keys::scoretp, 2500);
    store().setInt(keys::fishOwned(6), 1);
    open();
    buy(10);
    buy(3);
    // 2500 - 1000 - 300 leaves 1200. After the trip through the menu, the same total and looks
    // have to come back from the store.
    EXPECT_EQ(store().getInt(keys::scoretp), 1200);
    ASSERT_TRUE(e().loadSceneNow("Menu"));
    frames(1);
    open();
    expectBought(10, 1.0f);
    expectBought(3, 0.8f);
    EXPECT_TRUE(active("f6"));
    EXPECT_EQ(store().getInt(keys::scoretp), 1200);
    EXPECT_EQ(text("scoreText"), "1200");
}

}  // namespace fb::test
