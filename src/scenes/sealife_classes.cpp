#include "scenes/sealife_scene.h"
#include "sealife/EatEffect.h"
#include "sealife/EnemyControl.h"
#include "sealife/EnemyControl2.h"
#include "sealife/EnemyControl3.h"
#include "sealife/EnemyControlR.h"
#include "sealife/EnemyControlR2.h"
#include "sealife/EnemyControlR3.h"
#include "sealife/EnemyL.h"
#include "sealife/EnemyLT_.h"
#include "sealife/EnemyLT__.h"
#include "sealife/EnemyL_.h"
#include "sealife/EnemyL__.h"
#include "sealife/EnemyR3T_.h"
#include "sealife/EnemyR3T__.h"
#include "sealife/SharkL.h"
#include "sealife/balinaL.h"
#include "sealife/birdController.h"
#include "sealife/dalgic.h"
#include "sealife/danger_cue.h"
#include "sealife/enemyL2.h"
#include "sealife/enemyL2_.h"
#include "sealife/enemyL2__.h"
#include "sealife/enemyL3.h"
#include "sealife/enemyL3_.h"
#include "sealife/enemyL3__.h"
#include "sealife/enemyL4.h"
#include "sealife/enemyL4_.h"
#include "sealife/enemyR.h"
#include "sealife/enemyR2.h"
#include "sealife/enemyR2_.h"
#include "sealife/enemyR2__.h"
#include "sealife/enemyR3.h"
#include "sealife/enemyR3_.h"
#include "sealife/enemyR3__.h"
#include "sealife/enemyR_.h"
#include "sealife/enemyR__.h"
#include "sealife/golge.h"
#include "sealife/planktonL.h"
#include "sealife/planktonR.h"
#include "sealife/sualtiL.h"
#include "sealife/treasure.h"

namespace fb {

void registerSeaLifeClasses(ClassRegistry& classes) {
    classes.add<EatEffect>("EatEffect");
    classes.add<EnemyControl>("EnemyControl");
    classes.add<EnemyControl2>("EnemyControl2");
    classes.add<EnemyControl3>("EnemyControl3");
    classes.add<EnemyControlR>("EnemyControlR");
    classes.add<EnemyControlR2>("EnemyControlR2");
    classes.add<EnemyControlR3>("EnemyControlR3");
    classes.add<EnemyL>("EnemyL");
    classes.add<EnemyLT_>("EnemyLT_");
    classes.add<EnemyLT__>("EnemyLT__");
    classes.add<EnemyL_>("EnemyL_");
    classes.add<EnemyL__>("EnemyL__");
    classes.add<EnemyR3T_>("EnemyR3T_");
    classes.add<EnemyR3T__>("EnemyR3T__");
    classes.add<SharkL>("SharkL");
    classes.add<balinaL>("balinaL");
    classes.add<birdController>("birdController");
    classes.add<dalgic>("dalgic");
    classes.add<enemyL2>("enemyL2");
    classes.add<enemyL2_>("enemyL2_");
    classes.add<enemyL2__>("enemyL2__");
    classes.add<enemyL3>("enemyL3");
    classes.add<enemyL3_>("enemyL3_");
    classes.add<enemyL3__>("enemyL3__");
    classes.add<enemyL4>("enemyL4");
    classes.add<enemyL4_>("enemyL4_");
    classes.add<enemyR>("enemyR");
    classes.add<enemyR2>("enemyR2");
    classes.add<enemyR2_>("enemyR2_");
    classes.add<enemyR2__>("enemyR2__");
    classes.add<enemyR3>("enemyR3");
    classes.add<enemyR3_>("enemyR3_");
    classes.add<enemyR3__>("enemyR3__");
    classes.add<enemyR_>("enemyR_");
    classes.add<enemyR__>("enemyR__");
    classes.add<golge>("golge");
    classes.add<planktonL>("planktonL");
    classes.add<planktonR>("planktonR");
    classes.add<sualtiL>("sualtiL");
    classes.add<treasure>("treasure");
    // The tools read a creature's cue as a player does: food, a danger, or nothing shown.
    classes.setCueReader([](ObjectRef o) -> const char* {
        std::optional<DangerCue::Shows> shown = DangerCue::shownOn(o);
        if (shown == DangerCue::Shows::Food) return "food";
        if (shown == DangerCue::Shows::Danger) return "danger";
        return "none";
    });
}

}  // namespace fb
