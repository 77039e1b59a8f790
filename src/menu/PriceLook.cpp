/*
 * Recolours a price's figures, icons and control to show whether it can be paid, working each time
 * from colours captured on the first call, so repeated calls never darken them further.
 */
#include "menu/PriceLook.h"

namespace fb {

namespace {

Color dimmed(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace

void PriceLook::show(bool shortOf) {
    Label* figures = amount.get();
    UiImage* face = control ? control.object().get<UiImage>() : nullptr;
    // Later calls index b.icons by position in icons, so icons must be filled before the first
    // call and not grow after it; an unset reference still takes a slot.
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

}  // namespace fb
