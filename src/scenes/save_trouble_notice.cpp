#include "scenes/save_trouble_notice.h"

#include "progress/SaveTroubleNotice.h"
#include "progress/stages.h"
#include "scenes/ui_builder.h"

namespace fb {

void keepSaveTroubleNotice(Engine& e) {
    SaveTroubleNotice* notice = e.findComponent<SaveTroubleNotice>();
    if (!notice) {
        ObjectRef root = ui::canvas(e, "saveTroubleNotice", SaveTroubleNotice::kSortOrder);
        e.keepAcrossLoads(root);
        ObjectRef strip =
            ui::image(e, "saveTroubleStrip", root, {{0, 0}, {404, 62}, {0.5f, 1}, {0.5f, 1}}, "panel_dark");
        strip.get<UiImage>()->catchesPointer = false;
        ObjectRef words = ui::label(e, "saveTroubleText", strip, {{0, 0}, {388, 56}}, "", 19,
                                    SaveTroubleNotice::kTroubleWords, TextAlign::Center, true);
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
