/*
 * Builds the colours, points, gradients and closed outlines that vector pictures are made of, and
 * paints a few finished pieces on a Canvas the caller passes in. The colour, point and path
 * functions only compute and return values, while the painting ones draw at once and keep nothing
 * between calls. Every blurred fill, shadow and highlight ends up in soft(), the one place where
 * blur sizes are scaled. Later drawing covers earlier drawing, so layers go from back to front,
 * shadow first.
 */
#include "art/art_kit.h"

#include <algorithm>
#include <cmath>

namespace fb::art {

// t is not clamped: a value outside 0 to 1 runs past a or b.
Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The white target carries c's own alpha, so mixing changes the colour but not the opacity.
Color lighter(Color c, float t) { return mix(c, Color{1, 1, 1, c.a}, t); }

Color darker(Color c, float t) { return mix(c, Color{0, 0, 0, c.a}, t); }

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

float lerp(float a, float b, float t) { return a + (b - a) * t; }

Vec2 bezier(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t) {
    float u = 1 - t;
    return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}

Vec2 polar(Vec2 centre, float radius, float degrees) {
    return ellipsePoint(centre, {radius, radius}, degrees);
}

// degrees is the ellipse's parameter, not the true angle when the radii differ: radii 20 and 10 at
// 45 give about (14.1, 7.1), which lies near 27 degrees.
Vec2 ellipsePoint(Vec2 centre, Vec2 radii, float degrees) {
    float a = degrees * kDegToRad;
    return {centre.x + radii.x * std::cos(a), centre.y + radii.y * std::sin(a)};
}

Paint ramp(Vec2 from, Vec2 to, std::initializer_list<Color> colours) {
    Paint p;
    p.kind = Paint::Kind::Linear;
    p.from = from;
    p.to = to;
    int n = int(colours.size()), i = 0;
    // Three colours land at 0, 0.5 and 1; a single one would divide by zero, so it takes 0 here
    // and is repeated at 1 below.
    for (Color col : colours) p.stop(n > 1 ? float(i++) / float(n - 1) : 0, col);
    if (n == 1) p.stop(1, *colours.begin());
    return p;
}

Paint vertical(float y0, float y1, std::initializer_list<Color> colours) {
    return ramp({0, y0}, {0, y1}, colours);
}

Paint horizontal(float x0, float x1, std::initializer_list<Color> colours) {
    return ramp({x0, 0}, {x1, 0}, colours);
}

void soft(Canvas& c, const Path& path, const Paint& paint, float radius) {
    // The blur radius is scaled by hand to follow the canvas: 4 under a scale of 2 is passed on as
    // 8.
    c.fillBlurred(path, paint, radius * c.matrix().meanScale());
}

void soft(Canvas& c, const Path& path, Color colour, float radius) {
    soft(c, path, Paint::solid(colour), radius);
}

void dropShadow(Canvas& c, const Path& path, Vec2 offset, float radius, float opacity) {
    soft(c, path.transformed(Matrix2D::translation(offset)), Color{0, 0.02f, 0.06f, opacity}, radius);
}

void gloss(Canvas& c, const Path& shape, const Path& highlight, float opacity, float radius) {
    // Save and restore keep the clip from cutting off whatever is drawn next.
    c.save();
    c.clipPath(shape);
    soft(c, highlight, Color{1, 1, 1, opacity}, radius);
    c.restore();
}

void glow(Canvas& c, Vec2 centre, float radius, Color colour) {
    Paint p = Paint::radial(centre, radius, colour, withAlpha(colour, 0));
    // A straight fade would still have 65% of the alpha here; 55% makes the light drop faster near
    // the centre and trail off gently.
    p.stop(0.35f, withAlpha(colour, colour.a * 0.55f));
    c.fillPath(Path::circle(centre, radius), p);
}

Path roundStar(Vec2 centre, float outer, float inner, int points, float turnDeg) {
    // Each tip and dent is a quadratic curve through the midpoints of the star's edges.
    std::vector<Vec2> pts;
    // Even steps are tips and odd ones dents: five points give ten corners, 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        float a = (turnDeg + float(i) * 180.f / float(points)) * kDegToRad;
        float r = i % 2 ? inner : outer;
        pts.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return smoothClosed(pts);
}

Path smoothClosed(const std::vector<Vec2>& pts) {
    Path p;
    std::size_t n = pts.size();
    // An empty list must leave here, since mid() takes an index modulo n.
    if (n == 0) return p;
    auto mid = [&](std::size_t i) { return (pts[i % n] + pts[(i + 1) % n]) * 0.5f; };
    p.moveTo(mid(0));
    // Running to n brings the last curve round pts[0] and back to mid(0), where the path began.
    // The outline passes through the midpoints and only leans towards the points, so it stays
    // inside sharp tips.
    for (std::size_t i = 1; i <= n; ++i) p.quadTo(pts[i % n], mid(i));
    p.close();
    return p;
}

Path sparkle(Vec2 centre, float radius) {
    // Control points this close to the centre pull the sides inward: at radius 100 a side passes
    // about 36 across and 36 up, not 50 and 50.
    float w = radius * 0.22f;
    Path p;
    p.moveTo({centre.x, centre.y - radius})
        .quadTo({centre.x + w, centre.y - w}, {centre.x + radius, centre.y})
        .quadTo({centre.x + w, centre.y + w}, {centre.x, centre.y + radius})
        .quadTo({centre.x - w, centre.y + w}, {centre.x - radius, centre.y})
        .quadTo({centre.x - w, centre.y - w}, {centre.x, centre.y - radius})
        .close();
    return p;
}

Path roundedPolygon(const std::vector<Vec2>& points, float radius) {
    Path p;
    std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 prev = points[(i + n - 1) % n], at = points[i], next = points[(i + 1) % n];
        // Each corner takes at most 45% of either edge, so neighbours never overlap: on an edge of
        // 10, a radius of 8 becomes 4.5.
        float r = std::min({radius, (prev - at).length() * 0.45f, (next - at).length() * 0.45f});
        Vec2 a = at + (prev - at).normalized() * r, b = at + (next - at).normalized() * r;
        if (i == 0)
            p.moveTo(a);
        else
            p.lineTo(a);
        p.quadTo(at, b);
    }
    p.close();
    return p;
}

Path fishSilhouette(Vec2 centre, float length) {
    // h places the control points, not the body's edge: at length 100 it is 42, yet the back rises
    // only about 30.
    float h = length * 0.42f;
    Path p;
    p.moveTo({centre.x + length * 0.5f, centre.y})
        .cubicTo({centre.x + length * 0.3f, centre.y - h * 0.9f}, {centre.x - length * 0.2f, centre.y - h},
                 {centre.x - length * 0.3f, centre.y})
        .lineTo({centre.x - length * 0.5f, centre.y - h * 0.6f})
        .lineTo({centre.x - length * 0.44f, centre.y})
        .lineTo({centre.x - length * 0.5f, centre.y + h * 0.6f})
        .lineTo({centre.x - length * 0.3f, centre.y})
        .cubicTo({centre.x - length * 0.2f, centre.y + h}, {centre.x + length * 0.3f, centre.y + h * 0.9f},
                 {centre.x + length * 0.5f, centre.y})
        .close();
    return p;
}

Path poly(const std::vector<Vec2>& points) { return Path::polygon(std::span<const Vec2>(points)); }

void eye(Canvas& c, Vec2 centre, float radius, Vec2 look, Color ink, Color iris) {
    Path white = Path::circle(centre, radius);
    c.fillPath(white, Paint::radial(centre - Vec2{radius * 0.3f, radius * 0.35f}, radius * 1.3f,
                                    Color::hex(0xffffff), Color::hex(0xd9e6f2)));
    float pr = radius * 0.62f;
    // At radius 100 the iris is 62 wide from its centre and can shift by 32, so its rim stops at
    // 94, inside the white, as long as look is no longer than 1.
    Vec2 pc = centre + Vec2{look.x, look.y} * (radius - pr - radius * 0.06f);
    c.fill(Path::circle(pc, pr), iris);
    c.fill(Path::circle(pc, pr * 0.72f), kBlackPupil);
    // Stroked after the iris so that the outline stays whole on top, and at least 2 wide so that
    // small eyes keep it.
    c.stroke(white, ink, std::max(2.f, radius * 0.16f));
    c.fill(Path::circle(pc + Vec2{-pr * 0.32f, -pr * 0.36f}, pr * 0.34f), Color::hex(0xffffff));
    c.fill(Path::circle(pc + Vec2{pr * 0.36f, pr * 0.34f}, pr * 0.14f), Color{1, 1, 1, 0.85f});
}

void roundButton(Canvas& c, Vec2 centre, float radius, Color top, Color bottom, Color ink) {
    dropShadow(c, Path::circle(centre, radius), {0, radius * 0.1f}, radius * 0.12f, 0.4f);
    // The lip sits lower and the face is slightly smaller, so only a crescent shows beneath, 10
    // deep at radius 100.
    c.fill(Path::circle(centre + Vec2{0, radius * 0.07f}, radius), darker(bottom, 0.35f));
    Path face = Path::circle(centre, radius * 0.97f);
    c.fillPath(face, vertical(centre.y - radius, centre.y + radius, {top, bottom}));
    gloss(c, face, Path::ellipse(centre - Vec2{0, radius * 0.52f}, {radius * 0.68f, radius * 0.36f}), 0.5f,
          radius * 0.1f);
    c.stroke(Path::circle(centre, radius * 0.88f), Color{1, 1, 1, 0.3f}, radius * 0.04f);
    c.stroke(face, ink, radius * 0.06f);
}

}  // namespace fb::art
