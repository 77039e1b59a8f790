#pragma once
// The geometry the window draws: batched textured triangles, the mapping of the UI overlay
// and of the world camera to window pixels, partly filled images and nine-slice panels.
// Window pixels have their origin at the top-left corner and y pointing down.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/viewport.h"
#include "platform/render/art.h"
#include "platform/render/atlas.h"
#include "platform/render/camera.h"
#include "platform/ui/ui.h"

namespace fb {

/// A colour as four bytes, the way the graphics card takes it.
struct Rgba8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    /// The colour c (channels clamped to 0 to 1) as bytes.
    static Rgba8 of(Color c) { return {byteOf(c.r), byteOf(c.g), byteOf(c.b), byteOf(c.a)}; }
    /// A channel's byte: v (clamped to 0 to 1) × 255 rounded half away from zero, as std::lround
    /// rounds; not a number gives 0.
    static std::uint8_t byteOf(float v) {
        // max(0, v) is 0 for not a number; then x is 0 to 255, whole part and fraction exact.
        const float x = std::min(std::max(0.f, v), 1.f) * 255;
        const int whole = int(x);
        return std::uint8_t(whole + (x - float(whole) >= 0.5f));
    }
};

/// One corner of a triangle: window pixels, a tint, atlas texture coordinates (0 to 1).
struct DrawVertex {
    Vec2 position;
    Rgba8 color;
    Vec2 uv;
};

/// A run of triangles drawn from one atlas page in one call.
struct DrawBatch {
    int page = 0;
    int firstIndex = 0;
    int indexCount = 0;
};

/// Triangles in drawing order, grouped into as few batches as the page changes allow.
class DrawList {
public:
    /// Forgets every triangle.
    void clear();
    /// Adds triangles from one page; indices count from the first of these vertices.
    void add(int page, std::span<const DrawVertex> vertices, std::span<const int> indices);
    /// Makes room for n more quads, so that adding them moves nothing.
    void reserveQuads(std::size_t n);
    /// Adds a quad from one page; corners in order top-left, top-right, bottom-right, bottom-left.
    void addQuad(int page, const Vec2 (&corners)[4], const AtlasUv& uv, Rgba8 color, bool mirrored = false);
    /// Every vertex. Valid until the next change.
    const std::vector<DrawVertex>& vertices() const { return m_vertices; }
    /// Every index into vertices(), three per triangle. Valid until the next change.
    const std::vector<int>& indices() const { return m_indices; }
    /// The batches, in drawing order. Valid until the next change.
    const std::vector<DrawBatch>& batches() const { return m_batches; }

private:
    std::vector<DrawVertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<DrawBatch> m_batches;
};

/// How the world camera maps world positions to window pixels: the same projection as
/// Camera::worldToScreen, with the camera's position and axes read once per frame.
class WorldView {
public:
    /// The view of a camera at eye that is not turned (looking along +z, +y up), in a window of
    /// the given pixels.
    WorldView(const Camera& camera, Vec3 eye, Vec2 windowPixels);
    /// The view of a camera on its object (its world position and rotation).
    static WorldView of(const Camera& camera, Vec2 windowPixels);
    /// The window pixel at which a world point shows; false when a perspective camera can't see
    /// it (nearer than the near plane, behind the camera, or past the far plane).
    bool project(Vec3 world, Vec2& pixels) const {
        Vec3 rel = world - m_eye;
        float x = dot(rel, m_right), y = dot(rel, m_up), k = m_focal;
        if (m_perspective) {
            float depth = dot(rel, m_forward);
            if (depth < m_near || depth > m_far) return false;
            k = m_focal / depth;
        }
        pixels = {m_window.x / 2 + x * k, m_window.y / 2 - y * k};
        return true;
    }
    /// True for a camera without perspective looking along +z with +y up, a finite number of
    /// pixels a unit, into a window of a finite size above 0 each way.
    bool flat() const;
    /// Where the camera is.
    Vec3 eye() const { return m_eye; }
    /// The window's size in pixels.
    Vec2 window() const { return m_window; }
    /// How far a world point is in front of the camera along its view (world units).
    float depthOf(Vec3 world) const;
    /// Window pixels per world unit at a depth in front of the camera (ignored when orthographic).
    float pixelsPerUnit(float depth) const {
        if (!m_perspective) return m_focal;
        return depth > 0 ? m_focal / depth : 0;
    }
    /// The world point under a window pixel at a depth in front of the camera.
    Vec3 unproject(Vec2 pixels, float depth) const;

private:
    WorldView(const Camera& camera, Vec3 eye, Vec3 right, Vec3 up, Vec3 forward, Vec2 windowPixels);
    bool m_perspective;
    Vec3 m_eye, m_right, m_up, m_forward;
    Vec2 m_window;
    float m_focal;  // orthographic: pixels per unit; perspective: pixels per unit at depth 1
    float m_near, m_far;
};

/// The shown part of a unit square (0 to 1, y up) at a fill amount, as a triangle fan around
/// its first point: Horizontal grows from the left, Vertical from the bottom, Radial is a pie
/// from the top, clockwise. None and amounts of 1 or more give the whole square; empty at 0.
std::vector<Vec2> fillFan(FillMethod method, float amount);

/// One stretched piece of a nine-slice picture.
struct SliceQuad {
    Rect target;  ///< window pixels, x, y top-left
    Rect source;  ///< 0 to 1 of the picture, x, y top-left
};

/// The pieces that draw a picture of pictureSize picture pixels with the given borders into
/// target (window pixels, x, y top-left), a picture pixel being borderScale window pixels;
/// borders shrink evenly when the target is too small for them. Pieces without area are left out.
std::vector<SliceQuad> nineSliceQuads(Rect target, Vec2 pictureSize, const NineSlice& slice,
                                      float borderScale);

/// Cuts pieces down to the part left of (Horizontal) or below (Vertical) the fill amount of
/// the whole target, keeping the picture under each piece where it was.
std::vector<SliceQuad> clipSliceQuads(const std::vector<SliceQuad>& quads, Rect target, FillMethod method,
                                      float amount);

}  // namespace fb
