/*
 * Sets the tutorial button's caption from the page index: with 5 pages, ttint 4 is the last; an
 * empty page list counts as last too.
 */
#include "menu/TutorialButtonCaption.h"

namespace fb {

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
