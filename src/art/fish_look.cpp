/*
 * Draws a side-view fish from a FishLook, with the nose toward larger x and y growing downward; a
 * caller that wants it facing left mirrors the canvas first. drawFish is the way in and paints
 * from back to front, so later parts hide the joins of earlier ones. Fins, tail, marks and mouths
 * take their places from the Body's two edge curves, its nose and its centre line, so a change to
 * the body moves them too. The path helpers only build shapes, while the draw helpers paint
 * through the Kit, whose ink is the base width that outlines are scaled from. Each helper that
 * clips the canvas saves it before and restores it after, and this pairing must be kept or later
 * parts would be cut off.
 */
#include "art/fish_look.h"

#include <algorithm>
#include <cmath>

namespace fb::art {

// Runs along the back to the nose, returns along the belly and closes across the tail end, giving
// an area that can be filled and used as a clip.
Path Body::fill() const {
    Path p;
    p.moveTo(topA()).cubicTo(topB(), topC(), nose()).cubicTo(botC(), botB(), botA()).close();
    return p;
}

// The same curves as fill() but left open at the tail, so the inked line does not cut across the
// place where the tail joins the body.
Path Body::outline() const {
    Path p;
    p.moveTo(topA()).cubicTo(topB(), topC(), nose()).cubicTo(botC(), botB(), botA());
    return p;
}

// Turns a share of the body's length and a position across it into a point. Across -1 is the back,
// 0 halfway and 1 the belly. With tailX 40 and noseX 190, a share of 0.5 gives x 115. The share is
// measured in x, unlike the number given to back() and belly(), which is the curve's own
// parameter, so the same value can land at different places.
Vec2 Body::at(float share, float across) const {
    const float x = lerp(tailX, noseX, share);
    // The curve's parameter where it passes x: both curves run from the tail to the nose.
    auto yAt = [x](auto curve) {
        // Halves the parameter range 20 times, to about a millionth of the curve. This needs x to
        // grow steadily from tail to nose; a curve that doubled back could settle on the wrong
        // crossing. A share outside 0 to 1 ends up with the y of the nearer end.
        float lo = 0, hi = 1;
        for (int i = 0; i < 20; ++i) {
            float mid = (lo + hi) / 2;
            (curve(mid).x < x ? lo : hi) = mid;
        }
        return curve((lo + hi) / 2).y;
    };
    const float top = yAt([this](float t) { return back(t); });
    const float low = yAt([this](float t) { return belly(t); });
    return {x, lerp(top, low, (across + 1) * 0.5f)};
}

void glowDot(Kit& k, Vec2 at, float r, Color col) {
    // Halo first, then the dot, then a small white core, so the light looks hottest in the middle.
    k.soft(Path::circle(at, r * 2.4f), withAlpha(col, 0.55f), r * 1.6f);
    k.fill(Path::circle(at, r), Paint::radial(at, r, mix(col, kWhite, 0.75f), col));
    k.fill(Path::circle(at, r * 0.4f), withAlpha(kWhite, 0.9f));
}

// Splits the line from a to b into n equal bases that touch, and puts each tip over the middle of
// its base. The dir should have length 1 for length to be the true tooth height. With n at 0
// nothing is drawn and nothing is divided.
void teeth(Kit& k, Vec2 a, Vec2 b, int n, float length, Vec2 dir, Color outline) {
    for (int i = 0; i < n; ++i) {
        Vec2 p0 = lerp(a, b, float(i) / float(n)), p1 = lerp(a, b, float(i + 1) / float(n));
        Vec2 tip = lerp(p0, p1, 0.5f) + dir * length;
        Path t = Path::polygon({p0, tip, p1});
        k.fill(t, Color::hex(0xfffbf0));
        k.line(t, withAlpha(outline, 0.6f), k.ink * 0.35f);
    }
}

// An open mouth seen from the side: corner is the hinge at the back, upper and lower are the lip
// ends. The final outline goes on after the teeth so it covers their bases along both lips.
void jaws(Kit& k, Vec2 corner, Vec2 upper, Vec2 lower, int nTeeth, float toothLength, Color outline) {
    Path m;
    m.moveTo(corner).quadTo(lerp(corner, upper, 0.5f) + Vec2{0, -2}, upper);
    m.quadTo(lerp(upper, lower, 0.5f) + Vec2{-6, 0}, lower)
        .quadTo(lerp(lower, corner, 0.5f) + Vec2{0, 3}, corner);
    m.close();
    k.fill(m, Paint::radial(lerp(upper, lower, 0.5f), (upper - corner).length(), Color::hex(0x7a0f2a),
                            Color::hex(0x2a0410)));
    // The tongue is an ellipse that may reach past the lower lip, so it is clipped to the mouth.
    k.c.save();
    k.c.clipPath(m);
    k.fill(Path::ellipse(lerp(corner, lower, 0.55f) + Vec2{0, 2}, {(lower - corner).length() * 0.35f, 4}),
           Color::hex(0xd8455f));
    k.c.restore();
    // Both rows start 12% of the way out from the hinge, where the gap is too narrow for teeth.
    // They point at each other, the lower row a tenth shorter.
    teeth(k, corner + (upper - corner) * 0.12f, upper, nTeeth, toothLength, {0, 1}, outline);
    teeth(k, corner + (lower - corner) * 0.12f, lower, nTeeth, toothLength * 0.9f, {0, -1}, outline);
    k.line(m, outline, k.ink);
}

namespace {

// Builds the closed outline of a tail, symmetrical about the body's centre line except for the
// shark's. Only the shape is made here; drawFish fills and inks it.
Path tailPath(const Body& b, Tail kind, float len, float spread) {
    // The root starts 7 units inside the body, which is painted later and hides the join. The far
    // end is len behind tailX: with tailX 46 and len 42, x0 is 53 and x1 is 4, and a fork's notch
    // falls at about 21.6.
    const float x0 = b.tailX + 7, y = b.cy, p = b.ped * 0.95f, x1 = b.tailX - len;
    Path t;
    switch (kind) {
        case Tail::Fork:
            t.moveTo({x0, y - p})
                .cubicTo({x0 - len * 0.4f, y - p}, {x1 + len * 0.2f, y - spread * 0.8f}, {x1, y - spread});
            t.quadTo({x1 + len * 0.3f, y - spread * 0.3f}, {x1 + len * 0.42f, y});
            t.quadTo({x1 + len * 0.3f, y + spread * 0.3f}, {x1, y + spread});
            t.cubicTo({x1 + len * 0.2f, y + spread * 0.8f}, {x0 - len * 0.4f, y + p}, {x0, y + p}).close();
            break;
        case Tail::Lunate:
            t.moveTo({x0, y - p}).quadTo({x0 - len * 0.55f, y - p * 0.9f}, {x1, y - spread});
            t.quadTo({x1 + len * 0.5f, y - spread * 0.25f}, {x1 + len * 0.6f, y});
            t.quadTo({x1 + len * 0.5f, y + spread * 0.25f}, {x1, y + spread});
            t.quadTo({x0 - len * 0.55f, y + p * 0.9f}, {x0, y + p}).close();
            break;
        case Tail::Round:
            // The spread only sets the handles here, so the edge bulges less than that: with a
            // root half-height of 10 and a spread of 28 it reaches a little under 24 from the
            // centre line.
            t.moveTo({x0, y - p})
                .cubicTo({x1 + len * 0.35f, y - spread * 1.3f}, {x1 - len * 0.02f, y - spread * 0.7f},
                         {x1, y});
            t.cubicTo({x1 - len * 0.02f, y + spread * 0.7f}, {x1 + len * 0.35f, y + spread * 1.3f},
                      {x0, y + p});
            t.close();
            break;
        case Tail::Fan:
            t.moveTo({x0, y - p}).quadTo({x1 + len * 0.5f, y - spread * 0.7f}, {x1, y - spread});
            t.quadTo({x1 + len * 0.16f, y}, {x1, y + spread});
            t.quadTo({x1 + len * 0.5f, y + spread * 0.7f}, {x0, y + p}).close();
            break;
        case Tail::Shark:
            // The upper lobe reaches the full spread at the far end, while the lower stops at 0.62
            // of it and further forward, which gives the lopsided tail.
            t.moveTo({x0, y - p})
                .cubicTo({x0 - len * 0.3f, y - p * 1.3f}, {x1 + len * 0.25f, y - spread * 0.8f},
                         {x1, y - spread});
            t.quadTo({x1 + len * 0.3f, y - spread * 0.2f}, {x1 + len * 0.4f, y + spread * 0.05f});
            t.quadTo({x1 + len * 0.3f, y + spread * 0.3f}, {x1 + len * 0.22f, y + spread * 0.62f});
            t.cubicTo({x1 + len * 0.5f, y + spread * 0.45f}, {x0 - len * 0.3f, y + p}, {x0, y + p}).close();
            break;
        // Both give an empty path. drawFish skips None and sends Whip to drawWhip instead.
        case Tail::None:
        case Tail::Whip:
            break;
    }
    return t;
}

// Fin outlines, as how far a fin reaches at each point of its base (0 at the rear, 1 at the front).
float roundProfile(float u) { return std::pow(std::max(0.f, std::sin(u * 3.14159f)), 0.45f); }

// A fin along the back (dir -1) or the belly (dir +1) of a body, between two points of it,
// reaching its height beyond the edge. Spiky fins list their spines, base and tip, in spines.
Path finPath(const Body& b, const FinShape& s, float dir, std::vector<Vec2>* spines) {
    // The base sinks into the body a little, so the body covers the join.
    auto edge = [&](float u) {
        // The fin's from and to are parameters of the edge curve, not shares of x as in Body::at.
        float t = lerp(s.from, s.to, u);
        return (dir < 0 ? b.back(t) : b.belly(t)) - Vec2{0, dir * 3};
    };
    const float h = s.height;
    const Vec2 rear = edge(0), front = edge(1);
    const float w = front.x - rear.x;
    Path f;
    // Traces a fin from a height profile: out along the free edge from rear to front, then back
    // along the base. The shear moves each point toward the tail in proportion to its height, so
    // the fin leans back. With roundProfile the edge rises steeply, to about 0.59 of full height a
    // tenth of the way along.
    auto along = [&](float (*profile)(float), float shear) {
        constexpr int kSteps = 20;
        std::vector<Vec2> outer;
        for (int i = 0; i <= kSteps; ++i) {
            float u = float(i) / kSteps, p = profile(u);
            // The extra 3 makes up for the sunken base: a height of 15 rises 18 from the base and
            // so 15 clear of the body.
            outer.push_back(edge(u) + Vec2{-shear * h * p, dir * (h + 3) * p});
        }
        f.moveTo(outer[0]);
        // Each curve ends halfway to the next sample and uses the sample itself as its handle, so
        // neighbouring pieces meet without a corner. The straight step after the loop covers the
        // last half interval.
        for (std::size_t i = 1; i + 1 < outer.size(); ++i)
            f.quadTo(outer[i], lerp(outer[i], outer[i + 1], 0.5f));
        f.lineTo(outer.back());
        // Going back point by point keeps the base along the body's curve; one straight line could
        // leave a gap or show through where the body bends.
        for (int i = kSteps - 1; i >= 1; --i) f.lineTo(edge(float(i) / kSteps));
        f.close();
    };
    switch (s.kind) {
        case Fin::Round:
            along(roundProfile, s.sweep * 0.3f);
            break;
        case Fin::Swept: {
            // The tip trails behind the rear of the base by sweep times height: a height of 18 and
            // a sweep of 0.7 put it 12.6 units further back.
            Vec2 tip = rear + Vec2{-s.sweep * h, dir * (h + 3)};
            f.moveTo(front).cubicTo(front + Vec2{-w * 0.2f, dir * h * 0.6f}, tip + Vec2{w * 0.3f, 0}, tip);
            f.quadTo(rear + Vec2{0, dir * h * 0.3f}, rear).close();
            break;
        }
        case Fin::Spiky: {
            // About one gap for each 9 units of base and at least 4, with one more spine than
            // gaps. A base 100 wide gets 11 gaps and 12 spines.
            int n = std::max(4, int(w / 9));
            std::vector<Vec2> tips;
            for (int i = 0; i <= n; ++i) {
                float u = float(i) / float(n);
                Vec2 base = edge(u);
                // Spines are full height in the middle and 0.7 of it at the ends, so a height of
                // 22 falls to about 15.4 there, before the 3 added for the sunken base.
                float reach = h * (0.7f + 0.3f * std::sin(u * 3.14159f)) + 3;
                tips.push_back(base + Vec2{-s.sweep * h * 0.5f, dir * reach});
                // Base and tip are pushed as a pair, an order drawFins relies on when it steps
                // through the list by two. The pointer may be null when only the outline is
                // wanted.
                if (spines) {
                    spines->push_back(base);
                    spines->push_back(tips.back());
                }
            }
            f.moveTo(rear);
            f.lineTo(tips[0]);
            // The skin between two spines sags toward the body. The handle is pulled in by 0.4 of
            // the height and the curve goes half that far, so a height of 22 sags about 4.4.
            for (std::size_t i = 1; i < tips.size(); ++i)
                f.quadTo(lerp(tips[i - 1], tips[i], 0.5f) + Vec2{0, -dir * h * 0.4f}, tips[i]);
            f.lineTo(front);
            for (int i = n - 1; i >= 1; --i) f.lineTo(edge(float(i) / float(n)));
            f.close();
            break;
        }
        case Fin::None:
            break;
    }
    return f;
}

// A side fin from base, length long, pointing back and down by angle degrees.
Path pectoralPath(Vec2 base, float length, float angle, float width) {
    // An angle of 0 points straight back and 90 straight down. At 0, perp is (0, -1), so adding it
    // gives the fin's upper edge and subtracting it the lower.
    Vec2 dir{-std::cos(angle * kDegToRad), std::sin(angle * kDegToRad)};
    Vec2 perp{-dir.y, dir.x};
    Vec2 tip = base + dir * length;
    Path p;
    p.moveTo(base + perp * (width * 0.3f))
        .cubicTo(base + perp * width + dir * (length * 0.3f), tip + perp * (width * 0.5f), tip);
    p.cubicTo(tip - perp * (width * 0.25f), base - perp * (width * 0.7f) + dir * (length * 0.3f),
              base - perp * (width * 0.3f));
    p.close();
    return p;
}

// Draws the eyes other than the cartoon one. A glowing eye takes its colours from glow and ignores
// white and lid; lid is used only by the mean eye.
void drawEye(Kit& k, Vec2 at, float r, Eye kind, Color white, Color lid, Color outline, Color glow) {
    Path ball = Path::circle(at, r);
    if (kind == Eye::Glow) {
        k.soft(Path::circle(at, r * 1.9f), withAlpha(glow, 0.6f), r * 1.1f);
        k.fill(ball, Paint::radial(at - Vec2{r * 0.2f, r * 0.2f}, r * 1.2f, mix(glow, kWhite, 0.8f), glow));
        k.fill(Path::ellipse(at + Vec2{r * 0.2f, 0}, {r * 0.3f, r * 0.62f}), kNavyPupil);
        k.fill(Path::circle(at + Vec2{-r * 0.25f, -r * 0.35f}, r * 0.25f), withAlpha(kWhite, 0.95f));
        k.line(ball, withAlpha(mix(outline, glow, 0.5f), 0.9f), k.ink * 0.7f);
        return;
    }
    k.fill(ball, Paint::radial(at - Vec2{r * 0.3f, r * 0.3f}, r * 1.3f, white,
                               mix(white, Color::hex(0x9aa6c8), 0.35f)));
    const bool mean = kind == Eye::Mean;
    // The mean pupil is smaller but sits further forward. With r 10 it reaches 3 + 4.8 = 7.8 ahead
    // of the centre and the plain one 2.2 + 6 = 8.2, so both stay inside the ball.
    const float pr = mean ? r * 0.48f : r * 0.6f;
    Vec2 pupil = at + Vec2{r * (mean ? 0.3f : 0.22f), r * 0.06f};
    k.fill(Path::circle(pupil, pr), kNavyPupil);
    k.fill(Path::circle(pupil + Vec2{pr * 0.3f, -pr * 0.38f}, pr * 0.36f), kWhite);
    k.fill(Path::circle(pupil + Vec2{-pr * 0.35f, pr * 0.35f}, pr * 0.15f), withAlpha(kWhite, 0.8f));
    if (mean) {
        // A lid sloping down toward the front: the frown of a fish that eats others.
        k.c.save();
        k.c.clipPath(ball);
        // The lid is wider and taller than the ball and relies on the clip for its round edge. Its
        // lower side runs from 0.62 r above the centre at the rear to 0.05 r at the front.
        Path l = Path::polygon({{at.x - r * 1.3f, at.y - r * 1.3f},
                                {at.x + r * 1.3f, at.y - r * 1.3f},
                                {at.x + r * 1.3f, at.y - r * 0.05f},
                                {at.x - r * 1.3f, at.y - r * 0.62f}});
        k.fill(l, lid);
        k.c.restore();
        // Drawn after the clip is lifted, so the brow line can stick out a little past the ball at
        // both ends.
        k.line(Path::polyline({{at.x - r * 1.15f, at.y - r * 0.72f}, {at.x + r * 1.2f, at.y - r * 0.02f}}),
               outline, k.ink * 1.1f);
    }
    k.line(ball, outline, k.ink * 0.75f);
}

// A margin of the fish's fin edge colour inside a fin, when it has one.
void finMargin(Kit& k, const FishLook& f, const Path& fin) {
    // An edge colour with zero alpha means the fish has no margin.
    if (f.finEdge.a <= 0) return;
    k.c.save();
    k.c.clipPath(fin);
    // A stroke is centred on its path and the clip removes the outer half, so the width is
    // doubled: an edge width of 3.5 is stroked at 7 and shows 3.5 inside. Callers ink the outline
    // afterwards, on top of it.
    k.line(fin, f.finEdge, f.finEdgeWidth * 2);
    k.c.restore();
}

// Paints one fin on the back (dir -1) or belly (dir 1). It must run before the body is filled,
// since the body hides the sunken base.
void drawFins(Kit& k, const FishLook& f, const FinShape& shape, float dir) {
    if (shape.kind == Fin::None) return;
    const Body& b = f.body;
    Vec2 rear = dir < 0 ? b.back(shape.from) : b.belly(shape.from);
    std::vector<Vec2> spines;
    Path p = finPath(b, shape, dir, &spines);
    float edge = dir < 0 ? rear.y - shape.height : rear.y + shape.height;
    // A fin with its own colour ignores both fin and finTip, and shades to a darker version of
    // itself.
    const bool own = shape.colour.a > 0;
    k.fill(p, vertical(rear.y, edge,
                       {own ? shape.colour : f.fin, own ? darker(shape.colour, 0.25f) : f.finTip}));
    // Only spiky fins fill this list. Testing i + 1 against the size, rather than subtracting from
    // it, keeps an empty list from wrapping round.
    for (std::size_t i = 0; i + 1 < spines.size(); i += 2)
        k.line(Path::polyline({spines[i], spines[i + 1]}), withAlpha(f.ink, 0.8f), k.ink * 0.5f);
    finMargin(k, f, p);
    k.line(p, f.ink, k.ink * 0.8f);
}

// A whip of a tail: a band tapering along an S-curve from where the tail joins, tailLength
// long and swinging tailSpread up and down, in the body's colours, ending in a tailTip glow.
void drawWhip(Kit& k, const FishLook& f) {
    const Body& b = f.body;
    // The root lies 8 units inside the body, to be covered by it. The handles p1 below and p2
    // above the centre line make the S.
    const Vec2 p0{b.tailX + 8, b.cy}, p3{b.tailX - f.tailLength, b.cy - f.tailSpread * 0.4f};
    const Vec2 p1{lerp(p0.x, p3.x, 0.35f), b.cy + f.tailSpread},
        p2{lerp(p0.x, p3.x, 0.7f), b.cy - f.tailSpread};
    constexpr int kSteps = 40;
    std::vector<Vec2> outline, lower;
    for (int i = 0; i <= kSteps; ++i) {
        float t = float(i) / kSteps;
        Vec2 p = bezier(p0, p1, p2, p3, t);
        // The direction comes from two nearby points on the curve. Clamping to 0 and 1 keeps both
        // on it, so at each end the step is one-sided but not zero.
        Vec2 d = bezier(p0, p1, p2, p3, std::min(1.f, t + 0.01f)) -
                 bezier(p0, p1, p2, p3, std::max(0.f, t - 0.01f));
        Vec2 n = Vec2{-d.y, d.x}.normalized();
        // Half the width of the band: with ped 9 it goes from 11.55 at the root to 1.2 at the tip,
        // which never quite closes to a point.
        float w = b.ped * 1.15f * (1 - t) + 1.2f;
        outline.push_back(p + n * w);
        lower.push_back(p - n * w);
    }
    // Adding the other side in reverse makes one loop round the band; in forward order the outline
    // would cross itself.
    outline.insert(outline.end(), lower.rbegin(), lower.rend());
    Path band = poly(outline);
    // The glow goes under the band and the small bright dot over it, so the tip stays crisp inside
    // its halo.
    glow(k.c, p3, f.tailSpread * 0.45f, withAlpha(f.tailTip, 0.7f));
    Paint skin = vertical(b.cy - f.tailSpread, b.cy + f.tailSpread, {f.back, f.belly});
    skin.stop(0.5f, f.side);
    k.fill(band, skin);
    k.line(band, f.ink, k.ink * 0.85f);
    k.fill(Path::circle(p3, 3.5f), lighter(f.tailTip, 0.4f));
    k.line(Path::circle(p3, 3.5f), darker(f.tailTip, 0.4f), k.ink * 0.4f);
}

// Paints the markings in list order, later ones on top. Several run past the body's edge on
// purpose and depend on the clip that drawFish has set.
void drawMarks(Kit& k, const FishLook& f) {
    const Body& b = f.body;
    for (const Marking& m : f.marks) {
        // Spreads count marks evenly with both ends included: from 0.7 to 0.36 with 6 marks gives
        // 0.7, 0.632 and so on down to 0.36. A single mark sits at from, which also avoids
        // dividing by zero.
        auto along = [&m](int i) {
            return m.count > 1 ? lerp(m.from, m.to, float(i) / float(m.count - 1)) : m.from;
        };
        const Stroke rounded{m.size, LineJoin::Round, LineCap::Round};
        switch (m.kind) {
            case Mark::Band:
                for (int i = 0; i < m.count; ++i) {
                    float x = lerp(b.tailX, b.noseX, along(i));
                    Path p;
                    // The ends lie 1.6 times the body's half-heights away, so the clip cuts them
                    // off unseen. The middle of the curve passes through x and both ends sit bend
                    // ahead of it.
                    p.moveTo({x + m.bend, b.cy - b.top * 1.6f})
                        .quadTo({x - m.bend, b.cy}, {x + m.bend, b.cy + b.bottom * 1.6f});
                    // The edge is a wider stroke laid under the band. With size 16 and ink 2 it is
                    // 25 wide, leaving 4.5 showing on each side.
                    if (m.edge.a > 0) k.c.strokePath(p, Paint::solid(m.edge), {m.size + k.ink * 4.5f});
                    k.c.strokePath(
                        p, vertical(b.cy - b.top, b.cy + b.bottom, {m.colour, mix(m.colour, f.belly, 0.2f)}),
                        {m.size});
                }
                break;
            case Mark::Stripe: {
                std::vector<Vec2> pts;
                // Sampling the body at 17 places lets the stripe follow its taper instead of
                // running straight.
                for (int i = 0; i <= 16; ++i)
                    pts.push_back(b.at(lerp(m.from, m.to, float(i) / 16), m.across));
                Path p;
                p.moveTo(pts[0]);
                for (std::size_t i = 1; i < pts.size(); ++i) p.lineTo(pts[i]);
                k.c.strokePath(p, Paint::solid(m.colour), rounded);
                break;
            }
            case Mark::Spots:
                for (int i = 0; i < m.count; ++i)
                    k.fill(Path::circle(b.at(along(i), m.across), m.size), m.colour);
                break;
            case Mark::Lights:
                for (int i = 0; i < m.count; ++i) glowDot(k, b.at(along(i), m.across), m.size, m.colour);
                break;
            case Mark::Bars:
                for (int i = 0; i < m.count; ++i) {
                    // The top starts above the back so its rounded end is clipped away. A positive
                    // lean moves the foot toward the tail: 0.035 on a body 150 long is 5.25 units.
                    Vec2 top = b.at(along(i), -1) + Vec2{0, -m.size}, low = b.at(along(i) - m.lean, m.across);
                    Path p;
                    p.moveTo(top).cubicTo(lerp(top, low, 0.33f) + Vec2{m.bend, 0},
                                          lerp(top, low, 0.66f) - Vec2{m.bend, 0}, low);
                    k.c.strokePath(p, Paint::solid(m.colour), rounded);
                }
                break;
            case Mark::Scales: {
                const float x0 = lerp(b.tailX, b.noseX, m.from), x1 = lerp(b.tailX, b.noseX, m.to);
                int row = 0;
                // Rows are 0.85 of a scale apart and every second one is shifted by half a scale,
                // so the arcs overlap like tiles. The size must be above zero, because both loops
                // advance by it.
                for (float y = b.cy - b.top; y < b.cy + b.bottom; y += m.size * 0.85f, ++row)
                    for (float x = x0 + (row % 2 ? m.size * 0.5f : 0.f); x < x1; x += m.size) {
                        Path arc;
                        arc.arc({x, y}, m.size * 0.55f, 115, 245);
                        k.line(arc, m.colour, k.ink * 0.5f);
                    }
                break;
            }
            case Mark::Blotches: {
                // The seed comes from the marking's own numbers, not from anything that changes
                // between draws: a count of 20 and a size of 5.5 give 1995. Altering either one
                // rearranges the whole pattern.
                Dice d(std::uint32_t(m.count) * 97u + std::uint32_t(m.size * 10));
                for (int i = 0; i < m.count; ++i) {
                    Vec2 p = b.at(d.range(m.from, m.to), d.range(-0.85f, 0.85f));
                    float r = m.size * d.range(0.7f, 1.3f);
                    k.fill(Path::ellipse(p, {r * 1.15f, r}), m.colour);
                    k.fill(Path::circle(p + Vec2{r * 0.3f, -r * 0.3f}, r * 0.35f), withAlpha(kWhite, 0.2f));
                }
                break;
            }
        }
    }
}

// The mouths drawn under the eye (a smile) or over it (the rest); a gape is drawn behind the body.
void drawMouth(Kit& k, const FishLook& f) {
    // Mouths are placed from the nose tip in the fish's own units, with negative x going back
    // along the head.
    const Body& b = f.body;
    const Vec2 n = b.nose();
    const float len = b.length();
    switch (f.mouth) {
        case Mouth::Smile: {
            Path m;
            m.moveTo(n + Vec2{-2, 1}).quadTo(n + Vec2{-6, 8}, n + Vec2{-15, 6});
            k.line(m, f.ink, k.ink * 0.8f);
            break;
        }
        case Mouth::Beak: {
            Path beak;
            beak.moveTo(n + Vec2{-16, -9}).quadTo(n + Vec2{3, -8}, n + Vec2{2, 1});
            beak.quadTo(n + Vec2{0, 9}, n + Vec2{-14, 8}).quadTo(n + Vec2{-10, 0}, n + Vec2{-16, -9}).close();
            k.shape(beak, vertical(n.y - 9, n.y + 9, {Color::hex(0xfffbe8), Color::hex(0xd8e8e0)}), f.ink,
                    k.ink * 0.8f);
            k.line(Path::polyline({n + Vec2{-13, 0}, n + Vec2{1, 1}}), f.ink, k.ink * 0.6f);
            break;
        }
        case Mouth::Lips: {
            // The lips grow with the fish: a body 150 long with bottom 45 gets lips 39 long and an
            // h of 14.4.
            const float l = len * 0.26f, h = b.bottom * 0.32f;
            Path lip;
            lip.moveTo(n + Vec2{1, 0})
                .cubicTo(n + Vec2{-l * 0.2f, h * 1.4f}, n + Vec2{-l * 0.8f, h * 1.3f},
                         n + Vec2{-l, h * 0.1f});
            lip.cubicTo(n + Vec2{-l * 0.7f, h * 0.5f}, n + Vec2{-l * 0.25f, h * 0.55f}, n + Vec2{1, 0})
                .close();
            k.shape(lip, vertical(n.y, n.y + h * 1.2f, {lighter(f.belly, 0.3f), darker(f.belly, 0.2f)}),
                    f.ink, k.ink * 0.75f);
            Path m;
            m.moveTo(n + Vec2{1, 0})
                .cubicTo(n + Vec2{-l * 0.35f, 0}, n + Vec2{-l * 0.7f, -1}, n + Vec2{-l, h * 0.1f});
            k.c.strokePath(m, Paint::solid(f.ink), {k.ink, LineJoin::Round, LineCap::Round});
            break;
        }
        case Mouth::Fangs: {
            const float l = len * 0.3f;
            Path gap;
            gap.moveTo(n + Vec2{1, -1}).quadTo(n + Vec2{-l * 0.5f, 0}, n + Vec2{-l, -3});
            gap.quadTo(n + Vec2{-l * 0.5f, 4}, n + Vec2{1, 1}).close();
            k.fill(gap, Color::hex(0x5a2030));
            // The teeth go over the dark gap and hang from its upper side; the ink line drawn
            // after them forms the lower edge of the grin.
            teeth(k, n + Vec2{-l * 0.9f, -2}, n + Vec2{-2, 0}, 7, 2.6f, {0, 1}, f.ink);
            Path m;
            m.moveTo(n + Vec2{1, 1}).quadTo(n + Vec2{-l * 0.5f, 3}, n + Vec2{-l, -3});
            k.line(m, f.ink, k.ink * 0.7f);
            break;
        }
        case Mouth::Jaws:
            // The jaw's three points are stored as offsets from the nose, so they move with it.
            jaws(k, n + f.jaw.corner, n + f.jaw.upper, n + f.jaw.lower, f.jaw.teeth, f.jaw.toothLength,
                 f.jaw.outline);
            break;
        case Mouth::None:
        // The gape is already on the canvas by now, painted by drawGape before the body so that
        // the head covers its top.
        case Mouth::Gape:
            break;
    }
}

// A huge hanging jaw under the head, open: the pouch, its dark inside and its lip.
void drawGape(Kit& k, const FishLook& f) {
    const Vec2 n = f.body.nose();
    const Vec2 corner = n + f.jaw.corner, upper = n + f.jaw.upper, lower = n + f.jaw.lower;
    // Pulls all three corners toward the middle of the mouth's top edge by the share inset. At 0
    // it is the full pouch; at 0.14 a lower lip 70 units away moves up by 9.8, which leaves a rim
    // of skin round the dark inside.
    auto pouchOf = [&](float inset) {
        Vec2 mid = lerp(corner, upper, 0.5f);
        Vec2 c = corner + (mid - corner) * inset, u = upper + (mid - upper) * inset,
             l = lower + (mid - lower) * inset;
        Path p;
        p.moveTo(u).cubicTo(u + Vec2{6, (l.y - u.y) * 0.7f}, l + Vec2{(u.x - l.x) * 0.6f, 0}, l);
        p.cubicTo(l + Vec2{(c.x - l.x) * 0.6f, 0}, c + Vec2{0, (l.y - c.y) * 0.5f}, c).close();
        return p;
    };
    Path pouch = pouchOf(0);
    k.fill(pouch, vertical(upper.y, lower.y, {f.side, f.back}));
    Path inside = pouchOf(0.14f);
    k.fill(inside,
           Paint::radial(lerp((corner + upper + lower) / 3, upper, 0.3f), (lower - upper).length() * 0.8f,
                         Color::hex(0x1a0a22), Color::hex(0x6a2458)));
    k.line(inside, withAlpha(lighter(f.belly, 0.3f), 0.8f), k.ink * 0.6f);
    k.line(pouch, f.ink, k.ink);
}

// An angler's lure: a rod from the top of the head bending forward, a glowing bulb at its end.
void drawLure(Kit& k, const FishLook& f) {
    const Body& b = f.body;
    // The bulb hangs 12 units behind the nose and 1.15 of top above the centre line, which is just
    // clear of the back's height.
    const Vec2 root = b.back(0.8f), bulb{b.noseX - 12, b.cy - b.top * 1.15f};
    Path rod;
    rod.moveTo(root).cubicTo(root + Vec2{-6, -b.top * 0.7f}, bulb + Vec2{-20, -b.top * 0.5f}, bulb);
    // A wide ink stroke with a narrower light one over it gives an outlined rod, with 0.45 of the
    // ink width showing on each side.
    k.c.strokePath(rod, Paint::solid(f.ink), {k.ink * 1.6f, LineJoin::Round, LineCap::Round});
    k.c.strokePath(rod, Paint::solid(lighter(f.side, 0.2f)), {k.ink * 0.7f, LineJoin::Round, LineCap::Round});
    const float r = b.top * 0.16f;
    glow(k.c, bulb, r * 2.4f, withAlpha(f.lure, 0.7f));
    k.fill(Path::circle(bulb, r), Paint::radial(bulb - Vec2{r * 0.3f, r * 0.3f}, r * 1.15f, kWhite, f.lure));
    k.line(Path::circle(bulb, r), darker(f.lure, 0.45f), k.ink * 0.5f);
}

}  // namespace

// Paints the whole fish, and the order of the steps is what hides the joins: tail and fins go down
// before the body, markings are clipped to it, and face, lure and finlets come last. The behind,
// pattern and front hooks are optional; each must leave the canvas state as it found it, since
// drawing carries on after it.
void drawFish(Kit& k, const FishLook& f) {
    const Body& b = f.body;
    if (f.behind) f.behind(k, b);
    Path body = b.fill();
    if (f.glow.a > 0) k.soft(body, withAlpha(f.glow, 0.32f), 7);
    if (f.mouth == Mouth::Gape) drawGape(k, f);

    if (f.tail == Tail::Whip) {
        drawWhip(k, f);
    } else if (f.tail != Tail::None) {
        Path t = tailPath(b, f.tail, f.tailLength, f.tailSpread);
        // The alpha of tailFin decides for both tail colours, so setting tailTip alone changes
        // nothing here, though a whip uses tailTip directly.
        const bool own = f.tailFin.a > 0;
        k.fill(t, horizontal(b.tailX, b.tailX - f.tailLength,
                             {own ? f.tailFin : f.fin, own ? f.tailTip : f.finTip}));
        k.c.save();
        k.c.clipPath(t);
        // Five rays fan out from the root to 0, 0.45 and 0.9 of the spread on either side; a
        // spread of 40 gives 0, 18 and 36. The clip trims them to the tail's shape.
        for (int i = -2; i <= 2; ++i) {
            Path ray;
            ray.moveTo({b.tailX + 4, b.cy})
                .lineTo({b.tailX - f.tailLength, b.cy + f.tailSpread * 0.45f * float(i)});
            k.line(ray, withAlpha(f.ink, 0.22f), k.ink * 0.45f);
        }
        k.c.restore();
        finMargin(k, f, t);
        k.line(t, f.ink, k.ink * 0.85f);
    }
    drawFins(k, f, f.dorsal, -1);
    drawFins(k, f, f.dorsal2, -1);
    drawFins(k, f, f.anal, 1);
    drawFins(k, f, f.pelvic, 1);

    Paint skin = vertical(b.cy - b.top, b.cy + b.bottom, {f.back, f.belly});
    // The side colour sits halfway between the top and bottom limits, not on the centre line: with
    // top 20 and bottom 88 it falls 34 below it.
    skin.stop(0.5f, f.side);
    k.fill(body, skin);
    k.c.save();
    k.c.clipPath(body);
    drawMarks(k, f);
    // Runs inside the body's clip, after the markings and before the shading, so a custom pattern
    // is trimmed and shaded like them.
    if (f.pattern) f.pattern(k, b);
    // Shade along the belly and light along the back.
    k.soft(Path::ellipse({b.tailX + b.length() * 0.55f, b.cy + b.bottom + 4},
                         {b.length() * 0.6f, b.bottom * 0.35f}),
           withAlpha(f.ink, 0.25f), b.bottom * 0.3f);
    k.c.restore();
    if (f.gloss > 0)
        k.sheen(body, {b.tailX + b.length() * 0.58f, b.cy - b.top * 0.58f},
                {b.length() * 0.26f, b.top * 0.17f}, f.gloss);
    k.line(b.outline(), f.ink, k.ink);

    if (f.gill) {
        // The gill and side fin are placed from the eye: with the eye at x 164 and eyeR 10.5, gx
        // is 142.15 and the fin's base is 6 units further back. Moving or resizing the eye shifts
        // both.
        float gx = f.eyeAt.x - f.eyeR * 1.7f - 4;
        Path g;
        g.moveTo({gx + 2, b.cy - b.top * 0.45f}).quadTo({gx - 8, b.cy + 2}, {gx + 2, b.cy + b.bottom * 0.5f});
        k.line(g, withAlpha(f.ink, 0.55f), k.ink * 0.7f);
    }
    if (f.pectoral) {
        Vec2 base{f.eyeAt.x - f.eyeR * 1.7f - 10, b.cy + b.bottom * 0.22f};
        Path p = pectoralPath(base, f.pecLength, f.pecAngle, f.pecWidth);
        k.fill(p, Paint::linear(base, base + Vec2{-f.pecLength, f.pecLength * 0.4f}, withAlpha(f.fin, 0.95f),
                                withAlpha(f.finTip, 0.85f)));
        finMargin(k, f, p);
        k.line(p, f.ink, k.ink * 0.7f);
    }
    // A smile goes under the eye so a large eye can overlap it, and the other mouths go over it.
    // The two opposite tests make sure the mouth is drawn once.
    if (f.mouth == Mouth::Smile) drawMouth(k, f);
    if (f.eye == Eye::Cartoon)
        eye(k.c, f.eyeAt, f.eyeR, f.look, f.ink, f.iris);
    else
        drawEye(k, f.eyeAt, f.eyeR, f.eye, f.eyeWhite, f.side, f.ink, f.glow);
    if (f.mouth != Mouth::Smile) drawMouth(k, f);
    if (f.lure.a > 0) drawLure(k, f);
    for (int i = 0; i < f.finlets.count; ++i) {
        // Finlets come in pairs at the same parameter on back and belly. Starting at 0.04 with a
        // step of 0.045, the fourth pair is at 0.175. Each is a small triangle swept back by
        // reach, set over the body's outline.
        const float t = f.finlets.from + f.finlets.step * float(i), r = f.finlets.reach;
        const Vec2 top = b.back(t), low = b.belly(t);
        k.fill(Path::polygon({top + Vec2{-3, 3}, top + Vec2{-r, -(r - 2)}, top + Vec2{3, 2}}),
               f.finlets.colour);
        k.fill(Path::polygon({low + Vec2{-3, -3}, low + Vec2{-r, r - 2}, low + Vec2{3, -2}}),
               f.finlets.colour);
    }
    if (f.front) f.front(k, b);
}

}  // namespace fb::art
