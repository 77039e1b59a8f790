/*
 * Runs the aquarium scene: it shows the owned fish and decorations, sells decorations for coins
 * and keeps the counters on screen current. Fish, decorations, flags, buttons and prices are
 * reached by number through tables of member pointers, so one loop or one purchase routine serves
 * them all. Ownership and coins live in the saved progress, and the members are working copies.
 * Fish are restored on creation, decorations on start, and purchases write through to the progress
 * at once.
 */
#include "aquarium/aquariumController.h"

#include <array>
#include <string>

#include "progress/keys.h"

namespace fb {

namespace {

using C = aquariumController;

// Position is what ties these tables together: entry n - 1 belongs to number n in each of them. A
// change in the order of one alone would pair a fish or decoration with another's flag, button or
// price.
constexpr std::array<C::FishField, 12> kFish{&C::f1, &C::f2, &C::f3, &C::f4,  &C::f5,  &C::f6,
                                             &C::f7, &C::f8, &C::f9, &C::f10, &C::f11, &C::f12};
// Fish 1 is always owned and has no flag.
constexpr std::array<C::FlagField, 12> kFishFlags{nullptr, &C::p2i, &C::p3i, &C::p4i,  &C::p5i,  &C::p6i,
                                                  &C::p7i, &C::p8i, &C::p9i, &C::p10i, &C::p11i, &C::p12i};
constexpr std::array<C::DecorationField, 20> kDecorations{
    &C::u1,  &C::u2,  &C::u3,  &C::u4,  &C::u5,  &C::u6,  &C::u7,  &C::u8,  &C::u9,  &C::u10,
    &C::u11, &C::u12, &C::u13, &C::u14, &C::u15, &C::u16, &C::u17, &C::u18, &C::u19, &C::u20};
constexpr std::array<C::FlagField, 20> kDecorationFlags{
    &C::u1int,  &C::u2int,  &C::u3int,  &C::u4int,  &C::u5int,  &C::u6int,  &C::u7int,
    &C::u8int,  &C::u9int,  &C::u10int, &C::u11int, &C::u12int, &C::u13int, &C::u14int,
    &C::u15int, &C::u16int, &C::u17int, &C::u18int, &C::u19int, &C::u20int};
constexpr std::array<C::ButtonField, 20> kButtons{&C::btn1,  &C::btn2,  &C::btn3,  &C::btn4,  &C::btn5,
                                                  &C::btn6,  &C::btn7,  &C::btn8,  &C::btn9,  &C::btn10,
                                                  &C::btn11, &C::btn12, &C::btn13, &C::btn14, &C::btn15,
                                                  &C::btn16, &C::btn17, &C::btn18, &C::btn19, &C::btn20};
constexpr std::array<C::BuyOperation, 20> kBuy{&C::U1BUY,  &C::U2BUY,  &C::U3BUY,  &C::U4BUY,  &C::U5BUY,
                                               &C::U6BUY,  &C::U7BUY,  &C::U8BUY,  &C::U9BUY,  &C::U10BUY,
                                               &C::U11BUY, &C::U12BUY, &C::U13BUY, &C::U14BUY, &C::U15BUY,
                                               &C::U16BUY, &C::U17BUY, &C::U18BUY, &C::U19BUY, &C::U20BUY};

// Coins per decoration: by hundreds up to the tenth, then the dear ones.
constexpr std::array<int, 20> kPrice{100,   200,   300,   400,   500,   600,   700,   800,   900,   1000,
                                     11000, 12000, 13000, 14000, 15000, 20000, 25000, 40000, 50000, 75000};
// How opaque a bought decoration is: the tenth is solid, the last one lighter than the rest.
constexpr std::array<float, 20> kBoughtAlpha{0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 1.0f,
                                             0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.6f};

// Numbers start at 1, so 1 gives index 0 and 20 gives 19. Zero wraps round to a huge index, which
// the checked accessors below reject with an exception; the loops index unchecked and must stay
// within the table sizes.
std::size_t at(int n) { return std::size_t(n - 1); }

}  // namespace

C::FishField aquariumController::fishField(int n) { return kFish.at(at(n)); }
// Gives a null member pointer for fish 1, which callers must test for before using it.
C::FlagField aquariumController::fishFlagField(int n) { return kFishFlags.at(at(n)); }
C::DecorationField aquariumController::decorationField(int n) { return kDecorations.at(at(n)); }
C::FlagField aquariumController::decorationFlagField(int n) { return kDecorationFlags.at(at(n)); }
C::ButtonField aquariumController::buttonField(int n) { return kButtons.at(at(n)); }
C::BuyOperation aquariumController::buyOperation(int n) { return kBuy.at(at(n)); }
int aquariumController::price(int n) { return kPrice.at(at(n)); }
float aquariumController::boughtAlpha(int n) { return kBoughtAlpha.at(at(n)); }

void aquariumController::created() {
    kilciktp = progress::get(keys::kilciktp);
    // A label that isn't there is skipped; the value is still kept in the member.
    if (Label* l = kilcikText.get()) l->text = std::to_string(kilciktp);
    // Starts at 2 because the first entry is null, and applying a null member pointer is undefined
    // behaviour.
    for (int n = 2; n <= keys::kFishCount; ++n) this->*kFishFlags[at(n)] = progress::get(keys::fishOwned(n));
    // Only a flag of exactly 1 means the fish is owned.
    for (int n = 2; n <= keys::kFishCount; ++n)
        if (this->*kFishFlags[at(n)] == 1) (this->*kFish[at(n)]).setActive(true);
}

// The flags have to be read before the second loop, which decides by them what to show. It calls
// only the display step, so no coins are taken.
void aquariumController::start() {
    UpdateScore();
    for (int n = 1; n <= keys::kDecorationCount; ++n)
        this->*kDecorationFlags[at(n)] = progress::get(keys::decorationOwned(n));
    // Decorations bought before: their look comes back, free of charge.
    for (int n = 1; n <= keys::kDecorationCount; ++n)
        if (this->*kDecorationFlags[at(n)] == 1) showBought(n);
}

void aquariumController::frame() {
    // Every fiftieth frame is enough to pick up values changed elsewhere in the progress, without
    // reading it each frame.
    if (engine().frameCount() % 50 == 0) UpdateScore();
}

void aquariumController::UpdateScore() {
    scoretp = progress::get(keys::scoretp);
    if (Label* l = scoreText.get()) l->text = std::to_string(scoretp);
    kilciktp = progress::get(keys::kilciktp);
    if (Label* l = kilcikText.get()) l->text = std::to_string(kilciktp);
}

// The steps of one purchase, shared by all the numbered operations. With 1000 coins, decoration 3
// costs 300 and leaves 700; with 299 it returns before anything changes. Having exactly the price
// is enough.
void aquariumController::buy(int n) {
    // A reference, so that setting it below marks the member itself as owned.
    int& owned = this->*kDecorationFlags[at(n)];
    // A decoration stays bought: buying it again takes no coins and changes nothing.
    if (owned == 1 || progress::get(keys::decorationOwned(n)) == 1) return;
    int cost = kPrice[at(n)];
    if (scoretp < cost) return;
    scoretp -= cost;
    // Must come before the refresh, which reads the coins back from the progress and would
    // otherwise undo the deduction.
    progress::set(keys::scoretp, scoretp);
    UpdateScore();
    owned = 1;
    progress::set(keys::decorationOwned(n), 1);
    showBought(n);
}

void aquariumController::showBought(int n) {
    // White leaves the sprite's own colours untinted, so only the opacity changes: 0.8 for
    // decoration 1, 0.6 for decoration 20. Hiding the button afterwards takes the offer away.
    if (Sprite* s = (this->*kDecorations[at(n)]).get()) s->color = {1, 1, 1, kBoughtAlpha[at(n)]};
    (this->*kButtons[at(n)]).object().setActive(false);
}

// Each operation only fixes the number, because operations are registered by name and take no
// argument here.
void aquariumController::U1BUY() { buy(1); }
void aquariumController::U2BUY() { buy(2); }
void aquariumController::U3BUY() { buy(3); }
void aquariumController::U4BUY() { buy(4); }
void aquariumController::U5BUY() { buy(5); }
void aquariumController::U6BUY() { buy(6); }
void aquariumController::U7BUY() { buy(7); }
void aquariumController::U8BUY() { buy(8); }
void aquariumController::U9BUY() { buy(9); }
void aquariumController::U10BUY() { buy(10); }
void aquariumController::U11BUY() { buy(11); }
void aquariumController::U12BUY() { buy(12); }
void aquariumController::U13BUY() { buy(13); }
void aquariumController::U14BUY() { buy(14); }
void aquariumController::U15BUY() { buy(15); }
void aquariumController::U16BUY() { buy(16); }
void aquariumController::U17BUY() { buy(17); }
void aquariumController::U18BUY() { buy(18); }
void aquariumController::U19BUY() { buy(19); }
void aquariumController::U20BUY() { buy(20); }

// Returns at once; the routine waits and then changes the scene, so the aquarium keeps running for
// that second.
void aquariumController::PlayGame() { engine().startRoutine(object(), StartGame()); }

Routine aquariumController::StartGame() {
    co_await waitSeconds(1);
    engine().loadScene("Menu");
}

void aquariumController::describe(ClassDescription<aquariumController>& d) {
    d.field("scoretp", &C::scoretp);
    // Names are built from the same number that picks the table entry, giving p2i to p12i. Fish 1
    // is left out, as it has no flag to register.
    for (int n = 2; n <= keys::kFishCount; ++n) d.field("p" + std::to_string(n) + "i", kFishFlags[at(n)]);
    for (int n = 1; n <= keys::kDecorationCount; ++n)
        d.field("u" + std::to_string(n) + "int", kDecorationFlags[at(n)]);
    d.field("kilciktp", &C::kilciktp);
    d.op("UpdateScore", &C::UpdateScore);
    // Registers U1BUY to U20BUY in the same way, so a new decoration needs an entry in every
    // decoration table as well as a higher count.
    for (int n = 1; n <= keys::kDecorationCount; ++n) d.op("U" + std::to_string(n) + "BUY", kBuy[at(n)]);
    d.op("PlayGame", &C::PlayGame);
}

}  // namespace fb
