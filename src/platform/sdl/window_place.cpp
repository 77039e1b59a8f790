/*
 * Tries the displays one by one and accepts the first that alone shows enough of the window's top
 * edge; widths shown on two displays are not added up.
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
        // A top edge at y = -1 fails a display starting at y = 0, however much of the window shows
        // below.
        if (top < d.y || displayBottom - top < needHeight) continue;
        const long left = std::max<long>(window.x, d.x);
        const long right = std::min<long>(long(window.x) + window.width, long(d.x) + d.width);
        if (right - left >= needWidth) return true;
    }
    return false;
}

}  // namespace fb
