/*
 * Opens the tutorial in place of the menu's controls while the stored flag is 0, then turns one
 * page per press until the controls come back.
 */
#include "menu/firstlogin.h"

#include "progress/keys.h"

namespace fb {

void firstlogin::start() {
    firstlg = progress::get(keys::firstlg);
    bool open = firstlg == 0;
    tt.setActive(open);
    if (open && !ttobject.empty()) ttobject[0].setActive(true);
    tt_bg.setActive(open);
    button_set.setActive(!open);
    for (ObjectRef t : turtles) t.setActive(open);
}

void firstlogin::NextTT() {
    // Seen from the first press on, even if the player leaves before the last page.
    firstlg = 1;
    progress::set(keys::firstlg, 1);
    for (ObjectRef page : ttobject) page.setActive(false);
    ++ttint;
    // ttint starts at 0, the page start() shows. With three pages the third press makes it 3,
    // which falls through and closes the tutorial.
    if (ttint < int(ttobject.size())) {
        ttobject[std::size_t(ttint)].setActive(true);
        return;
    }
    button_set.setActive(true);
    tt_bg.setActive(false);
    tt.setActive(false);
    for (ObjectRef page : ttobject) page.setActive(false);
    for (ObjectRef t : turtles) t.setActive(false);
}

void firstlogin::describe(ClassDescription<firstlogin>& d) {
    d.field("firstlg", &firstlogin::firstlg)
        .field("ttint", &firstlogin::ttint)
        .op("NextTT", &firstlogin::NextTT);
}

}  // namespace fb
