// The twelve player fish, 512 × 320 picture pixels each, drawn facing left (fish 4, the
// grouper, faces right). Each is a row of the fish look the sea life is drawn with: its body,
// tail and fins, its markings, its eye and its mouth.
#include <string>
#include <vector>

#include "art/art_kit.h"
#include "art/fish_look.h"
#include "art/game_art_families.h"

namespace fb {

namespace {

using namespace art;

constexpr int kW = 512, kH = 320;
constexpr float kDesignW = 200;          // the rows' design box is 200 × 125 units
constexpr float kScale = kW / kDesignW;  // picture pixels a design unit
constexpr float kInkPx = 6;              // outline width of every fish, in picture pixels

struct PlayerFish {
    bool facesRight = false;
    FishLook look;
};

// The rows, in the order of the fish's numbers. Fins run along the body from `from` to `to`
// (0 where the tail joins, 1 at the nose); markings likewise, as shares of the body's length,
// and across it from the back (-1) to the belly (1).
// clang-format off
const std::vector<PlayerFish>& playerFish() {
    using C = Color;
    static const std::vector<PlayerFish> rows = {
        // 1: a minnow, teal with a dark stripe along its side and orange fins.
        {false, {
            .body = {46, 188, 64, 27, 27, 9, 3, 0.7f, 0.65f, 0.5f, 0.5f},
            .back = C::hex(0x2a9d8f), .side = C::hex(0x8fdcc2), .belly = C::hex(0xfff3d4),
            .ink = C::hex(0x17484d), .fin = C::hex(0xff9f43), .finTip = C::hex(0xff5e3a),
            .tail = Tail::Fork, .tailLength = 42, .tailSpread = 40,
            .dorsal = {Fin::Swept, 0.28f, 0.56f, 18, 0.7f},
            .anal = {Fin::Swept, 0.26f, 0.44f, 12, 0.6f},
            .pelvic = {Fin::Swept, 0.5f, 0.6f, 10, 0.6f},
            .eyeAt = {164, 58}, .eyeR = 10.5f, .eye = Eye::Cartoon, .iris = C::hex(0x2d6a4f),
            .marks = {
                {.kind = Mark::Stripe, .colour = C::hex(0x1f5d5a, 0.75f), .from = 0.02f, .to = 0.75f,
                 .across = 0.05f, .size = 5},
                {.kind = Mark::Stripe, .colour = C{1, 1, 0.85f, 0.35f}, .from = 0.04f, .to = 0.72f,
                 .across = -0.25f, .size = 2},
                {.kind = Mark::Spots, .colour = C::hex(0x17484d, 0.3f), .from = 0.12f, .to = 0.66f,
                 .across = -0.6f, .count = 7, .size = 1.8f},
            }}},
        // 2: a clownfish, orange with three white bands edged in black and black-edged fins.
        {false, {
            .body = {48, 186, 66, 38, 38, 12, 2, 0.85f, 0.8f, 0.45f, 0.5f},
            .back = C::hex(0xff6a00), .side = C::hex(0xff8c1a), .belly = C::hex(0xffb65c),
            .ink = C::hex(0x2b1005),
            .fin = C::hex(0xffab4a), .finTip = C::hex(0xff7b12), .finEdge = C::hex(0x24140c),
            .finEdgeWidth = 2.4f,
            .tail = Tail::Round, .tailLength = 40, .tailSpread = 28,
            .dorsal = {Fin::Round, 0.12f, 0.78f, 15, 0.3f},
            .anal = {Fin::Round, 0.12f, 0.4f, 14, 0.4f},
            .pelvic = {Fin::Round, 0.5f, 0.68f, 13, 0.5f},
            .pecLength = 28, .pecWidth = 11,
            .eyeAt = {166, 58}, .eyeR = 11, .eye = Eye::Cartoon, .iris = C::hex(0xb5460f),
            .marks = {
                {.kind = Mark::Band, .colour = C::hex(0xffffff), .from = 0.71f, .size = 16, .bend = 5,
                 .edge = C::hex(0x24140c)},
                {.kind = Mark::Band, .colour = C::hex(0xffffff), .from = 0.38f, .size = 18, .bend = -3,
                 .edge = C::hex(0x24140c)},
                {.kind = Mark::Band, .colour = C::hex(0xffffff), .from = 0.04f, .size = 10,
                 .edge = C::hex(0x24140c)},
            }}},
        // 3: a parrotfish, sea green with scales, pink-edged fins, pink face marks and a beak.
        {false, {
            .body = {42, 186, 65, 40, 40, 13, 4, 0.8f, 0.75f, 0.45f, 0.5f},
            .back = C::hex(0x138a7e), .side = C::hex(0x2fcf9f), .belly = C::hex(0xb6f5d2),
            .ink = C::hex(0x0b4540),
            .fin = C::hex(0x39d3b0), .finTip = C::hex(0x1f9fb8), .finEdge = C::hex(0xff5fa8),
            .finEdgeWidth = 3.5f,
            .tail = Tail::Lunate, .tailLength = 37, .tailSpread = 48,
            .dorsal = {Fin::Round, 0.06f, 0.82f, 11, 0.3f},
            .anal = {Fin::Round, 0.06f, 0.42f, 11, 0.4f},
            .pecLength = 32, .pecWidth = 11,
            .eyeAt = {159, 56}, .eyeR = 10, .eye = Eye::Cartoon, .iris = C::hex(0xff9a3c),
            .mouth = Mouth::Beak,
            .marks = {
                {.kind = Mark::Scales, .colour = C::hex(0x0b6e66, 0.35f), .from = 0.04f, .to = 0.72f,
                 .size = 12},
                {.kind = Mark::Stripe, .colour = C::hex(0xff5fa8), .from = 0.7f, .to = 0.94f,
                 .across = -0.72f, .size = 4.2f},
                {.kind = Mark::Stripe, .colour = C::hex(0xff5fa8), .from = 0.66f, .to = 0.92f,
                 .across = 0.58f, .size = 4.2f},
                {.kind = Mark::Stripe, .colour = C::hex(0xff5fa8, 0.8f), .from = 0.74f, .to = 0.88f,
                 .across = 0.3f, .size = 2.8f},
            }}},
        // 4: a grouper, brown and spotted, with a spiny back and heavy lips; it faces right.
        {true, {
            .body = {42, 191, 66, 44, 46, 12, 6, 0.75f, 0.7f, 0.45f, 0.5f},
            .back = C::hex(0x6b5428), .side = C::hex(0xa8873f), .belly = C::hex(0xf0d9a2),
            .ink = C::hex(0x2c200b), .fin = C::hex(0x9a7a3a), .finTip = C::hex(0x5e4518),
            .tail = Tail::Round, .tailLength = 38, .tailSpread = 28,
            .dorsal = {Fin::Spiky, 0.1f, 0.78f, 22, 0.4f},
            .anal = {Fin::Round, 0.06f, 0.34f, 13, 0.4f},
            .pelvic = {Fin::Round, 0.48f, 0.64f, 12, 0.5f},
            .pecLength = 36, .pecWidth = 13,
            .eyeAt = {157, 46}, .eyeR = 9.8f, .eye = Eye::Cartoon, .iris = C::hex(0xd4a23c),
            .look = {0.35f, 0.05f},
            .mouth = Mouth::Lips,
            .marks = {
                {.kind = Mark::Blotches, .colour = C::hex(0x3e2c10, 0.55f), .from = 0.04f, .to = 0.82f,
                 .count = 20, .size = 5.5f},
            }}},
        // 5: a sardine, blue above and silver below, with a shining band and a row of dark spots.
        {false, {
            .body = {45, 190, 65, 22, 21, 7, 3, 0.6f, 0.55f, 0.55f, 0.55f},
            .back = C::hex(0x1d4d96), .side = C::hex(0x86b8e4), .belly = C::hex(0xf2f7fc),
            .ink = C::hex(0x10305e), .fin = C::hex(0xb9d4ee), .finTip = C::hex(0x5a86c2),
            .tail = Tail::Fork, .tailLength = 41, .tailSpread = 36,
            .dorsal = {Fin::Swept, 0.3f, 0.5f, 17, 0.5f},
            .anal = {Fin::Swept, 0.15f, 0.29f, 10, 0.5f},
            .pelvic = {Fin::Swept, 0.43f, 0.53f, 9, 0.5f},
            .pecLength = 22, .pecWidth = 7,
            .eyeAt = {171, 61}, .eyeR = 8.6f, .eye = Eye::Cartoon, .iris = C::hex(0x3a5f9a),
            .marks = {
                {.kind = Mark::Stripe, .colour = C{0.6f, 1, 1, 0.5f}, .from = 0.02f, .to = 0.82f,
                 .across = -0.05f, .size = 3.5f},
                {.kind = Mark::Spots, .colour = C::hex(0x14306a, 0.8f), .from = 0.7f, .to = 0.36f,
                 .across = -0.4f, .count = 6, .size = 2.3f},
            }}},
        // 6: a mackerel, teal with wavy tiger stripes on its back and yellow finlets.
        {false, {
            .body = {45, 190, 66, 25, 25, 7, 3, 0.55f, 0.55f, 0.55f, 0.55f},
            .back = C::hex(0x137a92), .side = C::hex(0x7fd0d8), .belly = C::hex(0xf4fbfc),
            .ink = C::hex(0x0b3440), .fin = C::hex(0x6fb3c0), .finTip = C::hex(0x1d6478),
            .tail = Tail::Fork, .tailLength = 41, .tailSpread = 42,
            .dorsal = {Fin::Swept, 0.42f, 0.64f, 20, 0.5f},
            .anal = {Fin::Swept, 0.21f, 0.34f, 12, 0.5f},
            .dorsal2 = {Fin::Swept, 0.23f, 0.35f, 12, 0.5f},
            .pecLength = 26, .pecWidth = 7,
            .eyeAt = {169, 62}, .eyeR = 9, .eye = Eye::Cartoon, .iris = C::hex(0x2a5a6a),
            .marks = {
                {.kind = Mark::Bars, .colour = C::hex(0x0c2a35, 0.85f), .from = 0.08f, .to = 0.72f,
                 .across = -0.05f, .count = 10, .size = 2.7f, .bend = 4},
                {.kind = Mark::Stripe, .colour = C{0.75f, 1, 1, 0.5f}, .from = 0.02f, .to = 0.8f,
                 .across = 0.02f, .size = 1.6f},
            },
            .finlets = {4, 0.04f, 0.045f, 5, C::hex(0xf6cf3e)}}},
        // 7: a barracuda, long and slim, with dark bars, a dark-tipped tail and a toothy grin.
        {false, {
            .body = {38, 197, 66, 18, 18, 6, 1, 0.25f, 0.3f, 0.55f, 0.55f},
            .back = C::hex(0x3f5f78), .side = C::hex(0xa3bfd0), .belly = C::hex(0xf2f7fb),
            .ink = C::hex(0x182c3c),
            .fin = C::hex(0x8aa4b8), .finTip = C::hex(0x2c4458), .tailFin = C::hex(0x8aa4b8),
            .tailTip = C::hex(0x1d2f3e),
            .tail = Tail::Fork, .tailLength = 34, .tailSpread = 37,
            .dorsal = {Fin::Swept, 0.42f, 0.56f, 17, 0.5f},
            .anal = {Fin::Swept, 0.12f, 0.23f, 10, 0.5f},
            .dorsal2 = {Fin::Swept, 0.12f, 0.23f, 11, 0.5f},
            .pelvic = {Fin::Swept, 0.37f, 0.46f, 9, 0.5f},
            .pecLength = 22, .pecWidth = 6,
            .eyeAt = {169, 58}, .eyeR = 7.4f, .eye = Eye::Cartoon, .iris = C::hex(0xd8c25a),
            .mouth = Mouth::Fangs,
            .marks = {
                {.kind = Mark::Bars, .colour = C::hex(0x243848, 0.55f), .from = 0.1f, .to = 0.66f,
                 .across = -0.05f, .count = 8, .size = 4.5f, .lean = 0.035f},
                {.kind = Mark::Spots, .colour = C::hex(0x1d2f3e, 0.7f), .from = 0.07f, .to = 0.37f,
                 .across = 0.45f, .count = 6, .size = 1.8f},
                {.kind = Mark::Stripe, .colour = C{1, 1, 1, 0.35f}, .from = 0.04f, .to = 0.8f,
                 .across = 0.05f, .size = 1.2f},
            }}},
        // 8: a tuna, deep blue with a tall crescent tail, yellow fins and yellow finlets.
        {false, {
            .body = {39, 191, 65, 37, 37, 7, 3, 0.6f, 0.6f, 0.45f, 0.5f},
            .back = C::hex(0x132a62), .side = C::hex(0x3b6db4), .belly = C::hex(0xe6edf4),
            .ink = C::hex(0x0a1638),
            .fin = C::hex(0x2c4f8c), .finTip = C::hex(0x132a62), .tailFin = C::hex(0x3a62a8),
            .tailTip = C::hex(0x132a62),
            .tail = Tail::Lunate, .tailLength = 36, .tailSpread = 54,
            .dorsal = {Fin::Swept, 0.38f, 0.58f, 22, 0.5f},
            .anal = {Fin::Swept, 0.18f, 0.3f, 18, 0.9f, C::hex(0xffd23f)},
            .dorsal2 = {Fin::Swept, 0.18f, 0.3f, 18, 0.9f, C::hex(0xffd23f)},
            .pecLength = 42, .pecAngle = 15, .pecWidth = 7,
            .eyeAt = {164, 59}, .eyeR = 8.6f, .eye = Eye::Cartoon, .iris = C::hex(0x2c4f8c),
            .marks = {
                {.kind = Mark::Stripe, .colour = C{0.5f, 0.9f, 1, 0.45f}, .from = 0.02f, .to = 0.8f,
                 .across = -0.1f, .size = 5.5f},
            },
            .finlets = {5, 0.03f, 0.035f, 5, C::hex(0xffd23f)}}},
        // 9: a lanternfish, dark blue with rows of glowing lights and a big eye.
        {false, {
            .body = {44, 184, 65, 30, 30, 8, 3, 0.85f, 0.8f, 0.45f, 0.5f},
            .back = C::hex(0x1c2766), .side = C::hex(0x3a52a8), .belly = C::hex(0x93a4e0),
            .ink = C::hex(0x0e1648), .fin = C::hex(0x5a6fc0), .finTip = C::hex(0x26327a),
            .tail = Tail::Fork, .tailLength = 38, .tailSpread = 36,
            .dorsal = {Fin::Round, 0.34f, 0.62f, 14, 0.4f},
            .anal = {Fin::Round, 0.16f, 0.38f, 11, 0.4f},
            .pecLength = 24, .pecWidth = 8,
            .eyeAt = {161, 57}, .eyeR = 12.9f, .eye = Eye::Cartoon, .iris = C::hex(0x3b7bd6),
            .look = {0.3f, 0},
            .marks = {
                {.kind = Mark::Lights, .colour = C::hex(0x5ff4ff), .from = 0.12f, .to = 0.76f, .across = 0.7f,
                 .count = 10, .size = 2.2f},
                {.kind = Mark::Lights, .colour = C::hex(0x5ff4ff), .from = 0.18f, .to = 0.7f, .across = 0.35f,
                 .count = 5, .size = 1.8f},
                {.kind = Mark::Lights, .colour = C::hex(0x5ff4ff), .from = 0.96f, .across = -0.35f,
                 .size = 2.7f},
            }}},
        // 10: a hatchetfish, silver and deep-keeled, with lights along its keel, looking up.
        {false, {
            .body = {46, 188, 46, 20, 88, 7, -6, 0.65f, 0.1f, 0.5f, 0.7f},
            .back = C::hex(0x5d7396), .side = C::hex(0xc4d4e8), .belly = C::hex(0xf4f8ff),
            .ink = C::hex(0x243452), .fin = C::hex(0xbcd0ea), .finTip = C::hex(0x7a92b8),
            .tail = Tail::Fork, .tailLength = 35, .tailSpread = 27,
            .dorsal = {Fin::Swept, 0.2f, 0.38f, 14, 0.5f},
            .anal = {Fin::Round, 0.06f, 0.24f, 12, 0.3f},
            .pecLength = 22, .pecWidth = 7,
            .eyeAt = {162, 50}, .eyeR = 12.5f, .eye = Eye::Cartoon, .iris = C::hex(0x5a7fb0),
            .look = {0.1f, -0.55f},
            .marks = {
                {.kind = Mark::Bars, .colour = C{1, 1, 1, 0.22f}, .from = 0.3f, .to = 0.8f, .across = 0.95f,
                 .count = 5, .size = 8, .lean = 0.06f},
                {.kind = Mark::Stripe, .colour = C::hex(0x3a4a6a, 0.6f), .from = 0.04f, .to = 0.86f,
                 .across = 0.8f, .size = 6},
                {.kind = Mark::Lights, .colour = C::hex(0x7ad8ff), .from = 0.06f, .to = 0.86f, .across = 0.8f,
                 .count = 11, .size = 2},
            }}},
        // 11: an anglerfish, purple and lumpy, with a glowing lure and a mouth full of teeth.
        {false, {
            .body = {44, 190, 67, 42, 44, 12, 12, 0.95f, 0.9f, 0.5f, 0.6f},
            .back = C::hex(0x6a4478), .side = C::hex(0x9c78a0), .belly = C::hex(0xd6acb6),
            .ink = C::hex(0x2a1230), .fin = C::hex(0xa478aa), .finTip = C::hex(0x6a4478),
            .tail = Tail::Round, .tailLength = 40, .tailSpread = 26,
            .dorsal = {Fin::Round, 0.06f, 0.3f, 12, 0.4f},
            .pecLength = 28, .pecWidth = 10,
            .eyeAt = {141, 42}, .eyeR = 7.4f, .eye = Eye::Cartoon, .iris = C::hex(0xc8b04a),
            .look = {0.4f, 0.1f},
            .mouth = Mouth::Jaws, .jaw = {{-62, 4}, {0, -14}, {3, 26}, 7, 9, C::hex(0x2a1230)},
            .lure = C::hex(0xd9ff6e),
            .gill = false,
            .marks = {
                {.kind = Mark::Blotches, .colour = C::hex(0x2e1636, 0.35f), .from = 0.06f, .to = 0.7f,
                 .count = 12, .size = 4.5f},
            }}},
        // 12: a gulper eel, a small head on a huge hanging jaw and a whip of a tail with a pink light.
        {false, {
            .body = {118, 193, 44, 13, 12, 9, -3, 0.3f, 0.25f, 0.4f, 0.5f},
            // Light enough to stand out from the navy of the deep.
            .back = C::hex(0x53479a), .side = C::hex(0x8577d2), .belly = C::hex(0xbcb2ee),
            .ink = C::hex(0x1c1838),
            .fin = C::hex(0x8577d2), .finTip = C::hex(0x53479a), .tailTip = C::hex(0xff5fa2),
            .tail = Tail::Whip, .tailLength = 105, .tailSpread = 32,
            .pectoral = false,
            .eyeAt = {178, 37}, .eyeR = 5.9f, .eye = Eye::Cartoon, .iris = C::hex(0x8a82c4),
            .look = {0.4f, 0},
            .mouth = Mouth::Gape, .jaw = {{-62, 14}, {2, 2}, {-30, 72}, 0, 0, C::hex(0x1c1838)},
            .gill = false}},
    };
    return rows;
}
// clang-format on

// Draws one of the fish in a 512 × 320 box (its design box scaled up), facing its way, in the
// look given (its own, or its rim's) with outlines inkPx picture pixels wide.
void drawPlayerFish(Canvas& c, const PlayerFish& fish, const FishLook& look, float inkPx) {
    c.save();
    if (fish.facesRight) {
        c.scale(kScale);
    } else {
        c.translate({float(kW), 0});
        c.scale({-kScale, kScale});
    }
    Kit k{c, inkPx / kScale};
    drawFish(k, look);
    c.restore();
}

void drawPlayerFish(Canvas& c, const PlayerFish& fish) { drawPlayerFish(c, fish, fish.look, kInkPx); }

// ---- The rim that marks the player's own fish ----

// Each fish's rim, drawn behind it so that only a band round it shows: the fish's outline widened
// into a warm white band, edged in deep navy. The white stands out from the open sea's and the
// deep's dark blue, the navy from the reef's bright water, so the rim reads on every sea and
// nothing like the creatures' green food glow or red danger ring. The picture is the fish's own
// with kRimMargin more pixels on every side, the fish in the same place within it.
constexpr int kRimMargin = 32;
constexpr float kRimLightPx = 16, kRimDarkPx = 9;  // the bands' widths beyond the fish's outline
constexpr Color kRimLight = Color::hex(0xfff4cc), kRimDark = Color::hex(0x061630);

// The fish's whole shape in one colour: body, tail, fins, jaw and lure, no markings or shine.
FishLook silhouetteOf(const FishLook& f, Color c) {
    FishLook s = f;
    s.back = s.side = s.belly = s.ink = s.fin = s.finTip = c;
    for (Color* own : {&s.tailFin, &s.tailTip, &s.finEdge, &s.lure, &s.dorsal.colour, &s.anal.colour,
                       &s.dorsal2.colour, &s.pelvic.colour})
        if (own->a > 0) *own = c;
    s.eyeWhite = s.iris = s.jaw.outline = s.finlets.colour = c;
    s.glow = {0, 0, 0, 0};
    s.gloss = 0;
    s.marks.clear();
    return s;
}

void drawFishRim(Canvas& c, const PlayerFish& fish) {
    c.translate({float(kRimMargin), float(kRimMargin)});
    // Outlines are drawn centred on the fish's edge: each band's width, twice, beyond its own.
    drawPlayerFish(c, fish, silhouetteOf(fish.look, kRimDark), kInkPx + 2 * (kRimLightPx + kRimDarkPx));
    drawPlayerFish(c, fish, silhouetteOf(fish.look, kRimLight), kInkPx + 2 * kRimLightPx);
}

// The window's icon: the clownfish in a rounded square of sea.
void appIcon(Canvas& c) {
    Path tile = Path::roundedRect({8, 8, 240, 240}, 52);
    c.fillPath(tile, vertical(8, 248, {Color::hex(0x6fdcf0), Color::hex(0x1f8fcf), Color::hex(0x0f5a9a)}));
    c.save();
    c.clipPath(tile);
    glow(c, {128, 20}, 160, Color::hex(0xffffff, 0.45f));
    c.translate({10, 64});
    c.scale(0.46f);
    drawPlayerFish(c, playerFish()[1]);
    c.restore();
    c.stroke(tile, Color::hex(0x0a3a66), 6);
}

}  // namespace

void registerFishArt() {
    const std::vector<PlayerFish>& rows = playerFish();
    for (std::size_t n = 0; n < rows.size(); ++n) {
        registerPicture("fish" + std::to_string(n + 1), kW, kH,
                        [&fish = rows[n]](Canvas& c) { drawPlayerFish(c, fish); });
        registerPicture("fish" + std::to_string(n + 1) + "_rim", kW + 2 * kRimMargin, kH + 2 * kRimMargin,
                        [&fish = rows[n]](Canvas& c) { drawFishRim(c, fish); });
    }
    registerPicture("app.icon", 256, 256, appIcon);
}

}  // namespace fb
