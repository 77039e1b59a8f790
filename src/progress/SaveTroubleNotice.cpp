#include "progress/SaveTroubleNotice.h"

#include <string>

#include "platform/ads/ad_network.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"

namespace fb {

namespace {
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
    if (ads::AdNetwork* net = ads::AdNetwork::current(); net && net->showing()) return;
    // Real time, so the strip goes away on time while the game is paused or frozen.
    secondsLeft -= engine().time().unscaledDelta;
    if (secondsLeft <= 0) strip.setActive(false);
}

void SaveTroubleNotice::describe(ClassDescription<SaveTroubleNotice>& d) {
    d.field("told", &SaveTroubleNotice::told).field("secondsLeft", &SaveTroubleNotice::secondsLeft);
}

}  // namespace fb
