#include "scenes/stage_scene.h"

#include <array>
#include <string>

#include "ads/AdsInterstitial.h"
#include "ads/AdsReward.h"
#include "level/game_controller.h"
#include "platform/audio/audio.h"
#include "platform/render/camera.h"
#include "scenes/scene_common.h"
#include "scenes/ui_builder.h"

namespace fb {

namespace {

using ui::Place;
using GC = game_controller;

constexpr Color kText = Color::hex(0xffffff);
constexpr Color kGold = Color::hex(0xffd54a);

// The backdrop colour of each stage: shallow reef, open sea, the deep.
constexpr std::array<unsigned, 3> kSeaColour{0x1d7fb8, 0x135f91, 0x0b2f57};

// A fish's starting scale: a little below its first growth step, so the first bite that
// grows it shows.
constexpr std::array<float, 12> kStartScale{0.75f, 0.5f, 0.35f, 0.2f,  0.24f, 0.21f,
                                            0.24f, 0.3f, 0.24f, 0.23f, 0.24f, 0.32f};

// Level-bar slots, as the run controller places its marker (x of levels 1 to 6; level 7
// sits one step beyond 6).
constexpr std::array<std::array<float, 7>, 3> kSlotX{{
    {-340, -276, -187, -81, 40, 160, 280},
    {-340, -266, -171, -71, 36, 160, 280},
    {-340, -266, -171, -71, 36, 160, 280},
}};
constexpr float kSlotY = -152;

constexpr std::array<const char*, 3> kLevelSuffix{"", "_", "_3"};

// Calls an operation of the run controller on "Main Camera", if it is there.
std::function<void()> onController(ObjectRef camera, void (GC::*op)()) {
    return [camera, op] {
        if (GC* gc = camera.get<GC>()) (gc->*op)();
    };
}

std::string fishPicture(int n) { return "fish" + std::to_string(n); }

void buildWorld(Engine& e, int stage, GC& gc) {
    ObjectRef sea = e.createObject("sea");
    Sprite& water = e.add<Sprite>(sea);
    water.picture = pictureId("sea" + std::to_string(stage));
    water.size = {40, 14};
    water.order = -100;

    // Every fish of the game has its object in every stage, switched off: the run controller
    // shows the chosen one. Only the stage's own four are drawn.
    for (int n = 1; n <= 12; ++n) {
        ObjectRef fish = e.createObject("p" + std::to_string(n));
        fish.data()->tag = "Player";
        fish.setActive(false);
        float s = kStartScale[std::size_t(n - 1)];
        fish.transform().localScale = {s, s, s};
        if ((n - 1) / 4 + 1 == stage) {
            Sprite& look = e.add<Sprite>(fish);
            look.picture = pictureId(fishPicture(n));
            // Sized so the fish reads well at its scale: the bigger species of a stage have
            // smaller scales.
            look.size = Vec2{1.4f, 0.9f} * (0.75f / s) * (1 + 0.3f * float((n - 1) % 4));
            look.order = 10;
        }
        gc.*GC::fishField(n) = fish;
    }
}

void buildHud(Engine& e, int stage, ObjectRef camera, GC& gc) {
    ObjectRef hud = ui::canvas(e, "hud", 0);

    // Top left: the fish's portrait (its companion), then the hunger and energy bars.
    ObjectRef card = ui::image(e, "fishCard", hud, {{20, -16}, {420, 104}, {0, 1}, {0, 1}}, "panel_dark");
    for (int n = 1; n <= 12; ++n) {
        ObjectRef c =
            ui::image(e, "c" + std::to_string(n), card, {{58, 0}, {92, 70}, {0, 0.5f}}, fishPicture(n));
        c.setActive(false);
        gc.*GC::companionField(n) = c;
    }
    ui::image(e, "hungerIcon", card, {{124, 22}, {30, 30}, {0, 0.5f}}, "icon_hunger");
    ui::image(e, "hungerFrame", card, {{160, 22}, {240, 26}, {0, 0.5f}, {0, 0.5f}}, "bar_frame");
    ObjectRef himg = ui::image(e, "himg", card, {{163, 22}, {234, 20}, {0, 0.5f}, {0, 0.5f}}, "bar_hunger");
    himg.get<UiImage>()->fillMethod = FillMethod::Horizontal;
    himg.get<UiImage>()->fillAmount = 0;
    ui::image(e, "energyIcon", card, {{124, -22}, {30, 30}, {0, 0.5f}}, "icon_energy");
    ui::image(e, "energyFrame", card, {{160, -22}, {240, 26}, {0, 0.5f}, {0, 0.5f}}, "bar_frame");
    ObjectRef eimg = ui::image(e, "eimg", card, {{163, -22}, {234, 20}, {0, 0.5f}, {0, 0.5f}}, "bar_energy");
    eimg.get<UiImage>()->fillMethod = FillMethod::Horizontal;
    eimg.get<UiImage>()->fillAmount = 0;
    gc.himg = Ref<UiImage>(himg);
    gc.eimg = Ref<UiImage>(eimg);

    // Top middle: the growth bar. Every stage's seven level objects exist; only this
    // stage's are shown. Level 1 is where every run begins.
    ObjectRef bar = ui::element(e, "levelBar", hud, {{60, 82}, {10, 10}, {0.5f, 1}});
    ui::image(e, "levelTrack", bar, {{-30, kSlotY}, {700, 64}}, "panel_dark");
    for (int s = 1; s <= 3; ++s) {
        ObjectRef holder = ui::element(e, "levels" + std::to_string(s), bar, {{0, 0}, {10, 10}});
        if (s != stage) holder.setActive(false);
        for (int k = 1; k <= 7; ++k) {
            float x = kSlotX[std::size_t(s - 1)][std::size_t(k - 1)];
            ui::image(e, "slot" + std::to_string(s) + "_" + std::to_string(k), holder,
                      {{x, kSlotY}, {52, 52}}, "level_slot");
            ObjectRef lv = ui::image(e, "lv" + std::to_string(k) + kLevelSuffix[std::size_t(s - 1)], holder,
                                     {{x, kSlotY}, {46, 46}}, "level_" + std::to_string(k));
            lv.setActive(k == 1);
            gc.*GC::levelField(s, k) = lv;
        }
    }
    for (int k = 1; k <= 4; ++k) {
        float x = kSlotX[std::size_t(stage - 1)][std::size_t(k + 2)];
        ObjectRef cancel =
            ui::image(e, "cancel" + std::to_string(k), bar, {{x, kSlotY}, {40, 40}}, "level_locked");
        cancel.setActive(false);
        gc.*GC::cancelField(k) = cancel;
    }
    gc.lvefc =
        ui::image(e, "lvefc", bar, {{kSlotX[std::size_t(stage - 1)][0], kSlotY}, {64, 64}}, "level_marker");

    // Top right: score and fishbones, and the pause control.
    ObjectRef scoreCard =
        ui::image(e, "scoreCard", hud, {{-108, -16}, {250, 104}, {1, 1}, {1, 1}}, "panel_dark");
    ui::label(e, "scoreCaption", scoreCard, {{0, 30}, {230, 30}}, "SCORE", 20, kGold, TextAlign::Center,
              true);
    gc.scrtext = Ref<Label>(
        ui::label(e, "scrtext", scoreCard, {{0, 0}, {230, 44}}, "0", 38, kText, TextAlign::Center, true));
    ui::image(e, "fishboneIcon", scoreCard, {{-40, -34}, {34, 22}}, "icon_fishbone");
    gc.kilcikText = Ref<Label>(
        ui::label(e, "kilcikText", scoreCard, {{20, -34}, {90, 28}}, "0", 24, kText, TextAlign::Left, true));
    ui::button(e, stage_names::kPause, hud, {{-20, -20}, {72, 72}, {1, 1}, {1, 1}}, "button_pause", "",
               [camera] {
                   if (GC* gc = camera.get<GC>()) {
                       gc->PauseObj.setActive(true);
                       gc->Pause();
                   }
               });

    ObjectRef hungry = ui::label(e, "hungry", hud, {{0, 150}, {600, 70}}, "HUNGRY!  EAT SOMETHING!", 44,
                                 Color::hex(0xff6b5a), TextAlign::Center, true);
    hungry.setActive(false);
    gc.hungry = hungry;
}

void buildPanels(Engine& e, ObjectRef camera, GC& gc) {
    ObjectRef panels = ui::canvas(e, "panels", 10);

    // Pause: shown by the pause control and the back key.
    ObjectRef pause = ui::fill(e, "PauseObj", panels);
    e.add<UiImage>(pause).color = Color::hex(0x02121f, 0.6f);
    ObjectRef pausePanel = ui::image(e, "pausePanel", pause, {{0, 0}, {520, 420}}, "panel");
    ui::label(e, "pauseTitle", pausePanel, {{0, 140}, {480, 70}}, "PAUSED", 56, kText, TextAlign::Center,
              true);
    ui::button(e, stage_names::kResume, pausePanel, {{0, 40}, {360, 86}}, "button_green", "RESUME", [camera] {
        if (GC* gc = camera.get<GC>()) {
            gc->PauseObj.setActive(false);
            gc->Contunie();
        }
    });
    ui::button(e, stage_names::kPauseRestart, pausePanel, {{0, -60}, {360, 76}}, "button_blue", "RESTART",
               onController(camera, &GC::Restart));
    ui::button(e, stage_names::kPauseMenu, pausePanel, {{0, -150}, {360, 76}}, "button_blue", "MENU",
               onController(camera, &GC::Menu));
    pause.setActive(false);
    gc.PauseObj = pause;

    // Game over: restart, menu, or an advert to continue or to take the points home as coins.
    ObjectRef over = ui::fill(e, "gocanvas", panels);
    e.add<UiImage>(over).color = Color::hex(0x02121f, 0.7f);
    ObjectRef overPanel = ui::image(e, "overPanel", over, {{0, 0}, {640, 540}}, "panel");
    ui::label(e, "overTitle", overPanel, {{0, 200}, {600, 80}}, "GAME OVER", 64, Color::hex(0xff8a65),
              TextAlign::Center, true);
    ui::button(e, stage_names::kOverContinueAd, overPanel, {{0, 90}, {480, 90}}, "button_gold",
               "CONTINUE  (AD)", onController(camera, &GC::ContinueGameAds));
    ui::button(e, stage_names::kOverMenuAd, overPanel, {{0, -15}, {480, 80}}, "button_green",
               "SCORE TO COINS  (AD)", onController(camera, &GC::MenuGameAds));
    ui::button(e, stage_names::kOverRestart, overPanel, {{-125, -130}, {230, 80}}, "button_blue", "RESTART",
               onController(camera, &GC::Restart));
    ui::button(e, stage_names::kOverMenu, overPanel, {{125, -130}, {230, 80}}, "button_blue", "MENU",
               onController(camera, &GC::Menu));
    over.setActive(false);
    gc.gocanvas = over;

    // The first run's tutorial: how to steer, boost and stay fed.
    ObjectRef tutorial = ui::fill(e, "ttobj", panels);
    e.add<UiImage>(tutorial).color = Color::hex(0x02121f, 0.65f);
    ObjectRef tPanel = ui::image(e, "tutorialPanel", tutorial, {{0, 0}, {820, 520}}, "panel");
    ui::label(e, "tutorialTitle", tPanel, {{0, 200}, {760, 70}}, "HOW TO PLAY", 52, kGold, TextAlign::Center,
              true);
    ui::label(e, "tutorialText", tPanel, {{0, 30}, {740, 260}},
              "Touch the left side of the screen and drag to swim.\n"
              "Eat fish smaller than you to score and grow.\n"
              "Bigger fish eat you!\n"
              "Keep eating, or the hunger bar fills up.\n"
              "Drag to the rim with half an energy bar to boost.",
              28, kText);
    ui::button(e, stage_names::kTutorialClose, tPanel, {{0, -190}, {320, 86}}, "button_green", "LET'S GO!",
               [camera] {
                   if (GC* gc = camera.get<GC>()) {
                       gc->ttobj.setActive(false);
                       gc->TutorialFinish();
                   }
               });
    tutorial.setActive(false);
    gc.ttobj = tutorial;
}

}  // namespace

void buildStage(Engine& e, int stage) {
    buildSceneBasics(e);
    ObjectRef camera = e.find("Main Camera");
    Camera& cam = e.add<Camera>(camera);
    cam.orthographicSize = 5.4f;
    cam.background = Color::hex(kSeaColour[std::size_t(stage - 1)]);
    // The run controller finds both advert controllers on its own object.
    e.add<AdsReward>(camera);
    e.add<AdsInterstitial>(camera);
    GC& gc = e.add<GC>(camera);

    buildWorld(e, stage, gc);
    buildHud(e, stage, camera, gc);
    buildPanels(e, camera, gc);

    // Active only while sound is on: the stage's sea ambience.
    ObjectRef sound = e.createObject("sc");
    AudioSource& src = e.add<AudioSource>(sound);
    src.clip = clipId("ambience");
    src.loop = true;
    gc.sc = sound;
}

}  // namespace fb
