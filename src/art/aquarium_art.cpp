/*
 * Draws the twenty decorations and the four tank pictures from vector paths and registers each
 * under a name with its pixel size. registerAquariumArt passes the decoration recipes to decor,
 * which wraps each in a callback that scales the canvas first, so a recipe works in design units
 * with y growing downward. The tank recipes work straight in pixels, from a width and height given
 * by their callbacks. Irregular shapes and placing come from scatter, which depends on nothing but
 * its two arguments, so a picture comes out the same whenever it is drawn.
 */
#include "art/aquarium_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "art/art_kit.h"
#include "platform/render/art.h"
namespace fb {

namespace {

// Picture pixels per unit of a decoration's size as registered below; recipes draw at 100 design
// units a unit. The aquarium shows its decorations at 1.3 times that size: 1.3 × 80 pixels a unit
// keep them sharp there.
constexpr float kDecorPixels = 104;
// decor scales the canvas by kDecorPixels / kDesignUnits, which is 1.04 pixels for one design
// unit.
constexpr float kDesignUnits = 100;

// A repeatable scatter in 0 … 1.
float scatter(int i, int salt) {
    // The arithmetic has to stay unsigned: these products overflow 32 bits, which wraps for
    // unsigned values but is undefined for int. With i and salt both 0 the result is exactly 0.
    unsigned h = unsigned(i) * 2654435761u ^ unsigned(salt) * 2246822519u;
    h ^= h >> 15;
    h *= 2654435761u;
    h ^= h >> 13;
    // The remainder runs from 0 to 10006, so dividing by 10006 can give both 0 and 1 exactly.
    return float(h % 10007u) / 10006.f;
}

using namespace art;

// The soft shadow a decoration casts on the floor, along the picture's bottom edge.
void floorShadow(Kit& k, float w, float h, float spread = 0.42f) {
    // w and h are the recipe's design size, 100 times the size given to decor. The centre is 5
    // above the bottom edge and the vertical radius is 5, so the ellipse just touches that edge.
    // spread is half the shadow's width as a share of w: 0.42 on a picture 90 wide makes it 75.6
    // wide.
    k.soft(Path::ellipse({w / 2, h - 5}, {w * spread, 5}), Color::hex(0x0a2030, 0.35f), 4);
}

// A bubble.
void bubble(Kit& k, Vec2 at, float r) {
    // The paint goes from nearly clear in the middle to denser at the rim, so what lies behind
    // shows through.
    k.fill(Path::circle(at, r),
           Paint::radial(at, r, Color::hex(0xd8f6ff, 0.1f), Color::hex(0xc8f0ff, 0.55f)));
    // The rim is at least 1 wide: r = 6 would give 0.84 and is raised to 1, while r = 9 gives
    // 1.26.
    k.line(Path::circle(at, r), Color::hex(0xffffff, 0.8f), std::max(1.f, r * 0.14f));
    k.fill(Path::ellipse(at + Vec2{-r * 0.35f, -r * 0.4f}, {r * 0.3f, r * 0.2f}), Color::hex(0xffffff, 0.9f));
}

// A ribbon along a centre line (a blade of grass, a kelp frond): width tapering from base to tip.
Path ribbon(const std::vector<Vec2>& centre, float baseWidth, float tipWidth) {
    // Shifts each centre point to both sides along the line's normal, then joins the two sides
    // into one closed outline. centre needs at least two points: t divides by the size less one,
    // and left[0] must exist.
    std::vector<Vec2> left, right;
    for (std::size_t i = 0; i < centre.size(); ++i) {
        // The neighbours on either side give the direction at a point. At the two ends the index
        // is clamped, so the end point itself stands in for the missing neighbour.
        Vec2 a = centre[i == 0 ? 0 : i - 1], b = centre[std::min(centre.size() - 1, i + 1)];
        Vec2 d = (b - a).normalized();
        // For a blade rising straight up d is (0, -1), so n is (1, 0) and left holds the points
        // with the larger x.
        Vec2 n{-d.y, d.x};
        float t = float(i) / float(centre.size() - 1);
        // Half the width goes to each side. With 18 at the base and 6 at the tip, the middle is 12
        // wide, so w is 6 there.
        float w = (baseWidth + (tipWidth - baseWidth) * t) / 2;
        left.push_back(centre[i] + n * w);
        right.push_back(centre[i] - n * w);
    }
    Path p;
    p.moveTo(left[0]);
    for (std::size_t i = 1; i < left.size(); ++i) p.lineTo(left[i]);
    // The second side runs backwards from tip to base, otherwise the outline would cross itself.
    // Testing before the decrement lets the unsigned index reach 0 and stop without wrapping.
    for (std::size_t i = right.size(); i-- > 0;) p.lineTo(right[i]);
    p.close();
    return p;
}

// A wavy line from base upward: height, sideways lean, wiggle amplitude and count.
std::vector<Vec2> wavy(Vec2 base, float height, float lean, float amplitude, float waves, float phase) {
    std::vector<Vec2> pts;
    constexpr int kSteps = 24;
    // Both ends are included, which makes 25 points with t from 0 to 1. drawKelp subtracts up to 3
    // from this count, so kSteps must not become tiny.
    for (int i = 0; i <= kSteps; ++i) {
        float t = float(i) / kSteps;
        // The lean grows with t squared and the wiggle with t, so both are zero at the foot and
        // the line starts exactly at base whatever the phase. 6.2832 is a full turn, so waves
        // counts the sine periods over the height.
        float x = base.x + lean * t * t + amplitude * std::sin(t * waves * 6.2832f + phase) * t;
        pts.push_back({x, base.y - height * t});
    }
    return pts;
}

// ---------------------------------------------------------------- the decorations

void drawPebbles(Kit& k) {
    floorShadow(k, 120, 60, 0.46f);
    struct Stone {
        Vec2 at, radii;
        unsigned colour;
    };
    const Stone stones[] = {{{24, 44}, {21, 13}, 0x8f9bab}, {{58, 45}, {23, 14}, 0xcdb594},
                            {{95, 47}, {21, 11}, 0x6f7d8e}, {{40, 24}, {15, 11}, 0xd9a796},
                            {{75, 22}, {17, 12}, 0xe4e2d8}, {{104, 31}, {11, 8}, 0x58606a}};
    // Later stones cover earlier ones, so the three upper stones at the end of the list lie on top
    // of the lower row.
    for (const Stone& s : stones) {
        Color c = Color::hex(s.colour);
        Path p = Path::ellipse(s.at, s.radii);
        // The light centre of the gradient is moved up and left by 0.35 of the radii. The far rim
        // is then less than 1.5 times the larger radius away, so a gradient radius of 1.6 times
        // reaches past the whole stone.
        k.shape(p,
                Paint::radial(s.at - s.radii * 0.35f, std::max(s.radii.x, s.radii.y) * 1.6f,
                              mix(c, kWhite, 0.35f), mix(c, Color::hex(0x1a1a22), 0.35f)),
                mix(c, Color::hex(0x101018), 0.6f), k.ink);
        k.fill(Path::ellipse(s.at + Vec2{-s.radii.x * 0.35f, -s.radii.y * 0.45f}, s.radii * 0.3f),
               Color::hex(0xffffff, 0.55f));
    }
}

// The fan spreads from the hinge near the bottom edge. Angles are in degrees and negative ones
// point up, so the ribs go from -165 to -15, a little above level on both sides.
void drawShell(Kit& k) {
    floorShadow(k, 90, 80);
    const Vec2 hinge{45, 70};
    const Vec2 radii{41, 64};
    const Color ink = Color::hex(0x9a3d2a);
    constexpr int kRibs = 9;
    Path fan;
    fan.moveTo(hinge);
    std::vector<Vec2> ribs;
    for (int i = 0; i <= kRibs; ++i)
        ribs.push_back(ellipsePoint(hinge, radii, -165 + 150.f * float(i) / kRibs));
    fan.lineTo(ribs[0]);
    for (int i = 1; i <= kRibs; ++i) {
        // The control point sits halfway between two ribs and 1.1 times as far out, which makes
        // the edge bulge there. The first one, for i = 1, is at about -156.7 degrees, between ribs
        // at -165 and -148.3.
        float mid = -165 + 150.f * (float(i) - 0.5f) / kRibs;
        fan.quadTo(ellipsePoint(hinge, radii * 1.1f, mid), ribs[std::size_t(i)]);
    }
    fan.close();
    k.fill(fan, Paint::radial(hinge, 66, Color::hex(0xffe6d6), Color::hex(0xff8a70)));
    // The clip keeps the growth rings and ribs inside the fan. It is lifted again before the
    // outline is drawn, since a clip would cut away the outer half of that stroke.
    k.c.save();
    k.c.clipPath(fan);
    for (float s : {0.45f, 0.65f, 0.85f})
        k.line(Path::ellipse(hinge, radii * s), Color::hex(0xffffff, 0.35f), 2.5f);
    for (const Vec2& r : ribs) k.line(Path::polyline({hinge, r}), Color::hex(0xc8503a, 0.55f), 2.5f);
    k.c.restore();
    k.sheen(fan, {36, 28}, {16, 8}, 0.5f);
    k.line(fan, ink, k.ink);
    // Drawn last so that it covers the hinge at (45, 70), where the ten ribs run together.
    Path ears = Path::polygon({{32, 62}, {22, 77}, {68, 77}, {58, 62}});
    k.shape(ears, vertical(62, 77, {Color::hex(0xffb8a0), Color::hex(0xe8705a)}), ink, k.ink);
}

void drawStarfish(Kit& k) {
    floorShadow(k, 100, 100);
    const Vec2 c{50, 54};
    const float big = 45, small = 19;
    Path star;
    for (int i = 0; i < 5; ++i) {
        float a = -90 + 72.f * float(i);
        // left and right are the valleys 36 degrees to either side of the tip. The right valley of
        // one arm is the left valley of the next: for i = 0 it is at -54, and for i = 1, with a =
        // -18, left is at -54 too. So one moveTo is enough for the whole star.
        Vec2 left = polar(c, small, a - 36), tip = polar(c, big, a), right = polar(c, small, a + 36);
        if (i == 0) star.moveTo(left);
        star.cubicTo(polar(c, big * 0.62f, a - 13), polar(c, big * 1.04f, a - 6), tip);
        star.cubicTo(polar(c, big * 1.04f, a + 6), polar(c, big * 0.62f, a + 13), right);
    }
    star.close();
    k.fill(star, Paint::radial(c, big, Color::hex(0xffb04a), Color::hex(0xf2502a)));
    k.c.save();
    k.c.clipPath(star);
    for (int i = 0; i < 5; ++i) {
        float a = -90 + 72.f * float(i);
        k.line(Path::polyline({c, polar(c, big, a)}), Color::hex(0xd8401e, 0.5f), 5);
        // The spots shrink towards the tip along with the arm: radius 2.75 at 0.3 of its length,
        // 1.97 at 0.82.
        for (float t : {0.3f, 0.48f, 0.66f, 0.82f})
            k.fill(Path::circle(polar(c, big * t, a), 3.2f - 1.5f * t), Color::hex(0xfff0d0));
    }
    k.c.restore();
    k.sheen(star, {42, 40}, {14, 8}, 0.45f);
    k.line(star, Color::hex(0x8a2a10), k.ink);
}

void drawKelp(Kit& k) {
    floorShadow(k, 100, 220, 0.35f);
    struct Frond {
        float x, height, lean, phase, width;
        unsigned light, dark;
    };
    const Frond fronds[] = {{30, 150, -14, 0.5f, 18, 0x7bd65a, 0x1f7a3a},
                            {74, 170, 12, 2.1f, 18, 0x6ccf52, 0x1a6e34},
                            {50, 212, 6, 1.2f, 22, 0x92e86a, 0x238a3e}};
    // Painted in list order, so the tallest frond, last in the list, stands in front of the other
    // two.
    for (const Frond& f : fronds) {
        // The foot is at 218 in a picture 220 high, inside the floor shadow, and the tallest frond
        // ends at y = 6.
        std::vector<Vec2> line = wavy({f.x, 218}, f.height, f.lean, 9, 1.5f, f.phase);
        Path p = ribbon(line, f.width, 6);
        k.fill(p, vertical(218 - f.height, 218, {Color::hex(f.light), Color::hex(f.dark)}));
        k.line(p, Color::hex(0x14522a), k.ink);
        Path rib;
        rib.moveTo(line[0]);
        // The midrib stops two points short of the tip, at index 22 of 24, because the frond is
        // narrowest there.
        for (std::size_t i = 1; i < line.size() - 2; ++i) rib.lineTo(line[i]);
        k.line(rib, Color::hex(0xffffff, 0.28f), 2);
        // Little floats where the blades grow.
        for (std::size_t i = 7; i < line.size() - 3; i += 6) {
            Vec2 at = line[i] + Vec2{i % 12 ? -10.f : 10.f, 0};
            k.shape(Path::ellipse(at, {5, 6}),
                    Paint::radial(at - Vec2{2, 2}, 7, Color::hex(0xd8f08a), Color::hex(0x6a9a2a)),
                    Color::hex(0x14522a), k.ink * 0.7f);
        }
    }
}

void drawSeaGrass(Kit& k) {
    floorShadow(k, 140, 160, 0.4f);
    constexpr int kBlades = 14;
    for (int i = 0; i < kBlades; ++i) {
        // The blades stand evenly from x = 20 to 120, each moved by up to 4 either way. Every
        // property of a blade takes its own salt; with a shared one, a blade's height would for
        // example settle its colour as well.
        float x = 20 + 100.f * float(i) / (kBlades - 1) + (scatter(i, 1) - 0.5f) * 8;
        // Heights lie between 80 and 154. With the foot at 158, even the tallest blade stays 4
        // units below the top edge.
        float height = 80 + 74 * scatter(i, 2);
        // Blades lean away from the middle at x = 70, the outer ones more: at x = 120 the lean is
        // 30, give or take 15.
        float lean = (x - 70) * 0.6f + (scatter(i, 3) - 0.5f) * 30;
        std::vector<Vec2> line = wavy({x, 158}, height, lean, 4, 0.8f, scatter(i, 4) * 6);
        Path blade = ribbon(line, 9, 1.5f);
        Color light = mix(Color::hex(0xb8f07a), Color::hex(0x7ad65a), scatter(i, 5));
        k.fill(blade, vertical(158 - height, 158, {light, Color::hex(0x2a8a3a)}));
        k.line(blade, Color::hex(0x1a5a2a), k.ink * 0.7f);
    }
}

// A branching coral: each branch a tube with rounded ends, splitting in two.
void coralBranch(std::vector<std::pair<Vec2, Vec2>>& out, Vec2 from, float angle, float length, int depth,
                 int salt) {
    // Appends this segment, then everything that grows from its first side, then everything from
    // its second, so out is in depth-first order and a parent comes before its children.
    Vec2 to = polar(from, length, angle);
    out.push_back({from, to});
    // The last level adds its segment and stops. Depth 2 gives 7 segments, 3 gives 15 and 4 gives
    // 31. A call must start with depth 0 or more, since a negative depth would not reach this
    // stop.
    if (depth == 0) return;
    // The forks open by 22 to 36 degrees. The children get different salts, so the two sides do
    // not mirror each other: from salt 7 they continue with 22 and 37.
    float spread = 22 + 14 * scatter(depth, salt);
    coralBranch(out, to, angle - spread, length * 0.74f, depth - 1, salt * 3 + 1);
    coralBranch(out, to, angle + spread * 0.9f, length * 0.7f, depth - 1, salt * 5 + 2);
}

void drawCoralTwig(Kit& k) {
    floorShadow(k, 120, 160, 0.35f);
    std::vector<std::pair<Vec2, Vec2>> branches;
    coralBranch(branches, {60, 156}, -90, 50, 3, 7);
    const Color body = Color::hex(0xff6fa8), ink = Color::hex(0x8a1f4a);
    // Each pass goes over the whole coral: first the wider ink, then the body, then the highlight.
    // Finishing one branch at a time would leave ink lines across the joints.
    for (int pass = 0; pass < 3; ++pass)
        for (std::size_t i = 0; i < branches.size(); ++i) {
            auto [a, b] = branches[i];
            float width = i == 0 ? 16 : i < 3 ? 12 : i < 7 ? 9 : 7;
            Path p = Path::polyline({a, b});
            if (pass == 0)
                k.line(p, ink, width + k.ink * 2);
            else if (pass == 1)
                k.line(p, body, width);
            else
                k.line(Path::polyline({a + Vec2{-width * 0.2f, 0}, b + Vec2{-width * 0.2f, 0}}),
                       Color::hex(0xffd0e4, 0.7f), width * 0.28f);
        }
    for (std::size_t i = 7; i < branches.size(); ++i)
        k.fill(Path::circle(branches[i].second, 3.2f), Color::hex(0xfff0f6));
    // The rock comes after the coral because it has to hide the trunk's foot, which ends at y =
    // 156.
    Path rock = Path::ellipse({60, 154}, {26, 7});
    k.shape(rock, vertical(146, 160, {Color::hex(0xa89a92), Color::hex(0x6a5e58)}), Color::hex(0x3a302c),
            k.ink);
}

void drawAnemone(Kit& k) {
    floorShadow(k, 120, 120, 0.32f);
    const Color ink = Color::hex(0x6a1448);
    constexpr int kArms = 15;
    const Vec2 crown{60, 70};
    // The ink of the whole crown goes down before the coloured arms, so where arms cross, no
    // outline lies on top of a neighbour's colour.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < kArms; ++i) {
            // Fifteen arms fan out over the upper half, from -172 to -8 degrees, about 11.7
            // degrees apart.
            float a = -172 + 164.f * float(i) / (kArms - 1);
            float len = 44 + 10 * scatter(i, 9);
            Vec2 tip = polar(crown, len, a);
            // The control point swings 18 degrees to alternate sides, so neighbouring arms curl in
            // opposite directions.
            Vec2 mid = polar(crown, len * 0.55f, a + 18 * (i % 2 ? 1.f : -1.f));
            Path arm;
            arm.moveTo(polar(crown, 8, a)).quadTo(mid, tip);
            if (pass == 0)
                k.line(arm, ink, 8 + k.ink * 2);
            else {
                k.c.strokePath(arm, Paint::linear(crown, tip, Color::hex(0xd8409a), Color::hex(0xffb8e4)),
                               {8});
                k.fill(Path::circle(tip, 4.2f), Color::hex(0xffe6f6));
            }
        }
    Path column;
    column.moveTo({38, 116}).cubicTo({34, 96}, {42, 76}, {44, 68}).lineTo({76, 68});
    column.cubicTo({78, 76}, {86, 96}, {82, 116}).close();
    k.shape(column, horizontal(36, 84, {Color::hex(0xc0408a), Color::hex(0x7a1e5a)}), ink, k.ink);
    k.c.save();
    k.c.clipPath(column);
    // The stripes spread with the column towards its foot: the outer two go from 48 to 45 and from
    // 72 to 75 roughly, the middle one stays at 60. They end at 118, below the column's foot at
    // 116, and the clip trims them.
    for (float x : {48.f, 60.f, 72.f})
        k.line(Path::polyline({{x, 68}, {x + (x - 60) * 0.3f, 118}}), Color::hex(0xff9ad0, 0.5f), 3);
    k.c.restore();
    // The disc covers the column's straight top edge at y = 68; it reaches from x = 42 to 78, and
    // the edge from 44 to 76.
    k.shape(Path::ellipse(crown, {18, 5}), Paint::solid(Color::hex(0x5a0e3a)), ink, k.ink * 0.7f);
}

void drawPearlClam(Kit& k) {
    floorShadow(k, 110, 90, 0.44f);
    const Color ink = Color::hex(0x2e3a7a);
    // The upper shell, lifted.
    Path top;
    top.moveTo({8, 58}).cubicTo({10, 2}, {100, 2}, {102, 58}).quadTo({55, 48}, {8, 58}).close();
    k.shape(top, vertical(18, 58, {Color::hex(0xc0c8ff), Color::hex(0x6a78c8)}), ink, k.ink);
    k.c.save();
    k.c.clipPath(top);
    for (int i = 0; i < 7; ++i)
        k.line(Path::polyline({{55, 60}, ellipsePoint({55, 60}, {52, 54}, -165 + 150.f * float(i) / 6)}),
               Color::hex(0x4a58a8, 0.5f), 2.2f);
    k.c.restore();
    // The inside, the pearl, the lower shell.
    k.fill(Path::ellipse({55, 60}, {42, 9}), Color::hex(0xf4d8ee));
    // A soft glow of radius 15 under a pearl of radius 11, so a bright ring shows around it. It
    // must be drawn first.
    k.soft(Path::circle({55, 54}, 15), Color::hex(0xfff6ff, 0.8f), 6);
    k.shape(Path::circle({55, 54}, 11),
            Paint::radial({51, 50}, 13, Color::hex(0xffffff), Color::hex(0xe0c8e8)), Color::hex(0x9a7aa8),
            k.ink * 0.7f);
    k.fill(Path::ellipse({51, 50}, {3.5f, 2.5f}), Color::hex(0xffffff));
    Path low;
    // A quadratic curve passes halfway to its control point, so the rim dips to y = 65 in the
    // middle. That is the pearl's lowest point, 54 + 11, and the pearl seems to rest on the rim.
    // Move the two together.
    low.moveTo({6, 60}).quadTo({55, 70}, {104, 60}).cubicTo({100, 90}, {10, 90}, {6, 60}).close();
    k.shape(low, vertical(60, 86, {Color::hex(0xaab4f4), Color::hex(0x5a66b8)}), ink, k.ink);
    k.c.save();
    k.c.clipPath(low);
    for (int i = 0; i < 8; ++i) {
        // The ribs draw in towards the middle at the bottom: one at x = 16 ends at 31.6, one at 93
        // ends at 77.8.
        float x = 16 + 11.f * float(i);
        k.line(Path::polyline({{x, 62}, {55 + (x - 55) * 0.6f, 88}}), Color::hex(0x3e4a98, 0.45f), 2.2f);
    }
    k.c.restore();
    k.sheen(low, {40, 70}, {16, 4}, 0.5f);
}

// A lumpy rock outline around a centre.
Path rockPath(Vec2 centre, Vec2 radii, int salt, float flatBottom) {
    constexpr int kPoints = 10;
    std::vector<Vec2> pts;
    for (int i = 0; i < kPoints; ++i) {
        float a = 360.f * float(i) / kPoints;
        // Each point lies between 0.86 and 1.06 times the radii from the centre, so a rock can
        // stick out slightly beyond the radii passed in.
        Vec2 p = ellipsePoint(centre, radii * (0.86f + 0.2f * scatter(i, salt)), a);
        // y grows downward, so taking the smaller value cuts off what hangs below flatBottom and
        // leaves a flat base to stand on.
        p.y = std::min(p.y, flatBottom);
        pts.push_back(p);
    }
    Path r;
    // The curve runs through the midpoints between neighbouring points and uses the points
    // themselves as controls, which leaves no corners. The index wraps at kPoints: the last step,
    // i = 10, bends around point 0 and ends between points 0 and 1, exactly where the path began.
    r.moveTo(lerp(pts[0], pts[1], 0.5f));
    for (int i = 1; i <= kPoints; ++i)
        r.quadTo(pts[std::size_t(i % kPoints)],
                 lerp(pts[std::size_t(i % kPoints)], pts[std::size_t((i + 1) % kPoints)], 0.5f));
    r.close();
    return r;
}

void drawMossyRock(Kit& k) {
    floorShadow(k, 160, 110, 0.46f);
    Path rock = rockPath({80, 70}, {76, 52}, 3, 106);
    k.fill(rock, Paint::radial({60, 40}, 110, Color::hex(0xa8b0b8), Color::hex(0x4a525c)));
    // Cracks and moss are painted under the rock's clip, so the moss shape can be a plain block
    // over the top of the picture with just its lower edge worked out.
    k.c.save();
    k.c.clipPath(rock);
    k.line(Path::polyline({{96, 60}, {108, 78}, {104, 96}}), Color::hex(0x2a3038, 0.6f), 2.5f);
    k.line(Path::polyline({{40, 70}, {52, 84}}), Color::hex(0x2a3038, 0.5f), 2.5f);
    // Moss over the top.
    Path moss;
    moss.moveTo({0, 0}).lineTo({160, 0}).lineTo({160, 44});
    // The lower edge of the moss is built from right to left, since the path has just come down
    // the right side. Every lobe is 18 wide and hangs between ends at y 40 to 50, with its control
    // point at 62 to 72.
    for (int i = 8; i >= 0; --i)
        moss.quadTo({18.f * float(i) + 9, 62 + 10 * scatter(i, 5)},
                    {18.f * float(i), 40 + 10 * scatter(i, 6)});
    moss.close();
    k.fill(moss, vertical(20, 66, {Color::hex(0x8ad44a), Color::hex(0x3a8a2a)}));
    for (int i = 0; i < 18; ++i)
        k.fill(Path::circle({10 + 140 * scatter(i, 7), 24 + 30 * scatter(i, 8)}, 2.5f),
               Color::hex(0x2a6a1e, 0.6f));
    k.c.restore();
    k.sheen(rock, {60, 30}, {30, 8}, 0.35f);
    k.line(rock, Color::hex(0x262c32), k.ink);
    // The sprouts grow above the rock's outline, so they have to wait until the clip is gone. They
    // lean by -8, 0 and 8, spreading outward.
    for (int i = 0; i < 3; ++i) {
        float x = 50 + 30.f * float(i);
        Path sprout = ribbon(wavy({x, 30 - 6 * scatter(i, 2)}, 22, (float(i) - 1) * 8, 2, 0.6f, 0), 5, 1);
        k.shape(sprout, Paint::solid(Color::hex(0x9ae05a)), Color::hex(0x2a6a1e), k.ink * 0.6f);
    }
}

void drawCoralReef(Kit& k) {
    floorShadow(k, 220, 180, 0.48f);
    // The purple sea fan at the back.
    std::vector<std::pair<Vec2, Vec2>> fan;
    // Depth 4 makes 31 segments. The fan is painted first so that the tubes, the brain coral and
    // the rocks stand in front of it.
    coralBranch(fan, {118, 150}, -95, 44, 4, 11);
    for (int pass = 0; pass < 2; ++pass)
        for (auto [a, b] : fan)
            k.line(Path::polyline({a, b}), pass == 0 ? Color::hex(0x4a1a7a) : Color::hex(0xb070f0),
                   pass == 0 ? 5 + k.ink * 2 : 5);
    // Orange tube corals on the right.
    const float tubes[][3] = {{168, 84, 13}, {188, 100, 11}, {150, 104, 10}, {204, 118, 9}};
    // Each row holds a tube's centre x, its top and its half width. The tubes all end at y = 150,
    // so the first, starting at 84, is 66 high.
    for (const auto& t : tubes) {
        Rect r{t[0] - t[2], t[1], t[2] * 2, 150 - t[1]};
        Path body = Path::rect(r);
        k.shape(body, horizontal(r.x, r.x + r.w, {Color::hex(0xffb060), Color::hex(0xe0601a)}),
                Color::hex(0x8a3a0a), k.ink);
        // Centred on the tube's top edge and just as wide, so this ellipse turns the rectangle's
        // straight edge into a round opening.
        Path mouth = Path::ellipse({t[0], t[1]}, {t[2], t[2] * 0.4f});
        k.shape(mouth, Paint::solid(Color::hex(0x7a2a08)), Color::hex(0x8a3a0a), k.ink);
        k.line(Path::ellipse({t[0], t[1]}, {t[2] * 0.7f, t[2] * 0.25f}), Color::hex(0xffd0a0, 0.6f), 1.5f);
    }
    // The brain coral on the left.
    Path brain = Path::ellipse({62, 118}, {56, 42});
    k.fill(brain, Paint::radial({48, 96}, 80, Color::hex(0xf0e070), Color::hex(0xa08a20)));
    k.c.save();
    k.c.clipPath(brain);
    for (int i = 0; i < 9; ++i) {
        float y = 82 + 9.f * float(i);
        Path groove;
        groove.moveTo({0, y});
        // Eight arcs of 16 reach x = 128, past the coral's right edge at 118, and the clip removes
        // the rest. The index i * 8 + j is different for every arc, so no two grooves repeat the
        // same wobble.
        for (int j = 0; j < 8; ++j)
            groove.quadTo({float(j) * 16 + 8, y + (j % 2 ? 6.f : -6.f) + 4 * scatter(i * 8 + j, 3)},
                          {float(j + 1) * 16, y});
        k.line(groove, Color::hex(0x7a6a10, 0.6f), 2.4f);
    }
    k.c.restore();
    k.sheen(brain, {44, 92}, {22, 8}, 0.4f);
    k.line(brain, Color::hex(0x5a4a08), k.ink);
    // Rocks along the bottom.
    for (int i = 0; i < 4; ++i) {
        Vec2 at{30 + 54.f * float(i), 162};
        // The salt changes with i, which gives four differently shaped rocks, while the shared
        // base at 176 keeps them standing level.
        Path r = rockPath(at, {30, 16}, i + 20, 176);
        k.shape(r, vertical(146, 176, {Color::hex(0x9a8a86), Color::hex(0x5a4e4a)}), Color::hex(0x2e2624),
                k.ink);
    }
    // A red sprig at the front.
    std::vector<std::pair<Vec2, Vec2>> sprig;
    coralBranch(sprig, {128, 166}, -80, 20, 2, 4);
    for (int pass = 0; pass < 2; ++pass)
        for (auto [a, b] : sprig)
            k.line(Path::polyline({a, b}), pass == 0 ? Color::hex(0x7a0a1a) : Color::hex(0xff4a5a),
                   pass == 0 ? 6 + k.ink * 2 : 6);
}

void drawAnchor(Kit& k) {
    floorShadow(k, 140, 190, 0.4f);
    const Color iron = Color::hex(0x5e5048), ink = Color::hex(0x241c18), rust = Color::hex(0xb0602a);
    Path arms;
    // The parts overlap in painting order: arms, flukes, shank, then the crossbar, so the shank
    // covers the middle of the arms.
    arms.moveTo({18, 124}).cubicTo({22, 170}, {118, 170}, {122, 124});
    k.tube(arms, iron, ink, 15);
    for (float s : {-1.f, 1.f}) {
        // s mirrors the fluke about x = 70. Its end points at 18 and 122 are where the arms end;
        // moving one means moving the other.
        Vec2 end{70 + s * 52, 124};
        Path fluke = Path::polygon({end + Vec2{-s * 6, 12}, end + Vec2{s * 14, -18}, end + Vec2{s * 16, 10}});
        k.shape(fluke, Paint::solid(iron), ink, k.ink);
    }
    k.tube(Path::polyline({{70, 36}, {70, 168}}), iron, ink, 15);
    k.tube(Path::polyline({{36, 44}, {104, 44}}), iron, ink, 11);
    for (float x : {36.f, 104.f}) k.shape(Path::circle({x, 44}, 7), Paint::solid(iron), ink, k.ink);
    // A ring cannot be filled and outlined as a disc would be, so its outline is a wider ink
    // stroke under the iron one.
    k.line(Path::circle({70, 20}, 13), ink, 8 + k.ink * 2);
    k.line(Path::circle({70, 20}, 13), iron, 8);
    // Rust and light.
    for (Vec2 p : {Vec2{70, 90}, Vec2{44, 150}, Vec2{100, 148}, Vec2{70, 130}})
        k.fill(Path::ellipse(p, {5, 7}), withAlpha(rust, 0.75f));
    k.line(Path::polyline({{66, 40}, {66, 160}}), Color::hex(0xffffff, 0.2f), 3);
    // A rope wound round the shank, its loose end lying on the floor.
    const Color rope = Color::hex(0xd8b47a);
    // The turns are 9 apart and slant across x = 60 to 80, reaching 10 to either side of the
    // shank's centre line, so the rope appears to go round it.
    for (int i = 0; i < 4; ++i) {
        float y = 58 + 9.f * float(i);
        k.line(Path::polyline({{60, y + 5}, {80, y - 2}}), Color::hex(0x6a4a1a), 6 + k.ink);
        k.line(Path::polyline({{60, y + 5}, {80, y - 2}}), rope, 6);
    }
    Path loose;
    loose.moveTo({80, 88}).cubicTo({110, 96}, {96, 140}, {128, 172});
    k.line(loose, Color::hex(0x6a4a1a), 5 + k.ink);
    k.line(loose, rope, 5);
}

void drawOpenChest(Kit& k) {
    floorShadow(k, 160, 130, 0.46f);
    const Color ink = Color::hex(0x3a1a06), gold = Color::hex(0xffc21a), goldLight = Color::hex(0xfff2a0),
                goldInk = Color::hex(0x9a6000);
    // The lid, open at the back.
    Path lid = Path::polygon({{16, 66}, {28, 10}, {132, 10}, {144, 66}});
    k.shape(lid, vertical(10, 66, {Color::hex(0x4a2008), Color::hex(0x7a3a14)}), ink, k.ink);
    for (float x : {34.f, 126.f}) {
        // The lower end of a band moves outward by 0.12 of its distance from the middle, about 5.5
        // units here, to follow the lid as it widens downward.
        Path band = Path::polygon(
            {{x - 4, 12}, {x + 4, 12}, {x + 6 + (x - 80) * 0.12f, 64}, {x - 6 + (x - 80) * 0.12f, 64}});
        k.shape(band, Paint::solid(gold), goldInk, k.ink * 0.6f);
    }
    // The heap of gold and gems.
    k.soft(Path::ellipse({80, 60}, {62, 18}), Color::hex(0xfff0a0, 0.9f), 8);
    Path heap;
    heap.moveTo({18, 74}).cubicTo({30, 40}, {130, 36}, {142, 74}).close();
    k.fill(heap, vertical(40, 74, {goldLight, gold}));
    for (int i = 0; i < 14; ++i) {
        Vec2 c{28 + 104 * scatter(i, 1), 50 + 20 * scatter(i, 2)};
        // Coins that would float above the heap are left out. The limit drops away from the
        // middle: a coin at y = 50 stays at x = 80, where the limit is 44, but is skipped at x =
        // 28, where it is 57. Skipping one does not move the others, since each position depends
        // on i alone.
        if (c.y < 44 + std::fabs(c.x - 80) * 0.25f) continue;
        k.shape(Path::circle(c, 8), Paint::radial(c - Vec2{2, 2}, 9, goldLight, gold), goldInk, k.ink * 0.6f);
        k.line(Path::circle(c, 5), Color::hex(0xffffff, 0.5f), 1.2f);
    }
    const unsigned gems[] = {0xff3a5a, 0x3ae07a, 0x4a8aff};
    const Vec2 gemAt[] = {{56, 48}, {96, 46}, {76, 40}};
    for (int i = 0; i < 3; ++i) {
        Vec2 c = gemAt[i];
        Path g = Path::polygon({c + Vec2{0, -9}, c + Vec2{8, 0}, c + Vec2{0, 9}, c + Vec2{-8, 0}});
        k.shape(
            g, Paint::radial(c - Vec2{2, 3}, 10, mix(Color::hex(gems[i]), kWhite, 0.6f), Color::hex(gems[i])),
            mix(Color::hex(gems[i]), Color::hex(0x000000), 0.5f), k.ink * 0.7f);
        k.fill(Path::circle(c + Vec2{-2, -3}, 1.8f), kWhite);
    }
    // The box.
    Path box = Path::roundedRect({14, 70, 132, 56}, 6);
    k.fill(box, vertical(70, 126, {Color::hex(0xa05a28), Color::hex(0x5a2a0c)}));
    k.c.save();
    k.c.clipPath(box);
    for (float y : {88.f, 106.f})
        k.line(Path::polyline({{0, y}, {160, y}}), Color::hex(0x3a1a06, 0.5f), 2.2f);
    k.c.restore();
    k.line(box, ink, k.ink);
    k.shape(Path::rect({14, 68, 132, 8}), horizontal(14, 146, {gold, goldLight}), goldInk, k.ink * 0.7f);
    for (float x : {34.f, 126.f})
        k.shape(Path::rect({x - 6, 70, 12, 56}), horizontal(x - 6, x + 6, {goldLight, gold}), goldInk,
                k.ink * 0.7f);
    k.shape(Path::roundedRect({70, 76, 20, 22}, 4), vertical(76, 98, {goldLight, gold}), goldInk,
            k.ink * 0.7f);
    k.fill(Path::circle({80, 85}, 3), ink);
    // A string of pearls over the edge.
    for (int i = 0; i < 9; ++i) {
        // Half a sine wave makes the string sag: the pearls start at y = 74, hang to 90 at the
        // fifth one and come back up to 74, while x goes from 96 to 136.
        Vec2 p{96 + 5.f * float(i), 74 + 16 * std::sin(float(i) / 8 * 3.1416f)};
        k.shape(Path::circle(p, 3.4f), Paint::radial(p - Vec2{1, 1}, 4, kWhite, Color::hex(0xd8d0e0)),
                Color::hex(0x8a8098), k.ink * 0.4f);
    }
}

void drawAmphora(Kit& k) {
    floorShadow(k, 100, 170, 0.34f);
    const Color ink = Color::hex(0x5a2408);
    Path jar;
    // The outline goes down the right side and back up the left, mirrored about x = 50: 62 answers
    // 38 and 96 answers 4. A change on one side needs its partner on the other.
    jar.moveTo({36, 8}).lineTo({64, 8}).lineTo({62, 18}).cubicTo({58, 26}, {58, 34}, {62, 42});
    jar.cubicTo({96, 58}, {96, 110}, {62, 146}).lineTo({66, 164}).lineTo({34, 164}).lineTo({38, 146});
    jar.cubicTo({4, 110}, {4, 58}, {38, 42}).cubicTo({42, 34}, {42, 26}, {38, 18}).close();
    // Handles behind the body's outline.
    for (float s : {-1.f, 1.f}) {
        Path h;
        h.moveTo({50 + s * 10, 24}).cubicTo({50 + s * 40, 18}, {50 + s * 44, 50}, {50 + s * 30, 58});
        k.line(h, ink, 8 + k.ink * 2);
        k.line(h, Color::hex(0xc8642a), 8);
    }
    k.fill(jar, horizontal(8, 92, {Color::hex(0xf09a5a), Color::hex(0x9a4a1e)}));
    k.c.save();
    k.c.clipPath(jar);
    k.fill(Path::rect({0, 72, 100, 26}), Color::hex(0x2a1408));
    // The zigzags are evenly spaced across the dark band with no regard to the jar's curved sides;
    // the clip cuts them to fit.
    for (int i = 0; i < 7; ++i) {
        float x = 8 + 13.f * float(i);
        k.line(Path::polyline({{x, 92}, {x + 6, 78}, {x + 12, 92}}), Color::hex(0xf09a5a), 2.5f);
    }
    k.line(Path::polyline({{0, 68}, {100, 68}}), Color::hex(0x2a1408), 2.5f);
    k.line(Path::polyline({{0, 102}, {100, 102}}), Color::hex(0x2a1408), 2.5f);
    k.line(Path::polyline({{70, 112}, {64, 124}, {70, 132}}), Color::hex(0x4a1a04, 0.7f), 2);
    k.soft(Path::ellipse({50, 160}, {30, 10}), Color::hex(0x4a8a3a, 0.7f), 4);
    k.c.restore();
    k.sheen(jar, {36, 62}, {8, 20}, 0.45f);
    k.line(jar, ink, k.ink);
}

void drawHelmet(Kit& k) {
    floorShadow(k, 130, 140, 0.44f);
    const Color ink = Color::hex(0x5a3408);
    Paint brass = Paint::radial({48, 40}, 80, Color::hex(0xfff0a8), Color::hex(0x8a5414));
    // The extra stop puts a middle brass tone at 0.45 of the radius, so the highlight falls off
    // quickly and the dark edge builds up slowly.
    brass.stop(0.45f, Color::hex(0xe0a43a));
    Path collar = Path::polygon({{18, 104}, {112, 104}, {124, 136}, {6, 136}});
    k.shape(collar, vertical(104, 136, {Color::hex(0xd89a3a), Color::hex(0x7a4a12)}), ink, k.ink);
    for (int i = 0; i < 6; ++i)
        k.shape(Path::circle({18 + 19.f * float(i), 124}, 3.5f), Paint::solid(Color::hex(0xfff0b0)), ink,
                k.ink * 0.5f);
    Path dome = Path::circle({65, 62}, 50);
    k.fill(dome, brass);
    k.c.save();
    k.c.clipPath(dome);
    for (Vec2 p : {Vec2{30, 90}, Vec2{96, 30}, Vec2{100, 96}})
        k.soft(Path::circle(p, 9), Color::hex(0x4ab89a, 0.6f), 4);
    k.c.restore();
    k.sheen(dome, {46, 30}, {20, 10}, 0.6f);
    k.line(dome, ink, k.ink);
    k.shape(Path::roundedRect({57, 6, 16, 10}, 3),
            vertical(6, 16, {Color::hex(0xfff0b0), Color::hex(0xb07a2a)}), ink, k.ink * 0.7f);
    // The side windows and the front one.
    for (float x : {22.f, 108.f}) {
        // The side windows are 43 from the dome's centre with a radius of 11, so they stand out 4
        // beyond its radius of 50, like fittings seen from the side.
        k.shape(Path::circle({x, 62}, 11), Paint::solid(Color::hex(0xc08a30)), ink, k.ink * 0.8f);
        k.fill(Path::circle({x, 62}, 7),
               Paint::radial({x - 2, 60}, 8, Color::hex(0x6fd8e0), Color::hex(0x0a3a48)));
    }
    Vec2 c{65, 66};
    k.shape(Path::circle(c, 27),
            Paint::radial(c - Vec2{6, 6}, 30, Color::hex(0xfff0b0), Color::hex(0xa06a20)), ink, k.ink);
    Path glass = Path::circle(c, 20);
    k.fill(glass, Paint::radial(c - Vec2{5, 5}, 24, Color::hex(0x7ae0f0), Color::hex(0x062a38)));
    // The bars go 20 up and down from the centre. At 8 to the side the round glass ends after
    // about 18.3, so those two run on a little over the brass ring and look fixed to it.
    for (float x : {-8.f, 0.f, 8.f})
        k.line(Path::polyline({c + Vec2{x, -20}, c + Vec2{x, 20}}), Color::hex(0xc08a30), 3);
    k.c.save();
    k.c.clipPath(glass);
    k.soft(Path::ellipse(c + Vec2{-8, -9}, {7, 4}), Color::hex(0xffffff, 0.8f), 2);
    k.c.restore();
    // The bolts sit at radius 24, on the ring between the glass at 20 and the rim at 27. Starting
    // at 22.5 degrees keeps them clear of the bars' ends.
    for (int i = 0; i < 8; ++i)
        k.fill(Path::circle(polar(c, 24, 22.5f + 45.f * float(i)), 1.8f), Color::hex(0x5a3408));
}

void drawCastle(Kit& k) {
    floorShadow(k, 160, 260, 0.46f);
    const Color ink = Color::hex(0x3a3450), stone = Color::hex(0xc0b8d4), stoneDark = Color::hex(0x7e7698);
    // The flag.
    k.line(Path::polyline({{72, 44}, {72, 6}}), Color::hex(0x4a3a2a), 3);
    Path flag;
    flag.moveTo({73, 6})
        .quadTo({86, 2}, {100, 10})
        .quadTo({88, 14}, {98, 22})
        .quadTo({84, 18}, {73, 22})
        .close();
    k.shape(flag, horizontal(73, 100, {Color::hex(0xff3a4a), Color::hex(0xffa03a)}), Color::hex(0x7a1010),
            k.ink * 0.7f);
    // The main tower.
    Path tower;
    tower.moveTo({30, 256}).lineTo({30, 44});
    // Each step of 18 adds a raised part 10 wide at y = 44 and a gap 8 wide at y = 54. Five steps
    // lead from x = 30 to 120, the tower's full width.
    for (int i = 0; i < 5; ++i) {
        float x = 30 + 18.f * float(i);
        tower.lineTo({x, 44}).lineTo({x + 10, 44}).lineTo({x + 10, 54}).lineTo({x + 18, 54});
    }
    tower.lineTo({120, 44}).lineTo({120, 256}).close();
    k.fill(tower, horizontal(30, 120, {stone, stoneDark}));
    k.c.save();
    k.c.clipPath(tower);
    for (int row = 0; row < 22; ++row) {
        float y = 64 + 9.f * float(row);
        k.line(Path::polyline({{30, y}, {120, y}}), Color::hex(0x5a5270, 0.35f), 1.5f);
        // Odd rows start half a brick further right, 9 of 18, so that the upright joints do not
        // line up from row to row.
        for (float x = 30 + (row % 2 ? 9.f : 0.f); x < 120; x += 18)
            k.line(Path::polyline({{x, y}, {x, y + 9}}), Color::hex(0x5a5270, 0.3f), 1.5f);
    }
    k.soft(Path::rect({20, 236, 110, 30}), Color::hex(0x4a8a3a, 0.7f), 6);
    k.c.restore();
    k.line(tower, ink, k.ink);
    // Draws a window with a half-round top inside r. The arch takes up half the width in height,
    // so r.h has to be larger than that: at 22 by 34 the arch is 11 high and the straight sides
    // 23.
    auto archWindow = [&k, ink](Rect r, Color glass) {
        Path w;
        w.moveTo({r.x, r.y + r.h})
            .lineTo({r.x, r.y + r.w / 2})
            .arc({r.x + r.w / 2, r.y + r.w / 2}, r.w / 2, 180, 360);
        w.lineTo({r.x + r.w, r.y + r.h}).close();
        k.shape(w, vertical(r.y, r.y + r.h, {mix(glass, kWhite, 0.4f), glass}), ink, k.ink * 0.8f);
    };
    archWindow({62, 76, 22, 34}, Color::hex(0xffd24a));
    archWindow({44, 140, 16, 26}, Color::hex(0x2a2a4a));
    archWindow({88, 140, 16, 26}, Color::hex(0xffd24a));
    Path door;
    // The arc's radius of 17 is half the door's width, from 58 to 92, and its centre is on the
    // line where the straight sides end. All of these have to change together.
    door.moveTo({58, 256}).lineTo({58, 222}).arc({75, 222}, 17, 180, 360).lineTo({92, 256}).close();
    k.shape(door, vertical(205, 256, {Color::hex(0x8a5a2a), Color::hex(0x4a2a10)}), ink, k.ink);
    k.line(Path::polyline({{75, 206}, {75, 256}}), Color::hex(0x2a1608), 2);
    // The little turret at the side.
    Path turret = Path::rect({112, 132, 38, 124});
    k.shape(turret, horizontal(112, 150, {stone, stoneDark}), ink, k.ink);
    // The roof's lower edge at 134 is 2 below the turret's top, so it must be painted after the
    // turret to cover that edge.
    Path roof = Path::polygon({{106, 134}, {131, 88}, {156, 134}});
    k.shape(roof, horizontal(106, 156, {Color::hex(0x6a8aff), Color::hex(0x2a3a9a)}), ink, k.ink);
    archWindow({124, 160, 14, 22}, Color::hex(0xffd24a));
    k.sheen(tower, {48, 100}, {8, 40}, 0.3f);
}

void drawShipwreck(Kit& k) {
    floorShadow(k, 300, 180, 0.48f);
    const Color ink = Color::hex(0x2a1606), wood = Color::hex(0x9a6034), woodDark = Color::hex(0x5a3416);
    k.c.save();
    // Moving to (150, 120), turning and moving back makes the wreck tilt about that point and not
    // about the picture's corner. Both moves have to use the same point.
    k.c.translate({150, 120});
    k.c.rotate(-8);
    k.c.translate({-150, -120});
    // The broken mast and its rag of a sail.
    k.tube(Path::polyline({{150, 80}, {196, 8}}), Color::hex(0x7a4a24), ink, 9);
    k.tube(Path::polyline({{168, 52}, {214, 64}}), Color::hex(0x7a4a24), ink, 6);
    Path sail;
    sail.moveTo({172, 46}).lineTo({212, 58}).lineTo({206, 92}).lineTo({196, 82}).lineTo({188, 96});
    sail.lineTo({180, 84}).lineTo({170, 90}).close();
    k.shape(sail, vertical(46, 96, {Color::hex(0xf0e4c8, 0.9f), Color::hex(0xc8b890, 0.85f)}),
            Color::hex(0x6a5a3a), k.ink * 0.7f);
    // The hull: its bow on the right, its stern broken off on the left.
    Path hull;
    hull.moveTo({286, 70}).cubicTo({276, 120}, {240, 150}, {190, 158}).lineTo({60, 160});
    hull.lineTo({48, 140}).lineTo({58, 128}).lineTo({44, 116}).lineTo({54, 102}).lineTo({40, 88});
    hull.lineTo({120, 86}).lineTo({250, 80}).close();
    k.fill(hull, vertical(70, 160, {wood, woodDark}));
    // This inner save holds the clip alone. Its restore brings back the tilted canvas without the
    // clip, so the rail and the portholes still tilt with the hull.
    k.c.save();
    k.c.clipPath(hull);
    for (int i = 0; i < 7; ++i) {
        float y = 96 + 10.f * float(i);
        k.line(Path::polyline({{30, y}, {300, y - 12}}), Color::hex(0x3a1e08, 0.55f), 2);
    }
    k.soft(Path::rect({20, 140, 280, 30}), Color::hex(0x3a7a3a, 0.6f), 8);
    k.c.restore();
    k.line(hull, ink, k.ink);
    // The rail and the portholes.
    k.tube(Path::polyline({{40, 86}, {250, 78}, {290, 66}}), Color::hex(0xb07a44), ink, 5);
    // The posts follow the rail, which climbs from y = 86 at x = 40 to 78 at x = 250, about 0.04
    // per unit.
    for (float x = 60; x < 250; x += 28)
        k.line(Path::polyline({{x, 86 - (x - 40) * 0.04f}, {x, 76 - (x - 40) * 0.04f}}), ink, 3);
    for (float x : {110.f, 150.f, 190.f}) {
        Vec2 c{x, 112};
        k.shape(Path::circle(c, 8), Paint::solid(Color::hex(0xc8a050)), ink, k.ink * 0.8f);
        k.fill(Path::circle(c, 5), Color::hex(0x0a1a24));
    }
    // Ends the tilt, so the sand is drawn level and covers the lower part of the hull.
    k.c.restore();
    // Sand heaped against it.
    Path sand;
    sand.moveTo({0, 180})
        .cubicTo({40, 150}, {120, 170}, {170, 164})
        .cubicTo({220, 158}, {270, 172}, {300, 180})
        .close();
    k.shape(sand, vertical(150, 180, {Color::hex(0xf0d8a0), Color::hex(0xc8a066)}), Color::hex(0x8a6a3a),
            k.ink * 0.7f);
}

void drawVolcano(Kit& k) {
    floorShadow(k, 160, 150, 0.48f);
    const Color ink = Color::hex(0x1e1614);
    Path cone;
    cone.moveTo({4, 148}).cubicTo({36, 130}, {52, 86}, {60, 62}).quadTo({80, 54}, {100, 62});
    cone.cubicTo({108, 86}, {124, 130}, {156, 148}).close();
    k.fill(cone, horizontal(20, 150, {Color::hex(0x8a7870), Color::hex(0x3a2e2a)}));
    k.c.save();
    k.c.clipPath(cone);
    Path lava;
    lava.moveTo({70, 60})
        .cubicTo({64, 90}, {76, 110}, {60, 150})
        .lineTo({70, 150})
        .cubicTo({84, 112}, {74, 90}, {84, 60})
        .close();
    // The blurred copy goes under the sharp stream and shows as a glow along its edges.
    k.soft(lava, Color::hex(0xffa020, 0.7f), 5);
    k.fill(lava, vertical(60, 150, {Color::hex(0xffe060), Color::hex(0xff4a10)}));
    Path lava2;
    lava2.moveTo({92, 62})
        .cubicTo({100, 90}, {96, 110}, {112, 140})
        .lineTo({118, 138})
        .cubicTo({104, 108}, {106, 86}, {98, 62})
        .close();
    k.fill(lava2, vertical(60, 140, {Color::hex(0xffd040), Color::hex(0xff3a10)}));
    for (int i = 0; i < 12; ++i)
        k.fill(Path::circle({20 + 120 * scatter(i, 3), 90 + 56 * scatter(i, 4)}, 2.5f),
               Color::hex(0x1e1614, 0.5f));
    k.c.restore();
    k.line(cone, ink, k.ink);
    // Painted after the outline and without the clip, so the glow lies over the ink at the
    // crater's rim and spills out past it.
    k.soft(Path::ellipse({80, 60}, {22, 6}), Color::hex(0xffe080, 0.9f), 4);
    k.fill(Path::ellipse({80, 60}, {18, 4}), Color::hex(0xfff0a0));
    bubble(k, {80, 40}, 9);
    bubble(k, {70, 22}, 7);
    bubble(k, {90, 10}, 6);
}

void drawGiantClam(Kit& k) {
    floorShadow(k, 160, 120, 0.48f);
    const Color ink = Color::hex(0x5a5048);
    // Adds a wavy edge to a path whose current point must already be at from. Control points
    // alternate above and below the line, beginning above, and the curve goes halfway to them: an
    // amplitude of 8 moves the edge by 4. The shift is vertical, so this suits level edges.
    auto wavyEdge = [](Path& p, Vec2 from, Vec2 to, float amplitude, int waves) {
        for (int i = 1; i <= waves; ++i) {
            Vec2 a = lerp(from, to, (float(i) - 0.5f) / float(waves)),
                 b = lerp(from, to, float(i) / float(waves));
            p.quadTo(a + Vec2{0, i % 2 ? -amplitude : amplitude}, b);
        }
    };
    // The upper shell, open at the back.
    Path top;
    top.moveTo({10, 62});
    top.cubicTo({14, 8}, {146, 8}, {150, 62});
    // This edge is drawn from right to left. With an odd number of waves the first and last both
    // bulge upward, so the pattern looks the same from either end and lines up with the edges
    // drawn left to right.
    wavyEdge(top, {150, 62}, {10, 62}, 8, 7);
    top.close();
    k.shape(top, vertical(14, 62, {Color::hex(0xf4ecdc), Color::hex(0xb8ac98)}), ink, k.ink);
    k.c.save();
    k.c.clipPath(top);
    for (int i = 0; i < 7; ++i)
        k.line(Path::polyline({{80, 70}, ellipsePoint({80, 70}, {74, 60}, -170 + 160.f * float(i) / 6)}),
               Color::hex(0x8a7e6a, 0.5f), 4);
    k.c.restore();
    // The mantle, blue and green with bright spots.
    Path mantle;
    mantle.moveTo({14, 66});
    wavyEdge(mantle, {14, 66}, {146, 66}, 9, 7);
    mantle.lineTo({146, 76}).lineTo({14, 76}).close();
    k.fill(mantle, horizontal(14, 146, {Color::hex(0x2ad0d0), Color::hex(0x3a5ae0)}));
    for (int i = 0; i < 14; ++i)
        k.fill(Path::circle({20 + 120 * scatter(i, 8), 62 + 10 * scatter(i, 9)}, 2.4f),
               Color::hex(0xb8fff0, 0.9f));
    k.line(mantle, Color::hex(0x1a3a7a), k.ink * 0.7f);
    // The lower shell.
    Path low;
    low.moveTo({8, 72});
    // This rim stays between y = 69 and 75. The lower shell comes last and so hides the mantle's
    // straight lower edge at 76.
    wavyEdge(low, {8, 72}, {152, 72}, 6, 7);
    low.cubicTo({148, 116}, {12, 116}, {8, 72}).close();
    k.shape(low, vertical(66, 112, {Color::hex(0xf8f0e0), Color::hex(0xa89c88)}), ink, k.ink);
    k.c.save();
    k.c.clipPath(low);
    for (int i = 0; i < 8; ++i) {
        float x = 18 + 18.f * float(i);
        k.line(Path::polyline({{x, 70}, {80 + (x - 80) * 0.5f, 116}}), Color::hex(0x8a7e6a, 0.5f), 3.5f);
    }
    k.c.restore();
    k.sheen(low, {56, 84}, {26, 5}, 0.55f);
}

void drawStatue(Kit& k) {
    floorShadow(k, 130, 240, 0.44f);
    const Color ink = Color::hex(0x3a3e34), stone = Color::hex(0xd4d6c8), stoneDark = Color::hex(0x8a8e80);
    // The plinth and the column.
    Path plinth = Path::rect({12, 204, 106, 32});
    // The parts are stacked with small overlaps so that no gap shows: the slab reaches 2 into the
    // plinth, the column 2 into the slab, and the shoulders come down to 142 over the column's top
    // at 140.
    k.shape(plinth, vertical(204, 236, {stone, stoneDark}), ink, k.ink);
    k.shape(Path::rect({20, 196, 90, 10}), vertical(196, 206, {stone, stoneDark}), ink, k.ink);
    Path column = Path::rect({38, 140, 54, 58});
    k.shape(column, horizontal(38, 92, {stone, stoneDark}), ink, k.ink);
    for (float x : {48.f, 58.f, 68.f, 78.f})
        k.line(Path::polyline({{x + 2, 142}, {x + 2, 196}}), Color::hex(0x6a6e60, 0.5f), 2.5f);
    // The bust: shoulders, neck, head and its curls.
    Path shoulders;
    shoulders.moveTo({14, 142})
        .cubicTo({14, 112}, {36, 102}, {65, 102})
        .cubicTo({94, 102}, {116, 112}, {116, 142})
        .close();
    k.shape(shoulders, Paint::radial({50, 110}, 80, stone, stoneDark), ink, k.ink);
    // The neck starts 4 below the top of the shoulders, and the head, painted next, covers its
    // upper end.
    k.shape(Path::rect({52, 84, 26, 22}), horizontal(52, 78, {stone, stoneDark}), ink, k.ink);
    Path head = Path::ellipse({65, 58}, {28, 36});
    k.shape(head, Paint::radial({54, 46}, 50, Color::hex(0xeef0e4), stoneDark), ink, k.ink);
    for (int i = 0; i < 9; ++i) {
        // Nine curls follow the upper half of the head from -180 to 0 degrees, 22.5 apart, a
        // little inside its outline.
        Vec2 p = ellipsePoint({65, 54}, {28, 34}, -180 + 22.5f * float(i));
        k.shape(Path::circle(p, 8), Paint::radial(p - Vec2{2, 2}, 10, Color::hex(0xeef0e4), stoneDark), ink,
                k.ink * 0.8f);
    }
    // The calm face.
    for (float x : {54.f, 76.f}) {
        Path lid;
        lid.moveTo({x - 7, 56}).quadTo({x, 61}, {x + 7, 56});
        k.line(lid, ink, k.ink);
    }
    k.line(Path::polyline({{65, 58}, {62, 72}, {67, 73}}), ink, k.ink * 0.8f);
    Path mouth;
    mouth.moveTo({58, 81}).quadTo({65, 85}, {72, 81});
    k.line(mouth, ink, k.ink * 0.8f);
    // A crack, moss and a starfish that has settled on it.
    k.line(Path::polyline({{84, 108}, {92, 122}, {88, 136}}), Color::hex(0x3a3e34, 0.7f), 2);
    k.c.save();
    k.c.clipPath(plinth);
    k.soft(Path::rect({0, 224, 130, 20}), Color::hex(0x4a8a3a, 0.8f), 5);
    k.c.restore();
    std::vector<Vec2> star;
    // Ten points alternate between radius 10 and 4 at steps of 36 degrees, which gives a star with
    // five tips, the first pointing straight up.
    for (int i = 0; i < 10; ++i) star.push_back(polar({98, 218}, i % 2 ? 4.f : 10.f, -90 + 36.f * float(i)));
    k.shape(Path::polygon(star), Paint::solid(Color::hex(0xff7a3a)), Color::hex(0x8a2a10), k.ink * 0.7f);
}

void drawGhostShip(Kit& k) {
    floorShadow(k, 320, 240, 0.46f);
    const Color glow = Color::hex(0x8affe0), pale = Color::hex(0xd8fff4), ink = Color::hex(0x2a7a70);
    // A ghostly light around it all.
    Path hull;
    hull.moveTo({14, 150}).lineTo({90, 150}).lineTo({96, 168}).lineTo({300, 160}).lineTo({312, 150});
    hull.cubicTo({296, 200}, {260, 226}, {200, 232})
        .lineTo({70, 232})
        .cubicTo({40, 220}, {20, 190}, {14, 150});
    hull.close();
    // The hull path is used twice: here as a blurred glow behind the ship, and after the masts and
    // sails as the half-clear body, through which the masts' feet still show.
    k.soft(hull, withAlpha(glow, 0.35f), 14);
    // Masts and tattered sails.
    for (auto [x, top] : {std::pair{130.f, 16.f}, std::pair{220.f, 40.f}}) {
        k.line(Path::polyline({{x, top}, {x, 168}}), withAlpha(ink, 0.9f), 5);
        for (int s = 0; s < 2; ++s) {
            // The lower sail hangs 52 below the upper one and is 6 narrower on each side: on the
            // first mast they start at y = 28 and 80.
            float y0 = top + 12 + 52.f * float(s), w = 46 - 6.f * float(s);
            // A sail bellied by a wind that is not there, torn along its foot.
            Path sail;
            sail.moveTo({x - w, y0}).lineTo({x + w, y0}).quadTo({x + w + 10, y0 + 20}, {x + w - 4, y0 + 40});
            // The torn foot is cut from right to left. Even steps pull the edge up by as much as
            // 10, odd ones stay at y0 + 40. The last step is odd and ends at x - w + 4, which
            // mirrors the right corner so that both sides match. The mast's x is the salt, so the
            // two masts tear differently.
            for (int i = 0; i < 6; ++i) {
                float t = float(i + 1) / 6;
                sail.lineTo(
                    {x + w - 4 - (2 * w - 8) * t, y0 + 40 - (i % 2 ? 0 : 10) * scatter(i + s, int(x))});
            }
            sail.quadTo({x - w - 10, y0 + 20}, {x - w, y0}).close();
            k.fill(sail, vertical(y0, y0 + 40, {withAlpha(pale, 0.7f), withAlpha(glow, 0.3f)}));
            k.line(sail, withAlpha(ink, 0.8f), k.ink * 0.7f);
            k.line(Path::polyline({{x - w - 4, y0}, {x + w + 4, y0}}), withAlpha(ink, 0.9f), 4);
            k.fill(Path::circle({x - w * 0.4f, y0 + 20}, 4), withAlpha(Color::hex(0x0a3a34), 0.5f));
            k.fill(Path::circle({x + w * 0.3f, y0 + 14}, 3), withAlpha(Color::hex(0x0a3a34), 0.5f));
        }
    }
    // The flag with its skull.
    Path flag;
    flag.moveTo({132, 16})
        .quadTo({150, 10}, {166, 18})
        .lineTo({162, 28})
        .quadTo({148, 24}, {132, 32})
        .close();
    k.shape(flag, Paint::solid(Color::hex(0x1a3a38, 0.85f)), withAlpha(glow, 0.9f), k.ink * 0.6f);
    k.fill(Path::circle({148, 22}, 4), pale);
    // The hull with its glowing portholes.
    k.fill(hull, vertical(150, 232, {withAlpha(pale, 0.75f), withAlpha(glow, 0.35f)}));
    k.c.save();
    k.c.clipPath(hull);
    for (int i = 0; i < 5; ++i) {
        float y = 180 + 11.f * float(i);
        k.line(Path::polyline({{0, y}, {320, y - 4}}), withAlpha(ink, 0.35f), 2);
    }
    k.c.restore();
    k.line(hull, withAlpha(ink, 0.9f), k.ink);
    // This stretch already belongs to the outline. A second half-clear stroke on top makes the
    // raised deck edge denser.
    k.line(Path::polyline({{14, 150}, {90, 150}}), withAlpha(ink, 0.9f), k.ink);
    for (float x : {120.f, 165.f, 210.f, 255.f}) {
        k.soft(Path::circle({x, 184}, 10), Color::hex(0xfff2a0, 0.6f), 6);
        k.fill(Path::circle({x, 184}, 6), Color::hex(0xfff8c8));
    }
    // Wisps curling off it.
    for (int i = 0; i < 3; ++i) {
        Path wisp;
        float x = 60 + 90.f * float(i);
        wisp.moveTo({x, 230}).cubicTo({x - 20, 210}, {x + 20, 200}, {x - 6, 186});
        k.line(wisp, withAlpha(pale, 0.5f), 3);
    }
}

// ---------------------------------------------------------------- the tank

void drawWater(Canvas& c, float w, float h) {
    // vertical sets the colours at the surface and the bottom; the two stops add tones in between
    // at 0.35 and 0.7 of the depth.
    Paint water = vertical(0, h, {Color::hex(0x6adcf4), Color::hex(0x08406c)});
    water.stop(0.35f, Color::hex(0x2aa4d4));
    water.stop(0.7f, Color::hex(0x126a9e));
    c.fillPath(Path::rect({0, 0, w, h}), water);
    Kit k{c, 1};
    // Rays of light from the surface.
    for (int i = 0; i < 7; ++i) {
        // Sizes are shares of w and h, so the scene follows the picture's size. At 1750 wide the
        // rays are 245 apart and each is moved by up to about 44 either way.
        float x = w * (0.06f + 0.14f * float(i)) + (scatter(i, 1) - 0.5f) * w * 0.05f;
        float top = w * 0.02f, spread = w * (0.05f + 0.04f * scatter(i, 2));
        // A ray is narrow at the surface and wider below, where it is also moved right by 0.06 of
        // the width, so the rays slant the same way. Its paint fades to nothing at the lower end,
        // which hides the cut at three quarters of the depth.
        Path ray = Path::polygon({{x - top, 0},
                                  {x + top, 0},
                                  {x + spread + w * 0.06f, h * 0.75f},
                                  {x - spread + w * 0.06f, h * 0.75f}});
        c.fillPath(ray, vertical(0, h * 0.75f, {Color::hex(0xffffff, 0.16f), Color::hex(0xffffff, 0)}));
    }
    // A far-off reef, hazy in the blue: a ridge of rocks with weed rising from it.
    Path ridge;
    ridge.moveTo({0, h});
    ridge.lineTo({0, h * 0.64f});
    constexpr int kHills = 11;
    for (int i = 0; i < kHills; ++i) {
        float x0 = w * float(i) / kHills, x1 = w * float(i + 1) / kHills;
        // Neighbouring hills share their end points, so the ridge has no gaps; peak and end
        // heights vary separately through salts 3 and 4.
        ridge.quadTo({(x0 + x1) / 2, h * (0.52f + 0.1f * scatter(i, 3))},
                     {x1, h * (0.6f + 0.06f * scatter(i, 4))});
    }
    ridge.lineTo({w, h}).close();
    k.soft(ridge, Color::hex(0x0a4470, 0.55f), h * 0.012f);
    for (int i = 0; i < 16; ++i) {
        // The feet lie between 0.6 and 0.64 of the height, around the ridge line, so the weed
        // seems to grow from the rocks.
        Vec2 at{w * (0.02f + 0.96f * scatter(i, 5)), h * (0.6f + 0.04f * scatter(i, 6))};
        Path weed = ribbon(wavy(at, h * (0.06f + 0.1f * scatter(i, 7)), 0, w * 0.006f, 1.2f, float(i)),
                           w * 0.008f, w * 0.002f);
        k.soft(weed, Color::hex(0x0c5060, 0.55f), h * 0.004f);
    }
    // A few bubbles.
    for (int i = 0; i < 14; ++i) {
        Vec2 at{w * scatter(i, 7), h * (0.1f + 0.5f * scatter(i, 8))};
        float r = h * (0.004f + 0.006f * scatter(i, 9));
        c.stroke(Path::circle(at, r), Color::hex(0xffffff, 0.35f), r * 0.3f);
    }
}

void drawSand(Canvas& c, float w, float h) {
    Kit k{c, 2};
    Path dune;
    // The top edge comes back to 0.22 of the height after each of eight stretches. A control point
    // above that line makes a hump and one below it a dip. The highest crest is about 0.135 of the
    // height, so the sand is not cut off at the picture's top.
    dune.moveTo({0, h * 0.22f});
    for (int i = 0; i < 8; ++i) {
        float x0 = w * float(i) / 8, x1 = w * float(i + 1) / 8;
        dune.quadTo({(x0 + x1) / 2, h * (0.05f + 0.25f * scatter(i, 1))}, {x1, h * 0.22f});
    }
    dune.lineTo({w, h}).lineTo({0, h}).close();
    c.fillPath(dune, vertical(0, h, {Color::hex(0xf6dea8), Color::hex(0xb8884e)}));
    // Grains and ripples are scattered over the width without checking the dune's edge; the clip
    // holds them inside. The light line along the crest waits until the clip is gone, to keep its
    // full thickness.
    c.save();
    c.clipPath(dune);
    for (int i = 0; i < 60; ++i) {
        Vec2 at{w * scatter(i, 2), h * (0.35f + 0.6f * scatter(i, 3))};
        Color col = mix(Color::hex(0x8a6a4a), Color::hex(0xe8e0d8), scatter(i, 4));
        c.fill(Path::ellipse(at, {2.f + 3 * scatter(i, 5), 1.5f + 2 * scatter(i, 6)}), withAlpha(col, 0.7f));
    }
    for (int i = 0; i < 10; ++i) {
        float x = w * scatter(i, 7);
        Path ripple;
        ripple.moveTo({x, h * 0.5f}).quadTo({x + 18, h * 0.42f}, {x + 36, h * 0.5f});
        c.stroke(ripple, Color::hex(0xffffff, 0.35f), 1.5f);
    }
    c.restore();
    c.stroke(dune, Color::hex(0xffffff, 0.45f), 2);
    (void)k;
}

void drawSurface(Canvas& c, float w, float h) {
    c.fillPath(Path::rect({0, 0, w, h}),
               vertical(0, h, {Color::hex(0xe8fcff, 0.85f), Color::hex(0x9ae8ff, 0.15f)}));
    Path wave;
    wave.moveTo({0, h * 0.55f});
    for (int i = 0; i < 28; ++i) {
        float x0 = w * float(i) / 28, x1 = w * float(i + 1) / 28;
        // Control points alternate below and above the middle line at 0.55. The curve goes halfway
        // to them, so at a height of 24 the wave swings 2.4 pixels each way, and at 1120 wide each
        // stretch is 40 long.
        wave.quadTo({(x0 + x1) / 2, i % 2 ? h * 0.35f : h * 0.75f}, {x1, h * 0.55f});
    }
    c.stroke(wave, Color::hex(0xffffff, 0.9f), 2);
    for (int i = 0; i < 20; ++i)
        c.fill(Path::ellipse({w * scatter(i, 3), h * 0.3f}, {6, 1.5f}), Color::hex(0xffffff, 0.8f));
}

void drawGlass(Canvas& c, float w, float h) {
    c.fillPath(Path::rect({0, 0, w, h}),
               horizontal(0, w, {Color::hex(0xbff0ff, 0.3f), Color::hex(0x7ad0f0, 0.18f)}));
    // The streaks and dark edges are shares of the width: at 40 wide the broad streak goes from
    // 7.2 to 12 and the narrow one from 18 to 20.
    c.fill(Path::rect({w * 0.18f, 0, w * 0.12f, h}), Color::hex(0xffffff, 0.5f));
    c.fill(Path::rect({w * 0.45f, 0, w * 0.05f, h}), Color::hex(0xffffff, 0.35f));
    c.fill(Path::rect({0, 0, w * 0.08f, h}), Color::hex(0x2a6a8a, 0.4f));
    c.fill(Path::rect({w * 0.92f, 0, w * 0.08f, h}), Color::hex(0x2a6a8a, 0.4f));
    // The frame bars are a fixed 14 pixels high whatever the picture's height, so h must be more
    // than 28 to keep them apart.
    for (float y : {0.f, h - 14})
        c.fillPath(Path::rect({0, y, w, 14}),
                   vertical(y, y + 14, {Color::hex(0x3a4a5a), Color::hex(0x1a222a)}));
}

// ---------------------------------------------------------------- registration

void decor(int n, Vec2 size, void (*draw)(Kit&)) {
    // Rounds to the nearest pixel where a plain cast would cut off: 1.2 units are 124.8 pixels and
    // become 125.
    const int w = int(std::lround(size.x * kDecorPixels)), h = int(std::lround(size.y * kDecorPixels));
    // The callback keeps its own copy of the draw pointer, so it does not depend on decor's
    // parameters after decor has returned.
    registerPicture("decor" + std::to_string(n), w, h, [draw](Canvas& c) {
        constexpr float s = kDecorPixels / kDesignUnits;
        c.scale(s);
        // The canvas is already scaled by s, so dividing by it makes this value come out as 2.2
        // pixels in the picture.
        Kit k{c, 2.2f / s};
        draw(k);
    });
}

}  // namespace

// A size here and the coordinates in its recipe belong together, at 100 design units for one unit:
// drawKelp is given 1.0 by 2.2 and draws in 100 by 220. Changing one without the other leaves the
// drawing cropped or surrounded by empty space. The number becomes part of the picture's name,
// decor1 to decor20, so the order matters too.
void registerAquariumArt() {
    // The decorations' proportions, in the shop's order: their sizes in world units before the
    // aquarium's enlargement.
    decor(1, {1.2f, 0.6f}, drawPebbles);
    decor(2, {0.9f, 0.8f}, drawShell);
    decor(3, {1.0f, 1.0f}, drawStarfish);
    decor(4, {1.0f, 2.2f}, drawKelp);
    decor(5, {1.4f, 1.6f}, drawSeaGrass);
    decor(6, {1.2f, 1.6f}, drawCoralTwig);
    decor(7, {1.2f, 1.2f}, drawAnemone);
    decor(8, {1.1f, 0.9f}, drawPearlClam);
    decor(9, {1.6f, 1.1f}, drawMossyRock);
    decor(10, {2.2f, 1.8f}, drawCoralReef);
    decor(11, {1.4f, 1.9f}, drawAnchor);
    decor(12, {1.6f, 1.3f}, drawOpenChest);
    decor(13, {1.0f, 1.7f}, drawAmphora);
    decor(14, {1.3f, 1.4f}, drawHelmet);
    decor(15, {1.6f, 2.6f}, drawCastle);
    decor(16, {3.0f, 1.8f}, drawShipwreck);
    decor(17, {1.6f, 1.5f}, drawVolcano);
    decor(18, {1.6f, 1.2f}, drawGiantClam);
    decor(19, {1.3f, 2.4f}, drawStatue);
    decor(20, {3.2f, 2.4f}, drawGhostShip);

    // The tank: the water on its back pane (35 × 7.2 units), the sand and the surface along its
    // front (37 units long), the side panes (9.2 units high).
    registerPicture("aquarium_water", 1750, 360, [](Canvas& c) { drawWater(c, 1750, 360); });
    // The size appears twice, once for the picture and once for the recipe, which derives its
    // shapes from it. Both have to stay equal or the scene will not fill the picture.
    registerPicture("aquarium_sand", 1120, 48, [](Canvas& c) { drawSand(c, 1120, 48); });
    registerPicture("aquarium_surface", 1120, 24, [](Canvas& c) { drawSurface(c, 1120, 24); });
    // 368 pixels for a pane 9.2 units high is 40 pixels a unit.
    registerPicture("aquarium_glass", 40, 368, [](Canvas& c) { drawGlass(c, 40, 368); });
}

}  // namespace fb
