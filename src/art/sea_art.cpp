// The three stage backdrops. Each is stretched over its stage's whole playing field and 20
// world units beyond it left and right and 12 above and below, so each recipe draws in world
// units (y down from the picture's top): the camera shows no more than the field across, and
// above the surface or below the floor only as much as keeps the fish clear of the HUD, so the
// surface sits just under the field's top, with sky over it, and the sea floor just over its
// bottom.
#include <cstdint>

#include "art/art_kit.h"
#include "art/game_art_families.h"
#include "art/sea_scenery.h"

namespace fb {

namespace {

using namespace art;

// A frame's height includes this margin twice: the reef's 78 units hold a field 78 - 24 = 54 high.
constexpr float kMargin = 12;  // world units of picture above the field's top and below its bottom

// The size of a whole backdrop, margins included, and the two lines the scenery is placed by. The
// reef is 78 high, so its surface is at 12.8 and its floor at 78 - 12 - 2.2 = 63.8.
struct Frame {
    float width, height;  // world units
    float surface() const { return kMargin + 0.8f; }
    float floor() const { return height - kMargin - 2.2f; }
};

// Plants, corals and stones along the floor of a sunlit reef.
void reefGarden(Canvas& c, const Frame& f, std::uint32_t seed) {
    // One run of draws places the whole garden, so adding, removing or moving a draw changes
    // everything planted after it.
    Dice d(seed);
    // The plants are rooted 0.7 below the floor's line so that they stand in the sand instead of
    // on its edge.
    float y = f.floor() + 0.7f;
    // Back row: rocks and sea fans.
    for (float x = 2; x < f.width - 2; x += d.range(3.5f, 6.5f)) {
        // An even choice between a rock and a fan. The seed of each comes from its place, so
        // neighbours differ in shape; x starts above zero, which the conversion to an unsigned
        // number relies on.
        if (d.unit() < 0.5f)
            rock(c, {x, y + 0.2f}, d.range(3, 5.5f), d.range(1.4f, 2.6f), Color::hex(0x7f8fa6),
                 std::uint32_t(x * 13));
        else
            fanCoral(c, {x, y}, d.range(3.5f, 5.5f),
                     d.unit() < 0.5f ? Color::hex(0xb25be0) : Color::hex(0xff6f7a), std::uint32_t(x * 7));
    }
    // Middle row: corals, sponges and weed.
    for (float x = 1; x < f.width - 1; x += d.range(1.6f, 3)) {
        // One draw picks the kind by rising limits: 22 in 100 are branch corals, 16 brain corals,
        // 14 sponges, 12 anemones and the remaining 36 weed. A draw of 0.45, for example, passes
        // 0.38 and stops at 0.52, giving sponges.
        float pick = d.unit();
        std::uint32_t s = std::uint32_t(x * 31 + 5);
        // A small random drop keeps the feet of the row from forming a straight line.
        float by = y + d.range(0.1f, 0.6f);
        if (pick < 0.22f)
            branchCoral(c, {x, by}, d.range(3.2f, 5.6f),
                        d.unit() < 0.5f ? Color::hex(0xff7fae) : Color::hex(0xff9e45), s);
        else if (pick < 0.38f)
            brainCoral(c, {x, by + 0.2f}, d.range(1.2f, 1.9f),
                       d.unit() < 0.5f ? Color::hex(0xf0b04a) : Color::hex(0xc07ae0));
        else if (pick < 0.52f)
            tubeSponges(c, {x, by}, d.range(2.4f, 3.8f),
                        d.unit() < 0.5f ? Color::hex(0xffb23c) : Color::hex(0x9a70ff), s);
        else if (pick < 0.64f)
            anemone(c, {x, by}, d.range(1.5f, 2.2f),
                    d.unit() < 0.5f ? Color::hex(0xff6fae) : Color::hex(0xffa25a), s);
        else {
            // The cast drops the fraction, so a draw of 0.5 gives 2 + 1 = 3 blades. They stand
            // half a unit apart, and adding k to the seed keeps the blades of one tuft from being
            // copies.
            int blades = 2 + int(d.unit() * 3);
            for (int k = 0; k < blades; ++k)
                seaweed(c, {x + float(k) * 0.5f, by + 0.2f}, d.range(4, 8), d.range(0.5f, 0.8f),
                        d.unit() < 0.5f ? Color::hex(0x3fb24e) : Color::hex(0x2e9e74), s + std::uint32_t(k));
        }
    }
    // Front: starfish and shells on the sand.
    for (float x = 3; x < f.width - 3; x += d.range(6, 11)) {
        // These lie 1.8 to 3.2 units below the floor's line, lower in the picture than the plants,
        // and are drawn last, so they read as nearest.
        float by = f.floor() + d.range(1.8f, 3.2f);
        if (d.unit() < 0.5f)
            starfish(c, {x, by}, d.range(0.55f, 0.85f), d.range(-30, 30),
                     d.unit() < 0.5f ? Color::hex(0xff7043) : Color::hex(0xffb74d));
        else
            shell(c, {x, by}, d.range(0.6f, 0.9f),
                  d.unit() < 0.5f ? Color::hex(0xffc7b8) : Color::hex(0xf8e0a0));
    }
}

// Painted from back to front, since each layer covers the ones before it: water, distant shapes,
// floor, garden and finally the surface.
void reefSea(Canvas& c) {
    const Frame f{107, 78};
    // From here on one unit is a world unit. Both factors come to about 14.36 pixels, so round
    // shapes stay round. The pixel sizes must match those given in registerSeaArt.
    c.scale({1536.f / f.width, 1120.f / f.height});
    water(c, 0, f.width, 0, f.surface(), f.height,
          {Color::hex(0x74dff0), Color::hex(0x2fb2da), Color::hex(0x1a8cc6), Color::hex(0x1270ad)},
          Color::hex(0x8fd6ff), Color::hex(0xe8fbff));
    farSpires(c, -2, f.width + 2, f.floor() - 1, 34, Color::hex(0x3aa8d4, 0.32f), 19);
    school(c, {38, 36}, 22, {5, 2.2f}, 0.5f, Color::hex(0xbfefff, 0.16f), false, 8);
    school(c, {82, 26}, 16, {4, 1.6f}, 0.45f, Color::hex(0xbfefff, 0.14f), true, 9);
    // The rays come between the two rows of spires: they fall across the farther row and the fish,
    // while the nearer row stands in front of them.
    lightRays(c, 0, f.width, f.surface(), 56, 12, 0.2f, 11);
    farSpires(c, -2, f.width + 2, f.floor(), 20, Color::hex(0x2a90c0, 0.45f), 20);
    specks(c, 0, f.width, f.surface() + 2, f.floor(), 520, 0.1f, Color{1, 1, 1, 0.4f}, false, 12);
    // The two reefs get stronger and lower as they come closer, from 0.55 opacity at 5.5 units
    // above the floor to 0.75 at 2.6, which gives the water its depth.
    distantReef(c, -2, f.width + 2, f.floor() - 5.5f, 4.5f, Color::hex(0x2e93c4, 0.55f), 13);
    distantReef(c, -2, f.width + 2, f.floor() - 2.6f, 3.6f, Color::hex(0x2a82b2, 0.75f), 14);
    // The columns are unevenly spaced so they don't look like a pattern, and each one's x is also
    // its seed.
    for (float x : {12.f, 26.f, 41.f, 58.f, 70.f, 86.f, 97.f})
        bubbleTrail(c, {x, f.floor() - 1}, 30, 0.32f, std::uint32_t(x));
    // The floor runs one unit past both sides so that its ends stay out of the picture. It follows
    // the reefs and bubbles to cover their lower ends, and comes before the light and plants that
    // lie on it.
    seaFloor(c, -1, f.width + 1, f.floor(), f.height, Color::hex(0xf4d9a0), Color::hex(0xc7975a),
             Color::hex(0x9a7048), 1, 15);
    caustics(c, 0, f.width, f.floor() + 0.4f, f.floor() + 6, 2.2f, 0.22f, 16);
    reefGarden(c, f, 17);
    surfaceBand(c, -1, f.width + 1, f.surface(), 3.2f, 0.28f, 1, 18);
}

// Kelp, grass and boulders on the floor of the open sea.
void openGarden(Canvas& c, const Frame& f, std::uint32_t seed) {
    Dice d(seed);
    float y = f.floor() + 0.7f;
    // The boulders go first and far apart, so the plants of the next loop grow in front of them.
    for (float x = 3; x < f.width - 3; x += d.range(7, 13))
        rock(c, {x, y + 0.3f}, d.range(4, 8), d.range(2, 4), Color::hex(0x6d7f96), std::uint32_t(x * 11));
    for (float x = 1; x < f.width - 1; x += d.range(2.8f, 5.5f)) {
        // Half the places get weed, 18 in 100 an anemone, 16 sponges and the last 16 a fan.
        float pick = d.unit();
        std::uint32_t s = std::uint32_t(x * 17 + 3);
        float by = y + d.range(0.1f, 0.6f);
        if (pick < 0.5f) {
            int blades = 2 + int(d.unit() * 3);
            for (int k = 0; k < blades; ++k)
                seaweed(c, {x + float(k) * 0.6f, by + 0.2f}, d.range(6, 13), d.range(0.7f, 1.1f),
                        k % 2 ? Color::hex(0x6a9a34) : Color::hex(0x4f8a3a), s + std::uint32_t(k));
        } else if (pick < 0.68f) {
            anemone(c, {x, by}, d.range(1.6f, 2.4f), Color::hex(0xffd166), s);
        } else if (pick < 0.84f) {
            tubeSponges(c, {x, by}, d.range(2.6f, 4), Color::hex(0xe8833a), s);
        } else {
            fanCoral(c, {x, by}, d.range(3.5f, 5), Color::hex(0xff8a65), s);
        }
    }
    for (float x = 4; x < f.width - 4; x += d.range(9, 16))
        shell(c, {x, f.floor() + d.range(1.8f, 3)}, d.range(0.6f, 0.9f), Color::hex(0xf0d8c0));
}

void openSea(Canvas& c) {
    const Frame f{172, 102};
    // About 11.9 pixels to a world unit both ways, fewer than on the reef because this picture
    // shows a much wider sea.
    c.scale({2048.f / f.width, 1214.f / f.height});
    water(c, 0, f.width, 0, f.surface(), f.height,
          {Color::hex(0x5ccaf2), Color::hex(0x2b92d8), Color::hex(0x1866b6), Color::hex(0x0e4a94)},
          Color::hex(0x7cc8ff), Color::hex(0xe2f6ff));
    const Vec2 schools[] = {{30, 40}, {70, 28}, {112, 52}, {150, 34}, {50, 66}, {128, 72}};
    int i = 0;
    for (Vec2 p : schools) {
        // Seeds 200 to 205 give each school its own arrangement, and the flag alternates so that
        // neighbouring schools differ in it too.
        school(c, p, 24, {6, 2.5f}, 0.55f, Color::hex(0xc4e8ff, 0.15f), i % 2 == 1, std::uint32_t(200 + i));
        ++i;
    }
    // The rays follow the schools so that the light falls over the fish.
    lightRays(c, 0, f.width, f.surface(), 76, 18, 0.19f, 21);
    specks(c, 0, f.width, f.surface() + 2, f.floor(), 900, 0.11f, Color{1, 1, 1, 0.35f}, false, 22);
    farSpires(c, -2, f.width + 2, f.floor() - 1, 26, Color::hex(0x2470b4, 0.35f), 29);
    distantReef(c, -2, f.width + 2, f.floor() - 7, 7, Color::hex(0x2470b4, 0.45f), 23);
    distantReef(c, -2, f.width + 2, f.floor() - 3, 4.5f, Color::hex(0x1f62a2, 0.7f), 24);
    for (float x : {18.f, 47.f, 66.f, 83.f, 101.f, 120.f, 138.f, 151.f})
        bubbleTrail(c, {x, f.floor() - 1}, 44, 0.4f, std::uint32_t(x));
    seaFloor(c, -1, f.width + 1, f.floor(), f.height, Color::hex(0xd9c391), Color::hex(0x8f7a55),
             Color::hex(0x6a5a40), 0.8f, 25);
    caustics(c, 0, f.width, f.floor() + 0.4f, f.floor() + 6, 2.6f, 0.14f, 26);
    openGarden(c, f, 27);
    surfaceBand(c, -1, f.width + 1, f.surface(), 3.6f, 0.3f, 1, 28);
}

// Dark rocks, glowing stalks and violet anemones on the floor of the deep.
void deepGarden(Canvas& c, const Frame& f, std::uint32_t seed) {
    Dice d(seed);
    float y = f.floor() + 0.7f;
    for (float x = 2; x < f.width - 2; x += d.range(6, 11))
        rock(c, {x, y + 0.3f}, d.range(4, 9), d.range(2, 4.5f), Color::hex(0x39425e), std::uint32_t(x * 19));
    for (float x = 1; x < f.width - 1; x += d.range(2.5f, 4.5f)) {
        float pick = d.unit();
        std::uint32_t s = std::uint32_t(x * 23 + 1);
        float by = y + d.range(0.1f, 0.6f);
        if (pick < 0.45f) {
            // One to three stalks in a cluster: a draw of 0.5 gives 1 + 1 = 2. Each stalk draws
            // its own colour, so a cluster can mix blue and violet.
            int n = 1 + int(d.unit() * 3);
            for (int k = 0; k < n; ++k)
                glowStalk(c, {x + float(k) * 0.5f, by}, d.range(2, 4.5f),
                          d.unit() < 0.5f ? Color::hex(0x5ff4ff) : Color::hex(0xb388ff),
                          s + std::uint32_t(k));
        } else if (pick < 0.7f) {
            anemone(c, {x, by}, d.range(1.4f, 2.2f), Color::hex(0x8e5ad8), s);
        } else {
            tubeSponges(c, {x, by}, d.range(2, 3.4f), Color::hex(0x5a4a8a), s);
        }
    }
}

void deepSea(Canvas& c) {
    const Frame f{172, 115};
    c.scale({2048.f / f.width, 1369.f / f.height});
    water(c, 0, f.width, 0, f.surface(), f.height,
          {Color::hex(0x3382c0), Color::hex(0x174b84), Color::hex(0x0d2d5a), Color::hex(0x0a2148),
           Color::hex(0x06142e)},
          Color::hex(0x3b6fa8), Color::hex(0xa8d4f0));
    // Faint glowing haze here and there, so the dark has depth.
    Dice d(30);
    // The patches start at a depth of 30, well below the surface at 12.8, and alternate between
    // blue and violet. They come before the other scenery so that it stands out against them.
    for (int i = 0; i < 14; ++i)
        glow(c, {d.range(0, f.width), d.range(30, f.floor())}, d.range(10, 20),
             i % 2 ? Color::hex(0x3fa0ff, 0.12f) : Color::hex(0x8a5aff, 0.1f));
    lightRays(c, 0, f.width, f.surface(), 40, 14, 0.09f, 31);
    farSpires(c, -2, f.width + 2, f.floor() - 1, 40, Color::hex(0x0a1f40, 0.55f), 39);
    for (int i = 0; i < 14; ++i) {
        // Each jellyfish has its own dice, seeded 40 to 53, so changing the number of them leaves
        // the others where they were.
        Dice j(std::uint32_t(40 + i));
        jellyfish(c, {j.range(8, f.width - 8), j.range(30, f.floor() - 10)}, j.range(2.5f, 4.5f),
                  i % 2 ? Color::hex(0x8fb8ff) : Color::hex(0xc08aff), 0.3f);
    }
    // The three layers begin 6, 10 and 20 units below the surface. The plain specks therefore
    // start highest, the cyan ones lower and the violet ones only at 32.8, so the colours gather
    // with depth.
    specks(c, 0, f.width, f.surface() + 6, f.floor(), 900, 0.09f, Color{0.8f, 0.9f, 1, 0.3f}, false, 32);
    specks(c, 0, f.width, f.surface() + 10, f.floor(), 300, 0.16f, Color::hex(0x6ff6ff, 0.5f), true, 33);
    specks(c, 0, f.width, f.surface() + 20, f.floor(), 130, 0.16f, Color::hex(0xc79bff, 0.45f), true, 34);
    distantReef(c, -2, f.width + 2, f.floor() - 6, 6, Color::hex(0x0d2244, 0.7f), 35);
    seaFloor(c, -1, f.width + 1, f.floor(), f.height, Color::hex(0x2c3656), Color::hex(0x121628),
             Color::hex(0x0c1020), 0.25f, 36);
    deepGarden(c, f, 37);
    surfaceBand(c, -1, f.width + 1, f.surface(), 3, 0.3f, 0.75f, 38);
}

}  // namespace

// The sizes are the pixel counts each recipe divides by its frame; changing one here alone would
// leave the scene cropped or short of the picture's edge.
void registerSeaArt() {
    registerPicture("sea1", 1536, 1120, reefSea);
    registerPicture("sea2", 2048, 1214, openSea);
    registerPicture("sea3", 2048, 1369, deepSea);
}

}  // namespace fb
