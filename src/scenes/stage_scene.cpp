#include "scenes/stage_scene.h"

#include <array>
#include <string>

#include "ads/AdsInterstitial.h"
#include "ads/AdsReward.h"
#include "level/Booster.h"
#include "level/CameraFollow.h"
#include "level/FishRim.h"
#include "level/JoystickDriver.h"
#include "level/JoystickRim.h"
#include "level/MovementJoystick.h"
#include "level/Player.h"
#include "level/RunEndPanel.h"
#include "level/game_controller.h"
#include "platform/audio/audio.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "scenes/layers.h"
#include "scenes/scene_common.h"
#include "scenes/sealife_scene.h"
#include "scenes/sound_objects.h"
#include "scenes/stage_field.h"
#include "scenes/ui_builder.h"
#include "sealife/GrowthBarFood.h"
#include "sealife/RunEndStaging.h"

namespace fb {

namespace {

using ui::Place;
using GC = game_controller;

constexpr Color kText = Color::hex(0xffffff);
constexpr Color kGold = Color::hex(0xffd54a);

// The backdrop colour of each stage: shallow reef, open sea, the deep.
constexpr std::array<unsigned, 3> kSeaColour{0x1d7fb8, 0x135f91, 0x0b2f57};

// Each stage's playing field in world units: every creature starts outside it and every
// lane runs through it. Across, the camera shows no more than the field, so that no creature
// comes into sight where it starts; its surface and floor bound the fish. The camera shows the
// field's height in two to three screens.
//
// The fish's side walls stand further in, so that a predator heading for a fish that waits
// against the wall on its row is in sight more than a second before it can touch it: at its
// fastest, from its start, it first shows at the window's edge (the field's side) and then
// swims the gap to the wall. The reef's size-7 fish (4.5 units a second, its body 0.6 behind
// its picture's front at -26) and size-6 fish (4.3, its picture's front 1.7 beyond the field at
// 42.7, its body 0.4 behind that) need walls at -20 and 35.5; the size-7 fish of the open sea
// and the deep (6 a second, its picture's front 4 beyond the field) and their size-6 fish (6,
// their pictures 0.8 and 1.35 beyond it) need -39.5 and 73.5. The whale (2 a second) starts
// with its picture's front on the field's side.
struct StageLayout : StageField {
    float wallLeft, wallRight;  ///< where the fish's side walls stop it
    float viewHalfHeight;
    float speed, boostSpeed;
};
// The backdrops draw the water's surface 0.8 under the field's top. With the fish at the
// surface the camera shows the sky over it, clear of the cards along the top: the fish stays
// under the waves (its back may just break them).
constexpr float kSurfaceWall = 0.8f + 0.5f;
constexpr std::array<StageLayout, 3> kLayout{{
    {stageField(1), -20, 35.5f, 9, 5.5f, 11},
    {stageField(2), -39.5f, 73.5f, 12, 7, 14},
    {stageField(3), -39.5f, 73.5f, 12, 7, 14},
}};

// A fish's starting scale: a little below its first growth step, so the first bite that
// grows it shows.
constexpr std::array<float, 12> kStartScale{0.75f, 0.5f, 0.35f, 0.2f,  0.24f, 0.21f,
                                            0.24f, 0.3f, 0.24f, 0.23f, 0.24f, 0.32f};

// How big each fish is drawn at its start, against a fish 1.95 × 1.2 units: each stage's four
// fish, at each of their growth steps, sit between the sea's size levels as the eat rule ranks
// them (a fish of a level eats the level below and is eaten by the one above).
constexpr std::array<float, 12> kDrawnSize{1.3f,  1.3f,  1.51f, 1.59f, 1.5f,  1.6f,
                                           2.15f, 1.93f, 1.5f,  1.61f, 1.65f, 2.64f};
// Each fish's hit circle on its body, in its picture's heights: the radius and how far above
// the middle the centre lies. It is centred left to right, for the fish turns by mirroring.
struct HitCircle {
    float radius, up;
};
constexpr std::array<HitCircle, 12> kHit{{{0.22f, -0.02f},
                                          {0.35f, -0.04f},
                                          {0.38f, -0.02f},
                                          {0.43f, 0},
                                          {0.17f, -0.02f},
                                          {0.21f, -0.04f},
                                          {0.13f, -0.02f},
                                          {0.28f, -0.04f},
                                          {0.26f, -0.06f},
                                          {0.33f, 0},
                                          {0.34f, -0.02f},
                                          {0.09f, 0.08f}}};

// The growth bar's slots are where the run controller puts its marker for levels 1 to 6;
// level 7 sits 120 units beyond level 6.
Vec2 slotOf(int stage, int level) {
    if (level <= 6) return GC::markerSlot(stage, level);
    return GC::markerSlot(stage, 6) + Vec2{120, 0};
}

constexpr std::array<const char*, 3> kLevelSuffix{"", "_", "_3"};

// The keys and controller buttons that press a control: P and Start pause and resume, Enter
// and A press a panel's main control.
void pressedBy(ObjectRef control, std::vector<Key> keys, std::vector<PadButton> pads) {
    Button* b = control.get<Button>();
    b->keys = std::move(keys);
    b->padButtons = std::move(pads);
}

// Calls an operation of the run controller on "Main Camera", if it is there.
std::function<void()> onController(ObjectRef camera, void (GC::*op)()) {
    return [camera, op] {
        if (GC* gc = camera.get<GC>()) (gc->*op)();
    };
}

std::string fishPicture(int n) { return "fish" + std::to_string(n); }

// A solid wall of the stage. Floor and surface are tagged "box": touching them stops the
// fish's climb or dive at once.
void wall(Engine& e, const char* name, Vec2 centre, Vec2 size, bool box) {
    ObjectRef w = e.createObject(name);
    if (box) w.setTag("box");
    w.transform().localPosition = Vec3(centre, 0);
    BoxCollider& c = e.add<BoxCollider>(w);
    c.size = size;
    c.layer = layers::kWalls;
}

void buildWorld(Engine& e, int stage, GC& gc, ObjectRef camera) {
    const StageLayout& L = kLayout[std::size_t(stage - 1)];
    PhysicsSystem* physics = PhysicsSystem::current();
    if (physics) {
        physics->setGravity({0, 0});
        for (int a = 0; a < 8; ++a) physics->setLayersMeet(layers::kWalls, a, a == layers::kPlayer);
        for (int a = 0; a < 8; ++a)
            physics->setLayersMeet(layers::kCreatures, a,
                                   a == layers::kPlayer || a == layers::kEdges || a == layers::kWhale);
    }

    ObjectRef sea = e.createObject("sea");
    Sprite& water = e.add<Sprite>(sea);
    water.picture = pictureId("sea" + std::to_string(stage));
    sea.transform().localPosition = {(L.minX + L.maxX) / 2, (L.minY + L.maxY) / 2, 0};
    water.size = {L.maxX - L.minX + 40, L.maxY - L.minY + 24};
    water.order = -100;

    float w = L.maxX - L.minX, h = L.maxY - L.minY;
    float cx = (L.minX + L.maxX) / 2, cy = (L.minY + L.maxY) / 2;
    wall(e, "seaFloor", {cx, L.minY - 1}, {w + 4, 2}, true);
    wall(e, "surface", {cx, L.maxY - kSurfaceWall + 1}, {w + 4, 2}, true);
    wall(e, "leftWall", {L.wallLeft - 1, cy}, {2, h + 4}, false);
    wall(e, "rightWall", {L.wallRight + 1, cy}, {2, h + 4}, false);

    // Every fish of the game has its object in every stage, switched off: the run controller
    // shows the chosen one. Only the stage's own four can swim.
    for (int n = 1; n <= 12; ++n) {
        ObjectRef fish = e.createObject("p" + std::to_string(n));
        fish.setTag("Player");
        fish.setActive(false);
        float s = kStartScale[std::size_t(n - 1)];
        fish.transform().localScale = {s, s, s};
        gc.*GC::fishField(n) = fish;
        if ((n - 1) / 4 + 1 != stage) continue;

        Sprite& look = e.add<Sprite>(fish);
        look.picture = pictureId(fishPicture(n));
        // The bigger species of a stage have smaller scales: size the art so each reads well.
        look.size = Vec2{2.6f, 1.6f} * (0.75f / s) * kDrawnSize[std::size_t(n - 1)];
        look.order = 10;
        // Yours stands out on every sea: a white rim edged in navy round the fish, just behind it.
        ObjectRef rim = e.createObject("p" + std::to_string(n) + "Rim", fish);
        Sprite& band = e.add<Sprite>(rim);
        band.picture = pictureId(fishPicture(n) + "_rim");
        band.size = {look.size.x * FishRim::kSpread.x, look.size.y * FishRim::kSpread.y};
        band.order = 9;
        e.add<FishRim>(rim);
        Body& body = e.add<Body>(fish);
        body.kind = BodyKind::Dynamic;
        body.gravityScale = 0;
        body.fixedRotation = true;
        CircleCollider& hit = e.add<CircleCollider>(fish);
        const HitCircle& on = kHit[std::size_t(n - 1)];
        hit.radius = look.size.y * on.radius;
        hit.offset = {0, look.size.y * on.up};
        hit.layer = layers::kPlayer;

        ObjectRef boost = e.createObject("bsobj", fish);
        boost.transform().localPosition = {0, 0, 0};
        ParticleEffect& trail = e.add<ParticleEffect>(boost);
        trail.picture = pictureId("bubble");
        trail.duration = 0.6f;
        trail.particles = 24;
        Booster& booster = e.add<Booster>(boost);
        booster.player = fish;
        boost.setActive(false);

        ObjectRef mark1 = e.createObject("lve1", fish);
        mark1.transform().localPosition = Vec3(Vec2{-0.25f, 0.75f} * look.size.y, 0);
        Sprite& star1 = e.add<Sprite>(mark1);
        star1.picture = pictureId("star");
        star1.size = Vec2{0.5f, 0.5f} * look.size.y;
        star1.order = 12;
        mark1.setActive(false);
        ObjectRef mark2 = e.instantiate(mark1);
        e.setParent(mark2, fish);
        mark2.setName("lve2");
        mark2.transform().localPosition = Vec3(Vec2{0.25f, 0.75f} * look.size.y, 0);
        mark2.setActive(false);

        Player& player = e.add<Player>(fish);
        player.playerSpeed = L.speed;
        player.bsSpeed = L.boostSpeed;
        player.gc = Ref<GC>(camera);
        player.bsobj = boost;
        player.lve1 = mark1;
        player.lve2 = mark2;
    }
}

void buildHud(Engine& e, int stage, ObjectRef camera, GC& gc) {
    // Laid out on the whole window, whatever its shape: the cards sit in its corners and the
    // growth bar along its bottom edge, as the banner advert does.
    ObjectRef hud = ui::canvas(e, "hud", 0);
    hud.get<UiCanvas>()->fillsWindow = true;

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
    // Along the bottom of the screen, right of the joystick's resting place, and high enough
    // that the banner advert under it covers none of it.
    ObjectRef bar = ui::element(e, "levelBar", hud, {{60, 250}, {10, 10}, {0.5f, 0}});
    ui::image(e, "levelTrack", bar, {{-30, slotOf(stage, 1).y}, {700, 64}}, "panel_dark");
    for (int s = 1; s <= 3; ++s) {
        ObjectRef holder = ui::element(e, "levels" + std::to_string(s), bar, {{0, 0}, {10, 10}});
        if (s != stage) holder.setActive(false);
        // Each slot shows what the fish eats from that level on (see GrowthBarFood).
        GrowthBarFood* food = s == stage ? &e.add<GrowthBarFood>(e.createObject("growthBarFood")) : nullptr;
        if (food) {
            food->stage = s;
            for (int size = 1; size <= 7; ++size)
                food->creatures[std::size_t(size - 1)] = sealife_names::kCreatureOfSize[s - 1][size - 1];
        }
        for (int k = 1; k <= 7; ++k) {
            Vec2 slot = slotOf(s, k);
            std::string id = std::to_string(s) + "_" + std::to_string(k);
            ObjectRef box = ui::image(e, "slot" + id, holder, {slot, {52, 52}}, "level_slot");
            ObjectRef dim = ui::image(e, "slot" + id + "Food", box, {{0, 0}, {44, 26}},
                                      "level_" + std::to_string(k), Color{1, 1, 1, 0.4f});
            dim.get<UiImage>()->catchesPointer = false;
            ObjectRef lv = ui::image(e, "lv" + std::to_string(k) + kLevelSuffix[std::size_t(s - 1)], holder,
                                     {slot, {46, 28}}, "level_" + std::to_string(k));
            lv.setActive(k == 1);
            gc.*GC::levelField(s, k) = lv;
            if (food) {
                food->foods[std::size_t(k - 1)] = dim;
                food->icons[std::size_t(k - 1)] = lv;
            }
        }
    }
    for (int k = 1; k <= 4; ++k) {
        ObjectRef cancel =
            ui::image(e, "cancel" + std::to_string(k), bar, {slotOf(stage, k + 3), {40, 40}}, "level_locked");
        cancel.setActive(false);
        gc.*GC::cancelField(k) = cancel;
    }
    gc.lvefc = ui::image(e, "lvefc", bar, {slotOf(stage, 1), {64, 64}}, "level_marker");

    // Top right: score and fishbones, and the pause control.
    ObjectRef scoreCard =
        ui::image(e, "scoreCard", hud, {{-120, -16}, {250, 116}, {1, 1}, {1, 1}}, "panel_dark");
    ui::label(e, "scoreCaption", scoreCard, {{0, 39}, {230, 30}}, "SCORE", 24, kGold, TextAlign::Center,
              true);
    gc.scrtext = Ref<Label>(
        ui::label(e, "scrtext", scoreCard, {{0, 3}, {230, 40}}, "0", 34, kText, TextAlign::Center, true));
    ui::image(e, "fishboneIcon", scoreCard, {{-40, -36}, {34, 22}}, "icon_fishbone");
    gc.kilcikText = Ref<Label>(
        ui::label(e, "kilcikText", scoreCard, {{20, -36}, {90, 30}}, "0", 24, kText, TextAlign::Left, true));
    ObjectRef pauseControl = ui::button(e, stage_names::kPause, hud, {{-20, -20}, {72, 72}, {1, 1}, {1, 1}},
                                        "button_pause", "", [camera] {
                                            if (GC* gc = camera.get<GC>()) {
                                                gc->PauseObj.setActive(true);
                                                gc->Pause();
                                            }
                                        });
    pressedBy(pauseControl, {Key::P}, {PadButton::Start});

    // The hunger warning: the run switches it; its holder keeps it off the panels over the run.
    // The words sit on a dark plate of their own, drawn under them by the same object, so that
    // they read over the water and the creatures swimming behind and come and go with it. The
    // plate lets presses through to the joystick's area under it.
    ObjectRef warning = ui::fill(e, "hungerWarning", hud);
    ObjectRef hungry = ui::label(e, "hungry", warning, {{0, 150}, {740, 80}}, "HUNGRY!  EAT SOMETHING!", 44,
                                 Color::hex(0xff6b5a), TextAlign::Center, true);
    UiImage& plate = e.add<UiImage>(hungry);
    plate.picture = pictureId("panel_dark");
    plate.catchesPointer = false;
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
    ObjectRef resume = ui::button(e, stage_names::kResume, pausePanel, {{0, 48}, {360, 86}}, "button_green",
                                  "RESUME", [camera] {
                                      if (GC* gc = camera.get<GC>()) {
                                          gc->PauseObj.setActive(false);
                                          gc->Contunie();
                                      }
                                  });
    pressedBy(resume, {Key::P, Key::Enter}, {PadButton::Start, PadButton::A});
    ui::button(e, stage_names::kPauseRestart, pausePanel, {{0, -50}, {360, 80}}, "button_blue", "RESTART",
               onController(camera, &GC::Restart));
    ui::button(e, stage_names::kPauseMenu, pausePanel, {{0, -150}, {360, 80}}, "button_blue", "MENU",
               onController(camera, &GC::Menu));
    buildSoundToggle(e, pausePanel, {{-30, -30}, {72, 72}, {1, 1}, {1, 1}});
    pause.setActive(false);
    gc.PauseObj = pause;

    // Game over: restart, menu, or an advert to continue or to take the points home as coins. The
    // panel is a dark band over one side of the screen with the card in it; RunEndStaging puts it
    // on the side away from the catch, so what ended the run stays in plain view. A clear layer
    // over the whole window keeps presses from the run's controls behind it.
    ObjectRef over = ui::fill(e, "gocanvas", panels);
    e.add<UiImage>(over).color = Color::hex(0x02121f, 0.7f);
    ObjectRef blocker = ui::fill(e, "overBlocker", over);
    e.add<UiImage>(blocker).color = Color{0, 0, 0, 0};
    ObjectRef overPanel = ui::image(e, "overPanel", over, {{0, 0}, {520, 580}}, "panel");
    ui::label(e, "overTitle", overPanel, {{0, 208}, {480, 76}}, "GAME OVER", 64, Color::hex(0xff8a65),
              TextAlign::Center, true);
    ObjectRef cause =
        ui::label(e, "overCause", overPanel, {{0, 152}, {484, 40}}, "", 26, kText, TextAlign::Center, true);
    ui::label(e, "scoreCaptionOver", overPanel, {{-90, 98}, {200, 40}}, "SCORE", 26, kGold, TextAlign::Center,
              true);
    ui::label(e, "scoreText", overPanel, {{80, 98}, {220, 56}}, "0", 44, kText, TextAlign::Left, true);
    ObjectRef continueAd =
        ui::button(e, stage_names::kOverContinueAd, overPanel, {{0, 12}, {440, 90}}, "button_gold",
                   "CONTINUE  (AD)", onController(camera, &GC::ContinueGameAds));
    pressedBy(continueAd, {Key::Enter}, {PadButton::A});
    ObjectRef menuAd =
        ui::button(e, stage_names::kOverMenuAd, overPanel, {{0, -88}, {440, 80}}, "button_green",
                   "SCORE TO COINS  (AD)", onController(camera, &GC::MenuGameAds));
    // The longest caption, with room at its ends.
    if (Label* caption = menuAd.data()->children.front().get<Label>()) caption->fontSize = 30;
    ui::button(e, stage_names::kOverRestart, overPanel, {{-111, -192}, {206, 80}}, "button_blue", "RESTART",
               onController(camera, &GC::Restart));
    ui::button(e, stage_names::kOverMenu, overPanel, {{111, -192}, {206, 80}}, "button_blue", "MENU",
               onController(camera, &GC::Menu));
    // The resume beat after a continue advert: a count over the frozen sea, before it moves again.
    ObjectRef beat = ui::element(e, "resumeBeat", over, {{0, 0}, {320, 200}});
    ObjectRef ready = ui::label(e, "resumeReady", beat, {{0, 70}, {320, 50}}, "GET READY", 40, kText,
                                TextAlign::Center, true);
    ready.get<Label>()->outline = Color::hex(0x06182b);
    ready.get<Label>()->outlineWidth = 3;
    ObjectRef number = ui::label(e, stage_names::kResumeCount, beat, {{0, -28}, {200, 140}}, "3", 120, kGold,
                                 TextAlign::Center, true);
    number.get<Label>()->outline = Color::hex(0x3a1a00);
    number.get<Label>()->outlineWidth = 4;
    beat.setActive(false);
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
    ObjectRef letsGo = ui::button(e, stage_names::kTutorialClose, tPanel, {{0, -190}, {320, 86}},
                                  "button_green", "LET'S GO!", [camera] {
                                      if (GC* gc = camera.get<GC>()) {
                                          gc->ttobj.setActive(false);
                                          gc->TutorialFinish();
                                      }
                                  });
    pressedBy(letsGo, {Key::Enter}, {PadButton::A});
    tutorial.setActive(false);
    gc.ttobj = tutorial;

    // Follows the run after its controller: the game-over panel's line on how it ended, and no
    // hunger warning around a panel.
    ObjectRef runEnd = e.createObject("runEnd");
    RunEndPanel& ending = e.add<RunEndPanel>(runEnd);
    ending.run = Ref<GC>(camera);
    ending.warning = gc.hungry.parent();
    ending.cause = Ref<Label>(cause);
    // After the panel's words: where the panel stands, the catch's marks and the resume beat.
    RunEndStaging& staging = e.add<RunEndStaging>(e.createObject("runEndStaging"));
    staging.run = Ref<GC>(camera);
    staging.ending = Ref<RunEndPanel>(runEnd);
    staging.band = over;
    staging.blocker = blocker;
    staging.card = overPanel;
    staging.countHolder = beat;
    staging.count = Ref<Label>(number);
}

// The floating joystick: the left part of the screen is where a thumb steers.
void buildJoystick(Engine& e, int stage, ObjectRef camera, GC& gc) {
    ObjectRef pad = ui::canvas(e, "controls", 1);
    pad.get<UiCanvas>()->fillsWindow = true;  // the thumb's corner of the window, whatever its shape
    ObjectRef area = e.createObject("joystickArea", pad);
    UiRect& r = e.add<UiRect>(area);
    r.anchorMin = {0, 0};
    r.anchorMax = {0.55f, 0.78f};
    r.size = {0, 0};
    // Where the joystick rests while no finger holds it: the camera keeps the fish clear of it.
    ui::element(e, "joystickRest", pad, {{180, 170}, {130, 130}, {0, 0}});
    ObjectRef base = ui::image(e, "joystickBG", pad, {{180, 170}, {130, 130}, {0, 0}}, "joystick_base");
    base.get<UiImage>()->catchesPointer = false;
    // Where a drag starts the boost: a faint ring round the base at the joystick's rim, under
    // the knob; it moves with the base and lets every press through to the joystick's area.
    ObjectRef rim = ui::image(e, "joystickRim", base, {{0, 0}, {0, 0}}, "joystick_rim");
    rim.get<UiImage>()->catchesPointer = false;
    e.add<JoystickRim>(rim).joystick = Ref<MovementJoystick>(area);
    ObjectRef knob = ui::image(e, "joystick", pad, {{180, 170}, {76, 76}, {0, 0}}, "joystick_knob");
    knob.get<UiImage>()->catchesPointer = false;
    MovementJoystick& mj = e.add<MovementJoystick>(area);
    mj.joystick = knob;
    mj.joystickBG = base;
    mj.gc = Ref<GC>(camera);
    // The finger that pressed it steers it, from where it pressed, until it lifts; other fingers
    // on it meanwhile change nothing.
    PointerArea& events = e.add<PointerArea>(area);
    events.onePointer = true;
    events.onDown = [area](Vec2 at) {
        if (auto* j = area.get<MovementJoystick>()) j->PointerDown(PointerData{at});
    };
    events.onDrag = [area](Vec2 at) {
        if (auto* j = area.get<MovementJoystick>()) j->Drag(PointerData{at});
    };
    events.onUp = [area](Vec2) {
        if (auto* j = area.get<MovementJoystick>()) j->PointerUp();
    };
    // The arrow keys, WASD and a controller's stick steer through the same joystick.
    e.add<JoystickDriver>(area).mj = Ref<MovementJoystick>(area);
    e.add<InputListener>(area).onInput = [area] {
        if (auto* d = area.get<JoystickDriver>()) d->steer();
    };
    ObjectRef scoreText;
    for (ObjectRef o : e.objects())
        if (o.name() == "scoreText") scoreText = o;
    // The player's fish hold the joystick and the stage's level objects.
    for (int n = (stage - 1) * 4 + 1; n <= stage * 4; ++n) {
        Player* p = (gc.*GC::fishField(n)).get<Player>();
        if (!p) continue;
        p->mj = Ref<MovementJoystick>(area);
        p->scoreText = Ref<Label>(scoreText);
        for (int s = 1; s <= 3; ++s)
            for (int k = 1; k <= 7; ++k) p->*Player::levelField(s, k) = gc.*GC::levelField(s, k);
    }
}

}  // namespace

void pauseRunIfPlaying(Engine& e) {
    GC* gc = e.findComponent<GC>();
    if (!gc || e.timeScale() == 0 || gc->gocanvas.activeSelf()) return;
    gc->PauseObj.setActive(true);
    gc->Pause();
}

void windowLostFocus(Engine& e) {
    e.diagnostics().info("fishbone: the window lost the focus");
    pauseRunIfPlaying(e);
}

void buildStage(Engine& e, int stage) {
    buildSceneBasics(e);
    ObjectRef camera = e.find("Main Camera");
    Camera& cam = e.add<Camera>(camera);
    cam.background = Color::hex(kSeaColour[std::size_t(stage - 1)]);
    // The run controller finds both advert controllers on its own object.
    e.add<AdsReward>(camera);
    e.add<AdsInterstitial>(camera);
    GC& gc = e.add<GC>(camera);

    buildWorld(e, stage, gc, camera);
    buildHud(e, stage, camera, gc);
    buildPanels(e, camera, gc);
    buildJoystick(e, stage, camera, gc);

    const StageLayout& L = kLayout[std::size_t(stage - 1)];
    // A fifth more sea than the field's own view: the creatures the spawners bring in the first
    // seconds swim into sight sooner, and the fish still reads clearly on a phone.
    constexpr float kViewWidening = 1.2f;
    cam.orthographicSize = L.viewHalfHeight * kViewWidening;
    CameraFollow& follow = e.add<CameraFollow>(camera);
    follow.minX = L.minX;
    follow.maxX = L.maxX;
    follow.minY = L.minY;
    follow.maxY = L.maxY;
    // The cards the fish is never under: the fish's card and the score, the pause control, the
    // growth bar and its marker, and the joystick at rest (the banner advert counts of itself).
    for (const char* card :
         {"fishCard", "scoreCard", stage_names::kPause, "levelTrack", "lvefc", "joystickRest"})
        follow.hud.push_back(e.find(card));

    // Active only while sound is on: the effect sources.
    gc.sc = sceneSoundObjects(e).effects;
    buildSeaLife(e, stage);
}

}  // namespace fb
