#pragma once
// The stage scenes with their sea life, in the headless game, one fixed step a frame.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "fixture/scene_lookup.h"
#include "level/game_controller.h"
#include "platform/app/headless.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite.h"
#include "progress/keys.h"
#include "scenes/game.h"
#include "scenes/layers.h"
#include "scenes/scene_common.h"
#include "scenes/sealife_scene.h"
#include "scenes/stage_scene.h"
#include "sealife/sea_sounds.h"

namespace fb::test {

/// "Lagoon", a scene that is no stage, holding one inactive template of the shadow and one chest
/// (the stages with their sea life are the game's own, as registerGame registers them).
void registerSeaScenes(Engine& e);

class SeaTest : public ::testing::Test {
protected:
    SeaTest() : game(options(), registerGame) {
        registerSeaScenes(e());
        resetEffectCounts();
    }
    /// Frames of exactly one fixed step each, so frame n runs fixed step n.
    static HeadlessOptions options() {
        HeadlessOptions o;
        o.frameSeconds = 0.02f;
        return o;
    }

    Engine& e() { return game.engine(); }
    Store& store() { return e().store(); }
    void frames(int n) { game.frames(n); }

    /// The keys a menu sets for fish n (any index), with the stage tutorial seen.
    void chooseFish(int n) { test::chooseFish(store(), n); }
    /// Loads a stage as the menu does, with time running.
    void load(int stage) {
        e().setTimeScale(1);
        ASSERT_TRUE(e().loadSceneNow("Scene" + std::to_string(stage)));
    }

    game_controller& gc() {
        auto* c = e().findComponent<game_controller>();
        if (!c) throw std::runtime_error("no run controller in the scene");
        return *c;
    }
    /// The first object of that name, active or not.
    ObjectRef named(const std::string& name) { return namedOrThrow(e(), name); }
    /// Live, active objects of that name.
    int count(const std::string& name) {
        int n = 0;
        for (ObjectRef r : e().objects())
            if (r.name() == name && r.activeInHierarchy()) ++n;
        return n;
    }
    /// Every live active object of that name, in creation order.
    std::vector<ObjectRef> all(const std::string& name) {
        std::vector<ObjectRef> out;
        for (ObjectRef r : e().objects())
            if (r.name() == name && r.activeInHierarchy()) out.push_back(r);
        return out;
    }

    /// Stops everything that would come by on its own: spawners, diver, crosser, chest, birds.
    void quiet() {
        for (ObjectRef r : e().objects()) {
            const std::string& n = r.name();
            if (n.rfind("EnemyControl", 0) == 0 || n == sealife_names::kDiver ||
                n == sealife_names::kCrosser || n == sealife_names::kChest || n == sealife_names::kBird)
                r.setActive(false);
        }
    }
    /// Hides the chosen fish and puts a stand-in at `at`: a still collider tagged "Player",
    /// for fish indexes whose own fish cannot swim in this stage.
    ObjectRef probe(Vec2 at, float radius = 0.5f) {
        for (ObjectRef r : e().objects())
            if (r.tag() == "Player") r.setActive(false);
        ObjectRef p = e().createObject("probe");
        p.setTag("Player");
        p.transform().localPosition = Vec3(at, 0);
        CircleCollider& c = e().add<CircleCollider>(p);
        c.radius = radius;
        c.layer = layers::kPlayer;
        return p;
    }
    /// A copy of the template named name, started (one frame run).
    ObjectRef spawn(const std::string& name) {
        ObjectRef copy = e().instantiate(named(name));
        frames(1);
        return copy;
    }
    /// A field of a sea-life class on the object (the first registered class on it that has it).
    FieldValue field(ObjectRef o, const std::string& f) {
        for (const auto& [name, info] : game.classes().all())
            if (const FieldInfo* fi = info.field(f); fi && o.getComponent(info.type))
                return fi->get(o.getComponent(info.type));
        throw std::runtime_error("no field " + f + " on " + o.name());
    }
    float fieldF(ObjectRef o, const std::string& f) { return std::get<float>(field(o, f)); }
    int fieldI(ObjectRef o, const std::string& f) { return std::get<int>(field(o, f)); }
    /// Sets xpos and ypos of whatever moves the object, and the object itself, to `at`.
    void putAt(ObjectRef o, Vec2 at) {
        for (const auto& [name, info] : game.classes().all()) {
            void* c = o.getComponent(info.type);
            const FieldInfo* x = info.field("xpos");
            const FieldInfo* y = info.field("ypos");
            if (c && x && y) {
                x->set(c, at.x);
                y->set(c, at.y);
            }
        }
        o.transform().localPosition = Vec3(at, 0);
    }
    Vec2 at(ObjectRef o) { return o.transform().position().xy(); }
    bool pendingRemoval(ObjectRef o) { return o.data() && o.data()->removalPending; }

    HeadlessGame game;
};

}  // namespace fb::test
