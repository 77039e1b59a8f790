/*
 * Paints the sea creatures, vehicles, props and small effects as vector pictures and registers
 * each under a name. registerSeaLifeArt is the way in: it gives add a name, a world size, a design
 * box and a painter, and add wraps them in a callback that scales the canvas, picks an outline
 * width and runs the painter. Fish from the kinds table go through addFish, whose recipe function
 * builds a FishLook for drawFish; the shark and whale build theirs in larger boxes, and the rest
 * draw straight onto the Kit. Recipes pair with kinds by row, so both tables must keep one order.
 */
#include "art/sealife_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

#include "art/art_kit.h"
#include "art/fish_look.h"
#include "platform/render/art.h"
#include "sealife/kinds.h"
namespace fb {

namespace {

// Picture pixels per world unit: about what the reef's camera shows on a 720-pixel screen.
constexpr float kPixelsPerUnit = 40;

using namespace art;

// ---------------------------------------------------------------- the reef

FishLook yellowFish() {
    // The fish recipes that addFish runs share its design box, 200 units wide and 110 high with y
    // pointing down, and put the nose at the right. A recipe only fills in a description; facing
    // left is handled by the mirroring in add, so no recipe needs a second version for it.
    FishLook f;
    f.body = {60, 194, 56, 38, 36, 11, 6, 0.85f, 0.8f, 0.45f, 0.5f};
    f.back = Color::hex(0xffa000), f.side = Color::hex(0xffd21a), f.belly = Color::hex(0xfff4a8),
    f.ink = Color::hex(0x9a4a00);
    f.fin = Color::hex(0xff9500), f.finTip = Color::hex(0xffdc6a);
    f.tail = Tail::Round, f.tailLength = 52, f.tailSpread = 30;
    f.dorsal = {Fin::Round, 0.35f, 0.78f, 12};
    f.anal = {Fin::Round, 0.3f, 0.55f, 9};
    f.eyeAt = {156, 47}, f.eyeR = 17;
    f.pecLength = 22, f.pecWidth = 9;
    // The drawing hooks are stored in the look and run after this function has returned, so a hook
    // must not hold a reference to a local of its recipe. This one captures nothing and works only
    // from its arguments.
    f.pattern = [](Kit& k, const Body&) {
        k.soft(Path::ellipse({104, 62}, {20, 16}), Color::hex(0xff8a00, 0.35f), 8);
    };
    return f;
}

FishLook gramma() {
    FishLook f;
    f.body = {54, 194, 56, 38, 36, 10, 4, 0.65f, 0.6f, 0.45f, 0.5f};
    f.back = Color::hex(0x9b1fc0), f.side = Color::hex(0xcf55ee), f.belly = Color::hex(0xf2b6ff),
    f.ink = Color::hex(0x4e0c63);
    f.fin = Color::hex(0xffb000), f.finTip = Color::hex(0xffe680);
    f.tail = Tail::Fork, f.tailLength = 46, f.tailSpread = 42;
    f.dorsal = {Fin::Round, 0.3f, 0.85f, 13, 0.4f};
    f.anal = {Fin::Round, 0.2f, 0.5f, 10};
    f.eyeAt = {162, 48}, f.eyeR = 15;
    f.pattern = [](Kit& k, const Body&) {
        // The gold covers the tail half and fades toward the head. The fade runs from x = 92 to x
        // = 120, and the extra stop at 0.4, which is x = 103.2, holds it at 90 percent before it
        // drops away. The rectangle ends at x = 124, past the point where the gold has vanished,
        // so its right edge doesn't show.
        Paint gold = horizontal(92, 120, {Color::hex(0xffc000), Color::hex(0xffc000, 0)});
        gold.stop(0.4f, Color::hex(0xffd23a, 0.9f));
        k.fill(Path::rect({0, 0, 124, 110}), gold);
        k.line(Path::polyline({{182, 38}, {150, 50}}), Color::hex(0x3a0a4a, 0.45f), 3.5f);
    };
    return f;
}

FishLook blueTang() {
    FishLook f;
    f.body = {50, 190, 56, 38, 36, 9, 2, 0.7f, 0.7f, 0.45f, 0.45f};
    f.back = Color::hex(0x1143b4), f.side = Color::hex(0x2f7ff0), f.belly = Color::hex(0x86c2ff),
    f.ink = Color::hex(0x0a2160);
    f.fin = Color::hex(0x1c56cc), f.finTip = Color::hex(0x102a70);
    // The tail gets colours of its own here so that it can be yellow while the other fins stay
    // blue from fin and finTip.
    f.tailFin = Color::hex(0xffc400), f.tailTip = Color::hex(0xffea70);
    f.tail = Tail::Fan, f.tailLength = 44, f.tailSpread = 30;
    f.dorsal = {Fin::Round, 0.1f, 0.85f, 11, 0.3f};
    f.anal = {Fin::Round, 0.1f, 0.7f, 10, 0.3f};
    f.eyeAt = {160, 46}, f.eyeR = 12;
    f.pattern = [](Kit& k, const Body&) {
        // The dark palette mark sweeping from the eye to the tail.
        Path m;
        // The outline leaves the eye end at (170, 42), runs along the back to (56, 46) by the
        // tail, then returns lower down through (118, 66). It must end where it began, or close
        // would add a straight edge across the face.
        m.moveTo({170, 42}).cubicTo({140, 14}, {92, 18}, {56, 46});
        m.cubicTo({76, 44}, {90, 58}, {118, 66}).cubicTo({104, 52}, {126, 36}, {170, 42}).close();
        k.fill(m, Color::hex(0x0a1540));
    };
    f.front = [](Kit& k, const Body&) {
        Path spine = Path::polygon({{54, 55}, {68, 51}, {70, 57}});
        k.fill(spine, Color::hex(0xffd21a));
    };
    return f;
}

FishLook butterflyfish() {
    FishLook f;
    f.body = {62, 196, 56, 40, 38, 10, 0, 0.18f, 0.2f, 0.45f, 0.45f};
    f.back = Color::hex(0xfff0b8), f.side = Color::hex(0xffffff), f.belly = Color::hex(0xfff5dc),
    f.ink = Color::hex(0x6e4200);
    f.fin = Color::hex(0xffc21a), f.finTip = Color::hex(0xffe680);
    f.tail = Tail::Fan, f.tailLength = 40, f.tailSpread = 28;
    f.dorsal = {Fin::Round, 0.02f, 0.72f, 17, 0.9f};
    f.anal = {Fin::Round, 0.02f, 0.5f, 15, 0.9f};
    f.eyeAt = {168, 50}, f.eyeR = 8;
    // The ready-made mouth is turned off because the front hook draws a small one of its own,
    // placed from the nose point so that it follows the body if its shape is changed.
    f.mouth = Mouth::None;
    f.pattern = [](Kit& k, const Body&) {
        Paint gold = horizontal(82, 128, {Color::hex(0xffc21a), Color::hex(0xffc21a, 0)});
        k.fill(Path::rect({0, 0, 132, 110}), gold);
        // Seven chevrons, 14 units apart, start at x = 70 to x = 154 and point toward the head,
        // their tips 22 units further on. They go on top of the gold and under the black band,
        // which hides the ones that reach the face.
        for (int i = 0; i < 7; ++i) {
            float x = 70 + 14.f * float(i);
            k.line(Path::polyline({{x, 10}, {x + 22, 58}, {x, 106}}), Color::hex(0xe8a000, 0.55f), 2.2f);
        }
        // The black band through the eye.
        Path band;
        // The band leans forward by 4 units from top to bottom. At the eye's height, y = 50, it
        // covers about x = 162 to x = 178, so the eye centre at x = 168 lies inside it; if eyeAt
        // moves, the band has to move too.
        band.moveTo({160, 0}).lineTo({176, 0}).lineTo({180, 110}).lineTo({164, 110}).close();
        k.fill(band, Color::hex(0x1c1c28));
    };
    f.front = [](Kit& k, const Body& b) {
        Vec2 n = b.nose();
        k.line(Path::polyline({n + Vec2{-1, 0}, n + Vec2{-8, 2}}), Color::hex(0x6e4200), k.ink * 0.7f);
    };
    return f;
}

FishLook parrotfish() {
    FishLook f;
    f.body = {50, 192, 56, 36, 34, 10, 8, 0.85f, 0.7f, 0.3f, 0.35f};
    f.back = Color::hex(0x0a8f74), f.side = Color::hex(0x22cfaa), f.belly = Color::hex(0xa4f5dc),
    f.ink = Color::hex(0x064a3e);
    f.fin = Color::hex(0xff4a9c), f.finTip = Color::hex(0xffb0d6);
    f.tail = Tail::Lunate, f.tailLength = 46, f.tailSpread = 46;
    f.dorsal = {Fin::Round, 0.1f, 0.85f, 11, 0.2f};
    f.anal = {Fin::Round, 0.12f, 0.55f, 9, 0.3f};
    f.eyeAt = {158, 44}, f.eyeR = 10;
    f.mouth = Mouth::Beak;
    f.pattern = [](Kit& k, const Body&) {
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 9; ++col) {
                // Odd rows shift by 7, half the column step of 14, so the scales interlock like
                // bricks. For row 1 and column 0 this gives x = 71 and y = 36, and the arc runs
                // from (76, 30) to (76, 42), bulging back to x = 72.
                float x = 64 + 14.f * float(col) + (row % 2 ? 7.f : 0.f), y = 24 + 12.f * float(row);
                Path s;
                s.moveTo({x + 5, y - 6}).quadTo({x - 3, y}, {x + 5, y + 6});
                k.line(s, Color::hex(0xff6ab8, 0.5f), 2);
            }
        // Pink face markings.
        k.line(Path::polyline({{186, 58}, {166, 50}, {150, 38}}), Color::hex(0xff5aa8, 0.9f), 4);
        k.line(Path::polyline({{184, 70}, {150, 62}}), Color::hex(0xff5aa8, 0.8f), 3.5f);
    };
    return f;
}

FishLook lionfish() {
    FishLook f;
    f.body = {56, 190, 62, 28, 28, 9, 6, 0.6f, 0.6f, 0.35f, 0.4f};
    f.back = Color::hex(0x8e1616), f.side = Color::hex(0xd23a26), f.belly = Color::hex(0xffd6c0),
    f.ink = Color::hex(0x4e0a0a);
    f.fin = Color::hex(0xe85a3a, 0.85f), f.finTip = Color::hex(0xffe8da, 0.7f);
    f.tail = Tail::Round, f.tailLength = 52, f.tailSpread = 26;
    f.dorsal = {Fin::Spiky, 0.12f, 0.88f, 24, 0.5f};
    f.anal = {Fin::Round, 0.15f, 0.42f, 12, 0.4f};
    // The plain side fin is switched off because the front hook draws a fan of seven rays in its
    // place.
    f.pectoral = false;
    f.eyeAt = {164, 54}, f.eyeR = 9, f.eye = Eye::Mean;
    f.pattern = [](Kit& k, const Body&) {
        for (int i = 0; i < 10; ++i) {
            float x = 62 + 13.f * float(i);
            Path s;
            s.moveTo({x, 20}).quadTo({x + 8, 62}, {x - 2, 104});
            k.line(s, Color::hex(0xfff0e0, 0.9f), 5.5f);
        }
    };
    f.front = [](Kit& k, const Body&) {
        // The fan of feathery side fins.
        Vec2 base{146, 72};
        for (int i = 0; i < 7; ++i) {
            // Each ray is 6 units longer than the one before and turned 12 degrees further, so the
            // fan goes from 36 units at 102 degrees to 72 units at 174 degrees.
            Vec2 end = polar(base, 36 + 6.f * float(i), 102 + 12.f * float(i));
            Vec2 perp{-(end - base).y, (end - base).x};
            // Normalising makes the bulge the same for short and long rays, and it works because a
            // ray is at least 36 units long, so the vector isn't zero. The control points sit 6
            // units to either side, and a quadratic curve reaches half way to its control point,
            // so a ray is 6 units wide at its middle.
            perp = perp.normalized() * 6.f;
            Path ray;
            ray.moveTo(base)
                .quadTo(lerp(base, end, 0.5f) + perp, end)
                .quadTo(lerp(base, end, 0.5f) - perp, base);
            ray.close();
            k.fill(ray, Paint::linear(base, end, Color::hex(0xf06040, 0.85f), Color::hex(0xfff0e6, 0.75f)));
            k.line(ray, Color::hex(0x6e1010, 0.8f), k.ink * 0.45f);
            for (float t : {0.35f, 0.6f, 0.85f})
                k.fill(Path::circle(lerp(base, end, t), 2.2f), Color::hex(0x8e1616, 0.8f));
        }
        Path frown;
        frown.moveTo({189, 68}).quadTo({184, 64}, {176, 68});
        k.line(frown, Color::hex(0x4e0a0a), k.ink * 0.8f);
    };
    f.mouth = Mouth::None;
    return f;
}

FishLook grouper() {
    FishLook f;
    f.body = {48, 194, 54, 38, 40, 12, 10, 0.55f, 0.6f, 0.4f, 0.45f};
    f.back = Color::hex(0x850d22), f.side = Color::hex(0xd3253d), f.belly = Color::hex(0xff8e7e),
    f.ink = Color::hex(0x420512);
    f.fin = Color::hex(0xd42a42), f.finTip = Color::hex(0xff9a8a);
    f.tail = Tail::Round, f.tailLength = 44, f.tailSpread = 28;
    f.dorsal = {Fin::Spiky, 0.15f, 0.82f, 13, 0.3f};
    f.anal = {Fin::Round, 0.12f, 0.42f, 11, 0.3f};
    f.eyeAt = {160, 36}, f.eyeR = 9, f.eye = Eye::Mean, f.eyeWhite = Color::hex(0xffe36a);
    f.mouth = Mouth::None;
    f.pecLength = 28, f.pecWidth = 10;
    f.pattern = [](Kit& k, const Body&) {
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 10; ++col) {
                // The remainders shift the spots off the grid without a random source, so the fish
                // looks the same each time it is drawn. For row 1 and column 2, x is 58 + 26 + 6 +
                // 2 = 92, y is 20 + 13 + 3 = 36 and the radius is 2.6. The dark disc goes down
                // first and is 1.2 units larger, which leaves a rim around the light one.
                float x = 58 + 13.f * float(col) + (row % 2 ? 6.f : 0.f) + float((col * 7 + row * 3) % 5);
                float y = 20 + 13.f * float(row) + float((col * 5 + row) % 4);
                float r = 2.6f + float((col + row) % 3) * 0.6f;
                k.fill(Path::circle({x, y}, r + 1.2f), Color::hex(0x1b3f90, 0.8f));
                k.fill(Path::circle({x, y}, r), Color::hex(0x7fe4ff));
            }
    };
    f.mouth = Mouth::Jaws, f.jaw = {{-34, 6}, {3, -6}, {-2, 22}, 5, 6, Color::hex(0x420512)};
    return f;
}

void drawShark(Kit& k) {
    FishLook f;
    // The shark doesn't fit the box that addFish uses, so it is a painter in its own right. Its
    // coordinates belong to the 250 by 100 box given where it is registered, and the two must be
    // changed together.
    f.body = {70, 246, 56, 24, 22, 7, 2, 0.4f, 0.5f, 0.6f, 0.62f};
    f.back = Color::hex(0x4a6a8c), f.side = Color::hex(0x7c9cbe), f.belly = Color::hex(0xdfe8f0),
    f.ink = Color::hex(0x203246);
    f.fin = Color::hex(0x56789a), f.finTip = Color::hex(0x2a3a4e);
    f.tail = Tail::Shark, f.tailLength = 64, f.tailSpread = 50;
    f.dorsal = {Fin::Swept, 0.45f, 0.66f, 30, 0.55f};
    f.dorsal2 = {Fin::Swept, 0.1f, 0.18f, 9, 0.5f};
    f.anal = {Fin::Swept, 0.12f, 0.22f, 8, 0.5f};
    f.eyeAt = {212, 47}, f.eyeR = 6, f.eye = Eye::Mean;
    f.pecLength = 42, f.pecAngle = 55, f.pecWidth = 11;
    // Mouth and gill are turned off because the front hook draws its own: four gill slits, a
    // curved mouth line and a row of teeth.
    f.mouth = Mouth::None, f.gill = false, f.gloss = 0.35f;
    f.pattern = [](Kit& k, const Body&) {
        // The white belly under a wavy line.
        Path belly;
        // Only the upper edge of this shape is meant to be seen. The lower corners sit at y = 100,
        // the bottom of the shark's design box, so the white takes in everything under the wave.
        belly.moveTo({60, 62})
            .cubicTo({120, 58}, {170, 70}, {250, 56})
            .lineTo({250, 100})
            .lineTo({60, 100})
            .close();
        k.fill(belly, Color::hex(0xf4f8fb));
    };
    f.front = [](Kit& k, const Body&) {
        for (int i = 0; i < 4; ++i) {
            float x = 178 - 7.f * float(i);
            Path g;
            g.moveTo({x, 44}).quadTo({x - 4, 54}, {x, 63});
            k.line(g, Color::hex(0x203246, 0.75f), k.ink * 0.6f);
        }
        Path m;
        m.moveTo({236, 64}).quadTo({222, 72}, {204, 66});
        k.line(m, Color::hex(0x203246), k.ink);
        teeth(k, {207, 67}, {233, 65}, 6, 4.5f, {0, 1}, Color::hex(0x203246));
    };
    drawFish(k, f);
}

// ---------------------------------------------------------------- the open sea

FishLook sardine() {
    FishLook f;
    f.body = {56, 194, 56, 33, 32, 8, 4, 0.65f, 0.6f, 0.6f, 0.6f};
    f.back = Color::hex(0x1b66a2), f.side = Color::hex(0xb6d6ea), f.belly = Color::hex(0xf6fbff),
    f.ink = Color::hex(0x123a5e);
    f.fin = Color::hex(0x94bcd8), f.finTip = Color::hex(0xdcefff);
    f.tail = Tail::Fork, f.tailLength = 48, f.tailSpread = 44;
    f.dorsal = {Fin::Swept, 0.5f, 0.7f, 17, 0.5f};
    f.anal = {Fin::Swept, 0.15f, 0.3f, 7, 0.5f};
    f.eyeAt = {164, 50}, f.eyeR = 16;
    f.pattern = [](Kit& k, const Body&) {
        k.soft(Path::rect({50, 48, 150, 8}), Color::hex(0x7fdcff, 0.55f), 4);
        for (int i = 0; i < 4; ++i)
            k.fill(Path::circle({136 - 16.f * float(i), 42}, 3.6f), Color::hex(0x143e66, 0.85f));
    };
    return f;
}

FishLook mackerel() {
    FishLook f;
    f.body = {54, 194, 56, 32, 32, 7, 4, 0.55f, 0.55f, 0.55f, 0.55f};
    f.back = Color::hex(0x17727e), f.side = Color::hex(0x9ad2dc), f.belly = Color::hex(0xf4ffff),
    f.ink = Color::hex(0x0a3940);
    f.fin = Color::hex(0x3e8e98), f.finTip = Color::hex(0xb8e4ea);
    f.tail = Tail::Fork, f.tailLength = 46, f.tailSpread = 46;
    f.dorsal = {Fin::Swept, 0.5f, 0.7f, 16, 0.5f};
    f.dorsal2 = {Fin::Swept, 0.22f, 0.3f, 8, 0.5f};
    f.anal = {Fin::Swept, 0.2f, 0.3f, 8, 0.5f};
    f.eyeAt = {166, 50}, f.eyeR = 12;
    f.pattern = [](Kit& k, const Body&) {
        for (int i = 0; i < 8; ++i) {
            float x = 62 + 13.f * float(i);
            Path w;
            // Eight wavy bars stand 13 units apart. They end at y = 48, just above the pale band
            // that starts at y = 50 and is drawn after them, so the back is striped and the flank
            // stays plain.
            w.moveTo({x, 14}).cubicTo({x + 9, 24}, {x - 7, 34}, {x + 3, 48});
            k.line(w, Color::hex(0x06262c, 0.85f), 3.2f);
        }
        k.soft(Path::rect({50, 50, 150, 6}), Color::hex(0xe8fbff, 0.6f), 3);
    };
    f.finlets = {3, 0.05f, 0.06f, 6, Color::hex(0x3e8e98)};
    return f;
}

FishLook flyingFish() {
    FishLook f;
    f.body = {56, 194, 66, 26, 26, 7, 3, 0.6f, 0.6f, 0.4f, 0.4f};
    f.back = Color::hex(0x184a98), f.side = Color::hex(0x8ab4e6), f.belly = Color::hex(0xeef6ff),
    f.ink = Color::hex(0x0e2a5a);
    f.fin = Color::hex(0x4a90e0), f.finTip = Color::hex(0xaed6ff);
    f.tail = Tail::Fork, f.tailLength = 46, f.tailSpread = 38;
    f.dorsal = {Fin::Swept, 0.2f, 0.35f, 9, 0.5f};
    f.anal = {Fin::Swept, 0.18f, 0.3f, 7, 0.5f};
    f.pectoral = false;
    f.eyeAt = {172, 60}, f.eyeR = 12;
    auto wing = [](Kit& k, Vec2 base, float lift, float alpha) {
        // A long see-through wing swept back and up, with its rays.
        Vec2 tip = base + Vec2{-70, -52 * lift}, trail = base + Vec2{-52, 4};
        Path w;
        w.moveTo(base).cubicTo(base + Vec2{-14, -30 * lift}, tip + Vec2{30, -4}, tip);
        w.cubicTo(tip + Vec2{2, 20}, trail + Vec2{-6, -14}, trail).quadTo(base + Vec2{-20, 8}, base).close();
        k.fill(w, Paint::linear(base, tip, Color::hex(0x2f78d8, alpha), Color::hex(0xc8ecff, alpha * 0.75f)));
        for (int i = 1; i <= 5; ++i) {
            float t = float(i) / 6;
            // This repeats the control points of the wing's trailing edge, so each ray ends
            // exactly on that edge. If the curve in the outline is changed, this call must change
            // with it or the rays will stop short or stick out.
            Vec2 edge = bezier(tip, tip + Vec2{2, 20}, trail + Vec2{-6, -14}, trail, t);
            k.line(Path::polyline({base, edge}), Color::hex(0x0e2a5a, 0.35f * alpha), k.ink * 0.4f);
        }
        k.line(w, Color::hex(0x0e2a5a, alpha), k.ink * 0.7f);
    };
    // The hooks take a copy of the wing function because the local one is gone once the look has
    // been returned. The far wing is fainter, at 0.65 against 0.9 for the near one, and sits a
    // little higher and further forward.
    f.behind = [wing](Kit& k, const Body&) { wing(k, {166, 60}, 1.0f, 0.65f); };
    f.front = [wing](Kit& k, const Body&) { wing(k, {160, 72}, 0.75f, 0.9f); };
    return f;
}

FishLook moonfish() {
    FishLook f;
    f.body = {62, 190, 56, 42, 42, 8, 0, 0.75f, 0.75f, 0.5f, 0.5f};
    f.back = Color::hex(0x3d5f96), f.side = Color::hex(0xc8d6ec), f.belly = Color::hex(0xf8f4ff),
    f.ink = Color::hex(0x26385a);
    f.fin = Color::hex(0x7f9cc8), f.finTip = Color::hex(0xe4ecff);
    f.tail = Tail::Fork, f.tailLength = 56, f.tailSpread = 30;
    f.dorsal = {Fin::Swept, 0.5f, 0.72f, 9, 2.6f};
    f.anal = {Fin::Swept, 0.48f, 0.68f, 8, 2.4f};
    f.eyeAt = {164, 50}, f.eyeR = 11;
    f.pattern = [](Kit& k, const Body&) {
        // Two tinted patches give the silver flank its sheen, pink low down and pale blue above.
        // They meet at about y = 54 to y = 58, where the blue goes over the pink, and both are
        // less than half opaque, so the side colour still shows.
        k.soft(Path::ellipse({112, 70}, {34, 16}), Color::hex(0xffb8e8, 0.45f), 12);
        k.soft(Path::ellipse({100, 46}, {30, 12}), Color::hex(0x9ff0ff, 0.45f), 12);
    };
    return f;
}

FishLook tuna() {
    FishLook f;
    f.body = {52, 194, 54, 34, 32, 6, 4, 0.55f, 0.55f, 0.45f, 0.5f};
    f.back = Color::hex(0x0d2a5e), f.side = Color::hex(0x6888b4), f.belly = Color::hex(0xf0f4fa),
    f.ink = Color::hex(0x081a3a);
    f.fin = Color::hex(0x21417e), f.finTip = Color::hex(0x4a6aa8);
    f.tail = Tail::Lunate, f.tailLength = 50, f.tailSpread = 44;
    f.dorsal = {Fin::Swept, 0.5f, 0.68f, 16, 0.4f};
    f.dorsal2 = {Fin::Swept, 0.3f, 0.38f, 12, 0.9f};
    f.anal = {Fin::Swept, 0.28f, 0.36f, 11, 0.9f};
    f.eyeAt = {166, 46}, f.eyeR = 9, f.eye = Eye::Mean;
    f.pecLength = 34, f.pecAngle = 20, f.pecWidth = 7;
    f.pattern = [](Kit& k, const Body&) {
        Path gold;
        // The gold stripe is 4 units thick at the tail end, from y = 52 to y = 56 at x = 60, and
        // narrows to a single point at (176, 46), since both long curves meet there.
        gold.moveTo({60, 52})
            .cubicTo({100, 40}, {150, 40}, {176, 46})
            .cubicTo({150, 48}, {100, 50}, {60, 56})
            .close();
        k.soft(gold, Color::hex(0xffd23a, 0.8f), 2);
        for (int i = 0; i < 7; ++i)
            k.line(Path::polyline({{70 + 14.f * float(i), 70}, {66 + 14.f * float(i), 84}}),
                   Color::hex(0xb8c8dc, 0.7f), 2.5f);
    };
    f.finlets = {4, 0.04f, 0.06f, 7, Color::hex(0xffd21a)};
    return f;
}

FishLook swordfish() {
    FishLook f;
    f.body = {58, 174, 64, 28, 26, 5, 3, 0.6f, 0.6f, 0.6f, 0.62f};
    f.back = Color::hex(0x142c86), f.side = Color::hex(0x4c7cd0), f.belly = Color::hex(0xeef4ff),
    f.ink = Color::hex(0x0a1846);
    f.fin = Color::hex(0x2447b0), f.finTip = Color::hex(0x6a98ff);
    f.tail = Tail::Lunate, f.tailLength = 46, f.tailSpread = 42;
    f.dorsal = {Fin::Swept, 0.62f, 0.84f, 30, 0.55f};
    f.anal = {Fin::Swept, 0.25f, 0.4f, 12, 0.8f};
    f.eyeAt = {158, 56}, f.eyeR = 8, f.eye = Eye::Mean;
    f.pecLength = 30, f.pecAngle = 30, f.pecWidth = 7;
    f.mouth = Mouth::None;
    f.pattern = [](Kit& k, const Body&) {
        for (int i = 0; i < 7; ++i) {
            float x = 64 + 13.f * float(i);
            k.line(Path::polyline({{x, 34}, {x - 2, 74}}), Color::hex(0x9fd8ff, 0.5f), 3.5f);
        }
    };
    f.front = [](Kit& k, const Body& b) {
        Vec2 n = b.nose();
        // The bill starts 10 units behind the nose, so there is no gap where it joins the head.
        // Its tip is fixed at x = 199, one unit inside the 200-unit box, so moving the nose
        // changes the bill's length and not where it ends.
        Path bill = Path::polygon({n + Vec2{-10, -5}, {199, n.y - 3}, n + Vec2{-10, 3}});
        k.shape(bill, vertical(n.y - 5, n.y + 3, {Color::hex(0x3a56a8), Color::hex(0x152a6a)}),
                Color::hex(0x0a1846), k.ink * 0.7f);
        Path m;
        m.moveTo(n + Vec2{-4, 2}).quadTo(n + Vec2{-10, 6}, n + Vec2{-20, 5});
        k.line(m, Color::hex(0x0a1846), k.ink * 0.7f);
    };
    return f;
}

FishLook greatPredator() {
    FishLook f;
    f.body = {50, 194, 54, 34, 38, 10, 12, 0.45f, 0.55f, 0.45f, 0.5f};
    f.back = Color::hex(0x0b1730), f.side = Color::hex(0x2a4770), f.belly = Color::hex(0x9ab2c8),
    f.ink = Color::hex(0x050c1a);
    f.fin = Color::hex(0x1a2d4e), f.finTip = Color::hex(0x0a1428);
    f.glow = Color::hex(0x7fd8ff);
    f.tail = Tail::Lunate, f.tailLength = 46, f.tailSpread = 48;
    f.dorsal = {Fin::Swept, 0.4f, 0.68f, 20, 0.5f};
    f.anal = {Fin::Swept, 0.2f, 0.34f, 10, 0.6f};
    f.eyeAt = {158, 36}, f.eyeR = 8, f.eye = Eye::Glow;
    f.pecLength = 30, f.pecWidth = 9;
    f.mouth = Mouth::None, f.gloss = 0.25f;
    f.pattern = [](Kit& k, const Body&) {
        // Old scars.
        k.line(Path::polyline({{96, 34}, {112, 46}}), Color::hex(0xbcd4e6, 0.5f), 2.5f);
        k.line(Path::polyline({{104, 30}, {118, 42}}), Color::hex(0xbcd4e6, 0.45f), 2.5f);
        k.line(Path::polyline({{128, 62}, {140, 72}}), Color::hex(0xbcd4e6, 0.4f), 2.5f);
    };
    f.mouth = Mouth::Jaws, f.jaw = {{-44, -2}, {3, -10}, {0, 24}, 7, 8, Color::hex(0x050c1a)};
    f.front = [](Kit& k, const Body&) {
        // A heavy brow sloping down toward the nose gives the scowl. Above the eye centre, at x =
        // 158, it passes y = 31.6, which is across the upper part of an eye of radius 8 centred on
        // y = 36, so it has to move with eyeAt.
        k.line(Path::polyline({{140, 26}, {172, 36}}), Color::hex(0x050c1a), k.ink * 1.4f);
    };
    return f;
}

void drawWhale(Kit& k) {
    FishLook f;
    f.body = {92, 396, 70, 52, 58, 10, 10, 0.92f, 0.75f, 0.45f, 0.55f};
    f.back = Color::hex(0x2c5a92), f.side = Color::hex(0x5a8cc4), f.belly = Color::hex(0xcde4f4),
    f.ink = Color::hex(0x15304e);
    f.fin = Color::hex(0x3a6aa2), f.finTip = Color::hex(0x244a7a);
    // No ready-made tail is used, since the behind hook draws the flukes. The whale's coordinates
    // belong to the 400 by 150 box it is registered with.
    f.tail = Tail::None;
    f.dorsal = {Fin::Swept, 0.2f, 0.3f, 12, 0.8f};
    f.eyeAt = {326, 88}, f.eyeR = 8;
    f.pecLength = 70, f.pecAngle = 40, f.pecWidth = 16;
    f.mouth = Mouth::None, f.gill = false, f.gloss = 0.35f;
    f.pattern = [](Kit& k, const Body&) {
        // Throat grooves.
        for (int i = 0; i < 6; ++i) {
            // Each groove lies 6 units below the last, starts 4 units further back and ends 10
            // units sooner. The first runs from x = 386 to x = 220 and the sixth from x = 366 to x
            // = 270, so the set tapers along the throat.
            float y = 102 + 6.f * float(i);
            Path g;
            g.moveTo({386 - 4.f * float(i), y - 8}).quadTo({320, y + 6}, {220 + 10.f * float(i), y + 4});
            k.line(g, Color::hex(0x6f92b4, 0.9f), 2.6f);
        }
        for (Vec2 p : {Vec2{250, 40}, Vec2{280, 30}, Vec2{212, 36}, Vec2{300, 44}, Vec2{172, 48}})
            k.fill(Path::ellipse(p, {5, 3}), Color::hex(0xbcd6ec, 0.5f));
    };
    f.behind = [](Kit& k, const Body& b) {
        // The flukes: a broad crescent on a narrow stock.
        const float y = b.cy;
        // Heights are measured from the body's centre line, so the flukes stay level with the body
        // if it is moved up or down. The lower half repeats the upper offsets of 10, 14, 40 and 64
        // with the sign turned, and both must be edited alike to keep the tail even.
        Path t;
        t.moveTo({104, y - 10}).cubicTo({70, y - 14}, {40, y - 40}, {6, y - 64});
        t.cubicTo({22, y - 40}, {30, y - 14}, {44, y});
        t.cubicTo({30, y + 14}, {22, y + 40}, {6, y + 64});
        t.cubicTo({40, y + 40}, {70, y + 14}, {104, y + 10}).close();
        k.shape(t, horizontal(104, 6, {Color::hex(0x3a6aa2), Color::hex(0x24487a)}), Color::hex(0x15304e),
                k.ink);
        k.line(Path::polyline({{100, y}, {50, y}}), Color::hex(0x15304e, 0.4f), k.ink * 0.6f);
    };
    f.front = [](Kit& k, const Body&) {
        Path m;
        m.moveTo({394, 88}).quadTo({350, 100}, {300, 96});
        k.line(m, Color::hex(0x15304e), k.ink);
        k.fill(Path::ellipse({334, 104}, {10, 5}), Color::hex(0xff9ab0, 0.35f));
    };
    drawFish(k, f);
}

void drawSubmarine(Kit& k) {
    // The parts are painted from back to front, and the hull goes on after the shaft, rear fins
    // and tower because it hides where they join. The tower reaches down to y = 48 while the hull
    // begins at y = 32, so its lower 16 units are covered.
    const Color ink = Color::hex(0x6e4000);
    const Color hullTop = Color::hex(0xffe066), hullMid = Color::hex(0xffc21a),
                hullLow = Color::hex(0xe08a00);
    // The propeller and its shaft.
    k.shape(Path::roundedRect({10, 60, 22, 8}, 4),
            vertical(60, 68, {Color::hex(0xc8d0d8), Color::hex(0x7a8694)}), ink, k.ink * 0.7f);
    for (float y : {-1.f, 1.f}) {
        Path blade = Path::ellipse({12, 64 + y * 15}, {6, 14});
        // The gradient runs from the blade's outer end to the hub at y = 64. Multiplying by y,
        // which is -1 or 1, turns it round for the lower blade, so both are light at the tip and
        // dark at the centre.
        k.shape(blade, vertical(64 + y * 28, 64, {Color::hex(0xdde4ea), Color::hex(0x8a96a4)}),
                Color::hex(0x3a4450), k.ink * 0.7f);
    }
    k.shape(Path::circle({14, 64}, 6), Paint::radial({12, 62}, 7, Color::hex(0xffffff), Color::hex(0x9aa6b2)),
            Color::hex(0x3a4450), k.ink * 0.7f);
    // Rear fins.
    for (float y : {-1.f, 1.f}) {
        Path fin = Path::polygon({{34, 64 + y * 14}, {22, 64 + y * 34}, {50, 64 + y * 22}});
        k.shape(fin, Paint::solid(Color::hex(0xe89000)), ink, k.ink * 0.8f);
    }
    // The conning tower with its periscope.
    k.line(Path::polyline({{176, 22}, {176, 5}, {192, 5}}), Color::hex(0x5a6470), 6.5f);
    // The same line is drawn again, 3.5 wide over 6.5, which leaves a dark edge of 1.5 units on
    // each side of the tube.
    k.line(Path::polyline({{176, 22}, {176, 5}, {192, 5}}), Color::hex(0xb8c2cc), 3.5f);
    Path tower = Path::roundedRect({138, 16, 54, 32}, 10);
    k.shape(tower, vertical(16, 48, {hullTop, hullMid}), ink, k.ink);
    k.fill(Path::roundedRect({146, 20, 36, 6}, 3), Color::hex(0xffffff, 0.45f));
    // The hull.
    Path hull = Path::roundedRect({26, 32, 240, 64}, 32);
    Paint paint = vertical(32, 96, {hullTop, hullLow});
    paint.stop(0.45f, hullMid);
    k.fill(hull, paint);
    // The seams run from y = 30 to y = 98, beyond the hull on both sides, and the clip trims them
    // to its edge. The restore must come before the portholes and lamp, or the clip would cut
    // later shapes too. The hull outline waits until after it, since half of the stroke lies
    // outside the hull.
    k.c.save();
    k.c.clipPath(hull);
    k.line(Path::polyline({{60, 30}, {60, 98}}), Color::hex(0xb06a00, 0.6f), 2.5f);
    k.line(Path::polyline({{226, 30}, {226, 98}}), Color::hex(0xb06a00, 0.6f), 2.5f);
    // Ten rivets sit 16 units apart, from x = 74 to x = 218, between the two seams.
    for (float x = 74; x < 220; x += 16) k.fill(Path::circle({x, 88}, 1.8f), Color::hex(0xb06a00, 0.7f));
    k.c.restore();
    k.sheen(hull, {150, 42}, {90, 6}, 0.6f);
    k.line(hull, ink, k.ink);
    // Portholes.
    for (float x : {112.f, 156.f, 200.f}) {
        Vec2 c{x, 62};
        k.shape(Path::circle(c, 12),
                Paint::radial(c - Vec2{3, 3}, 14, Color::hex(0xf4f4f4), Color::hex(0x9aa2aa)), ink,
                k.ink * 0.8f);
        k.fill(Path::circle(c, 8),
               Paint::radial(c - Vec2{2, 2}, 9, Color::hex(0xc8f6ff), Color::hex(0x1f6fa8)));
        k.fill(Path::ellipse(c + Vec2{-3, -3}, {3, 2}), Color::hex(0xffffff, 0.9f));
    }
    // The headlamp in the nose.
    k.soft(Path::circle({262, 64}, 10), Color::hex(0xfff6b0, 0.7f), 6);
    k.shape(Path::circle({258, 64}, 6),
            Paint::radial({257, 63}, 6, Color::hex(0xffffff), Color::hex(0xffe066)), ink, k.ink * 0.6f);
}

// ---------------------------------------------------------------- the deep

FishLook lanternfish() {
    FishLook f;
    f.body = {56, 194, 56, 34, 34, 9, 4, 0.85f, 0.8f, 0.45f, 0.5f};
    f.back = Color::hex(0x111735), f.side = Color::hex(0x28346e), f.belly = Color::hex(0x56629f),
    f.ink = Color::hex(0x86ecff);
    f.fin = Color::hex(0x2a3a78, 0.9f), f.finTip = Color::hex(0x5a78c8, 0.7f);
    f.glow = Color::hex(0x3fd0ff);
    f.tail = Tail::Fork, f.tailLength = 50, f.tailSpread = 44;
    f.dorsal = {Fin::Round, 0.4f, 0.65f, 12, 0.4f};
    f.anal = {Fin::Round, 0.2f, 0.4f, 8, 0.4f};
    f.eyeAt = {158, 48}, f.eyeR = 16;
    f.gloss = 0.2f;
    f.front = [](Kit& k, const Body& b) {
        // The lights are placed from the body's own belly curve, at 0.15 to 0.75 along it, and
        // lifted 6 units to sit inside the edge. They follow the belly if the body shape is
        // changed, while the second row below is at fixed points.
        for (int i = 0; i < 7; ++i)
            glowDot(k, b.belly(0.15f + 0.1f * float(i)) + Vec2{0, -6}, 2.6f, Color::hex(0x5fe8ff));
        for (int i = 0; i < 5; ++i) glowDot(k, {82 + 16.f * float(i), 62}, 2, Color::hex(0x5fe8ff));
        glowDot(k, {184, 40}, 3.4f, Color::hex(0x9ffcff));
    };
    return f;
}

FishLook hatchetfish() {
    FishLook f;
    f.body = {64, 190, 40, 28, 60, 7, -6, 0.65f, 0.15f, 0.5f, 0.78f};
    f.back = Color::hex(0x26265a), f.side = Color::hex(0x8a84c8), f.belly = Color::hex(0xcfc6ff),
    f.ink = Color::hex(0xdaa4ff);
    f.fin = Color::hex(0x4a3e8a, 0.9f), f.finTip = Color::hex(0xb08cff, 0.6f);
    f.glow = Color::hex(0xb26cff);
    f.tail = Tail::Fork, f.tailLength = 56, f.tailSpread = 32;
    f.dorsal = {Fin::Swept, 0.45f, 0.6f, 10, 0.5f};
    f.anal = {Fin::Round, 0.25f, 0.55f, 13, 0.3f};
    f.eyeAt = {162, 30}, f.eyeR = 15;
    f.gill = false, f.gloss = 0.5f;
    f.pattern = [](Kit& k, const Body&) {
        for (int i = 0; i < 6; ++i) {
            float x = 76 + 18.f * float(i);
            k.line(Path::polyline({{x, 30}, {x + 8, 88}}), Color::hex(0xffffff, 0.18f), 3);
        }
    };
    f.front = [](Kit& k, const Body& b) {
        for (int i = 0; i < 8; ++i)
            glowDot(k, b.belly(0.2f + 0.085f * float(i)) + Vec2{0, -4}, 2.6f, Color::hex(0xff6ad8));
    };
    return f;
}

FishLook barreleye() {
    FishLook f;
    f.body = {52, 190, 66, 26, 30, 8, 6, 0.6f, 0.6f, 0.35f, 0.4f};
    f.back = Color::hex(0x131634), f.side = Color::hex(0x262c5c), f.belly = Color::hex(0x48528f),
    f.ink = Color::hex(0x9dffb4);
    f.fin = Color::hex(0x2a5a5a, 0.8f), f.finTip = Color::hex(0x6fe0a0, 0.5f);
    f.glow = Color::hex(0x5fff9a);
    f.tail = Tail::Fan, f.tailLength = 48, f.tailSpread = 34;
    f.dorsal = {Fin::Round, 0.2f, 0.4f, 8, 0.4f};
    f.anal = {Fin::Round, 0.2f, 0.45f, 10, 0.4f};
    f.eyeAt = {178, 64}, f.eyeR = 4;
    f.gill = false, f.gloss = 0.15f;
    f.pecLength = 22;
    f.front = [](Kit& k, const Body&) {
        // The glassy dome over the head, with the two glowing barrel eyes inside.
        Path dome;
        dome.moveTo({112, 50}).cubicTo({112, 2}, {188, -4}, {190, 58}).close();
        // The dome is nearly clear at its middle and greener toward the rim, 12 percent against 42
        // percent opaque, which makes it look like glass. It is filled before the eyes so that
        // they aren't tinted, and its highlight and outline go over them.
        k.fill(dome, Paint::radial({150, 40}, 44, Color::hex(0x9fffd0, 0.12f), Color::hex(0x9fffd0, 0.42f)));
        // Each eye is an upright barrel from y = 22 to y = 48 with the dark pupil at its top, so
        // the fish looks upward. Both fit between the dome's ends at x = 112 and x = 190. The
        // small ordinary eye set by eyeAt is separate.
        for (float x : {146.f, 164.f}) {
            k.soft(Path::circle({x, 24}, 9), Color::hex(0x5fff9a, 0.6f), 6);
            Path barrel = Path::roundedRect({x - 5, 22, 10, 26}, 5);
            k.shape(barrel, vertical(22, 48, {Color::hex(0xd8ffe4), Color::hex(0x2a9a5a)}),
                    Color::hex(0x0a3a20), k.ink * 0.6f);
            k.fill(Path::ellipse({x, 24}, {4, 2.5f}), Color::hex(0x0a2a18));
        }
        k.sheen(dome, {134, 20}, {14, 6}, 0.7f);
        k.line(dome, Color::hex(0xb8ffd0, 0.9f), k.ink * 0.8f);
    };
    return f;
}

FishLook dragonfish() {
    FishLook f;
    f.body = {50, 188, 50, 26, 26, 7, 6, 0.5f, 0.55f, 0.4f, 0.45f};
    f.back = Color::hex(0x0a0a18), f.side = Color::hex(0x1f1c3e), f.belly = Color::hex(0x3b3462),
    f.ink = Color::hex(0xff6aae);
    f.fin = Color::hex(0x3a1a3e, 0.9f), f.finTip = Color::hex(0xff6aae, 0.5f);
    f.glow = Color::hex(0xff4f96);
    f.tail = Tail::Fork, f.tailLength = 46, f.tailSpread = 26;
    f.dorsal = {Fin::Round, 0.04f, 0.2f, 10, 0.4f};
    f.anal = {Fin::Round, 0.04f, 0.22f, 10, 0.4f};
    f.eyeAt = {164, 42}, f.eyeR = 9, f.eye = Eye::Glow;
    f.mouth = Mouth::None, f.gloss = 0.15f;
    f.behind = [](Kit& k, const Body&) {
        // The chin barbel with its glowing bulb.
        Path barbel;
        // The barbel ends at (138, 100), under the bulb centred on (136, 102), and the bulb is
        // drawn second so it covers the loose end. With a radius of 4.5 the bulb reaches y =
        // 106.5, which is still inside the 110-unit box.
        barbel.moveTo({174, 70}).cubicTo({170, 90}, {150, 86}, {138, 100});
        k.line(barbel, Color::hex(0xff8ac0), 2.4f);
        glowDot(k, {136, 102}, 4.5f, Color::hex(0xff5aa8));
    };
    f.front = [](Kit& k, const Body& b) {
        for (int i = 0; i < 9; ++i)
            glowDot(k, b.belly(0.2f + 0.08f * float(i)) + Vec2{0, -5}, 1.8f, Color::hex(0xb87cff));
        glowDot(k, {156, 56}, 3.4f, Color::hex(0xff3a5a));
        jaws(k, {162, 62}, {190, 54}, {186, 72}, 4, 5, Color::hex(0x3a0a2a));
    };
    return f;
}

FishLook viperfish() {
    FishLook f;
    f.body = {50, 184, 54, 30, 32, 6, 2, 0.75f, 0.6f, 0.5f, 0.55f};
    f.back = Color::hex(0x0a1430), f.side = Color::hex(0x1e3462), f.belly = Color::hex(0x3e5e92),
    f.ink = Color::hex(0x78d6ff);
    f.fin = Color::hex(0x1a3a6a, 0.9f), f.finTip = Color::hex(0x5ab0ff, 0.5f);
    f.glow = Color::hex(0x3ab4ff);
    f.tail = Tail::Fork, f.tailLength = 46, f.tailSpread = 44;
    f.dorsal = {Fin::Swept, 0.04f, 0.2f, 12, 0.5f};
    f.anal = {Fin::Round, 0.05f, 0.22f, 10, 0.4f};
    f.eyeAt = {152, 42}, f.eyeR = 10, f.eye = Eye::Glow;
    f.mouth = Mouth::None, f.gloss = 0.2f;
    f.front = [](Kit& k, const Body& b) {
        for (int i = 0; i < 9; ++i)
            glowDot(k, b.belly(0.15f + 0.085f * float(i)) + Vec2{0, -5}, 2, Color::hex(0x5fd8ff));
        for (int i = 0; i < 6; ++i) glowDot(k, {80 + 14.f * float(i), 60}, 1.6f, Color::hex(0x5fd8ff));
        Path mouth;
        mouth.moveTo({150, 60}).quadTo({170, 54}, {186, 54}).quadTo({184, 66}, {180, 72});
        mouth.quadTo({164, 70}, {150, 60}).close();
        // The dark mouth is filled first, then the fangs, and its outline is stroked last so that
        // it runs across the roots of the fangs and seats them in the jaw.
        k.fill(mouth, Color::hex(0x2a0818));
        // The fangs: two from the lower jaw curving up past the snout, one hanging from the upper.
        auto fang = [&k](Vec2 root, Vec2 tip, float bend, float width) {
            // The bend pushes the middle of the fang sideways. Both edges meet at the tip, and the
            // second edge is guided 1.4 widths further along, so the fang keeps some body before
            // it narrows. For the first fang the middle moves from (186, 46) to (194, 46).
            Vec2 mid = lerp(root, tip, 0.5f) + Vec2{bend, 0};
            Path p;
            p.moveTo(root + Vec2{-width, 0})
                .quadTo(mid, tip)
                .quadTo(mid + Vec2{width * 1.4f, 0}, root + Vec2{width, 0});
            p.close();
            k.shape(p, Paint::linear(root, tip, Color::hex(0xd8ecff), Color::hex(0xffffff)),
                    Color::hex(0x0a1430), k.ink * 0.45f);
        };
        // The first two fangs rise from y = 70 and y = 68 to y = 22 and y = 32, and the third
        // hangs from y = 56 to y = 84. A negative bend curves that one back toward the tail.
        fang({178, 70}, {194, 22}, 8, 3.5f);
        fang({168, 68}, {180, 32}, 6, 3);
        fang({172, 56}, {166, 84}, -4, 3);
        k.line(mouth, Color::hex(0x78d6ff), k.ink * 0.7f);
    };
    return f;
}

FishLook anglerfish() {
    FishLook f;
    f.body = {56, 186, 60, 40, 42, 10, 12, 0.95f, 0.9f, 0.5f, 0.6f};
    f.back = Color::hex(0x1a0f2e), f.side = Color::hex(0x3a2352), f.belly = Color::hex(0x5e3e74),
    f.ink = Color::hex(0xffb24e);
    f.fin = Color::hex(0x3a2046, 0.9f), f.finTip = Color::hex(0xffb24e, 0.4f);
    f.glow = Color::hex(0xffc23a);
    f.tail = Tail::Round, f.tailLength = 50, f.tailSpread = 28;
    f.dorsal = {Fin::Round, 0.12f, 0.3f, 9, 0.4f};
    f.anal = {Fin::Round, 0.12f, 0.3f, 9, 0.4f};
    f.eyeAt = {138, 42}, f.eyeR = 7, f.eye = Eye::Glow;
    f.mouth = Mouth::None, f.gill = false, f.gloss = 0.2f;
    f.pecLength = 20;
    f.behind = [](Kit& k, const Body&) {
        // The lure on its stalk, hanging in front of the mouth.
        Path stalk;
        stalk.moveTo({130, 24}).cubicTo({140, 0}, {186, -2}, {188, 22});
        // The stalk is stroked wide in purple and then thin in amber, so it seems lit from within.
        // The glow and the bulb follow, covering its end at (188, 22).
        k.line(stalk, Color::hex(0x5e3e74), 4.5f);
        k.line(stalk, Color::hex(0xffb24e, 0.6f), 1.6f);
        k.soft(Path::circle({188, 28}, 14), Color::hex(0xffe27a, 0.6f), 8);
        k.fill(Path::circle({188, 28}, 7),
               Paint::radial({186, 26}, 8, Color::hex(0xffffe8), Color::hex(0xffc23a)));
    };
    f.pattern = [](Kit& k, const Body&) {
        for (int i = 0; i < 9; ++i) {
            // The remainder scatters the height in steps of 6 between y = 30 and y = 54. The first
            // five specks fall at 30, 42, 54, 36 and 48, and then the pattern repeats, while x
            // advances evenly by 12.
            Vec2 p{70 + 12.f * float(i), 30 + float((i * 7) % 5) * 6};
            k.fill(Path::circle(p, 2), Color::hex(0x8a5aa8, 0.6f));
        }
    };
    f.mouth = Mouth::Jaws, f.jaw = {{-54, 2}, {0, -10}, {10, 20}, 7, 8, Color::hex(0x2a0c1a)};
    return f;
}

// ---------------------------------------------------------------- everyone else

void drawMantaShadow(Kit& k) {
    Path m;
    m.moveTo({214, 60}).quadTo({226, 44}, {236, 44}).quadTo({232, 52}, {222, 58});
    m.lineTo({222, 62}).quadTo({232, 68}, {236, 76}).quadTo({226, 76}, {214, 60});
    Path body;
    body.moveTo({222, 60}).cubicTo({200, 40}, {168, 20}, {124, 4}).cubicTo({128, 26}, {108, 46}, {74, 56});
    body.lineTo({74, 64}).cubicTo({108, 74}, {128, 94}, {124, 116}).cubicTo({168, 100}, {200, 80}, {222, 60});
    body.close();
    // Body, head fins and tail are painted in plain white with no outline, so the picture holds a
    // soft shape and no colours of its own.
    k.soft(body, kWhite, 3);
    k.soft(m, kWhite, 2);
    Path tail;
    tail.moveTo({80, 60}).quadTo({40, 58}, {4, 62});
    k.line(tail, kWhite, 3.5f);
}

void drawDiver(Kit& k) {
    const Color suit = Color::hex(0x1c2a44), suitLight = Color::hex(0x34507c), ink = Color::hex(0x0a1222),
                stripe = Color::hex(0xff7a1a);
    // Legs in a scissor kick, each with its fin.
    for (float side : {-1.f, 1.f}) {
        // Side is -1 for the upper leg and 1 for the lower, and it spreads knee, ankle and fin
        // away from the middle line at y = 66. The lower ankle lands at (42, 92) and the far end
        // of its fin at (4, 112), inside the 120-unit box. The knee is a control point, so the leg
        // bends toward it without reaching it.
        Vec2 hip{98, 66}, knee{68, 66 + side * 14}, ankle{42, 66 + side * 26};
        Path leg;
        leg.moveTo(hip).quadTo(knee, ankle);
        // A limb is a thick line, so its outline is made by a wider dark stroke underneath. Adding
        // two ink widths to the 15 leaves one full ink width showing on each side.
        k.line(leg, ink, 15 + k.ink * 2);
        k.line(leg, side < 0 ? suitLight : suit, 15);
        Path fin;
        fin.moveTo(ankle + Vec2{4, -side * 6})
            .cubicTo(ankle + Vec2{-12, -side * 4}, ankle + Vec2{-30, side * 6}, ankle + Vec2{-38, side * 20});
        fin.cubicTo(ankle + Vec2{-26, side * 22}, ankle + Vec2{-12, side * 16}, ankle + Vec2{2, side * 8})
            .close();
        k.shape(fin, horizontal(ankle.x, ankle.x - 38, {Color::hex(0xffb400), Color::hex(0xffe36a)}),
                Color::hex(0x6e4a00), k.ink * 0.8f);
    }
    Path torso = Path::roundedRect({88, 46, 72, 38}, 18);
    k.shape(torso, vertical(46, 84, {suitLight, suit}), ink, k.ink);
    k.c.save();
    k.c.clipPath(torso);
    k.fill(Path::rect({88, 62, 72, 6}), stripe);
    k.c.restore();
    // The air tank on the back.
    Path tank = Path::roundedRect({84, 24, 72, 24}, 12);
    k.shape(tank, vertical(24, 48, {Color::hex(0xffe066), Color::hex(0xe09a00)}), Color::hex(0x6e4a00),
            k.ink);
    k.fill(Path::roundedRect({92, 28, 56, 5}, 2.5f), Color::hex(0xffffff, 0.55f));
    k.shape(Path::roundedRect({154, 30, 10, 12}, 3), Paint::solid(Color::hex(0xaab4be)), ink, k.ink * 0.7f);
    // The arm reaching ahead.
    Path arm;
    arm.moveTo({140, 66}).quadTo({168, 76}, {188, 74});
    // The arm is outlined like the legs, but with one ink width added in all, so its edge is half
    // as thick.
    k.line(arm, ink, 12 + k.ink);
    k.line(arm, suitLight, 12);
    k.fill(Path::circle({190, 74}, 6), Color::hex(0x24344e));
    // The head with its hood and mask.
    Path head = Path::circle({172, 50}, 17);
    k.shape(head, Paint::radial({168, 44}, 20, suitLight, suit), ink, k.ink);
    Path mask = Path::roundedRect({168, 38, 24, 18}, 7);
    k.shape(mask, Paint::linear({168, 38}, {192, 56}, Color::hex(0xbff4ff), Color::hex(0x3a9fd0)),
            Color::hex(0x1a1a1a), k.ink * 1.2f);
    k.fill(Path::circle({182, 47}, 3), Color::hex(0x1b1b2f));
    k.fill(Path::ellipse({174, 42}, {4, 2.5f}), Color::hex(0xffffff, 0.85f));
    // The mouthpiece, its hose and a few bubbles.
    k.shape(Path::roundedRect({178, 58, 12, 8}, 3), Paint::solid(Color::hex(0x5a6470)), ink, k.ink * 0.7f);
    Path hose;
    hose.moveTo({180, 64}).quadTo({166, 72}, {160, 40});
    k.line(hose, Color::hex(0x2a2a2a), 3.5f);
    for (Vec2 b : {Vec2{192, 26}, Vec2{184, 14}, Vec2{194, 6}}) {
        // The topmost bubble is made smaller so that it stays in the picture: centred on y = 6
        // with a radius of 4, it stops 2 units below the top edge before its outline is added.
        float r = b.y < 10 ? 4.f : 5.f;
        k.fill(Path::circle(b, r), Color::hex(0xd8f6ff, 0.35f));
        k.line(Path::circle(b, r), Color::hex(0xffffff, 0.85f), k.ink * 0.6f);
    }
}

void drawGull(Kit& k) {
    const Color ink = Color::hex(0x3a4450);
    // A wing raised from the shoulder: a broad arm and a long swept hand with a black tip.
    auto wing = [&k, ink](Vec2 shoulder, Vec2 tip, Color top, Color low) {
        // The leading edge bows forward; the trailing edge is three feathers stepping back.
        const Vec2 back = shoulder + Vec2{-26, 4};
        // These points split the trailing edge at 36 and 70 percent of the way from the tip to the
        // back of the shoulder. From each one the outline steps 5 units forward and 3 up before
        // the next curve starts, which makes the notches between the feathers.
        const Vec2 f1 = lerp(tip, back, 0.36f) + Vec2{-4, 2}, f2 = lerp(tip, back, 0.7f) + Vec2{-3, 2};
        Path w;
        w.moveTo(shoulder + Vec2{12, 0}).quadTo(lerp(shoulder, tip, 0.5f) + Vec2{16, -2}, tip);
        w.quadTo(lerp(tip, f1, 0.5f) + Vec2{2, 6}, f1).lineTo(f1 + Vec2{5, -3});
        w.quadTo(lerp(f1, f2, 0.5f) + Vec2{2, 6}, f2).lineTo(f2 + Vec2{5, -3});
        w.quadTo(lerp(f2, back, 0.5f) + Vec2{2, 6}, back).close();
        k.fill(w, Paint::linear(tip, shoulder, top, low));
        // The black tip is a circle of radius 15 near the end of the wing, and the clip cuts it to
        // the wing's outline. The clip is lifted before the outline is stroked so that the line
        // keeps its full width.
        k.c.save();
        k.c.clipPath(w);
        k.fill(Path::circle(tip + Vec2{-4, 4}, 15), Color::hex(0x23272e));
        k.c.restore();
        k.line(w, ink, k.ink * 0.8f);
    };
    // The far wing is painted before the body, which hides its root, and in darker greys than the
    // near one.
    wing({92, 58}, {48, 6}, Color::hex(0x6e7a88), Color::hex(0xa8b4c0));
    // The tail and body.
    Path tail = Path::polygon({{40, 62}, {8, 56}, {10, 74}, {44, 72}});
    k.shape(tail, horizontal(8, 44, {Color::hex(0xc8d0d8), Color::hex(0xffffff)}), ink, k.ink * 0.8f);
    Path body;
    body.moveTo({34, 64}).cubicTo({60, 48}, {110, 48}, {132, 56}).cubicTo({138, 72}, {100, 86}, {64, 80});
    body.quadTo({44, 76}, {34, 64}).close();
    k.shape(body, vertical(48, 84, {Color::hex(0xffffff), Color::hex(0xd4dce4)}), ink, k.ink);
    // The head and beak.
    Path beak = Path::polygon({{140, 50}, {158, 57}, {140, 60}});
    // The beak starts at x = 140, and the head drawn next reaches x = 146, so the head covers the
    // beak's square base.
    k.shape(beak, Paint::solid(Color::hex(0xffb21a)), Color::hex(0x8a4a00), k.ink * 0.7f);
    k.shape(Path::circle({134, 52}, 12),
            Paint::radial({130, 48}, 14, Color::hex(0xffffff), Color::hex(0xdce4ec)), ink, k.ink);
    k.fill(Path::circle({138, 49}, 2.8f), kNavyPupil);
    // The near wing comes last, so that its root lies over the body.
    wing({104, 60}, {76, 2}, Color::hex(0x9aa6b4), Color::hex(0xe8eef4));
}

void drawChest(Kit& k) {
    const Color ink = Color::hex(0x3a1a06), gold = Color::hex(0xffc21a), goldLight = Color::hex(0xfff0a0);
    // Gold glowing from under the lid.
    k.soft(Path::ellipse({55, 36}, {44, 10}), Color::hex(0xfff0a0, 0.8f), 6);
    for (int i = 0; i < 6; ++i) {
        // Every second coin sits 3 units higher, so the row looks heaped. The coins are whole
        // discs here; the box drawn next covers what lies below y = 40 and the lid hides most of
        // what is above y = 34, which leaves the gold showing in the opening.
        Vec2 c{20 + 14.f * float(i), 36 - float(i % 2) * 3};
        k.shape(Path::circle(c, 7), Paint::radial(c - Vec2{2, 2}, 8, goldLight, gold), Color::hex(0x9a6000),
                k.ink * 0.6f);
    }
    // The box.
    Path box = Path::roundedRect({6, 40, 98, 46}, 5);
    k.fill(box, vertical(40, 86, {Color::hex(0x9a5424), Color::hex(0x5a2a0c)}));
    k.c.save();
    k.c.clipPath(box);
    for (float y : {55.f, 70.f}) k.line(Path::polyline({{0, y}, {110, y}}), Color::hex(0x3a1a06, 0.5f), 2);
    k.c.restore();
    k.line(box, ink, k.ink);
    // The lid, a little open.
    Path lid;
    lid.moveTo({4, 34}).cubicTo({6, 8}, {104, 8}, {106, 34}).close();
    k.fill(lid, vertical(10, 34, {Color::hex(0xb0642c), Color::hex(0x6a3210)}));
    k.sheen(lid, {50, 18}, {30, 4}, 0.35f);
    // Gold bands, the lock and a sparkle.
    for (float x : {20.f, 90.f}) {
        Path band = Path::rect({x - 5, 40, 10, 46});
        k.shape(band, horizontal(x - 5, x + 5, {goldLight, gold}), Color::hex(0x9a6000), k.ink * 0.6f);
        // The band on the lid is a plain rectangle from y = 0, and the clip shapes its top to the
        // curve of the lid. Each turn of the loop restores the canvas, so the band on the box is
        // drawn unclipped, and the lid's outline is stroked after both.
        k.c.save();
        k.c.clipPath(lid);
        Path lidBand = Path::rect({x - 5, 0, 10, 34});
        k.shape(lidBand, horizontal(x - 5, x + 5, {goldLight, gold}), Color::hex(0x9a6000), k.ink * 0.6f);
        k.c.restore();
    }
    k.line(lid, ink, k.ink);
    Path lock = Path::roundedRect({46, 40, 18, 20}, 4);
    k.shape(lock, vertical(40, 60, {goldLight, gold}), Color::hex(0x9a6000), k.ink * 0.7f);
    k.fill(Path::circle({55, 48}, 2.6f), ink);
    k.fill(Path::polygon({{53.5f, 49}, {56.5f, 49}, {57, 55}, {53, 55}}), ink);
    std::vector<Vec2> star;
    // Eight points 45 degrees apart take turns between a radius of 9 and one of 2.5, which gives a
    // star with four long rays. An odd number of points would put two of the same radius side by
    // side.
    for (int i = 0; i < 8; ++i) star.push_back(polar({94, 10}, i % 2 ? 2.5f : 9, -90 + 45.f * float(i)));
    k.fill(Path::polygon(star), Color::hex(0xffffff));
}

// Draws a glowing speck with a bright core, ringed either by petals or by thin arms ending in
// dots. The ring is spread evenly over the circle by arms, and the core is painted afterwards to
// cover the inner ends. Nothing divides by arms unless the loop runs, so a count of zero leaves
// just the glow and the core.
void drawPlankton(Kit& k, Color glow, int arms, bool petals) {
    const Vec2 c{20, 20};
    k.soft(Path::circle(c, 14), withAlpha(glow, 0.55f), 6);
    if (petals) {
        for (int i = 0; i < arms; ++i) {
            // With five arms the petals are 72 degrees apart, beginning at -90 degrees. Each
            // petal's two control points lie 20 degrees to either side of its tip, so for the
            // second, at -18 degrees, they are at -38 and 2 degrees.
            Vec2 tip = polar(c, 18.5f, 360.f / float(arms) * float(i) - 90);
            Path petal;
            petal.moveTo(c).quadTo(polar(c, 12, 360.f / float(arms) * float(i) - 110), tip);
            petal.quadTo(polar(c, 12, 360.f / float(arms) * float(i) - 70), c).close();
            k.fill(petal, Paint::radial(c, 15, mix(glow, kWhite, 0.6f), withAlpha(glow, 0.85f)));
        }
    } else {
        for (int i = 0; i < arms; ++i) {
            float a = 360.f / float(arms) * float(i);
            // The arm begins at radius 6, inside the core of radius 7, so no gap can show. Its dot
            // reaches radius 18, which leaves 2 units to the edge of the 40-unit box.
            k.line(Path::polyline({polar(c, 6, a), polar(c, 15, a)}), mix(glow, kWhite, 0.4f), 1.6f);
            k.fill(Path::circle(polar(c, 16, a), 2), mix(glow, kWhite, 0.7f));
        }
    }
    k.fill(Path::circle(c, 7), Paint::radial(c - Vec2{2, 2}, 8, Color::hex(0xffffff), glow));
    k.fill(Path::circle(c - Vec2{2, 2}, 2), Color::hex(0xffffff));
}

void drawSparkle(Kit& k) {
    const Vec2 c{24, 24};
    k.soft(Path::circle(c, 12), Color::hex(0xffffff, 0.6f), 7);
    std::vector<Vec2> star;
    // Points take turns between radius 22 and radius 5, which makes a four-rayed star. The long
    // rays end 2 units inside the 48-unit box.
    for (int i = 0; i < 8; ++i) star.push_back(polar(c, i % 2 ? 5.f : 22.f, -90 + 45.f * float(i)));
    k.fill(Path::polygon(star), Paint::radial(c, 22, Color::hex(0xffffff), Color::hex(0xfff2a0)));
    k.fill(Path::circle(c, 4), Color::hex(0xffffff));
}

void drawBubble(Kit& k) {
    const Vec2 c{24, 24};
    Paint glass = Paint::radial(c, 22, Color::hex(0xd0f4ff, 0.08f), Color::hex(0xc0f0ff, 0.6f));
    // This stop keeps the bubble faint out to 70 percent of its radius, which is 15.4 of 22 units,
    // so the glass seems to thicken only near the rim.
    glass.stop(0.7f, Color::hex(0xd0f4ff, 0.2f));
    k.fill(Path::circle(c, 22), glass);
    k.line(Path::circle(c, 21.5f), Color::hex(0xffffff, 0.95f), 2);
    k.soft(Path::ellipse({16, 15}, {6, 4}), Color::hex(0xffffff, 0.9f), 2.5f);
}

// ---------------------------------------------------------------- registration

// Registers a picture of look world units (its sprite's size) drawn in a design box of
// design units, facing right as drawn or mirrored to face left.
void add(std::string_view name, Vec2 look, Vec2 design, bool faceLeft, std::function<void(Kit&)> draw) {
    // World size becomes pixels at 40 to the unit, so a look of 1.2 by 0.7 gives a picture of 48
    // by 28. The floor of 8 keeps a very small or zero size from giving an empty picture.
    const int w = std::max(8, int(std::lround(look.x * kPixelsPerUnit)));
    const int h = std::max(8, int(std::lround(look.y * kPixelsPerUnit)));
    // The callback takes copies of everything it needs, painter included, so it doesn't depend on
    // the caller's arguments still being there when it runs.
    registerPicture(name, w, h, [w, h, design, faceLeft, draw](Canvas& c) {
        const float sx = float(w) / design.x, sy = float(h) / design.y;
        if (faceLeft) {
            // Moving to the right edge first and then scaling by a negative width turns the
            // drawing round within the picture. At a width of 48, the design point x = 194 of 200
            // lands at 48 - 0.24 × 194 = 1.44, near the left edge. Without the move it would fall
            // off the picture.
            c.translate({float(w), 0});
            c.scale({-sx, sy});
        } else {
            c.scale({sx, sy});
        }
        // Outlines of about two picture pixels, a little more on big pictures.
        const float inkPx = std::clamp(float(w) / 110, 1.3f, 3.4f);
        // The width is chosen in pixels and turned back into design units, because the canvas
        // scale will be applied to it. The two scales can differ, so their geometric mean is used.
        // A 48 by 28 fish gets 1.3 pixels, about 5.3 units; the 640 by 240 whale is held to 3.4
        // pixels, or 2.1 units.
        Kit k{c, inkPx / std::sqrt(sx * sy)};
        draw(k);
    });
}

// Registers one fish of the kinds table in the shared 200 by 110 box. Only the recipe's function
// pointer is kept, and the look is built afresh each time the picture is drawn. The sprite sizes
// aren't all of the same proportions as the box, so a fish may be stretched slightly.
void addFish(std::string_view name, Vec2 look, bool faceLeft, FishLook (*make)()) {
    add(name, look, {200, 110}, faceLeft, [make](Kit& k) { drawFish(k, make()); });
}

// The recipe of each row of the kinds table, in its order.
struct Recipe {
    // The name is here for the check below. The picture itself is registered under the name from
    // the kinds table.
    std::string_view kind;
    FishLook (*make)();
};
// clang-format off
constexpr std::array<Recipe, sea::kKinds.size()> kRecipes{{
    {"EnemyL", yellowFish},    {"enemyR", gramma},        {"enemyL2", blueTang},    {"enemyR2", butterflyfish},
    {"enemyL3", parrotfish},   {"enemyR3", lionfish},     {"enemyL4", grouper},
    {"EnemyL_", sardine},      {"enemyR_", mackerel},     {"enemyL2_", flyingFish}, {"enemyR2_", moonfish},
    {"enemyL3_", tuna},        {"enemyR3_", swordfish},   {"enemyL4_", greatPredator},
    {"EnemyL__", lanternfish}, {"enemyR__", hatchetfish}, {"enemyL2__", barreleye}, {"enemyR2__", dragonfish},
    {"enemyL3__", viperfish},  {"enemyR3__", anglerfish},
}};
// clang-format on
static_assert(
    [] {
        // A wrong order would otherwise go unnoticed and give a kind another fish's looks, because
        // recipes are looked up by row number alone. A kind added without a recipe also stops the
        // build, since its row here would be left with no name to match.
        for (std::size_t i = 0; i < kRecipes.size(); ++i)
            if (kRecipes[i].kind != sea::kKinds[i].name) return false;
        return true;
    }(),
    "a recipe for each kind, in the kinds table's order");

}  // namespace

// Registers every picture this code can draw. The fish take their name, size and facing from the
// kinds table, so a change there needs none here unless rows are added, removed, renamed or moved.
// The other creatures and props are listed by hand, each with the design box its painter was
// written for.
void registerSeaLifeArt() {
    // The sizes of the sprites of size levels 1 to 7 and of the specials, in world units.
    constexpr Vec2 kLevel[7] = {{1.2f, 0.7f}, {1.8f, 1.0f}, {2.6f, 1.4f}, {3.6f, 1.9f},
                                {4.8f, 2.5f}, {6.2f, 3.2f}, {8.0f, 4.0f}};
    constexpr bool kRight = false, kLeft = true;  // the way a creature faces

    // The fish of each stage in the kinds table's order, each drawn by its recipe below, facing
    // away from the side it enters from; then the stage's other creatures.
    auto stageFish = [&](int stage) {
        // The whole table is scanned for each stage, so the rows of a stage needn't stand
        // together. The row number is kept because it also picks the recipe.
        for (std::size_t row = 0; row < sea::kKinds.size(); ++row) {
            // A kind's size must be from 1 to 7, since it is used less one as an index into the
            // seven level sizes, and its lane must be set, as it is followed without a test.
            const sea::Kind& k = sea::kKinds[row];
            if (k.stage == stage)
                addFish(k.name, kLevel[k.size - 1], k.lane->side == sea::Side::Right ? kLeft : kRight,
                        kRecipes[row].make);
        }
    };
    stageFish(1);
    // The box here must match the coordinates in the painter. For 9 by 3.6 world units the picture
    // is 360 by 144 pixels, so a 250 by 100 box scales by 1.44 both ways and the shark isn't
    // distorted.
    add("SharkL", {9, 3.6f}, {250, 100}, kRight, drawShark);
    stageFish(2);
    add("balinaL", {16, 6}, {400, 150}, kRight, drawWhale);
    add("sualtiL", {7, 2.6f}, {270, 100}, kRight, drawSubmarine);
    stageFish(3);
    // Both plankton share one painter, and these small functions only choose the colour, the
    // number of arms and the style.
    add("planktonL", {0.8f, 0.8f}, {40, 40}, kRight,
        [](Kit& k) { drawPlankton(k, Color::hex(0x4ff0ff), 8, false); });
    add("planktonR", {0.8f, 0.8f}, {40, 40}, kLeft,
        [](Kit& k) { drawPlankton(k, Color::hex(0xff6ad8), 5, true); });

    add("golge", {6, 3}, {240, 120}, kLeft, drawMantaShadow);
    add("dalgic", {5, 3}, {200, 120}, kLeft, drawDiver);
    add("bird", {1.6f, 0.9f}, {160, 90}, kLeft, drawGull);
    add("treasure", {2.2f, 1.8f}, {110, 90}, kRight, drawChest);
    add("eat_burst", {1.2f, 1.2f}, {48, 48}, kRight, drawSparkle);
    // A picture already registered as the bubble is kept, and this one only fills the gap. The
    // result therefore depends on order: other code that wants its own bubble used here must
    // register it before this function runs.
    if (!hasPicture(pictureId("bubble"))) add("bubble", {1.2f, 1.2f}, {48, 48}, kRight, drawBubble);
}

}  // namespace fb
