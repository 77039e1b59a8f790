/*
 * Lays out the overlay's elements, finds which control a point reaches, and turns a frame's input
 * into clicks and callbacks. Rectangles and drawing order are worked out afresh on each call, so
 * an element that a handler moves or hides counts as such for the next event. Hit testing walks
 * the drawing order backwards, so what is drawn last is pressed first. A frame handles scripted
 * clicks, then pointer events, then shortcuts, then listeners. Between frames, m_pressed ties each
 * pointer to what it pressed until it lifts.
 */
#include "platform/ui/ui.h"

#include <algorithm>

#include "platform/input/viewport.h"

namespace fb {

// Scripted clicks, pointer releases and shortcuts all end here, so this one test covers a control
// disabled or hidden since it was chosen. A binding added during the click first runs on the next
// one.
bool Button::click() {
    if (!interactable || !object().activeInHierarchy()) return false;
    auto bindings = onClick;  // a binding may remove this button
    for (auto& f : bindings) f();
    return true;
}

// A Button on the canvas object itself still counts, because the canvas test comes after the
// Button test.
const Button* uiButtonOf(ObjectRef element) {
    for (ObjectRef o = element; o; o = o.parent()) {
        if (const Button* b = o.get<Button>()) return b;
        if (o.get<UiCanvas>()) break;
    }
    return nullptr;
}

// Turns window pixels into UI units. With scale 1 and offset.x 160 in a window 1600 wide, the left
// edge is at -160 and the width is 1600.
Rect uiWindowRect() {
    UiViewport v = UiViewport::fit(engine().input().screenSize());
    return {-v.offset.x / v.scale, -v.offset.y / v.scale, v.window.x / v.scale, v.window.y / v.scale};
}

// Recurses up to the canvas, then places each rectangle inside its parent's. With the default
// anchors, pivot and size under a 1280 × 720 parent, the pivot lands at (640, 360) and the
// rectangle starts at (590, 310).
Rect uiRectOf(ObjectRef element) {
    Rect parent{0, 0, Input::kUiWidth, Input::kUiHeight};
    ObjectRef p = element.parent();
    const UiCanvas* canvas = element.get<UiCanvas>();
    // A canvas never takes its parent's rectangle, so a nested one gets the full reference space
    // again.
    if (p && (p.get<UiRect>() || p.get<UiCanvas>()) && !canvas) parent = uiRectOf(p);
    if (canvas && canvas->fillsWindow) return uiWindowRect();
    const UiRect* r = element.get<UiRect>();
    if (!r || canvas) return parent;
    Vec2 amin{parent.x + r->anchorMin.x * parent.w, parent.y + r->anchorMin.y * parent.h};
    Vec2 amax{parent.x + r->anchorMax.x * parent.w, parent.y + r->anchorMax.y * parent.h};
    // Anchors that span the parent make size a margin: 0 to 1 across 1280 with size.x -20 gives a
    // width of 1260.
    Vec2 size = (amax - amin) + r->size;
    Vec2 anchorPoint{amin.x + (amax.x - amin.x) * r->pivot.x, amin.y + (amax.y - amin.y) * r->pivot.y};
    Vec2 pivotPos = anchorPoint + r->anchoredPosition;
    return {pivotPos.x - r->pivot.x * size.x, pivotPos.y - r->pivot.y * size.y, size.x, size.y};
}

Vec2 uiPositionOf(ObjectRef element) {
    Rect r = uiRectOf(element);
    const UiRect* ui = element.get<UiRect>();
    Vec2 pivot = ui ? ui->pivot : Vec2{0.5f, 0.5f};
    return {r.x + pivot.x * r.w, r.y + pivot.y * r.h};
}

void setUiPosition(ObjectRef element, Vec2 position) {
    UiRect* ui = element.get<UiRect>();
    if (!ui) return;
    // Adding the difference is enough because the rectangle shifts one for one with
    // anchoredPosition, whatever the anchors are.
    ui->anchoredPosition += position - uiPositionOf(element);
}

// Parents go in before their children, so children draw on top. An inactive object drops its whole
// subtree.
static void collect(ObjectRef o, std::vector<ObjectRef>& out) {
    if (!o.activeSelf()) return;
    out.push_back(o);
    ObjectData* d = o.data();
    std::vector<ObjectRef> kids = d->children;
    for (ObjectRef c : kids) collect(c, out);
}

std::vector<ObjectRef> uiDrawOrder() {
    std::vector<std::pair<UiCanvas*, ObjectRef>> canvases;
    for (UiCanvas* c : engine().findComponents<UiCanvas>()) canvases.emplace_back(c, c->object());
    // Stable, so canvases with equal sortOrder keep the order they were found in.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](auto& a, auto& b) { return a.first->sortOrder < b.first->sortOrder; });
    std::vector<ObjectRef> out;
    for (auto& [c, o] : canvases) {
        // A canvas nested in another canvas is drawn with its parent.
        bool nested = false;
        for (ObjectRef p = o.parent(); p; p = p.parent())
            if (p.get<UiCanvas>()) nested = true;
        if (!nested) collect(o, out);
    }
    return out;
}

static bool catchesPointer(ObjectRef o) {
    // An image's flag decides alone, even on an object that also has a Button.
    if (const UiImage* img = o.get<UiImage>()) return img->catchesPointer;
    return o.get<Button>() || o.get<PointerArea>();
}

Rect uiTouchRectOf(ObjectRef element) {
    Rect r = uiRectOf(element);
    if (const Button* b = element.get<Button>()) {
        // A 40-unit icon with touchSize 80 grows by 20 on each side; a larger control keeps its
        // own size.
        float w = std::max(r.w, b->touchSize.x), h = std::max(r.h, b->touchSize.y);
        r = {r.x - (w - r.w) / 2, r.y - (h - r.h) / 2, w, h};
    }
    return r;
}

ObjectRef uiHitTest(Vec2 position) {
    std::vector<ObjectRef> order = uiDrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (!it->get<UiRect>() || !catchesPointer(*it)) continue;
        if (!uiTouchRectOf(*it).contains(position)) continue;
        // The hit element is often a picture inside the control, so the press climbs to its owner.
        // A disabled Button is still returned and so blocks what lies beneath.
        for (ObjectRef o = *it; o; o = o.parent())
            if (o.get<Button>() || o.get<PointerArea>()) return o;
        return {};  // caught by an element that does nothing with it
    }
    return {};
}

bool uiWithinReach(ObjectRef button) {
    const Button* b = button.get<Button>();
    if (!b || !b->interactable || !button.activeInHierarchy()) return false;
    Rect r = uiRectOf(button);
    Vec2 middle{r.x + r.w / 2, r.y + r.h / 2};
    return uiWindowRect().contains(middle) && uiHitTest(middle) == button;
}

void UiSystem::pressShortcuts() {
    const Input& in = m_engine.input();
    bool anyKey = false;
    for (int k = 0; k < kKeyCount; ++k) anyKey = anyKey || in.keyPressed(Key(k));
    for (int b = 0; b < kPadButtonCount; ++b) anyKey = anyKey || in.padPressed(PadButton(b));
    // Spares the walk over the whole hierarchy on frames without a press.
    if (!anyKey) return;
    // Every control a press reaches is chosen before any is clicked: a click that opens a panel
    // (pause) must not let the same frame's press reach the panel's own control (resume).
    std::vector<ObjectRef> order = uiDrawOrder();
    std::vector<ObjectRef> chosen;
    auto choose = [&](auto lists) {
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            const Button* b = it->get<Button>();
            if (!b || !lists(*b) || !uiWithinReach(*it)) continue;
            // A control listing both a pressed key and a pressed pad button is clicked once.
            if (std::find(chosen.begin(), chosen.end(), *it) == chosen.end()) chosen.push_back(*it);
            return;
        }
    };
    for (int k = 0; k < kKeyCount; ++k)
        if (in.keyPressed(Key(k)))
            choose([k](const Button& b) {
                return std::find(b.keys.begin(), b.keys.end(), Key(k)) != b.keys.end();
            });
    for (int p = 0; p < kPadButtonCount; ++p)
        if (in.padPressed(PadButton(p)))
            choose([p](const Button& b) {
                return std::find(b.padButtons.begin(), b.padButtons.end(), PadButton(p)) !=
                       b.padButtons.end();
            });
    // Looked up again, since an earlier click may have removed the control.
    for (ObjectRef o : chosen)
        if (Button* b = o.get<Button>()) b->click();
}

void UiSystem::deliverEvents() {
    Input& in = m_engine.input();
    for (ObjectRef b : in.clicks())
        if (Button* button = b.get<Button>()) button->click();

    for (PointerEvent e; in.nextPointerEvent(e);) {
        auto press = std::find_if(m_pressed.begin(), m_pressed.end(),
                                  [&](const Press& p) { return p.pointerId == e.pointerId; });
        switch (e.kind) {
            case PointerKind::Down: {
                // A new press replaces one still recorded for the same pointer, so a pointer has
                // at most one entry.
                if (press != m_pressed.end()) m_pressed.erase(press);
                ObjectRef target = uiHitTest(e.position);
                if (!target) break;
                if (const PointerArea* a = target.get<PointerArea>(); a && a->onePointer) {
                    bool held = std::any_of(m_pressed.begin(), m_pressed.end(),
                                            [&](const Press& p) { return p.target == target; });
                    // No entry is recorded, so this pointer's later drags and lift find nothing
                    // and are dropped.
                    if (held) break;  // caught, and nothing comes of it
                }
                m_pressed.push_back({e.pointerId, target});
                if (Button* b = target.get<Button>()) b->pressed = b->interactable;
                if (PointerArea* a = target.get<PointerArea>(); a && a->onDown) a->onDown(e.position);
                break;
            }
            case PointerKind::Drag:
                if (press == m_pressed.end()) break;
                if (PointerArea* a = press->target.get<PointerArea>();
                    a && a->onDrag && press->target.activeInHierarchy())
                    a->onDrag(e.position);
                break;
            case PointerKind::Up: {
                if (press == m_pressed.end()) break;
                ObjectRef target = press->target;
                // The target is copied and the entry erased before any handler runs, because a
                // handler may change m_pressed and leave the iterator dangling.
                m_pressed.erase(press);
                if (Button* b = target.get<Button>()) {
                    b->pressed = false;
                    // Tested where the pointer lifts: sliding off cancels the click, sliding back
                    // on before release restores it.
                    if (uiHitTest(e.position) == target) b->click();
                }
                if (PointerArea* a = target.get<PointerArea>(); a && a->onUp && target.activeInHierarchy())
                    a->onUp(e.position);
                break;
            }
        }
    }

    pressShortcuts();
    for (InputListener* l : m_engine.findComponents<InputListener>())
        if (l->onInput) l->onInput();
}

}  // namespace fb
