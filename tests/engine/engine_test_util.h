#pragma once
// A headless engine for one test, with a journal that behaviours write their calls into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/headless.h"

namespace fb::test {

/// What the test behaviours did, in order: "name:entry@frame".
inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

/// Writes every entry point it receives into the journal.
struct Recorder : Component {
    Recorder() = default;
    explicit Recorder(std::string name) : id(std::move(name)) {}
    std::string id;
    void created() { note("created"); }
    void start() { note("start"); }
    void frame() { note("frame"); }
    void fixedStep() { note("fixed"); }
    void triggerEntered(const Contact& c) { note("trigger:" + c.name()); }
    void collisionEntered(const Contact& c) { note("collision:" + c.name()); }
    void note(const std::string& what) {
        journal().push_back(id + ":" + what + "@" + std::to_string(engine().frameCount()));
    }
};

class EngineTest : public ::testing::Test {
protected:
    EngineTest() : game(HeadlessOptions{}, nullptr) { journal().clear(); }
    Engine& e() { return game.engine(); }
    /// Registers a scene built by builder and loads it at once.
    void loadScene(const std::string& name, Engine::SceneBuilder builder, int index = 7) {
        e().registerScene(name, index, std::move(builder));
        ASSERT_TRUE(e().loadSceneNow(name));
    }
    void frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) e().runFrame(dt);
    }
    Recorder& recorder(ObjectRef o, const std::string& id) {
        Recorder& r = e().add<Recorder>(o);
        r.id = id;
        return r;
    }
    /// Journal entries that start with prefix.
    static std::vector<std::string> entries(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& s : journal())
            if (s.rfind(prefix, 0) == 0) out.push_back(s);
        return out;
    }
    HeadlessGame game;
};

}  // namespace fb::test
