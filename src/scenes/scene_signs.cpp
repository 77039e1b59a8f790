#include "scenes/scene_signs.h"

#include <string>

namespace fb {

void RunEndPanel::frame() {
    game_controller* gc = run.get();
    if (!gc) return;
    bool panelUp = gc->gocanvas.activeInHierarchy();
    // Back in play (a new run, or one continued by an advert): the next ending is told anew.
    if (!panelUp && gc->htimer <= 1) ending = kPlaying;
    // The hunger value passes full once per ending. A catch stops time first; starving does not.
    if (ending == kPlaying && gc->htimer > 1) ending = engine().timeScale() == 0 ? kCaught : kStarved;
    // The warning is for play: none of it sticks out around a panel over the run.
    warning.setActive(!panelUp && !gc->PauseObj.activeInHierarchy() && !gc->ttobj.activeInHierarchy());
    if (Label* line = cause.get(); line && ending != kPlaying)
        if (const char* told = ending == kCaught ? "CAUGHT BY A BIGGER CREATURE" : "YOUR FISH STARVED";
            line->text != told)
            line->text = told;
}

void RunEndPanel::describe(ClassDescription<RunEndPanel>& d) { d.field("ending", &RunEndPanel::ending); }

void EntryFeeSign::frame() {
    const menu* m = shop.get();
    if (!m) return;
    fee = menu::feeToPlay(m->pint);
    sign.setActive(fee > 0);
    // The label changes only when the chosen fish's sea does, not every frame.
    if (Label* text = amount.get(); text && fee > 0)
        if (std::string shown = std::to_string(fee); text->text != shown) text->text = shown;
}

void EntryFeeSign::describe(ClassDescription<EntryFeeSign>& d) { d.field("fee", &EntryFeeSign::fee); }

void UpgradeOwnedSign::frame() {
    const Button* b = button.get();
    if (!b) return;
    bought = !b->interactable;
    cost.setActive(!bought);
    owned.setActive(bought);
}

void UpgradeOwnedSign::describe(ClassDescription<UpgradeOwnedSign>& d) {
    d.field("bought", &UpgradeOwnedSign::bought);
}

void CarouselArrows::frame() {
    const menu* m = shop.get();
    if (!m) return;
    prev.setActive(m->pint > 1);
    next.setActive(m->pint < lastFish);
}

void CarouselArrows::describe(ClassDescription<CarouselArrows>& d) {
    d.field("lastFish", &CarouselArrows::lastFish);
}

void TutorialButtonCaption::frame() {
    const firstlogin* g = guide.get();
    Label* text = caption.get();
    if (!g || !text) return;
    lastPage = g->ttint + 1 >= int(g->ttobject.size());
    if (const char* wanted = lastPage ? kLast : kNext; text->text != wanted) text->text = wanted;
}

void TutorialButtonCaption::describe(ClassDescription<TutorialButtonCaption>& d) {
    d.field("lastPage", &TutorialButtonCaption::lastPage);
}

}  // namespace fb
