#pragma once
// The classes of the sea's prey and predator fish and of their movers, one for each row of
// sealife/kinds.h. A fish class is made from its row alone: the row says which fields it has
// (where it is unless a mover places it, its drawn speed in the reef, the fish index it meets
// from size 2 on, its copy of its stage's run score when it reads one) and how it swims, decides
// and leaves (sealife/sea_creature.h). The class names are the kinds' names.
#include <cstddef>
#include <string>
#include <utility>

#include "platform/core/class_registry.h"
#include "sealife/describe_creature.h"
#include "sealife/kinds.h"
#include "sealife/sea_creature.h"

namespace fb {

namespace sea::fields {
template <bool>
struct Where {};
template <>
struct Where<true> {
    float xpos = 0, ypos = 0;  ///< position in world units
};
template <bool>
struct Speed {};
template <>
struct Speed<true> {
    float fishspeed = 0;  ///< world units per second, drawn at the start
};
template <bool>
struct FishIndex {};
template <>
struct FishIndex<true> {
    int pint = 0;  ///< the fish index, read at the start
};
/// The copy of the run score of stage 1, 2 or 3 ("scr", "scr2", "scr3"); none for 0.
template <int>
struct ScoreCopy {};
template <>
struct ScoreCopy<1> {
    int scr = 0;
};
template <>
struct ScoreCopy<2> {
    int scr2 = 0;
};
template <>
struct ScoreCopy<3> {
    int scr3 = 0;
};
}  // namespace sea::fields

/// The fish of row Row of the kinds table.
template <std::size_t Row>
class SeaFish : public Component,
                public sea::fields::Where<sea::kKinds[Row].swims>,
                public sea::fields::Speed<sea::kKinds[Row].swims && sea::kKinds[Row].stage == 1>,
                public sea::fields::FishIndex<(sea::kKinds[Row].size > 1)>,
                public sea::fields::ScoreCopy<(sea::kKinds[Row].pollEvery > 0 ? sea::kKinds[Row].stage : 0)> {
public:
    ObjectRef efc;        ///< the effect copied where it is eaten
    bool caught = false;  ///< eaten, or it has killed: the fish's touches do nothing more

    static constexpr const sea::Kind& kind = sea::kKinds[Row];

    void start() { sea::startCreature(*this); }
    void fixedStep() { sea::stepCreature(*this); }
    void triggerEntered(const Contact& c) { sea::touchCreature(*this, c); }

    static void describe(ClassDescription<SeaFish>& d) { sea::describeCreature(d); }
};

/// The mover of row Row of kMovers: it places its object at its lane's start and swims it along.
template <std::size_t Row>
class LaneMover : public Component {
public:
    float xpos = 0, ypos = 0;  ///< position in world units

    static constexpr const sea::Mover& mover = sea::kMovers[Row];
    static constexpr const sea::Lane& lane = *mover.lane;

    void start() { sea::startLane(*this, lane); }
    void fixedStep() { sea::stepLane(*this, lane); }

    static void describe(ClassDescription<LaneMover>& d) { sea::describeCreature(d); }
};

// The reef.
using EnemyL = SeaFish<sea::rowOf("EnemyL")>;
using enemyR = SeaFish<sea::rowOf("enemyR")>;
using enemyL2 = SeaFish<sea::rowOf("enemyL2")>;
using enemyR2 = SeaFish<sea::rowOf("enemyR2")>;
using enemyL3 = SeaFish<sea::rowOf("enemyL3")>;
using enemyR3 = SeaFish<sea::rowOf("enemyR3")>;
using enemyL4 = SeaFish<sea::rowOf("enemyL4")>;
// The open sea.
using EnemyL_ = SeaFish<sea::rowOf("EnemyL_")>;
using enemyR_ = SeaFish<sea::rowOf("enemyR_")>;
using enemyL2_ = SeaFish<sea::rowOf("enemyL2_")>;
using enemyR2_ = SeaFish<sea::rowOf("enemyR2_")>;
using enemyL3_ = SeaFish<sea::rowOf("enemyL3_")>;
using enemyR3_ = SeaFish<sea::rowOf("enemyR3_")>;
using enemyL4_ = SeaFish<sea::rowOf("enemyL4_")>;
// The deep.
using EnemyL__ = SeaFish<sea::rowOf("EnemyL__")>;
using enemyR__ = SeaFish<sea::rowOf("enemyR__")>;
using enemyL2__ = SeaFish<sea::rowOf("enemyL2__")>;
using enemyR2__ = SeaFish<sea::rowOf("enemyR2__")>;
using enemyL3__ = SeaFish<sea::rowOf("enemyL3__")>;
using enemyR3__ = SeaFish<sea::rowOf("enemyR3__")>;
// The movers.
using EnemyLT_ = LaneMover<0>;
using EnemyLT__ = LaneMover<1>;
using EnemyR3T_ = LaneMover<2>;
using EnemyR3T__ = LaneMover<3>;

namespace sea {

/// Calls f.template operator()<C>() for the class C of every kind, in the table's order.
template <class F>
void forEachFishClass(F&& f) {
    [&]<std::size_t... I>(std::index_sequence<I...>) { (f.template operator()<SeaFish<I>>(), ...); }
    (std::make_index_sequence<kKinds.size()>{});
}
/// Calls f.template operator()<M>() for the class M of every mover.
template <class F>
void forEachMoverClass(F&& f) {
    [&]<std::size_t... I>(std::index_sequence<I...>) { (f.template operator()<LaneMover<I>>(), ...); }
    (std::make_index_sequence<kMovers.size()>{});
}

}  // namespace sea

}  // namespace fb
