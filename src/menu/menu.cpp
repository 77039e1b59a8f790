/*
 * Runs the main menu's shop, fish carousel and stage start on top of the progress store. Each
 * frame refresh copies coins, fishbones, flags and the chosen fish from the store into the
 * members, repairs values out of range, and ends in showFish, which switches the carousel's
 * objects. Purchases and arrow presses write member and store together, so the next refresh does
 * not lose them. PlayGame leads through a one-second wait in StartGame to startStage, which checks
 * the fee again, settles the fish, takes the fee and loads the scene.
 */
#include "menu/menu.h"

#include <array>
#include <map>
#include <sstream>
#include <string>

#include "audio/TiklamaSes.h"
#include "platform/render/art.h"
#include "progress/keys.h"
#include "progress/stages.h"

namespace fb {

namespace {

// These tables turn a fish number n into a member pointer at index n - 1, which lets loops and the
// shop treat separately named members alike. The order of the entries is the mapping.
constexpr std::array<menu::ObjectField, 12> kOwned{&menu::p1, &menu::p2,  &menu::p3,  &menu::p4,
                                                   &menu::p5, &menu::p6,  &menu::p7,  &menu::p8,
                                                   &menu::p9, &menu::p10, &menu::p11, &menu::p12};
// Fish 1 has no locked look, so its entry is null and must not be applied to a menu; fieldNamed
// leaves it out.
constexpr std::array<menu::ObjectField, 12> kLocked{nullptr,     &menu::p2un,  &menu::p3un,  &menu::p4un,
                                                    &menu::p5un, &menu::p6un,  &menu::p7un,  &menu::p8un,
                                                    &menu::p9un, &menu::p10un, &menu::p11un, &menu::p12un};
constexpr std::array<menu::ObjectField, 12> kPanels{&menu::s1, &menu::s2,  &menu::s3,  &menu::s4,
                                                    &menu::s5, &menu::s6,  &menu::s7,  &menu::s8,
                                                    &menu::s9, &menu::s10, &menu::s11, &menu::s12};
// Ownership flags, 1 for owned and 0 for locked. Fish 1 has none: showFish and resolveFish avoid
// reading through its null entry, and the shop sells only fish 2 to 12.
constexpr std::array<int menu::*, 12> kFlags{nullptr,    &menu::p2i,  &menu::p3i,  &menu::p4i,
                                             &menu::p5i, &menu::p6i,  &menu::p7i,  &menu::p8i,
                                             &menu::p9i, &menu::p10i, &menu::p11i, &menu::p12i};
constexpr std::array<int menu::*, 12> kBooster{
    &menu::eprefs,  &menu::eprefs2, &menu::eprefs3, &menu::eprefs4,  &menu::eprefs5,  &menu::eprefs6,
    &menu::eprefs7, &menu::eprefs8, &menu::eprefs9, &menu::eprefs10, &menu::eprefs11, &menu::eprefs12};
constexpr std::array<int menu::*, 12> kHealth{
    &menu::hprefs,  &menu::hprefs2, &menu::hprefs3, &menu::hprefs4,  &menu::hprefs5,  &menu::hprefs6,
    &menu::hprefs7, &menu::hprefs8, &menu::hprefs9, &menu::hprefs10, &menu::hprefs11, &menu::hprefs12};
constexpr std::array<menu::ButtonField, 12> kBoosterButtons{
    &menu::b1e, &menu::b2e, &menu::b3e, &menu::b4e,  &menu::b5e,  &menu::b6e,
    &menu::b7e, &menu::b8e, &menu::b9e, &menu::b10e, &menu::b11e, &menu::b12e};
constexpr std::array<menu::ButtonField, 12> kHealthButtons{&menu::b1h, &menu::b2h,  &menu::b3h,  &menu::b4h,
                                                           &menu::b5h, &menu::b6h,  &menu::b7h,  &menu::b8h,
                                                           &menu::b9h, &menu::b10h, &menu::b11h, &menu::b12h};

// What the shop asks: fish in fishbones, upgrades in coins (booster and health cost the same).
constexpr std::array<int, 12> kFishPrice{0,     250,   500,   1000,  2500,  5000,
                                         10000, 20000, 30000, 40000, 75000, 100000};
constexpr std::array<int, 12> kUpgradePrice{150,  250,  500,  1000,  1250,  1500,
                                            2000, 5000, 8000, 12000, 15000, 25000};
// Indexed by the stage itself, unlike the fish tables: entry 0 only fills the place, so that stage
// 2 reads 200 and stage 3 reads 400.
constexpr std::array<int, 4> kEntryFee{0, 0, 200, 400};  // by stage

// These numbers are what the store holds. An upgrade counts as bought only when its value equals
// the bought number exactly, and refresh rewrites anything else to the other one, so changing them
// would turn upgrades already saved back to not bought.
constexpr int kBoosterBought = 8, kBoosterNot = 24;
constexpr int kHealthBought = 75, kHealthNot = 60;

// The carousel: for the fish on display and whether it is owned, what comes on and what
// goes off. Each row switches off at least its neighbours, so one step never leaves two
// fish showing.
struct FishRow {
    int fish;
    bool owned;
    // Names separated by spaces, as switchAll splits them; each must be one that fieldNamed knows.
    const char* on;
    const char* off;
};
// From fish 2 on, an owned row also switches off the fish's own locked object, so a purchase swaps
// the picture at the next refresh. Rows 10 to 12 touch nothing below fish 6: they rely on the
// choice moving one step at a time.
constexpr std::array<FishRow, 23> kFishTable{{
    {1, true, "p1 s1", "p2 p3 p4 p2un p3un p4un s2 s3 s4"},
    {2, true, "p2 s2", "p1 p3 p4 p2un p3un p4un s1 s3 s4"},
    {2, false, "p2un s2", "p1 p3 p4 p3un p4un s1 s3 s4"},
    {3, true, "p3 s3", "p1 p2 p4 p2un p3un p4un s1 s2 s4"},
    {3, false, "p3un s3", "p1 p2 p4 p2un p4un s1 s2 s4"},
    {4, true, "p4 s4", "p1 p2 p3 p5 p2un p3un p4un p5un s1 s2 s3 s5"},
    {4, false, "p4un s4", "p1 p2 p3 p4 p5 p2un p3un p5un s1 s2 s3 s5"},
    {5, true, "p5 s5", "p1 p2 p3 p4 p6 p2un p3un p4un p5un p6un s1 s2 s4 s6"},
    {5, false, "p5un s5", "p1 p2 p4 p5 p6 p2un p4un p6un s1 s2 s4 s6"},
    {6, true, "p6 s6", "p1 p2 p3 p5 p7 p2un p3un p4un p5un p6un p7un s1 s2 s4 s5 s7"},
    {6, false, "p6un s6", "p1 p2 p4 p5 p6 p7 p2un p4un p5un p7un s1 s2 s4 s5 s7"},
    {7, true, "p7 s7", "p1 p2 p3 p5 p6 p8 p2un p3un p4un p5un p6un p7un p8un s1 s2 s4 s5 s6 s8"},
    {7, false, "p7un s7", "p1 p2 p4 p5 p6 p7 p8 p2un p4un p5un p6un p8un s1 s2 s4 s5 s6 s8"},
    {8, true, "p8 s8", "p1 p2 p3 p5 p6 p7 p9 p2un p3un p4un p5un p6un p7un p8un p9un s1 s2 s4 s5 s6 s7 s9"},
    {8, false, "p8un s8", "p1 p2 p4 p5 p6 p7 p8 p9 p2un p4un p5un p6un p7un p9un s1 s2 s4 s5 s6 s7 s9"},
    {9, true, "p9 s9",
     "p1 p2 p3 p5 p6 p7 p8 p10 p11 p12 p2un p3un p4un p5un p6un p7un p8un p9un p10un p11un p12un "
     "s1 s2 s4 s5 s6 s7 s8 s10 s11 s12"},
    {9, false, "p9un s9",
     "p1 p2 p4 p5 p6 p7 p8 p9 p10 p11 p12 p2un p4un p5un p6un p7un p8un p10un p11un p12un "
     "s1 s2 s4 s5 s6 s7 s8 s10 s11 s12"},
    {10, true, "p10 s10", "p6 p7 p8 p9 p11 p12 p6un p7un p8un p9un p10un p11un p12un s6 s7 s8 s9 s11 s12"},
    {10, false, "p10un s10", "p6 p7 p8 p9 p10 p11 p12 p6un p7un p8un p9un p11un p12un s6 s7 s8 s9 s11 s12"},
    {11, true, "p11 s11", "p6 p7 p8 p9 p10 p12 p6un p7un p8un p9un p10un p11un p12un s6 s7 s8 s9 s10 s12"},
    {11, false, "p11un s11", "p6 p7 p8 p9 p10 p11 p12 p6un p7un p8un p9un p10un p12un s6 s7 s8 s9 s10 s12"},
    {12, true, "p12 s12", "p6 p7 p8 p9 p10 p11 p6un p7un p8un p9un p10un p11un p12un s6 s7 s8 s9 s10 s11"},
    {12, false, "p12un s12", "p6 p7 p8 p9 p10 p11 p12 p6un p7un p8un p9un p10un p11un s6 s7 s8 s9 s10 s11"},
}};

// The carousel's objects by the names the table uses.
menu::ObjectField fieldNamed(const std::string& name) {
    // Built on the first call and kept, because showFish looks names up on every refresh.
    static const std::map<std::string, menu::ObjectField> fields = [] {
        std::map<std::string, menu::ObjectField> m;
        for (int n = 1; n <= 12; ++n) {
            m["p" + std::to_string(n)] = kOwned[std::size_t(n - 1)];
            m["s" + std::to_string(n)] = kPanels[std::size_t(n - 1)];
            if (n > 1) m["p" + std::to_string(n) + "un"] = kLocked[std::size_t(n - 1)];
        }
        return m;
    }();
    // A name outside p1 to p12, s1 to s12 and p2un to p12un makes at throw, so a mistyped row
    // fails when it is first shown.
    return fields.at(name);
}

void switchAll(menu& m, const char* names, bool on) {
    std::istringstream in(names);
    std::string name;
    while (in >> name) (m.*fieldNamed(name)).setActive(on);
}

}  // namespace

// Fish numbers count from 1 in these lookups. Both 0 and 13 throw std::out_of_range, since 0 - 1
// becomes a huge index once converted to std::size_t.
menu::ObjectField menu::ownedField(int n) { return kOwned.at(std::size_t(n - 1)); }
// Gives a null member pointer for fish 1, which the caller must test before using it.
menu::ObjectField menu::lockedField(int n) { return kLocked.at(std::size_t(n - 1)); }
menu::ObjectField menu::panelField(int n) { return kPanels.at(std::size_t(n - 1)); }
menu::ButtonField menu::boosterButtonField(int n) { return kBoosterButtons.at(std::size_t(n - 1)); }
menu::ButtonField menu::healthButtonField(int n) { return kHealthButtons.at(std::size_t(n - 1)); }
int menu::fishPrice(int n) { return kFishPrice.at(std::size_t(n - 1)); }
int menu::upgradePrice(int n) { return kUpgradePrice.at(std::size_t(n - 1)); }
int menu::entryFee(int stage) { return kEntryFee.at(std::size_t(stage)); }
// Fish 4 pays 0, fish 5 pays 200 and fish 9 pays 400. A number outside 1 to 12 pays as stage 3,
// matching StartGame, which sends it to Play3.
int menu::feeToPlay(int fish) {
    return entryFee(fish >= 1 && fish <= 4 ? 1 : fish >= 5 && fish <= 8 ? 2 : 3);
}

// Fills in the best scores and sets the background; coins, flags and the carousel are filled by
// refresh.
void menu::start() {
    std::array<int menu::*, 3> best{&menu::highscore, &menu::highscore2, &menu::highscore3};
    std::array<Ref<Label> menu::*, 3> labels{&menu::hscoretext, &menu::hscoretext2, &menu::hscoretext3};
    for (int s = 1; s <= 3; ++s) {
        int& value = this->*best[std::size_t(s - 1)];
        value = progress::get(keys::bestScore(s));
        // Read once: the labels stay as they are while the menu runs.
        if (Label* l = (this->*labels[std::size_t(s - 1)]).get())
            l->text = "High Score : " + std::to_string(value);
    }
    BackgroundUpdate();
}

// Shows the background and the high-score object of the chosen fish's stage. refresh doesn't call
// it: it runs from start and as an op, so a change of pint alone leaves the background as it was.
void menu::BackgroundUpdate() {
    int stage = stages::stageOfFish(pint);
    // Stage 0 means the fish belongs to no stage; what is showing then stays.
    if (!stage) return;
    bg1.setActive(stage == 1);
    bg2.setActive(stage == 2);
    bg3.setActive(stage == 3);
    // hsobj may hold fewer than three objects, so both the loop and the access after it are
    // bounded by its size.
    for (std::size_t k = 0; k < 3 && k < hsobj.size(); ++k) hsobj[k].setActive(false);
    if (std::size_t(stage - 1) < hsobj.size()) hsobj[std::size_t(stage - 1)].setActive(true);
}

void menu::frame() { refresh(); }

// Reads everything from the store again, so changes made elsewhere show up here. The order
// matters: pint must be clamped and the ownership flags loaded before showFish uses them, as it
// indexes kFlags by pint.
void menu::refresh() {
    scoretp = progress::get(keys::scoretp);
    if (Label* l = scoreText.get()) l->text = std::to_string(scoretp);
    kilciktp = progress::get(keys::kilciktp);
    if (Label* l = kilcikText.get()) l->text = std::to_string(kilciktp);

    s2i = progress::get(keys::s2i);
    s3i = progress::get(keys::s3i);
    // For each of the two flags exactly one object of the pair is on. A value other than 0 or 1
    // leaves both as they were.
    for (auto [flag, open, closed] : {std::tuple{s2i, &st2, &st2un}, std::tuple{s3i, &st3, &st3un}}) {
        if (flag != 0 && flag != 1) continue;
        open->setActive(flag == 1);
        closed->setActive(flag == 0);
    }

    pint = progress::get(keys::pint);
    for (int n = 2; n <= 12; ++n) this->*kFlags[std::size_t(n - 1)] = progress::get(keys::fishOwned(n));
    // Rint and Lint step without a limit, so 0 or 13 can arrive here. The corrected number goes to
    // the store as well; otherwise the next refresh would read the same bad value again.
    if (pint < 1) {
        pint = 1;
        progress::set(keys::pint, 1);
    } else if (pint > 12) {
        pint = 12;
        progress::set(keys::pint, 12);
    }

    for (int n = 1; n <= 12; ++n) {
        this->*kBooster[std::size_t(n - 1)] = progress::get(keys::booster(n));
        this->*kHealth[std::size_t(n - 1)] = progress::get(keys::health(n));
    }
    for (int n = 1; n <= 12; ++n) {
        // A reference to the member, so the repair below reaches the menu's copy and the store
        // alike: a stored 0, for example, becomes 24. A bought upgrade only has its button
        // disabled, and nothing here enables one again.
        int& booster = this->*kBooster[std::size_t(n - 1)];
        if (booster == kBoosterBought) {
            if (Button* b = (this->*kBoosterButtons[std::size_t(n - 1)]).get()) b->interactable = false;
        } else {
            booster = kBoosterNot;
            progress::set(keys::booster(n), kBoosterNot);
        }
        int& health = this->*kHealth[std::size_t(n - 1)];
        if (health == kHealthBought) {
            if (Button* b = (this->*kHealthButtons[std::size_t(n - 1)]).get()) b->interactable = false;
        } else {
            health = kHealthNot;
            progress::set(keys::health(n), kHealthNot);
        }
    }
    showFish();
}

// Finds the one row that fits the chosen fish and its flag, switches its off list and then its on
// list, and stops. It needs pint within 1 to 12, which refresh ensures just before.
void menu::showFish() {
    // Fish 1 counts as owned without a look at kFlags, whose first entry is null.
    int flag = pint == 1 ? 1 : this->*kFlags[std::size_t(pint - 1)];
    if (flag != 0 && flag != 1) return;
    for (const FishRow& row : kFishTable) {
        if (row.fish != pint || row.owned != (flag == 1)) continue;
        switchAll(*this, row.off, false);
        switchAll(*this, row.on, true);
        // A locked fish can be looked at but not played, so the play button follows the row.
        if (Button* b = playBtn.get()) b->interactable = row.owned;
        return;
    }
}

// The step is stored at once because refresh reads pint back from the store and would otherwise
// undo it. From fish 12 this stores 13, which the next refresh brings back to 12.
void menu::Rint() { progress::set(keys::pint, ++pint); }
void menu::Lint() { progress::set(keys::pint, --pint); }

// First of two fee checks, made on the coins copied by the last refresh. Nothing is taken yet, and
// a press without enough coins has no effect.
void menu::PlayGame() {
    if (scoretp < feeToPlay(pint)) return;
    cloudAnim.setActive(true);
    // The stage's backdrop is drawn while the bubbles play, so that it is there when it loads.
    drawSceneAhead(stages::sceneOfStage(stages::stageOfFish(pint) > 0 ? stages::stageOfFish(pint) : 3));
    // The wait runs as a routine, so this press returns at once and the transition can play
    // meanwhile.
    engine().startRoutine(object(), StartGame());
}

Routine menu::StartGame() {
    co_await waitSeconds(1);
    // pint is read after the wait, so the stage follows the fish chosen at that moment, not the
    // one at the press.
    if (pint >= 1 && pint <= 4)
        Play();
    else if (pint >= 5 && pint <= 8)
        Play2();
    else
        Play3();
}

// With first 5 and entry 8, where 8 and 7 are locked and 6 is owned, the result is 6; with none
// owned it is 5. The loop ends above first, so the null flag of fish 1 is never read.
int menu::resolveFish(int first, int entry) const {
    // A fish on display that isn't owned gives way to the nearest owned one below it; the
    // first fish of a stage counts as owned.
    for (int n = entry; n > first; --n)
        if (this->*kFlags[std::size_t(n - 1)] == 1) return n;
    return first;
}

// Starts a run in the given stage and returns true, or returns false with the scene unchanged. The
// fee is taken only after the last point that can refuse, so a refused start costs nothing.
bool menu::startStage(int stage) {
    std::array<int menu::*, 3> runFishbones{&menu::kilcik, &menu::kilcik2, &menu::kilcik3};
    std::array<int menu::*, 3> runScores{&menu::scr, &menu::scr2, &menu::scr3};
    int fee = kEntryFee[std::size_t(stage)];
    if (stages::stageOfFish(pint) == stage && fee > 0) {
        // The fee is checked again as it is taken: coins spent while the transition played
        // must not take the coins below zero. Without them the run doesn't start.
        scoretp = progress::get(keys::scoretp);
        if (scoretp < fee) {
            // PlayGame switched this on; the menu stays, so it has to go off again.
            cloudAnim.setActive(false);
            return false;
        }
    }
    this->*runFishbones[std::size_t(stage - 1)] = 0;
    progress::set(keys::runFishbones(stage), 0);
    // The Play functions are ops too and can be called with a fish of another stage chosen. Then
    // no run starts and one of the three objects comes on instead: Play2 with fish 3 shows s2fish.
    if (stages::stageOfFish(pint) != stage) {
        if (stage == 1 && pint >= 5) s1fish.setActive(true);
        if (stage == 2 && (pint <= 4 || pint >= 9)) {
            s1fish.setActive(false);
            s2fish.setActive(true);
        }
        if (stage == 3 && pint <= 8) {
            s1fish.setActive(false);
            s2fish.setActive(false);
            s3fish.setActive(true);
        }
        return false;
    }
    // Four fish to a stage: stages 1, 2 and 3 begin at fish 1, 5 and 9.
    int first = (stage - 1) * 4 + 1;
    if (pint != 1) {
        pint = resolveFish(first, pint);
        // Stored before the scene loads, so that whatever reads the choice from the store then
        // gets the fish settled here.
        progress::set(keys::pint, pint);
    }
    this->*runScores[std::size_t(stage - 1)] = 0;
    progress::set(keys::runScore(stage), 0);
    if (fee > 0) {
        // Can't go below zero: with a fee due, scoretp was read from the store above and found to
        // be at least the fee.
        scoretp -= fee;
        progress::set(keys::scoretp, scoretp);
    }
    engine().loadScene(std::string(stages::sceneOfStage(stage)));
    return true;
}

void menu::Play() { startStage(1); }
void menu::Play2() { startStage(2); }
void menu::Play3() { startStage(3); }

void menu::GoToMySea() {
    drawSceneAhead("MySea");
    engine().loadScene("MySea");
}

// Sells fish n for fishbones; n must be 2 to 12, since fish 1 has no flag to refer to. With 300
// fishbones, fish 2 at 250 leaves 50, and fish 3 at 500 is refused without any change.
void menu::buyFish(int n) {
    int& owned = this->*kFlags[std::size_t(n - 1)];
    // A fish already owned is not sold twice.
    if (owned == 1) return;
    int price = kFishPrice[std::size_t(n - 1)];
    if (kilciktp < price) return;
    // Sum and flag change in the member as well as in the store, so a second press before the next
    // refresh already meets the new values.
    kilciktp -= price;
    progress::set(keys::kilciktp, kilciktp);
    owned = 1;
    progress::set(keys::fishOwned(n), 1);
    // Any fish of stage 2 or 3 opens its stage: buying fish 6 sets s2i, and the next refresh shows
    // st2 in place of st2un.
    if (stages::stageOfFish(n) == 2) {
        s2i = 1;
        progress::set(keys::s2i, 1);
    } else if (stages::stageOfFish(n) == 3) {
        s3i = 1;
        progress::set(keys::s3i, 1);
    }
    // Sound and effect come last and are optional: if either is missing, the purchase still
    // stands.
    if (TiklamaSes* sound = engine().find("SoundController").get<TiklamaSes>()) sound->TadaaBtn();
    if (ParticleEffect* effect = buy_efc.get()) effect->play();
}

// Sells fish n its booster or its health upgrade for coins, both at the same price. Whether the
// fish itself is owned is not asked here. The button is disabled by the next refresh, not by this
// function.
void menu::buyUpgrade(int n, bool booster) {
    // The index applies to the table picked by booster, and the member pointer found there is then
    // applied to this menu; value refers to that member.
    int& value = this->*(booster ? kBooster : kHealth)[std::size_t(n - 1)];
    int bought = booster ? kBoosterBought : kHealthBought;
    int notBought = booster ? kBoosterNot : kHealthNot;
    // An upgrade bought once stays bought, whatever the coins are now.
    if (value == bought || progress::get(booster ? keys::booster(n) : keys::health(n)) == bought) return;
    int price = kUpgradePrice[std::size_t(n - 1)];
    if (scoretp >= price) {
        scoretp -= price;
        progress::set(keys::scoretp, scoretp);
        value = bought;
    } else {
        // Too few coins leave the purse alone and write the not-bought number, the same one
        // refresh would put there.
        value = notBought;
    }
    progress::set(booster ? keys::booster(n) : keys::health(n), value);
}

// Ops are registered as members without arguments, so each button's purchase has a forwarder of
// its own that fixes the fish and the kind of upgrade.
void menu::P2Buy() { buyFish(2); }
void menu::P3Buy() { buyFish(3); }
void menu::P4Buy() { buyFish(4); }
void menu::P5Buy() { buyFish(5); }
void menu::P6Buy() { buyFish(6); }
void menu::P7Buy() { buyFish(7); }
void menu::P8Buy() { buyFish(8); }
void menu::P9Buy() { buyFish(9); }
void menu::P10Buy() { buyFish(10); }
void menu::P11Buy() { buyFish(11); }
void menu::P12Buy() { buyFish(12); }
void menu::p1booster() { buyUpgrade(1, true); }
void menu::p1health() { buyUpgrade(1, false); }
void menu::p2booster() { buyUpgrade(2, true); }
void menu::p2health() { buyUpgrade(2, false); }
void menu::p3booster() { buyUpgrade(3, true); }
void menu::p3health() { buyUpgrade(3, false); }
void menu::p4booster() { buyUpgrade(4, true); }
void menu::p4health() { buyUpgrade(4, false); }
void menu::p5booster() { buyUpgrade(5, true); }
void menu::p5health() { buyUpgrade(5, false); }
void menu::p6booster() { buyUpgrade(6, true); }
void menu::p6health() { buyUpgrade(6, false); }
void menu::p7booster() { buyUpgrade(7, true); }
void menu::p7health() { buyUpgrade(7, false); }
void menu::p8booster() { buyUpgrade(8, true); }
void menu::p8health() { buyUpgrade(8, false); }
void menu::p9booster() { buyUpgrade(9, true); }
void menu::p9health() { buyUpgrade(9, false); }
void menu::p10booster() { buyUpgrade(10, true); }
void menu::p10health() { buyUpgrade(10, false); }
void menu::p11booster() { buyUpgrade(11, true); }
void menu::p11health() { buyUpgrade(11, false); }
void menu::p12booster() { buyUpgrade(12, true); }
void menu::p12health() { buyUpgrade(12, false); }

// Registers the numbers and flags as fields and the button actions as ops, each under its member's
// name. The helpers that take arguments, such as buyFish and startStage, are reached only through
// their forwarders. A new forwarder needs its own entry here to be available by name.
void menu::describe(ClassDescription<menu>& d) {
    d.field("scr", &menu::scr)
        .field("scr2", &menu::scr2)
        .field("scr3", &menu::scr3)
        .field("scoretp", &menu::scoretp)
        .field("pint", &menu::pint)
        .field("p2i", &menu::p2i)
        .field("p3i", &menu::p3i)
        .field("p4i", &menu::p4i)
        .field("p5i", &menu::p5i)
        .field("p6i", &menu::p6i)
        .field("p7i", &menu::p7i)
        .field("p8i", &menu::p8i)
        .field("p9i", &menu::p9i)
        .field("p10i", &menu::p10i)
        .field("p11i", &menu::p11i)
        .field("p12i", &menu::p12i)
        .field("eprefs", &menu::eprefs)
        .field("hprefs", &menu::hprefs)
        .field("eprefs2", &menu::eprefs2)
        .field("hprefs2", &menu::hprefs2)
        .field("eprefs3", &menu::eprefs3)
        .field("hprefs3", &menu::hprefs3)
        .field("eprefs4", &menu::eprefs4)
        .field("hprefs4", &menu::hprefs4)
        .field("eprefs5", &menu::eprefs5)
        .field("hprefs5", &menu::hprefs5)
        .field("eprefs6", &menu::eprefs6)
        .field("hprefs6", &menu::hprefs6)
        .field("eprefs7", &menu::eprefs7)
        .field("hprefs7", &menu::hprefs7)
        .field("eprefs8", &menu::eprefs8)
        .field("hprefs8", &menu::hprefs8)
        .field("eprefs9", &menu::eprefs9)
        .field("hprefs9", &menu::hprefs9)
        .field("eprefs10", &menu::eprefs10)
        .field("hprefs10", &menu::hprefs10)
        .field("eprefs11", &menu::eprefs11)
        .field("hprefs11", &menu::hprefs11)
        .field("eprefs12", &menu::eprefs12)
        .field("hprefs12", &menu::hprefs12)
        .field("highscore", &menu::highscore)
        .field("highscore2", &menu::highscore2)
        .field("highscore3", &menu::highscore3)
        .field("s2i", &menu::s2i)
        .field("s3i", &menu::s3i)
        .field("kilciktp", &menu::kilciktp)
        .field("kilcik", &menu::kilcik)
        .field("kilcik2", &menu::kilcik2)
        .field("kilcik3", &menu::kilcik3)
        .op("PlayGame", &menu::PlayGame)
        .op("Play", &menu::Play)
        .op("Play2", &menu::Play2)
        .op("Play3", &menu::Play3)
        .op("Rint", &menu::Rint)
        .op("Lint", &menu::Lint)
        .op("BackgroundUpdate", &menu::BackgroundUpdate)
        .op("GoToMySea", &menu::GoToMySea)
        .op("P2Buy", &menu::P2Buy)
        .op("P3Buy", &menu::P3Buy)
        .op("P4Buy", &menu::P4Buy)
        .op("P5Buy", &menu::P5Buy)
        .op("P6Buy", &menu::P6Buy)
        .op("P7Buy", &menu::P7Buy)
        .op("P8Buy", &menu::P8Buy)
        .op("P9Buy", &menu::P9Buy)
        .op("P10Buy", &menu::P10Buy)
        .op("P11Buy", &menu::P11Buy)
        .op("P12Buy", &menu::P12Buy)
        .op("p1booster", &menu::p1booster)
        .op("p1health", &menu::p1health)
        .op("p2booster", &menu::p2booster)
        .op("p2health", &menu::p2health)
        .op("p3booster", &menu::p3booster)
        .op("p3health", &menu::p3health)
        .op("p4booster", &menu::p4booster)
        .op("p4health", &menu::p4health)
        .op("p5booster", &menu::p5booster)
        .op("p5health", &menu::p5health)
        .op("p6booster", &menu::p6booster)
        .op("p6health", &menu::p6health)
        .op("p7booster", &menu::p7booster)
        .op("p7health", &menu::p7health)
        .op("p8booster", &menu::p8booster)
        .op("p8health", &menu::p8health)
        .op("p9booster", &menu::p9booster)
        .op("p9health", &menu::p9health)
        .op("p10booster", &menu::p10booster)
        .op("p10health", &menu::p10health)
        .op("p11booster", &menu::p11booster)
        .op("p11health", &menu::p11health)
        .op("p12booster", &menu::p12booster)
        .op("p12health", &menu::p12health);
}

}  // namespace fb
