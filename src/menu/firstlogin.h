#pragma once
// The first-launch tutorial of the menu: pages over a background, stepped through with a
// next-page control, with the menu's own controls hidden until the last page is passed.
#include <vector>

#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace fb {

class firstlogin : public Component {
public:
    int firstlg = 0;                  ///< 0 until the tutorial has been seen
    int ttint = 0;                    ///< the page on display
    ObjectRef tt;                     ///< the tutorial as a whole
    std::vector<ObjectRef> ttobject;  ///< the pages, in order
    ObjectRef button_set;             ///< the menu's own controls
    ObjectRef tt_bg;                  ///< the background behind the pages
    std::vector<ObjectRef> turtles;   ///< shown only while the tutorial is open

    void start();
    void NextTT();

    static void describe(ClassDescription<firstlogin>& d);
};

}  // namespace fb
