// The table of each scene's large pictures, held to the scenes: each scene is built and the
// large pictures its objects show are the ones the table lists, so a window drawing them ahead
// of the scene draws what the scene will show.
#include "scenes/scene_pictures.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ads/AdsReward.h"
#include "art/game_art.h"
#include "platform/app/headless.h"
#include "platform/core/type_id.h"
#include "platform/render/art.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui.h"
#include "scenes/game.h"

namespace fb::test {
namespace {

/// The large pictures the running scene's sprites, UI images and particle effects name, shown
/// now or not (a panel opened later shows what it holds already).
std::set<std::string> largePicturesIn(Engine& e) {
    std::set<std::string> names;
    auto add = [&names](PictureId id) {
        if (id && isLargePicture(id)) names.insert(pictureInfo(id)->name);
    };
    for (ComponentRecord* r : e.recordsOf(typeId<Sprite>())) add(static_cast<Sprite*>(r->ptr)->picture);
    for (ComponentRecord* r : e.recordsOf(typeId<UiImage>())) add(static_cast<UiImage*>(r->ptr)->picture);
    for (ComponentRecord* r : e.recordsOf(typeId<ParticleEffect>()))
        add(static_cast<ParticleEffect*>(r->ptr)->picture);
    return names;
}

std::set<std::string> namesOf(std::span<const std::string_view> names) {
    return {names.begin(), names.end()};
}

std::string listed(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += " " + n;
    return out;
}

class ScenePictureTable : public ::testing::Test {
protected:
    void SetUp() override {
        clearPictures();
        registerGameArt();
    }
    void TearDown() override { clearPictures(); }
};

TEST_F(ScenePictureTable, EachSceneShowsTheLargePicturesItsRowListsAndNoOthers) {
    std::set<std::string> scenesListed, overEveryScene;
    for (const ScenePictures& row : scenePictureTable()) {
        scenesListed.insert(std::string(row.scene));
        HeadlessGame game(HeadlessOptions{}, registerGame);
        Engine& e = game.engine();
        ASSERT_TRUE(e.loadSceneNow(std::string(row.scene))) << row.scene;
        game.frames(3);
        const std::set<std::string> shown = largePicturesIn(e);
        EXPECT_EQ(shown, namesOf(row.pictures))
            << row.scene << " shows" << listed(shown) << "; its row lists" << listed(namesOf(row.pictures));
        // The registered table is the same one the window is handed.
        std::set<std::string> registered;
        for (PictureId id : scenePictures(row.scene)) registered.insert(pictureInfo(id)->name);
        EXPECT_EQ(registered, namesOf(row.pictures)) << row.scene;
        // An advert opened over the scene brings what may come up over any scene.
        if (AdsReward* ad = e.findComponent<AdsReward>()) {
            ad->ShowRewardedAd(0);
            game.frames(3);
            for (const std::string& name : largePicturesIn(e))
                if (!shown.count(name)) overEveryScene.insert(name);
        }
    }
    EXPECT_EQ(overEveryScene, namesOf(overEverySceneTable()))
        << "adverts show" << listed(overEveryScene) << "; the table lists"
        << listed(namesOf(overEverySceneTable()));
    std::set<std::string> registeredOver;
    for (PictureId id : picturesOverEveryScene()) registeredOver.insert(pictureInfo(id)->name);
    EXPECT_EQ(registeredOver, namesOf(overEverySceneTable()));
    // Every scene the game registers has its row.
    EXPECT_EQ(scenesListed, (std::set<std::string>{"Menu", "MySea", "Scene1", "Scene2", "Scene3"}));
}

TEST_F(ScenePictureTable, DrawingASceneAheadAsksForItsLargePicturesOnce) {
    HeadlessGame game(HeadlessOptions{}, registerGame);
    takePicturesAhead();
    drawSceneAhead("Scene2");
    drawSceneAhead("Scene2");  // asked twice before the window takes them: once
    drawSceneAhead("MySea");
    std::vector<PictureId> asked = takePicturesAhead();
    EXPECT_EQ(asked, (std::vector<PictureId>{pictureId("sea2"), pictureId("aquarium_water")}));
    EXPECT_TRUE(takePicturesAhead().empty());
    drawSceneAhead("NoSuchScene");
    EXPECT_TRUE(takePicturesAhead().empty());
}

}  // namespace
}  // namespace fb::test
