#pragma once
// A frame's triangles made safe for SDL's software renderer (SDL 2.26), which works each pixel's
// texel out in 32-bit integers: the third corner's texel times eight times the triangle's area in
// pixels wraps round once it reaches 2^31 (a triangle over half a 1280 × 720 window from a texel
// past 580 of its page already does), and the pixel is then read from anywhere, before the
// texture's memory or past it. It also scales an upright rectangle that runs off the window
// through a picture of the whole rectangle's size (gigabytes for a backdrop in a window 16384
// pixels tall). So, before it gets them:
//
//  - an upright rectangle (two triangles sharing its diagonal, as DrawList::addQuad gives them,
//    one colour, its picture upright) is cut to the window and stays one rectangle, which SDL
//    copies with its own blitter;
//  - any other triangle is cut to the window and split, across its longest side, until its
//    texels times its area fit, with room to spare, whatever the texture's size.
//
// Plain geometry, no SDL, so it is tested without a display.
#include <utility>
#include <vector>

#include "platform/render/geometry.h"

namespace fb {

/// The largest value SDL's texel arithmetic reaches for any triangle cutForSoftwareRenderer
/// gives: 2^31 is where it wraps round.
inline constexpr double kSoftwareTexelLimit = double(1u << 30);

/// What SDL's software renderer works out for a triangle: its area in its own fixed point (half
/// pixels, twice the area) times the largest texel coordinate of the third corner, as it takes
/// corners and texels (whole numbers, cut toward zero) from a texture of textureWidth ×
/// textureHeight. Below 2^31 its arithmetic holds.
double softwareTexelProduct(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, int textureWidth,
                            int textureHeight);

/// The triangles of list, in the same order and batches, cut to a window of window pixels and
/// split as above. textureSides[page] is the width and height of that page's texture (pages
/// without one draw nothing and need no splitting). out is cleared first; it keeps its memory
/// from frame to frame.
void cutForSoftwareRenderer(const DrawList& list, Vec2 window,
                            const std::vector<std::pair<int, int>>& textureSides, DrawList& out);

}  // namespace fb
