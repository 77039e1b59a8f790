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
#include "sealife/SharkL.h"
#include "sealife/balinaL.h"
#include "sealife/birdController.h"
#include "sealife/dalgic.h"
#include "sealife/danger_cue.h"
#include "sealife/golge.h"
#include "sealife/planktonL.h"
#include "sealife/planktonR.h"
#include "sealife/sea_fish.h"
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

constexpr const sea::Other &kSharkRow = sea::other("SharkL"), &kWhaleRow = sea::other("balinaL"),
                           &kCrosserRow = sea::other("sualtiL"), &kShadowRow = sea::other("golge"),
                           &kPlanktonLRow = sea::other("planktonL"), &kPlanktonRRow = sea::other("planktonR"),
                           &kChestRow = sea::other("treasure"), &kDiverRow = sea::other("dalgic");
constexpr Vec2 kBirdLook{1.6f, 0.9f};
constexpr int kCreatureOrder = 5, kWhaleOrder = 4, kShadowOrder = -50, kBirdOrder = 20;
// What the cues of the shark and the whale go round: their bodies, flukes and fins, which fill
// less of their pictures' height (and the whale's length) than a fish's body fills its picture.
constexpr Vec2 kSharkCueLook{9, 3}, kWhaleCueLook{14, 4.4f};

// A creature's object: its picture named like it, a kinematic body and a trigger on its body
// (its body box of the kinds table) on the given layer.
ObjectRef creature(Engine& e, std::string_view kindName, Vec2 look, const sea::BodyBox& box, int layer,
                   int order) {
    const std::string name(kindName);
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
    c.size = {look.x * box.w, look.y * box.h};
    c.offset = {look.x * box.x, look.y * box.y};
    c.trigger = true;
    c.layer = layer;
    return o;
}

// An inactive template, waiting at its spot.
ObjectRef templateOf(Engine& e, std::string_view name, Vec2 look, const sea::BodyBox& box,
                     int layer = layers::kCreatures, int order = kCreatureOrder, Vec2 spot = kTemplateSpot) {
    ObjectRef o = creature(e, name, look, box, layer, order);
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

// A template of a fish of class T (named, drawn and boxed by its row of the kinds table) with
// the effect of its size level, and the movers (if any) that move it, added before it.
template <class T, class... Movers>
ObjectRef fish(Engine& e, const std::array<ObjectRef, 7>& efc) {
    const sea::Kind& k = T::kind;
    ObjectRef o = templateOf(e, k.name, k.look, k.body);
    (e.add<Movers>(o), ...);
    e.add<T>(o).efc = efc[std::size_t(k.size - 1)];
    sea::attachCue<T>(e, o, o.get<Sprite>()->size);
    return o;
}

ObjectRef shadow(Engine& e) {
    ObjectRef o =
        templateOf(e, kShadowRow.name, kShadowRow.look, kShadowRow.body, layers::kCreatures, kShadowOrder);
    o.get<Sprite>()->color = Color::hex(0x000000, 0.3f);
    e.add<golge>(o);
    return o;
}

using Outcome = sea::Decision::Outcome;

ObjectRef whale(Engine& e, int stage) {
    ObjectRef o = templateOf(e, kWhaleRow.name, kWhaleRow.look, kWhaleRow.body, layers::kWhale, kWhaleOrder,
                             kWhaleSpot);
    o.setTag(std::string(names::kWhaleTag));
    e.add<balinaL>(o);
    sea::attachCue<balinaL, Outcome::Kills>(e, o, kWhaleCueLook, stage);
    return o;
}

// A plankton template of class P: every fish eats it.
template <class P>
ObjectRef plankton(Engine& e, const sea::Other& row) {
    ObjectRef o = templateOf(e, row.name, row.look, row.body);
    e.add<P>(o);
    sea::attachCue<P, Outcome::Eaten>(e, o, row.look, 3);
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
    ObjectRef chest =
        creature(e, kChestRow.name, kChestRow.look, kChestRow.body, layers::kCreatures, kCreatureOrder - 1);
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
    ObjectRef diver =
        creature(e, kDiverRow.name, kDiverRow.look, kDiverRow.body, layers::kCreatures, kCreatureOrder);
    diver.transform().localScale = {0.6f, 0.6f, 0.6f};
    e.add<dalgic>(diver);
    sea::attachCue<dalgic, Outcome::Kills>(e, diver, kDiverRow.look, stage);
    // The crosser comes once per run, from the start: it is slow, and takes about two
    // minutes to cross.
    ObjectRef crosser =
        creature(e, kCrosserRow.name, kCrosserRow.look, kCrosserRow.body, layers::kCreatures, kCreatureOrder);
    e.add<sualtiL>(crosser);
}

void reef(Engine& e, const std::array<ObjectRef, 7>& efc) {
    ObjectRef left = e.createObject("EnemyControl");
    EnemyControl& l = e.add<EnemyControl>(left);
    l.enemyLL = fish<EnemyL>(e, efc);
    l.el2 = fish<enemyL2>(e, efc);
    l.el3 = fish<enemyL3>(e, efc);
    l.el4 = fish<enemyL4>(e, efc);
    l.sharkLL = templateOf(e, kSharkRow.name, kSharkRow.look, kSharkRow.body);
    e.add<SharkL>(l.sharkLL);
    sea::attachCue<SharkL, Outcome::Kills>(e, l.sharkLL, kSharkCueLook, 1);

    ObjectRef right = e.createObject("EnemyControlR");
    EnemyControlR& r = e.add<EnemyControlR>(right);
    r.enemyRR = fish<enemyR>(e, efc);
    r.er2 = fish<enemyR2>(e, efc);
    r.er3 = fish<enemyR3>(e, efc);
    r.golge = shadow(e);
}

void openSea(Engine& e, const std::array<ObjectRef, 7>& efc) {
    ObjectRef left = e.createObject("EnemyControl2");
    EnemyControl2& l = e.add<EnemyControl2>(left);
    l.enemyLL = fish<EnemyL_, EnemyLT_>(e, efc);
    l.el2 = fish<enemyL2_>(e, efc);
    l.el3 = fish<enemyL3_>(e, efc);
    l.el4 = fish<enemyL4_>(e, efc);
    l.sharkLL = whale(e, 2);

    ObjectRef right = e.createObject("EnemyControlR2");
    EnemyControlR2& r = e.add<EnemyControlR2>(right);
    r.enemyRR = fish<enemyR_>(e, efc);
    r.er2 = fish<enemyR2_>(e, efc);
    r.er3 = fish<enemyR3_, EnemyR3T_>(e, efc);
    r.golge = shadow(e);
}

void deep(Engine& e, const std::array<ObjectRef, 7>& efc) {
    ObjectRef leftPlankton = plankton<planktonL>(e, kPlanktonLRow);
    ObjectRef rightPlankton = plankton<planktonR>(e, kPlanktonRRow);

    ObjectRef left = e.createObject("EnemyControl3");
    EnemyControl3& l = e.add<EnemyControl3>(left);
    l.enemyLL = fish<EnemyL__, EnemyLT__>(e, efc);
    l.el2 = fish<enemyL2__>(e, efc);
    l.el3 = fish<enemyL3__>(e, efc);
    l.el4 = fish<enemyL4_>(e, efc);
    l.sharkLL = whale(e, 3);
    l.pl1 = l.pl2 = l.pl3 = leftPlankton;

    ObjectRef right = e.createObject("EnemyControlR3");
    EnemyControlR3& r = e.add<EnemyControlR3>(right);
    r.enemyRR = fish<enemyR__>(e, efc);
    r.er2 = fish<enemyR2__>(e, efc);
    r.er3 = fish<enemyR3__>(e, efc);
    r.golge = shadow(e);
    r.pl1 = r.pl2 = r.pl3 = rightPlankton;
}

}  // namespace

const SeaField& seaField(int stage) { return kFields.at(std::size_t(stage - 1)); }

void buildSeaLife(Engine& e, int stage) {
    const SeaField& f = seaField(stage);
    layersMeet();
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
