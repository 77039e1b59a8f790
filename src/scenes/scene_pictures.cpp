/*
 * Maps scene names to the names of their large pictures in constant tables, and on registration
 * turns those names into picture ids and hands them over scene by scene. The tables hold only
 * views, valid for the whole run because the arrays behind them are static.
 */
#include "scenes/scene_pictures.h"

#include <string>
#include <vector>

#include "platform/render/art.h"

namespace fb {

namespace {

// Kept against the scenes by a test that builds each one and lists the large pictures it shows.
constexpr std::string_view kMenu[] = {"menu_bg1", "menu_bg2", "menu_bg3", "bubbles_transition"};
constexpr std::string_view kMySea[] = {"aquarium_water"};
constexpr std::string_view kScene1[] = {"sea1"};
constexpr std::string_view kScene2[] = {"sea2"};
constexpr std::string_view kScene3[] = {"sea3"};
constexpr std::string_view kOverEveryScene[] = {"ad_card"};

// Each span takes its length from its array: 4 for "Menu", 1 for "MySea".
constexpr ScenePictures kTable[] = {
    {"Menu", kMenu}, {"MySea", kMySea}, {"Scene1", kScene1}, {"Scene2", kScene2}, {"Scene3", kScene3},
};

// Keeps the order of the names, repeats included.
std::vector<PictureId> idsOf(std::span<const std::string_view> names) {
    std::vector<PictureId> ids;
    for (std::string_view name : names) ids.push_back(pictureId(name));
    return ids;
}

}  // namespace

std::span<const ScenePictures> scenePictureTable() { return kTable; }

std::span<const std::string_view> overEverySceneTable() { return kOverEveryScene; }

void registerScenePictures() {
    for (const ScenePictures& s : kTable) setScenePictures(s.scene, idsOf(s.pictures));
    setPicturesOverEveryScene(idsOf(kOverEveryScene));
}

}  // namespace fb
