#pragma once
// The aquarium scene in the headless game, with the saved progress and the random seed a
// test chooses, and touches to put on the screen.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "aquarium/ScrollAndPinch.h"
#include "aquarium/aquariumController.h"
#include "aquarium/aquariumFish.h"
#include "fixture/scene_lookup.h"
#include "platform/app/headless.h"
#include "platform/render/camera.h"
#include "progress/keys.h"
#include "scenes/aquarium_scene.h"
#include "scenes/game.h"

namespace fb::test {

/// The game's scenes and classes, with the aquarium in place.
inline void registerWithAquarium(Engine& e, ClassRegistry& classes) {
    registerGame(e, classes);
    e.registerScene("MySea", 1, buildAquarium);
    classes.add<aquariumController>("aquariumController");
    classes.add<aquariumFish>("aquariumFish");
    classes.add<ScrollAndPinch>("ScrollAndPinch");
}

class AquariumTest : public ::testing::Test {
protected:
    AquariumTest() { restart(1); }

    /// A fresh game (and store) whose random source starts from seed.
    void restart(std::uint64_t seed) {
        game.reset();
        HeadlessOptions options;
        options.seed = seed;
        game = std::make_unique<HeadlessGame>(options, registerWithAquarium);
    }
    Engine& e() { return game->engine(); }
    Store& store() { return e().store(); }
    void frames(int n) { game->frames(n); }

    /// Builds "MySea" at once; no frame runs.
    void load() { ASSERT_TRUE(e().loadSceneNow("MySea")); }
    /// Builds "MySea" and runs its first frame.
    void open() {
        load();
        frames(1);
    }

    /// The first object of that name, active or not.
    ObjectRef named(const std::string& name) { return namedOrThrow(e(), name); }
    bool active(const std::string& name) { return named(name).activeSelf(); }
    std::string text(const std::string& name) { return named(name).get<Label>()->text; }
    aquariumController& controller() { return *named("aquarium").get<aquariumController>(); }
    aquariumFish& fish(int n) { return *named("f" + std::to_string(n)).get<aquariumFish>(); }
    ScrollAndPinch& view() { return *named("Main Camera").get<ScrollAndPinch>(); }
    Camera& camera() { return *named("Main Camera").get<Camera>(); }
    Vec3 cameraAt() { return named("Main Camera").transform().position(); }
    /// Runs an operation of a class by the name the tools know it by.
    void call(const std::string& cls, const std::string& op, void* target) {
        const ClassInfo* c = game->classes().find(cls);
        ASSERT_NE(c, nullptr) << cls;
        const OperationInfo* o = c->operation(op);
        ASSERT_NE(o, nullptr) << op;
        o->call(target, 0);
    }

    /// Puts a finger in the next frame's touch list.
    void touch(int finger, TouchPhase phase, Vec2 pixels) { e().input().queueTouch(finger, phase, pixels); }
    /// Where the camera's ray through a screen point meets the plane y = 0, worked out here.
    Vec3 groundUnder(Vec2 pixels) {
        Ray r = camera().screenPointToRay(pixels, e().input().screenSize());
        float t = -r.origin.y / r.direction.y;
        return r.origin + r.direction * t;
    }

    std::unique_ptr<HeadlessGame> game;
};

inline void expectNear(Vec3 a, Vec3 b, float tolerance, const std::string& what = "") {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

}  // namespace fb::test
