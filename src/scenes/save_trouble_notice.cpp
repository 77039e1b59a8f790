#include "scenes/save_trouble_notice.h"

#include <string>

#include "platform/ads/ad_network.h"
#include "platform/store/store.h"
#include "progress/stages.h"
#include "scenes/ui_builder.h"

namespace fb {

namespace {
constexpr Color kTroubleWords = Color::hex(0xffb199);
constexpr Color kSavedWords = Color::hex(0x9be7a5);

// "Progress can't be saved: the disk is full" on two lines, broken after the colon, so the words
// fit the gap between the corners.
std::string twoLines(std::string text) {
    if (std::size_t colon = text.find(": "); colon != std::string::npos) text.replace(colon, 2, ":\n");
    return text;
}
}  // namespace

void SaveTroubleNotice::frame() {
    SaveTrouble now = engine().saveTrouble();
    if (int(now) != told) {
        told = int(now);
        if (Label* l = words.get()) {
            l->text = now == SaveTrouble::None ? kSavedAgain : twoLines(saveTroubleText(now));
            l->color = now == SaveTrouble::None ? kSavedWords : kTroubleWords;
        }
        secondsLeft = kSeconds;
        strip.setActive(true);
        return;
    }
    if (secondsLeft <= 0) return;
    // An advert over the whole screen hides the strip: its time runs once the advert is gone.
    if (ads::AdNetwork* net = engine().ads(); net && net->showing()) return;
    // Real time, so the strip goes away on time while the game is paused or frozen.
    secondsLeft -= engine().time().unscaledDelta;
    if (secondsLeft <= 0) strip.setActive(false);
}

void SaveTroubleNotice::describe(ClassDescription<SaveTroubleNotice>& d) {
    d.field("told", &SaveTroubleNotice::told).field("secondsLeft", &SaveTroubleNotice::secondsLeft);
}

void keepSaveTroubleNotice(Engine& e) {
    SaveTroubleNotice* notice = e.findComponent<SaveTroubleNotice>();
    if (!notice) {
        ObjectRef root = ui::canvas(e, "saveTroubleNotice", SaveTroubleNotice::kSortOrder);
        e.keepAcrossLoads(root);
        ObjectRef strip =
            ui::image(e, "saveTroubleStrip", root, {{0, 0}, {404, 62}, {0.5f, 1}, {0.5f, 1}}, "panel_dark");
        strip.get<UiImage>()->catchesPointer = false;
        ObjectRef words = ui::label(e, "saveTroubleText", strip, {{0, 0}, {388, 56}}, "", 19, kTroubleWords,
                                    TextAlign::Center, true);
        strip.setActive(false);
        notice = &e.add<SaveTroubleNotice>(root);
        notice->strip = strip;
        notice->words = Ref<Label>(words);
    }
    // In the middle, between the cards in the corners (the coins, the hunger bars, the score) and
    // clear of the panels that open over a scene (game over, pause, the tutorials, the notice
    // about a damaged save). A stage has room at the very top; the menu and the aquarium have
    // their title there, so the strip goes just under their top row.
    if (UiRect* place = notice->strip.get<UiRect>())
        place->anchoredPosition.y = stages::stageOfScene(e.activeScene().name) != 0 ? -12.f : -84.f;
}

}  // namespace fb
