#pragma once
// Where a window may open: a place kept from an earlier start is used only while the window
// would still show on one of the displays there are now (one was unplugged, or the screens were
// arranged anew). Plain geometry, in screen points, so it is tested without a display.
#include <vector>

namespace fb {

/// A rectangle on the desktop, in screen points (x right, y down).
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};

/// How much of a window must show on a display for its place to be kept: at least this many
/// points of its top edge (where the title bar is grabbed), and this many rows below it.
inline constexpr int kMinShownWidth = 64;
inline constexpr int kMinShownHeight = 32;

/// Whether the window's top edge lies on one of displays for kMinShownWidth points (or the whole
/// width of a narrower window), with kMinShownHeight rows of the window (or all of a lower one)
/// on that display below it.
bool showsOnADisplay(const ScreenRect& window, const std::vector<ScreenRect>& displays);

/// A window kept from an earlier start, fitted to where it opens now. usable holds each display's
/// usable area (the screen less its panels and docks), in the displays' order. The window goes on
/// the display its place shows on most (the first display without a place, as a centred window
/// opens there); it is made no larger than that display's usable area and, with a place, moved as
/// little as need be to lie wholly in it. Without displays it is left as it is.
ScreenRect fitToUsableArea(ScreenRect window, bool placed, const std::vector<ScreenRect>& usable);

}  // namespace fb
