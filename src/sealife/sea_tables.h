#pragma once
// The sea's creatures as data: each stage's eat rule, what an eaten creature pays, and how
// every kind enters, swims and leaves. The creature classes read these tables and hold no
// rules of their own, so each table can be read row by row against the game's rules.
#include <array>
#include <cstdint>
#include <string_view>

#include "level/game_controller.h"

namespace fb::sea {

// ---------------------------------------------------------------- draws

/// A value drawn when a creature starts: fixed, a whole number a … b, or a real a … b
/// (both ends included).
struct Draw {
    enum class Kind : std::uint8_t { Fixed, Whole, Real };
    Kind kind = Kind::Fixed;
    float lo = 0, hi = 0;
};
constexpr Draw fixed(float v) { return {Draw::Kind::Fixed, v, v}; }
constexpr Draw whole(int a, int b) { return {Draw::Kind::Whole, float(a), float(b)}; }
constexpr Draw real(float a, float b) { return {Draw::Kind::Real, a, b}; }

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

// ---------------------------------------------------------------- lanes and kinds

/// The side a creature enters from; it swims to the other one.
enum class Side : std::uint8_t { Left, Right };

/// Where a creature enters and how fast it swims: start x, the y drawn at its start, and
/// its speed in world units per second (drawn at its start in stage 1).
struct Lane {
    Side side;
    float startX;
    Draw startY;
    Draw speed;
};

/// What a creature does at the edge marker of its far side: it leaves, or it comes back on
/// its own side at x = backX with a new y.
struct AtEdge {
    bool comesBack;
    float backX;
};
inline constexpr AtEdge leaves{false, 0};
constexpr AtEdge comesBackAt(float x) { return {true, x}; }

/// One kind of prey or predator fish.
struct Kind {
    int stage;         ///< whose eat rule, awards and run score
    int size;          ///< size level 1 to 7
    bool swims;        ///< false: its mover on the same object places and moves it
    const Lane* lane;  ///< its own lane, or its mover's (then only the side counts here)
    int pollEvery;     ///< frames between its reads of the run score; 0: it never reads it
    AtEdge atEdge;
    bool whale;        ///< leaves when it touches the whale
    bool effectTurns;  ///< its eat effect takes its rotation when the fish index alone decides
};

constexpr Lane left(float x, Draw y, Draw speed) { return {Side::Left, x, y, speed}; }
constexpr Lane right(float x, Draw y, Draw speed) { return {Side::Right, x, y, speed}; }
inline constexpr bool kSwims = true, kMoved = false;

// clang-format off
// Lanes: the side, start x, the y drawn at the start, the speed (drawn at the start in stage 1).
inline constexpr Lane kLaneEnemyL    = left(-30,  whole(-9, 25),   real(2, 5));
inline constexpr Lane kLaneEnemyR    = right(45,  real(-10, 25),   real(2.5f, 3.8f));
inline constexpr Lane kLaneEnemyL2   = left(-30,  real(-20, 20),   real(2, 2.8f));
inline constexpr Lane kLaneEnemyR2   = right(45,  real(-10, 25),   real(2.5f, 4));
inline constexpr Lane kLaneEnemyL3   = left(-30,  real(-23, 0),    real(2.6f, 3.5f));
inline constexpr Lane kLaneEnemyR3   = right(45,  real(-12, 25),   real(3.2f, 4.3f));
inline constexpr Lane kLaneEnemyL4   = left(-30,  real(-12, 25),   real(3.6f, 4.5f));
inline constexpr Lane kEnemyLT_      = left(-55,  whole(-24, 45),  fixed(3.2f));  // the mover of EnemyL_
inline constexpr Lane kLaneEnemyR_   = right(85,  whole(-9, 45),   fixed(3));
inline constexpr Lane kLaneEnemyL2_  = left(-55,  whole(-19, 30),  fixed(3));
inline constexpr Lane kLaneEnemyR2_  = right(85,  whole(-19, 30),  fixed(3));
inline constexpr Lane kLaneEnemyL3_  = left(-55,  whole(-22, -10), fixed(5));
inline constexpr Lane kEnemyR3T_     = right(85,  whole(-24, 25),  fixed(6));     // the mover of enemyR3_
inline constexpr Lane kLaneEnemyL4_  = left(-55,  whole(-11, 25),  fixed(6));
inline constexpr Lane kEnemyLT__     = left(-55,  whole(-9, 45),   fixed(3.2f));  // the mover of EnemyL__
inline constexpr Lane kLaneEnemyR__  = right(85,  whole(-9, 45),   fixed(3));
inline constexpr Lane kLaneEnemyL2__ = left(-55,  whole(-19, 30),  fixed(3));
inline constexpr Lane kLaneEnemyR2__ = right(85,  whole(-29, 30),  fixed(3));
inline constexpr Lane kLaneEnemyL3__ = left(-55,  whole(-39, 0),   fixed(5));
inline constexpr Lane kLaneEnemyR3__ = right(85,  whole(-39, 25),  fixed(6));
inline constexpr Lane kEnemyR3T__    = right(85,  whole(-24, 25),  fixed(6));     // a spare mover of the deep

// The crossers: the shark and the whale kill, the underwater crosser passes by.
inline constexpr Lane kSharkL        = left(-30,  whole(-22, -9),  fixed(2));
inline constexpr Lane kBalinaL       = left(-55,  whole(-22, 20),  fixed(2));
inline constexpr Lane kSualtiL       = left(-55,  whole(-22, 20),  fixed(1.3f));

// Kinds: stage, size, who moves it, its lane, polling interval N, at the edge, gives way to
// the whale, effect turns.
inline constexpr Kind kEnemyL    {1, 1, kSwims, &kLaneEnemyL,    10, comesBackAt(-32), false, false};
inline constexpr Kind kEnemyR    {1, 2, kSwims, &kLaneEnemyR,    5,  comesBackAt(45),  false, true};
inline constexpr Kind kEnemyL2   {1, 3, kSwims, &kLaneEnemyL2,   5,  leaves,           false, false};
inline constexpr Kind kEnemyR2   {1, 4, kSwims, &kLaneEnemyR2,   5,  leaves,           false, false};
inline constexpr Kind kEnemyL3   {1, 5, kSwims, &kLaneEnemyL3,   8,  leaves,           false, false};
inline constexpr Kind kEnemyR3   {1, 6, kSwims, &kLaneEnemyR3,   10, leaves,           false, false};
inline constexpr Kind kEnemyL4   {1, 7, kSwims, &kLaneEnemyL4,   0,  leaves,           false, false};
inline constexpr Kind kEnemyL_   {2, 1, kMoved, &kEnemyLT_,      5,  leaves,           true,  false};
inline constexpr Kind kEnemyR_   {2, 2, kSwims, &kLaneEnemyR_,   5,  leaves,           true,  true};
inline constexpr Kind kEnemyL2_  {2, 3, kSwims, &kLaneEnemyL2_,  5,  leaves,           true,  false};
inline constexpr Kind kEnemyR2_  {2, 4, kSwims, &kLaneEnemyR2_,  5,  leaves,           true,  false};
inline constexpr Kind kEnemyL3_  {2, 5, kSwims, &kLaneEnemyL3_,  5,  leaves,           true,  false};
inline constexpr Kind kEnemyR3_  {2, 6, kMoved, &kEnemyR3T_,     5,  leaves,           true,  false};
// The largest fish of the open sea and of the deep: it kills every fish, reads no run score
// and does not give way to the whale.
inline constexpr Kind kEnemyL4_  {2, 7, kSwims, &kLaneEnemyL4_,  0,  leaves,           false, false};
inline constexpr Kind kEnemyL__  {3, 1, kMoved, &kEnemyLT__,     4,  leaves,           true,  false};
inline constexpr Kind kEnemyR__  {3, 2, kSwims, &kLaneEnemyR__,  4,  leaves,           true,  true};
inline constexpr Kind kEnemyL2__ {3, 3, kSwims, &kLaneEnemyL2__, 4,  leaves,           true,  false};
inline constexpr Kind kEnemyR2__ {3, 4, kSwims, &kLaneEnemyR2__, 4,  leaves,           true,  false};
inline constexpr Kind kEnemyL3__ {3, 5, kSwims, &kLaneEnemyL3__, 4,  leaves,           true,  false};
inline constexpr Kind kEnemyR3__ {3, 6, kSwims, &kLaneEnemyR3__, 4,  leaves,           true,  false};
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
