#include "sealife/danger_cue.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/sprite.h"

namespace fb {

namespace {

// The glow and the ring reach this far beyond the creature's picture, so their edge shows
// round it while the creature covers their middle.
constexpr Vec2 kRingMargin{1.35f, 1.6f};
// The ring is drawn just behind its creature, and the badge above the creatures (order 5).
constexpr int kBadgeOrder = 6;

Vec2 ringSize(Vec2 look, float grow) {
    return {look.x * kRingMargin.x * grow, look.y * kRingMargin.y * grow};
}

// The cues' pulses, which the drawer works out once a frame: food's slow breath and a danger's
// fast beat. The ring's glow and size follow them; the badge jumps with the beat.
constexpr SpritePulse kBreath{0.8f, 1, 0.3f, 0.05f};
constexpr SpritePulse kBeat{2.2f, 3, 0.3f, 0.07f};
constexpr SpritePulse kBadgeBeat{2.2f, 3, 0, 0.25f};

}  // namespace

void DangerCue::frame() {
    using Outcome = sea::Decision::Outcome;
    shown = read ? read(object(), m_found.ptr) : Outcome::Nothing;
    // The pulses are drawn, so the looks change only with what the cue shows.
    if (m_setFor.set && m_setFor.shows == shown) return;
    m_setFor.set = true;
    m_setFor.shows = shown;
    // Picture names never change their ids, so they are looked up once.
    static const PictureId kFood = pictureId(sea::kCueFood), kDanger = pictureId(sea::kCueDanger);
    if (shown == Outcome::Eaten) {
        // Food breathes slowly: a calm glow.
        ring.picture = kFood;
        ring.color = Color{1, 1, 1, 0.65f};
        ring.size = ringSize(look, 1);
        ring.pulse = kBreath;
    } else if (shown == Outcome::Kills) {
        // A danger beats fast: the ring throbs and the badge jumps.
        ring.picture = kDanger;
        ring.color = Color{1, 1, 1, 0.7f};
        ring.size = ringSize(look, 1);
        ring.pulse = kBeat;
    } else {
        // Harmless: nothing shows (the picture stays, fully clear).
        ring.picture = kFood;
        ring.color = Color{1, 1, 1, 0};
        ring.pulse = {};
    }
    badge.color = Color{1, 1, 1, shown == Outcome::Kills ? 1.f : 0.f};
}

std::optional<DangerCue::Shows> DangerCue::shownOn(ObjectRef creature) {
    const DangerCue* cue = creature ? creature.get<DangerCue>() : nullptr;
    if (!cue) return std::nullopt;
    using Outcome = sea::Decision::Outcome;
    return cue->shown == Outcome::Eaten   ? Shows::Food
           : cue->shown == Outcome::Kills ? Shows::Danger
                                          : Shows::Harmless;
}

void DangerCue::records(Engine& engine, bool clearToo, std::vector<SpriteRecord>& out) {
    // Both are drawn by the cue's creation order, right after its creature's own components,
    // where the ring's and the badge's objects came when each was an object of its own.
    for (ComponentRecord* r : engine.recordsOf(typeId<DangerCue>())) {
        const DangerCue& cue = *static_cast<const DangerCue*>(r->ptr);
        if (clearToo || cue.ring.color.a > 0) out.push_back({r->owner, r->sequence, &cue.ring});
        if (clearToo || cue.badge.color.a > 0) out.push_back({r->owner, r->sequence, &cue.badge});
    }
}

namespace sea {

void attachCue(Engine& e, ObjectRef o, Vec2 look, int stage, DangerCue::Reader read) {
    // The cue is drawn over the creature and takes its scale: look is the picture's size before
    // it, and what has to read on screen is sized after it (the diver is drawn at 0.6, and
    // turns round by a negative x scale, which turns the cue round with it).
    const Sprite* own = o.get<Sprite>();
    const int order = own ? own->order : kBadgeOrder - 1;
    const float scale = std::max(std::abs(o.transform().localScale.y), 0.01f);

    DangerCue& c = e.add<DangerCue>(o);
    c.read = read;
    c.look = look;
    c.ring.order = order - 1;
    c.ring.picture = pictureId(sea::kCueFood);
    c.ring.size = ringSize(look, 1);
    c.ring.color = Color{1, 1, 1, 0};

    // The badge stays readable on the smallest fish: the open sea and the deep are seen from
    // twice as far as the reef.
    const float badgeSize = std::max(look.y * 0.5f, (stage == 1 ? 1.1f : 2.0f) / scale);
    c.badgeSize = badgeSize;
    c.badge.offset = {look.x * 0.1f, look.y * 0.5f + badgeSize * 0.75f};
    c.badge.picture = pictureId(sea::kCueAlert);
    c.badge.order = std::max(kBadgeOrder, order + 1);
    c.badge.size = {badgeSize, badgeSize};
    c.badge.color = Color{1, 1, 1, 0};
    c.badge.pulse = kBadgeBeat;
    addSpriteRecordSource(&DangerCue::records);
}

}  // namespace sea

}  // namespace fb
