#pragma once
// What the sea's creatures do, written once for all of them: the start, the swim, the reads
// of the run score, the eat rule and what a touch sets off. Each creature class is a thin
// class with its own fields and its row of sea_tables.h, and hands itself to these.
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "progress/keys.h"
#include "sealife/sea_sounds.h"
#include "sealife/sea_tables.h"

namespace fb::sea {

inline constexpr std::string_view kPlayerTag = "Player";
inline constexpr std::string_view kWhaleTag = "Balina";
inline constexpr std::string_view kLeftEdgeTag = "DestL";   ///< where creatures from the left leave
inline constexpr std::string_view kRightEdgeTag = "DestR";  ///< where creatures from the right leave

/// The tag of the edge marker at the far end of a creature that enters from side.
constexpr std::string_view edgeTag(Side side) { return side == Side::Left ? kLeftEdgeTag : kRightEdgeTag; }

/// A value drawn from the engine's random source.
float draw(const Draw& d);

/// The run controller on the object named "Main Camera", looked up now; nullptr if none.
game_controller* runController();

/// What the eat rule decides for one touch of the player's fish.
struct Decision {
    enum class Outcome : std::uint8_t { Eaten, Kills, Nothing };
    Outcome outcome = Outcome::Nothing;
    bool silent = false;   ///< a kill without the game-over sound
    bool byScore = false;  ///< the run score decided it, not the fish index alone
};
/// The eat rule of a stage for a creature of size level `size`, touched by fish index
/// `pint` while its copy of the run score is `score`. Inline: every creature's cue asks it
/// every frame, and a call hands the three-byte answer back through memory.
inline Decision decide(int stage, int size, int pint, int score) {
    const EatTable& table = kEatRule[std::size_t(stage - 1)];
    int column = pint >= table.firstFish && pint < table.firstFish + 4 ? pint - table.firstFish : 4;
    const EatCell& cell = table.bySize[std::size_t(size - 1)][std::size_t(column)];
    using O = Decision::Outcome;
    switch (cell.verdict) {
        case Verdict::Eaten:
            return {O::Eaten, false, false};
        case Verdict::Kills:
            return {O::Kills, false, false};
        case Verdict::Nothing:
            break;
        case Verdict::FromScore:
        case Verdict::FromScoreQuiet:
            if (score >= cell.value) return {O::Eaten, false, true};
            return {O::Kills, cell.verdict == Verdict::FromScoreQuiet, true};
        case Verdict::FishFrom:
            if (pint >= cell.value) return {O::Eaten, false, false};
            break;
    }
    return {O::Nothing, false, false};
}

/// What a creature of the stage and size level (1 to 6) gives when eaten.
const Award& awardOf(int stage, int size);

/// Adds the award to the stage's run score, the coins, the stage's run fishbones and the
/// fishbones, in that order, each to the value stored at this moment.
void pay(int stage, const Award& award);

/// The creature is eaten: its effect is copied where it is, the hunger drops, the eating
/// sound plays, it leaves 0.1 s later and the award is paid. With turnEffect the effect
/// takes the creature's rotation, else none.
void eatenAction(Component& creature, ObjectRef efc, const Award& award, int stage, bool turnEffect);
/// The creature kills the fish: it goes at the end of this frame, the run ends, and the
/// game-over sound plays unless silent.
void killAction(Component& creature, bool silent);

/// Moves the object to (x, y, 0).
inline void placeAt(Component& c, float x, float y) { c.transform().localPosition = {x, y, 0}; }
/// One fixed step of swimming away from side at speed.
inline void swimStep(float& xpos, Side side, float speed) {
    float d = speed * engine().deltaTime();
    xpos += side == Side::Left ? d : -d;
}
/// Whether the creature's polling interval comes round on this frame.
inline bool pollingFrame(int every) { return every > 0 && engine().frameCount() % std::uint64_t(every) == 0; }

// ---------------------------------------------------------------- prey and predator fish

/// The creature's copy of its stage's run score ("scr", "scr2" or "scr3"), or nullptr.
template <class C>
int* scoreCopy(C& c) {
    if constexpr (requires { c.scr; })
        return &c.scr;
    else if constexpr (requires { c.scr2; })
        return &c.scr2;
    else if constexpr (requires { c.scr3; })
        return &c.scr3;
    else
        return nullptr;
}

/// What a touch of the player's fish would do to the creature now: the eat rule for its kind,
/// for the fish index it read at its start and for its own copy of the run score (which may
/// run a few frames ahead of the fish's growth). Reads only; the touch itself decides the same way.
template <class C>
Decision currentDecision(const C& c) {
    const Kind& k = C::kind;
    int pint = 0, score = 0;
    if constexpr (requires { c.pint; }) pint = c.pint;
    if (const int* s = scoreCopy(const_cast<C&>(c))) score = *s;
    return decide(k.stage, k.size, pint, score);
}

/// A creature starts: it reads the fish index and the run score, goes to its start and,
/// in stage 1, draws its speed.
template <class C>
void startCreature(C& c) {
    const Kind& k = C::kind;
    if constexpr (requires { c.pint; }) c.pint = progress::get(keys::pint);
    // Read now as well as when polling, so a creature touched before its first polling
    // frame already decides by the present score.
    if (int* s = scoreCopy(c)) *s = progress::get(keys::runScore(k.stage));
    if constexpr (requires { c.xpos; }) {
        c.xpos = k.lane->startX;
        c.ypos = draw(k.lane->startY);
        if constexpr (requires { c.fishspeed; }) c.fishspeed = draw(k.lane->speed);
        placeAt(c, c.xpos, c.ypos);
    }
}

/// One fixed step: the run score on polling frames, then the swim.
template <class C>
void stepCreature(C& c) {
    const Kind& k = C::kind;
    if (int* s = scoreCopy(c); s && pollingFrame(k.pollEvery)) *s = progress::get(keys::runScore(k.stage));
    if constexpr (requires { c.xpos; }) {
        float speed;
        if constexpr (requires { c.fishspeed; })
            speed = c.fishspeed;
        else
            speed = k.lane->speed.lo;
        swimStep(c.xpos, k.lane->side, speed);
        placeAt(c, c.xpos, c.ypos);
    }
}

/// Another collider entered the creature's trigger: the player's fish, its edge marker, the whale.
template <class C>
void touchCreature(C& c, const Contact& contact) {
    const Kind& k = C::kind;
    const std::string& tag = contact.tag();
    // A creature that has been eaten (or has killed) stays a moment but is done with the fish.
    if (tag == kPlayerTag && !c.caught) {
        int pint = 0;
        if constexpr (requires { c.pint; }) pint = c.pint;
        const int* s = scoreCopy(c);
        Decision d = decide(k.stage, k.size, pint, s ? *s : 0);
        if (d.outcome == Decision::Outcome::Eaten) {
            c.caught = true;
            eatenAction(c, c.efc, awardOf(k.stage, k.size), k.stage, k.effectTurns && !d.byScore);
        } else if (d.outcome == Decision::Outcome::Kills) {
            c.caught = true;
            killAction(c, d.silent);
        }
    }
    if (tag == edgeTag(k.lane->side)) {
        if constexpr (requires { c.xpos; }) {
            if (k.atEdge.comesBack) {
                c.xpos = k.atEdge.backX;
                c.ypos = draw(k.lane->startY);
                placeAt(c, c.xpos, c.ypos);
                return;
            }
        }
        engine().remove(c.object(), kLeaveDelay);
    }
    if (k.whale && tag == kWhaleTag) engine().remove(c.object(), kLeaveDelay);
}

// ---------------------------------------------------------------- movers and crossers

/// Goes to the start of the lane.
template <class M>
void startLane(M& m, const Lane& lane) {
    m.xpos = lane.startX;
    m.ypos = draw(lane.startY);
    placeAt(m, m.xpos, m.ypos);
}

/// One fixed step along the lane at its fixed speed.
template <class M>
void stepLane(M& m, const Lane& lane) {
    swimStep(m.xpos, lane.side, lane.speed.lo);
    placeAt(m, m.xpos, m.ypos);
}

// ---------------------------------------------------------------- specials

/// Leaves 0.1 s after touching the edge marker at the far end of a creature from side.
inline void leaveAtEdge(Component& c, const Contact& contact, Side side) {
    if (contact.tag() == edgeTag(side)) engine().remove(c.object(), kLeaveDelay);
}

/// A plankton touched: eaten by every fish (once), swept away by the whale, gone at its edge.
void touchPlankton(Component& plankton, bool& caught, const Contact& contact, Side side);

/// One fixed step of a plankton: it turns about z, drifts along its lane and takes its place.
template <class P>
void stepPlankton(P& p, const Drift& drift) {
    p.transform().localRotation.z += drift.turn;
    stepLane(p, drift.lane);
}

}  // namespace fb::sea
