// The pictures of a run's moments: the glow that lights a growth-bar slot, the burst round the
// fish at a growth step, the flash of a catch and the mark where the catcher was.
#include <cmath>

#include "art/art_kit.h"
#include "art/game_art_families.h"

namespace fb {

namespace {

using namespace art;

// A warm ring of light with a bright rim, open in the middle so the slot's badge shows through.
void slotGlow(Canvas& c) {
    Vec2 o{64, 64};
    Paint halo = Paint::radial(o, 62, Color::hex(0xfff6b0, 0), Color::hex(0xffd54a, 0));
    halo.stop(0.55f, Color::hex(0xfff6b0, 0.15f)).stop(0.78f, Color::hex(0xffe066, 0.95f));
    c.fillPath(Path::circle(o, 62), halo);
    c.stroke(Path::circle(o, 47), Color::hex(0xffffff, 0.85f), 3);
    for (float a : {0.f, 90.f, 180.f, 270.f}) {
        Vec2 at = o + Vec2{std::cos(a * kDegToRad), std::sin(a * kDegToRad)} * 54;
        c.fill(sparkle(at, 10), Color::hex(0xffffff, 0.95f));
    }
}

// A growth step: a golden ring of light with rays and sparkles, open in the middle, where the
// fish stays in plain view; nothing of the catch's red.
void growthBurst(Canvas& c) {
    Vec2 o{128, 128};
    Paint ring = Paint::radial(o, 124, Color::hex(0xfff6c8, 0), Color::hex(0xffd54a, 0));
    ring.stop(0.5f, Color::hex(0xfff6c8, 0))
        .stop(0.78f, Color::hex(0xffe27a, 0.7f))
        .stop(0.9f, Color::hex(0xffffff, 0.9f));
    c.fillPath(Path::circle(o, 124), ring);
    for (int i = 0; i < 12; ++i) {
        float a = 30.f * float(i) + 15;
        Vec2 dir{std::cos(a * kDegToRad), std::sin(a * kDegToRad)};
        Path ray;
        ray.moveTo(o + dir * 70).lineTo(o + dir * 122);
        c.strokePath(ray, Paint::solid(Color::hex(0xfff1a0, 0.8f)), {i % 2 ? 5.f : 8.f});
    }
    for (float a : {20.f, 110.f, 200.f, 290.f}) {
        Vec2 at = o + Vec2{std::cos(a * kDegToRad), std::sin(a * kDegToRad)} * 100;
        c.fill(sparkle(at, 16), Color::hex(0xffffff, 0.95f));
    }
}

// A burst: a white core, a hot red ring and sharp rays, fading to nothing at the edge.
void catchFlash(Canvas& c) {
    Vec2 o{128, 128};
    Paint burst = Paint::radial(o, 124, Color::hex(0xffffff, 1), Color::hex(0xff3b2a, 0));
    burst.stop(0.25f, Color::hex(0xfff3d0, 0.95f)).stop(0.6f, Color::hex(0xff5a3a, 0.6f));
    c.fillPath(Path::circle(o, 124), burst);
    c.fill(roundStar(o, 118, 34, 8, -90), Color::hex(0xffffff, 0.35f));
    c.stroke(Path::circle(o, 80), Color::hex(0xffe0d0, 0.7f), 5);
}

// The catcher's spot: a bold gold ring with four dark-edged pointers closing in on it, unlike
// any creature's red danger ring, drawn to be stretched round the catcher's picture.
constexpr int kMarkW = 240, kMarkH = 144;
void catchMark(Canvas& c) {
    const Vec2 o{kMarkW / 2.f, kMarkH / 2.f};
    const Vec2 r{kMarkW / 2.f - 22, kMarkH / 2.f - 22};
    const Color gold = Color::hex(0xffd54a), ink = Color::hex(0x3a1a00, 0.95f);
    soft(c, Path::ellipse(o, {r.x + 6, r.y + 6}), Color::hex(0xfff3c0, 0.18f), 6);
    c.stroke(Path::ellipse(o, r), ink, 15);
    c.stroke(Path::ellipse(o, r), gold, 9);
    for (float deg : {0.f, 90.f, 180.f, 270.f}) {
        // A pointer outside the ring, its tip on the ring.
        const Vec2 dir{std::cos(deg * kDegToRad), std::sin(deg * kDegToRad)};
        const Vec2 side{-dir.y, dir.x};
        const Vec2 tip = o + Vec2{dir.x * (r.x + 4), dir.y * (r.y + 4)};
        const Vec2 back = tip + dir * 17;
        Path p = Path::polygon({tip, back + side * 10, back - side * 10});
        c.stroke(p, ink, 5);
        c.fill(p, gold);
    }
}

}  // namespace

void registerEffectArt() {
    registerPicture("fx_slot_glow", 128, 128, slotGlow);
    registerPicture("fx_growth_burst", 256, 256, growthBurst);
    registerPicture("fx_catch_flash", 256, 256, catchFlash);
    registerPicture("fx_catch_mark", kMarkW, kMarkH, catchMark);
}

}  // namespace fb
