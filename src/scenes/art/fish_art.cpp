// The twelve player fish, 512 × 320 picture pixels each, drawn facing left (fish 4, the
// grouper, faces right). Each is built from back fins, a gradient body with its markings
// clipped to it, a sheen, an outline, the near fins, an eye and a mouth.
#include <cmath>
#include <functional>
#include <string>

#include "scenes/art/art_kit.h"
#include "scenes/art/game_art_families.h"

namespace fb {

namespace {

using namespace art;

// Every fish is plotted by hand in these picture pixels, with y growing downward, so the numbers
// below don't follow if the size changes. Only the mirroring of the grouper and the full-width
// rectangles read kW.
constexpr int kW = 512, kH = 320;
// Fins take 0.8 of it, 4.8 pixels, so that they look lighter than the body they hang on.
constexpr float kInk = 6;  // outline width of every fish

// The colours of one fish. The first three run down the body from top to bottom, and ink draws its
// outlines, gill line and mouth. The fish fill it by position, so the order of the fields matters.
struct Skin {
    Color back, side, belly, ink;
};

// A body filled from back to belly, its markings (drawn inside it), a soft sheen along the
// top and a lighter belly, then its outline.
void body(Canvas& c, const Path& shape, float top, float bottom, const Skin& s,
          const std::function<void()>& markings = {}, float sheenY = -1) {
    // The caller gives top and bottom as numbers; they are not measured from the shape. The minnow
    // passes 96 and 240, close to its highest and lowest points. If a shape is made taller, these
    // two have to move with it, or the belly colour ends up at the wrong height.
    c.fillPath(shape, vertical(top, bottom, {s.back, s.side, s.belly}));
    // The clip holds for the markings, the sheen and the shading below them, and the restore takes
    // it away again. Markings may therefore run past the body's edge, as many do, without painting
    // over the fins or the background.
    c.save();
    c.clipPath(shape);
    // An empty std::function throws when called, so a body without markings must skip this.
    // Markings come before the sheen, which then lies over them like light on the skin.
    if (markings) markings();
    float h = bottom - top;
    // A negative sheenY stands for "not given" and puts the sheen 24 percent down the body. For
    // the minnow, h is 240 - 96 = 144, so the sheen is centred at 96 + 34.56, about y = 131.
    float y = sheenY >= 0 ? sheenY : top + h * 0.24f;
    soft(c, Path::ellipse({kW * 0.42f, y}, {kW * 0.22f, h * 0.09f}), Color{1, 1, 1, 0.42f}, h * 0.07f);
    // Shades the underside with the belly colour, darkened. The strip starts 4 percent of the
    // height above bottom (about y = 234 for the minnow) and reaches far below the body, where the
    // clip cuts it off, so only its soft upper edge is seen.
    soft(c, Path::rect({0, bottom - h * 0.04f, float(kW), h}), withAlpha(darker(s.belly, 0.4f), 0.35f),
         h * 0.06f);
    c.restore();
    // Drawn after the restore on purpose: under the clip, the half of the line that lies outside
    // the shape would be cut away and the outline would be half as wide. It also covers the edges
    // of the markings.
    c.stroke(shape, s.ink, kInk);
}

// Thin rays fanning from origin between two angles (degrees, clockwise from +x), kept inside fin.
void rays(Canvas& c, const Path& fin, Vec2 origin, float fromDeg, float toDeg, int count, float length,
          Color colour, float width = 2.5f) {
    c.save();
    // Lets the rays be longer than the fin: fin() asks for 400 pixels, and each ray ends where the
    // fin does.
    c.clipPath(fin);
    for (int i = 0; i < count; ++i) {
        // Each ray takes the middle of its equal share of the angle, so none lies exactly on
        // fromDeg or toDeg. The minnow's tail, -40 to 40 with 9 rays, gives steps of about 8.9
        // degrees: the first at about -35.6, the fifth at 0. A count of 0 would draw nothing, as
        // the loop doesn't run.
        float a = (fromDeg + (toDeg - fromDeg) * (float(i) + 0.5f) / float(count)) * kDegToRad;
        Path ray;
        ray.moveTo(origin).lineTo(origin + Vec2{std::cos(a), std::sin(a)} * length);
        c.stroke(ray, colour, width);
    }
    c.restore();
}

// A fin: a gradient from its root to its tip, rays, an outline.
void fin(Canvas& c, const Path& shape, Vec2 root, Vec2 tip, Color inner, Color outer, Color ink,
         float raysFrom = 0, float raysTo = 0, int rayCount = 0) {
    // The root does three jobs: the gradient starts there, the rays fan out from it and the light
    // patch below is centred on it. Moving it changes all three at once.
    c.fillPath(shape, ramp(root, tip, {inner, outer}));
    // Small fins leave the count at 0 and get no rays. The angles are those of the picture, not
    // measured from the line between root and tip: with y downward, a fin on the back needs
    // negative ones, such as -150 to -40, and a fin on the belly positive ones.
    if (rayCount > 0)
        rays(c, shape, root, raysFrom, raysTo, rayCount, 400, withAlpha(darker(inner, 0.35f), 0.35f));
    c.save();
    c.clipPath(shape);
    // The light patch grows with the fin: its radius is 0.45 of the way from root to tip, so 52
    // pixels for the minnow's tail, whose root and tip are 116 apart.
    soft(c, Path::circle(root, (tip - root).length() * 0.45f), Color{1, 1, 1, 0.18f}, 12);
    c.restore();
    c.stroke(shape, ink, kInk * 0.8f);
}

// A curved gill line inside the body.
void gill(Canvas& c, const Path& shape, Vec2 top, Vec2 bulge, Vec2 bottom, Color ink) {
    c.save();
    // Keeps the ends of the line inside the body, so top and bottom may be placed roughly. Call
    // this after body(), whose fill would otherwise cover the line.
    c.clipPath(shape);
    Path g;
    // The curve only goes halfway toward bulge, which is its control point. In the minnow x runs
    // 134, 156, 132, and the line's middle lies at x = 144.5, not 156.
    g.moveTo(top).quadTo(bulge, bottom);
    c.stroke(g, withAlpha(ink, 0.55f), 4);
    c.restore();
}

// A small smiling mouth.
void smile(Canvas& c, Vec2 from, Vec2 control, Vec2 to, Color ink, float width = 5) {
    Path m;
    // A control point lower than both ends (a larger y) makes the corners turn up. For the minnow,
    // y is 184, 196 and 188, and the middle of the mouth comes to 191, below either end.
    m.moveTo(from).quadTo(control, to);
    c.strokePath(m, Paint::solid(ink), {width, LineJoin::Round, LineCap::Round});
}

// A forked tail behind the body: lobes from the stalk (x, top to bottom) to the tips.
Path forkedTail(float x, float top, float bottom, Vec2 upperTip, Vec2 notch, Vec2 lowerTip) {
    // The outline goes from the stalk's top to the upper tip, in to the notch, out to the lower
    // tip and back to the stalk's bottom. The control points are worked out from these, so moving
    // a tip bends its lobe along with it: for the minnow's upper lobe they are (408, 134) and
    // (460, 78), and the curve into the notch bends by way of (466, 119.5). It expects a tail on
    // the right, with the tips well to the right of x.
    Path t;
    t.moveTo({x, top})
        .cubicTo({x + 30, top - 12}, {upperTip.x - 40, upperTip.y + 20}, upperTip)
        .quadTo({notch.x + 14, (upperTip.y + notch.y) / 2 + 6}, notch)
        .quadTo({notch.x + 14, (lowerTip.y + notch.y) / 2 - 6}, lowerTip)
        .cubicTo({lowerTip.x - 40, lowerTip.y - 20}, {x + 30, bottom + 12}, {x, bottom})
        .close();
    return t;
}

// ---- Coral reef ----

void minnow(Canvas& c) {
    // The order of drawing does the work of hiding the joins. The fins on the back, belly and tail
    // are closed shapes with their own outline; their roots reach into the body, which is painted
    // over them. The pectoral fin comes after the body because it lies on the near side.
    const Skin s{Color::hex(0x2a9d8f), Color::hex(0x8fdcc2), Color::hex(0xfff3d4), Color::hex(0x17484d)};
    const Color finIn = Color::hex(0xff9f43), finOut = Color::hex(0xff5e3a);

    // The stalk begins at x = 378 while the body ends at 394, so 16 pixels of tail lie under the
    // body. The other fish with a separate tail overlap in the same way, by 10 to 16 pixels;
    // without that a gap or the tail's front outline would show.
    Path tail = forkedTail(378, 146, 192, {500, 58}, {452, 169}, {500, 282});
    fin(c, tail, {384, 169}, {500, 169}, finIn, finOut, s.ink, -40, 40, 9);
    Path dorsal;
    dorsal.moveTo({190, 112})
        .cubicTo({214, 70}, {248, 50}, {282, 46})
        .cubicTo({280, 70}, {288, 96}, {304, 116});
    dorsal.close();
    fin(c, dorsal, {240, 112}, {280, 50}, finIn, finOut, s.ink, -150, -40, 6);
    Path anal;
    anal.moveTo({266, 224})
        .cubicTo({288, 250}, {312, 264}, {336, 264})
        .cubicTo({328, 246}, {330, 224}, {340, 208});
    anal.close();
    fin(c, anal, {300, 222}, {330, 262}, finIn, finOut, s.ink, 40, 110, 5);
    Path pelvic;
    pelvic.moveTo({176, 232}).quadTo({188, 262}, {222, 272}).quadTo({216, 248}, {226, 230}).close();
    fin(c, pelvic, {196, 234}, {220, 270}, finIn, finOut, s.ink);

    Path b;
    b.moveTo({32, 170})
        .cubicTo({52, 118}, {156, 94}, {250, 102})
        .cubicTo({322, 108}, {368, 134}, {394, 148})
        .lineTo({394, 190})
        .cubicTo({368, 204}, {320, 232}, {250, 236})
        .cubicTo({156, 242}, {52, 224}, {32, 170})
        .close();
    body(c, b, 96, 240, s, [&] {
        Path stripe;
        // Ends at x = 400, past the body's end at 394, so that the clip cuts the stripe off and
        // its round cap isn't seen at the tail.
        stripe.moveTo({110, 168}).cubicTo({200, 160}, {300, 162}, {400, 168});
        c.strokePath(stripe, Paint::solid(withAlpha(Color::hex(0x1f5d5a), 0.75f)),
                     {13, LineJoin::Round, LineCap::Round});
        // The same curve moved 12 pixels up. The dark stripe reaches 6.5 pixels from its middle
        // and the light one 2.5, which leaves a gap of about 3 between them.
        c.strokePath(stripe.transformed(Matrix2D::translation({0, -12})),
                     Paint::solid(Color{1, 1, 0.85f, 0.35f}), {5, LineJoin::Round, LineCap::Round});
        // Seven dots from x = 150 to 354, at y = 128 and 136 in turn, so that they make a zigzag
        // along the back.
        for (int i = 0; i < 7; ++i)
            c.fill(Path::circle({150.f + float(i) * 34, 128.f + float(i % 2) * 8}, 4.5f),
                   withAlpha(s.ink, 0.3f));
    });
    gill(c, b, {134, 116}, {156, 170}, {132, 226}, s.ink);
    Path pectoral;
    pectoral.moveTo({136, 184})
        .cubicTo({156, 204}, {186, 216}, {214, 212})
        .cubicTo({202, 194}, {180, 180}, {146, 172});
    pectoral.close();
    fin(c, pectoral, {140, 178}, {212, 210}, finIn, finOut, s.ink, 5, 35, 4);
    eye(c, {90, 150}, 27, {-0.35f, -0.05f}, s.ink, Color::hex(0x2d6a4f));
    smile(c, {40, 184}, {54, 196}, {72, 188}, s.ink);
}

// Also drawn, scaled down, as the fish in the window's icon, so a change here shows there too. Its
// saves and restores have to stay in balance for that, or the icon's own restore would undo the
// wrong state.
void clownfish(Canvas& c) {
    const Skin s{Color::hex(0xff6a00), Color::hex(0xff8c1a), Color::hex(0xffb65c), Color::hex(0x2b1005)};
    const Color orange = Color::hex(0xff7b12), light = Color::hex(0xffab4a), black = Color::hex(0x24140c);
    // A fin with the clownfish's black margin: the fin in black, an inset copy in orange.
    auto edgedFin = [&](const Path& p, Vec2 root, Vec2 tip) {
        // The whole fin goes down in black first, and the smaller orange copy leaves a rim of it
        // uncovered. The other order would leave a fin that is all black.
        c.fill(p, black);
        // Moves the root to the origin, shrinks by 0.84 and moves it back, so the root stays put
        // and the rim widens with distance from it: 16 pixels at a point 100 away. The tail's
        // corner (494, 96), with its root at (386, 170), goes to about (477, 108). Scaled without
        // the two moves, the copy would slide toward the picture's top left corner.
        Matrix2D inset =
            Matrix2D::translation(root) * Matrix2D::scaling({0.84f, 0.84f}) * Matrix2D::translation(-root);
        Path in = p.transformed(inset);
        c.fillPath(in, ramp(root, tip, {light, orange}));
        c.stroke(p, black, kInk * 0.8f);
    };
    Path tail;
    tail.moveTo({378, 138})
        .cubicTo({416, 104}, {468, 84}, {494, 96})
        .cubicTo({514, 136}, {514, 204}, {494, 244})
        .cubicTo({468, 256}, {416, 236}, {378, 202})
        .close();
    edgedFin(tail, {386, 170}, {500, 170});
    Path dorsal;
    dorsal.moveTo({112, 96})
        .cubicTo({126, 48}, {186, 28}, {232, 44})
        .cubicTo({278, 26}, {342, 52}, {356, 116})
        .lineTo({240, 104})
        .close();
    edgedFin(dorsal, {236, 100}, {236, 34});
    Path anal;
    anal.moveTo({256, 260}).cubicTo({272, 302}, {330, 310}, {354, 280}).lineTo({344, 228}).close();
    edgedFin(anal, {300, 250}, {320, 300});
    Path pelvic;
    pelvic.moveTo({146, 258}).cubicTo({154, 300}, {194, 312}, {214, 296}).lineTo({202, 248}).close();
    edgedFin(pelvic, {176, 256}, {196, 304});

    Path b;
    b.moveTo({38, 172})
        .cubicTo({42, 100}, {140, 64}, {230, 66})
        .cubicTo({320, 68}, {372, 116}, {394, 140})
        .lineTo({394, 202})
        .cubicTo({372, 226}, {320, 274}, {230, 274})
        .cubicTo({140, 274}, {42, 244}, {38, 172})
        .close();
    body(c, b, 66, 274, s, [&] {
        auto band = [&](const Path& p) {
            // Painted before the white, which then covers the inner half of the line and leaves 8
            // of its 16 pixels as a black border outside the band.
            c.stroke(p, black, 16);
            // The shading is tied to the picture's height rather than to the band, so the three
            // bands darken alike.
            c.fillPath(p, vertical(60, 280, {Color::hex(0xffffff), Color::hex(0xf1f4ff)}));
        };
        Path head;
        // Down one side, then up the other about 32 pixels further right. The band runs from y =
        // 40 to 300 while the body keeps within 66 to 274, so its two ends, with their black
        // borders, are cut off and it seems to go right round the fish.
        head.moveTo({112, 40}).cubicTo({150, 110}, {150, 230}, {112, 300}).lineTo({144, 300});
        head.cubicTo({184, 230}, {184, 110}, {144, 40}).close();
        band(head);
        Path middle;
        middle.moveTo({236, 40}).cubicTo({210, 120}, {210, 210}, {238, 300}).lineTo({282, 300});
        middle.cubicTo({256, 210}, {256, 120}, {282, 40}).close();
        band(middle);
        // The band at the tail stalk. Its right side at x = 390 with 8 pixels of black goes past
        // the body's end at 394, so no orange shows behind it.
        band(Path::roundedRect({364, 100, 26, 140}, 12));
    });
    Path pectoral;
    pectoral.moveTo({150, 190})
        .cubicTo({170, 232}, {210, 252}, {238, 242})
        .cubicTo({234, 214}, {210, 190}, {160, 178});
    pectoral.close();
    edgedFin(pectoral, {156, 186}, {232, 240});
    eye(c, {86, 148}, 28, {-0.35f, 0}, s.ink, Color::hex(0xb5460f));
    smile(c, {44, 190}, {58, 204}, {78, 194}, s.ink);
}

void parrotfish(Canvas& c) {
    const Skin s{Color::hex(0x138a7e), Color::hex(0x2fcf9f), Color::hex(0xb6f5d2), Color::hex(0x0b4540)};
    const Color pink = Color::hex(0xff5fa8), finIn = Color::hex(0x39d3b0), finOut = Color::hex(0x1f9fb8);
    auto pinkEdge = [&](const Path& p, float width) {
        // With the clip on the fin itself, only the inner half of the line is kept: a width of 26
        // gives the tail a pink edge 13 pixels deep.
        c.save();
        c.clipPath(p);
        c.stroke(p, pink, width);
        c.restore();
        // The pink has just covered the inner half of the outline that fin() drew, so the ink is
        // put back on top. This is why pinkEdge has to come after fin() for the same shape.
        c.stroke(p, s.ink, kInk * 0.8f);
    };

    Path tail;
    tail.moveTo({392, 144})
        .cubicTo({420, 116}, {452, 76}, {498, 44})
        .cubicTo({484, 104}, {472, 140}, {466, 170})
        .cubicTo({472, 200}, {484, 236}, {498, 296})
        .cubicTo({452, 264}, {420, 224}, {392, 196})
        .close();
    fin(c, tail, {396, 170}, {490, 170}, finIn, finOut, s.ink, -45, 45, 10);
    pinkEdge(tail, 26);
    Path dorsal;
    dorsal.moveTo({96, 92})
        .cubicTo({140, 50}, {250, 28}, {330, 46})
        .cubicTo({362, 56}, {384, 90}, {396, 132});
    dorsal.lineTo({120, 104}).close();
    fin(c, dorsal, {240, 100}, {240, 36}, finIn, finOut, s.ink, -160, -20, 12);
    pinkEdge(dorsal, 18);
    Path anal;
    anal.moveTo({246, 268}).cubicTo({288, 302}, {352, 298}, {382, 248}).lineTo({330, 220}).close();
    fin(c, anal, {300, 250}, {320, 296}, finIn, finOut, s.ink, 30, 120, 7);
    pinkEdge(anal, 16);

    Path b;
    b.moveTo({34, 178})
        .cubicTo({38, 108}, {120, 60}, {220, 58})
        .cubicTo({322, 56}, {382, 108}, {406, 144})
        .lineTo({406, 196})
        .cubicTo({382, 232}, {322, 278}, {220, 278})
        .cubicTo({120, 278}, {38, 244}, {34, 178})
        .close();
    body(c, b, 58, 278, s, [&] {
        // Scales in staggered rows.
        for (int row = 0; row < 7; ++row) {
            float y = 86 + float(row) * 30;
            for (int col = 0; col < 8; ++col) {
                // Odd rows move by 16, half the step of 32, so each scale sits between two of the
                // row above. Columns run from x = 170 to 394, or 186 to 410 in odd rows, where the
                // clip trims the last ones.
                float x = 170 + float(col) * 32 + (row % 2 ? 16.f : 0.f);
                Path scale;
                // An arc open toward the head. From -70 to 70 degrees at radius 16 it is about 30
                // pixels tall, the same as the step between rows, so the rows join without gaps.
                // Change the radius and the row step together.
                scale.arc({x, y}, 16, -70, 70);
                c.stroke(scale, withAlpha(Color::hex(0x0b6e66), 0.35f), 3);
                Path light;
                // A shorter, smaller arc inside the scale: at its rightmost it reaches x + 9 where
                // the scale reaches x + 16, and it leans to the upper side, where the light falls.
                light.arc({x - 3, y}, 12, -50, 20);
                c.stroke(light, Color{1, 1, 1, 0.18f}, 2.5f);
            }
        }
        // Pink face markings.
        Path brow;
        brow.moveTo({52, 140}).quadTo({96, 104}, {150, 110});
        c.strokePath(brow, Paint::solid(pink), {11, LineJoin::Round, LineCap::Round});
        Path cheek;
        cheek.moveTo({60, 214}).quadTo({104, 240}, {162, 226});
        c.strokePath(cheek, Paint::solid(pink), {11, LineJoin::Round, LineCap::Round});
        Path cheek2;
        cheek2.moveTo({92, 190}).quadTo({120, 200}, {150, 192});
        c.strokePath(cheek2, Paint::solid(withAlpha(pink, 0.8f)), {7, LineJoin::Round, LineCap::Round});
    });
    gill(c, b, {168, 86}, {194, 170}, {166, 260}, s.ink);
    // The beak: two cream plates.
    Path upper;
    // The beak juts out to x = 24, ahead of the body's front at 34, so it can't be one of the
    // markings, which are clipped to the body. The plates stop at y = 180 and 182; their outlines,
    // 4.5 wide, overlap in that gap and make the dark line of the mouth.
    upper.moveTo({66, 160}).cubicTo({46, 156}, {28, 164}, {24, 180}).lineTo({68, 180}).close();
    Path lower;
    lower.moveTo({24, 182}).cubicTo({28, 198}, {46, 206}, {68, 200}).lineTo({68, 182}).close();
    // Pointers, since a list of the paths themselves would copy both. One gradient from 156 to 206
    // serves the two plates, so the shading runs on from the upper to the lower.
    for (const Path* p : {&upper, &lower}) {
        c.fillPath(*p, vertical(156, 206, {Color::hex(0xffffff), Color::hex(0xd8e6e0)}));
        c.stroke(*p, s.ink, 4.5f);
    }
    Path pectoral;
    pectoral.moveTo({150, 186})
        .cubicTo({180, 220}, {222, 238}, {256, 228})
        .cubicTo({244, 200}, {212, 184}, {160, 174});
    pectoral.close();
    fin(c, pectoral, {156, 182}, {250, 226}, Color::hex(0x8ff0d0), finOut, s.ink, 0, 35, 5);
    eye(c, {104, 146}, 25, {-0.35f, 0}, s.ink, Color::hex(0xff9a3c));
}

void grouper(Canvas& c) {
    // Drawn facing left like the others, then turned to face right.
    c.save();
    // Together with the scale below, this sends x to 512 - x: the eye at 110 lands at 402. The
    // move must come first; mirroring alone would throw the whole fish off the left side of the
    // picture. Everything in this function is still written as for a fish facing left.
    c.translate({float(kW), 0});
    c.scale({-1, 1});
    const Skin s{Color::hex(0x6b5428), Color::hex(0xa8873f), Color::hex(0xf0d9a2), Color::hex(0x2c200b)};
    const Color finIn = Color::hex(0x9a7a3a), finOut = Color::hex(0x5e4518);

    Path tail;
    tail.moveTo({394, 136})
        .cubicTo({428, 104}, {478, 92}, {500, 106})
        .cubicTo({514, 146}, {514, 202}, {500, 240})
        .cubicTo({478, 254}, {428, 240}, {394, 208})
        .close();
    fin(c, tail, {398, 172}, {500, 172}, finIn, finOut, s.ink, -40, 40, 9);
    Path dorsal;
    // Four spines with their peaks at x = 124, 168, 212 and 256, then a soft rounded part toward
    // the tail. The last points, at y = 122 and 86, lie inside the body and are covered by it.
    dorsal.moveTo({104, 74})
        .lineTo({124, 30})
        .lineTo({146, 58})
        .lineTo({168, 22})
        .lineTo({190, 52})
        .lineTo({212, 18})
        .lineTo({234, 48})
        .lineTo({256, 22})
        .lineTo({276, 50})
        .cubicTo({334, 22}, {382, 62}, {398, 122})
        .lineTo({250, 86})
        .close();
    // Not drawn with fin(), because the colour here runs straight down instead of from a root to a
    // tip, and the rays start at (190, 120), well below the fin's edge, so that they stand nearly
    // upright in the spines. The round joins in the outline keep the sharp peaks from growing long
    // points.
    c.fillPath(dorsal, vertical(20, 100, {finOut, finIn}));
    rays(c, dorsal, {190, 120}, -150, -30, 12, 400, withAlpha(s.ink, 0.25f));
    c.strokePath(dorsal, Paint::solid(s.ink), {kInk * 0.8f, LineJoin::Round, LineCap::Round});
    Path anal;
    anal.moveTo({268, 282}).cubicTo({298, 316}, {362, 310}, {386, 240}).lineTo({330, 240}).close();
    fin(c, anal, {320, 262}, {330, 306}, finIn, finOut, s.ink, 40, 120, 7);
    Path pelvic;
    pelvic.moveTo({156, 280}).cubicTo({164, 314}, {208, 318}, {222, 300}).lineTo({210, 258}).close();
    fin(c, pelvic, {180, 276}, {200, 312}, finIn, finOut, s.ink);

    Path b;
    b.moveTo({30, 156})
        .cubicTo({46, 84}, {140, 44}, {240, 48})
        .cubicTo({330, 52}, {380, 100}, {408, 138})
        .lineTo({408, 206})
        .cubicTo({380, 240}, {320, 292}, {220, 292})
        .cubicTo({130, 292}, {56, 262}, {34, 214})
        .cubicTo({26, 198}, {24, 176}, {30, 156})
        .close();
    body(c, b, 46, 292, s, [&] {
        const Vec2 spots[] = {{170, 90},  {216, 120}, {262, 88},  {300, 128}, {346, 110}, {194, 168},
                              {244, 170}, {290, 190}, {340, 170}, {370, 146}, {150, 140}, {220, 226},
                              {270, 240}, {320, 226}, {126, 196}, {372, 200}, {100, 90},  {140, 244}};
        int i = 0;
        for (Vec2 p : spots) {
            // Varies the spots without random numbers, so the picture comes out the same each
            // time. The radii repeat after five spots: 11, 16, 21, 13.5, 18.5.
            float r = 11 + float((i * 7) % 5) * 2.5f;
            c.fill(Path::ellipse(p, {r * 1.2f, r}), withAlpha(Color::hex(0x3e2c10), 0.55f));
            // A faint light toward the upper left. Both its place and its size follow the spot's
            // radius, so it stays within the spot however large that is.
            c.fill(Path::circle(p + Vec2{-r * 0.3f, -r * 0.3f}, r * 0.35f), Color{1, 0.95f, 0.8f, 0.25f});
            ++i;
        }
    });
    gill(c, b, {176, 70}, {206, 170}, {176, 270}, s.ink);
    // The wide mouth with a heavy lower lip.
    Path lip;
    // Starts at x = 22, a little ahead of the body's front, and so is drawn after body() rather
    // than as a marking. The line of the mouth follows it and covers its upper edge.
    lip.moveTo({22, 180})
        .cubicTo({36, 216}, {104, 218}, {138, 188})
        .cubicTo({104, 198}, {52, 196}, {22, 180});
    lip.close();
    c.fillPath(lip, vertical(180, 214, {Color::hex(0xf6e0b0), Color::hex(0xc9a060)}));
    c.stroke(lip, s.ink, 4.5f);
    Path mouth;
    mouth.moveTo({24, 178}).cubicTo({60, 178}, {104, 180}, {140, 186});
    c.strokePath(mouth, Paint::solid(s.ink), {6, LineJoin::Round, LineCap::Round});
    Path pectoral;
    pectoral.moveTo({168, 196})
        .cubicTo({190, 250}, {240, 268}, {274, 250})
        .cubicTo({268, 220}, {232, 196}, {180, 184});
    pectoral.close();
    fin(c, pectoral, {172, 192}, {268, 248}, Color::hex(0xc9a55c), finOut, s.ink, 0, 40, 7);
    eye(c, {110, 118}, 25, {-0.35f, 0.05f}, s.ink, Color::hex(0xd4a23c));
    // Ends the mirroring. Left out, it would turn round whatever is drawn on this canvas next.
    c.restore();
}

// ---- Open sea ----

void sardine(Canvas& c) {
    const Skin s{Color::hex(0x1d4d96), Color::hex(0x86b8e4), Color::hex(0xf2f7fc), Color::hex(0x10305e)};
    const Color finIn = Color::hex(0xb9d4ee), finOut = Color::hex(0x5a86c2);
    Path tail = forkedTail(382, 154, 184, {502, 78}, {452, 169}, {502, 260});
    fin(c, tail, {388, 169}, {500, 169}, finIn, finOut, s.ink, -40, 40, 9);
    Path dorsal;
    dorsal.moveTo({206, 120}).cubicTo({224, 84}, {250, 70}, {272, 68}).quadTo({274, 96}, {288, 120}).close();
    fin(c, dorsal, {240, 118}, {268, 72}, finIn, finOut, s.ink, -140, -50, 5);
    Path anal;
    anal.moveTo({290, 208}).quadTo({308, 236}, {336, 240}).quadTo({330, 220}, {342, 202}).close();
    fin(c, anal, {310, 210}, {332, 238}, finIn, finOut, s.ink);
    Path pelvic;
    pelvic.moveTo({196, 214}).quadTo({206, 238}, {230, 244}).quadTo({226, 226}, {234, 212}).close();
    fin(c, pelvic, {210, 214}, {228, 242}, finIn, finOut, s.ink);

    Path b;
    b.moveTo({26, 168})
        .cubicTo({50, 128}, {140, 110}, {240, 112})
        .cubicTo({320, 114}, {370, 138}, {396, 154})
        .lineTo({396, 184})
        .cubicTo({370, 196}, {320, 216}, {240, 218})
        .cubicTo({140, 220}, {50, 206}, {26, 168})
        .close();
    body(c, b, 110, 220, s, [&] {
        Path band;
        band.moveTo({100, 164}).cubicTo({200, 156}, {300, 158}, {400, 166});
        // Both ends of the gradient have y = 0, so the colour changes only along the fish, from
        // greenish to violet, and not across the band.
        c.strokePath(band, ramp({100, 0}, {400, 0}, {Color{0.6f, 1, 1, 0.5f}, Color{0.8f, 0.6f, 1, 0.45f}}),
                     {9, LineJoin::Round, LineCap::Round});
        // The spots shrink toward the tail, from radius 6.5 down to 3.5 at the sixth. Each further
        // one loses 0.6, so a twelfth would have a negative radius.
        for (int i = 0; i < 6; ++i)
            c.fill(Path::circle({134.f + float(i) * 26, 146.f + float(i) * 0.5f}, 6.5f - float(i) * 0.6f),
                   Color::hex(0x14306a, 0.8f));
        for (int i = 0; i < 9; ++i) {
            Path line;
            line.moveTo({150.f + float(i) * 26, 176})
                .quadTo({160.f + float(i) * 26, 196}, {154.f + float(i) * 26, 212});
            c.stroke(line, Color{1, 1, 1, 0.25f}, 2.5f);
        }
    });
    gill(c, b, {116, 126}, {134, 168}, {114, 208}, s.ink);
    Path pectoral;
    pectoral.moveTo({118, 180})
        .cubicTo({136, 196}, {160, 204}, {182, 200})
        .cubicTo({172, 188}, {150, 176}, {126, 172});
    pectoral.close();
    fin(c, pectoral, {122, 176}, {180, 198}, finIn, finOut, s.ink);
    eye(c, {74, 158}, 22, {-0.35f, 0}, s.ink, Color::hex(0x3a5f9a));
    smile(c, {30, 174}, {40, 182}, {54, 178}, s.ink, 4);
}

void mackerel(Canvas& c) {
    const Skin s{Color::hex(0x137a92), Color::hex(0x7fd0d8), Color::hex(0xf4fbfc), Color::hex(0x0b3440)};
    const Color finIn = Color::hex(0x6fb3c0), finOut = Color::hex(0x1d6478), yellow = Color::hex(0xf6cf3e);
    Path tail = forkedTail(384, 152, 186, {504, 62}, {452, 169}, {504, 276});
    fin(c, tail, {390, 169}, {500, 169}, finIn, finOut, s.ink, -42, 42, 10);
    Path dorsal1;
    dorsal1.moveTo({160, 110}).cubicTo({176, 70}, {196, 52}, {214, 50}).quadTo({222, 84}, {240, 108}).close();
    fin(c, dorsal1, {196, 108}, {212, 54}, finIn, finOut, s.ink, -140, -50, 5);
    Path dorsal2;
    dorsal2.moveTo({266, 114}).quadTo({282, 82}, {300, 80}).quadTo({300, 100}, {312, 120}).close();
    fin(c, dorsal2, {286, 114}, {298, 84}, finIn, finOut, s.ink);
    Path anal;
    anal.moveTo({272, 224}).quadTo({290, 254}, {310, 258}).quadTo({310, 236}, {318, 220}).close();
    fin(c, anal, {290, 224}, {306, 254}, finIn, finOut, s.ink);
    // Finlets along the back and belly towards the tail.
    for (int i = 0; i < 4; ++i) {
        // The pairs close in as the body narrows: from y = 120 and 216 at x = 322 to 145.5 and
        // 190.5 at x = 370, with y = 168 in the middle throughout. They are drawn before the body,
        // which covers their feet and leaves the tips standing out.
        float x = 322 + float(i) * 16;
        float top = 120 + float(i) * 8.5f, bottom = 216 - float(i) * 8.5f;
        Path up = Path::polygon({{x - 6, top + 6}, {x + 12, top - 12}, {x + 8, top + 8}});
        Path dn = Path::polygon({{x - 6, bottom - 6}, {x + 12, bottom + 12}, {x + 8, bottom - 8}});
        for (const Path* p : {&up, &dn}) {
            c.fill(*p, yellow);
            c.strokePath(*p, Paint::solid(s.ink), {3, LineJoin::Round, LineCap::Round});
        }
    }

    Path b;
    b.moveTo({26, 172})
        .cubicTo({50, 124}, {150, 104}, {250, 106})
        .cubicTo({330, 108}, {372, 138}, {398, 152})
        .lineTo({398, 186})
        .cubicTo({372, 200}, {330, 228}, {250, 230})
        .cubicTo({150, 232}, {50, 218}, {26, 172})
        .close();
    body(c, b, 104, 232, s, [&] {
        // Tiger stripes on the back only.
        c.save();
        // A second clip inside the one that body() has set; the two together leave just the upper
        // half of the fish. The stripes run on to y = 168, so they end in a straight cut at 166,
        // where the pale line is drawn over their ends.
        c.clipPath(Path::rect({0, 0, float(kW), 166}));
        for (int i = 0; i < 10; ++i) {
            float x = 130 + float(i) * 27;
            Path w;
            w.moveTo({x, 96}).cubicTo({x + 16, 116}, {x - 10, 136}, {x + 8, 168});
            c.strokePath(w, Paint::solid(Color::hex(0x0c2a35, 0.85f)), {7, LineJoin::Round, LineCap::Round});
        }
        // Must come before the pale line, which lies at y = 164 to 170 and would lose its lower
        // part to the clip. It takes back this clip only; that of the body stays.
        c.restore();
        Path line;
        line.moveTo({120, 166}).cubicTo({200, 164}, {300, 166}, {398, 170});
        c.stroke(line, Color{0.75f, 1, 1, 0.5f}, 4);
    });
    gill(c, b, {120, 122}, {140, 172}, {118, 220}, s.ink);
    Path pectoral;
    pectoral.moveTo({124, 176})
        .cubicTo({146, 194}, {174, 202}, {198, 196})
        .cubicTo({186, 184}, {160, 172}, {132, 168});
    pectoral.close();
    fin(c, pectoral, {128, 172}, {196, 196}, finIn, finOut, s.ink);
    eye(c, {78, 160}, 23, {-0.35f, 0}, s.ink, Color::hex(0x2a5a6a));
    smile(c, {30, 178}, {42, 188}, {58, 182}, s.ink, 4);
}

void barracuda(Canvas& c) {
    const Skin s{Color::hex(0x3f5f78), Color::hex(0xa3bfd0), Color::hex(0xf2f7fb), Color::hex(0x182c3c)};
    const Color finIn = Color::hex(0x8aa4b8), finOut = Color::hex(0x2c4458);
    Path tail = forkedTail(410, 152, 184, {504, 74}, {462, 168}, {504, 262});
    fin(c, tail, {414, 168}, {500, 168}, finIn, finOut, s.ink, -40, 40, 9);
    c.save();
    c.clipPath(tail);
    c.stroke(tail, Color::hex(0x1d2f3e), 16);
    c.restore();
    c.stroke(tail, s.ink, kInk * 0.8f);
    Path dorsal1;
    dorsal1.moveTo({190, 128})
        .cubicTo({202, 96}, {214, 80}, {228, 76})
        .quadTo({232, 104}, {248, 128})
        .close();
    fin(c, dorsal1, {218, 126}, {226, 80}, finIn, finOut, s.ink, -130, -60, 4);
    Path dorsal2;
    dorsal2.moveTo({326, 136}).quadTo({340, 108}, {356, 106}).quadTo({356, 124}, {368, 142}).close();
    fin(c, dorsal2, {344, 136}, {354, 110}, finIn, finOut, s.ink);
    Path anal;
    anal.moveTo({326, 202}).quadTo({342, 230}, {360, 232}).quadTo({358, 214}, {368, 198}).close();
    fin(c, anal, {344, 204}, {356, 228}, finIn, finOut, s.ink);
    Path pelvic;
    pelvic.moveTo({232, 210}).quadTo({242, 232}, {262, 236}).quadTo({258, 220}, {266, 206}).close();
    fin(c, pelvic, {246, 210}, {260, 234}, finIn, finOut, s.ink);

    Path b;
    // The lower jaw reaches x = 10 and the upper only 22, which gives the fish its underbite. The
    // gap, the teeth and the grin below are placed by hand to fit this front and have to be moved
    // with it.
    b.moveTo({22, 160})
        .cubicTo({60, 140}, {130, 124}, {220, 124})
        .cubicTo({320, 124}, {390, 140}, {420, 152})
        .lineTo({420, 184})
        .cubicTo({390, 196}, {320, 214}, {220, 214})
        .cubicTo({130, 214}, {60, 204}, {10, 184})
        .cubicTo({8, 176}, {12, 166}, {22, 160})
        .close();
    body(c, b, 122, 216, s, [&] {
        for (int i = 0; i < 8; ++i) {
            float x = 150 + float(i) * 32;
            // A leaning bar, its lower end 14 pixels further forward than its upper. It starts
            // above the back, at y = 118, for the clip to trim, and stops at 168, leaving the
            // belly plain.
            Path bar = Path::polygon({{x, 118}, {x + 16, 118}, {x + 2, 168}, {x - 14, 168}});
            c.fill(bar, Color::hex(0x243848, 0.55f));
        }
        for (int i = 0; i < 6; ++i)
            c.fill(Path::circle({270.f + float(i) * 24, 190.f - float(i % 2) * 6}, 4.5f),
                   Color::hex(0x1d2f3e, 0.7f));
        Path line;
        line.moveTo({110, 168}).cubicTo({200, 166}, {320, 166}, {420, 168});
        c.stroke(line, Color{1, 1, 1, 0.35f}, 3);
    });
    // The toothy grin.
    Path gap;
    gap.moveTo({14, 176}).cubicTo({40, 174}, {80, 170}, {104, 164}).cubicTo({100, 172}, {60, 182}, {14, 182});
    gap.close();
    c.fill(gap, Color::hex(0x5a2030));
    // Seven teeth 8 pixels wide and 11 apart. Each stands 1.6 higher than the one before it, from
    // y = 176 to about 166, so that the row climbs with the mouth. The grin is drawn after them,
    // over their upper parts.
    for (int i = 0; i < 7; ++i) {
        float x = 22 + float(i) * 11;
        float y = 176 - float(i) * 1.6f;
        c.fill(Path::polygon({{x, y - 1}, {x + 8, y - 1}, {x + 4, y + 7}}), Color::hex(0xffffff));
    }
    Path grin;
    grin.moveTo({12, 180}).cubicTo({40, 178}, {84, 172}, {106, 160});
    c.strokePath(grin, Paint::solid(s.ink), {4, LineJoin::Round, LineCap::Round});
    gill(c, b, {124, 134}, {142, 170}, {122, 206}, s.ink);
    Path pectoral;
    pectoral.moveTo({128, 182})
        .cubicTo({146, 196}, {168, 202}, {188, 198})
        .cubicTo({178, 188}, {158, 178}, {134, 176});
    pectoral.close();
    fin(c, pectoral, {132, 180}, {186, 198}, finIn, finOut, s.ink);
    eye(c, {80, 150}, 19, {-0.3f, 0}, s.ink, Color::hex(0xd8c25a));
}

void tuna(Canvas& c) {
    const Skin s{Color::hex(0x132a62), Color::hex(0x3b6db4), Color::hex(0xe6edf4), Color::hex(0x0a1638)};
    const Color finIn = Color::hex(0x2c4f8c), finOut = Color::hex(0x132a62), yellow = Color::hex(0xffd23f);
    Path tail;
    tail.moveTo({402, 158})
        .cubicTo({428, 120}, {466, 58}, {506, 16})
        .cubicTo({490, 80}, {470, 130}, {462, 170})
        .cubicTo({470, 210}, {490, 260}, {506, 310})
        .cubicTo({466, 270}, {428, 212}, {402, 184})
        .close();
    fin(c, tail, {406, 170}, {500, 170}, Color::hex(0x3a62a8), finOut, s.ink, -55, 55, 11);
    Path dorsal1;
    dorsal1.moveTo({186, 74}).cubicTo({206, 36}, {232, 16}, {252, 12}).quadTo({252, 46}, {266, 70}).close();
    fin(c, dorsal1, {226, 70}, {250, 16}, finIn, finOut, s.ink, -130, -60, 5);
    // This fin and the anal fin below are mirror images about y = 170: 88 and 252, 52 and 288, 40
    // and 300 each add up to 340. Reshape them together to keep the pair even.
    Path dorsal2;
    dorsal2.moveTo({296, 88}).quadTo({316, 52}, {338, 40}).quadTo({336, 70}, {346, 100}).close();
    fin(c, dorsal2, {318, 90}, {336, 44}, yellow, Color::hex(0xe0a416), s.ink);
    Path anal;
    anal.moveTo({296, 252}).quadTo({316, 288}, {338, 300}).quadTo({336, 270}, {346, 240}).close();
    fin(c, anal, {318, 250}, {336, 296}, yellow, Color::hex(0xe0a416), s.ink);
    for (int i = 0; i < 5; ++i) {
        float x = 350 + float(i) * 11;
        // Five pairs that draw together much faster than the mackerel's, by 10 pixels a step on
        // either side: from 108 and 232 to 148 and 192, as this body tapers more steeply toward
        // its thin stalk.
        float top = 108 + float(i) * 10, bottom = 232 - float(i) * 10;
        Path up = Path::polygon({{x - 5, top + 6}, {x + 10, top - 10}, {x + 7, top + 8}});
        Path dn = Path::polygon({{x - 5, bottom - 6}, {x + 10, bottom + 10}, {x + 7, bottom - 8}});
        for (const Path* p : {&up, &dn}) {
            c.fill(*p, yellow);
            c.strokePath(*p, Paint::solid(s.ink), {3, LineJoin::Round, LineCap::Round});
        }
    }

    Path b;
    b.moveTo({24, 174})
        .cubicTo({48, 110}, {150, 62}, {250, 62})
        .cubicTo({340, 62}, {390, 118}, {414, 156})
        .lineTo({414, 184})
        .cubicTo({390, 222}, {340, 278}, {250, 278})
        .cubicTo({150, 278}, {48, 238}, {24, 174})
        .close();
    body(c, b, 62, 278, s, [&] {
        Path band;
        band.moveTo({110, 150}).cubicTo({200, 136}, {300, 140}, {414, 168});
        c.strokePath(band,
                     ramp({110, 0}, {414, 0}, {Color{0.5f, 0.9f, 1, 0.45f}, Color{0.6f, 0.7f, 1, 0.2f}}),
                     {14, LineJoin::Round, LineCap::Round});
        for (int i = 0; i < 9; ++i) {
            float x = 170 + float(i) * 24;
            Path l;
            l.moveTo({x, 196}).quadTo({x + 8, 224}, {x + 2, 262});
            c.stroke(l, Color{1, 1, 1, 0.3f}, 3);
        }
    });
    gill(c, b, {140, 84}, {168, 172}, {138, 258}, s.ink);
    Path pectoral;
    pectoral.moveTo({150, 170})
        .cubicTo({200, 172}, {250, 186}, {292, 204})
        .cubicTo({250, 200}, {196, 196}, {152, 186});
    pectoral.close();
    fin(c, pectoral, {154, 178}, {290, 202}, Color::hex(0x5f8ad0), finOut, s.ink);
    eye(c, {92, 152}, 22, {-0.35f, 0}, s.ink, Color::hex(0x2c4f8c));
    smile(c, {28, 184}, {42, 196}, {62, 190}, s.ink, 4.5f);
}

// ---- The deep ----

// A glowing light organ.
void photophore(Canvas& c, Vec2 p, float r, Color light) {
    // The glow, 3.2 times the light's radius, goes down first so that the bright disc stays crisp
    // on top of it. Called from within a body's markings, the glow is cut off at the fish's edge;
    // called after body(), it spills out over the water.
    glow(c, p, r * 3.2f, withAlpha(light, 0.55f));
    c.fill(Path::circle(p, r), lighter(light, 0.55f));
    c.stroke(Path::circle(p, r), withAlpha(darker(light, 0.5f), 0.8f), 1.5f);
}

void lanternfish(Canvas& c) {
    const Skin s{Color::hex(0x1c2766), Color::hex(0x3a52a8), Color::hex(0x93a4e0), Color::hex(0x0e1648)};
    const Color finIn = Color::hex(0x5a6fc0), finOut = Color::hex(0x26327a), light = Color::hex(0x5ff4ff);
    Path tail = forkedTail(388, 150, 190, {494, 82}, {452, 170}, {494, 258});
    fin(c, tail, {392, 170}, {490, 170}, finIn, finOut, s.ink, -40, 40, 8);
    Path dorsal;
    dorsal.moveTo({176, 96}).cubicTo({196, 60}, {236, 50}, {262, 56}).quadTo({266, 80}, {282, 100}).close();
    fin(c, dorsal, {226, 96}, {250, 56}, finIn, finOut, s.ink, -140, -50, 6);
    // A small second fin on the back. Its centre lies just below the edge of the back, so the body
    // drawn later covers most of it and leaves a low bump.
    c.fill(Path::ellipse({340, 124}, {16, 10}), finOut);
    c.stroke(Path::ellipse({340, 124}, {16, 10}), s.ink, 4);
    Path anal;
    anal.moveTo({262, 240}).quadTo({290, 272}, {330, 268}).quadTo({330, 240}, {346, 220}).close();
    fin(c, anal, {296, 240}, {320, 266}, finIn, finOut, s.ink, 40, 120, 5);

    Path b;
    b.moveTo({40, 170})
        .cubicTo({38, 110}, {110, 84}, {200, 86})
        .cubicTo({300, 88}, {370, 130}, {400, 150})
        .lineTo({400, 190})
        .cubicTo({370, 208}, {300, 248}, {200, 250})
        .cubicTo({110, 252}, {40, 228}, {40, 170})
        .close();
    body(c, b, 84, 252, s, [&] {
        for (int i = 0; i < 10; ++i) {
            float x = 110 + float(i) * 28;
            // The row follows the belly up to the tail. It rises gently by 2.2 a light as far as
            // the seventh, at y = 212.8, then by 6 more for each one after, to reach 188.2 at the
            // tenth.
            float y = 226 - float(i) * 2.2f - (i > 6 ? float(i - 6) * 6 : 0);
            photophore(c, {x, y}, 5.5f, light);
            // Every second light has a smaller partner up and to its right, which makes an upper
            // row of five.
            if (i % 2 == 0 && i < 9) photophore(c, {x + 12, y - 26}, 4.5f, light);
        }
    });
    gill(c, b, {150, 100}, {172, 170}, {150, 240}, s.ink);
    // Sits on the snout and is drawn after the body, so its glow of about 22 pixels reaches past
    // the front outline instead of stopping there.
    photophore(c, {50, 136}, 7, light);
    Path pectoral;
    pectoral.moveTo({150, 184})
        .cubicTo({170, 204}, {198, 212}, {222, 206})
        .cubicTo({210, 192}, {186, 180}, {158, 174});
    pectoral.close();
    fin(c, pectoral, {154, 180}, {220, 206}, finIn, finOut, s.ink);
    eye(c, {100, 146}, 33, {-0.3f, 0}, s.ink, Color::hex(0x3b7bd6));
    smile(c, {44, 192}, {58, 204}, {78, 198}, Color::hex(0x8fa0ff), 4);
}

void hatchetfish(Canvas& c) {
    const Skin s{Color::hex(0x5d7396), Color::hex(0xc4d4e8), Color::hex(0xf4f8ff), Color::hex(0x243452)};
    const Color finIn = Color::hex(0xbcd0ea), finOut = Color::hex(0x7a92b8), light = Color::hex(0x7ad8ff);
    Path tail = forkedTail(384, 148, 180, {484, 96}, {446, 164}, {484, 232});
    fin(c, tail, {388, 164}, {480, 164}, finIn, finOut, s.ink, -40, 40, 7);
    Path dorsal;
    dorsal.moveTo({250, 116}).cubicTo({262, 82}, {280, 66}, {300, 62}).quadTo({302, 92}, {318, 124}).close();
    fin(c, dorsal, {280, 116}, {298, 66}, finIn, finOut, s.ink, -130, -60, 4);
    Path anal;
    anal.moveTo({310, 204}).quadTo({332, 236}, {360, 236}).quadTo({356, 212}, {370, 188}).close();
    fin(c, anal, {330, 206}, {354, 232}, finIn, finOut, s.ink);

    Path b;
    b.moveTo({44, 116})
        .cubicTo({90, 94}, {200, 98}, {300, 118})
        .cubicTo({340, 126}, {370, 138}, {394, 148})
        .lineTo({394, 178})
        .cubicTo({330, 196}, {272, 240}, {202, 282})
        .cubicTo({150, 304}, {88, 292}, {60, 242})
        .cubicTo({38, 200}, {30, 150}, {44, 116})
        .close();
    body(c, b, 96, 300, s, [&] {
        // Mirror-bright silver panels.
        for (int i = 0; i < 5; ++i) {
            float x = 120 + float(i) * 50;
            // Slanting strips 26 pixels wide and 50 apart, so skin shows between them. They run
            // from y = 100 to 300, deeper than most of the body, and the clip gives them their
            // true length.
            Path panel = Path::polygon({{x, 100}, {x + 26, 104}, {x - 14, 300}, {x - 40, 300}});
            c.fill(panel, Color{1, 1, 1, 0.22f});
        }
        Path keel;
        keel.moveTo({70, 246})
            .cubicTo({100, 286}, {160, 292}, {206, 266})
            .cubicTo({270, 226}, {330, 190}, {392, 172});
        c.stroke(keel, Color::hex(0x3a4a6a, 0.6f), 18);
        for (int i = 0; i < 11; ++i) {
            // Goes from 0 to 1 over the eleven lights; the 10 is one less than their count, and
            // the two must change together.
            float t = float(i) / 10.f;
            float x = 84 + t * 290;
            // Two parts that follow the keel. Up to t = 0.4 the lights sag below y = 262 in half a
            // sine wave, lowest at t = 0.2 with 276; from there they climb in a straight line to
            // 172 at the tail. Both parts give 262 at t = 0.4, so the row has no step in it.
            float y = t < 0.4f ? 262 + std::sin(t / 0.4f * 3.1416f) * 14 : 262 - (t - 0.4f) / 0.6f * 90;
            photophore(c, {x, y}, 5, light);
        }
    });
    Path pectoral;
    pectoral.moveTo({150, 170})
        .cubicTo({170, 186}, {196, 194}, {218, 190})
        .cubicTo({206, 178}, {184, 166}, {158, 162});
    pectoral.close();
    fin(c, pectoral, {154, 166}, {216, 190}, finIn, finOut, s.ink);
    eye(c, {98, 142}, 32, {-0.1f, -0.55f}, s.ink, Color::hex(0x5a7fb0));
    Path mouth;
    mouth.moveTo({46, 176}).quadTo({58, 172}, {72, 156});
    c.strokePath(mouth, Paint::solid(s.ink), {5, LineJoin::Round, LineCap::Round});
}

void anglerfish(Canvas& c) {
    const Skin s{Color::hex(0x4a2c54), Color::hex(0x7e5a80), Color::hex(0xc69aa6), Color::hex(0x2a1230)};
    const Color finIn = Color::hex(0x8a6090), finOut = Color::hex(0x4a2c54), lure = Color::hex(0xd9ff6e);
    Path tail;
    tail.moveTo({396, 158})
        .cubicTo({436, 126}, {478, 116}, {500, 126})
        .cubicTo({512, 156}, {512, 204}, {500, 234})
        .cubicTo({478, 244}, {436, 234}, {396, 204})
        .close();
    fin(c, tail, {400, 180}, {500, 180}, finIn, finOut, s.ink, -40, 40, 8);
    Path dorsal;
    dorsal.moveTo({290, 70}).cubicTo({320, 46}, {356, 52}, {372, 76}).lineTo({340, 100}).close();
    fin(c, dorsal, {320, 80}, {340, 54}, finIn, finOut, s.ink, -150, -30, 5);

    // The open mouth's inside and its needle teeth, behind the jaws.
    Path inside;
    // Comes to its corner at (124, 200), the same point where the body's outline turns back
    // between the jaws. The body is painted afterwards, so the two must share that corner for the
    // dark mouth to fill the opening.
    inside.moveTo({40, 148})
        .cubicTo({70, 156}, {100, 176}, {124, 200})
        .cubicTo({96, 216}, {60, 236}, {30, 246});
    inside.cubicTo({30, 210}, {34, 176}, {40, 148}).close();
    c.fillPath(inside, Paint::radial({110, 200}, 110, Color::hex(0x2a0818), Color::hex(0x7a2040)));
    for (int i = 0; i < 5; ++i) {
        // From 0 at the lips to 1 at the corner of the mouth. The upper teeth go from (44, 154) to
        // (108, 190) and shorten from 30 to 22, the lower from (36, 240) to (108, 210) and from 32
        // to 24. The body covers their roots, so they seem to grow out of the jaws.
        float t = float(i) / 4.f;
        Vec2 top{44 + t * 64, 154 + t * 36};
        c.fill(
            Path::polygon({{top.x - 6, top.y - 4}, {top.x + 6, top.y + 2}, {top.x + 2, top.y + 30 - t * 8}}),
            Color::hex(0xf6f2e8));
        Vec2 bottom{36 + t * 72, 240 - t * 30};
        c.fill(Path::polygon({{bottom.x - 6, bottom.y + 4},
                              {bottom.x + 6, bottom.y - 2},
                              {bottom.x + 1, bottom.y - 32 + t * 8}}),
               Color::hex(0xf6f2e8));
    }
    Path b;
    // Not a plain oval: from the chin at (24, 252) the line runs in to (124, 200) and out again to
    // (36, 146), which leaves the mouth open at the front. The clip follows this too, so no
    // marking or shading falls on the teeth.
    b.moveTo({46, 112})
        .cubicTo({90, 60}, {200, 40}, {290, 60})
        .cubicTo({370, 80}, {412, 140}, {412, 182})
        .cubicTo({412, 232}, {362, 282}, {270, 292})
        .cubicTo({180, 302}, {80, 292}, {24, 252})
        .cubicTo({50, 236}, {92, 216}, {124, 200})
        .cubicTo({100, 176}, {70, 156}, {36, 146})
        .cubicTo({36, 134}, {40, 122}, {46, 112})
        .close();
    body(c, b, 44, 300, s, [&] {
        const Vec2 bumps[] = {{180, 80},  {240, 100}, {300, 90},  {340, 140}, {210, 150}, {280, 160},
                              {360, 200}, {230, 220}, {300, 240}, {160, 250}, {140, 116}, {380, 160}};
        int i = 0;
        for (Vec2 p : bumps) {
            // The bumps take the radii 8, 12 and 16 in turn, so their sizes depend on their order
            // in the list.
            float r = 8 + float(i % 3) * 4;
            c.fill(Path::circle(p, r), withAlpha(Color::hex(0x2e1636), 0.35f));
            c.fill(Path::circle(p + Vec2{-r * 0.25f, -r * 0.3f}, r * 0.45f), Color{1, 0.9f, 1, 0.18f});
            ++i;
        }
    });
    // Upper teeth drawn over the lip line too, so the grin shows.
    for (int i = 0; i < 4; ++i) {
        // The half step puts these four at t = 0.125, 0.375, 0.625 and 0.875, between the five
        // longer teeth behind the lip and clear of both ends of the mouth.
        float t = (float(i) + 0.5f) / 4.f;
        Vec2 top{42 + t * 70, 150 + t * 42};
        c.fill(Path::polygon({{top.x - 5, top.y - 2}, {top.x + 5, top.y + 2}, {top.x + 1, top.y + 18}}),
               Color::hex(0xfffdf4));
    }
    Path pectoral;
    pectoral.moveTo({250, 214})
        .cubicTo({270, 250}, {306, 262}, {330, 250})
        .cubicTo({318, 226}, {292, 210}, {258, 204});
    pectoral.close();
    fin(c, pectoral, {254, 210}, {326, 250}, Color::hex(0xb07fae), finOut, s.ink, 0, 45, 6);
    // The lure on its rod, glowing ahead of the mouth.
    Path rod;
    rod.moveTo({132, 70}).cubicTo({120, 20}, {70, 6}, {46, 34});
    // The ink is laid down 9 wide and the rod's colour 4 wide over it, which leaves an outline of
    // 2.5 on either side of an open line. The rod starts at (132, 70), on the forehead, and so has
    // to come after the body.
    c.strokePath(rod, Paint::solid(s.ink), {9, LineJoin::Round, LineCap::Round});
    c.strokePath(rod, Paint::solid(Color::hex(0x9a7aa0)), {4, LineJoin::Round, LineCap::Round});
    glow(c, {42, 44}, 44, withAlpha(lure, 0.7f));
    // The gradient is centred 4 pixels up and to the left of the bulb's own middle, which makes it
    // look round and lit from there.
    c.fillPath(Path::circle({42, 44}, 14), Paint::radial({38, 40}, 16, Color::hex(0xffffff), lure));
    c.stroke(Path::circle({42, 44}, 14), Color::hex(0x6a8a20), 3);
    eye(c, {150, 108}, 19, {-0.4f, 0.1f}, s.ink, Color::hex(0xc8b04a));
}

void gulperEel(Canvas& c) {
    const Skin s{Color::hex(0x2a2652), Color::hex(0x4a4488), Color::hex(0x8a82c4), Color::hex(0x1c1838)};
    const Color tip = Color::hex(0xff5fa2);
    // The body: a tapering band along an S-curve from the head to the tail tip.
    auto centre = [](float t) {
        // The four points of a cubic curve. It starts at p0 behind the head and ends at p3, the
        // tail tip; p1 above and p2 below only pull it into its S. Halfway, at t = 0.5, it passes
        // (325, 178). The tail's light is placed with centre(1), so it follows if p3 is moved.
        Vec2 p0{176, 176}, p1{300, 70}, p2{350, 300}, p3{474, 140};
        float u = 1 - t;
        return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
    };
    // The two edges of the band, filled in step: entry i of each belongs to the same place on the
    // curve, 49 in all. The cross marks further down rely on this pairing.
    std::vector<Vec2> left, right;
    const int n = 48;
    for (int i = 0; i <= n; ++i) {
        float t = float(i) / float(n);
        // q is the direction of the curve, taken from two points just before and after t. At the
        // ends the clamp makes it one-sided (0 to 0.01 at the head), so the sample never leaves
        // the curve.
        Vec2 p = centre(t), q = centre(std::min(1.f, t + 0.01f)) - centre(std::max(0.f, t - 0.01f));
        Vec2 normal = Vec2{-q.y, q.x}.normalized();
        // Half the body's width: 40.5 at the head, about 18.7 halfway and 2.5 at the tip. The
        // added 2.5 keeps the tip from closing to nothing, so there is still something for the
        // outline to go round.
        float w = 38 * (1 - t) * (1 - t * 0.3f) + 2.5f;
        left.push_back(p + normal * w);
        right.push_back(p - normal * w);
    }
    std::vector<Vec2> outline = left;
    // Back along the other edge from tail to head, so that the points go once round the band.
    // Added in the same direction as the first edge, they would make a shape that crosses itself.
    // The index has to be signed, as the loop ends by going below 0.
    for (int i = n; i >= 0; --i) outline.push_back(right[std::size_t(i)]);
    Path band = poly(outline);
    // The tail's light.
    glow(c, centre(1), 34, withAlpha(tip, 0.7f));

    // The huge hinged jaw, open, with its dark pouch.
    Path pouch;
    pouch.moveTo({24, 90})
        .cubicTo({20, 170}, {50, 270}, {110, 296})
        .cubicTo({160, 300}, {196, 250}, {210, 196});
    pouch.cubicTo({160, 170}, {90, 120}, {24, 90}).close();
    c.fillPath(pouch, vertical(90, 300, {Color::hex(0x5a4a8a), Color::hex(0x3a2e66)}));
    Path mouth;
    mouth.moveTo({30, 98})
        .cubicTo({34, 170}, {66, 252}, {112, 276})
        .cubicTo({150, 278}, {180, 240}, {194, 200});
    mouth.cubicTo({150, 176}, {90, 130}, {30, 98}).close();
    c.fillPath(mouth, Paint::radial({150, 210}, 150, Color::hex(0x1a0a22), Color::hex(0x6a2458)));
    // Waits until the mouth is filled, so the dark inside can't cover the inner half of the
    // pouch's outline.
    c.stroke(pouch, s.ink, kInk);
    Path lip;
    // The same curve as the mouth's lower edge, left open so that the pale line isn't drawn along
    // the top, where the jaw joins the head. Change the two together.
    lip.moveTo({30, 98})
        .cubicTo({34, 170}, {66, 252}, {112, 276})
        .cubicTo({150, 278}, {180, 240}, {194, 200});
    c.stroke(lip, withAlpha(Color::hex(0x9a90d8), 0.8f), 4);

    // The band is painted over the back of the pouch, which joins the jaw to the body. It doesn't
    // go through body(), whose level sheen would cut across the bends; a shine that follows the
    // curve takes its place.
    c.fillPath(band, vertical(60, 300, {s.back, s.side, s.belly}));
    c.save();
    c.clipPath(band);
    // Faint bands across the body at every fourth point, 4 to 44, each drawn from one edge to the
    // other. The two ends of the body get none.
    for (int i = 4; i < n; i += 4) {
        Path mark;
        mark.moveTo(left[std::size_t(i)]).lineTo(right[std::size_t(i)]);
        c.stroke(mark, Color{1, 1, 1, 0.08f}, 4);
    }
    std::vector<Vec2> ridge;
    for (int i = 2; i <= n; ++i)
        ridge.push_back(left[std::size_t(i)] * 0.75f + centre(float(i) / float(n)) * 0.25f);
    Path shine;
    shine.moveTo(ridge.front());
    for (Vec2 p : ridge) shine.lineTo(p);
    c.strokePath(shine, Paint::solid(Color{1, 1, 1, 0.25f}), {6, LineJoin::Round, LineCap::Round});
    c.restore();
    c.stroke(band, s.ink, kInk);

    // The small head with the upper jaw reaching forward.
    Path head;
    // Drawn late because it has to cover the blunt start of the band, about 80 pixels across, and
    // the upper rim of the pouch.
    head.moveTo({20, 84})
        .cubicTo({80, 70}, {150, 96}, {200, 140})
        .cubicTo({216, 156}, {220, 190}, {206, 204})
        .cubicTo({180, 180}, {110, 130}, {24, 100})
        .cubicTo({14, 96}, {12, 88}, {20, 84})
        .close();
    c.fillPath(head, vertical(70, 204, {s.side, s.back}));
    gloss(c, head, Path::ellipse({110, 100}, {60, 10}), 0.4f, 6);
    c.stroke(head, s.ink, kInk);
    // The bright core of the tail's light goes over the finished outline, while its glow was
    // painted before the band and shines out from behind it.
    c.fill(Path::circle(centre(1), 9), lighter(tip, 0.4f));
    c.stroke(Path::circle(centre(1), 9), darker(tip, 0.4f), 2.5f);
    eye(c, {56, 90}, 15, {-0.4f, 0}, s.ink, Color::hex(0x8a82c4));
}

// The window's icon: the clownfish in a rounded square of sea.
void appIcon(Canvas& c) {
    // Here the coordinates are those of the icon, 256 pixels square. The tile leaves 8 pixels free
    // all round, of which its outline takes 3.
    Path tile = Path::roundedRect({8, 8, 240, 240}, 52);
    c.fillPath(tile, vertical(8, 248, {Color::hex(0x6fdcf0), Color::hex(0x1f8fcf), Color::hex(0x0f5a9a)}));
    c.save();
    c.clipPath(tile);
    glow(c, {128, 20}, 160, Color::hex(0xffffff, 0.45f));
    // The move comes before the scale, so its numbers are icon pixels. At 0.46 the fish's picture
    // measures about 236 by 147 and covers x = 10 to 246 and y = 64 to 211, just about centred
    // from side to side. The clip trims whatever meets the tile's rounded corners.
    c.translate({10, 64});
    c.scale(0.46f);
    clownfish(c);
    // Takes away the clip and the scale together, so the outline below is drawn at full width and
    // in the icon's own coordinates.
    c.restore();
    c.stroke(tile, Color::hex(0x0a3a66), 6);
}

}  // namespace

void registerFishArt() {
    using Draw = void (*)(Canvas&);
    // The place in this table is the fish's number: the minnow is fish 1 and the gulper eel fish
    // 12. The scenes ask for the pictures by number, and each group of four belongs to one stage,
    // so a change of order would put the wrong fish on show. An entry left out would still compile
    // and leave a null pointer at the end.
    static constexpr Draw kFish[12] = {minnow,    clownfish, parrotfish,  grouper,     sardine,    mackerel,
                                       barracuda, tuna,      lanternfish, hatchetfish, anglerfish, gulperEel};
    // Makes the names "fish1" to "fish12", which the aquarium builds in the same way when it looks
    // up a picture. The numbers start at 1 and the table at 0, hence the n - 1.
    for (int n = 1; n <= 12; ++n) registerPicture("fish" + std::to_string(n), kW, kH, kFish[n - 1]);
    registerPicture("app.icon", 256, 256, appIcon);
}

}  // namespace fb
