/*
 * Overlaps between desktop rectangles decide whether a kept place still counts and which display a
 * window is fitted to. Neither function keeps state, and both skip displays without area. The
 * first only answers yes or no, while the second returns an adjusted copy.
 */
#include "platform/sdl/window_place.h"

#include <algorithm>

namespace fb {

bool showsOnADisplay(const ScreenRect& window, const std::vector<ScreenRect>& displays) {
    if (window.width <= 0 || window.height <= 0) return false;
    const long needWidth = std::min(kMinShownWidth, window.width);
    const long needHeight = std::min(kMinShownHeight, window.height);
    for (const ScreenRect& d : displays) {
        if (d.width <= 0 || d.height <= 0) continue;
        // The top edge's row is on the display, with enough rows of it below.
        const long top = window.y, displayBottom = long(d.y) + d.height;
        // A top edge above the display fails even if the rest shows; on a display spanning y 0 to
        // 1080, a tall window passes at 1048 but not at 1049.
        if (top < d.y || displayBottom - top < needHeight) continue;
        const long left = std::max<long>(window.x, d.x);
        const long right = std::min<long>(long(window.x) + window.width, long(d.x) + d.width);
        if (right - left >= needWidth) return true;
    }
    return false;
}

ScreenRect fitToUsableArea(ScreenRect window, bool placed, const std::vector<ScreenRect>& usable) {
    const ScreenRect* on = nullptr;
    // Starting below zero lets a window that overlaps no display still get the first one with
    // area.
    long most = -1;
    for (const ScreenRect& d : usable) {
        if (d.width <= 0 || d.height <= 0) continue;
        if (!placed) {
            on = &d;
            break;
        }
        const long w =
            std::min<long>(long(window.x) + window.width, long(d.x) + d.width) - std::max(window.x, d.x);
        const long h =
            std::min<long>(long(window.y) + window.height, long(d.y) + d.height) - std::max(window.y, d.y);
        // Without the clamps, two negative overlaps would multiply into a positive area.
        const long shown = std::max(0L, w) * std::max(0L, h);
        if (shown > most) {
            most = shown;
            on = &d;
        }
    }
    if (!on) return window;
    // Shrinking comes first so that the clamps' upper bounds can't fall below their lower ones.
    window.width = std::min(window.width, on->width);
    window.height = std::min(window.height, on->height);
    if (placed) {
        window.x = std::clamp(window.x, on->x, on->x + on->width - window.width);
        window.y = std::clamp(window.y, on->y, on->y + on->height - window.height);
    }
    return window;
}

}  // namespace fb
