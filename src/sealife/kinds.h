#pragma once
// Every kind of prey and predator fish of the three stages, one row each: its name (the name of
// its class, its template and its picture), what it is, whose eat rule it follows, its size
// level, its lane, how often it reads the run score, what it does at its far edge, whether it
// gives way to the whale, whether its eat effect turns, how big it is drawn in the scene, and the
// part of its picture its trigger covers. The classes, the scenes' templates, the size names and
// the pictures are all made by walking this table; the eat rule and the awards are in
// sealife/sea_tables.h.
//
// The sea's other creatures (the shark, the whale, the underwater crosser, the plankton, the
// shadow, the chest and the diver) behave each their own way; their drawn sizes and body boxes
// are rows of kOthers below.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/math.h"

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

// ---------------------------------------------------------------- lanes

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
constexpr Lane left(float x, Draw y, Draw speed) { return {Side::Left, x, y, speed}; }
constexpr Lane right(float x, Draw y, Draw speed) { return {Side::Right, x, y, speed}; }

/// What a creature does at the edge marker of its far side: it leaves, or it comes back on
/// its own side at x = backX with a new y.
struct AtEdge {
    bool comesBack;
    float backX;
};
inline constexpr AtEdge leaves{false, 0};
constexpr AtEdge comesBackAt(float x) { return {true, x}; }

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
// clang-format on

// ---------------------------------------------------------------- kinds

/// The part of a picture a trigger covers, as shares of the picture: width, height and the
/// centre's offset (x to the picture's right, y up). Each box lies on the body, opaque all but a
/// few pixels; fins and tails reach outside it.
struct BodyBox {
    float w = 1, h = 1, x = 0, y = 0;
};

/// One kind of prey or predator fish.
struct Kind {
    std::string_view name;   ///< its class, its template and its picture
    std::string_view about;  ///< what a player sees
    int stage;               ///< whose eat rule, awards and run score
    int size;                ///< size level 1 to 7
    bool swims;              ///< false: its mover on the same object places and moves it
    const Lane* lane;        ///< its own lane, or its mover's (then only the side counts here)
    int pollEvery;           ///< frames between its reads of the run score; 0: it never reads it
    AtEdge atEdge;
    bool whale;        ///< leaves when it touches the whale
    bool effectTurns;  ///< its eat effect takes its rotation when the fish index alone decides
    int alsoIn;        ///< another stage it swims in (0: none), as big and by its own eat rule
    Vec2 look;         ///< its drawn size in world units (its sprite's size)
    BodyBox body;      ///< what its trigger covers
};

inline constexpr bool kSwims = true, kMoved = false;

// The look of each size level, each picture keeping its own shape. Every level is drawn bigger
// than each fish it kills and smaller than each fish that eats it, at the fish's start and after
// each of its growth steps (the opaque part of the pictures, as drawn): a level sits between the
// fish a step smaller and the fish a step bigger, at about the middle. Size 1 is below every fish
// and size 7 above every fish, so they keep their own sizes.
//
// clang-format off
inline constexpr std::array<Kind, 20> kKinds{{
    // name        about                              stage size  moved by  lane              N   at the edge       whale  turns also look             body box
    {"EnemyL",    "a little yellow fish",              1, 1, kSwims, &kLaneEnemyL,    10, comesBackAt(-32), false, false, 0, {1.2f, 0.7f},   {0.875f, 0.45f, 0, -0.05f}},
    {"enemyR",    "a purple and gold gramma",          1, 2, kSwims, &kLaneEnemyR,    5,  comesBackAt(45),  false, true,  0, {2.42f, 1.35f}, {0.525f, 0.55f, -0.15f, -0.025f}},
    {"enemyL2",   "a blue tang",                       1, 3, kSwims, &kLaneEnemyL2,   5,  leaves,           false, false, 0, {2.82f, 1.52f}, {0.475f, 0.675f, 0.125f, 0}},
    {"enemyR2",   "a butterflyfish",                   1, 4, kSwims, &kLaneEnemyR2,   5,  leaves,           false, false, 0, {3.57f, 1.88f}, {0.425f, 0.65f, -0.075f, 0}},
    {"enemyL3",   "a parrotfish",                      1, 5, kSwims, &kLaneEnemyL3,   8,  leaves,           false, false, 0, {4.03f, 2.1f},  {0.55f, 0.575f, 0.1f, 0}},
    {"enemyR3",   "a lionfish",                        1, 6, kSwims, &kLaneEnemyR3,   10, leaves,           false, false, 0, {4.59f, 2.37f}, {0.875f, 0.325f, 0.025f, -0.075f}},
    {"enemyL4",   "a coral grouper",                   1, 7, kSwims, &kLaneEnemyL4,   0,  leaves,           false, false, 0, {8, 4},         {0.9f, 0.4f, -0.025f, 0}},
    {"EnemyL_",   "a sardine",                         2, 1, kMoved, &kEnemyLT_,      5,  leaves,           true,  false, 0, {1.2f, 0.7f},   {0.5f, 0.525f, 0.15f, -0.05f}},
    {"enemyR_",   "a mackerel",                        2, 2, kSwims, &kLaneEnemyR_,   5,  leaves,           true,  true,  0, {2.7f, 1.5f},   {0.55f, 0.425f, -0.125f, -0.025f}},
    {"enemyL2_",  "a flying fish",                     2, 3, kSwims, &kLaneEnemyL2_,  5,  leaves,           true,  false, 0, {3.2f, 1.72f},  {0.575f, 0.35f, 0.125f, -0.125f}},
    {"enemyR2_",  "a moonfish",                        2, 4, kSwims, &kLaneEnemyR2_,  5,  leaves,           true,  false, 0, {3.62f, 1.91f}, {0.525f, 0.525f, -0.15f, 0}},
    {"enemyL3_",  "a tuna",                            2, 5, kSwims, &kLaneEnemyL3_,  5,  leaves,           true,  false, 0, {4.78f, 2.49f}, {0.6f, 0.375f, 0.125f, 0}},
    {"enemyR3_",  "a swordfish",                       2, 6, kMoved, &kEnemyR3T_,     5,  leaves,           true,  false, 0, {6.39f, 3.3f},  {0.4f, 0.375f, -0.125f, -0.075f}},
    // The largest fish of the open sea and of the deep: it kills every fish, reads no run score
    // and does not give way to the whale.
    {"enemyL4_",  "a great dark predator",             2, 7, kSwims, &kLaneEnemyL4_,  0,  leaves,           false, false, 3, {8, 4},         {0.5f, 0.5f, 0.1f, -0.05f}},
    {"EnemyL__",  "a lanternfish",                     3, 1, kMoved, &kEnemyLT__,     4,  leaves,           true,  false, 0, {1.2f, 0.7f},   {0.85f, 0.375f, 0.05f, -0.025f}},
    {"enemyR__",  "a hatchetfish",                     3, 2, kSwims, &kLaneEnemyR__,  4,  leaves,           true,  true,  0, {3.05f, 1.7f},  {0.45f, 0.525f, -0.15f, 0.075f}},
    {"enemyL2__", "a barreleye",                       3, 3, kSwims, &kLaneEnemyL2__, 4,  leaves,           true,  false, 0, {3.43f, 1.85f}, {0.875f, 0.3f, -0.025f, -0.15f}},
    {"enemyR2__", "a dragonfish",                      3, 4, kSwims, &kLaneEnemyR2__, 4,  leaves,           true,  false, 0, {4.77f, 2.52f}, {0.625f, 0.35f, -0.1f, 0.025f}},
    {"enemyL3__", "a viperfish",                       3, 5, kSwims, &kLaneEnemyL3__, 4,  leaves,           true,  false, 0, {5.23f, 2.72f}, {0.55f, 0.45f, 0.075f, 0}},
    {"enemyR3__", "an anglerfish",                     3, 6, kSwims, &kLaneEnemyR3__, 4,  leaves,           true,  false, 0, {5.3f, 2.75f},  {0.825f, 0.375f, 0, -0.05f}},
}};
// clang-format on

/// The row of the kind of that name; kKinds.size() when there is none.
constexpr std::size_t rowOf(std::string_view name) {
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        if (kKinds[i].name == name) return i;
    return kKinds.size();
}
/// Whether a kind swims in the stage.
constexpr bool swimsIn(const Kind& k, int stage) { return k.stage == stage || k.alsoIn == stage; }
/// The row of the kind of size level 1 to 7 that swims in stage 1 to 3; kKinds.size() when none.
constexpr std::size_t rowOf(int stage, int size) {
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        if (swimsIn(kKinds[i], stage) && kKinds[i].size == size) return i;
    return kKinds.size();
}

// Each stage has one kind of each size level.
static_assert([] {
    for (int stage = 1; stage <= 3; ++stage)
        for (int size = 1; size <= 7; ++size)
            if (rowOf(stage, size) == kKinds.size()) return false;
    return true;
}());

// The rows by name, as the tests and the lanes read them.
inline constexpr const Kind& kEnemyL = kKinds[rowOf("EnemyL")];
inline constexpr const Kind& kEnemyR = kKinds[rowOf("enemyR")];
inline constexpr const Kind& kEnemyL2 = kKinds[rowOf("enemyL2")];
inline constexpr const Kind& kEnemyR2 = kKinds[rowOf("enemyR2")];
inline constexpr const Kind& kEnemyL3 = kKinds[rowOf("enemyL3")];
inline constexpr const Kind& kEnemyR3 = kKinds[rowOf("enemyR3")];
inline constexpr const Kind& kEnemyL4 = kKinds[rowOf("enemyL4")];
inline constexpr const Kind& kEnemyL_ = kKinds[rowOf("EnemyL_")];
inline constexpr const Kind& kEnemyR_ = kKinds[rowOf("enemyR_")];
inline constexpr const Kind& kEnemyL2_ = kKinds[rowOf("enemyL2_")];
inline constexpr const Kind& kEnemyR2_ = kKinds[rowOf("enemyR2_")];
inline constexpr const Kind& kEnemyL3_ = kKinds[rowOf("enemyL3_")];
inline constexpr const Kind& kEnemyR3_ = kKinds[rowOf("enemyR3_")];
inline constexpr const Kind& kEnemyL4_ = kKinds[rowOf("enemyL4_")];
inline constexpr const Kind& kEnemyL__ = kKinds[rowOf("EnemyL__")];
inline constexpr const Kind& kEnemyR__ = kKinds[rowOf("enemyR__")];
inline constexpr const Kind& kEnemyL2__ = kKinds[rowOf("enemyL2__")];
inline constexpr const Kind& kEnemyR2__ = kKinds[rowOf("enemyR2__")];
inline constexpr const Kind& kEnemyL3__ = kKinds[rowOf("enemyL3__")];
inline constexpr const Kind& kEnemyR3__ = kKinds[rowOf("enemyR3__")];

/// A mover: a class of its own on the object of the fish it moves, placing it at its lane's
/// start and swimming it along.
struct Mover {
    std::string_view name;
    const Lane* lane;
};
inline constexpr std::array<Mover, 4> kMovers{{
    {"EnemyLT_", &kEnemyLT_},
    {"EnemyLT__", &kEnemyLT__},
    {"EnemyR3T_", &kEnemyR3T_},
    {"EnemyR3T__", &kEnemyR3T__},
}};

// ---------------------------------------------------------------- the other creatures

/// A creature that behaves its own way: its name, what it is, its drawn size and its body box.
struct Other {
    std::string_view name;
    std::string_view about;
    Vec2 look;
    BodyBox body;
};
// The diver turns round by its scale, which does not carry an offset over, so its box is centred.
// clang-format off
inline constexpr std::array<Other, 8> kOthers{{
    {"SharkL",    "a reef shark",                           {9, 3.6f},    {0.825f, 0.25f, 0.025f, -0.075f}},
    {"balinaL",   "a whale",                                {16, 6},      {0.55f, 0.575f, 0.15f, 0.025f}},
    {"sualtiL",   "a little yellow submarine",              {7, 2.6f},    {0.85f, 0.675f, 0.025f, -0.15f}},
    {"planktonL", "a glowing speck of plankton",            {0.8f, 0.8f}, {0.425f, 0.425f, 0, -0.025f}},
    {"planktonR", "a glowing speck of plankton",            {0.8f, 0.8f}, {0.425f, 0.4f, 0, -0.025f}},
    {"golge",     "the shadow of a manta ray overhead",     {6, 3},       {0.35f, 0.5f, -0.125f, 0}},
    {"treasure",  "a treasure chest",                       {2.2f, 1.8f}, {0.9f, 0.775f, 0, -0.075f}},
    {"dalgic",    "a diver",                                {5, 3},       {0.35f, 0.275f, 0, -0.05f}},
}};
// clang-format on

/// Stands in for a name that has no row: calling it stops the build.
inline void noSuchCreature() {}
/// The row of kOthers of that name, found while building (a name without a row does not build).
consteval const Other& other(std::string_view name) {
    for (const Other& o : kOthers)
        if (o.name == name) return o;
    noSuchCreature();
    return kOthers[0];
}

}  // namespace fb::sea
