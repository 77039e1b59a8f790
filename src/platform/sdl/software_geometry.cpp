#include "platform/sdl/software_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace fb {

namespace {

/// A corner on its way through the cuts, with its colour as floats so that cuts don't round it twice.
struct Corner {
    Vec2 position, uv;
    float r, g, b, a;
};

Corner cornerOf(const DrawVertex& v) {
    return {v.position, v.uv, float(v.color.r), float(v.color.g), float(v.color.b), float(v.color.a)};
}

DrawVertex vertexOf(const Corner& c) {
    auto byte = [](float v) { return std::uint8_t(std::clamp(std::lround(v), 0L, 255L)); };
    return {c.position, {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}, c.uv};
}

Corner lerp(const Corner& p, const Corner& q, float t) {
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {{mix(p.position.x, q.position.x), mix(p.position.y, q.position.y)},
            {mix(p.uv.x, q.uv.x), mix(p.uv.y, q.uv.y)},
            mix(p.r, q.r),
            mix(p.g, q.g),
            mix(p.b, q.b),
            mix(p.a, q.a)};
}

/// Cuts a convex polygon to one side of a line x = limit (axis 0) or y = limit (axis 1), keeping
/// the side where the coordinate is >= limit (keepAbove) or <= limit. The corners on the line are
/// put exactly on it.
void cutPolygon(std::vector<Corner>& poly, std::vector<Corner>& scratch, int axis, float limit,
                bool keepAbove) {
    scratch.clear();
    auto coord = [axis](const Corner& c) { return axis == 0 ? c.position.x : c.position.y; };
    auto inside = [&](const Corner& c) { return keepAbove ? coord(c) >= limit : coord(c) <= limit; };
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Corner& p = poly[i];
        const Corner& q = poly[(i + 1) % poly.size()];
        const bool pin = inside(p), qin = inside(q);
        if (pin) scratch.push_back(p);
        if (pin != qin) {
            Corner x = lerp(p, q, (limit - coord(p)) / (coord(q) - coord(p)));
            (axis == 0 ? x.position.x : x.position.y) = limit;
            scratch.push_back(x);
        }
    }
    poly.swap(scratch);
}

double area(const Corner& a, const Corner& b, const Corner& c) {
    return std::abs(double(b.position.x - a.position.x) * double(c.position.y - a.position.y) -
                    double(b.position.y - a.position.y) * double(c.position.x - a.position.x)) /
           2;
}

/// True when SDL's arithmetic holds for the triangle however its corners are cut to whole pixels:
/// its fixed-point area is at most four times its bounding box (one pixel wider and taller), and
/// no texel is past the texture's larger side.
bool fitsSoftwareArithmetic(const Corner& a, const Corner& b, const Corner& c, int side) {
    if (side <= 0) return true;
    const float x0 = std::min({a.position.x, b.position.x, c.position.x});
    const float x1 = std::max({a.position.x, b.position.x, c.position.x});
    const float y0 = std::min({a.position.y, b.position.y, c.position.y});
    const float y1 = std::max({a.position.y, b.position.y, c.position.y});
    return 4.0 * (double(x1 - x0) + 1) * (double(y1 - y0) + 1) * double(side) < kSoftwareTexelLimit;
}

/// Adds the triangle to out, split across its longest side until each piece fits.
void addSplit(const Corner& a, const Corner& b, const Corner& c, int side, int page, DrawList& out) {
    if (area(a, b, c) <= 0) return;  // draws nothing
    if (fitsSoftwareArithmetic(a, b, c, side)) {
        const DrawVertex v[3] = {vertexOf(a), vertexOf(b), vertexOf(c)};
        const int index[3] = {0, 1, 2};
        out.add(page, v, index);  // corners of its own: SDL never takes it for half a rectangle
        return;
    }
    auto length = [](const Corner& p, const Corner& q) {
        const double dx = q.position.x - p.position.x, dy = q.position.y - p.position.y;
        return dx * dx + dy * dy;
    };
    const double ab = length(a, b), bc = length(b, c), ca = length(c, a);
    // Halves keep the corners' order, so each piece turns the way the triangle did.
    if (ab >= bc && ab >= ca) {
        const Corner m = lerp(a, b, 0.5f);
        addSplit(a, m, c, side, page, out);
        addSplit(m, b, c, side, page, out);
    } else if (bc >= ca) {
        const Corner m = lerp(b, c, 0.5f);
        addSplit(a, b, m, side, page, out);
        addSplit(a, m, c, side, page, out);
    } else {
        const Corner m = lerp(c, a, 0.5f);
        addSplit(a, b, m, side, page, out);
        addSplit(m, b, c, side, page, out);
    }
}

bool sameColor(Rgba8 p, Rgba8 q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; }

/// The two triangles at t (a b c, a c d) as DrawList::addQuad gives an upright rectangle whose
/// picture runs left to right and top to bottom, in one colour: what SDL copies as a rectangle.
bool uprightRectangle(const std::vector<DrawVertex>& v, const int* t) {
    if (t[3] != t[0] || t[4] != t[2]) return false;
    const DrawVertex &a = v[std::size_t(t[0])], &b = v[std::size_t(t[1])], &c = v[std::size_t(t[2])],
                     &d = v[std::size_t(t[5])];
    if (t[1] == t[5] || t[1] == t[0] || t[1] == t[2] || t[5] == t[0] || t[5] == t[2]) return false;
    const bool shape = a.position.y == b.position.y && b.position.x == c.position.x &&
                       c.position.y == d.position.y && d.position.x == a.position.x &&
                       a.position.x < b.position.x && a.position.y < d.position.y;
    const bool picture = a.uv.x == d.uv.x && b.uv.x == c.uv.x && a.uv.y == b.uv.y && c.uv.y == d.uv.y &&
                         a.uv.x <= b.uv.x && a.uv.y <= d.uv.y;
    return shape && picture && sameColor(a.color, b.color) && sameColor(a.color, c.color) &&
           sameColor(a.color, d.color);
}

/// Adds the rectangle from a (top-left) to c (bottom-right) cut to the window, as one rectangle.
void addRectangle(const DrawVertex& a, const DrawVertex& c, Vec2 window, int page, DrawList& out) {
    const float x0 = std::max(a.position.x, 0.f), x1 = std::min(c.position.x, window.x);
    const float y0 = std::max(a.position.y, 0.f), y1 = std::min(c.position.y, window.y);
    if (!(x0 < x1 && y0 < y1)) return;
    // The texture's coordinate at a place along the side; the corners kept are kept exactly.
    auto at = [](float p, float p0, float p1, float t0, float t1) {
        if (p == p0) return t0;
        if (p == p1) return t1;
        return t0 + (t1 - t0) * ((p - p0) / (p1 - p0));
    };
    const float u0 = at(x0, a.position.x, c.position.x, a.uv.x, c.uv.x);
    const float u1 = at(x1, a.position.x, c.position.x, a.uv.x, c.uv.x);
    const float v0 = at(y0, a.position.y, c.position.y, a.uv.y, c.uv.y);
    const float v1 = at(y1, a.position.y, c.position.y, a.uv.y, c.uv.y);
    const DrawVertex v[4] = {{{x0, y0}, a.color, {u0, v0}},
                             {{x1, y0}, a.color, {u1, v0}},
                             {{x1, y1}, a.color, {u1, v1}},
                             {{x0, y1}, a.color, {u0, v1}}};
    const int index[6] = {0, 1, 2, 0, 2, 3};
    out.add(page, v, index);
}

}  // namespace

double softwareTexelProduct(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, int w, int h) {
    struct Point {
        std::int64_t x, y;
    };
    const DrawVertex* corner[3] = {&a, &b, &c};
    Point s[3], d[3];
    for (int i = 0; i < 3; ++i) {
        s[i] = {std::int64_t(int(corner[i]->uv.x * float(w))), std::int64_t(int(corner[i]->uv.y * float(h)))};
        d[i] = {std::int64_t(int(corner[i]->position.x)) * 2, std::int64_t(int(corner[i]->position.y)) * 2};
    }
    // It takes the largest texel one back, so that it reads the last column or row, not one past it.
    const std::int64_t maxX = std::max({s[0].x, s[1].x, s[2].x}), minX = std::min({s[0].x, s[1].x, s[2].x});
    const std::int64_t maxY = std::max({s[0].y, s[1].y, s[2].y}), minY = std::min({s[0].y, s[1].y, s[2].y});
    for (Point& p : s) {
        if (maxX > minX && p.x == maxX) --p.x;
        if (maxY > minY && p.y == maxY) --p.y;
    }
    const std::int64_t twiceArea =
        std::llabs((d[1].x - d[0].x) * (d[2].y - d[0].y) - (d[1].y - d[0].y) * (d[2].x - d[0].x));
    return double(twiceArea) * double(std::max(std::llabs(s[2].x), std::llabs(s[2].y)));
}

void cutForSoftwareRenderer(const DrawList& list, Vec2 window,
                            const std::vector<std::pair<int, int>>& textureSides, DrawList& out) {
    out.clear();
    const std::vector<DrawVertex>& v = list.vertices();
    const std::vector<int>& indices = list.indices();
    std::vector<Corner> poly, scratch;
    for (const DrawBatch& batch : list.batches()) {
        int side = 0;
        if (batch.page >= 0 && std::size_t(batch.page) < textureSides.size()) {
            auto [w, h] = textureSides[std::size_t(batch.page)];
            side = std::max(w, h);
        }
        const int end = batch.firstIndex + batch.indexCount;
        for (int k = batch.firstIndex; k + 2 < end; k += 3) {
            const int* t = indices.data() + k;
            if (k + 5 < end && uprightRectangle(v, t)) {
                addRectangle(v[std::size_t(t[0])], v[std::size_t(t[2])], window, batch.page, out);
                k += 3;
                continue;
            }
            poly.assign({cornerOf(v[std::size_t(t[0])]), cornerOf(v[std::size_t(t[1])]),
                         cornerOf(v[std::size_t(t[2])])});
            bool inWindow = true;
            for (const Corner& c : poly)
                inWindow = inWindow && c.position.x >= 0 && c.position.x <= window.x && c.position.y >= 0 &&
                           c.position.y <= window.y;
            if (!inWindow) {
                cutPolygon(poly, scratch, 0, 0, true);
                if (!poly.empty()) cutPolygon(poly, scratch, 0, window.x, false);
                if (!poly.empty()) cutPolygon(poly, scratch, 1, 0, true);
                if (!poly.empty()) cutPolygon(poly, scratch, 1, window.y, false);
            }
            for (std::size_t i = 1; i + 1 < poly.size(); ++i)
                addSplit(poly[0], poly[i], poly[i + 1], side, batch.page, out);
        }
    }
}

}  // namespace fb
