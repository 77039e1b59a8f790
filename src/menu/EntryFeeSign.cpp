#include "menu/EntryFeeSign.h"

#include <string>

namespace fb {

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

}  // namespace fb
