/*
 * Connects the game to the engine in one pass: scene builders go to the engine, component classes
 * go to the registry under text names, the advert pictures go to the ad network if there is one,
 * and last the saved progress is checked. The builders are handed over as functions and are not
 * called here. The store and the diagnostic output both come from the engine passed in, while the
 * ad network is reached through its own current().
 */
#include "scenes/game.h"

#include "ads/AdsBanner.h"
#include "ads/AdsInterstitial.h"
#include "ads/AdsReward.h"
#include "aquarium/ScrollAndPinch.h"
#include "aquarium/aquariumController.h"
#include "aquarium/aquariumFish.h"
#include "audio/MusicPlayer.h"
#include "audio/SoundPrefs.h"
#include "audio/TiklamaSes.h"
#include "level/Booster.h"
#include "level/CameraFollow.h"
#include "level/FishRim.h"
#include "level/JoystickDriver.h"
#include "level/JoystickRim.h"
#include "level/MovementJoystick.h"
#include "level/Player.h"
#include "level/RunEndPanel.h"
#include "level/game_controller.h"
#include "menu/BubbleTransition.h"
#include "menu/CarouselArrows.h"
#include "menu/EntryFeeSign.h"
#include "menu/TutorialButtonCaption.h"
#include "menu/UpgradeOwnedSign.h"
#include "menu/firstlogin.h"
#include "menu/menu.h"
#include "platform/ads/ad_network.h"
#include "progress/SaveTroubleNotice.h"
#include "progress/save_check.h"
#include "progress/stages.h"
#include "scenes/aquarium_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/price_sign.h"
#include "scenes/scene_common.h"
#include "scenes/sealife_scene.h"
#include "scenes/stage_scene.h"
#include "sealife/GrowthBarFood.h"
#include "sealife/RunEndStaging.h"

namespace fb {

// Keeps no reference to either argument: the stage lambdas capture nothing and get their engine as
// a parameter when called.
void registerGame(Engine& engine, ClassRegistry& classes) {
    engine.registerScene("Menu", 0, buildMenu);
    engine.registerScene("MySea", 1, buildAquarium);
    // The stage number stands twice in each of these lines and must agree, because stageOfScene
    // maps the name back to a stage. For stage 2, sceneOfStage(2) reads kSceneNames[1], "Scene2",
    // registered as scene 3, and stageOfScene("Scene2") gives 2 again, the number buildStage gets.
    engine.registerScene(std::string(stages::sceneOfStage(1)), 2, [](Engine& e) { buildStage(e, 1); });
    engine.registerScene(std::string(stages::sceneOfStage(2)), 3, [](Engine& e) { buildStage(e, 2); });
    engine.registerScene(std::string(stages::sceneOfStage(3)), 4, [](Engine& e) { buildStage(e, 3); });

    // The text is written out by hand beside each type, so renaming a class does not change the
    // name it is registered under.
    classes.add<game_controller>("game_controller");
    classes.add<Player>("Player");
    classes.add<MovementJoystick>("MovementJoystick");
    classes.add<Booster>("Booster");
    classes.add<JoystickDriver>("JoystickDriver");
    classes.add<CameraFollow>("CameraFollow");
    classes.add<menu>("menu");
    classes.add<firstlogin>("firstlogin");
    classes.add<BubbleTransition>("BubbleTransition");
    classes.add<MusicPlayer>("MusicPlayer");
    classes.add<SoundPrefs>("SoundPrefs");
    classes.add<TiklamaSes>("TiklamaSes");
    classes.add<aquariumController>("aquariumController");
    classes.add<aquariumFish>("aquariumFish");
    classes.add<ScrollAndPinch>("ScrollAndPinch");
    classes.add<RunEndPanel>("RunEndPanel");
    classes.add<CatchRecord>("CatchRecord");
    classes.add<RunEndStaging>("RunEndStaging");
    classes.add<EntryFeeSign>("EntryFeeSign");
    classes.add<UpgradeOwnedSign>("UpgradeOwnedSign");
    classes.add<PriceSign>("PriceSign");
    classes.add<CarouselArrows>("CarouselArrows");
    classes.add<GrowthBarFood>("GrowthBarFood");
    classes.add<TutorialButtonCaption>("TutorialButtonCaption");
    classes.add<JoystickRim>("JoystickRim");
    classes.add<FishRim>("FishRim");
    classes.add<SaveTroubleNotice>("SaveTroubleNotice");
    registerSeaLifeClasses(classes);
    classes.add<AdsBanner>("AdsBanner");
    classes.add<AdsReward>("AdsReward");
    classes.add<AdsInterstitial>("AdsInterstitial");
    // The adverts wear the game's own art.
    if (ads::AdNetwork* net = ads::AdNetwork::current()) {
        // Filled in completely before setLooks passes it on; without a current ad network the
        // whole step is skipped.
        ads::AdLooks looks;
        looks.card = pictureId("ad_card");
        looks.close = pictureId("ad_close");
        // The same picture that backs the coin and fishbone counters in the menu and the aquarium.
        looks.plate = pictureId("panel_dark");
        looks.banner = pictureId("ad_banner");
        net->setLooks(looks);
    }

    // A save holding values the game never writes still plays; the diagnostic output says what was found.
    for (const std::string& line : progress::oddValues(engine.store())) engine.diagnostics().error(line);
}

}  // namespace fb
