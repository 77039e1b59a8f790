#pragma once
// Which large pictures each scene shows, known before the scene is built: a window draws them
// ahead of it (the stage's during the bubble transition, the aquarium's water when MY SEA is
// pressed), and the advert's card once a scene has settled.
#include <span>
#include <string_view>

namespace fb {

/// A scene and the large pictures its objects show.
struct ScenePictures {
    std::string_view scene;
    std::span<const std::string_view> pictures;
};

/// The table: every scene, with its large pictures.
std::span<const ScenePictures> scenePictureTable();
/// The large pictures that may come up over any scene (the advert's card).
std::span<const std::string_view> overEverySceneTable();
/// Hands the table to the pictures (setScenePictures, setPicturesOverEveryScene).
void registerScenePictures();

}  // namespace fb
