/*
 * Measures drawn pictures pixel by pixel for the art tests and sets up the headless game they run
 * in. The fixture clears the shared picture registry after the game is constructed, then registers
 * the two art sets, and clears it again on destruction. Measurements therefore need a live
 * fixture, as they look pictures up by name in that registry.
 */
#include "art_test_util.h"

#include <algorithm>

#include "art/aquarium_art.h"
#include "art/sealife_art.h"
#include "fixture/scene_lookup.h"
#include "scenes/game.h"
#include "scenes/sealife_scene.h"
#include "scenes/stage_scene.h"

namespace fb::test {

PictureMeasure measure(const std::string& name) {
    PictureMeasure m;
    const Image* image = pictureImage(pictureId(name));
    EXPECT_NE(image, nullptr) << "no picture " << name;
    if (!image) return m;
    m.width = image->width;
    m.height = image->height;
    // The box starts inside out, so the first pixel of alpha 26 or more sets all four edges.
    m.x0 = image->width;
    m.y0 = image->height;
    double mass = 0, sumX = 0;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            const int a = image->pixel(x, y)[3];
            if (a >= 220) {
                ++m.opaque;
                const std::uint8_t* px = image->pixel(x, y);
                m.red += px[0] / 255.0;
                m.blue += px[2] / 255.0;
                m.luminance += (0.2126 * px[0] + 0.7152 * px[1] + 0.0722 * px[2]) / 255.0;
                m.opaqueBottom = std::max(m.opaqueBottom, y + 1);
            }
            if (a == 0) ++m.transparent;
            if (a >= 26) {
                m.x0 = std::min(m.x0, x);
                m.y0 = std::min(m.y0, y);
                m.x1 = std::max(m.x1, x + 1);
                m.y1 = std::max(m.y1, y + 1);
            }
            mass += a;
            // Weighs each pixel at its middle: an evenly opaque picture 10 wide gives 5, exactly
            // half its width.
            sumX += double(a) * (x + 0.5);
        }
    // Any pixel in the box makes x1 at least 1, so 0 means none qualified.
    if (m.x1 == 0) m.x0 = m.y0 = 0;
    m.centroidX = mass > 0 ? sumX / mass : 0;
    if (m.opaque > 0) {
        m.red /= m.opaque;
        m.blue /= m.opaque;
        m.luminance /= m.opaque;
    }
    return m;
}

std::string nameOf(PictureId id) { return id ? pictureName(id) : std::string("(none)"); }

ArtTest::ArtTest() : game(HeadlessOptions{}, registerGame) {
    clearPictures();
    registerSeaLifeArt();
    registerAquariumArt();
    // The builder captures s by value because it runs at scene load, after this loop has ended.
    for (int s = 1; s <= 3; ++s)
        e().registerScene("Scene" + std::to_string(s), s + 1, [s](Engine& en) {
            buildStage(en, s);
            // Once the game's stage builds its sea life itself, it is not built twice.
            if (!en.findWithTag(sealife_names::kLeftEdge)) buildSeaLife(en, s);
        });
}

ArtTest::~ArtTest() { clearPictures(); }

// A failed assertion returns only from this function, so the caller carries on.
void ArtTest::load(const std::string& scene) { ASSERT_TRUE(e().loadSceneNow(scene)) << scene; }

ObjectRef ArtTest::named(const std::string& name) { return findNamed(e(), name); }

}  // namespace fb::test
