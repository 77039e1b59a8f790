#pragma once
// The headless game: the engine with its UI and physics systems, no window and no sound
// device. Tests, scenario scripts and benchmarks run it with a fixed frame time.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ads/ad_network.h"
#include "platform/audio/audio.h"
#include "platform/core/class_registry.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"

namespace fb {

struct HeadlessOptions {
    std::uint64_t seed = 1;
    float frameSeconds = 1.f / 60.f;
    std::string storePath = ":memory:";  ///< ":memory:" for a store that is never written to disk
};

/// Opens the store named by path (":memory:" or a database file). A damaged file is kept
/// aside and reported in *warning; throws StoreError when that can't be done safely.
std::unique_ptr<Store> openStore(const std::string& path, std::string* warning);

class HeadlessGame {
public:
    /// Builds the engine and its systems and lets registerGame add the scenes and classes.
    HeadlessGame(const HeadlessOptions& options, void (*registerGame)(Engine&, ClassRegistry&),
                 std::string* storeWarning = nullptr);
    /// The same game over a store the caller has opened already (options.storePath is not used).
    HeadlessGame(std::unique_ptr<Store> store, const HeadlessOptions& options,
                 void (*registerGame)(Engine&, ClassRegistry&));
    ~HeadlessGame();

    Engine& engine() { return *m_engine; }
    ClassRegistry& classes() { return m_classes; }
    /// Runs n frames of the fixed frame time.
    void frames(int n);

private:
    /// Adds the UI, physics, advert and sound systems, then lets registerGame add the game.
    void addSystems(void (*registerGame)(Engine&, ClassRegistry&));

    HeadlessOptions m_options;
    ClassRegistry m_classes;
    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<UiSystem> m_ui;
    std::unique_ptr<PhysicsSystem> m_physics;
    std::unique_ptr<ads::AdNetwork> m_ads;
    std::unique_ptr<AudioSystem> m_audio;
};

}  // namespace fb
