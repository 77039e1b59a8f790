// The marks the sea's creatures wear to tell the player what a touch would do: a soft green
// glow behind food, a spiky red ring behind a danger with a red "!" badge above it. The
// glow and the ring are drawn to sit behind the creature's own picture, so only their edge
// shows around it; the badge sits clear above it.
#include <cmath>
#include <numbers>
#include <vector>

#include "art/art_kit.h"
#include "art/game_art_families.h"

namespace fb {

namespace {

using namespace art;

constexpr int kRingW = 200, kRingH = 120;
constexpr Vec2 kRingCentre{kRingW / 2.f, kRingH / 2.f};

// Food: a smooth round glow with a soft light rim, brightest near the edge of the box.
void drawFoodGlow(Canvas& c) {
    const Vec2 r{kRingW / 2.f - 8, kRingH / 2.f - 8};
    soft(c, Path::ellipse(kRingCentre, r), Color::hex(0x5cff74, 0.6f), 8);
    c.stroke(Path::ellipse(kRingCentre, {r.x - 4, r.y - 4}), Color::hex(0xb4ffc0, 0.95f), 5);
}

// Danger: a ring of sharp teeth pointing outward, red with a dark edge.
void drawDangerRing(Canvas& c) {
    const int teeth = 22;
    const Vec2 outer{kRingW / 2.f - 3, kRingH / 2.f - 3}, inner{outer.x - 14, outer.y - 12};
    std::vector<Vec2> pts;
    for (int i = 0; i < teeth * 2; ++i) {
        float deg = 360.f * float(i) / float(teeth * 2);
        pts.push_back(ellipsePoint(kRingCentre, i % 2 == 0 ? outer : inner, deg));
    }
    Path star = poly(pts);
    // A faint tint inside, the teeth drawn as a bright red line with a dark edge: the creature
    // stays in plain view, the spikes round it say "keep away".
    c.fill(star, Color::hex(0xff2a2a, 0.18f));
    c.stroke(star, Color::hex(0x5a0000, 0.9f), 7);
    c.stroke(star, Color::hex(0xff3030, 0.95f), 4);
}

// The danger badge: a red disc with a white exclamation mark and a dark rim.
void drawAlertBadge(Canvas& c) {
    const Vec2 m{32, 32};
    c.fill(Path::circle(m, 29), Color::hex(0x3a0000, 0.9f));
    c.fill(Path::circle(m, 26), Color::hex(0xe81c1c));
    c.fill(Path::roundedRect({28, 12, 8, 26}, 4), kWhite);
    c.fill(Path::circle({32, 47}, 4.5f), kWhite);
}

}  // namespace

void registerCueArt() {
    registerPicture("cue_food", kRingW, kRingH, drawFoodGlow);
    registerPicture("cue_danger", kRingW, kRingH, drawDangerRing);
    registerPicture("cue_alert", 64, 64, drawAlertBadge);
}

}  // namespace fb
