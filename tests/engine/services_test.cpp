// The engine's table of services: the physics, the adverts, the sound output and the picture
// cache are the running engine's, each there while its system lives and gone with it.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ads/ad_network.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/picture_cache.h"
#include "platform/store/memory_store.h"

namespace fb {
namespace {

TEST(EngineServicesTest, EachSystemIsTheEnginesWhileItLivesAndGoneWithIt) {
    Engine e(std::make_unique<MemoryStore>());
    EXPECT_EQ(e.physics(), nullptr) << "a bare engine has no physics";
    EXPECT_EQ(e.ads(), nullptr);
    {
        PhysicsSystem physics(e);
        ads::AdNetwork network(e);
        EXPECT_EQ(engine().physics(), &physics);
        EXPECT_EQ(engine().ads(), &network);
    }
    EXPECT_EQ(e.physics(), nullptr);
    EXPECT_EQ(e.ads(), nullptr);
}

TEST(EngineServicesTest, TheSoundGoesToTheEnginesOutputAndToTheRecorderWithout) {
    RecordingAudioOut device;
    {
        Engine e(std::make_unique<MemoryStore>());
        EXPECT_EQ(&audioOut(), &recordingAudioOut());
        setAudioOut(&device);
        EXPECT_EQ(e.audio(), &device);
        EXPECT_EQ(&audioOut(), &device);
    }
    EXPECT_EQ(&audioOut(), &recordingAudioOut()) << "the output went with its engine";
    Engine next(std::make_unique<MemoryStore>());
    EXPECT_EQ(next.audio(), nullptr) << "a new engine starts without the old one's device";
    EXPECT_EQ(&audioOut(), &recordingAudioOut());
}

TEST(EngineServicesTest, ThePictureCacheIsTheEnginesAndNoneIsKeptWithoutOne) {
    PictureCache cache(::testing::TempDir() + "services_test_pictures", "0123456789abcdef");
    setPictureCache(&cache);  // no engine runs: nothing to keep it
    Engine e(std::make_unique<MemoryStore>());
    EXPECT_EQ(e.pictures(), nullptr);
    setPictureCache(&cache);
    EXPECT_EQ(e.pictures(), &cache);
    setPictureCache(nullptr);
    EXPECT_EQ(e.pictures(), nullptr);
}

}  // namespace
}  // namespace fb
