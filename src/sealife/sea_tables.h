#pragma once
// The sea's creatures as data: each stage's eat rule, what an eaten creature pays, and the
// specials and pickups (how every kind of fish enters, swims and leaves is its row of
// sealife/kinds.h). The creature classes read these tables and hold no rules of their own, so
// each table can be read row by row against the game's rules.
#include <array>
#include <cstdint>
#include <string_view>

#include "level/game_controller.h"
#include "sealife/kinds.h"

namespace fb::sea {

// ---------------------------------------------------------------- the eat rule

/// What a creature does when the player's fish touches it.
enum class Verdict : std::uint8_t {
    Eaten,           ///< the fish eats it
    Kills,           ///< it kills the fish, with the game-over sound
    Nothing,         ///< nothing happens
    FromScore,       ///< eaten from a run score of `value` on; below it, it kills
    FromScoreQuiet,  ///< the same, but that kill plays no game-over sound
    FishFrom,        ///< eaten by fish index `value` and above; nothing for lower ones
};
struct EatCell {
    Verdict verdict;
    int value;
};
inline constexpr EatCell eaten{Verdict::Eaten, 0};
inline constexpr EatCell kills{Verdict::Kills, 0};
inline constexpr EatCell nothing{Verdict::Nothing, 0};
constexpr EatCell from(int score) { return {Verdict::FromScore, score}; }
constexpr EatCell fromQuiet(int score) { return {Verdict::FromScoreQuiet, score}; }
constexpr EatCell fishFrom(int fish) { return {Verdict::FishFrom, fish}; }

/// One stage's eat rule: a row per size level 1 to 7, with a column for each of the stage's
/// four fish in order (from firstFish on) and a last one for every other fish index.
struct EatTable {
    int firstFish;
    std::array<std::array<EatCell, 5>, 7> bySize;
};

// clang-format off
inline constexpr std::array<EatTable, 3> kEatRule{{
    // The reef: fish 1 to 4 and the run score "scr".
    {1, {{
        //                  fish 1           fish 2           fish 3      fish 4      other fish
        /* 1 EnemyL    */ {{eaten,           eaten,           eaten,      eaten,      eaten}},
        /* 2 enemyR    */ {{fromQuiet(10),   eaten,           eaten,      eaten,      fishFrom(5)}},
        /* 3 enemyL2   */ {{from(50),        from(50),        eaten,      eaten,      nothing}},
        /* 4 enemyR2   */ {{kills,           fromQuiet(100),  from(100),  eaten,      nothing}},
        /* 5 enemyL3   */ {{kills,           kills,           from(200),  from(200),  nothing}},
        /* 6 enemyR3   */ {{kills,           kills,           kills,      from(300),  kills}},
        /* 7 enemyL4   */ {{kills,           kills,           kills,      kills,      kills}},
    }}},
    // The open sea: fish 5 to 8 and the run score "scr2".
    {5, {{
        //                  fish 5           fish 6           fish 7      fish 8      other fish
        /* 1 EnemyL_   */ {{eaten,           eaten,           eaten,      eaten,      eaten}},
        /* 2 enemyR_   */ {{fromQuiet(60),   eaten,           eaten,      eaten,      fishFrom(9)}},
        /* 3 enemyL2_  */ {{from(250),       from(250),       eaten,      eaten,      nothing}},
        /* 4 enemyR2_  */ {{kills,           fromQuiet(500),  from(500),  eaten,      nothing}},
        /* 5 enemyL3_  */ {{kills,           kills,           from(1000), from(1000), nothing}},
        /* 6 enemyR3_  */ {{kills,           kills,           kills,      from(2000), kills}},
        /* 7 enemyL4_  */ {{kills,           kills,           kills,      kills,      kills}},
    }}},
    // The deep: fish 9 to 12 and the run score "scr3".
    {9, {{
        //                  fish 9           fish 10          fish 11     fish 12     other fish
        /* 1 EnemyL__  */ {{eaten,           eaten,           eaten,      eaten,      eaten}},
        /* 2 enemyR__  */ {{fromQuiet(250),  eaten,           eaten,      eaten,      fishFrom(13)}},
        /* 3 enemyL2__ */ {{from(600),       from(600),       eaten,      eaten,      nothing}},
        /* 4 enemyR2__ */ {{kills,           fromQuiet(1200), from(1200), eaten,      nothing}},
        /* 5 enemyL3__ */ {{kills,           kills,           from(2500), from(2500), nothing}},
        /* 6 enemyR3__ */ {{kills,           kills,           kills,      from(5000), kills}},
        /* 7 enemyL4_  */ {{kills,           kills,           kills,      kills,      kills}},
    }}},
}};
// clang-format on

// ---------------------------------------------------------------- awards

/// The run controller's operation that lowers the hunger value.
using HungerOp = void (game_controller::*)();

/// What one eaten creature gives: a drop of the hunger value, and amounts added to the
/// stage's run score, the coins "scoretp", the stage's run fishbones and the fishbones "kilciktp".
struct Award {
    HungerOp hunger;
    int runScore, coins, runFishbones, fishbones;
};

using GC = game_controller;
// clang-format off
/// By stage and size level 1 to 6 (size 7 is never eaten).
inline constexpr std::array<std::array<Award, 6>, 3> kAwards{{
    {{  //                  hunger          "scr"  coins  "kilcik"  "kilciktp"
        /* EnemyL    */ {&GC::HealthS,     1,     1,     1,        1},
        /* enemyR    */ {&GC::HealthM,     3,     3,     1,        1},
        /* enemyL2   */ {&GC::HealthL,     4,     4,     2,        2},
        /* enemyR2   */ {&GC::HealthL2,    8,     8,     4,        4},
        /* enemyL3   */ {&GC::HealthL3,   15,    15,     8,        8},
        /* enemyR3   */ {&GC::HealthL3,   20,    20,    10,       10},
    }},
    {{  //                  hunger          "scr2" coins  "kilcik2" "kilciktp"
        /* EnemyL_   */ {&GC::HealthS,     1,     1,     1,        1},
        /* enemyR_   */ {&GC::HealthM,    10,    10,     5,        5},
        /* enemyL2_  */ {&GC::HealthL,    15,    15,     8,        8},
        /* enemyR2_  */ {&GC::HealthL2,   20,    20,    10,       10},
        /* enemyL3_  */ {&GC::HealthL3,   25,    25,    14,       14},
        /* enemyR3_  */ {&GC::HealthL3,   20,    20,    10,       10},
    }},
    {{  //                  hunger          "scr3" coins  "kilcik3" "kilciktp"
        /* EnemyL__  */ {&GC::HealthS,    15,    15,     7,        7},
        /* enemyR__  */ {&GC::HealthM,    20,    20,    10,       10},
        /* enemyL2__ */ {&GC::HealthL,    30,    30,    15,       15},
        /* enemyR2__ */ {&GC::HealthL2,   40,    40,    20,       20},
        /* enemyL3__ */ {&GC::HealthL3,   50,    50,    25,       25},
        /* enemyR3__ */ {&GC::HealthL3,   60,    60,    30,       30},
    }},
}};
// clang-format on

// ---------------------------------------------------------------- specials and pickups

/// Where a shadow starts in each stage, and how fast it drifts to the left.
struct ShadowStart {
    int stage;
    float x;
    Draw y;
};
inline constexpr std::array<ShadowStart, 3> kShadowStarts{{
    {1, 30, whole(-4, 23)},
    {2, 78, whole(-23, 40)},
    {3, 78, whole(-39, 46)},
}};
inline constexpr float kShadowSpeed = 5;

/// A plankton's lane and its turn about z per fixed step, in degrees.
struct Drift {
    Lane lane;
    float turn;
};
inline constexpr Drift kPlanktonL{left(-60, whole(-39, 45), fixed(3)), 5};
inline constexpr Drift kPlanktonR{right(90, whole(-39, 45), fixed(2)), -5};
/// What an eaten plankton adds to "scr3" and to the coins; its hunger drop is HealthS.
inline constexpr int kPlanktonScore = 2, kPlanktonCoins = 2;

/// Where the chest lies in each stage, and what it pays once.
struct Chest {
    int stage;
    Draw x, y;
    int runScore, coins;
};
inline constexpr std::array<Chest, 3> kChests{{
    {1, whole(-13, 29), whole(-15, 20), 15, 15},
    {2, whole(-50, 69), whole(-27, 30), 50, 50},
    {3, whole(-50, 69), whole(-39, 46), 50, 50},
}};

/// The diver: its wait, where it starts (below the lanes), how fast it closes in, its size.
inline constexpr double kDiverWait = 2;
inline constexpr Draw kDiverX = whole(-80, 79), kDiverY = whole(-90, -51);
inline constexpr float kDiverSpeed = 2, kDiverScale = 0.6f;

/// The bird drifts along its own x axis, this fast toward its negative end.
inline constexpr float kBirdDrift = -0.8f;

/// Seconds before an eaten creature, or one that has left, is removed.
inline constexpr double kLeaveDelay = 0.1;

}  // namespace fb::sea
