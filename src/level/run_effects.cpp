#include "level/run_effects.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "audio/TiklamaSes.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"

namespace fb {

namespace {

constexpr float kPi = 3.14159265f;
constexpr const char* kCanvasName = "runEffects";
constexpr const char* kRecordName = "catchRecord";
constexpr int kCanvasOrder = 5;      // over the HUD and the joystick, under the panels
constexpr float kPopRise = 2.2f;     // world units a pop climbs over its life
constexpr float kPopFont = 40;       // UI units
constexpr Vec2 kPopBox{180, 56};     // UI units
constexpr float kGlowGrowth = 1.5f;  // the glow's size against its slot's badge
constexpr Color kPopInk = Color::hex(0xfff27a);
constexpr Color kPopRim = Color::hex(0x3a1a00, 0.9f);
// The growth banner: its plate, its words and where it sits over the slot it names.
constexpr Vec2 kBannerSize{300, 112};    // UI units
constexpr float kBannerAboveSlot = 100;  // UI units from the slot's middle to the banner's
constexpr float kBannerMargin = 12;      // UI units kept clear of the overlay's sides
constexpr Color kBannerTitle = Color::hex(0xffd54a);
constexpr Color kBannerText = Color::hex(0xe6f4ff);
constexpr float kBurstGrowth = 2.2f;  // the burst's width against the fish picture's

/// The canvas the pops draw on, made with the first of them in a stage. Every eat asks for it,
/// so the one found is kept while it lives, is active and keeps its name; else it is searched
/// for by name again over all objects.
ObjectRef effectsCanvas() {
    Engine& e = engine();
    static const Engine* keptBy = nullptr;
    static ObjectRef kept;
    if (keptBy == &e && kept.alive() && kept.activeInHierarchy() && kept.name() == kCanvasName) return kept;
    keptBy = &e;
    if (ObjectRef c = e.find(kCanvasName)) return kept = c;
    ObjectRef c = kept = e.createObject(kCanvasName);
    e.add<UiCanvas>(c).sortOrder = kCanvasOrder;
    UiRect& r = e.add<UiRect>(c);
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.size = {0, 0};
    return c;
}

/// Where a world point shows on the overlay, UI units from its bottom-left corner, or false
/// when there is no camera or screen to say.
bool overlayPoint(Vec3 world, Vec2& out) {
    Engine& e = engine();
    const Camera* cam = e.find("Main Camera").get<Camera>();
    Vec2 screen = e.input().screenSize();
    if (!cam || screen.x <= 0 || screen.y <= 0) return false;
    Vec3 px = cam->worldToScreen(world, screen);
    Rect win = uiWindowRect();
    out = {win.x + px.x / screen.x * win.w, win.y + px.y / screen.y * win.h};
    return true;
}

PicturePulse* pulseOf(ObjectRef fish) {
    if (!fish || !fish.get<Sprite>()) return nullptr;
    if (PicturePulse* p = fish.get<PicturePulse>()) return p;
    return &engine().add<PicturePulse>(fish);
}

// The bite: a squash that widens and flattens the picture and springs back.
float biteWidth(float t) { return 1 + 0.22f * std::sin(kPi * t / fx::kBiteLife); }
float biteHeight(float t) { return 1 - 0.14f * std::sin(kPi * t / fx::kBiteLife); }
// The growth swell: up by a third, a bounce below, settling at rest by the end.
float swellOf(float t) {
    float fade = 1 - t / fx::kSwellLife;
    return 1 + 0.34f * fade * fade * std::sin(2 * kPi * t / 0.42f);
}

/// The banner for the step to badge's level, over the badge's slot; the one before it goes.
void growthBanner(ObjectRef badge) {
    Engine& e = engine();
    std::vector<ObjectRef> before;
    for (ObjectRef old : e.objects())
        if (old.get<GrowthBanner>()) before.push_back(old);
    for (ObjectRef old : before) e.remove(old);
    ObjectRef banner = e.createObject("growthBanner", effectsCanvas());
    e.add<UiRect>(banner).size = kBannerSize;
    UiImage& plate = e.add<UiImage>(banner);
    plate.picture = pictureId("panel_dark");
    plate.catchesPointer = false;
    e.add<GrowthBanner>(banner).badge = badge;

    ObjectRef title = e.createObject("growthBannerTitle", banner);
    UiRect& tr = e.add<UiRect>(title);
    tr.anchoredPosition = {0, 24};
    tr.size = {280, 52};
    Label& t = e.add<Label>(title);
    t.text = "GROWN!";
    t.fontSize = 42;
    t.bold = true;
    t.color = kBannerTitle;

    ObjectRef caption = e.createObject("growthBannerText", banner);
    UiRect& cr = e.add<UiRect>(caption);
    cr.anchoredPosition = {-44, -28};
    cr.size = {196, 36};
    Label& c = e.add<Label>(caption);
    c.text = "NOW YOU EAT";
    c.fontSize = 24;  // 12 CSS pixels on the phone page, the least any text is there
    c.bold = true;
    c.color = kBannerText;
    c.align = TextAlign::Right;

    // What the badge shows: the largest creature the fish eats from this level on.
    ObjectRef food = e.createObject("growthBannerFood", banner);
    UiRect& fr = e.add<UiRect>(food);
    fr.anchoredPosition = {96, -28};
    fr.size = {76, 46};
    UiImage& f = e.add<UiImage>(food);
    const UiImage* shown = badge.get<UiImage>();
    f.picture = shown ? shown->picture : 0;
    f.catchesPointer = false;

    // Over the slot, kept whole on the overlay.
    Vec2 at = uiPositionOf(badge) + Vec2{0, kBannerAboveSlot};
    Rect overlay = uiRectOf(effectsCanvas());
    float half = kBannerSize.x / 2 + kBannerMargin;
    at.x = std::clamp(at.x, overlay.x + half, overlay.x + overlay.w - half);
    setUiPosition(banner, at);
    GrowthBanner& b = *banner.get<GrowthBanner>();
    b.parts = {title, caption, food};
    b.show(0);
}

}  // namespace

namespace fx {

void eaten(Vec3 at, int score) {
    Engine& e = engine();
    if (PicturePulse* p = pulseOf(e.findWithTag("Player"))) p->bite();
    if (score <= 0) return;
    ObjectRef pop = e.createObject("scorePop", effectsCanvas());
    UiRect& r = e.add<UiRect>(pop);
    r.size = kPopBox;
    Label& l = e.add<Label>(pop);
    l.text = "+" + std::to_string(score);
    l.fontSize = kPopFont;
    l.bold = true;
    l.color = kPopInk;
    l.outline = kPopRim;
    l.outlineWidth = 3;
    ScorePop& p = e.add<ScorePop>(pop);
    p.spot = at;
    Vec2 ui;
    if (overlayPoint(at, ui)) setUiPosition(pop, ui);
}

void grew(ObjectRef fish, ObjectRef badge) {
    Engine& e = engine();
    if (PicturePulse* p = pulseOf(fish)) p->swell();
    if (const Sprite* look = fish ? fish.get<Sprite>() : nullptr) {
        ObjectRef burst = e.createObject("growthBurst", fish);
        Sprite& s = e.add<Sprite>(burst);
        s.picture = pictureId("fx_growth_burst");
        s.order = look->order - 2;  // behind the fish and its rim
        s.size = {0, 0};
        e.add<GrowthBurst>(burst).reach = look->size.x * kBurstGrowth;
    }
    if (badge) growthBanner(badge);
    if (badge) {
        ObjectRef glow = e.createObject("slotGlow", badge);
        UiRect& r = e.add<UiRect>(glow);
        const UiRect* b = badge.get<UiRect>();
        r.size = (b ? b->size : Vec2{46, 46}) * kGlowGrowth;
        UiImage& img = e.add<UiImage>(glow);
        img.picture = pictureId("fx_slot_glow");
        img.catchesPointer = false;
        img.color.a = 0;
        e.add<SlotGlow>(glow);
    }
    if (TiklamaSes* sound = e.find("SoundController").get<TiklamaSes>()) sound->TadaaBtn();
}

void caught(Catcher who, const Component& catcher) {
    Engine& e = engine();
    ObjectRef fish = e.findWithTag("Player");
    const Transform& by = catcher.transform();
    // The flash goes where the fish is caught.
    const Vec3 at = fish ? fish.transform().position() : by.position();

    ObjectRef holder = e.find(kRecordName);
    if (!holder) holder = e.createObject(kRecordName);
    CatchRecord* r = holder.get<CatchRecord>();
    if (!r) r = &e.add<CatchRecord>(holder);
    r->catcher = int(who);
    r->name = catcher.object().name();
    r->spot = by.position();
    r->fishAt = at;
    r->creature = catcher.object();
    r->frame = e.frameCount();
    r->turn = by.localRotation.z;
    r->picture = 0;
    r->look = {0, 0};
    r->mirrored = false;
    if (const Sprite* s = catcher.object().get<Sprite>()) {
        const Vec3 scale = by.localScale;
        r->picture = s->picture;
        r->look = {s->size.x * std::abs(scale.x), s->size.y * std::abs(scale.y)};
        r->mirrored = s->mirrored != (scale.x < 0);
    }

    ObjectRef flash = e.createObject("catchFlash");
    flash.transform().localPosition = {at.x, at.y, at.z};
    Sprite& s = e.add<Sprite>(flash);
    s.picture = pictureId("fx_catch_flash");
    s.order = 40;
    s.size = {0, 0};
    CatchFlash& c = e.add<CatchFlash>(flash);
    // As wide as three of the fish that was caught, whatever its size on screen.
    if (fish)
        if (const Sprite* look = fish.get<Sprite>())
            c.reach = std::max(3.f, 3 * look->size.x * std::abs(fish.transform().localScale.x));
}

}  // namespace fx

CatchRecord* CatchRecord::find() {
    ObjectRef holder = engine().find(kRecordName);
    return holder ? holder.get<CatchRecord>() : nullptr;
}

void CatchRecord::describe(ClassDescription<CatchRecord>& d) { d.field("catcher", &CatchRecord::catcher); }

void ScorePop::frame() {
    age += engine().deltaTime();
    float t = std::min(age / fx::kPopLife, 1.f);
    // Quick off the spot, slowing as it climbs; it fades over its last half.
    rise = kPopRise * (1 - (1 - t) * (1 - t));
    if (Label* l = object().get<Label>()) l->color.a = t < 0.5f ? 1 : 1 - (t - 0.5f) * 2;
    Vec2 ui;
    if (overlayPoint(spot + Vec3{0, rise, 0}, ui)) setUiPosition(object(), ui);
    if (age >= fx::kPopLife) engine().remove(object());
}

void PicturePulse::frame() {
    Sprite* s = object().get<Sprite>();
    if (!s) return;
    if (s->size != written) rest = s->size;  // a size set elsewhere is the picture's new size
    float dt = engine().deltaTime();
    float w = 1, h = 1;
    if (biteAge >= 0) {
        biteAge += dt;
        if (biteAge >= fx::kBiteLife)
            biteAge = -1;
        else
            w *= biteWidth(biteAge), h *= biteHeight(biteAge);
    }
    if (swellAge >= 0) {
        swellAge += dt;
        if (swellAge >= fx::kSwellLife) {
            swellAge = -1;
        } else {
            float k = swellOf(swellAge);
            w *= k, h *= k;
        }
    }
    factor = w;
    s->size = {rest.x * w, rest.y * h};
    written = s->size;
}

void SlotGlow::frame() {
    age += engine().deltaTime();
    float t = std::min(age / fx::kGlowLife, 1.f);
    // Two beats, the first the brighter.
    if (UiImage* img = object().get<UiImage>())
        img->color.a = std::abs(std::sin(2 * kPi * t)) * (1 - 0.5f * t);
    if (age >= fx::kGlowLife) engine().remove(object());
}

void GrowthBurst::frame() {
    age += engine().deltaTime();
    float t = std::min(age / fx::kBurstLife, 1.f);
    if (Sprite* s = object().get<Sprite>()) {
        // Out fast from round the fish, slowing as it goes; it fades over its last two thirds.
        float grow = 0.55f + 0.45f * (1 - (1 - t) * (1 - t));
        s->size = Vec2{reach, reach} * grow;
        s->color.a = t < 0.33f ? 1 : 1 - (t - 0.33f) / 0.67f;
    }
    if (age >= fx::kBurstLife) engine().remove(object());
}

void GrowthBanner::show(float a) {
    alpha = a;
    if (UiImage* plate = object().get<UiImage>()) plate->color.a = a;
    for (ObjectRef part : parts) {
        if (UiImage* img = part.get<UiImage>()) img->color.a = a;
        if (Label* l = part.get<Label>()) l->color.a = a;
    }
}

void GrowthBanner::frame() {
    age += engine().deltaTime();
    // In over a sixth of a second, held, out over the last half second.
    constexpr float kIn = 0.16f, kOut = 0.5f;
    float left = fx::kBannerLife - age;
    show(age < kIn ? age / kIn : left < kOut ? std::max(0.f, left / kOut) : 1);
    if (age >= fx::kBannerLife) engine().remove(object());
}

void CatchFlash::frame() {
    // Game time stands still after a catch: the flash keeps real time.
    age += engine().time().unscaledDelta;
    float t = std::min(age / fx::kFlashLife, 1.f);
    if (Sprite* s = object().get<Sprite>()) {
        float grow = 0.35f + 0.65f * (1 - (1 - t) * (1 - t) * (1 - t));
        s->size = Vec2{reach, reach} * grow;
        s->color.a = t < 0.15f ? 1 : 1 - (t - 0.15f) / 0.85f;
    }
    if (age >= fx::kFlashLife) engine().remove(object());
}

}  // namespace fb
