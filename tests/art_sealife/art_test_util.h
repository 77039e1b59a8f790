#pragma once
// What the sea-life and aquarium picture tests share: the headless game with the stage scenes
// (their sea life built in when the stage does not build it itself), the pictures registered
// afresh, and measurements of drawn pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/headless.h"
#include "platform/render/art.h"
#include "platform/render/sprite.h"

namespace fb::test {

/// What a drawn picture looks like, in numbers.
struct PictureMeasure {
    int width = 0, height = 0;
    int opaque = 0;       ///< pixels of alpha 220 or more
    int transparent = 0;  ///< pixels of alpha 0
    /// The box of pixels of alpha 26 or more: [x0, x1) × [y0, y1); empty when x0 == x1.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int opaqueBottom = 0;      ///< one below the lowest row with an opaque pixel
    double centroidX = 0;      ///< alpha-weighted mean x, in pixels from the left edge
    double luminance = 0;      ///< mean luminance (0 to 1) of the opaque pixels
    double red = 0, blue = 0;  ///< mean red and blue (0 to 1) of the opaque pixels
};

/// Draws the picture registered under name and measures it; fails the test when it has none.
PictureMeasure measure(const std::string& name);

/// The picture's name, or "(none)" for id 0.
std::string nameOf(PictureId id);

/// A headless game whose pictures are exactly the sea life's and the aquarium's.
class ArtTest : public ::testing::Test {
protected:
    ArtTest();
    ~ArtTest() override;

    Engine& e() { return game.engine(); }
    /// Loads a scene by name; a stage scene "Scene1" … "Scene3" comes with its sea life.
    void load(const std::string& scene);
    /// The first object of that name, active or not; an empty reference when there is none.
    ObjectRef named(const std::string& name);

    HeadlessGame game;
};

}  // namespace fb::test
