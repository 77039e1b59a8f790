#pragma once
// Small helpers for building UI in code: elements, images, labels, buttons.
// Positions and sizes are UI units of the 1280 × 720 overlay; anchors and pivots 0 to 1.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui.h"

namespace fb::ui {

struct Place {
    Vec2 position;  ///< from the anchor point to the pivot
    Vec2 size{100, 100};
    Vec2 anchor{0.5f, 0.5f};  ///< anchorMin = anchorMax = anchor
    Vec2 pivot{0.5f, 0.5f};
};

/// The least touch area of a control, UI units: a fingertip (48 CSS pixels) on the smallest
/// phone the game is laid out for, with a little to spare.
inline constexpr float kFingertip = 96;
/// A dark rim for light text: the ink of the button picture given, or a deep navy.
Color captionRim(std::string_view picture = {});

/// A full-screen canvas object.
ObjectRef canvas(Engine& e, std::string_view name, int sortOrder = 0);
/// A bare element (a layout rectangle) under parent.
ObjectRef element(Engine& e, std::string_view name, ObjectRef parent, const Place& place);
/// An element stretched over its whole parent.
ObjectRef fill(Engine& e, std::string_view name, ObjectRef parent);
/// An element with a picture.
ObjectRef image(Engine& e, std::string_view name, ObjectRef parent, const Place& place,
                std::string_view picture, Color color = {});
/// An element with text; it lets pointers through.
ObjectRef label(Engine& e, std::string_view name, ObjectRef parent, const Place& place, std::string_view text,
                float fontSize, Color color = {}, TextAlign align = TextAlign::Center, bool bold = false);
/// Makes element a control: a Button that takes a fingertip and plays the click whenever it is
/// pressed (by a finger, a key or a controller's button, or a scripted tap), through the TiklamaSes
/// of the object named "SoundController" at that moment; silent while sound is off. The click comes
/// before the control's own bindings, so a control that changes the scene asks for it first.
Button& control(Engine& e, ObjectRef element);
/// A button with a picture and a caption (the caption is a child named name + "Text"), made a
/// control as control() does.
ObjectRef button(Engine& e, std::string_view name, ObjectRef parent, const Place& place,
                 std::string_view picture, std::string_view caption, std::function<void()> onClick,
                 Color color = {});

/// The text broken into lines of at most width characters, at spaces, or inside a word longer
/// than a line (after a '/' where there is one, so that a file path breaks between folders).
std::string wrap(std::string_view text, std::size_t width);

}  // namespace fb::ui
