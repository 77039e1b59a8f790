// The HUD of a run and the small pictures around it: bars and their icons, the growth
// badges, the joystick, the currency and reward icons, and the marks and particles.
#include <cmath>
#include <string>
#include <vector>

#include "art/art_kit.h"
#include "art/game_art_families.h"
#include "art/sea_scenery.h"

namespace fb {

namespace {

using namespace art;

// ---- Bars: nine-slice, filled from the left ----

void barFrame(Canvas& c) {
    // The groove is inset by one unit so the outer half of its 1.5 wide rim, 0.75, still fits
    // inside the 64 by 26 picture. A radius of 12 is half the groove's height of 24, which makes
    // both ends full half circles.
    Path groove = Path::roundedRect({1, 1, 62, 24}, 12);
    c.fillPath(groove, vertical(1, 25, {Color::hex(0x020c18, 0.85f), Color::hex(0x0a2238, 0.8f)}));
    // This dark line runs from 1 to 3 units in and darkens the groove just inside its edge. The
    // pale rim goes on afterwards, so it stays bright where the two overlap.
    c.stroke(Path::roundedRect({2, 2, 60, 22}, 11), Color::hex(0x000000, 0.35f), 2);
    c.stroke(groove, Color::hex(0x9be7ff, 0.55f), 1.5f);
}

// A glossy bar fill in the given colours (left to right across the middle, top to bottom shading).
void barFill(Canvas& c, Color left, Color right, Color shade, bool sparks) {
    // The fill is a pill like the groove in barFrame, again one unit in from the picture's edge:
    // 18 high with a radius of 9.
    Rect r{1, 1, 62, 18};
    Path bar = Path::roundedRect(r, 9);
    c.fillPath(bar, ramp({1, 0}, {63, 0}, {left, right}));
    // The clip keeps the shading, the streaks and the highlight inside the pill's round ends. It
    // is lifted before the outline is drawn, as otherwise the outline's outer half would be cut
    // away.
    c.save();
    c.clipPath(bar);
    // The lower half darkens from nothing at y = 10 to 0.55 at y = 19, the pill's bottom. Both
    // stops use the same shade, so only the opacity changes on the way down.
    c.fillPath(Path::rect({0, 10, 64, 10}), vertical(10, 19, {withAlpha(shade, 0), withAlpha(shade, 0.55f)}));
    if (sparks) {
        // Electric streaks.
        for (float x : {14.f, 34.f, 54.f}) {
            // A zigzag of three strokes: the one at x = 34 climbs from (30, 15) to (34, 8), drops
            // to (35, 12) and climbs again to (39, 4).
            Path z;
            z.moveTo({x - 4, 15}).lineTo({x, 8}).lineTo({x + 1, 12}).lineTo({x + 5, 4});
            c.strokePath(z, Paint::solid(Color::hex(0xfff27a, 0.85f)),
                         {1.8f, LineJoin::Miter, LineCap::Round});
        }
    }
    c.fill(Path::roundedRect({5, 3, 54, 5}, 2.5f), Color{1, 1, 1, 0.55f});
    c.restore();
    // The outline is a darker version of the right end's colour, so each bar gets a matching edge
    // without a further argument.
    c.stroke(bar, withAlpha(darker(right, 0.5f), 0.8f), 1.2f);
}

// ---- Icons ----

void iconCoin(Canvas& c) {
    Vec2 o{64, 64};
    dropShadow(c, Path::circle(o, 56), {0, 4}, 4, 0.4f);
    // A darker disc four units lower shows as a crescent under the face and gives the coin its
    // thickness. Its bottom is at 64 + 4 + 56 = 124, still within the 128 high picture.
    c.fill(Path::circle(o + Vec2{0, 4}, 56), Color::hex(0xb86e00));
    c.fillPath(Path::circle(o, 56), Paint::radial({48, 42}, 80, Color::hex(0xfff3a0), Color::hex(0xf0a800)));
    c.stroke(Path::circle(o, 56), Color::hex(0x8a5200), 4);
    // The outer face is brightest up and left of the middle, this inner one down and right of it.
    // The opposite shading makes the inner disc look sunk into the coin.
    c.fillPath(Path::circle(o, 41), Paint::radial({72, 76}, 60, Color::hex(0xffe066), Color::hex(0xe09000)));
    c.stroke(Path::circle(o, 41), Color::hex(0xb87800), 3.5f);
    // An embossed fish.
    Path f = fishSilhouette({66, 66}, 56);
    // The dark copy, shifted right and down, peeps out from under the pale fish and makes it look
    // raised. It has to be drawn first.
    c.fill(f.transformed(Matrix2D::translation({1.5f, 2.5f})), Color::hex(0xa86800, 0.7f));
    c.fill(f, Color::hex(0xfff6c8));
    c.fill(Path::circle({80, 62}, 3.2f), Color::hex(0xb87800));
    gloss(c, Path::circle(o, 56), Path::ellipse({48, 30}, {30, 14}), 0.6f, 6);
    c.fill(sparkle({96, 30}, 12), Color{1, 1, 1, 0.95f});
}

// A fish skeleton, ivory with a dark outline so it reads on any card.
void iconFishbone(Canvas& c) {
    const Color bone = Color::hex(0xfff8e8), ink = Color::hex(0x3a2a1a);
    // Draws the whole skeleton in one colour, each part widened by grow. The ink pass widens by 7
    // and the bone pass by 0, leaving 3.5 units of ink around each part. Finishing the ink before
    // any bone goes on lets the parts join without dark lines across the joints.
    auto draw = [&](Color col, float grow) {
        Stroke st{7 + grow, LineJoin::Round, LineCap::Round};
        Path spine;
        spine.moveTo({44, 50}).lineTo({132, 50});
        c.strokePath(spine, Paint::solid(col), st);
        for (int i = 0; i < 4; ++i) {
            // The ribs stand 18 apart, at x = 62, 80, 98 and 116, and shorten towards the tail:
            // they reach 26, 22.5, 19 and 15.5 units from the spine.
            float x = 62 + float(i) * 18, reach = 26 - float(i) * 3.5f;
            Path rib;
            rib.moveTo({x + 8, 50 - reach}).quadTo({x - 2, 50 - reach * 0.5f}, {x, 50});
            rib.quadTo({x - 2, 50 + reach * 0.5f}, {x + 8, 50 + reach});
            c.strokePath(rib, Paint::solid(col), {5.5f + grow, LineJoin::Round, LineCap::Round});
        }
        Path tail = roundedPolygon({{128, 50}, {154, 26}, {148, 50}, {154, 74}}, 5);
        c.fill(tail, col);
        // A filled shape has no line width to widen, so the ink pass strokes its edge as well.
        // Half of that stroke lies outside, which gives the same 3.5 units as on the spine and
        // ribs. In the bone pass grow is 0 and the stroke is skipped.
        if (grow > 0) c.strokePath(tail, Paint::solid(col), {grow, LineJoin::Round, LineCap::Round});
        Path head;
        head.moveTo({48, 50}).cubicTo({46, 24}, {22, 16}, {8, 34}).cubicTo({4, 42}, {4, 58}, {8, 66});
        head.cubicTo({22, 84}, {46, 76}, {48, 50}).close();
        c.fill(head, col);
        if (grow > 0) c.strokePath(head, Paint::solid(col), {grow, LineJoin::Round, LineCap::Round});
    };
    draw(ink, 7);
    draw(bone, 0);
    // The eye and the mouth are ink on bone, so they come after both passes; the bone pass would
    // cover them.
    c.fill(Path::circle({26, 42}, 6.5f), ink);
    Path jaw;
    jaw.moveTo({8, 58}).lineTo({22, 56});
    c.strokePath(jaw, Paint::solid(ink), {3, LineJoin::Round, LineCap::Round});
    gloss(c, Path::rect({0, 0, 160, 100}), Path::ellipse({80, 44}, {60, 4}), 0.5f, 2);
}

// A warm badge with a fork and a knife.
void iconHunger(Canvas& c) {
    roundButton(c, {64, 62}, 56, Color::hex(0xffb04a), Color::hex(0xe8431c), Color::hex(0x6a1a06));
    const Color white = Color::hex(0xffffff), shade = Color::hex(0x8a2408, 0.45f);
    // Draws the fork and knife moved by off in a single colour. It is called twice, first three
    // units lower in a translucent brown as a shadow, then in white on top. The saved state keeps
    // the move from carrying over to the next call.
    auto cutlery = [&](Vec2 off, Color col) {
        c.save();
        c.translate(off);
        // Fork.
        Path handle;
        handle.moveTo({46, 58}).lineTo({46, 98});
        c.strokePath(handle, Paint::solid(col), {10, LineJoin::Round, LineCap::Round});
        Path head = Path::roundedRect({34, 28, 24, 34}, 8);
        c.fill(head, col);
        // The tines start at y = 22, six units above the fork's head, and run down into it to y =
        // 44, so no seam shows where they join.
        for (float x : {40.f, 46.f, 52.f}) c.fill(Path::roundedRect({x - 1.6f, 22, 3.2f, 22}, 1.6f), col);
        // Knife.
        Path blade;
        blade.moveTo({82, 24}).cubicTo({96, 30}, {98, 56}, {92, 66}).lineTo({82, 66}).close();
        c.fill(blade, col);
        Path kh;
        kh.moveTo({86, 64}).lineTo({86, 98});
        c.strokePath(kh, Paint::solid(col), {10, LineJoin::Round, LineCap::Round});
        c.restore();
    };
    cutlery({0, 3}, shade);
    cutlery({0, 0}, white);
    // The fork's gaps.
    for (float x : {43.f, 49.f}) c.fill(Path::rect({x - 1, 22, 2, 20}), Color::hex(0xf07a2a));
}

// A blue badge with a yellow lightning bolt.
void iconEnergy(Canvas& c) {
    roundButton(c, {64, 62}, 56, Color::hex(0x7fdcff), Color::hex(0x1a5fd8), Color::hex(0x0a2a6a));
    Path bolt = roundedPolygon({{72, 14}, {36, 70}, {60, 70}, {50, 112}, {92, 50}, {68, 50}, {82, 14}}, 3);
    // The shadow is the bolt itself moved by (2, 4), so it shows along the right and lower edges
    // once the bolt covers the rest.
    c.fill(bolt.transformed(Matrix2D::translation({2, 4})), Color::hex(0x0a2a6a, 0.5f));
    c.fillPath(bolt, vertical(14, 112, {Color::hex(0xfffbd0), Color::hex(0xffd21f), Color::hex(0xffa000)}));
    c.strokePath(bolt, Paint::solid(Color::hex(0x8a4a00)), {3.5f, LineJoin::Round, LineCap::Round});
}

// A golden padlock.
void iconLock(Canvas& c) {
    Path shackle;
    // Up the left leg, over the top in a half circle of radius 22 around (52, 42), and down the
    // right leg. The arc begins at (30, 42) and ends at (74, 42), exactly where the straight legs
    // meet it.
    shackle.moveTo({30, 64}).lineTo({30, 42}).arc({52, 42}, 22, 180, 360).lineTo({74, 64});
    // Both strokes end flat at y = 64, eight units below the top of the body, which is drawn later
    // and hides the ends. The widths of 18 and 11 leave a dark edge of 3.5 on either side.
    c.strokePath(shackle, Paint::solid(Color::hex(0x2c3440)), {18, LineJoin::Round, LineCap::Butt});
    c.strokePath(shackle, vertical(16, 64, {Color::hex(0xf2f6fa), Color::hex(0x8a98a8)}),
                 {11, LineJoin::Round, LineCap::Butt});
    Rect r{10, 56, 84, 64};
    Path bodyPath = Path::roundedRect(r, 16);
    // Drawn after the shackle, so the body's shadow also falls on the legs where they enter it.
    dropShadow(c, bodyPath, {0, 4}, 4, 0.4f);
    c.fillPath(bodyPath,
               vertical(56, 120, {Color::hex(0xffe27a), Color::hex(0xf7a21b), Color::hex(0xd07000)}));
    gloss(c, bodyPath, Path::roundedRect({16, 58, 72, 18}, 9), 0.55f, 3);
    c.stroke(bodyPath, Color::hex(0x6a3400), 4);
    Path hole;
    hole.add(Path::circle({52, 82}, 9));
    hole.add(Path::polygon({{47, 86}, {57, 86}, {60, 104}, {44, 104}}));
    c.fill(hole, Color::hex(0x4a2400));
}

// A little screen with a play sign: watch an advert.
void iconVideo(Canvas& c) {
    Path screen = Path::roundedRect({6, 10, 96, 80}, 16);
    dropShadow(c, screen, {0, 3}, 3, 0.35f);
    c.fillPath(screen, vertical(10, 90, {Color::hex(0xff6b6b), Color::hex(0xc62828)}));
    gloss(c, screen, Path::roundedRect({12, 12, 84, 24}, 12), 0.45f, 3);
    // The white frame follows the gloss so the highlight can't tint it.
    c.stroke(screen, Color::hex(0xffffff), 5);
    Path play = roundedPolygon({{42, 32}, {74, 50}, {42, 68}}, 5);
    c.fill(play, Color::hex(0xffffff));
    Path lens = roundedPolygon({{104, 36}, {126, 22}, {126, 78}, {104, 64}}, 5);
    c.fillPath(lens, vertical(22, 78, {Color::hex(0xff6b6b), Color::hex(0xc62828)}));
    c.stroke(lens, Color::hex(0xffffff), 5);
}

// A golden cup.
void iconTrophy(Canvas& c) {
    const Color ink = Color::hex(0x6a3a00);
    Path handles;
    // Whole circles are enough for the handles: the cup is painted over their inner parts. The ink
    // stroke of 12 under the gold one of 6 leaves an edge of 3 on both sides.
    handles.add(Path::circle({30, 40}, 16));
    handles.add(Path::circle({98, 40}, 16));
    c.stroke(handles, ink, 12);
    c.stroke(handles, Color::hex(0xf7b21b), 6);
    Path cup;
    cup.moveTo({28, 16})
        .lineTo({100, 16})
        .cubicTo({100, 60}, {86, 82}, {64, 84})
        .cubicTo({42, 82}, {28, 60}, {28, 16});
    cup.close();
    c.fillPath(cup,
               ramp({28, 0}, {100, 0}, {Color::hex(0xffe27a), Color::hex(0xf7a21b), Color::hex(0xd07000)}));
    gloss(c, cup, Path::ellipse({50, 30}, {12, 20}), 0.6f, 4);
    c.stroke(cup, ink, 4);
    // The stem begins at y = 82, just above the cup's lowest point at 84, and ends at 98, behind
    // the base that starts at 96. The overlaps close the gaps between the three pieces.
    c.fill(Path::roundedRect({56, 82, 16, 16}, 3), Color::hex(0xe08a00));
    Path base = Path::roundedRect({36, 96, 56, 20}, 6);
    c.fillPath(base, vertical(96, 116, {Color::hex(0xb06a30), Color::hex(0x6a3a14)}));
    c.stroke(base, ink, 3.5f);
    c.fill(roundStar({64, 42}, 16, 7), Color::hex(0xfff6c8));
}

// ---- Growth levels ----

void levelSlot(Canvas& c) {
    Vec2 o{52, 52};
    c.fillPath(Path::circle(o, 48),
               vertical(4, 100, {Color::hex(0x031426, 0.85f), Color::hex(0x0a2a48, 0.85f)}));
    // This shadow covers radii 43 to 47 and the pale rim 46.5 to 49.5, so the rim, drawn second,
    // hides the seam between them.
    c.stroke(Path::circle(o, 45), Color::hex(0x000000, 0.3f), 4);
    c.stroke(Path::circle(o, 48), Color::hex(0x8fdcff, 0.65f), 3);
}

// Level k (1 to 7): a fish silhouette that grows with k, green turning gold.
void levelBadge(Canvas& c, int k) {
    // Maps level 1 to 0 and level 7 to 1; the 6 has to follow the number of badges registered
    // below. Level 4 gives 0.5: a fish 34 + 25 = 59 long, a glow of radius 33 and a colour halfway
    // from green to gold.
    float t = float(k - 1) / 6.f;
    Color base = mix(Color::hex(0x7dff9a), Color::hex(0xffd54a), t);
    float length = 34 + t * 50;
    Vec2 o{46, 48};
    glow(c, o, 20 + t * 26, withAlpha(base, 0.35f + 0.25f * t));
    Path f = fishSilhouette(o, length);
    c.fill(f.transformed(Matrix2D::translation({0, 2.5f})), Color::hex(0x02121f, 0.5f));
    // The shading spans 0.4 of the length above and below the middle, so it grows along with the
    // fish and looks alike at each level.
    c.fillPath(f, vertical(o.y - length * 0.4f, o.y + length * 0.4f,
                           {lighter(base, 0.5f), base, darker(base, 0.2f)}));
    c.stroke(f, darker(base, 0.55f), 2.5f);
    // The eye is a twentieth of the fish's length but at least 2 in radius. Only level 1 needs the
    // minimum: 34 × 0.05 is 1.7.
    c.fill(Path::circle(o + Vec2{length * 0.26f, -length * 0.06f}, std::max(2.f, length * 0.05f)),
           Color::hex(0x0b1a2a));
}

// A red cross on a dim disc, for a 80 by 80 picture.
void levelLocked(Canvas& c) {
    Vec2 o{40, 40};
    c.fill(Path::circle(o, 36), Color::hex(0x2a0a10, 0.55f));
    Path x1, x2;
    x1.moveTo({18, 18}).lineTo({62, 62});
    x2.moveTo({62, 18}).lineTo({18, 62});
    // Each diagonal gets its dark edge and its colour before the next one starts, so the second
    // lies visibly over the first. The widths of 17 and 11 leave an edge of 3.
    for (const Path* p : {&x1, &x2}) {
        c.strokePath(*p, Paint::solid(Color::hex(0x6a0a14)), {17, LineJoin::Round, LineCap::Round});
        c.strokePath(*p, vertical(18, 62, {Color::hex(0xff7a7a), Color::hex(0xe02030)}),
                     {11, LineJoin::Round, LineCap::Round});
    }
}

// A glowing golden ring with a little arrow on top: where the fish is now.
void levelMarker(Canvas& c) {
    // The ring's centre is four units below the picture's middle at (64, 64), to make room for the
    // arrow. Anything that lines the ring up with a slot has to allow for that.
    Vec2 o{64, 68};
    c.stroke(Path::circle(o, 46), Color::hex(0xffd54a, 0.35f), 16);
    Path ring = Path::circle(o, 46);
    // Three strokes on the same circle, widest first: a faint halo of 16, a dark ring of 10 and
    // the gold of 6, which leaves two units of dark on both sides.
    c.stroke(ring, Color::hex(0x8a5a00), 10);
    c.strokePath(ring, vertical(20, 116, {Color::hex(0xfff6c8), Color::hex(0xffc21f), Color::hex(0xff9800)}),
                 {6});
    // The arrow points down, and its tip at y = 22 touches the ring, whose dark edge begins at 68
    // - 46 - 5 = 17.
    Path arrowHead = roundedPolygon({{48, 2}, {80, 2}, {64, 22}}, 4);
    c.fill(arrowHead, Color::hex(0xffd54a));
    c.stroke(arrowHead, Color::hex(0x8a5a00), 3);
    c.fill(sparkle({104, 30}, 12), Color{1, 1, 1, 0.95f});
}

// ---- The joystick ----

void joystickBase(Canvas& c) {
    Vec2 o{130, 130};
    c.fillPath(Path::circle(o, 124),
               Paint::radial(o, 124, Color::hex(0x0a2a48, 0.15f), Color::hex(0x0a2a48, 0.45f)));
    c.stroke(Path::circle(o, 120), Color{1, 1, 1, 0.55f}, 5);
    c.stroke(Path::circle(o, 82), Color{1, 1, 1, 0.18f}, 3);
    // One chevron is drawn pointing up and turned about the middle by 0, 90, 180 and 270 degrees,
    // so the four point outwards. It lies between 94 and 112 units out, clear of the rings at 82
    // and 120.
    for (int i = 0; i < 4; ++i) {
        float a = float(i) * 90;
        c.save();
        c.translate(o);
        c.rotate(a);
        Path chevron = roundedPolygon({{0, -112}, {16, -94}, {-16, -94}}, 3);
        c.fill(chevron, Color{1, 1, 1, 0.6f});
        c.restore();
    }
}

void joystickKnob(Canvas& c) {
    // The knob sits two units above the picture's middle, leaving more room below for its shadow.
    Vec2 o{76, 74};
    dropShadow(c, Path::circle(o, 66), {0, 5}, 6, 0.45f);
    c.fillPath(Path::circle(o, 66), Paint::radial({60, 52}, 90, Color::hex(0xffffff), Color::hex(0x7ab8e8)));
    c.stroke(Path::circle(o, 50), Color::hex(0x3a78b0, 0.35f), 4);
    c.stroke(Path::circle(o, 66), Color::hex(0x1d4f80), 4);
    gloss(c, Path::circle(o, 66), Path::ellipse({62, 36}, {34, 16}), 0.8f, 6);
}

// The rim: where a drag starts the boost. A faint ring of dashes, 512 pixels across, with its
// line 240 pixels out from the middle (the stage sizes it by that share), and a soft band of
// the energy bar's blue just inside it, open in the middle so the sea shows through. The first
// dash starts straight right of the middle.
void joystickRim(Canvas& c) {
    const Vec2 o{256, 256};
    constexpr float kRing = 240;
    // The stop at 0.82 keeps the band clear out to 0.82 × 240 = 196.8 units; from there the blue
    // rises to 0.16 at the ring.
    Paint band = Paint::radial(o, kRing, Color::hex(0x6ff0ff, 0), Color::hex(0x6ff0ff, 0.16f));
    band.stop(0.82f, Color::hex(0x6ff0ff, 0));
    c.fillPath(Path::circle(o, kRing), band);
    constexpr int kDashes = 40;
    for (int i = 0; i < kDashes; ++i) {
        // Each dash has 360 / 40 = 9 degrees to itself and fills 0.6 of them, so it is 5.4 degrees
        // long. The round caps eat into the remaining 3.6, so wider strokes would need a smaller
        // share to keep the gaps open.
        float from = 360.f * float(i) / kDashes;
        Path dash;
        dash.moveTo(polar(o, kRing, from)).arc(o, kRing, from, from + 360.f / kDashes * 0.6f);
        // The wider dark stroke leaves a two unit edge around the white one, which keeps the
        // dashes visible over pale water.
        c.strokePath(dash, Paint::solid(Color::hex(0x06182b, 0.25f)), {9, LineJoin::Round, LineCap::Round});
        c.strokePath(dash, Paint::solid(Color{1, 1, 1, 0.5f}), {5, LineJoin::Round, LineCap::Round});
    }
}

// ---- Marks and particles ----

void bubblePicture(Canvas& c) {
    bubble(c, {32, 32}, 29);
    c.stroke(Path::circle({32, 32}, 29), Color{1, 1, 1, 0.4f}, 1.5f);
}

void starMark(Canvas& c) {
    Vec2 o{64, 66};
    // The glow is laid down before the star and its shadow, so it only shows around them.
    glow(c, o, 62, Color::hex(0xfff1a0, 0.6f));
    Path s = roundStar(o, 54, 24);
    dropShadow(c, s, {0, 3}, 3, 0.35f);
    c.fillPath(s, Paint::radial({56, 50}, 70, Color::hex(0xfff6c8), Color::hex(0xffa800)));
    gloss(c, s, Path::ellipse({58, 44}, {26, 12}), 0.55f, 4);
    c.stroke(s, Color::hex(0x9a5a00), 4);
    c.fill(sparkle({108, 22}, 14), Color{1, 1, 1, 0.95f});
    c.fill(sparkle({20, 104}, 9), Color{1, 1, 1, 0.85f});
}

// A paper streamer in rainbow colours: one picture for every piece of a burst.
void confetti(Canvas& c) {
    Path ribbon;
    // The upper edge waves to the right, the short line turns the end, and the lower edge waves
    // back to the left.
    ribbon.moveTo({8, 22}).cubicTo({22, 6}, {34, 30}, {48, 14}).lineTo({56, 26});
    ribbon.cubicTo({42, 42}, {30, 18}, {16, 34}).close();
    c.fillPath(ribbon,
               ramp({8, 0}, {56, 0}, {Color::hex(0xff5fa2), Color::hex(0xffd54a), Color::hex(0x5fe0ff)}));
    c.stroke(ribbon, Color{1, 1, 1, 0.7f}, 1.5f);
    c.fill(roundStar({46, 48}, 12, 5), Color::hex(0x9cf06a));
    c.fill(Path::circle({18, 50}, 6), Color::hex(0xb388ff));
}

}  // namespace

// The recipes draw at fixed coordinates, so a picture's size here and the numbers in its recipe
// have to change together. The names are what the pictures are registered under.
void registerHudArt() {
    // The groove's round ends reach 1 + 12 = 13 units in from the sides, which the slices of 13
    // match so that stretching leaves them round. The fills below follow the same rule with 1 + 9
    // = 10.
    registerPicture("bar_frame", 64, 26, barFrame, NineSlice{13, 12, 13, 12});
    registerPicture(
        "bar_hunger", 64, 20,
        [](Canvas& c) {
            barFill(c, Color::hex(0xffd54a), Color::hex(0xff5a2a), Color::hex(0xb02a00), false);
        },
        NineSlice{10, 9, 10, 9});
    registerPicture(
        "bar_energy", 64, 20,
        [](Canvas& c) { barFill(c, Color::hex(0x6ff0ff), Color::hex(0x2a7bff), Color::hex(0x0a2a9a), true); },
        NineSlice{10, 9, 10, 9});
    registerPicture("icon_coin", 128, 128, iconCoin);
    registerPicture("icon_fishbone", 160, 100, iconFishbone);
    registerPicture("icon_hunger", 128, 128, iconHunger);
    registerPicture("icon_energy", 128, 128, iconEnergy);
    registerPicture("icon_lock", 104, 128, iconLock);
    registerPicture("icon_video", 132, 108, iconVideo);
    registerPicture("icon_trophy", 128, 128, iconTrophy);
    registerPicture("level_slot", 104, 104, levelSlot);
    // The level is captured by value because the recipe can run after the loop has ended, when a
    // reference to k would no longer be valid.
    for (int k = 1; k <= 7; ++k)
        registerPicture("level_" + std::to_string(k), 92, 92, [k](Canvas& c) { levelBadge(c, k); });
    registerPicture("level_locked", 80, 80, levelLocked);
    registerPicture("level_marker", 128, 128, levelMarker);
    registerPicture("joystick_base", 260, 260, joystickBase);
    registerPicture("joystick_knob", 152, 152, joystickKnob);
    registerPicture("joystick_rim", 512, 512, joystickRim);
    // This has to be registered before the sea life, whose own bubble is used only when the name
    // is still free; registerGameArt keeps that order.
    registerPicture("bubble", 64, 64, bubblePicture);
    registerPicture("star", 128, 128, starMark);
    registerPicture("confetti", 64, 64, confetti);
}

}  // namespace fb
