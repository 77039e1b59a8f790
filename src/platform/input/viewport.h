#pragma once
// How the UI overlay fits a window or a screen. UI elements live on an overlay of 1280 × 720
// units (origin bottom-left), scaled uniformly to fit the window and centred in it. Kept with
// the input, which places touches given in UI units on the screen by it, below the UI.
#include <algorithm>

#include "platform/core/math.h"

namespace fb {

struct UiViewport {
    static constexpr float kWidth = 1280, kHeight = 720;  ///< the overlay's reference size, UI units

    Vec2 window{kWidth, kHeight};  ///< window pixels
    float scale = 1;               ///< window pixels per UI unit
    Vec2 offset;                   ///< window pixels from the window's corner to the overlay's

    /// The overlay fitted to a window of the given pixels.
    static UiViewport fit(Vec2 windowPixels) {
        UiViewport v;
        v.window = windowPixels;
        v.scale = std::max(1e-6f, std::min(windowPixels.x / kWidth, windowPixels.y / kHeight));
        v.offset = {(windowPixels.x - kWidth * v.scale) / 2, (windowPixels.y - kHeight * v.scale) / 2};
        return v;
    }
    /// A UI position (origin bottom-left) as window pixels (origin top-left).
    Vec2 toPixels(Vec2 ui) const { return {offset.x + ui.x * scale, offset.y + (kHeight - ui.y) * scale}; }
    /// A UI position as window pixels with the origin bottom-left, as touches are given.
    Vec2 toPixelsFromBottom(Vec2 ui) const { return {offset.x + ui.x * scale, offset.y + ui.y * scale}; }
    /// Window pixels (origin top-left) as a UI position (origin bottom-left).
    Vec2 toUi(Vec2 pixels) const {
        return {(pixels.x - offset.x) / scale, kHeight - (pixels.y - offset.y) / scale};
    }
    /// A UI rectangle as window pixels: x, y of the result is its top-left corner.
    Rect toPixels(Rect ui) const {
        Vec2 topLeft = toPixels(Vec2{ui.x, ui.y + ui.h});
        return {topLeft.x, topLeft.y, ui.w * scale, ui.h * scale};
    }
};

}  // namespace fb
