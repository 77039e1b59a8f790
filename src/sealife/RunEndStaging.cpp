#include "sealife/RunEndStaging.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "platform/ads/ad_network.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "sealife/danger_cue.h"

namespace fb {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
// UI units: the card keeps this far from the window's edge, the band reaches this far beyond
// the card towards the catch, and the catch keeps this much clear sea round it.
constexpr float kEdge = 24, kBandReach = 56, kClear = 24;
// The marks in the sea draw over the creatures (5) and under the fish (10).
constexpr int kMarkOrder = 7, kGhostOrder = 5;
constexpr const char* kCatchMark = "fx_catch_mark";
// A mark's ring: the picture it rings and a margin of most of its height all round, up to a
// world unit and a half, so the ring stands clear of a small fish and hugs a whale; never less
// than kLeastRing high, so the smallest catcher's is found at a glance.
constexpr float kLeastRing = 2.8f;
Vec2 ringAround(Vec2 look) {
    const float margin = std::min(0.8f * look.y, 1.5f);
    Vec2 ring{look.x + margin, look.y + margin};
    if (ring.y < kLeastRing) ring = ring * (kLeastRing / std::max(ring.y, 0.01f));
    return ring;
}
// The count's box, and the gap between it and the fish, UI units.
constexpr Vec2 kCountBox{320, 200};
constexpr float kCountGap = 12;
constexpr float kBadgeSize = 64, kBadgeInset = 56;
// Where the badges of dangers beyond the screen may stand, UI units from the overlay's foot:
// above the joystick and the growth bar, below the bars along the top.
constexpr float kBadgeLow = 270, kBadgeHigh = 560;

/// The camera of the stage and the screen it draws on, or nothing.
struct View {
    const Camera* camera = nullptr;
    Vec3 centre;
    Vec2 screen;
    float halfHeight = 0, halfWidth = 0;
};

View viewOf(ObjectRef cam) {
    View v;
    v.camera = cam ? cam.get<Camera>() : nullptr;
    v.screen = engine().input().screenSize();
    if (!v.camera || v.screen.x <= 0 || v.screen.y <= 0) {
        v.camera = nullptr;
        return v;
    }
    v.centre = cam.transform().position();
    v.halfHeight = v.camera->orthographicSize;
    v.halfWidth = v.halfHeight * v.screen.x / v.screen.y;
    return v;
}

/// Where a world point shows on the overlay, UI units from its bottom-left corner.
Vec2 onOverlay(const View& v, Vec3 world) {
    Vec3 px = v.camera->worldToScreen(world, v.screen);
    Rect win = uiWindowRect();
    return {win.x + px.x / v.screen.x * win.w, win.y + px.y / v.screen.y * win.h};
}

/// Stretches a UI element over a rectangle of the overlay by its anchors alone, whatever its
/// parent's rectangle is now (its anchored position and size stay nothing).
void stretchOver(ObjectRef o, Rect r) {
    UiRect* u = o ? o.get<UiRect>() : nullptr;
    if (!u) return;
    Rect p = uiRectOf(o.parent());
    if (p.w <= 0 || p.h <= 0) return;
    u->anchorMin = {(r.x - p.x) / p.w, (r.y - p.y) / p.h};
    u->anchorMax = {(r.x + r.w - p.x) / p.w, (r.y + r.h - p.y) / p.h};
    u->anchoredPosition = {0, 0};
    u->size = {0, 0};
}

/// Pins a UI element's middle to a point of the overlay by its anchor alone; it keeps its size.
void pinAt(ObjectRef o, Vec2 middle) {
    UiRect* u = o ? o.get<UiRect>() : nullptr;
    if (!u) return;
    Rect p = uiRectOf(o.parent());
    if (p.w <= 0 || p.h <= 0) return;
    u->anchorMin = u->anchorMax = {(middle.x - p.x) / p.w, (middle.y - p.y) / p.h};
    u->pivot = {0.5f, 0.5f};
    u->anchoredPosition = {0, 0};
}

float overlapArea(const Rect& a, const Rect& b) {
    float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

/// A fast beat of 0 to 1 on real time t, as a danger's cue beats.
float beatAt(float t, float perSecond) { return std::pow(0.5f + 0.5f * std::sin(t * kTau * perSecond), 3.f); }

/// Every button on o and under it.
template <class F>
void eachButton(ObjectRef o, F&& f) {
    if (!o) return;
    if (Button* b = o.get<Button>()) f(*b);
    for (ObjectRef c : o.data()->children) eachButton(c, f);
}

void removeMark(ObjectRef& o) {
    if (o) {
        o.setActive(false);  // gone from this frame's picture, not only the next
        engine().remove(o);
    }
    o = {};
}

ObjectRef seaMark(const char* name, PictureId picture, int order) {
    Engine& e = engine();
    ObjectRef o = e.createObject(name);
    Sprite& s = e.add<Sprite>(o);
    s.picture = picture;
    s.order = order;
    return o;
}

/// The size of the creature's picture as the world draws it.
Vec2 drawnLook(ObjectRef creature, Vec2 look) {
    Vec3 s = creature.transform().localScale;
    return {look.x * std::abs(s.x), look.y * std::abs(s.y)};
}

/// Where the resume beat's count stands: beside the fish (at fishAt, fishHalf each way) where it
/// covers neither the fish nor a marked danger, above it first, then below, left and right;
/// where each would cover something, the one covering least.
Rect countSpot(Vec2 fishAt, Vec2 fishHalf, const std::vector<Rect>& keepClear) {
    const Rect win = uiWindowRect();
    const Vec2 box = kCountBox, gap{fishHalf.x + kCountGap + box.x / 2, fishHalf.y + kCountGap + box.y / 2};
    const Vec2 offsets[] = {{0, gap.y}, {0, -gap.y}, {-gap.x, 0}, {gap.x, 0}};
    Rect best{};
    float least = std::numeric_limits<float>::max();
    for (Vec2 o : offsets) {
        Vec2 c = fishAt + o;
        c.x = std::clamp(c.x, win.x + box.x / 2 + kEdge, win.x + win.w - box.x / 2 - kEdge);
        c.y = std::clamp(c.y, win.y + box.y / 2 + kEdge, win.y + win.h - box.y / 2 - kEdge);
        Rect r{c.x - box.x / 2, c.y - box.y / 2, box.x, box.y};
        float covered = 0;
        Rect fish{fishAt.x - fishHalf.x, fishAt.y - fishHalf.y, 2 * fishHalf.x, 2 * fishHalf.y};
        for (const Rect& k : keepClear) covered += overlapArea(r, k);
        covered += 4 * overlapArea(r, fish);  // the fish above all
        if (covered < least) {
            least = covered;
            best = r;
        }
        if (covered == 0) break;
    }
    return best;
}

}  // namespace

bool RunEndStaging::catchSpan(float& lo, float& hi, Keep keep) const {
    View v = viewOf(run.object());
    if (!v.camera) return false;
    lo = std::numeric_limits<float>::max();
    hi = std::numeric_limits<float>::lowest();
    auto take = [&](Vec3 at, float halfWidth) {
        for (float dx : {-halfWidth, halfWidth}) {
            float x = onOverlay(v, at + Vec3{dx, 0, 0}).x;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
    };
    if (ObjectRef fish = engine().findWithTag("Player")) {
        const Sprite* s = fish.get<Sprite>();
        take(fish.transform().position(), s ? drawnLook(fish, s->size).x / 2 : 0);
    }
    if (const RunEndPanel* told = ending.get(); told && keep != Keep::Fish)
        if (const CatchRecord* r = told->endingCatch()) take(r->spot, keep == Keep::Both ? r->look.x / 2 : 0);
    if (lo > hi) return false;
    lo -= kClear;
    hi += kClear;
    return true;
}

float RunEndStaging::cardRoom() const {
    const UiRect* c = card.get<UiRect>();
    return (c ? c->size.x : 520) + 2 * kEdge;
}

RunEndStaging::Keep RunEndStaging::clearOfCard(int onSide) const {
    // The whole catch where the card fits beside it; else the fish and the middle of what caught
    // it (a whale is too long to keep whole); else the fish alone.
    Rect win = uiWindowRect();
    for (Keep keep : {Keep::Both, Keep::Middle}) {
        float lo, hi;
        if (catchSpan(lo, hi, keep) && (onSide > 0 ? win.x + win.w - hi : lo - win.x) >= cardRoom())
            return keep;
    }
    return Keep::Fish;
}

int RunEndStaging::roomierSide() const {
    // Away from the catcher, where the catch leaves the more room; but the other side when only
    // that one keeps the fish itself clear of the card.
    Rect win = uiWindowRect();
    float lo, hi;
    if (!catchSpan(lo, hi, Keep::Both)) return 1;
    const int away = win.x + win.w - hi >= lo - win.x ? 1 : -1;
    if (!catchSpan(lo, hi, Keep::Fish)) return away;
    auto room = [&](int s) { return s > 0 ? win.x + win.w - hi : lo - win.x; };
    return room(away) < cardRoom() && room(-away) >= cardRoom() ? -away : away;
}

RunEndStaging::Layout RunEndStaging::layout(int onSide) const {
    Rect win = uiWindowRect();
    const UiRect* c = card.get<UiRect>();
    const Vec2 size = c ? c->size : Vec2{520, 580};
    float lo, hi;
    if (!catchSpan(lo, hi, clearOfCard(onSide))) lo = hi = win.x + win.w / 2;
    // In the middle of the room beside the catch; against the window's edge when the room is
    // narrower than the card.
    float x;
    if (onSide > 0) {
        const float roomLo = hi, roomHi = win.x + win.w - kEdge;
        x = std::min(std::max((roomLo + roomHi) / 2, roomLo + size.x / 2), roomHi - size.x / 2);
    } else {
        const float roomLo = win.x + kEdge, roomHi = lo;
        x = std::max(std::min((roomLo + roomHi) / 2, roomHi - size.x / 2), roomLo + size.x / 2);
    }
    Layout l;
    l.card = {x - size.x / 2, UiViewport::kHeight / 2 - size.y / 2, size.x, size.y};
    // The band darkens the card's side up to a little beyond the card, short of the catch, from
    // the top of the window down to the banner advert's row: the banner stays the advert's own.
    float bottom = win.y;
    if (ObjectRef strip = engine().find("adBannerStrip")) {
        Rect b = uiRectOf(strip);
        bottom = std::max(bottom, b.y + b.h);
    }
    if (onSide > 0) {
        float from = std::min(std::max(l.card.x - kBandReach, hi), l.card.x - kEdge / 3);
        l.band = {from, bottom, win.x + win.w - from, win.y + win.h - bottom};
    } else {
        float to = std::max(std::min(l.card.x + l.card.w + kBandReach, lo), l.card.x + l.card.w + kEdge / 3);
        l.band = {win.x, bottom, to - win.x, win.y + win.h - bottom};
    }
    return l;
}

void RunEndStaging::arrange(float stepOut) {
    Layout l = layout(side);
    if (stepOut > 0) {
        // Out past the window's edge on the card's own side, quick at the end.
        Rect win = uiWindowRect();
        float far = side > 0 ? win.x + win.w - l.band.x : l.band.x + l.band.w - win.x;
        float shift = float(side) * (far + kEdge) * stepOut * stepOut;
        l.band.x += shift;
        l.card.x += shift;
    }
    stretchOver(band, l.band);
    stretchOver(blocker, uiWindowRect());
    pinAt(card, l.card.center());
    if (card && card.activeSelf() != (stepOut < 1)) card.setActive(stepOut < 1);
}

void RunEndStaging::markCatch(const CatchRecord& record) {
    catchMarked = true;
    m_catcher = record.creature;
    m_catchLook = record.look;
    // Gold, not the red of every danger's own ring: this is the one that caught the fish.
    m_ring = seaMark("catchMark", pictureId(kCatchMark), kMarkOrder);
    m_ring.transform().localPosition = record.spot;
    if (record.picture) {
        // The catcher as it was at the catch, shown once it has gone from there.
        m_ghost = seaMark("catchGhost", record.picture, kGhostOrder);
        m_ghost.transform().localPosition = record.spot;
        m_ghost.transform().localRotation = {0, 0, record.turn};
        Sprite* s = m_ghost.get<Sprite>();
        s->size = record.look;
        s->mirrored = record.mirrored;
        s->color = Color{1, 0.8f, 0.8f, 0};
    }
}

void RunEndStaging::pulseMarks() {
    const float beat = beatAt(m_clock, 1.6f);
    if (Sprite* s = m_ring ? m_ring.get<Sprite>() : nullptr) {
        s->size = ringAround(m_catchLook) * (1 + 0.08f * beat);
        s->color = Color{1, 1, 1, 0.8f + 0.2f * beat};
    }
    if (Sprite* s = m_ghost ? m_ghost.get<Sprite>() : nullptr) s->color.a = m_catcher.alive() ? 0 : 0.75f;
    const float quick = beatAt(m_clock, 2.4f);
    for (std::size_t i = 0; i < m_rings.size(); ++i) {
        ObjectRef creature = i < m_dangers.size() ? m_dangers[i] : ObjectRef{};
        Sprite* s = m_rings[i].get<Sprite>();
        if (!s || !creature.alive()) continue;
        m_rings[i].transform().localPosition = creature.transform().position();
        s->size = ringAround(m_ringLooks[i]) * (1 + 0.12f * quick);
        s->color = Color{1, 1, 1, 0.75f + 0.25f * quick};
    }
    for (ObjectRef b : m_badges)
        if (UiImage* img = b.get<UiImage>()) img->color.a = 0.7f + 0.3f * quick;
}

void RunEndStaging::startResumeBeat() {
    m_beatAge = 0;
    // The catch is over: what matters now is what is round the fish. A catcher that stayed is
    // one of those dangers.
    removeMark(m_ring);
    removeMark(m_ghost);
    catchMarked = false;
    eachButton(card, [](Button& b) { b.interactable = false; });
    m_cardHeld = true;
    if (countHolder) countHolder.setActive(true);

    View v = viewOf(run.object());
    ObjectRef fish = engine().findWithTag("Player");
    if (!v.camera || !fish) return;
    const float margin = kNearMargin * v.halfHeight;
    auto near = [&](ObjectRef creature, Vec2 look) {
        Vec3 d = creature.transform().position() - v.centre;
        return std::abs(d.x) <= v.halfWidth + margin + look.x / 2 &&
               std::abs(d.y) <= v.halfHeight + margin + look.y / 2;
    };
    auto mark = [&](ObjectRef creature, Vec2 look) {
        if (std::find(m_dangers.begin(), m_dangers.end(), creature) != m_dangers.end()) return;
        if (!near(creature, look)) return;
        m_dangers.push_back(creature);
        m_ringLooks.push_back(look);
        m_rings.push_back(seaMark("dangerMark", pictureId(sea::kCueDanger), kMarkOrder));
        m_rings.back().transform().localPosition = creature.transform().position();
        Vec3 d = creature.transform().position() - v.centre;
        bool inView = std::abs(d.x) <= v.halfWidth + look.x / 2 && std::abs(d.y) <= v.halfHeight + look.y / 2;
        if (inView) return;
        // Beyond the screen's edge: a badge on the edge, on the way to it.
        Engine& e = engine();
        ObjectRef badge = e.createObject("dangerEdge", band);
        e.add<UiRect>(badge);
        UiImage& img = e.add<UiImage>(badge);
        img.picture = pictureId(sea::kCueAlert);
        img.catchesPointer = false;
        m_badges.push_back(badge);
        m_badgeOf.push_back(creature);
    };
    // What each creature's own cue reads now: a danger wears the red ring.
    for (DangerCue* cue : engine().findComponents<DangerCue>()) {
        if (cue->shown != sea::Decision::Outcome::Kills) continue;
        ObjectRef creature = cue->object();
        mark(creature, drawnLook(creature, cue->look));
    }
    if (const RunEndPanel* told = ending.get())
        if (const CatchRecord* r = told->endingCatch(); r && r->creature.alive()) mark(r->creature, r->look);
    dangersMarked = int(m_dangers.size());
}

void RunEndStaging::followResumeBeat(float dueIn) {
    const float third = ads::AdNetwork::kResumeBeatSeconds / 3;
    shownCount = std::clamp(int(std::ceil(dueIn / third - 1e-4f)), 1, 3);
    if (Label* l = count.get())
        if (std::string n = std::to_string(shownCount); l->text != n) l->text = n;

    View v = viewOf(run.object());
    ObjectRef fish = engine().findWithTag("Player");
    if (!v.camera || !fish) return;
    const Vec2 at = onOverlay(v, fish.transform().position());
    const Sprite* s = fish.get<Sprite>();
    const Vec2 look = s ? drawnLook(fish, s->size) : Vec2{0, 0};
    const Vec2 corner = onOverlay(v, fish.transform().position() + Vec3{look.x / 2, look.y / 2, 0});
    std::vector<Rect> keepClear;
    for (std::size_t i = 0; i < m_dangers.size() && i < m_ringLooks.size(); ++i)
        if (m_dangers[i].alive()) {
            Vec3 middle = m_dangers[i].transform().position();
            Vec2 half = ringAround(m_ringLooks[i]) * 0.5f;
            Vec2 lo = onOverlay(v, middle - Vec3{half.x, half.y, 0});
            Vec2 hi = onOverlay(v, middle + Vec3{half.x, half.y, 0});
            keepClear.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
        }
    stretchOver(countHolder,
                countSpot(at, {std::abs(corner.x - at.x), std::abs(corner.y - at.y)}, keepClear));

    // The badges of the dangers beyond the screen stand on its left or right edge, the side the
    // danger is on, level with it but clear of the bars along the top and the controls below; one
    // badge stands for the dangers close beside it.
    const Rect win = uiWindowRect();
    const float quick = beatAt(m_clock, 2.4f);
    const float size = kBadgeSize * (1 + 0.2f * quick);
    std::vector<Vec2> shown;
    for (std::size_t i = 0; i < m_badges.size() && i < m_badgeOf.size(); ++i) {
        if (!m_badgeOf[i].alive()) continue;
        Vec2 to = onOverlay(v, m_badgeOf[i].transform().position());
        const bool right = to.x >= at.x;
        Vec2 p{right ? win.x + win.w - kBadgeInset : win.x + kBadgeInset,
               std::clamp(to.y, kBadgeLow, kBadgeHigh)};
        bool standsFor = false;
        for (Vec2 q : shown) standsFor = standsFor || (q.x == p.x && std::abs(q.y - p.y) < kBadgeSize * 1.3f);
        if (m_badges[i].activeSelf() == standsFor) m_badges[i].setActive(!standsFor);
        if (standsFor) continue;
        shown.push_back(p);
        stretchOver(m_badges[i], {p.x - size / 2, p.y - size / 2, size, size});
    }
}

void RunEndStaging::clearMarks() {
    removeMark(m_ring);
    removeMark(m_ghost);
    for (ObjectRef& r : m_rings) removeMark(r);
    for (ObjectRef& b : m_badges) removeMark(b);
    m_rings.clear();
    m_badges.clear();
    m_badgeOf.clear();
    m_dangers.clear();
    m_ringLooks.clear();
    catchMarked = false;
    dangersMarked = 0;
}

void RunEndStaging::backInPlay() {
    clearMarks();
    if (m_cardHeld) eachButton(card, [](Button& b) { b.interactable = true; });
    m_cardHeld = false;
    if (card) card.setActive(true);
    if (countHolder) countHolder.setActive(false);
    side = 0;
    shownCount = 0;
    m_beatAge = -1;
    m_clock = 0;
    m_catchSeen = false;
    m_catcher = {};
}

void RunEndStaging::frame() {
    const RunEndPanel* told = ending.get();
    game_controller* gc = run.get();
    if (!told || !gc) return;
    if (told->ending == RunEndPanel::kPlaying) {
        // Back in play (a new run, or one continued by an advert): nothing of the last ending stays.
        if (side != 0 || m_catchSeen || m_beatAge >= 0 || !m_rings.empty()) backInPlay();
        return;
    }
    const float dt = engine().time().unscaledDelta;
    m_clock += dt;
    // The catch is marked from its own frame on, before the panel comes up.
    if (!m_catchSeen)
        if (const CatchRecord* r = told->endingCatch()) {
            m_catchSeen = true;
            markCatch(*r);
        }
    pulseMarks();
    if (!gc->gocanvas.activeInHierarchy()) return;  // the panel comes on the next refresh frame

    if (side == 0) side = roomierSide();
    ads::AdNetwork* net = engine().ads();
    std::optional<float> due = net ? net->rewardDueIn() : std::nullopt;
    float stepOut = 0;
    if (due) {
        if (m_beatAge < 0) startResumeBeat();
        m_beatAge += dt;
        stepOut = std::min(m_beatAge / kStepOutSeconds, 1.f);
        followResumeBeat(*due);
    } else if (m_beatAge >= 0) {
        // The beat went without its reward: the panel is the player's again.
        clearMarks();
        eachButton(card, [](Button& b) { b.interactable = true; });
        m_cardHeld = false;
        if (countHolder) countHolder.setActive(false);
        m_beatAge = -1;
        shownCount = 0;
    }
    arrange(stepOut);
}

void RunEndStaging::describe(ClassDescription<RunEndStaging>& d) {
    d.field("side", &RunEndStaging::side)
        .field("shownCount", &RunEndStaging::shownCount)
        .field("dangersMarked", &RunEndStaging::dangersMarked)
        .field("catchMarked", &RunEndStaging::catchMarked);
}

}  // namespace fb
