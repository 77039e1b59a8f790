#include "scenes/sealife_scene.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/physics/physics.h"
#include "platform/render/sprite.h"
#include "scenes/layers.h"
#include "sealife/EatEffect.h"
#include "sealife/EnemyControl.h"
#include "sealife/EnemyControl2.h"
#include "sealife/EnemyControl3.h"
#include "sealife/EnemyControlR.h"
#include "sealife/EnemyControlR2.h"
#include "sealife/EnemyControlR3.h"
#include "sealife/EnemyL.h"
#include "sealife/EnemyLT_.h"
#include "sealife/EnemyLT__.h"
#include "sealife/EnemyL_.h"
#include "sealife/EnemyL__.h"
#include "sealife/EnemyR3T_.h"
#include "sealife/SharkL.h"
#include "sealife/balinaL.h"
#include "sealife/birdController.h"
#include "sealife/dalgic.h"
#include "sealife/danger_cue.h"
#include "sealife/enemyL2.h"
#include "sealife/enemyL2_.h"
#include "sealife/enemyL2__.h"
#include "sealife/enemyL3.h"
#include "sealife/enemyL3_.h"
#include "sealife/enemyL3__.h"
#include "sealife/enemyL4.h"
#include "sealife/enemyL4_.h"
#include "sealife/enemyR.h"
#include "sealife/enemyR2.h"
#include "sealife/enemyR2_.h"
#include "sealife/enemyR2__.h"
#include "sealife/enemyR3.h"
#include "sealife/enemyR3_.h"
#include "sealife/enemyR3__.h"
#include "sealife/enemyR_.h"
#include "sealife/enemyR__.h"
#include "sealife/golge.h"
#include "sealife/planktonL.h"
#include "sealife/planktonR.h"
#include "sealife/sualtiL.h"
#include "sealife/treasure.h"

namespace fb {

namespace {

namespace names = sealife_names;

// Where the sea life meets each stage's playing field. The reef's
// creatures start at x -30 (-32 when they come back) and 45; the open sea's and the deep's at -55
// and -60, and at 78, 85 and 90. Whatever swims in from a side starts with its picture beyond
// the field's side (the shark's reaches -25.5, the whale's -47); the shadow overhead starts
// inside. Each marker stands clear of the biggest creature at the starts of the other side.
constexpr std::array<SeaField, 3> kFields{{
    {stageField(1), 53, -41},
    {stageField(2), 100, -72},
    {stageField(3), 100, -72},
}};

// Where templates wait, far below everything: a copy stays there until its first start, and
// meets nothing there. The whale waits apart, so that a copy of it never meets a copy of a
// creature that the same step made.
constexpr Vec2 kTemplateSpot{0, -1000};
constexpr Vec2 kWhaleSpot{-1000, -1000};

// The look of size levels 1 to 7 in each stage, each picture keeping its own shape. Every level
// is drawn bigger than each fish it kills and smaller than each fish that eats it, at the fish's
// start and after each of its growth steps (the opaque part of the pictures, as drawn): a
// level sits between the fish a step smaller and the fish a step bigger, at about the middle.
// Size 1 is below every fish and size 7 above every fish, so they keep their own sizes.
constexpr std::array<std::array<Vec2, 7>, 3> kSizeLook{{
    {{{1.2f, 0.7f}, {2.42f, 1.35f}, {2.82f, 1.52f}, {3.57f, 1.88f}, {4.03f, 2.1f}, {4.59f, 2.37f}, {8, 4}}},
    {{{1.2f, 0.7f}, {2.7f, 1.5f}, {3.2f, 1.72f}, {3.62f, 1.91f}, {4.78f, 2.49f}, {6.39f, 3.3f}, {8, 4}}},
    {{{1.2f, 0.7f}, {3.05f, 1.7f}, {3.43f, 1.85f}, {4.77f, 2.52f}, {5.23f, 2.72f}, {5.3f, 2.75f}, {8, 4}}},
}};
// The look of the fish class T at size level k: by the stage of its own eat rule (the largest
// fish of the open sea swims in the deep as well, at the same size).
template <class T>
Vec2 sizeLook(int k) {
    return kSizeLook[std::size_t(T::kind.stage - 1)][std::size_t(k - 1)];
}

// The part of each picture its trigger covers, as shares of the picture: width, height and
// the centre's offset (x to the picture's right, y up). Each box lies on the body, opaque all
// but a few pixels; fins and tails reach outside it. The diver turns round by its scale, which
// does not carry an offset over, so its box is centred.
struct BodyBox {
    const char* name;
    float w, h, x, y;
};
constexpr BodyBox kBodyBoxes[] = {
    {"EnemyL", 0.875f, 0.45f, 0, -0.05f},         {"enemyR", 0.525f, 0.55f, -0.15f, -0.025f},
    {"enemyL2", 0.475f, 0.675f, 0.125f, 0},       {"enemyR2", 0.425f, 0.65f, -0.075f, 0},
    {"enemyL3", 0.55f, 0.575f, 0.1f, 0},          {"enemyR3", 0.875f, 0.325f, 0.025f, -0.075f},
    {"enemyL4", 0.9f, 0.4f, -0.025f, 0},          {"SharkL", 0.825f, 0.25f, 0.025f, -0.075f},
    {"EnemyL_", 0.5f, 0.525f, 0.15f, -0.05f},     {"enemyR_", 0.55f, 0.425f, -0.125f, -0.025f},
    {"enemyL2_", 0.575f, 0.35f, 0.125f, -0.125f}, {"enemyR2_", 0.525f, 0.525f, -0.15f, 0},
    {"enemyL3_", 0.6f, 0.375f, 0.125f, 0},        {"enemyR3_", 0.4f, 0.375f, -0.125f, -0.075f},
    {"enemyL4_", 0.5f, 0.5f, 0.1f, -0.05f},       {"balinaL", 0.55f, 0.575f, 0.15f, 0.025f},
    {"EnemyL__", 0.85f, 0.375f, 0.05f, -0.025f},  {"enemyR__", 0.45f, 0.525f, -0.15f, 0.075f},
    {"enemyL2__", 0.875f, 0.3f, -0.025f, -0.15f}, {"enemyR2__", 0.625f, 0.35f, -0.1f, 0.025f},
    {"enemyL3__", 0.55f, 0.45f, 0.075f, 0},       {"enemyR3__", 0.825f, 0.375f, 0, -0.05f},
    {"planktonL", 0.425f, 0.425f, 0, -0.025f},    {"planktonR", 0.425f, 0.4f, 0, -0.025f},
    {"golge", 0.35f, 0.5f, -0.125f, 0},           {"treasure", 0.9f, 0.775f, 0, -0.075f},
    {"dalgic", 0.35f, 0.275f, 0, -0.05f},         {"sualtiL", 0.85f, 0.675f, 0.025f, -0.15f},
};
constexpr Vec2 kSharkLook{9, 3.6f}, kWhaleLook{16, 6}, kCrosserLook{7, 2.6f}, kShadowLook{6, 3};
constexpr Vec2 kPlanktonLook{0.8f, 0.8f}, kChestLook{2.2f, 1.8f}, kDiverLook{5, 3}, kBirdLook{1.6f, 0.9f};
constexpr int kCreatureOrder = 5, kWhaleOrder = 4, kShadowOrder = -50, kBirdOrder = 20;
// What the cues of the shark and the whale go round: their bodies, flukes and fins, which fill
// less of their pictures' height (and the whale's length) than a fish's body fills its picture.
constexpr Vec2 kSharkCueLook{9, 3}, kWhaleCueLook{14, 4.4f};

// A creature's object: its picture named like it, a kinematic body and a trigger on its body
// (its row of kBodyBoxes; the whole picture when it has none) on the given layer.
ObjectRef creature(Engine& e, const std::string& name, Vec2 look, int layer, int order) {
    ObjectRef o = e.createObject(name);
    Sprite& s = e.add<Sprite>(o);
    s.picture = pictureId(name);
    s.size = look;
    s.order = order;
    Body& b = e.add<Body>(o);
    b.kind = BodyKind::Kinematic;
    b.gravityScale = 0;
    b.fixedRotation = true;
    BoxCollider& c = e.add<BoxCollider>(o);
    c.size = look;
    for (const BodyBox& box : kBodyBoxes)
        if (name == box.name) {
            c.size = {look.x * box.w, look.y * box.h};
            c.offset = {look.x * box.x, look.y * box.y};
        }
    c.trigger = true;
    c.layer = layer;
    return o;
}

// An inactive template, waiting at its spot.
ObjectRef templateOf(Engine& e, const std::string& name, Vec2 look, int layer = layers::kCreatures,
                     int order = kCreatureOrder, Vec2 spot = kTemplateSpot) {
    ObjectRef o = creature(e, name, look, layer, order);
    o.transform().localPosition = Vec3(spot, 0);
    o.setActive(false);
    return o;
}

// The eat effects of size levels 1 to 7: bigger bursts for bigger fish.
std::array<ObjectRef, 7> effects(Engine& e) {
    std::array<ObjectRef, 7> out;
    for (int k = 1; k <= 7; ++k) {
        ObjectRef o = e.createObject(names::kEffects[k - 1]);
        o.transform().localPosition = Vec3(kTemplateSpot, 0);
        ParticleEffect& p = e.add<ParticleEffect>(o);
        p.picture = pictureId("eat_burst");
        p.duration = 0.4f + 0.05f * float(k);
        p.particles = 8 + 4 * k;
        e.add<EatEffect>(o);
        o.setActive(false);
        out[std::size_t(k - 1)] = o;
    }
    return out;
}

// The name of the fish class T at size level k, by the stage of its own eat rule.
template <class T>
const char* nameOf(int k) {
    return sealife_names::kCreatureOfSize[T::kind.stage - 1][k - 1];
}

// A template of a fish of size level k with its class T, its effect set, and the movers (if
// any) that move it, added before it.
template <class T, class... Movers>
ObjectRef fish(Engine& e, int k, const std::array<ObjectRef, 7>& efc) {
    ObjectRef o = templateOf(e, nameOf<T>(k), sizeLook<T>(k));
    (e.add<Movers>(o), ...);
    e.add<T>(o).efc = efc[std::size_t(k - 1)];
    sea::attachCue<T>(e, o, o.get<Sprite>()->size);
    return o;
}

ObjectRef shadow(Engine& e) {
    ObjectRef o = templateOf(e, "golge", kShadowLook, layers::kCreatures, kShadowOrder);
    o.get<Sprite>()->color = Color::hex(0x000000, 0.3f);
    e.add<golge>(o);
    return o;
}

using Outcome = sea::Decision::Outcome;

ObjectRef whale(Engine& e, int stage) {
    ObjectRef o = templateOf(e, "balinaL", kWhaleLook, layers::kWhale, kWhaleOrder, kWhaleSpot);
    o.setTag(std::string(names::kWhaleTag));
    e.add<balinaL>(o);
    sea::attachCue<balinaL, Outcome::Kills>(e, o, kWhaleCueLook, stage);
    return o;
}

// A plankton template of class P: every fish eats it.
template <class P>
ObjectRef plankton(Engine& e, const char* name) {
    ObjectRef o = templateOf(e, name, kPlanktonLook);
    e.add<P>(o);
    sea::attachCue<P, Outcome::Eaten>(e, o, kPlanktonLook, 3);
    return o;
}

void edgeMarker(Engine& e, std::string_view name, float x, const SeaField& f) {
    ObjectRef o = e.createObject(name);
    o.setTag(std::string(name));
    o.transform().localPosition = {x, (f.minY + f.maxY) / 2, 0};
    BoxCollider& c = e.add<BoxCollider>(o);
    c.size = {2, f.maxY - f.minY + 40};  // 20 beyond the floor and the surface: every lane
    c.trigger = true;
    c.layer = layers::kEdges;
}

void layersMeet() {
    PhysicsSystem* physics = engine().physics();
    if (!physics) return;
    using namespace layers;
    // Creatures and pickups meet the player's fish, the edge markers and the whale, never
    // each other; the whale also meets the fish and its edge; the markers meet nothing else.
    for (int a = 0; a < 8; ++a) {
        physics->setLayersMeet(kCreatures, a, a == kPlayer || a == kEdges || a == kWhale);
        physics->setLayersMeet(kWhale, a, a == kPlayer || a == kCreatures || a == kEdges);
        physics->setLayersMeet(kEdges, a, a == kCreatures || a == kWhale);
    }
}

// The scene's own creatures: the chest, the birds above the water, and in the open sea and
// the deep a diver and the underwater crosser.
void placed(Engine& e, int stage, const SeaField& f) {
    ObjectRef chest = creature(e, names::kChest, kChestLook, layers::kCreatures, kCreatureOrder - 1);
    e.add<treasure>(chest);

    for (int i = 0; i < 3; ++i) {
        ObjectRef bird = e.createObject(names::kBird);
        float along = 0.25f + 0.3f * float(i);
        bird.transform().localPosition = {f.minX + (f.maxX - f.minX) * along, f.maxY + 2.5f + float(i % 2),
                                          0};
        Sprite& s = e.add<Sprite>(bird);
        s.picture = pictureId(names::kBird);
        s.size = kBirdLook;
        s.order = kBirdOrder;
        e.add<birdController>(bird);
    }

    if (stage == 1) return;
    ObjectRef diver = creature(e, names::kDiver, kDiverLook, layers::kCreatures, kCreatureOrder);
    diver.transform().localScale = {0.6f, 0.6f, 0.6f};
    e.add<dalgic>(diver);
    sea::attachCue<dalgic, Outcome::Kills>(e, diver, kDiverLook, stage);
    // The crosser comes once per run, from the start: it is slow, and takes about two
    // minutes to cross.
    ObjectRef crosser = creature(e, names::kCrosser, kCrosserLook, layers::kCreatures, kCreatureOrder);
    e.add<sualtiL>(crosser);
}

void reef(Engine& e, const std::array<ObjectRef, 7>& efc) {
    ObjectRef left = e.createObject("EnemyControl");
    EnemyControl& l = e.add<EnemyControl>(left);
    l.enemyLL = fish<EnemyL>(e, 1, efc);
    l.el2 = fish<enemyL2>(e, 3, efc);
    l.el3 = fish<enemyL3>(e, 5, efc);
    l.el4 = fish<enemyL4>(e, 7, efc);
    l.sharkLL = templateOf(e, "SharkL", kSharkLook);
    e.add<SharkL>(l.sharkLL);
    sea::attachCue<SharkL, Outcome::Kills>(e, l.sharkLL, kSharkCueLook, 1);

    ObjectRef right = e.createObject("EnemyControlR");
    EnemyControlR& r = e.add<EnemyControlR>(right);
    r.enemyRR = fish<enemyR>(e, 2, efc);
    r.er2 = fish<enemyR2>(e, 4, efc);
    r.er3 = fish<enemyR3>(e, 6, efc);
    r.golge = shadow(e);
}

void openSea(Engine& e, const std::array<ObjectRef, 7>& efc) {
    ObjectRef left = e.createObject("EnemyControl2");
    EnemyControl2& l = e.add<EnemyControl2>(left);
    l.enemyLL = fish<EnemyL_, EnemyLT_>(e, 1, efc);
    l.el2 = fish<enemyL2_>(e, 3, efc);
    l.el3 = fish<enemyL3_>(e, 5, efc);
    l.el4 = fish<enemyL4_>(e, 7, efc);
    l.sharkLL = whale(e, 2);

    ObjectRef right = e.createObject("EnemyControlR2");
    EnemyControlR2& r = e.add<EnemyControlR2>(right);
    r.enemyRR = fish<enemyR_>(e, 2, efc);
    r.er2 = fish<enemyR2_>(e, 4, efc);
    r.er3 = fish<enemyR3_, EnemyR3T_>(e, 6, efc);
    r.golge = shadow(e);
}

void deep(Engine& e, const std::array<ObjectRef, 7>& efc) {
    ObjectRef leftPlankton = plankton<planktonL>(e, "planktonL");
    ObjectRef rightPlankton = plankton<planktonR>(e, "planktonR");

    ObjectRef left = e.createObject("EnemyControl3");
    EnemyControl3& l = e.add<EnemyControl3>(left);
    l.enemyLL = fish<EnemyL__, EnemyLT__>(e, 1, efc);
    l.el2 = fish<enemyL2__>(e, 3, efc);
    l.el3 = fish<enemyL3__>(e, 5, efc);
    l.el4 = fish<enemyL4_>(e, 7, efc);
    l.sharkLL = whale(e, 3);
    l.pl1 = l.pl2 = l.pl3 = leftPlankton;

    ObjectRef right = e.createObject("EnemyControlR3");
    EnemyControlR3& r = e.add<EnemyControlR3>(right);
    r.enemyRR = fish<enemyR__>(e, 2, efc);
    r.er2 = fish<enemyR2__>(e, 4, efc);
    r.er3 = fish<enemyR3__>(e, 6, efc);
    r.golge = shadow(e);
    r.pl1 = r.pl2 = r.pl3 = rightPlankton;
}

}  // namespace

const SeaField& seaField(int stage) { return kFields.at(std::size_t(stage - 1)); }

void buildSeaLife(Engine& e, int stage) {
    const SeaField& f = seaField(stage);
    layersMeet();
    // A creature's cue names its badge, a sibling in the creature's own template: each copy
    // throbs its own badge.
    e.remapOnCopy(&DangerCue::badge);
    edgeMarker(e, names::kLeftEdge, f.fromLeftExitX, f);
    edgeMarker(e, names::kRightEdge, f.fromRightExitX, f);

    std::array<ObjectRef, 7> efc = effects(e);
    if (stage == 1)
        reef(e, efc);
    else if (stage == 2)
        openSea(e, efc);
    else
        deep(e, efc);
    placed(e, stage, f);
}

}  // namespace fb
