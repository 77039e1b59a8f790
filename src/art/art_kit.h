#pragma once
// Small drawing helpers the game's picture recipes share: colour mixing, points along lines and
// curves, gradients, soft shadows and highlights measured in picture pixels, stars, sparkles, eyes,
// glossy round buttons and repeatable scatter.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/render/art.h"
#include "platform/render/vector.h"

namespace fb::art {

/// The colour part way (t from 0 to 1) from a to b, alpha included.
Color mix(Color a, Color b, float t);
/// c lightened towards white by t.
Color lighter(Color c, float t);
/// c darkened towards black by t.
Color darker(Color c, float t);
/// c with alpha a.
Color withAlpha(Color c, float a);

/// Plain white.
inline constexpr Color kWhite = Color::hex(0xffffff);

/// The point part way (t from 0 to 1) from a to b.
Vec2 lerp(Vec2 a, Vec2 b, float t);
/// The number part way (t from 0 to 1) from a to b.
float lerp(float a, float b, float t);
/// The point at t (0 to 1) of the cubic Bézier curve from a to d with controls b and c.
Vec2 bezier(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t);
/// The point radius away from centre in the direction degrees (clockwise from +x, y down).
Vec2 polar(Vec2 centre, float radius, float degrees);
/// The point of the ellipse of those radii around centre in the direction degrees.
Vec2 ellipsePoint(Vec2 centre, Vec2 radii, float degrees);

/// A linear gradient from `from` to `to` through colours spread evenly.
Paint ramp(Vec2 from, Vec2 to, std::initializer_list<Color> colours);
/// A vertical gradient from y0 to y1 through colours spread evenly.
Paint vertical(float y0, float y1, std::initializer_list<Color> colours);
/// A horizontal gradient from x0 to x1 through colours spread evenly.
Paint horizontal(float x0, float x1, std::initializer_list<Color> colours);

/// Fills path with its edges softened by radius picture pixels (the canvas may be drawn at a
/// higher detail; the softness keeps its size on the picture).
void soft(Canvas& c, const Path& path, const Paint& paint, float radius);
/// The same with one colour.
void soft(Canvas& c, const Path& path, Color colour, float radius);
/// A soft dark shadow of path, moved by offset.
void dropShadow(Canvas& c, const Path& path, Vec2 offset, float radius, float opacity);
/// A soft white highlight, the path highlight, kept inside shape.
void gloss(Canvas& c, const Path& shape, const Path& highlight, float opacity, float radius);
/// A round glow: a radial gradient from colour at the centre to nothing at radius.
void glow(Canvas& c, Vec2 centre, float radius, Color colour);

/// A star of `points` rounded tips between the outer and inner radii, the first tip at turnDeg
/// (-90: straight up).
Path roundStar(Vec2 centre, float outer, float inner, int points = 5, float turnDeg = -90);
/// A four-pointed sparkle.
Path sparkle(Vec2 centre, float radius);
/// A simple fish shape facing right, length long, centred on centre.
Path fishSilhouette(Vec2 centre, float length);
/// A closed polygon through the points with its corners rounded by radius.
Path roundedPolygon(const std::vector<Vec2>& points, float radius);
/// A closed polygon through the points.
Path poly(const std::vector<Vec2>& points);
/// A smooth closed shape through the points: quadratic curves from midpoint to midpoint, each
/// bending towards its point.
Path smoothClosed(const std::vector<Vec2>& points);

/// A friendly cartoon eye: white, an outline of ink, an iris ring and a kBlackPupil pupil looking
/// along look (-1 to 1), and a glint.
void eye(Canvas& c, Vec2 centre, float radius, Vec2 look, Color ink, Color iris);
/// A round glossy button face: a shadow, a darker lip below, a gradient face, a sheen and rims.
void roundButton(Canvas& c, Vec2 centre, float radius, Color top, Color bottom, Color ink);

/// Repeatable pseudo-random numbers for scattering things over a picture.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : m_state(seed * 2654435761u + 0x9e3779b9u) {}
    /// A number from 0 to 1.
    float unit() {
        m_state = m_state * 1664525u + 1013904223u;
        return float(m_state >> 8) / 16777216.f;
    }
    /// A number from lo to hi.
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }

private:
    std::uint32_t m_state;
};

/// The near-black pupil of the cartoon eye above: darker than any body or outline, so tests can
/// find eyes.
inline constexpr Color kBlackPupil = Color::hex(0x050508);

// A canvas set up in a picture's design units, with the outline width that comes out at the
// same number of picture pixels whatever the picture's size.
struct Kit {
    Canvas& c;
    float ink;  // outline width in design units

    // Blur radii are in design units, like every size here.
    void soft(const Path& p, Color col, float radius) { art::soft(c, p, col, radius); }
    void fill(const Path& p, Color col) { c.fill(p, col); }
    void fill(const Path& p, const Paint& paint) { c.fillPath(p, paint); }
    void line(const Path& p, Color col, float width) { c.strokePath(p, Paint::solid(col), {width}); }
    // A filled shape with its outline.
    void shape(const Path& p, const Paint& paint, Color outline, float width) {
        c.fillPath(p, paint);
        if (width > 0) line(p, outline, width);
    }
    // A soft white sheen, the ellipse of radii around centre, kept inside clip.
    void sheen(const Path& clip, Vec2 centre, Vec2 radii, float alpha) {
        gloss(c, clip, Path::ellipse(centre, radii), alpha, std::min(radii.x, radii.y) * 0.9f);
    }
    // A tube along path: an outline, a body colour and a light line along it.
    void tube(const Path& p, Color body, Color outline, float width) {
        c.strokePath(p, Paint::solid(outline), {width + ink * 2});
        c.strokePath(p, Paint::solid(body), {width});
    }
};

}  // namespace fb::art
