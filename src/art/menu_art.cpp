// The menu's pictures: a full-screen backdrop for each sea (1280 × 720), the round stage
// badges, the tutorial's turtle and the sheet of bubbles that rises between scenes.
#include <cmath>
#include <string>
#include <vector>

#include "art/art_kit.h"
#include "art/game_art_families.h"
#include "art/sea_scenery.h"

namespace fb {

namespace {

using namespace art;

// Paints the menu's pictures with functions that take a Canvas and place shapes at coordinates
// matching the size they are registered with. registerMenuArt ties each picture name to its size
// and painter, and it is the one function here visible outside the file. Within a painter the
// order of calls is the depth order: backgrounds go down first, and whatever comes later covers
// them. Scatter comes from local Dice objects and from seeds that are constants or taken from an x
// position, so no painter relies on state left by another.
constexpr float kW = 1280, kH = 720;

// ---- Backdrops ----

void menuReef(Canvas& c) {
    // The surface height passed here equals the top, 0, and the last two colours repeat the first
    // water colour, so the backdrop is under water right up to its upper edge.
    water(c, 0, kW, 0, 0, kH,
          {Color::hex(0x63d6ee), Color::hex(0x249fd2), Color::hex(0x167dbc), Color::hex(0x0f5f9a)},
          Color::hex(0x63d6ee), Color::hex(0x63d6ee));
    glow(c, {640, -60}, 520, Color::hex(0xeaffff, 0.55f));
    lightRays(c, -100, kW, 0, 640, 12, 0.2f, 101);
    specks(c, 0, kW, 0, kH, 120, 1.6f, Color{1, 1, 1, 0.4f}, false, 102);
    distantReef(c, -20, kW + 20, 560, 70, Color::hex(0x2a8ec2, 0.6f), 103);
    distantReef(c, -20, kW + 20, 610, 50, Color::hex(0x237fb4, 0.8f), 104);
    // The x position doubles as the seed, which gives each of the three trails its own.
    for (float x : {80.f, 1210.f, 640.f}) bubbleTrail(c, {x, 640}, 560, 7, std::uint32_t(x));
    seaFloor(c, -10, kW + 10, 652, kH, Color::hex(0xf4d9a0), Color::hex(0xc7975a), Color::hex(0x9a7048), 1,
             105);
    // A lush reef framing the sides, lower in the middle.
    Dice d(106);
    // The step is itself random, so the number of plants is not fixed. Each pass draws height,
    // kind and details from the same Dice, so adding or dropping a draw shifts what follows for
    // the rest of the row.
    for (float x = 10; x < kW; x += d.range(60, 110)) {
        float edge = std::min(x, kW - x) / (kW / 2);  // 0 at the sides, 1 in the middle
        // At the middle, x = 640, edge is 1 and the factor 0.4, giving heights of 56 to 92. At x =
        // 320 the factor is 0.7. This keeps the centre of the menu open while the sides rise up to
        // about 230.
        float h = (1 - edge * 0.6f) * d.range(140, 230);
        // One roll picks the kind by rising thresholds, so a kind's share is the gap between its
        // limit and the one before: coral 30%, weed 25%, fan coral 15%, sponges 15% and brain
        // coral the rest.
        float pick = d.unit();
        // Plants stand at least 60 apart, so the truncated x differs from plant to plant, and the
        // weed's s + k for three blades cannot run into the next plant's seed.
        std::uint32_t s = std::uint32_t(x);
        if (pick < 0.3f)
            branchCoral(c, {x, 668}, h * 0.8f, d.unit() < 0.5f ? Color::hex(0xff7fae) : Color::hex(0xff9e45),
                        s);
        else if (pick < 0.55f)
            for (int k = 0; k < 3; ++k)
                seaweed(c, {x + float(k) * 12, 676}, h * d.range(0.8f, 1.2f), 20, Color::hex(0x3fb24e),
                        s + std::uint32_t(k));
        else if (pick < 0.7f)
            fanCoral(c, {x, 672}, h * 0.6f, Color::hex(0xb25be0), s);
        else if (pick < 0.85f)
            tubeSponges(c, {x, 676}, h * 0.55f, Color::hex(0xffb23c), s);
        else
            brainCoral(c, {x, 680}, h * 0.3f, Color::hex(0xf0b04a));
    }
    starfish(c, {300, 700}, 20, 10, Color::hex(0xff7043));
    shell(c, {980, 702}, 22, Color::hex(0xffc7b8));
    // Painted last so that the surface lies over the light rays and everything else near the top
    // edge.
    surfaceBand(c, -10, kW + 10, 4, 60, 6, 0.8f, 107);
}

void menuOpen(Canvas& c) {
    water(c, 0, kW, 0, 0, kH,
          {Color::hex(0x56c2f0), Color::hex(0x2a88d2), Color::hex(0x175fae), Color::hex(0x0d4288)},
          Color::hex(0x56c2f0), Color::hex(0x56c2f0));
    glow(c, {900, -40}, 560, Color::hex(0xfffbe0, 0.6f));
    lightRays(c, 200, kW + 200, 0, 700, 14, 0.22f, 111);
    specks(c, 0, kW, 0, kH, 160, 1.6f, Color{1, 1, 1, 0.35f}, false, 112);
    // A far-off school of little fish.
    Dice d(113);
    // The i % 5 term spreads the fish into five overlapping columns 30 apart. Centres therefore
    // lie between x = 820 - 160 = 660 and 820 + 160 + 120 = 1100, and between y = 180 and 320. The
    // school comes before the reefs and weed, which may cover it.
    for (int i = 0; i < 26; ++i) {
        Vec2 p{820 + d.range(-160, 160) + float(i % 5) * 30, 250 + d.range(-70, 70)};
        c.fill(fishSilhouette(p, d.range(22, 32)), Color::hex(0x9ed8ff, 0.35f));
    }
    distantReef(c, -20, kW + 20, 580, 90, Color::hex(0x1f6cb0, 0.55f), 114);
    distantReef(c, -20, kW + 20, 630, 50, Color::hex(0x1a5d9e, 0.8f), 115);
    for (float x : {140.f, 1100.f}) bubbleTrail(c, {x, 640}, 560, 8, std::uint32_t(x));
    seaFloor(c, -10, kW + 10, 660, kH, Color::hex(0xd9c391), Color::hex(0x8f7a55), Color::hex(0x6a5a40), 1,
             116);
    // The plants continue with the same Dice as the school, so changing the number of fish also
    // rearranges the floor.
    for (float x = 20; x < kW; x += d.range(50, 120)) {
        float edge = std::min(x, kW - x) / (kW / 2);
        // The same dip as in menuReef, but with taller growth: 200 to 330 at the very sides and 90
        // to about 149 at x = 640.
        float h = (1 - edge * 0.55f) * d.range(200, 330);
        std::uint32_t s = std::uint32_t(x);
        if (d.unit() < 0.7f)
            for (int k = 0; k < 2; ++k)
                seaweed(c, {x + float(k) * 16, 684}, h * d.range(0.8f, 1.1f), 24,
                        k ? Color::hex(0x6a9a34) : Color::hex(0x4f8a3a), s + std::uint32_t(k));
        else
            rock(c, {x, 690}, d.range(90, 150), d.range(40, 70), Color::hex(0x6d7f96), s);
    }
    surfaceBand(c, -10, kW + 10, 4, 60, 6, 0.8f, 117);
}

void menuDeep(Canvas& c) {
    water(c, 0, kW, 0, 0, kH,
          {Color::hex(0x1c4f8c), Color::hex(0x0d2d5e), Color::hex(0x081c40), Color::hex(0x040d24)},
          Color::hex(0x1c4f8c), Color::hex(0x1c4f8c));
    lightRays(c, 0, kW, 0, 360, 9, 0.06f, 121);
    Dice d(122);
    // The jellyfish go in before the specks, the far reef and the floor, so all of those pass in
    // front of them. Odd and even indices alternate the two colours, three of each.
    for (int i = 0; i < 6; ++i)
        jellyfish(c, {d.range(60, kW - 60), d.range(120, 520)}, d.range(50, 90),
                  i % 2 ? Color::hex(0x8fb8ff) : Color::hex(0xc08aff), 0.35f);
    specks(c, 0, kW, 0, kH, 200, 1.5f, Color{0.8f, 0.9f, 1, 0.35f}, false, 123);
    // The two coloured layers start at y = 60, unlike the pale dust above, which covers the full
    // height.
    specks(c, 0, kW, 60, kH, 90, 2.6f, Color::hex(0x6ff6ff, 0.75f), true, 124);
    specks(c, 0, kW, 60, kH, 40, 2.8f, Color::hex(0xc79bff, 0.7f), true, 125);
    distantReef(c, -20, kW + 20, 610, 70, Color::hex(0x0c2044, 0.8f), 126);
    seaFloor(c, -10, kW + 10, 662, kH, Color::hex(0x2e3856), Color::hex(0x12162a), Color::hex(0x0c1020), 0.3f,
             127);
    // Continues the Dice used for the jellyfish. Steps of 40 to 90 pack this row more tightly than
    // the other two backdrops, and the height factor falls only to 0.5 in the middle.
    for (float x = 16; x < kW; x += d.range(40, 90)) {
        float edge = std::min(x, kW - x) / (kW / 2);
        float h = (1 - edge * 0.5f) * d.range(90, 170);
        std::uint32_t s = std::uint32_t(x);
        float pick = d.unit();
        if (pick < 0.5f)
            for (int k = 0; k < 2; ++k)
                glowStalk(c, {x + float(k) * 14, 680}, h * d.range(0.7f, 1),
                          k ? Color::hex(0xb388ff) : Color::hex(0x5ff4ff), s + std::uint32_t(k));
        else if (pick < 0.75f)
            rock(c, {x, 690}, d.range(80, 140), d.range(40, 70), Color::hex(0x39425e), s);
        else
            anemone(c, {x, 690}, h * 0.35f, Color::hex(0x8e5ad8), s);
    }
}

// ---- Stage badges ----

// A badge 340 × 220: a rounded window on its sea, framed in gold, darker at the bottom
// where the fee sits.
void badge(Canvas& c, int sea) {
    // The rounded shapes are nested around one centre: the window is inset by 10 on each side and
    // the pale highlight line by 4, with corner radii shrinking from 44 to 40 to 36. Changing this
    // rectangle means changing the others and the 8 to 208 span of the gold gradient too.
    Rect r{10, 8, 320, 200};
    Path frame = Path::roundedRect(r, 44);
    dropShadow(c, frame, {0, 6}, 6, 0.5f);
    Path inside = Path::roundedRect({20, 18, 300, 180}, 36);
    c.fillPath(frame, vertical(8, 208, {Color::hex(0xffe27a), Color::hex(0xf7a21b), Color::hex(0xc06a00)}));
    // The clip holds for the whole scene and the two shading rectangles after it. The matching
    // restore must come before the frame's strokes, or their parts outside the window would be cut
    // away.
    c.save();
    c.clipPath(inside);
    // Seas 1 and 2 have their own scenes and any other number falls through to the deep one, so a
    // fourth sea would show the picture of the third until it gets a branch.
    if (sea == 1) {
        water(c, 0, 340, 0, 0, 220, {Color::hex(0x7fe3f0), Color::hex(0x2aa8d8), Color::hex(0x1680c0)},
              Color::hex(0x7fe3f0), Color::hex(0x7fe3f0));
        lightRays(c, 0, 340, 18, 180, 5, 0.25f, 131);
        seaFloor(c, 0, 340, 170, 200, Color::hex(0xf4d9a0), Color::hex(0xc7975a), Color::hex(0x9a7048), 1,
                 132);
        branchCoral(c, {60, 182}, 80, Color::hex(0xff7fae), 133);
        seaweed(c, {268, 186}, 100, 14, Color::hex(0x3fb24e), 134);
        seaweed(c, {284, 186}, 80, 12, Color::hex(0x2e9e74), 135);
        brainCoral(c, {230, 186}, 22, Color::hex(0xf0b04a));
        Path f = fishSilhouette({168, 96}, 96);
        c.fill(f, Color::hex(0xff8c1a));
        // A second clip inside the window's keeps the two white stripes, which are plain bars from
        // y = 40 to 160, within the fish. It is undone before the outline, since otherwise the
        // outer half of the 4-wide stroke would be lost.
        c.save();
        c.clipPath(f);
        for (float x : {146.f, 178.f}) c.fill(Path::roundedRect({x, 40, 12, 120}, 6), Color::hex(0xffffff));
        c.restore();
        c.stroke(f, Color::hex(0x2b1005), 4);
        c.fill(Path::circle({196, 90}, 5), Color::hex(0x1a1a2e));
    } else if (sea == 2) {
        water(c, 0, 340, 0, 0, 220, {Color::hex(0x5ccaf2), Color::hex(0x2b88d6), Color::hex(0x1656a8)},
              Color::hex(0x5ccaf2), Color::hex(0x5ccaf2));
        glow(c, {250, 10}, 150, Color::hex(0xfffbe0, 0.6f));
        lightRays(c, 40, 340, 18, 180, 6, 0.25f, 141);
        surfaceBand(c, 0, 340, 34, 20, 4, 1, 142);
        Path f = fishSilhouette({164, 112}, 130);
        c.fillPath(f, vertical(80, 140, {Color::hex(0x1b3f86), Color::hex(0x5f8ad0), Color::hex(0xe6edf4)}));
        c.stroke(f, Color::hex(0x0a1638), 4);
        c.fill(Path::circle({204, 106}, 5), Color::hex(0x0a1638));
        for (float x : {60.f, 290.f}) bubbleTrail(c, {x, 190}, 140, 6, std::uint32_t(x));
    } else {
        water(c, 0, 340, 0, 0, 220, {Color::hex(0x1b4a88), Color::hex(0x0b2550), Color::hex(0x050f26)},
              Color::hex(0x1b4a88), Color::hex(0x1b4a88));
        specks(c, 20, 320, 20, 200, 30, 2.5f, Color::hex(0x6ff6ff, 0.8f), true, 151);
        Path body = Path::circle({186, 118}, 46);
        c.fillPath(body, vertical(70, 164, {Color::hex(0x7e5a80), Color::hex(0x4a2c54)}));
        c.stroke(body, Color::hex(0x2a1230), 4);
        // The open mouth starts at x = 140, which is the left edge of the body: centre 186 minus
        // radius 46. Moving the body means moving this wedge, the eye and the rod with it.
        c.fill(Path::polygon({{140, 112}, {176, 128}, {140, 144}}), Color::hex(0x2a0818));
        Path rod;
        // The rod begins at y = 74, just inside the body's top at 72, and ends at (128, 56), where
        // the lure's circle of radius 8 around (126, 62) covers its tip.
        rod.moveTo({190, 74}).cubicTo({180, 40}, {140, 36}, {128, 56});
        c.stroke(rod, Color::hex(0x2a1230), 5);
        glow(c, {126, 62}, 40, Color::hex(0xd9ff6e, 0.8f));
        c.fill(Path::circle({126, 62}, 8), Color::hex(0xf4ffc0));
        c.fill(Path::circle({196, 100}, 6), Color::hex(0xffffff));
        c.fill(Path::circle({194, 100}, 3), Color::hex(0x0b0b16));
        glowStalk(c, {60, 196}, 60, Color::hex(0x5ff4ff), 152);
        glowStalk(c, {280, 196}, 70, Color::hex(0xb388ff), 153);
    }
    // Both shading rectangles are wider than the window and rely on the clip for their shape. The
    // dark one reaches half opacity at y = 198, the window's bottom edge, and the light one fades
    // out from the top edge at y = 18.
    c.fillPath(Path::rect({0, 130, 340, 90}),
               vertical(130, 198, {Color{0, 0.04f, 0.1f, 0}, Color{0, 0.04f, 0.1f, 0.5f}}));
    c.fillPath(Path::rect({0, 0, 340, 80}), vertical(18, 80, {Color{1, 1, 1, 0.3f}, Color{1, 1, 1, 0}}));
    c.restore();
    c.stroke(inside, Color::hex(0x7a3a00), 4);
    c.stroke(Path::roundedRect({14, 12, 312, 192}, 40), Color{1, 1, 1, 0.5f}, 2.5f);
    c.stroke(frame, Color::hex(0x7a3a00), 4);
}

// ---- The tutorial's turtle, facing right ----

void turtle(Canvas& c) {
    const Color skin = Color::hex(0x8fd69a), skinDark = Color::hex(0x4f9e6a), ink = Color::hex(0x1f4a26);
    // The gradient spans the same y range, 40 to 230, for each part, so a limb's shade depends on
    // where it sits in the picture and the flippers and tail match one another.
    auto flipper = [&](const Path& p) {
        c.fillPath(p, vertical(40, 230, {skin, skinDark}));
        c.stroke(p, ink, 5);
    };
    // Back flippers, then front flippers behind the shell.
    Path backFlipper;
    backFlipper.moveTo({80, 150})
        .cubicTo({50, 160}, {26, 190}, {30, 206})
        .cubicTo({60, 204}, {90, 186}, {104, 166});
    backFlipper.close();
    flipper(backFlipper);
    Path farFront;
    farFront.moveTo({210, 96})
        .cubicTo({230, 60}, {262, 30}, {296, 24})
        .cubicTo({290, 52}, {260, 90}, {230, 110});
    farFront.close();
    flipper(farFront);
    Path tail = roundedPolygon({{56, 126}, {20, 134}, {56, 144}}, 6);
    flipper(tail);
    // Head and neck.
    Path head;
    head.moveTo({220, 110})
        .cubicTo({240, 92}, {270, 80}, {300, 86})
        .cubicTo({330, 92}, {336, 130}, {314, 146})
        .cubicTo({294, 160}, {258, 152}, {226, 146})
        .close();
    c.fillPath(head, vertical(80, 156, {lighter(skin, 0.2f), skinDark}));
    // The skin spots are clipped to the head, and the clip is lifted before the outline so that
    // the stroke keeps its full width.
    c.save();
    c.clipPath(head);
    for (Vec2 p : {Vec2{262, 100}, Vec2{250, 130}, Vec2{280, 140}})
        c.fill(Path::circle(p, 6), withAlpha(skinDark, 0.5f));
    c.restore();
    c.stroke(head, ink, 5);
    eye(c, {300, 108}, 14, {0.4f, 0}, ink, Color::hex(0x2a5a30));
    Path mouth;
    mouth.moveTo({300, 134}).quadTo({314, 140}, {326, 128});
    c.strokePath(mouth, Paint::solid(ink), {4, LineJoin::Round, LineCap::Round});
    c.fill(Path::ellipse({290, 130}, {8, 5}), Color::hex(0xff9aa8, 0.6f));
    // The shell.
    Path shell;
    shell.moveTo({44, 140})
        .cubicTo({50, 60}, {140, 30}, {200, 52})
        .cubicTo({236, 66}, {250, 110}, {240, 150})
        .cubicTo({180, 170}, {100, 170}, {44, 140})
        .close();
    // Scales the shell about (142, 150) by moving that point to the origin, stretching, and moving
    // back. The corner (200, 52) goes to about (203.5, 42.2), so the rim shows mostly above the
    // shell. It has to be painted before the shell, which covers its middle.
    Path rim = shell.transformed(Matrix2D::translation({142, 150}) * Matrix2D::scaling({1.06f, 1.1f}) *
                                 Matrix2D::translation({-142, -150}));
    c.fillPath(rim, vertical(30, 170, {Color::hex(0xd8b060), Color::hex(0x9a6a2a)}));
    c.stroke(rim, ink, 5);
    c.fillPath(shell, Paint::radial({130, 70}, 170, Color::hex(0x9ad65a), Color::hex(0x3f8a2e)));
    c.save();
    c.clipPath(shell);
    // Plates near the border reach past it: the one at x = 64 extends to about 41.5, while the
    // shell begins at 44. The clip above trims them.
    const Vec2 plates[] = {{140, 96}, {96, 108}, {184, 102}, {118, 62}, {168, 60}, {64, 128}, {214, 130}};
    for (Vec2 p : plates) {
        std::vector<Vec2> hex;
        for (int i = 0; i < 6; ++i) {
            // Starting at 30 degrees puts corners at the top and bottom and upright edges at the
            // sides. The first corner is about (22.5, 11) from the centre and the second (0, 22),
            // so a plate is about 45 wide and 44 high.
            float a = (float(i) * 60 + 30) * kDegToRad;
            hex.push_back(p + Vec2{std::cos(a) * 26, std::sin(a) * 22});
        }
        Path h = roundedPolygon(hex, 6);
        c.fill(h, Color::hex(0xb8e86a, 0.55f));
        c.stroke(h, Color::hex(0x2e6a1e, 0.7f), 3);
    }
    soft(c, Path::ellipse({120, 60}, {60, 16}), Color{1, 1, 1, 0.45f}, 8);
    c.restore();
    c.stroke(shell, ink, 5);
    // Near front flipper, waving.
    Path front;
    // Drawn after the shell so that it passes in front, unlike the far flippers. Its tip at y =
    // 232 comes close to the picture's height of 240.
    front.moveTo({196, 146})
        .cubicTo({230, 170}, {262, 206}, {272, 232})
        .cubicTo({240, 226}, {200, 196}, {176, 162});
    front.close();
    flipper(front);
    Path nearBack;
    nearBack.moveTo({70, 150})
        .cubicTo({56, 176}, {52, 200}, {62, 214})
        .cubicTo({80, 200}, {92, 180}, {96, 160});
    nearBack.close();
    flipper(nearBack);
}

// ---- The bubble sheet ----

void bubbleSheet(Canvas& c) {
    Dice d(161);
    struct Placed {
        Vec2 p;
        float r;
    };
    std::vector<Placed> placed;
    // Bubbles are thrown at random and kept only where they fit. The loop ends at 260 bubbles or
    // after 2600 tries, so it always finishes, though the sheet may hold fewer than 260.
    for (int attempt = 0; attempt < 2600 && placed.size() < 260; ++attempt) {
        // The first 400 tries use radii of 18 to 96, and later ones 10.8 to 57.6, so that small
        // bubbles fill the gaps left between big ones.
        float r = d.range(18, 96) * (attempt < 400 ? 1.f : 0.6f);
        // Centres may lie up to 40 outside the picture, so bubbles are cut by the edges instead of
        // stopping short of them.
        Vec2 p{d.range(-40, kW + 40), d.range(-40, kH + 40)};
        bool free = true;
        // Neighbours may overlap a little: two bubbles of radius 50 must be at least 86 apart, not
        // 100, which closes the gaps further.
        for (const Placed& q : placed)
            if ((q.p - p).length() < (q.r + r) * 0.86f) {
                free = false;
                break;
            }
        if (free) placed.push_back({p, r});
    }
    for (const Placed& b : placed) {
        Paint glass = Paint::radial(b.p - Vec2{b.r * 0.2f, b.r * 0.25f}, b.r * 1.1f,
                                    Color::hex(0xe8fbff, 0.55f), Color::hex(0xaee8ff, 0.92f));
        glass.stop(0.7f, Color::hex(0xc8f2ff, 0.6f));
        c.fillPath(Path::circle(b.p, b.r), glass);
        // The ring sits at 0.97 of the radius so that its stroke ends almost exactly at the
        // bubble's edge. Its width is 7% of the radius but at least 2, a floor that applies below
        // a radius of about 28.6; a radius of 96 gives about 6.7.
        c.stroke(Path::circle(b.p, b.r * 0.97f), Color{1, 1, 1, 0.95f}, std::max(2.f, b.r * 0.07f));
        c.fill(Path::ellipse(b.p + Vec2{-b.r * 0.38f, -b.r * 0.4f}, {b.r * 0.26f, b.r * 0.16f}),
               Color{1, 1, 1, 0.95f});
        c.fill(Path::circle(b.p + Vec2{b.r * 0.42f, b.r * 0.38f}, b.r * 0.08f), Color{1, 1, 1, 0.7f});
    }
}

}  // namespace

// The sizes here must agree with the painters, which do not scale: the backdrops and bubbles use
// kW and kH, while the badge and turtle have coordinates written for 340 × 220 and 340 × 240. The
// badge lambda captures s by value, so each one keeps its own sea number after the loop moves on.
void registerMenuArt() {
    registerPicture("menu_bg1", 1280, 720, menuReef);
    registerPicture("menu_bg2", 1280, 720, menuOpen);
    registerPicture("menu_bg3", 1280, 720, menuDeep);
    for (int s = 1; s <= 3; ++s)
        registerPicture("stage_badge" + std::to_string(s), 340, 220, [s](Canvas& c) { badge(c, s); });
    registerPicture("turtle", 340, 240, turtle);
    registerPicture("bubbles_transition", 1280, 720, bubbleSheet);
}

}  // namespace fb
