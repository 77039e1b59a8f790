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
    ObjectRef creature = object().parent();
    shown = read && creature ? read(creature, m_found.ptr) : Outcome::Nothing;

    // The ring is on the cue's own object and the badge on a sibling: both live as long as the
    // creature, so they are found once (a copy of the cue finds its own).
    if (!m_ring.ptr) m_ring.ptr = object().get<Sprite>();
    if (!m_mark.ptr && badge) m_mark.ptr = badge.get<Sprite>();
    Sprite* ring = m_ring.ptr;
    Sprite* mark = badge ? m_mark.ptr : nullptr;
    if (!ring) return;
    // The pulses are drawn, so the sprites change only with what the cue shows.
    if (m_drawn.ptr == ring && m_drawnShows == shown) return;
    m_drawn.ptr = ring;
    m_drawnShows = shown;
    // Picture names never change their ids, so they are looked up once.
    static const PictureId kFood = pictureId(sea::kCueFood), kDanger = pictureId(sea::kCueDanger);
    if (shown == Outcome::Eaten) {
        // Food breathes slowly: a calm glow.
        ring->picture = kFood;
        ring->color = Color{1, 1, 1, 0.65f};
        ring->size = ringSize(look, 1);
        ring->pulse = kBreath;
    } else if (shown == Outcome::Kills) {
        // A danger beats fast: the ring throbs and the badge jumps.
        ring->picture = kDanger;
        ring->color = Color{1, 1, 1, 0.7f};
        ring->size = ringSize(look, 1);
        ring->pulse = kBeat;
    } else {
        // Harmless: nothing shows (the picture stays, fully clear).
        ring->picture = kFood;
        ring->color = Color{1, 1, 1, 0};
        ring->pulse = {};
    }
    if (mark) {
        bool alert = shown == Outcome::Kills;
        mark->color = Color{1, 1, 1, alert ? 1.f : 0.f};
        mark->size = Vec2{badgeSize, badgeSize};
        mark->pulse = kBadgeBeat;
    }
}

bool DangerCue::isCue(ObjectRef o) {
    if (!o) return false;
    if (o.get<DangerCue>()) return true;
    ObjectRef parent = o.parent();
    if (!parent) return false;
    for (ObjectRef c : parent.data()->children)
        if (const DangerCue* cue = c.get<DangerCue>(); cue && cue->badge == o) return true;
    return false;
}

std::optional<DangerCue::Shows> DangerCue::shownOn(ObjectRef creature) {
    if (!creature) return std::nullopt;
    for (ObjectRef c : creature.data()->children)
        if (const DangerCue* cue = c.get<DangerCue>()) {
            using Outcome = sea::Decision::Outcome;
            return cue->shown == Outcome::Eaten   ? Shows::Food
                   : cue->shown == Outcome::Kills ? Shows::Danger
                                                  : Shows::Harmless;
        }
    return std::nullopt;
}

namespace sea {

void attachCue(Engine& e, ObjectRef o, Vec2 look, int stage, DangerCue::Reader read) {
    // The cue's objects are the creature's children and take its scale: look is the picture's
    // size before it, and what has to read on screen is sized after it (the diver is drawn at
    // 0.6, and turns round by a negative x scale, which turns the cue round with it).
    const Sprite* own = o.get<Sprite>();
    const int order = own ? own->order : kBadgeOrder - 1;
    const float scale = std::max(std::abs(o.transform().localScale.y), 0.01f);

    ObjectRef cue = e.createObject(o.name() + ".cue", o);
    Sprite& ring = e.add<Sprite>(cue);
    ring.order = order - 1;
    ring.picture = pictureId(sea::kCueFood);
    ring.size = ringSize(look, 1);
    ring.color = Color{1, 1, 1, 0};

    // The badge stays readable on the smallest fish: the open sea and the deep are seen from
    // twice as far as the reef.
    const float badgeSize = std::max(look.y * 0.5f, (stage == 1 ? 1.1f : 2.0f) / scale);
    ObjectRef badge = e.createObject(o.name() + ".alert", o);
    badge.transform().localPosition = {look.x * 0.1f, look.y * 0.5f + badgeSize * 0.75f, 0};
    Sprite& mark = e.add<Sprite>(badge);
    mark.picture = pictureId(sea::kCueAlert);
    mark.order = std::max(kBadgeOrder, order + 1);
    mark.size = {badgeSize, badgeSize};
    mark.color = Color{1, 1, 1, 0};
    mark.pulse = kBadgeBeat;

    DangerCue& c = e.add<DangerCue>(cue);
    c.read = read;
    c.badge = badge;
    c.look = look;
    c.badgeSize = badgeSize;
}

}  // namespace sea

}  // namespace fb
