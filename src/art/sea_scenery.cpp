/*
 * Paints pieces of an underwater backdrop straight onto a Canvas: water and light, far-off
 * silhouettes, the floor, and the plants, corals and creatures that stand on it. Each public
 * function is independent and keeps nothing between calls, so a scene is layered by calling them
 * from back to front. Where shapes vary, a Dice is started from the caller's seed, and the same
 * arguments then give the same rolls; adding, dropping or reordering a roll changes everything
 * rolled after it. Repeated small shapes are gathered into a few paths and painted together, and
 * blocks that clip wrap it in save and restore.
 */
#include "art/sea_scenery.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace fb::art {

namespace {

constexpr float kTau = 6.28318530718f;

// A tapering band along a centre line: widths from w0 at the first point to w1 at the last.
Path taper(const std::vector<Vec2>& centre, float w0, float w1) {
    // Both edges are built in step, one point per centre point, so left[i] and right[i] face each
    // other across centre[i].
    std::vector<Vec2> left, right;
    std::size_t n = centre.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The direction at a point comes from its two neighbours, and the index is clamped at both
        // ends: point 0 uses points 0 and 1, the last point uses itself and the one before it.
        Vec2 a = centre[i > 0 ? i - 1 : 0], b = centre[std::min(n - 1, i + 1)];
        Vec2 d = (b - a).normalized();
        Vec2 normal{-d.y, d.x};
        float t = n > 1 ? float(i) / float(n - 1) : 0;
        // Halved because the width is split between the two sides. In seaweed, which tapers from
        // width to 0.15 width over 21 points, point 10 has t = 0.5, a full width of 0.575 and an
        // offset of 0.2875 to either side.
        float w = (w0 + (w1 - w0) * t) / 2;
        left.push_back(centre[i] + normal * w);
        right.push_back(centre[i] - normal * w);
    }
    std::vector<Vec2> outline = left;
    // The right edge is added backwards so the outline runs up one side and down the other without
    // crossing itself. The test decrements after comparing, which lets an unsigned index reach 0
    // and stop there.
    for (std::size_t i = n; i-- > 0;) outline.push_back(right[i]);
    return poly(outline);
}

// Draws one limb, then calls itself from the limb's end with a shorter, thinner one until depth
// reaches 0. Only those last limbs add their end to tips, and the list is appended to, not
// cleared. Starting at depth 3 there are three rounds of forking, so between 8 and 27 tips, and
// the last limbs have 0.72 cubed, about 0.37, of the first width.
void branch(Canvas& c, Vec2 from, float angleDeg, float length, float width, int depth, Color colour, Dice& d,
            std::vector<Vec2>& tips) {
    float a = angleDeg * kDegToRad;
    Vec2 to = from + Vec2{std::cos(a), std::sin(a)} * length;
    // The curve's control point is the middle of the limb pushed sideways, at right angles to it,
    // by up to 15% of its length either way.
    Vec2 bend = (from + to) * 0.5f + Vec2{-std::sin(a), std::cos(a)} * (length * d.range(-0.15f, 0.15f));
    Path p;
    p.moveTo(from).quadTo(bend, to);
    c.strokePath(p, Paint::solid(colour), {width, LineJoin::Round, LineCap::Round});
    if (depth <= 0) {
        tips.push_back(to);
        return;
    }
    int kids = d.unit() < 0.35f ? 3 : 2;
    for (int k = 0; k < kids; ++k) {
        // Two children lean to either side (-1 and 1); three give -1, 0 and 1, so the middle one
        // carries straight on. Its angle is still rolled and multiplied by 0, which keeps the
        // count of rolls per child the same.
        float spread = kids == 2 ? (k == 0 ? -1.f : 1.f) : float(k - 1);
        branch(c, to, angleDeg + spread * d.range(18, 32), length * d.range(0.66f, 0.8f), width * 0.72f,
               depth - 1, colour, d, tips);
    }
}

}  // namespace

void water(Canvas& c, float x0, float x1, float skyTop, float surfaceY, float bottomY,
           std::initializer_list<Color> depth, Color skyTopColour, Color skyLow) {
    // The sky reaches one unit below the surface and the sea is painted after it, so no gap can
    // show along the join.
    c.fillPath(Path::rect({x0, skyTop, x1 - x0, surfaceY - skyTop + 1}),
               vertical(skyTop, surfaceY, {skyTopColour, skyLow}));
    c.fillPath(Path::rect({x0, surfaceY, x1 - x0, bottomY - surfaceY}), vertical(surfaceY, bottomY, depth));
}

void surfaceBand(Canvas& c, float x0, float x1, float y, float depth, float wave, float brightness,
                 std::uint32_t seed) {
    Dice d(seed);
    float span = x1 - x0;
    // A wave is about nine times as long as it is high, with at least four across the span. With a
    // span of 1280 and wave 6 this is 1280 / 54, cut down to 23.
    int waves = std::max(4, int(span / (wave * 9)));
    Path line;
    line.moveTo({x0, y});
    for (int i = 0; i < waves; ++i) {
        float a = x0 + span * float(i) / float(waves), b = x0 + span * (float(i) + 1) / float(waves);
        // The control points sit above the line at 30% and below it at 70%. A wave therefore ends
        // with the same slope the next one starts with, and the joins show no kink.
        line.cubicTo({a + (b - a) * 0.3f, y - wave}, {a + (b - a) * 0.7f, y + wave}, {b, y});
    }
    // The band is made from a copy, because closing it adds the sides and bottom. The open line is
    // kept for the crest stroke, which would otherwise run round the whole band.
    Path below = line;
    below.lineTo({x1, y + depth}).lineTo({x0, y + depth}).close();
    c.fillPath(below, vertical(y - wave, y + depth,
                               {Color{1, 1, 1, 0.55f * brightness}, Color{0.85f, 1, 1, 0.18f * brightness},
                                Color{0.8f, 1, 1, 0}}));
    c.strokePath(line, Paint::solid(Color{1, 1, 1, 0.85f * brightness}),
                 {wave * 0.7f, LineJoin::Round, LineCap::Round});
    // Glints under the surface.
    Path glints;
    for (int i = 0; i < waves * 2; ++i) {
        // Glints are scattered from one wave height under the line down through half the band's
        // depth, where the band is still bright enough to carry them.
        float x = x0 + d.unit() * span, yy = y + wave + d.unit() * depth * 0.5f;
        float len = wave * d.range(2, 5);
        glints.moveTo({x - len, yy}).quadTo({x, yy - wave * 0.5f}, {x + len, yy});
    }
    c.strokePath(glints, Paint::solid(Color{1, 1, 1, 0.35f * brightness}),
                 {wave * 0.35f, LineJoin::Round, LineCap::Round});
}

void lightRays(Canvas& c, float x0, float x1, float y, float length, int count, float opacity,
               std::uint32_t seed) {
    // Each beam is five nested bands, wide and faint to narrow, which read as a soft beam
    // without a blur; the bands of all beams are painted together (see specks).
    Dice d(seed);
    Path bands[5];
    for (int i = 0; i < count; ++i) {
        // The span is cut into count equal slots and one beam starts in each, so beams vary
        // without bunching up. With four beams over 0 to 100, the first starts between 2.5 and
        // 22.5.
        float x = x0 + (x1 - x0) * (float(i) + d.range(0.1f, 0.9f)) / float(count);
        float w = length * d.range(0.05f, 0.12f), slant = length * 0.22f;
        float l = length * d.range(0.7f, 1.0f);
        for (int k = 0; k < 5; ++k) {
            // The five bands have 1, 0.81, 0.62, 0.43 and 0.24 of the beam's width. All five
            // overlap along the middle, so the light builds up there and thins towards the sides.
            float s = 1.f - 0.19f * float(k);
            bands[k].add(Path::polygon({{x - w * 0.4f * s, y},
                                        {x + w * 0.4f * s, y},
                                        {x + slant + w * s, y + l},
                                        {x + slant - w * s, y + l}}));
        }
    }
    for (const Path& band : bands)
        c.fillPath(band, vertical(y, y + length,
                                  {Color{1, 1, 0.92f, opacity * 0.3f}, Color{1, 1, 1, opacity * 0.12f},
                                   Color{1, 1, 1, 0}}));
}

void specks(Canvas& c, float x0, float x1, float y0, float y1, int count, float size, Color colour,
            bool glowing, std::uint32_t seed) {
    // Gathered into a few paths (three strengths; a glow is three nested rings of light), each
    // painted at once: a fill costs much the same whatever it covers, so thousands of tiny fills
    // on a big picture are slow.
    Dice d(seed);
    // The two modes use different paths: plain specks are sorted into shapes, glowing ones go into
    // halos and cores. The unused set stays empty and is not painted.
    Path shapes[3], halos[3], cores;
    for (int i = 0; i < count; ++i) {
        Vec2 p{d.range(x0, x1), d.range(y0, y1)};
        float r = size * d.range(0.4f, 1.2f);
        if (glowing) {
            // The rings have radii of 3.2, 2.2 and 1.2 times r. At 16% strength apiece, three
            // layers blend to about 41% near the middle (1 - 0.84 cubed), and the core goes on
            // top.
            for (int k = 0; k < 3; ++k) halos[k].add(Path::circle(p, r * (3.2f - float(k))));
            cores.add(Path::circle(p, r * 0.6f));
        } else {
            // The min keeps the index at 2 should unit() return exactly 1. The three groups are
            // painted at 0.4, 0.7 and 1.0 of the colour's own alpha.
            shapes[std::min(2, int(d.unit() * 3))].add(Path::circle(p, r));
        }
    }
    if (glowing) {
        for (const Path& halo : halos) c.fill(halo, withAlpha(colour, colour.a * 0.16f));
        c.fill(cores, lighter(withAlpha(colour, colour.a), 0.6f));
        return;
    }
    for (int k = 0; k < 3; ++k) c.fill(shapes[k], withAlpha(colour, colour.a * (0.4f + 0.3f * float(k))));
}

void bubble(Canvas& c, Vec2 centre, float radius, float opacity) {
    Paint glass = Paint::radial(centre, radius, Color{0.85f, 0.97f, 1, 0.08f * opacity},
                                Color{0.8f, 0.96f, 1, 0.5f * opacity});
    // The extra stop keeps the inside nearly clear out to 72% of the radius, then lets the tint
    // climb quickly to the edge, which is what makes the disc read as a hollow ball.
    glass.stop(0.72f, Color{0.85f, 0.97f, 1, 0.16f * opacity});
    c.fillPath(Path::circle(centre, radius), glass);
    // The rim's middle is at 0.96 of the radius and it is 0.08 wide, so its outer edge lands
    // exactly on the disc's edge. Below a radius of 0.5 the minimum width of 0.04 takes over and
    // the rim reaches slightly past it.
    c.stroke(Path::circle(centre, radius * 0.96f), Color{1, 1, 1, 0.6f * opacity},
             std::max(0.04f, radius * 0.08f));
    c.fill(Path::ellipse(centre + Vec2{-radius * 0.35f, -radius * 0.38f}, {radius * 0.28f, radius * 0.18f}),
           Color{1, 1, 1, 0.85f * opacity});
}

void bubbleTrail(Canvas& c, Vec2 base, float height, float size, std::uint32_t seed) {
    // Bodies, rims and glints each gathered into one path (see specks).
    Dice d(seed);
    Path bodies, glints;
    float y = base.y;
    // Climbs from base, up being smaller y, by 2.2 to 3.6 sizes a step, so size has to be above
    // zero for the loop to end. With a height of zero the body does not run, and the division by
    // height is not reached.
    while (y > base.y - height) {
        float t = (base.y - y) / height;
        // Bubbles grow as they rise: the last factor goes from 0.7 at the base to 1.2 at the top,
        // on top of the random size.
        float r = size * d.range(0.4f, 1) * (0.7f + 0.5f * t);
        Vec2 p{base.x + std::sin(t * 9 + d.unit()) * size * 1.2f, y};
        bodies.add(Path::circle(p, r));
        glints.add(Path::ellipse(p + Vec2{-r * 0.35f, -r * 0.38f}, {r * 0.28f, r * 0.18f}));
        y -= size * d.range(2.2f, 3.6f);
    }
    c.fill(bodies, Color{0.8f, 0.96f, 1, 0.18f});
    c.stroke(bodies, Color{1, 1, 1, 0.55f}, size * 0.1f);
    c.fill(glints, Color{1, 1, 1, 0.8f});
}

void distantReef(Canvas& c, float x0, float x1, float baseY, float height, Color colour, std::uint32_t seed) {
    Dice d(seed);
    Path p;
    // The outline starts and ends one full height below baseY, giving the hills a solid body under
    // them.
    p.moveTo({x0, baseY + height});
    float x = x0;
    p.lineTo({x0, baseY - height * 0.3f});
    while (x < x1) {
        float w = height * d.range(0.8f, 2.2f), h = height * d.range(0.35f, 1);
        // Both control points are at the hill's height, but a curve does not touch its control
        // points. With h equal to height and both ends at 0.2 of it, the middle stands at 0.75 +
        // 0.05 = 0.8 of height.
        p.cubicTo({x + w * 0.2f, baseY - h}, {x + w * 0.8f, baseY - h},
                  {x + w, baseY - height * d.range(0.1f, 0.4f)});
        x += w;
    }
    // Closes at x, not x1: the last hill usually runs past x1, and dropping straight down from its
    // real end avoids a slanted edge inside the picture.
    p.lineTo({x, baseY + height}).close();
    c.fillPath(p,
               vertical(baseY - height, baseY + height * 0.5f, {withAlpha(colour, colour.a * 0.7f), colour}));
}

void farSpires(Canvas& c, float x0, float x1, float baseY, float maxHeight, Color colour,
               std::uint32_t seed) {
    Dice d(seed);
    // One spire per round, painted by itself so that its fade fits its own height. A foot is about
    // 1.4 w wide and the step is 1.2 to 3.5 w, so neighbours may overlap or stand apart. maxHeight
    // must be above zero or x would not advance.
    for (float x = x0; x < x1;) {
        float w = maxHeight * d.range(0.18f, 0.4f), h = maxHeight * d.range(0.35f, 1);
        std::vector<Vec2> pts{{x - w * 0.7f, baseY + 1}};
        int steps = 5;
        for (int i = 1; i <= steps; ++i) {
            float t = float(i) / float(steps);
            // Goes up the left side, narrowing from 0.7 w out from the middle at the foot to 0.35
            // w at the top, with each point shaken by up to a tenth of w.
            pts.push_back({x - w * (0.7f - 0.35f * t) + d.range(-0.1f, 0.1f) * w, baseY - h * t});
        }
        // Comes back down the right side from the top, keeping the points in order round the
        // outline. This side sits 0.1 w lower, so the top slopes a little.
        for (int i = steps; i >= 1; --i) {
            float t = float(i) / float(steps);
            pts.push_back({x + w * (0.7f - 0.35f * t) + d.range(-0.1f, 0.1f) * w, baseY - h * t + w * 0.1f});
        }
        pts.push_back({x + w * 0.7f, baseY + 1});
        Path p = smoothClosed(pts);
        c.fillPath(p, vertical(baseY - h, baseY, {withAlpha(colour, colour.a * 0.55f), colour}));
        x += w * d.range(1.2f, 3.5f);
    }
}

void school(Canvas& c, Vec2 centre, int count, Vec2 spread, float size, Color colour, bool left,
            std::uint32_t seed) {
    Dice d(seed);
    Path fish;
    for (int i = 0; i < count; ++i) {
        Vec2 p = centre + Vec2{d.range(-1, 1) * spread.x, d.range(-1, 1) * spread.y};
        Path f = fishSilhouette(p, size * d.range(0.8f, 1.2f));
        // Read from right to left: move the fish's centre to the origin, flip x, move it back.
        // Flipping without the two moves would throw the fish to the other side of x = 0.
        if (left)
            f = f.transformed(Matrix2D::translation(p) * Matrix2D::scaling({-1, 1}) *
                              Matrix2D::translation(-p));
        fish.add(f);
    }
    c.fill(fish, colour);
}

void seaFloor(Canvas& c, float x0, float x1, float topY, float bottomY, Color top, Color bottom,
              Color pebbles, float sunlight, std::uint32_t seed) {
    Dice d(seed);
    float h = bottomY - topY;
    float span = x1 - x0;
    // Dunes are about two and a half times as long as the floor is deep, at least three of them. A
    // span of 1280 and a depth of 100 gives 1280 / 250, so 5. bottomY must be below topY, as the
    // depth is a divisor here and in the ripple and pebble counts.
    int dunes = std::max(3, int(span / (h * 2.5f)));
    Path p;
    p.moveTo({x0, topY});
    for (int i = 0; i < dunes; ++i) {
        float a = x0 + span * float(i) / float(dunes), b = x0 + span * (float(i) + 1) / float(dunes);
        float up = h * d.range(0.05f, 0.22f);
        p.cubicTo({a + (b - a) * 0.3f, topY - up}, {a + (b - a) * 0.7f, topY - up},
                  {b, topY + h * d.range(-0.04f, 0.06f)});
    }
    p.lineTo({x1, bottomY + 1}).lineTo({x0, bottomY + 1}).close();
    c.fillPath(p, vertical(topY - h * 0.2f, bottomY, {lighter(top, 0.25f), top, bottom}));
    c.save();
    // Everything from here to the restore is held to the sand's shape, since ripples and stones
    // are scattered over a plain rectangle and may cross the wavy top or the sides.
    c.clipPath(p);
    // Ripples and pebbles, each kind gathered into one path (see specks).
    Path shadows, lights;
    for (int i = 0; i < int(span / h * 6); ++i) {
        float x = d.range(x0, x1), y = d.range(topY + h * 0.15f, bottomY);
        float len = h * d.range(0.3f, 0.7f);
        shadows.moveTo({x - len, y}).quadTo({x, y - h * 0.05f}, {x + len, y});
        // The light line has the same ends and bend as its shadow, moved up by 3% of the depth, so
        // the pair reads as one raised ridge.
        lights.moveTo({x - len, y - h * 0.03f}).quadTo({x, y - h * 0.08f}, {x + len, y - h * 0.03f});
    }
    c.stroke(shadows, withAlpha(darker(top, 0.25f), 0.25f), h * 0.025f);
    c.stroke(lights, Color{1, 1, 1, 0.18f * sunlight}, h * 0.018f);
    Path stones[2], shine;
    for (int i = 0; i < int(span / h * 8); ++i) {
        Vec2 at{d.range(x0, x1), d.range(topY + h * 0.1f, bottomY)};
        float r = h * d.range(0.02f, 0.05f);
        // Stones take turns between the two paths, which gives half of them 50% and half 85% of
        // the pebble colour's alpha.
        stones[i % 2].add(Path::ellipse(at, {r * 1.4f, r}));
        shine.add(Path::ellipse(at + Vec2{-r * 0.3f, -r * 0.35f}, {r * 0.5f, r * 0.3f}));
    }
    c.fill(stones[0], withAlpha(pebbles, pebbles.a * 0.5f));
    c.fill(stones[1], withAlpha(pebbles, pebbles.a * 0.85f));
    c.fill(shine, Color{1, 1, 1, 0.25f * sunlight});
    // The glow reaches 8% of the depth below topY and far above it, but the clip lets just the
    // part on the sand through. It is 10 units wider at both sides so that its blurred ends fall
    // outside the floor. Without sunlight the soft fill is skipped.
    if (sunlight > 0)
        soft(c, Path::rect({x0 - 10, topY - h, span + 20, h * 1.08f}), Color{1, 1, 0.9f, 0.18f * sunlight},
             h * 0.1f);
    c.restore();
}

void caustics(Canvas& c, float x0, float x1, float y0, float y1, float cell, float opacity,
              std::uint32_t seed) {
    Dice d(seed);
    Path rings[2];
    // Rows are 0.8 of a cell apart and columns a full cell, so cell has to be above zero for
    // either loop to end.
    for (float y = y0; y < y1; y += cell * 0.8f)
        for (float x = x0; x < x1; x += cell) {
            Vec2 p{x + d.range(-0.3f, 0.3f) * cell, y + d.range(-0.2f, 0.2f) * cell};
            std::vector<Vec2> pts;
            int n = 6;
            for (int i = 0; i < n; ++i) {
                float a = kTau * float(i) / float(n);
                float r = cell * d.range(0.3f, 0.45f);
                // Six points round a circle with uneven radii, the height halved, so the rings
                // look as if they lie flat on the floor.
                pts.push_back(p + Vec2{std::cos(a) * r, std::sin(a) * r * 0.5f});
            }
            // Half the rings, more or less, go to a fainter path (55% of opacity) and the rest to
            // the full one. The min guards against a roll of exactly 1.
            rings[std::min(1, int(d.unit() * 2))].add(smoothClosed(pts));
        }
    c.stroke(rings[0], Color{1, 1, 0.9f, opacity * 0.55f}, cell * 0.06f);
    c.stroke(rings[1], Color{1, 1, 0.9f, opacity}, cell * 0.06f);
}

void seaweed(Canvas& c, Vec2 base, float height, float width, Color colour, std::uint32_t seed) {
    Dice d(seed);
    std::vector<Vec2> line;
    float phase = d.range(0, kTau), sway = width * d.range(0.8f, 1.6f);
    int n = 20;
    for (int i = 0; i <= n; ++i) {
        float t = float(i) / float(n);
        // The sway is multiplied by t, so the root stays at base.x whatever the phase and the
        // swing widens towards the tip.
        line.push_back({base.x + std::sin(phase + t * 5.5f) * sway * t, base.y - t * height});
    }
    Path frond = taper(line, width, width * 0.15f);
    c.fillPath(frond,
               vertical(base.y - height, base.y, {lighter(colour, 0.35f), colour, darker(colour, 0.35f)}));
    c.stroke(frond, withAlpha(darker(colour, 0.5f), 0.7f), width * 0.08f);
    Path vein;
    vein.moveTo(line[1]);
    // The vein runs from point 1 to point 19 of the 21, stopping short of the root and the narrow
    // tip.
    for (std::size_t i = 2; i + 1 < line.size(); ++i) vein.lineTo(line[i]);
    c.strokePath(vein, Paint::solid(Color{1, 1, 1, 0.25f}), {width * 0.1f, LineJoin::Round, LineCap::Round});
}

void branchCoral(Canvas& c, Vec2 base, float height, Color colour, std::uint32_t seed) {
    Dice d(seed);
    std::vector<Vec2> tips;
    float w = height * 0.12f;
    // Outline pass, then colour pass drawn with the same dice.
    Dice again = d;
    branch(c, base, -90, height * 0.36f, w * 1.35f, 3, darker(colour, 0.4f), d, tips);
    // The first pass has already collected the same tips; without this they would be painted
    // twice.
    tips.clear();
    branch(c, base, -90, height * 0.36f, w, 3, colour, again, tips);
    for (Vec2 t : tips) {
        c.fill(Path::circle(t, w * 0.42f), lighter(colour, 0.45f));
        c.fill(Path::circle(t + Vec2{-w * 0.12f, -w * 0.12f}, w * 0.16f), Color{1, 1, 1, 0.6f});
    }
}

void brainCoral(Canvas& c, Vec2 base, float radius, Color colour) {
    Path dome;
    dome.moveTo({base.x - radius, base.y})
        .cubicTo({base.x - radius, base.y - radius * 1.1f}, {base.x + radius, base.y - radius * 1.1f},
                 {base.x + radius, base.y})
        .close();
    c.fillPath(dome, Paint::radial({base.x - radius * 0.3f, base.y - radius * 0.7f}, radius * 1.5f,
                                   lighter(colour, 0.35f), darker(colour, 0.3f)));
    c.save();
    c.clipPath(dome);
    for (int i = 0; i < 6; ++i) {
        // Grooves are spaced from 0.12 to 0.82 of the radius above base. The dome's curve tops out
        // at 0.825 (three quarters of 1.1), so the sixth groove just reaches the crown.
        float y = base.y - radius * (0.12f + 0.14f * float(i));
        Path g;
        g.moveTo({base.x - radius, y});
        for (int k = 0; k < 8; ++k) {
            float x = base.x - radius + radius * 2 * (float(k) + 1) / 8.f;
            // Each groove alternates up and down in eight steps, and adding the row number flips
            // the pattern from one row to the next. The grooves run the full width of the base and
            // rely on the clip to end at the dome.
            g.quadTo({x - radius / 8, y + ((k + i) % 2 ? -1.f : 1.f) * radius * 0.09f}, {x, y});
        }
        c.stroke(g, withAlpha(darker(colour, 0.45f), 0.55f), radius * 0.045f);
    }
    c.restore();
    c.stroke(dome, withAlpha(darker(colour, 0.5f), 0.8f), radius * 0.05f);
}

void fanCoral(Canvas& c, Vec2 base, float height, Color colour, std::uint32_t seed) {
    // A sea fan: a trunk splitting into forking twigs spread like a hand, joined by a fine
    // lace, its edge ragged.
    Dice d(seed);
    float tilt = d.range(-12, 12);
    std::vector<Vec2> edge;
    for (int i = 0; i <= 12; ++i) {
        // Thirteen points fan over 150 degrees about straight up. With no tilt they run from -165
        // to -15 degrees, and the uneven radius makes the edge ragged.
        float a = (-90 + tilt + (float(i) / 12.f - 0.5f) * 150) * kDegToRad;
        float r = height * d.range(0.78f, 1.0f);
        edge.push_back(base + Vec2{std::cos(a) * r * 0.85f, std::sin(a) * r});
    }
    // Starting the outline at base draws the fan together at its foot when the shape closes.
    std::vector<Vec2> outline{base};
    outline.insert(outline.end(), edge.begin(), edge.end());
    Path lace = smoothClosed(outline);
    c.fill(lace, withAlpha(colour, 0.22f));
    c.save();
    c.clipPath(lace);
    for (float y = base.y - height; y < base.y; y += height * 0.09f) {
        Path row;
        row.moveTo({base.x - height, y}).lineTo({base.x + height, y + height * 0.05f});
        c.stroke(row, withAlpha(lighter(colour, 0.3f), 0.35f), height * 0.012f);
    }
    c.restore();
    std::vector<Vec2> tips;
    Color twig = darker(colour, 0.1f);
    // Takes edge points 1, 3, 5, 7, 9 and 11, so six twigs reach out to the lace's own edge. They
    // are drawn after the restore, which lets the forks poke out past it.
    for (std::size_t i = 1; i < edge.size(); i += 2) {
        Vec2 tip = edge[i];
        Vec2 mid = base + (tip - base) * 0.45f + Vec2{d.range(-0.06f, 0.06f) * height, 0};
        Path t;
        t.moveTo(base + Vec2{0, -height * 0.08f}).quadTo(base + (mid - base) * 0.6f, mid).lineTo(tip);
        c.strokePath(t, Paint::solid(twig), {height * 0.035f, LineJoin::Round, LineCap::Round});
        for (int k = -1; k <= 1; k += 2) {
            // The two side forks leave halfway between the bend and the tip and end 12% of the
            // height to the left and right of it.
            Vec2 fork = mid + (tip - mid) * 0.5f;
            Vec2 end = tip + Vec2{float(k) * height * 0.12f, height * 0.05f};
            Path f;
            f.moveTo(fork).lineTo(end);
            c.strokePath(f, Paint::solid(twig), {height * 0.022f, LineJoin::Round, LineCap::Round});
        }
    }
    // Painted last so that it covers the place where the twigs meet.
    Path trunk;
    trunk.moveTo(base + Vec2{0, height * 0.05f}).lineTo(base + Vec2{0, -height * 0.2f});
    c.strokePath(trunk, Paint::solid(darker(colour, 0.35f)),
                 {height * 0.07f, LineJoin::Round, LineCap::Round});
}

void tubeSponges(Canvas& c, Vec2 base, float height, Color colour, std::uint32_t seed) {
    Dice d(seed);
    // A roll below 0.5 gives three tubes, and one from there to just under 1 gives four.
    int n = 3 + int(d.unit() * 2);
    for (int i = 0; i < n; ++i) {
        float h = height * d.range(0.5f, 1), w = height * d.range(0.16f, 0.24f);
        // Centres the row on base: three tubes sit at -1, 0 and 1 steps, four at -1.5, -0.5, 0.5
        // and 1.5. A step is 0.95 of the tube's own width, so tubes of like width overlap
        // slightly.
        float x = base.x + (float(i) - float(n - 1) / 2) * w * 0.95f;
        Rect r{x - w / 2, base.y - h, w, h};
        Path tube = Path::roundedRect(r, w * 0.45f);
        Color col = i % 2 ? colour : lighter(colour, 0.15f);
        c.fillPath(
            tube, ramp({r.x, 0}, {r.x + w, 0}, {darker(col, 0.2f), lighter(col, 0.25f), darker(col, 0.35f)}));
        c.stroke(tube, withAlpha(darker(col, 0.5f), 0.8f), w * 0.08f);
        c.fill(Path::ellipse({x, base.y - h + w * 0.3f}, {w * 0.32f, w * 0.14f}), darker(col, 0.6f));
    }
}

void anemone(Canvas& c, Vec2 base, float size, Color colour, std::uint32_t seed) {
    Dice d(seed);
    for (int i = 0; i < 14; ++i) {
        // Fourteen tentacles fan from -170 to -10 degrees, shaken by up to 5. As y points down,
        // these negative angles point upwards.
        float a = (-170 + 160 * float(i) / 13.f + d.range(-5, 5)) * kDegToRad;
        Vec2 start = base + Vec2{std::cos(a) * size * 0.3f, -size * 0.2f};
        Vec2 end = start + Vec2{std::cos(a) * size * 0.7f, std::sin(a) * size * 0.9f};
        Path t;
        t.moveTo(start).quadTo(start + (end - start) * 0.5f + Vec2{size * d.range(-0.2f, 0.2f), 0}, end);
        // The wider dark stroke goes first; the coloured one on top leaves 2% of size showing on
        // either side as an outline.
        c.strokePath(t, Paint::solid(darker(colour, 0.3f)), {size * 0.14f, LineJoin::Round, LineCap::Round});
        c.strokePath(t, ramp(start, end, {colour, lighter(colour, 0.5f)}),
                     {size * 0.1f, LineJoin::Round, LineCap::Round});
        c.fill(Path::circle(end, size * 0.06f), lighter(colour, 0.7f));
    }
    // The foot is painted after the tentacles to hide their roots.
    Path foot = Path::ellipse({base.x, base.y - size * 0.12f}, {size * 0.42f, size * 0.2f});
    c.fillPath(foot, vertical(base.y - size * 0.3f, base.y, {lighter(colour, 0.2f), darker(colour, 0.3f)}));
}

void rock(Canvas& c, Vec2 base, float width, float height, Color colour, std::uint32_t seed) {
    Dice d(seed);
    std::vector<Vec2> pts;
    int n = 9;
    for (int i = 0; i < n; ++i) {
        float a = kTau * float(i) / float(n) + 3.1416f;
        float rx = width / 2 * d.range(0.85f, 1.05f), ry = height * d.range(0.8f, 1.05f);
        float y = std::sin(a);
        // Points with a negative sine form the humped top; the rest are laid flat, a tenth of the
        // height under base. Since 3.1416 is a touch more than pi, point 0 has a tiny negative
        // sine and stays level with base; points 0 to 4 make the top and 5 to 8 the bottom.
        pts.push_back({base.x + std::cos(a) * rx, y < 0 ? base.y + y * ry : base.y + height * 0.1f});
    }
    Path p = smoothClosed(pts);
    c.fillPath(p, Paint::radial({base.x - width * 0.2f, base.y - height * 0.8f}, width * 0.9f,
                                lighter(colour, 0.3f), darker(colour, 0.35f)));
    c.save();
    c.clipPath(p);
    for (int i = 0; i < 5; ++i)
        c.fill(Path::ellipse({base.x + d.range(-0.4f, 0.4f) * width, base.y - d.range(0.1f, 0.8f) * height},
                             {width * 0.08f, height * 0.05f}),
               withAlpha(darker(colour, 0.4f), 0.4f));
    c.restore();
    c.stroke(p, withAlpha(darker(colour, 0.5f), 0.7f), std::min(width, height) * 0.04f);
}

void starfish(Canvas& c, Vec2 centre, float radius, float turnDeg, Color colour) {
    Path s = roundStar(centre, radius, radius * 0.45f, 5, turnDeg);
    c.fillPath(s, Paint::radial(centre, radius, lighter(colour, 0.35f), colour));
    for (int i = 0; i < 5; ++i) {
        // Three dots per arm, the arms 72 degrees apart from turnDeg, at 0.22, 0.44 and 0.66 of
        // the radius. The angle has to agree with the way roundStar is turned or the dots fall
        // between the arms.
        float a = (turnDeg + 72 * float(i)) * kDegToRad;
        for (int k = 1; k <= 3; ++k)
            c.fill(Path::circle(centre + Vec2{std::cos(a), std::sin(a)} * radius * 0.22f * float(k),
                                radius * 0.06f),
                   Color{1, 1, 0.9f, 0.7f});
    }
    c.stroke(s, darker(colour, 0.45f), radius * 0.07f);
}

void shell(Canvas& c, Vec2 centre, float size, Color colour) {
    Path s;
    s.moveTo({centre.x, centre.y + size * 0.45f})
        .cubicTo({centre.x - size * 0.7f, centre.y + size * 0.1f},
                 {centre.x - size * 0.55f, centre.y - size * 0.55f}, {centre.x, centre.y - size * 0.5f})
        .cubicTo({centre.x + size * 0.55f, centre.y - size * 0.55f},
                 {centre.x + size * 0.7f, centre.y + size * 0.1f}, {centre.x, centre.y + size * 0.45f})
        .close();
    c.fillPath(s, vertical(centre.y - size * 0.5f, centre.y + size * 0.5f, {lighter(colour, 0.5f), colour}));
    c.save();
    c.clipPath(s);
    for (int i = -2; i <= 2; ++i) {
        Path r;
        // Ribs fan out from the low point where the two sides meet. They run to 0.6 of size above
        // the centre, past the edge at 0.5, and the clip trims them to the shell.
        r.moveTo({centre.x, centre.y + size * 0.45f})
            .lineTo({centre.x + float(i) * size * 0.3f, centre.y - size * 0.6f});
        c.stroke(r, withAlpha(darker(colour, 0.35f), 0.6f), size * 0.05f);
    }
    c.restore();
    c.stroke(s, darker(colour, 0.45f), size * 0.06f);
}

void glowStalk(Canvas& c, Vec2 base, float height, Color colour, std::uint32_t seed) {
    Dice d(seed);
    float bend = height * d.range(-0.25f, 0.25f);
    Vec2 top{base.x + bend, base.y - height};
    Path s;
    // The control point lies on the side opposite to the bend, so the stalk first leans away and
    // then curls over to its tip.
    s.moveTo(base).quadTo({base.x - bend * 0.5f, base.y - height * 0.5f}, top);
    c.strokePath(s, Paint::solid(Color::hex(0x1a2436)), {height * 0.07f, LineJoin::Round, LineCap::Round});
    c.strokePath(s, ramp(base, top, {Color::hex(0x2a3a50), withAlpha(colour, 0.8f)}),
                 {height * 0.04f, LineJoin::Round, LineCap::Round});
    glow(c, top, height * 0.28f, withAlpha(colour, 0.6f));
    c.fill(Path::circle(top, height * 0.06f), lighter(colour, 0.6f));
}

void jellyfish(Canvas& c, Vec2 centre, float size, Color colour, float opacity) {
    c.save();
    // Set between save and restore so that the fading covers the whole creature, glow included,
    // and does not carry over to what is drawn next.
    c.setOpacity(opacity);
    glow(c, centre, size * 1.2f, withAlpha(colour, 0.25f));
    Path bell;
    bell.moveTo({centre.x - size * 0.5f, centre.y})
        .cubicTo({centre.x - size * 0.5f, centre.y - size * 0.7f},
                 {centre.x + size * 0.5f, centre.y - size * 0.7f}, {centre.x + size * 0.5f, centre.y})
        .quadTo({centre.x, centre.y - size * 0.12f}, {centre.x - size * 0.5f, centre.y})
        .close();
    c.fillPath(bell, vertical(centre.y - size * 0.55f, centre.y,
                              {withAlpha(lighter(colour, 0.5f), 0.8f), withAlpha(colour, 0.4f)}));
    c.stroke(bell, withAlpha(lighter(colour, 0.6f), 0.7f), size * 0.03f);
    for (int i = 0; i < 5; ++i) {
        float x = centre.x - size * 0.35f + size * 0.175f * float(i);
        Path t;
        t.moveTo({x, centre.y - size * 0.05f})
            .cubicTo({x - size * 0.1f, centre.y + size * 0.3f}, {x + size * 0.1f, centre.y + size * 0.5f},
                     {x, centre.y + size * (0.7f + 0.1f * float(i % 2))});
        c.stroke(t, withAlpha(lighter(colour, 0.4f), 0.5f), size * 0.025f);
    }
    c.restore();
}

}  // namespace fb::art
