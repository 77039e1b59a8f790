#include "level/RunEndPanel.h"

#include "platform/core/engine.h"

namespace fb {

void RunEndPanel::frame() {
    game_controller* gc = run.get();
    if (!gc) return;
    bool panelUp = gc->gocanvas.activeInHierarchy();
    // Back in play (a new run, or one continued by an advert): the next ending is told anew.
    if (!panelUp && gc->htimer <= 1) ending = kPlaying;
    // The hunger value passes full once per ending. A catch stops time first; starving does not.
    if (ending == kPlaying && gc->htimer > 1) {
        ending = engine().timeScale() == 0 ? kCaught : kStarved;
        endedOn = engine().frameCount();
        // The catch and the hunger value pushed over full come in the same frame; a record of an
        // earlier catch says nothing of this ending.
        const CatchRecord* r = ending == kCaught ? CatchRecord::find() : nullptr;
        m_catch = r && r->frame == endedOn ? Ref<CatchRecord>(r->object()) : Ref<CatchRecord>();
        caughtBy = r && m_catch ? r->catcher : 0;
    }
    // The warning is for play: none of it sticks out around a panel over the run.
    warning.setActive(!panelUp && !gc->PauseObj.activeInHierarchy() && !gc->ttobj.activeInHierarchy());
    if (Label* line = cause.get(); line && ending != kPlaying)
        if (const char* told = ending == kCaught ? caughtLine(caughtBy) : "YOUR FISH STARVED";
            line->text != told)
            line->text = told;
}

const CatchRecord* RunEndPanel::endingCatch() const {
    if (ending != kCaught) return nullptr;
    const CatchRecord* r = m_catch.get();
    return r && r->frame == endedOn ? r : nullptr;
}

const char* RunEndPanel::caughtLine(int catcher) {
    switch (fx::Catcher(catcher)) {
        case fx::Catcher::BiggerFish:
            return "CAUGHT BY A BIGGER FISH";
        case fx::Catcher::Shark:
            return "CAUGHT BY THE SHARK";
        case fx::Catcher::Whale:
            return "CAUGHT BY THE WHALE";
        case fx::Catcher::Diver:
            return "CAUGHT BY THE DIVER";
        case fx::Catcher::Unknown:
            break;
    }
    return "CAUGHT BY A BIGGER CREATURE";
}

void RunEndPanel::describe(ClassDescription<RunEndPanel>& d) {
    d.field("ending", &RunEndPanel::ending).field("caughtBy", &RunEndPanel::caughtBy);
}

}  // namespace fb
