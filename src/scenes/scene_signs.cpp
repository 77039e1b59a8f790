#include "scenes/scene_signs.h"

#include <string>

#include "progress/keys.h"
#include "progress/stages.h"
#include "sealife/sea_creature.h"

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

namespace {

Color dimmed(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace

void PriceLook::show(bool shortOf) {
    Label* figures = amount.get();
    UiImage* face = control ? control.object().get<UiImage>() : nullptr;
    if (m_built.empty()) {
        Built b{figures ? figures->color : Color{},
                figures ? figures->outline : Color{},
                face ? face->color : Color{},
                {}};
        for (const Ref<UiImage>& i : icons) b.icons.push_back(i ? i->color : Color{});
        m_built.push_back(b);
    }
    const Built& b = m_built.front();
    if (figures) {
        figures->color = shortOf ? Color{kShortInk.r, kShortInk.g, kShortInk.b, b.ink.a} : b.ink;
        figures->outline = shortOf ? kShortRim : b.rim;
    }
    // A control that can't be pressed is drawn greyed from its own colours: it isn't dimmed too.
    const Button* button = control.get();
    if (face) face->color = shortOf && (!button || button->interactable) ? dimmed(b.face, kDim) : b.face;
    for (std::size_t i = 0; i < icons.size(); ++i)
        if (UiImage* icon = icons[i].get()) icon->color = shortOf ? dimmed(b.icons[i], kDim) : b.icons[i];
}

void EntryFeeSign::frame() {
    const menu* m = shop.get();
    if (!m) return;
    fee = menu::feeToPlay(m->pint);
    sign.setActive(fee > 0);
    // The label changes only when the chosen fish's sea does, not every frame.
    if (Label* text = amount.get(); text && fee > 0)
        if (std::string shown = std::to_string(fee); text->text != shown) text->text = shown;
    shortOf = fee > 0 && m->scoretp < fee;
    look.show(shortOf);
}

void EntryFeeSign::describe(ClassDescription<EntryFeeSign>& d) {
    d.field("fee", &EntryFeeSign::fee).field("shortOf", &EntryFeeSign::shortOf);
}

int PriceSign::held() const {
    if (const menu* m = shop.get()) return purse == kFishbones ? m->kilciktp : m->scoretp;
    if (const aquariumController* a = tank.get()) return purse == kFishbones ? a->kilciktp : a->scoretp;
    return 0;
}

void PriceSign::frame() {
    if (!shop && !tank) return;
    // A control that can't be pressed (a bought upgrade) is greyed and shows no price.
    const Button* b = look.control.get();
    shortOf = (!b || b->interactable) && held() < price;
    look.show(shortOf);
}

void PriceSign::describe(ClassDescription<PriceSign>& d) {
    d.field("purse", &PriceSign::purse)
        .field("price", &PriceSign::price)
        .field("shortOf", &PriceSign::shortOf);
}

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

int GrowthBarFood::largestFood(int stage, int fish, int score) {
    for (int size = 7; size >= 1; --size)
        if (sea::decide(stage, size, fish, score).outcome == sea::Decision::Outcome::Eaten) return size;
    return 0;
}

void GrowthBarFood::start() {
    int fish = progress::get(keys::pint);
    if (fish < 1 || fish > 12 || stages::stageOfFish(fish) != stage) return;
    std::array<game_controller::LevelFrom, 3> levels = game_controller::growthLevels(fish);
    for (int k = 1; k <= 7; ++k) {
        // What the fish eats from level k on: at the first of its levels at or above k.
        int score = -1;
        for (const game_controller::LevelFrom& l : levels)
            if (l.level >= k) {
                score = l.score;
                break;
            }
        int size = score < 0 ? 0 : largestFood(stage, fish, score);
        std::size_t i = std::size_t(k - 1);
        if (size == 0) {
            if (foods[i]) foods[i].setActive(false);
            continue;
        }
        PictureId picture = pictureId(creatures[std::size_t(size - 1)]);
        for (ObjectRef o : {foods[i], icons[i]})
            if (UiImage* image = o ? o.get<UiImage>() : nullptr) image->picture = picture;
        if (foods[i]) foods[i].setActive(true);
    }
}

void GrowthBarFood::describe(ClassDescription<GrowthBarFood>& d) { d.field("stage", &GrowthBarFood::stage); }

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

void JoystickRim::frame() {
    const MovementJoystick* j = joystick.get();
    UiRect* ring = object().get<UiRect>();
    if (!j || !ring || j->joystickRadius <= 0) return;
    radius = j->joystickRadius;
    float across = radius / kRingShare;
    if (ring->size.x != across || ring->size.y != across) ring->size = {across, across};
    // A hint at rest, in full while a thumb steers: where it must go to boost.
    if (UiImage* image = object().get<UiImage>()) image->color.a = j->bsenergyup ? 1.f : kRestingAlpha;
}

void JoystickRim::describe(ClassDescription<JoystickRim>& d) { d.field("radius", &JoystickRim::radius); }

void FishRim::start() { engine().startRoutine(object(), following()); }

void FishRim::frame() {
    // A routine goes with its object switched off; it started with the object's behaviours.
    if (m_followedOn + 1 < engine().frameCount()) engine().startRoutine(object(), following());
}

Routine FishRim::following() {
    for (;;) {
        follow();
        co_await waitSeconds(0);  // the next time routines run: once a frame, frozen or not
    }
}

void FishRim::follow() {
    m_followedOn = engine().frameCount();
    const Sprite* fish = object().parent().get<Sprite>();
    Sprite* rim = object().get<Sprite>();
    if (!fish || !rim) return;
    mirrored = fish->mirrored;
    rim->mirrored = mirrored;
    rim->size = {fish->size.x * kSpread.x, fish->size.y * kSpread.y};
}

void FishRim::describe(ClassDescription<FishRim>& d) { d.field("mirrored", &FishRim::mirrored); }

}  // namespace fb
