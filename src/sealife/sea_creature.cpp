/*
 * Carries out what a touch in the sea sets off. For fish, the header's templates decide first,
 * then eatenAction rewards the player and ends in pay, or killAction ends the run. Plankton skips
 * the eat rule and is settled wholly in touchPlankton. The run controller is looked up afresh each
 * time, and its step is skipped when there is none.
 */
#include "sealife/sea_creature.h"

#include "level/run_effects.h"

namespace fb::sea {

float draw(const Draw& d) {
    switch (d.kind) {
        case Draw::Kind::Whole:
            // The bounds are cut to integers first, so a lo of 2.7 counts as 2.
            return float(engine().random().whole(int(d.lo), int(d.hi)));
        case Draw::Kind::Real:
            return engine().random().real(d.lo, d.hi);
        case Draw::Kind::Fixed:
            break;
    }
    return d.lo;
}

game_controller* runController() { return engine().find("Main Camera").get<game_controller>(); }

// Both arguments count from 1: stage 2, size 3 reads kAwards[1][2].
const Award& awardOf(int stage, int size) { return kAwards[std::size_t(stage - 1)][std::size_t(size - 1)]; }

void pay(int stage, const Award& award) {
    progress::add(keys::runScore(stage), award.runScore);
    progress::add(keys::scoretp, award.coins);
    progress::add(keys::runFishbones(stage), award.runFishbones);
    progress::add(keys::kilciktp, award.fishbones);
}

void eatenAction(Component& creature, ObjectRef efc, const Award& award, int stage, bool turnEffect) {
    const Vec3 at = creature.transform().position();
    const Vec3 turn = turnEffect ? creature.transform().localRotation : Vec3{};
    if (ObjectRef effect = engine().instantiate(efc)) {
        Transform& t = effect.transform();
        t.localPosition = at;
        t.localRotation = turn;
    }
    // The award holds a pointer to a game_controller method, so the table row picks which hunger
    // change runs.
    if (game_controller* gc = runController()) (gc->*award.hunger)();
    playEffect(SeaSound::FishEat);
    fx::eaten(at, award.runScore);
    engine().remove(creature.object(), kLeaveDelay);
    pay(stage, award);
}

void killAction(Component& creature, bool silent) {
    fx::caught(fx::Catcher::BiggerFish, creature);
    engine().remove(creature.object());
    if (game_controller* gc = runController()) gc->HealthGO();
    if (!silent) playEffect(SeaSound::GameOver);
}

void touchPlankton(Component& plankton, bool& caught, const Contact& contact, Side side) {
    const std::string& tag = contact.tag();
    if (tag == kPlayerTag && !caught) {
        // Set at once because removal is delayed: another touch within kLeaveDelay must not pay
        // again.
        caught = true;
        if (game_controller* gc = runController()) gc->HealthS();
        playEffect(SeaSound::FishEat);
        engine().remove(plankton.object(), kLeaveDelay);
        progress::add(keys::scr3, kPlanktonScore);
        progress::add(keys::scoretp, kPlanktonCoins);
    }
    if (tag == edgeTag(side) || tag == kWhaleTag) engine().remove(plankton.object(), kLeaveDelay);
}

}  // namespace fb::sea
