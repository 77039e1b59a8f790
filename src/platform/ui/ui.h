#pragma once
// The UI overlay: a 1280 × 720 reference space scaled to the window.
//
// A UI element is an object with a UiRect under an object with a UiCanvas. Its rectangle
// follows from its parent's rectangle, its anchors, pivot, anchored position and size
// (all in UI units). Elements draw in hierarchy order, later ones on top; the topmost
// element under the pointer that catches pointers receives it, and the press goes to the
// nearest Button or PointerArea on it or above it in the hierarchy. A key or controller button
// a Button lists presses it when it is within reach: see Button::keys.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/names.h"

namespace fb {

/// The root of a UI overlay; its rectangle is the whole 1280 × 720 reference space.
struct UiCanvas : Component {
    int sortOrder = 0;  ///< higher canvases draw on top and catch pointers first
    /// Its rectangle is the whole window instead (wider or taller than 1280 × 720 units when
    /// the window's shape differs), for what belongs at the screen's own edges: a banner advert.
    bool fillsWindow = false;
};

/// An element's layout rectangle.
struct UiRect : Component {
    Vec2 anchorMin{0.5f, 0.5f};  ///< 0 to 1 of the parent's rectangle
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};  ///< 0 to 1 of this rectangle
    Vec2 anchoredPosition;   ///< UI units from the anchor point to the pivot
    Vec2 size{100, 100};     ///< UI units added to the anchors' span
};

enum class FillMethod { None, Horizontal, Vertical, Radial };

/// A picture in the overlay; fillAmount shows a bar's part (0 to 1).
struct UiImage : Component {
    PictureId picture = 0;
    Color color;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    bool catchesPointer = true;  ///< blocks and receives pointer presses
};

/// A control that clicks on release over itself, while interactable and active.
struct Button : Component {
    bool interactable = true;
    std::vector<std::function<void()>> onClick;
    bool pressed = false;  ///< held down by a pointer now (for the pressed look)
    /// The least touch area, UI units: a press this near the control's middle reaches it even
    /// where the control is drawn smaller (a small icon still takes a fingertip).
    Vec2 touchSize{0, 0};
    /// Keys and controller buttons that press it (clicks it, in phase 2 of the frame the press is
    /// delivered in), while it is within reach: active, interactable, and what a finger on its
    /// middle would press, so a panel over it keeps it from them. Of the controls within reach
    /// listing a key, only the topmost is pressed.
    std::vector<Key> keys;
    std::vector<PadButton> padButtons;

    /// Adds a click binding.
    void bind(std::function<void()> f) { onClick.push_back(std::move(f)); }
    /// Runs every binding, if interactable and active; returns true when it did.
    bool click();
};

enum class TextAlign { Left, Center, Right };

/// A line (or lines) of text.
struct Label : Component {
    std::string text;
    float fontSize = 32;  ///< UI units
    Color color;
    TextAlign align = TextAlign::Center;
    bool bold = false;
    /// A rim of this colour round every glyph (none while transparent), so that the text reads
    /// over busy pictures; it fades with the text.
    Color outline{0, 0, 0, 0};
    float outlineWidth = 2;  ///< UI units
};

/// What a pointer event carries to its handler.
struct PointerData {
    Vec2 position;  ///< UI units from the bottom-left corner
    int pointerId = 0;
};

/// Receives pointer-down, drag and pointer-up with the pointer's UI position. Each pointer's drags
/// and lift go to the area it pressed, whichever pointer that is.
struct PointerArea : Component {
    std::function<void(Vec2)> onDown, onDrag, onUp;
    /// Held by one pointer at a time: while a pointer holds it, another pointer's press on it does
    /// nothing, and neither do that pointer's drags and lift (a second finger on a thumbstick).
    bool onePointer = false;
};

/// Hears the frame's keys and controllers: onInput runs in phase 2 of every frame, after the
/// pointer events and the controls' keys, while its object is active in the hierarchy.
struct InputListener : Component {
    std::function<void()> onInput;
};

/// The nearest Button on element or above it, up to its canvas (the control it is part of), or
/// nullptr.
const Button* uiButtonOf(ObjectRef element);
/// The whole window in UI units (origin bottom-left of the 1280 × 720 overlay, which it holds).
Rect uiWindowRect();
/// The rectangle of a UI element in UI units (origin bottom-left of the overlay), through its parents.
Rect uiRectOf(ObjectRef element);
/// The area a press reaches the element in: its rectangle, grown about its middle to its
/// Button's touch size where that is larger.
Rect uiTouchRectOf(ObjectRef element);
/// Where an element's pivot sits on the overlay, in UI units from the bottom-left corner.
Vec2 uiPositionOf(ObjectRef element);
/// Moves an element so that its pivot sits at position (UI units from the bottom-left corner).
void setUiPosition(ObjectRef element, Vec2 position);
/// The UI elements of every active canvas in drawing order, bottom first.
std::vector<ObjectRef> uiDrawOrder();
/// The element that would receive a pointer press at position, or none.
ObjectRef uiHitTest(Vec2 position);
/// True when the button is active, interactable, on the window and what a press on its middle
/// would reach.
bool uiWithinReach(ObjectRef button);

/// Delivers pointer events and scripted clicks to the UI in phase 2 of each frame.
class UiSystem : public EngineSystem {
public:
    explicit UiSystem(Engine& e) : m_engine(e) { e.addSystem(this); }
    ~UiSystem() override { m_engine.removeSystem(this); }
    void deliverEvents() override;
    void sceneUnloading() override { m_pressed.clear(); }

private:
    void pressShortcuts();
    struct Press {
        int pointerId;
        ObjectRef target;
    };
    Engine& m_engine;
    std::vector<Press> m_pressed;
};

}  // namespace fb
