/*
 * Runs a stage's hunger and energy values, its panels and the growth of the chosen fish. start
 * loads the saved choice and upgrades, which frame needs to know how fast both values rise. Each
 * frame adds to them, and on one frame in 25 refresh first copies the stored scores, clamps the
 * values, shows panels and lets grow act on the copies. Scores live in the progress store and the
 * fields here are copies, so code that ends a run reads the store again before it judges a best
 * score. Numbered fields are reached through tables of member pointers.
 */
#include "level/game_controller.h"

#include <algorithm>
#include <array>
#include <string>

#include "ads/AdsInterstitial.h"
#include "ads/AdsReward.h"
#include "level/run_effects.h"
#include "progress/keys.h"
#include "progress/stages.h"

namespace fb {

namespace {

using GC = game_controller;
using ObjectField = ObjectRef GC::*;
using IntField = int GC::*;

// Fish n is entry n - 1 here and in the companion, booster, health, activation and growth tables,
// so all of them must keep the same order.
constexpr std::array<ObjectField, 12> kFish{&GC::p1, &GC::p2, &GC::p3, &GC::p4,  &GC::p5,  &GC::p6,
                                            &GC::p7, &GC::p8, &GC::p9, &GC::p10, &GC::p11, &GC::p12};
// Indexed by stage - 1, then level - 1: level 3 of stage 2 is [1][2], which is lv3_.
constexpr std::array<std::array<ObjectField, 7>, 3> kLevels{{
    {&GC::lv1, &GC::lv2, &GC::lv3, &GC::lv4, &GC::lv5, &GC::lv6, &GC::lv7},
    {&GC::lv1_, &GC::lv2_, &GC::lv3_, &GC::lv4_, &GC::lv5_, &GC::lv6_, &GC::lv7_},
    {&GC::lv1_3, &GC::lv2_3, &GC::lv3_3, &GC::lv4_3, &GC::lv5_3, &GC::lv6_3, &GC::lv7_3},
}};
constexpr std::array<ObjectField, 12> kCompanions{&GC::c1, &GC::c2, &GC::c3, &GC::c4,  &GC::c5,  &GC::c6,
                                                  &GC::c7, &GC::c8, &GC::c9, &GC::c10, &GC::c11, &GC::c12};
constexpr std::array<ObjectField, 4> kCancel{&GC::cancel1, &GC::cancel2, &GC::cancel3, &GC::cancel4};
constexpr std::array<IntField, 12> kBooster{&GC::eprefs,  &GC::eprefs2,  &GC::eprefs3,  &GC::eprefs4,
                                            &GC::eprefs5, &GC::eprefs6,  &GC::eprefs7,  &GC::eprefs8,
                                            &GC::eprefs9, &GC::eprefs10, &GC::eprefs11, &GC::eprefs12};
constexpr std::array<IntField, 12> kHealth{&GC::hprefs,  &GC::hprefs2,  &GC::hprefs3,  &GC::hprefs4,
                                           &GC::hprefs5, &GC::hprefs6,  &GC::hprefs7,  &GC::hprefs8,
                                           &GC::hprefs9, &GC::hprefs10, &GC::hprefs11, &GC::hprefs12};
constexpr std::array<IntField, 3> kScoreCopy{&GC::scr, &GC::scr2, &GC::scr3};
constexpr std::array<IntField, 3> kFishboneCopy{&GC::kilcik, &GC::kilcik2, &GC::kilcik3};
constexpr std::array<IntField, 3> kBest{&GC::highscore, &GC::highscore2, &GC::highscore3};

// Which objects each fish switches on and off at the start of a run, left to right.
struct Switch {
    ObjectField object;
    bool on;
};
// start applies row fish - 1. An object that a row doesn't name keeps the state the scene gave it:
// fish 1's row says nothing of p4. The table is built on the first call and kept, so the returned
// reference stays valid.
const std::array<std::vector<Switch>, 12>& activationTable() {
    static const std::array<std::vector<Switch>, 12> table{{
        {{&GC::p1, true},
         {&GC::p2, false},
         {&GC::p3, false},
         {&GC::c1, true},
         {&GC::c2, false},
         {&GC::c3, false},
         {&GC::cancel1, true},
         {&GC::cancel2, true},
         {&GC::cancel3, true},
         {&GC::cancel4, true}},
        {{&GC::p1, false},
         {&GC::p2, true},
         {&GC::p3, false},
         {&GC::c1, false},
         {&GC::c2, true},
         {&GC::c3, false},
         {&GC::cancel2, true},
         {&GC::cancel3, true},
         {&GC::cancel4, true}},
        {{&GC::p1, false},
         {&GC::p2, false},
         {&GC::p3, true},
         {&GC::c1, false},
         {&GC::c2, false},
         {&GC::c3, true},
         {&GC::cancel3, true},
         {&GC::cancel4, true}},
        {{&GC::p1, false},
         {&GC::p2, false},
         {&GC::p3, false},
         {&GC::p4, true},
         {&GC::c1, false},
         {&GC::c2, false},
         {&GC::c4, true},
         {&GC::cancel4, true}},
        {{&GC::p5, true},
         {&GC::p2, false},
         {&GC::p3, false},
         {&GC::c5, true},
         {&GC::c2, false},
         {&GC::c3, false},
         {&GC::cancel1, true},
         {&GC::cancel2, true},
         {&GC::cancel3, true},
         {&GC::cancel4, true}},
        {{&GC::p1, false},
         {&GC::p6, true},
         {&GC::p3, false},
         {&GC::c1, false},
         {&GC::c6, true},
         {&GC::c3, false},
         {&GC::cancel2, true},
         {&GC::cancel3, true},
         {&GC::cancel4, true}},
        {{&GC::p1, false},
         {&GC::p2, false},
         {&GC::p7, true},
         {&GC::c1, false},
         {&GC::c2, false},
         {&GC::c7, true},
         {&GC::cancel3, true},
         {&GC::cancel4, true}},
        {{&GC::p1, false},
         {&GC::p2, false},
         {&GC::p3, false},
         {&GC::p8, true},
         {&GC::c1, false},
         {&GC::c2, false},
         {&GC::c8, true},
         {&GC::cancel4, true}},
        {{&GC::p1, false},
         {&GC::p2, false},
         {&GC::p3, false},
         {&GC::p9, true},
         {&GC::c1, false},
         {&GC::c2, false},
         {&GC::c9, true},
         {&GC::cancel1, true},
         {&GC::cancel2, true},
         {&GC::cancel3, true},
         {&GC::cancel4, true}},
        {{&GC::p1, false},
         {&GC::p10, true},
         {&GC::p3, false},
         {&GC::c1, false},
         {&GC::c10, true},
         {&GC::c3, false},
         {&GC::cancel2, true},
         {&GC::cancel3, true},
         {&GC::cancel4, true}},
        {{&GC::p1, false},
         {&GC::p2, false},
         {&GC::p11, true},
         {&GC::c1, false},
         {&GC::c2, false},
         {&GC::c11, true},
         {&GC::cancel3, true},
         {&GC::cancel4, true}},
        {{&GC::p1, false},
         {&GC::p2, false},
         {&GC::p3, false},
         {&GC::p12, true},
         {&GC::c1, false},
         {&GC::c2, false},
         {&GC::c12, true},
         {&GC::cancel4, true}},
    }};
    return table;
}

// How each fish grows with its stage's run score: the level it starts at (0: none to switch
// on) and two growth steps, each a score threshold, the level object it reaches and the
// fish's new scale. The creatures' eat rule uses the same thresholds.
struct GrowthStep {
    int threshold;
    int level;
    float scale;
};
struct GrowthRow {
    int startLevel;
    GrowthStep first, second;
};
// In each row the first threshold must be the lower, since grow stops at the first step not
// reached. Fish 2 starts at level 2, goes to level 3 and scale 0.58 at 50 points, and to level 4
// and scale 0.67 at 100.
constexpr std::array<GrowthRow, 12> kGrowth{{
    {0, {10, 2, 0.9f}, {50, 3, 1.1f}},
    {2, {50, 3, 0.58f}, {100, 4, 0.67f}},
    {3, {100, 4, 0.41f}, {200, 5, 0.48f}},
    {4, {200, 5, 0.23f}, {300, 6, 0.26f}},
    {0, {60, 2, 0.28f}, {250, 3, 0.32f}},
    {2, {250, 3, 0.25f}, {500, 4, 0.3f}},
    {3, {500, 4, 0.28f}, {1000, 5, 0.33f}},
    {4, {1000, 5, 0.35f}, {2000, 6, 0.4f}},
    {0, {250, 2, 0.28f}, {600, 3, 0.32f}},
    {2, {600, 3, 0.27f}, {1200, 4, 0.32f}},
    {3, {1200, 4, 0.28f}, {2500, 5, 0.33f}},
    {4, {2500, 5, 0.37f}, {5000, 6, 0.43f}},
}};

// Where the level marker sits for levels 1 to 6 of each stage, in UI units.
constexpr std::array<std::array<float, 6>, 3> kMarkerX{{
    {-340, -276, -187, -81, 40, 160},
    {-340, -266, -171, -71, 36, 160},
    {-340, -266, -171, -71, 36, 160},
}};
constexpr float kMarkerY = -152;
// Counted in frames, so its length varies with the frame rate: 0.5 s at 50 frames a second, about
// 0.42 s at 60.
constexpr int kRefreshInterval = 25;

// The saved choice can lie outside the tables, as when no fish was chosen; code that indexes them
// by it without at() or a clamp asks this first.
bool validFish(int fish) { return fish >= 1 && fish <= 12; }

}  // namespace

// A number outside 1 to 12 throws std::out_of_range: 0 becomes the largest std::size_t after the
// subtraction, and at() refuses it.
game_controller::ObjectField game_controller::fishField(int n) { return kFish.at(std::size_t(n - 1)); }
game_controller::ObjectField game_controller::companionField(int n) {
    return kCompanions.at(std::size_t(n - 1));
}
game_controller::ObjectField game_controller::levelField(int stage, int k) {
    return kLevels.at(std::size_t(stage - 1)).at(std::size_t(k - 1));
}
game_controller::ObjectField game_controller::cancelField(int k) { return kCancel.at(std::size_t(k - 1)); }
// Clamps the fish number instead of throwing, and reports a missing start level as level 1. Fish 1
// gives levels 1, 2 and 3 from 0, 10 and 50 points; fish 4 gives 4, 5 and 6 from 0, 200 and 300.
std::array<game_controller::LevelFrom, 3> game_controller::growthLevels(int fish) {
    const GrowthRow& row = kGrowth.at(std::size_t(std::clamp(fish, 1, 12) - 1));
    return {{{row.startLevel ? row.startLevel : 1, 0},
             {row.first.level, row.first.threshold},
             {row.second.level, row.second.threshold}}};
}

Vec2 game_controller::markerSlot(int stage, int level) {
    return {kMarkerX.at(std::size_t(stage - 1)).at(std::size_t(level - 1)), kMarkerY};
}

// Seconds the energy value takes from 0 to full, as frame adds dt divided by this. Any stored
// number but 8 counts as 24, the slower fill.
int game_controller::boosterOf(int fish) const {
    if (!validFish(fish)) return 24;
    int v = this->*kBooster[std::size_t(fish - 1)];
    // A fresh or damaged save can hold anything here; the bar must never divide by it.
    return v == 8 ? 8 : 24;
}

// Seconds the hunger value takes from 0 to 1, so 75 gives the fish a quarter more time than 60.
// Any other stored number counts as 60.
int game_controller::healthOf(int fish) const {
    if (!validFish(fish)) return 60;
    int v = this->*kHealth[std::size_t(fish - 1)];
    return v == 75 ? 75 : 60;
}

void game_controller::start() {
    scene = engine().activeScene();
    pint = progress::get(keys::pint);
    for (int s = 1; s <= 3; ++s) this->*kBest[std::size_t(s - 1)] = progress::get(keys::bestScore(s));
    for (int f = 1; f <= 12; ++f) {
        this->*kBooster[std::size_t(f - 1)] = progress::get(keys::booster(f));
        this->*kHealth[std::size_t(f - 1)] = progress::get(keys::health(f));
    }

    sint = progress::get(keys::sint);
    if (sint == 0)
        sc.setActive(true);
    else if (sint == 1)
        sc.setActive(false);

    if (validFish(pint))
        for (const Switch& s : activationTable()[std::size_t(pint - 1)]) (this->*s.object).setActive(s.on);

    ttgame = progress::get(keys::ttgame);
    // Time stops only when there is an object to show. TutorialFinish stores 1, so later starts
    // skip this, and sets time going again.
    if (ttgame == 0 && ttobj) {
        ttobj.setActive(true);
        engine().setTimeScale(0);
    }
}

void game_controller::recordBestScore(int stage) {
    // The score as stored now, not the copy of the last refresh: a fish that eats and dies
    // within the same half second keeps every point it made.
    int& copy = this->*kScoreCopy[std::size_t(stage - 1)];
    copy = progress::get(keys::runScore(stage));
    int& best = this->*kBest[std::size_t(stage - 1)];
    // The best score compared here is the copy start loaded. With a best of 100, a run of 120
    // replaces both the copy and the stored best, while a run of 100 writes nothing.
    if (copy > best) {
        best = copy;
        progress::set(keys::bestScore(stage), best);
    }
}

void game_controller::Pause() { engine().setTimeScale(0); }
void game_controller::Contunie() { engine().setTimeScale(1); }

void game_controller::Restart() {
    const std::string& name = engine().activeScene().name;
    int stage = stages::stageOfScene(name);
    if (!stage) return;
    // Must come before the resets: it reads the stored run score, which is set to 0 just below.
    recordBestScore(stage);
    this->*kScoreCopy[std::size_t(stage - 1)] = 0;
    progress::set(keys::runScore(stage), 0);
    this->*kFishboneCopy[std::size_t(stage - 1)] = 0;
    progress::set(keys::runFishbones(stage), 0);
    engine().setTimeScale(1);
    engine().loadScene(name);
}

void game_controller::Menu() {
    engine().setTimeScale(1);
    // Goes through all three stages, so it needs no scene name. Unlike Restart, it leaves the run
    // scores and fishbones as they are.
    for (int s = 1; s <= 3; ++s) recordBestScore(s);
    engine().loadScene("Menu");
}

void game_controller::ContinueGameAds() {
    if (AdsReward* ads = object().get<AdsReward>()) ads->ShowRewardedAd(0);
}

void game_controller::MenuGameAds() {
    if (AdsReward* ads = object().get<AdsReward>()) ads->ShowRewardedAd(1);
}

void game_controller::TutorialFinish() {
    ttgame = 1;
    progress::set(keys::ttgame, 1);
    engine().setTimeScale(1);
}

// Time has to stop before htimer passes 1, because RunEndPanel takes a zero time scale at that
// moment as a catch and a running one as starvation.
void game_controller::HealthGO() {
    engine().setTimeScale(0);
    engine().log().info("GameOver_Panel");
    if (AdsInterstitial* ads = object().get<AdsInterstitial>()) ads->ShowAd();
    // Over 1, so the next refresh opens gocanvas; up to 25 frames can pass until then.
    htimer = 1.05f;
    // Holds time at 0 whatever the advert call did to it.
    engine().setTimeScale(0);
    for (int s = 1; s <= 3; ++s) recordBestScore(s);
}

void game_controller::EZero() {
    bscontrol = 0;
    progress::set(keys::bscontrol, 0);
    // Drains five full bars per second: with a delta of 0.02 s each call takes 0.1, so a full bar
    // lasts about ten calls. The value can pass below 0, which the next refresh sets back to 0.
    etimer -= 5 * engine().deltaTime();
}

// Works on the score copies, so refresh must fill them first. Level objects are switched on here
// and never off.
void game_controller::grow(int stage) {
    const auto& levels = kLevels[std::size_t(stage - 1)];
    // The marker goes to the highest active level; it reaches a level switched on below on
    // the next refresh.
    if (UiRect* marker = lvefc.get<UiRect>())
        for (int k = 1; k <= 6; ++k)
            if ((this->*levels[std::size_t(k - 1)]).activeInHierarchy())
                marker->anchoredPosition = markerSlot(stage, k);

    if (!validFish(pint) || stages::stageOfFish(pint) != stage) return;
    const GrowthRow& row = kGrowth[std::size_t(pint - 1)];
    int score = this->*kScoreCopy[std::size_t(stage - 1)];
    ObjectRef fish = this->*kFish[std::size_t(pint - 1)];
    if (score < 0) return;
    if (row.startLevel) (this->*levels[std::size_t(row.startLevel - 1)]).setActive(true);
    // The loop below writes the scale on every refresh once a step is reached, so only a
    // difference from this value shows that the fish has just grown.
    const Vec3 scaleBefore = fish ? fish.transform().localScale : Vec3{};
    int reached = 0;
    for (const GrowthStep& step : {row.first, row.second}) {
        // Fish 2 at 60 points takes the first step (50) and stops at the second (100). At 120 it
        // takes both in one pass and ends at the second's scale, 0.67.
        if (score < step.threshold) break;
        (this->*levels[std::size_t(step.level - 1)]).setActive(true);
        if (fish) fish.transform().localScale = {step.scale, step.scale, step.scale};
        reached = step.level;
    }
    // A new size is a growth step for the eye: the effects show it, the rules above made it.
    if (fish && reached && fish.transform().localScale != scaleBefore)
        fx::grew(fish, this->*levels[std::size_t(reached - 1)]);
}

void game_controller::refresh() {
    for (int s = 1; s <= 3; ++s) {
        this->*kScoreCopy[std::size_t(s - 1)] = progress::get(keys::runScore(s));
        this->*kFishboneCopy[std::size_t(s - 1)] = progress::get(keys::runFishbones(s));
    }
    // Build indexes 2 to 4 stand for stages 1 to 3, so index 3 shows stage 2's count. The score
    // label goes by the scene's name instead.
    int index = engine().activeScene().buildIndex;
    if (index >= 2 && index <= 4)
        if (Label* l = kilcikText.get())
            l->text = std::to_string(this->*kFishboneCopy[std::size_t(index - 2)]);
    bscontrol = progress::get(keys::bscontrol);
    int stage = stages::stageOfScene(scene.name);
    if (stage)
        if (Label* l = scrtext.get()) l->text = std::to_string(this->*kScoreCopy[std::size_t(stage - 1)]);

    // A value over 1 is not cut back: RunEndPanel watches for it, and each refresh switches the
    // panel on again until something lowers it.
    if (htimer < 0)
        htimer = 0;
    else if (htimer > 1)
        gocanvas.setActive(true);

    // Energy, unlike hunger, is cut back to 1 when it passes full. Being full stores bscontrol as
    // 1; EZero stores the 0.
    if (etimer < 0) {
        etimer = 0;
    } else if (etimer >= 1) {
        etimer = 1;
        bscontrol = 1;
        progress::set(keys::bscontrol, 1);
    }

    // Two limits keep the warning from flickering: from 0.7 to 0.85 it stays as it was. A value of
    // 0.8 shows no warning on the way up, but keeps one that came on at 0.9.
    if (htimer > 0.85f) hungry.setActive(true);
    if (htimer < 0.7f) hungry.setActive(false);

    // The back key is only looked at on refresh frames; a press on any frame since waits for it.
    if (engine().input().takeBack()) {
        engine().setTimeScale(0);
        PauseObj.setActive(true);
    }

    if (stage) grow(stage);
}

void game_controller::frame() {
    // Runs before this frame's additions, so a value that passes 1 below is acted on at a later
    // refresh, up to 25 frames on.
    if (engine().frameCount() % kRefreshInterval == 0) refresh();
    float dt = engine().deltaTime();
    // With no fish chosen (a stage entered without the menu) there is no health value to
    // fill the bar by, and the bar stands still.
    if (validFish(pint)) htimer += dt / float(healthOf(pint));
    if (UiImage* bar = himg.get()) bar->fillAmount = htimer;
    if (validFish(pint)) {
        // With a booster of 24, a frame of 0.02 s adds about 0.0008.
        etimer += dt / float(boosterOf(pint));
        if (UiImage* bar = eimg.get()) bar->fillAmount = etimer;
    }
}

void game_controller::describe(ClassDescription<game_controller>& d) {
    // The names are plain strings, so renaming a member leaves its registered name as it was until
    // the string is changed too.
    d.field("htimer", &game_controller::htimer)
        .field("etimer", &game_controller::etimer)
        .field("pint", &game_controller::pint)
        .field("scr", &game_controller::scr)
        .field("scr2", &game_controller::scr2)
        .field("scr3", &game_controller::scr3)
        .field("kilcik", &game_controller::kilcik)
        .field("kilcik2", &game_controller::kilcik2)
        .field("kilcik3", &game_controller::kilcik3)
        .field("bscontrol", &game_controller::bscontrol)
        .field("eprefs", &game_controller::eprefs)
        .field("hprefs", &game_controller::hprefs)
        .field("eprefs2", &game_controller::eprefs2)
        .field("hprefs2", &game_controller::hprefs2)
        .field("eprefs3", &game_controller::eprefs3)
        .field("hprefs3", &game_controller::hprefs3)
        .field("eprefs4", &game_controller::eprefs4)
        .field("hprefs4", &game_controller::hprefs4)
        .field("eprefs5", &game_controller::eprefs5)
        .field("hprefs5", &game_controller::hprefs5)
        .field("eprefs6", &game_controller::eprefs6)
        .field("hprefs6", &game_controller::hprefs6)
        .field("eprefs7", &game_controller::eprefs7)
        .field("hprefs7", &game_controller::hprefs7)
        .field("eprefs8", &game_controller::eprefs8)
        .field("hprefs8", &game_controller::hprefs8)
        .field("eprefs9", &game_controller::eprefs9)
        .field("hprefs9", &game_controller::hprefs9)
        .field("eprefs10", &game_controller::eprefs10)
        .field("hprefs10", &game_controller::hprefs10)
        .field("eprefs11", &game_controller::eprefs11)
        .field("hprefs11", &game_controller::hprefs11)
        .field("eprefs12", &game_controller::eprefs12)
        .field("hprefs12", &game_controller::hprefs12)
        .field("highscore", &game_controller::highscore)
        .field("highscore2", &game_controller::highscore2)
        .field("highscore3", &game_controller::highscore3)
        .field("sint", &game_controller::sint)
        .field("ttgame", &game_controller::ttgame)
        .op("Pause", &game_controller::Pause)
        .op("Contunie", &game_controller::Contunie)
        .op("Restart", &game_controller::Restart)
        .op("Menu", &game_controller::Menu)
        .op("ContinueGameAds", &game_controller::ContinueGameAds)
        .op("MenuGameAds", &game_controller::MenuGameAds)
        .op("TutorialFinish", &game_controller::TutorialFinish)
        .op("HealthS", &game_controller::HealthS)
        .op("HealthM", &game_controller::HealthM)
        .op("HealthL", &game_controller::HealthL)
        .op("HealthL2", &game_controller::HealthL2)
        .op("HealthL3", &game_controller::HealthL3)
        .op("HealthGO", &game_controller::HealthGO)
        .op("EZero", &game_controller::EZero);
}

}  // namespace fb
