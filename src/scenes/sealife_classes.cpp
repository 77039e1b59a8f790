/*
 * Puts the sea-life classes into the tools' class registry, each under a text name, and gives the
 * registry a function that reports a creature's cue as one of three words. Fish and mover classes
 * come from compile-time walks that take the name from the class's own row.
 */
#include "scenes/sealife_scene.h"
#include "sealife/EatEffect.h"
#include "sealife/EnemyControl.h"
#include "sealife/EnemyControl2.h"
#include "sealife/EnemyControl3.h"
#include "sealife/EnemyControlR.h"
#include "sealife/EnemyControlR2.h"
#include "sealife/EnemyControlR3.h"
#include "sealife/SharkL.h"
#include "sealife/balinaL.h"
#include "sealife/birdController.h"
#include "sealife/dalgic.h"
#include "sealife/danger_cue.h"
#include "sealife/golge.h"
#include "sealife/planktonL.h"
#include "sealife/planktonR.h"
#include "sealife/sea_fish.h"
#include "sealife/sualtiL.h"
#include "sealife/treasure.h"

namespace fb {

void registerSeaLifeClasses(ClassRegistry& classes) {
    // A class for every kind of fish and every mover, named by its row.
    sea::forEachFishClass([&]<class C>() { classes.add<C>(std::string(C::kind.name)); });
    sea::forEachMoverClass([&]<class M>() { classes.add<M>(std::string(M::mover.name)); });
    // Classes outside the two walks are spelled out one by one, so a new one of this sort needs
    // its own line here.
    classes.add<EatEffect>("EatEffect");
    classes.add<EnemyControl>("EnemyControl");
    classes.add<EnemyControl2>("EnemyControl2");
    classes.add<EnemyControl3>("EnemyControl3");
    classes.add<EnemyControlR>("EnemyControlR");
    classes.add<EnemyControlR2>("EnemyControlR2");
    classes.add<EnemyControlR3>("EnemyControlR3");
    classes.add<SharkL>("SharkL");
    classes.add<balinaL>("balinaL");
    classes.add<birdController>("birdController");
    classes.add<dalgic>("dalgic");
    classes.add<golge>("golge");
    classes.add<planktonL>("planktonL");
    classes.add<planktonR>("planktonR");
    classes.add<sualtiL>("sualtiL");
    classes.add<treasure>("treasure");
    // The tools read a creature's cue as a player does: food, a danger, or nothing shown.
    classes.setCueReader([](ObjectRef o) -> const char* {
        std::optional<DangerCue::Shows> shown = DangerCue::shownOn(o);
        // An empty optional equals no value, so a creature with no cue fails both comparisons
        // without a separate check.
        if (shown == DangerCue::Shows::Food) return "food";
        if (shown == DangerCue::Shows::Danger) return "danger";
        // The answers are string literals, so the returned pointer stays valid after the call.
        return "none";
    });
}

}  // namespace fb
