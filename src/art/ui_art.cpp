// Panels, buttons and the house advert. Panels and the long buttons are nine-slice pictures:
// their corners keep their size (one picture pixel is one UI unit) and the middle stretches.
#include <cmath>
#include <vector>

#include "art/art_kit.h"
#include "art/game_art_families.h"
#include "art/sea_scenery.h"

namespace fb {

namespace {

using namespace art;

// ---- Panels ----

// The main dialog panel: deep sea blue under a light rim, for white text and gold titles.
void panel(Canvas& c) {
    // The body spans y 4 to 118 of the 128-high picture, which leaves room below for the shadow,
    // pushed down 6 and blurred. The outer curve ends at 6 + 30 = 36 from the left edge, inside
    // the 44 margin given at registration, so stretching never bends a corner.
    Rect r{6, 4, 116, 114};
    Path body = Path::roundedRect(r, 30);
    dropShadow(c, body, {0, 6}, 7, 0.5f);
    c.fillPath(body, vertical(4, 118,
                              {Color::hex(0x1f6299, 0.97f), Color::hex(0x113f6f, 0.97f),
                               Color::hex(0x0b2e52, 0.97f)}));
    c.save();
    c.clipPath(body);
    c.fillPath(Path::rect({0, 0, 128, 40}), vertical(4, 40, {Color{1, 1, 1, 0.12f}, Color{1, 1, 1, 0}}));
    // This shade reaches from y 112 to 132, past the body's bottom edge at 118. The clip cuts it
    // there, so only a soft darkening inside the lower edge remains.
    soft(c, Path::rect({0, 112, 128, 20}), Color{0, 0.05f, 0.15f, 0.35f}, 6);
    c.restore();
    // Inset 5 from the body on every side with the radius cut by the same 5 (30 to 25), which
    // keeps the two curves concentric. Change both together.
    c.stroke(Path::roundedRect({11, 9, 106, 104}, 25), Color::hex(0x9fe8ff, 0.55f), 2.5f);
    c.stroke(body, Color::hex(0x082642), 3);
}

// The small dark cards of the HUD and the menus: translucent navy with a thin light rim.
void panelDark(Canvas& c) {
    Rect r{3, 3, 90, 56};
    Path body = Path::roundedRect(r, 20);
    dropShadow(c, body, {0, 2.5f}, 3, 0.35f);
    c.fillPath(body, vertical(3, 59, {Color::hex(0x0a2a4c, 0.84f), Color::hex(0x041a33, 0.86f)}));
    c.save();
    c.clipPath(body);
    c.fillPath(Path::rect({0, 0, 96, 22}), vertical(3, 22, {Color{1, 1, 1, 0.13f}, Color{1, 1, 1, 0}}));
    c.restore();
    // The inset of 1.5 is taken off the radius too, 20 to 18.5, so the rim runs parallel to the
    // card's edge.
    c.stroke(Path::roundedRect({4.5f, 4.5f, 87, 53}, 18.5f), Color::hex(0x7fd2ff, 0.5f), 2);
}

// A glassy window the chosen fish swims behind in the menu.
void panelGlass(Canvas& c) {
    Rect r{6, 6, 148, 148};
    Path body = Path::roundedRect(r, 38);
    dropShadow(c, body, {0, 5}, 8, 0.3f);
    // The low alphas let whatever is drawn behind the panel show through, and the middle is the
    // clearest at 0.2.
    c.fillPath(body, vertical(6, 154,
                              {Color::hex(0xc8f6ff, 0.34f), Color::hex(0x62c4e8, 0.2f),
                               Color::hex(0x1f78b0, 0.34f)}));
    c.save();
    c.clipPath(body);
    // Glare in the top-left corner, bubbles in the bottom-right: both stay in their corners.
    soft(c, Path::polygon({{6, 34}, {34, 6}, {44, 6}, {6, 44}}), Color{1, 1, 1, 0.35f}, 3);
    // Both streaks end by 51 on either axis, inside the 56 slice margin, so a stretched panel does
    // not smear them. The bubbles are likewise centred beyond 104, where the far margins begin.
    soft(c, Path::polygon({{6, 48}, {48, 6}, {51, 6}, {6, 51}}), Color{1, 1, 1, 0.25f}, 1.5f);
    bubble(c, {132, 126}, 8);
    bubble(c, {118, 138}, 5);
    bubble(c, {140, 112}, 4);
    c.fillPath(Path::rect({0, 120, 160, 40}),
               vertical(120, 154, {Color{0, 0.1f, 0.2f, 0}, Color{0, 0.1f, 0.2f, 0.25f}}));
    c.restore();
    c.stroke(Path::roundedRect({11, 11, 138, 138}, 33), Color::hex(0xb8f2ff, 0.45f), 2);
    // The rims are drawn after restore() because the clip would cut away the outer half of this
    // stroke and most of the next one, which lies 2 outside the body.
    c.stroke(body, Color{1, 1, 1, 0.85f}, 4);
    c.stroke(Path::roundedRect({4, 4, 152, 152}, 40), Color::hex(0x0a3a60, 0.6f), 1.5f);
}

// ---- Buttons ----

struct ButtonLook {
    // The first three run down the face, lip fills the shape under it and ink draws the outline.
    // The constants below fill these by position, so a new order here must be followed there.
    Color top, middle, bottom, lip, ink;
};

// A glossy pill button 128 × 80 with a lip below its face: pressed, it shrinks onto the lip.
void button(Canvas& c, const ButtonLook& k) {
    Rect face{6, 4, 116, 62};
    dropShadow(c, Path::roundedRect({6, 10, 116, 64}, 28), {0, 2}, 5, 0.4f);
    // The lip goes down first, from y 10 to 72. The face then covers it to y 66, which leaves a
    // band 6 high showing below.
    c.fill(Path::roundedRect({6, 10, 116, 62}, 28), k.lip);
    Path f = Path::roundedRect(face, 28);
    c.fillPath(f, vertical(4, 66, {k.top, k.middle, k.bottom}));
    c.save();
    c.clipPath(f);
    c.fillPath(Path::roundedRect({14, 7, 100, 26}, 13),
               vertical(7, 33, {Color{1, 1, 1, 0.6f}, Color{1, 1, 1, 0.08f}}));
    // Centred at y 70, below the face's bottom edge at 66, so the clip keeps only the upper part
    // as a glow along that edge.
    soft(c, Path::ellipse({64, 70}, {50, 10}), Color{1, 1, 1, 0.22f}, 6);
    c.restore();
    c.stroke(Path::roundedRect({8.5f, 6.5f, 111, 57}, 25.5f), Color{1, 1, 1, 0.3f}, 1.5f);
    // The outline is 68 high, from y 4 to 72, so it encloses face and lip as one shape.
    c.stroke(Path::roundedRect({6, 4, 116, 68}, 28), k.ink, 2.5f);
}

const ButtonLook kGreen{Color::hex(0x9cf06a), Color::hex(0x3bb246), Color::hex(0x23892f),
                        Color::hex(0x175f22), Color::hex(0x0f4a1a)};
const ButtonLook kBlue{Color::hex(0x8fd8ff), Color::hex(0x2f8ee0), Color::hex(0x1d64b8), Color::hex(0x12427e),
                       Color::hex(0x0b2f5c)};
// arrow() repeats these five colours as literals, so a change here needs the same change there to
// keep the gold controls alike.
const ButtonLook kGold{Color::hex(0xffe27a), Color::hex(0xf7a21b), Color::hex(0xe07800), Color::hex(0xa04f00),
                       Color::hex(0x7a3a00)};

// The big play button: hot coral orange with a golden rim and a soft glow.
void buttonPlay(Canvas& c) {
    // Painted first and 6 wider than the face on each side, so the button hides its centre and
    // only a halo remains around it.
    soft(c, Path::roundedRect({4, 4, 152, 88}, 40), Color::hex(0xffd36a, 0.45f), 6);
    Rect face{10, 8, 140, 72};
    dropShadow(c, Path::roundedRect({10, 14, 140, 74}, 34), {0, 2}, 5, 0.45f);
    c.fill(Path::roundedRect({10, 14, 140, 72}, 34), Color::hex(0xa8320a));
    Path f = Path::roundedRect(face, 34);
    c.fillPath(f, vertical(8, 80, {Color::hex(0xffc05a), Color::hex(0xff7a1e), Color::hex(0xe8500c)}));
    c.save();
    c.clipPath(f);
    c.fillPath(Path::roundedRect({20, 11, 120, 30}, 15),
               vertical(11, 41, {Color{1, 1, 1, 0.62f}, Color{1, 1, 1, 0.08f}}));
    soft(c, Path::ellipse({80, 86}, {60, 12}), Color{1, 0.9f, 0.6f, 0.35f}, 7);
    c.restore();
    c.stroke(Path::roundedRect({13, 11, 134, 66}, 31), Color::hex(0xffe9a8, 0.8f), 3);
    // Runs from the face's top at y 8 to the lip's bottom at y 86, joining the two, while the
    // golden rim above follows the face alone.
    c.stroke(Path::roundedRect({10, 8, 140, 78}, 34), Color::hex(0x7a2300), 3);
}

// A glossy arrow pointing left (or right, mirrored).
void arrow(Canvas& c, bool right) {
    c.save();
    if (right) {
        // Together these map x to 120 - x, so the tip at 12 lands on 108. The y axis is untouched,
        // so the shadow and the lip still fall downward. The outer save() and restore() undo the
        // mirroring.
        c.translate({120, 0});
        c.scale({-1, 1});
    }
    std::vector<Vec2> pts{{12, 70}, {100, 10}, {108, 18}, {108, 122}, {100, 130}};
    Path shape = roundedPolygon(pts, 16);
    dropShadow(c, shape, {0, 5}, 5, 0.45f);
    // The same shape moved down 5 serves as the lip. It must come before the face, which covers
    // all but its lower edge.
    c.fill(shape.transformed(Matrix2D::translation({0, 5})), Color::hex(0xa04f00));
    c.fillPath(shape, vertical(10, 130, {Color::hex(0xffe27a), Color::hex(0xf7a21b), Color::hex(0xe07800)}));
    c.save();
    c.clipPath(shape);
    soft(c, Path::polygon({{20, 66}, {100, 14}, {104, 40}, {40, 70}}), Color{1, 1, 1, 0.5f}, 5);
    c.restore();
    c.stroke(roundedPolygon({{22, 70}, {98, 20}, {100, 24}, {100, 116}, {98, 120}}, 12),
             Color{1, 1, 1, 0.45f}, 2.5f);
    c.stroke(shape, Color::hex(0x7a3a00), 4);
    c.restore();
}

// The pause control: two bars on a round blue button.
void buttonPause(Canvas& c) {
    roundButton(c, {72, 68}, 62, Color::hex(0x8fd8ff), Color::hex(0x1d64b8), Color::hex(0x0b2f5c));
    // The bars are centred 20 to either side of the button's centre at x 72, covering 42 to 62 and
    // 82 to 102. Their height, 40 to 96, is centred on its y of 68.
    for (float x : {52.f, 92.f}) {
        Path bar = Path::roundedRect({x - 10, 40, 20, 56}, 8);
        c.fill(bar.transformed(Matrix2D::translation({0, 3})), Color::hex(0x0b2f5c, 0.5f));
        c.fill(bar, Color::hex(0xffffff));
    }
}

// A speaker on a round button, with sound waves or struck through.
void soundButton(Canvas& c, bool on) {
    if (on)
        roundButton(c, {64, 60}, 56, Color::hex(0x8ff0c8), Color::hex(0x1f9e78), Color::hex(0x0b4a3a));
    else
        roundButton(c, {64, 60}, 56, Color::hex(0xc2ccd8), Color::hex(0x5d6b80), Color::hex(0x2a3442));
    Path speaker = roundedPolygon({{30, 48}, {46, 48}, {66, 30}, {66, 90}, {46, 72}, {30, 72}}, 4);
    c.fill(speaker.transformed(Matrix2D::translation({0, 3})), Color{0, 0.1f, 0.1f, 0.35f});
    c.fill(speaker, Color::hex(0xffffff));
    if (on) {
        for (int i = 0; i < 2; ++i) {
            Path wave;
            // The waves share the speaker's front edge as their centre, with radii 14 and 27, and
            // each spans 45 degrees to either side of straight right.
            wave.arc({66, 60}, 14 + float(i) * 13, -45, 45);
            c.strokePath(wave, Paint::solid(Color::hex(0xffffff)), {7, LineJoin::Round, LineCap::Round});
        }
    } else {
        Path x1, x2;
        x1.moveTo({76, 46}).lineTo({100, 74});
        x2.moveTo({100, 46}).lineTo({76, 74});
        for (const Path* p : {&x1, &x2}) {
            // The wide dark stroke lies under the narrower red one, leaving a rim of (13 - 8) / 2
            // = 2.5 on each side.
            c.strokePath(*p, Paint::solid(Color::hex(0x9a1020)), {13, LineJoin::Round, LineCap::Round});
            c.strokePath(*p, Paint::solid(Color::hex(0xff5a5a)), {8, LineJoin::Round, LineCap::Round});
        }
    }
}

// ---- The house advert ----

void adClose(Canvas& c) {
    roundButton(c, {64, 60}, 56, Color::hex(0xff8a80), Color::hex(0xd32f2f), Color::hex(0x5a0a0a));
    c.stroke(Path::circle({64, 60}, 50), Color{1, 1, 1, 0.8f}, 4);
    Path x1, x2;
    // Both strokes cross at (64, 60), the centre of the round button, so moving one means moving
    // the other.
    x1.moveTo({44, 40}).lineTo({84, 80});
    x2.moveTo({84, 40}).lineTo({44, 80});
    for (const Path* p : {&x1, &x2}) {
        c.strokePath(p->transformed(Matrix2D::translation({0, 3})), Paint::solid(Color::hex(0x5a0a0a, 0.5f)),
                     {14, LineJoin::Round, LineCap::Round});
        c.strokePath(*p, Paint::solid(Color::hex(0xffffff)), {14, LineJoin::Round, LineCap::Round});
    }
}

// The full-screen house advert card, 820 × 500: a deep blue-violet sea framed in gold, calm
// in the middle where the title and the text sit.
void adCard(Canvas& c) {
    Rect r{10, 8, 800, 480};
    Path body = Path::roundedRect(r, 40);
    dropShadow(c, body, {0, 8}, 10, 0.55f);
    c.fillPath(body, vertical(8, 488, {Color::hex(0x3a6fd0), Color::hex(0x1d3f96), Color::hex(0x24186a)}));
    c.save();
    c.clipPath(body);
    // From here the scene is painted back to front: rays, halo, far reef, floor, plants, fish,
    // bubbles. The clip trims whatever passes the card's rounded edge.
    lightRays(c, 10, 810, 8, 420, 9, 0.16f, 71);
    Paint halo = Paint::radial({410, 230}, 360, Color::hex(0x6fc8ff, 0.35f), Color::hex(0x6fc8ff, 0));
    c.fillPath(Path::rect(r), halo);
    // A reef along the bottom and a few fish.
    distantReef(c, 0, 820, 430, 40, Color::hex(0x16245e, 0.85f), 72);
    seaFloor(c, 0, 820, 460, 500, Color::hex(0xe8c98a), Color::hex(0xb08850), Color::hex(0x8a6a40), 1, 73);
    // Plants stand every 150 from x 40 to 790. Even steps give seaweed and odd ones coral: pink at
    // 190 and 790 (i = 1 and 5), orange at 490 (i = 3).
    for (int i = 0; i < 6; ++i) {
        float x = 40 + float(i) * 150;
        if (i % 2)
            branchCoral(c, {x, 470}, 60, i % 4 == 1 ? Color::hex(0xff7fae) : Color::hex(0xffa24a),
                        std::uint32_t(i));
        else
            seaweed(c, {x, 474}, 80, 14, Color::hex(0x3fb24e), std::uint32_t(i + 10));
    }
    const Color fishColours[] = {Color::hex(0xffb347), Color::hex(0xff7fae), Color::hex(0x7fe3ff)};
    // Above the title and between the text and the countdown, clear of every line.
    const Vec2 fishAt[] = {{260, 66}, {640, 70}, {660, 382}, {170, 376}};
    int i = 0;
    for (Vec2 p : fishAt) {
        // Sizes shrink by 8 a fish: 70, 62, 54, 46. With three colours for four fish, the last
        // takes the first colour again.
        Path f = fishSilhouette(p, 70 - float(i) * 8);
        if (i % 2)
            f = f.transformed(Matrix2D::translation(p) * Matrix2D::scaling({-1, 1}) *
                              Matrix2D::translation(-p));
        c.fill(f, withAlpha(fishColours[i % 3], 0.85f));
        c.stroke(f, Color::hex(0x1a1450, 0.6f), 3);
        ++i;
    }
    for (Vec2 b : {Vec2{60, 220}, Vec2{76, 190}, Vec2{760, 250}, Vec2{748, 220}, Vec2{770, 300}})
        bubble(c, b, 9);
    c.restore();
    c.stroke(Path::roundedRect({18, 16, 784, 464}, 33), Color::hex(0xffe9a0, 0.7f), 3);
    // Stroked after restore() so the full width of 7 shows, half of it outside the body.
    c.strokePath(body, vertical(8, 488, {Color::hex(0xffe27a), Color::hex(0xe0a020), Color::hex(0xb06a00)}),
                 {7});
}

// The banner strip, 320 × 50: navy with a gold rim, calm under its line of text.
void adBanner(Canvas& c) {
    Path body = Path::roundedRect({2, 2, 316, 46}, 12);
    c.fillPath(body, vertical(2, 48, {Color::hex(0x2a6fc4), Color::hex(0x1a4a94), Color::hex(0x123a7a)}));
    c.save();
    c.clipPath(body);
    c.fillPath(Path::rect({0, 0, 320, 20}), vertical(2, 20, {Color{1, 1, 1, 0.25f}, Color{1, 1, 1, 0}}));
    // The bubbles are centred within 18 of either end, inside the 40 side margins, which keeps
    // them unstretched and away from the text.
    for (Vec2 b : {Vec2{10, 38}, Vec2{18, 30}, Vec2{306, 14}, Vec2{312, 26}}) bubble(c, b, 4);
    c.restore();
    c.stroke(Path::roundedRect({5, 5, 310, 40}, 9), Color{1, 1, 1, 0.25f}, 1.5f);
    c.stroke(body, Color::hex(0xffd54a), 3);
}

}  // namespace

// Each margin must reach past the curve of its picture's corners. A painter whose geometry changes
// may need new margins here, and its coordinates must fit the size given beside its name.
void registerUiArt() {
    registerPicture("panel", 128, 128, panel, NineSlice::uniform(44));
    registerPicture("panel_dark", 96, 64, panelDark, NineSlice::uniform(24));
    registerPicture("panel_glass", 160, 160, panelGlass, NineSlice::uniform(56));
    // The sides need 6 + 28 = 34, so 36 is enough. The top curve ends at exactly 4 + 28 = 32, and
    // the bottom takes 40 because the lip's curve starts at y 44 of 80.
    const NineSlice pill{36, 32, 36, 40};
    registerPicture(
        "button_green", 128, 80, [](Canvas& c) { button(c, kGreen); }, pill);
    registerPicture(
        "button_blue", 128, 80, [](Canvas& c) { button(c, kBlue); }, pill);
    registerPicture(
        "button_gold", 128, 80, [](Canvas& c) { button(c, kGold); }, pill);
    registerPicture("button_play", 160, 100, buttonPlay, NineSlice{48, 42, 48, 50});
    // The lambdas fix the extra argument, since a painter is handed only the canvas. The arrows
    // and round buttons are registered without slice margins.
    registerPicture("button_arrow_left", 120, 140, [](Canvas& c) { arrow(c, false); });
    registerPicture("button_arrow_right", 120, 140, [](Canvas& c) { arrow(c, true); });
    registerPicture("button_pause", 144, 144, buttonPause);
    registerPicture("button_sound_on", 128, 128, [](Canvas& c) { soundButton(c, true); });
    registerPicture("button_sound_off", 128, 128, [](Canvas& c) { soundButton(c, false); });
    registerPicture("ad_close", 128, 128, adClose);
    registerPicture("ad_card", 820, 500, adCard, NineSlice::uniform(60));
    registerPicture("ad_banner", 320, 50, adBanner, NineSlice{40, 14, 40, 14});
}

}  // namespace fb
