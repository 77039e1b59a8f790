/*
 * Ten recipes that paint small pictures from vector shapes, and one function that registers them.
 * Registering runs none of them; each is called with a canvas when its image is first needed.
 * Every recipe paints from back to front, since later shapes cover earlier ones, and wraps a clip
 * in save and restore so that it ends before the outline. The coordinates are fixed numbers that
 * fit the size given at registration, so the two must be changed together.
 */
#include "platform/render/art_examples.h"

#include <cmath>

namespace fb {

namespace {

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// A round reef fish facing right: tail, fins, a gradient body with white bands clipped to
// it, an outline, an eye with a glint.
void drawFish(Canvas& c) {
    const Color orange = Color::hex(0xff8a1f), deep = Color::hex(0xd9480f), light = Color::hex(0xffc266);
    const Color cream = Color::hex(0xfff1d6), ink = Color::hex(0x7a2a05);

    Path tail;
    // The tail starts and ends at (72, 80), inside the body, whose left tip is at x 62. The body
    // is painted later and hides the joint.
    tail.moveTo({72, 80}).cubicTo({52, 58}, {30, 30}, {10, 26}).quadTo({30, 80}, {10, 134});
    tail.cubicTo({30, 130}, {52, 102}, {72, 80}).close();
    c.fillPath(tail, Paint::linear({10, 0}, {72, 0}, deep, orange));
    c.stroke(tail, ink, 3);

    Path topFin;
    topFin.moveTo({104, 44}).cubicTo({118, 8}, {168, 6}, {190, 40}).close();
    c.fillPath(topFin, Paint::linear({0, 10}, {0, 44}, deep, orange));
    c.stroke(topFin, ink, 3);

    Path body;
    body.moveTo({62, 82}).cubicTo({78, 30}, {170, 18}, {222, 62});
    body.cubicTo({244, 80}, {240, 98}, {220, 108}).cubicTo({168, 144}, {80, 134}, {62, 82}).close();
    Paint skin = Paint::linear({0, 28}, {0, 134}, light, cream);
    // The middle colour sits at y 86 (28 + 0.55 × 106), between the light back and the cream
    // belly.
    skin.stop(0.55f, orange);
    c.fillPath(body, skin);

    c.save();
    // The bands below run the full 160 pixels of the picture; this clip cuts them to the curve of
    // the body.
    c.clipPath(body);
    for (float x : {112.f, 172.f}) {
        // The dark band is 22 wide and the white one 16, which leaves 3 pixels of ink on each
        // side: for x 112, ink from 101 to 123 and white from 104 to 120.
        Path band = Path::roundedRect({x - 11, 0, 22, 160}, 11);
        c.fill(band, ink);
        c.fill(Path::roundedRect({x - 8, 0, 16, 160}, 8), Color::hex(0xffffff));
    }
    c.fillBlurred(Path::ellipse({150, 52}, {56, 14}), Paint::solid(Color{1, 1, 1, 0.45f}), 10);
    c.restore();
    // Stroked after the restore, as the clip would cut off the outer half of the line. It also
    // covers the ends of the bands.
    c.stroke(body, ink, 3.5f);

    Path sideFin;
    sideFin.moveTo({140, 96})
        .cubicTo({150, 118}, {126, 128}, {114, 116})
        .cubicTo({124, 110}, {130, 104}, {140, 96});
    sideFin.close();
    c.fillPath(sideFin, Paint::solid(withAlpha(deep, 0.85f)));
    c.stroke(sideFin, ink, 2);

    c.fill(Path::circle({200, 70}, 13), Color::hex(0xffffff));
    c.stroke(Path::circle({200, 70}, 13), ink, 2.5f);
    c.fill(Path::circle({204, 71}, 7), Color::hex(0x1b1b2f));
    c.fill(Path::circle({207, 67}, 2.6f), Color::hex(0xffffff));

    Path mouth;
    mouth.moveTo({226, 92}).quadTo({220, 98}, {212, 96});
    c.stroke(mouth, ink, 2.5f);
}

void drawBubble(Canvas& c) {
    Paint glass = Paint::radial({32, 32}, 30, Color{0.8f, 0.95f, 1, 0.05f}, Color{0.75f, 0.95f, 1, 0.55f});
    // Keeps the middle nearly clear: opacity goes from 0.05 to only 0.15 at radius 21 (0.7 × 30),
    // then climbs steeply towards the rim.
    glass.stop(0.7f, Color{0.8f, 0.95f, 1, 0.15f});
    c.fillPath(Path::circle({32, 32}, 29), glass);
    c.stroke(Path::circle({32, 32}, 28.5f), Color{1, 1, 1, 0.7f}, 2);
    c.fillBlurred(Path::ellipse({22, 20}, {8, 5}), Paint::solid(Color{1, 1, 1, 0.9f}), 3);
}

void drawSeaweed(Canvas& c) {
    Path frond;
    // Runs up the left edge to the tip at (60, 6); the next line comes down the right edge, and
    // close() joins the 20 pixel wide foot along the bottom.
    frond.moveTo({40, 256}).cubicTo({10, 190}, {70, 150}, {40, 90}).cubicTo({22, 54}, {50, 24}, {60, 6});
    frond.cubicTo({70, 30}, {48, 60}, {62, 94}).cubicTo({88, 150}, {30, 196}, {60, 256}).close();
    c.fillPath(frond, Paint::linear({0, 0}, {0, 256}, Color::hex(0x8fe36b), Color::hex(0x1f7a3a)));
    c.stroke(frond, Color::hex(0x14522a), 2.5f);
    Path vein;
    vein.moveTo({50, 250}).cubicTo({30, 190}, {70, 150}, {50, 92}).cubicTo({40, 60}, {52, 30}, {60, 12});
    c.strokePath(vein, Paint::solid(Color{1, 1, 1, 0.25f}), {2, LineJoin::Round, LineCap::Round});
}

void drawBackdrop(Canvas& c) {
    Paint water = Paint::linear({0, 0}, {0, 256}, Color::hex(0x3fc1d9), Color::hex(0x04233d));
    water.stop(0.45f, Color::hex(0x0f6e96));
    c.fillPath(Path::rect({0, 0, 64, 256}), water);
    for (float x : {8.f, 30.f, 50.f}) {
        // Each ray widens from 8 pixels at the top to 20 at y 180, where its paint has faded to
        // nothing. The ray at x 50 ends between 42 and 62, still inside the 64 pixel width.
        Path ray = Path::polygon({{x - 3, 0}, {x + 5, 0}, {x + 12, 180}, {x - 8, 180}});
        c.fillPath(ray, Paint::linear({0, 0}, {0, 180}, Color{1, 1, 1, 0.12f}, Color{1, 1, 1, 0}));
    }
}

void drawSand(Canvas& c) {
    Path dune;
    dune.moveTo({0, 30}).cubicTo({90, 6}, {170, 40}, {256, 24}).cubicTo({340, 8}, {430, 36}, {512, 22});
    dune.lineTo({512, 96}).lineTo({0, 96}).close();
    c.fillPath(dune, Paint::linear({0, 10}, {0, 96}, Color::hex(0xf3d9a4), Color::hex(0xb88a52)));
    c.stroke(dune, Color{1, 1, 1, 0.35f}, 2);
    for (int i = 0; i < 24; ++i) {
        // Scatters the grains by remainders instead of random numbers, so every drawing is the
        // same, as the picture table expects. Grain 6 lands at x 83 (595 - 512). y starts at 50,
        // below the dune's edge, whose curve points go no lower than 40.
        float x = std::fmod(i * 97.f + 13, 512), y = 50 + std::fmod(i * 37.f, 40);
        c.fill(Path::ellipse({x, y}, {4.f + float(i % 3), 2.5f + float(i % 2)}),
               Color{0.55f, 0.4f, 0.25f, 0.35f});
    }
}

void drawCoin(Canvas& c) {
    c.fillPath(Path::circle({32, 32}, 29),
               Paint::radial({24, 22}, 40, Color::hex(0xfff3a0), Color::hex(0xe0a000)));
    c.stroke(Path::circle({32, 32}, 28), Color::hex(0xa86b00), 3);
    c.stroke(Path::circle({32, 32}, 21), Color{1, 1, 1, 0.45f}, 2);
    std::vector<Vec2> star;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, alternating between radius 15 and 7, make five points. As
        // y runs down, -90 degrees is up: corner 0 is the top tip at (32, 18).
        float a = (-90 + i * 36) * kDegToRad, r = i % 2 ? 7.f : 15.f;
        star.push_back({32 + r * std::cos(a), 33 + r * std::sin(a)});
    }
    c.fill(Path::polygon(star), Color::hex(0xfffbe0));
}

void drawPanel(Canvas& c) {
    c.fillBlurred(Path::roundedRect({6, 10, 84, 82}, 24), Paint::solid(Color{0, 0.03f, 0.08f, 0.45f}), 8);
    Rect r{6, 4, 84, 84};
    // The corner curve spans x 6 to 30, inside the 32 pixel border, so stretching the panel
    // doesn't distort it.
    c.fillPath(Path::roundedRect(r, 24),
               Paint::linear({0, 4}, {0, 88}, Color::hex(0x1f5f8f, 0.94f), Color::hex(0x0d3556, 0.94f)));
    c.save();
    c.clipPath(Path::roundedRect(r, 24));
    // The sheen fades out at y 30, within the top border, so it keeps its height on a tall panel.
    c.fillPath(Path::rect({0, 0, 96, 30}),
               Paint::linear({0, 4}, {0, 30}, Color{1, 1, 1, 0.14f}, Color{1, 1, 1, 0}));
    c.restore();
    // Inset by half the line width, with the radius reduced to match, so the line's outer edge
    // falls exactly on the panel's edge.
    c.stroke(Path::roundedRect({7.5f, 5.5f, 81, 81}, 22.5f), Color::hex(0x9be7ff, 0.55f), 3);
}

void drawButton(Canvas& c) {
    Rect face{4, 4, 112, 58};
    c.fillBlurred(Path::roundedRect({4, 10, 112, 60}, 26), Paint::solid(Color{0, 0, 0, 0.35f}), 5);
    // The same shape as the face but 5 pixels lower; what stays visible from y 62 to 67 reads as
    // the button's thickness.
    c.fill(Path::roundedRect({4, 9, 112, 58}, 26), Color::hex(0xc4560c));
    c.fillPath(Path::roundedRect(face, 26),
               Paint::linear({0, 4}, {0, 62}, Color::hex(0xffd45c), Color::hex(0xff8f1f)));
    c.save();
    c.clipPath(Path::roundedRect(face, 26));
    c.fillPath(Path::roundedRect({10, 6, 100, 24}, 12),
               Paint::linear({0, 6}, {0, 30}, Color{1, 1, 1, 0.55f}, Color{1, 1, 1, 0.05f}));
    c.restore();
    c.stroke(Path::roundedRect({5, 5, 110, 56}, 25), Color::hex(0x9a3f00, 0.6f), 2);
}

void drawBarTrack(Canvas& c) {
    c.fill(Path::roundedRect({1, 1, 62, 30}, 14), Color::hex(0x02182b, 0.75f));
    c.stroke(Path::roundedRect({2, 2, 60, 28}, 13), Color::hex(0x9be7ff, 0.5f), 2);
}

void drawBarFill(Canvas& c) {
    // Lies 4 pixels inside the track's 1 to 63 by 1 to 31 on every side. Both pictures share one
    // size and one border, so the gap stays when they are stretched alike.
    Rect r{5, 5, 54, 22};
    c.fillPath(Path::roundedRect(r, 10),
               Paint::linear({0, 5}, {0, 27}, Color::hex(0x9bff8a), Color::hex(0x1fae4f)));
    c.save();
    c.clipPath(Path::roundedRect(r, 10));
    c.fill(Path::roundedRect({9, 7, 46, 7}, 3.5f), Color{1, 1, 1, 0.45f});
    c.restore();
}

}  // namespace

// Calling this again replaces the pictures, and they then count as registered twice, which keeps
// them out of the picture cache.
void registerExamplePictures() {
    registerPicture("example.fish", 256, 160, drawFish);
    registerPicture("example.bubble", 64, 64, drawBubble);
    registerPicture("example.seaweed", 96, 256, drawSeaweed);
    registerPicture("example.backdrop", 64, 256, drawBackdrop);
    registerPicture("example.sand", 512, 96, drawSand);
    registerPicture("example.coin", 64, 64, drawCoin);
    registerPicture("example.panel", 96, 96, drawPanel, NineSlice::uniform(32));
    registerPicture("example.button", 120, 72, drawButton, NineSlice::uniform(30));
    registerPicture("example.barTrack", 64, 32, drawBarTrack, NineSlice::uniform(14));
    registerPicture("example.barFill", 64, 32, drawBarFill, NineSlice::uniform(14));
}

}  // namespace fb
