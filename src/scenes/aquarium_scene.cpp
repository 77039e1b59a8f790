#include "scenes/aquarium_scene.h"

#include <array>
#include <string>

#include "aquarium/ScrollAndPinch.h"
#include "aquarium/aquariumController.h"
#include "aquarium/aquariumFish.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "scenes/scene_common.h"
#include "scenes/sound_objects.h"
#include "scenes/ui_builder.h"

namespace fb {

namespace {

using ui::Place;
using AC = aquariumController;
using namespace aquarium;

constexpr Color kText = Color::hex(0xffffff);
constexpr Color kGold = Color::hex(0xffd54a);
constexpr Color kSoft = Color::hex(0xcfe8ff);
// A decoration not bought yet: a faint ghost of itself.
constexpr Color kNotBought{1, 1, 1, 0.25f};

// The camera starts above the middle of the tank, zoomed out as far as it goes, looking down
// steeply enough that every ray through the screen meets the ground ahead of it.
constexpr Vec3 kCameraStart{11, 14, -9};
constexpr float kCameraTilt = 40;  // degrees about x, downward
constexpr float kFieldOfView = 60;
constexpr float kLowest = 5, kHighest = 14;

constexpr std::array<const char*, 20> kDecorationNames{
    "Pebbles",    "Sea Shell",      "Starfish",       "Seaweed",        "Sea Grass",
    "Coral Twig", "Sea Anemone",    "Clam",           "Mossy Rock",     "Coral Reef",
    "Old Anchor", "Treasure Chest", "Sunken Amphora", "Diver's Helmet", "Castle Tower",
    "Shipwreck",  "Bubble Volcano", "Giant Clam",     "Sunken Statue",  "Ghost Ship"};
// Width and height of each decoration on the floor, world units.
constexpr std::array<Vec2, 20> kDecorationSize{
    {{1.2f, 0.6f}, {0.9f, 0.8f}, {1.0f, 1.0f}, {1.0f, 2.2f}, {1.4f, 1.6f}, {1.2f, 1.6f}, {1.2f, 1.2f},
     {1.1f, 0.9f}, {1.6f, 1.1f}, {2.2f, 1.8f}, {1.4f, 1.9f}, {1.6f, 1.3f}, {1.0f, 1.7f}, {1.3f, 1.4f},
     {1.6f, 2.6f}, {3.0f, 1.8f}, {1.6f, 1.5f}, {1.6f, 1.2f}, {1.3f, 2.4f}, {3.2f, 2.4f}}};

std::string num(int n) { return std::to_string(n); }

// Calls an operation of the controller on its object.
std::function<void()> onController(ObjectRef holder, void (AC::*op)()) {
    return [holder, op] {
        if (AC* c = holder.get<AC>()) (c->*op)();
    };
}

// A solid side of the tank, with its picture.
void tankSide(Engine& e, const char* name, Vec2 centre, Vec2 size, const char* picture, int order) {
    ObjectRef side = e.createObject(name);
    side.transform().localPosition = Vec3(centre, 0);
    Sprite& look = e.add<Sprite>(side);
    look.picture = pictureId(picture);
    look.size = size;
    look.order = order;
    BoxCollider& wall = e.add<BoxCollider>(side);
    wall.size = size;
    wall.layer = kWallLayer;
}

void buildTank(Engine& e, AC& c) {
    if (PhysicsSystem* physics = PhysicsSystem::current()) {
        physics->setGravity({0, 0});
        // Fish bump into each other and into the tank; nothing else meets them.
        for (int a = 0; a < physics::kLayerCount; ++a) {
            physics->setLayersMeet(kFishLayer, a, a == kFishLayer || a == kWallLayer);
            physics->setLayersMeet(kWallLayer, a, a == kFishLayer);
        }
    }

    ObjectRef water = e.createObject("tankWater");
    water.transform().localPosition = {11, 0, 3};
    Sprite& backdrop = e.add<Sprite>(water);
    backdrop.picture = pictureId("aquarium_water");
    backdrop.size = {90, 40};  // its top edge stays in front of the tilted camera
    backdrop.order = -100;

    float width = kTankRight - kTankLeft, height = kTankTop - kTankFloor;
    float midX = (kTankLeft + kTankRight) / 2, midY = (kTankFloor + kTankTop) / 2;
    tankSide(e, "tankFloor", {midX, kTankFloor - 0.6f}, {width + 2, 1.2f}, "aquarium_sand", -40);
    tankSide(e, "tankTop", {midX, kTankTop + 0.3f}, {width + 2, 0.6f}, "aquarium_surface", 20);
    tankSide(e, "tankLeft", {kTankLeft - 0.5f, midY}, {1, height + 2}, "aquarium_glass", 20);
    tankSide(e, "tankRight", {kTankRight + 0.5f, midY}, {1, height + 2}, "aquarium_glass", 20);

    // The decorations stand on the floor, behind the fish, faint until bought.
    for (int n = 1; n <= 20; ++n) {
        ObjectRef u = e.createObject("u" + num(n));
        Vec2 size = kDecorationSize[std::size_t(n - 1)];
        float x = -1 + float(n - 1) * 24.f / 19.f;
        u.transform().localPosition = {x, kTankFloor + size.y / 2, 0.5f};
        Sprite& look = e.add<Sprite>(u);
        look.picture = pictureId("decor" + num(n));
        look.size = size;
        look.color = kNotBought;
        look.order = 5;
        c.*AC::decorationField(n) = Ref<Sprite>(u);
    }

    // Every fish has its object; the first is always there, the others wait to be shown.
    for (int n = 1; n <= 12; ++n) {
        ObjectRef fish = e.createObject("f" + num(n));
        Sprite& look = e.add<Sprite>(fish);
        look.picture = pictureId("fish" + num(n));
        look.size = {1.8f, 1.1f};
        look.order = 10;
        Body& body = e.add<Body>(fish);
        body.kind = BodyKind::Dynamic;
        body.gravityScale = 0;
        body.fixedRotation = true;
        body.linearDamping = 3;  // a bump's push fades; the fish keeps its own pace
        BoxCollider& hit = e.add<BoxCollider>(fish);
        hit.size = {1.5f, 0.8f};
        hit.layer = kFishLayer;
        e.add<aquariumFish>(fish);
        fish.setActive(n == 1);
        c.*AC::fishField(n) = fish;
    }
}

void buildShop(Engine& e, ObjectRef root, ObjectRef holder, AC& c, ScrollAndPinch& camera) {
    ObjectRef panel = ui::image(e, "shopPanel", root, {{0, -40}, {1060, 560}}, "panel");
    ui::label(e, "shopTitle", panel, {{0, 240}, {600, 56}}, "DECORATIONS", 44, kGold, TextAlign::Center,
              true);
    ui::button(e, "shopClose", panel, {{490, 240}, {64, 64}}, "button_blue", "X",
               [panel] { panel.setActive(false); });

    std::array<ObjectRef, 2> pages;
    for (int p = 0; p < 2; ++p) {
        pages[std::size_t(p)] = ui::element(e, "shopPage" + num(p + 1), panel, {{0, -10}, {1000, 440}});
        pages[std::size_t(p)].setActive(p == 0);
    }
    for (int n = 1; n <= 20; ++n) {
        int slot = (n - 1) % 10;
        float x = -400 + 200.f * float(slot % 5), y = slot < 5 ? 110.f : -110.f;
        ObjectRef card = ui::image(e, "decorCard" + num(n), pages[std::size_t((n - 1) / 10)],
                                   {{x, y}, {184, 206}}, "panel_dark");
        ui::image(e, "decorIcon" + num(n), card, {{0, 48}, {110, 90}}, "decor" + num(n));
        ui::label(e, "decorName" + num(n), card, {{0, -18}, {176, 30}}, kDecorationNames[std::size_t(n - 1)],
                  20, kText, TextAlign::Center, true);
        // Behind the buy button: shown once the button goes.
        ui::label(e, "decorOwned" + num(n), card, {{0, -68}, {150, 50}}, "OWNED", 24, kSoft,
                  TextAlign::Center, true);
        ObjectRef buy = ui::button(e, "btn" + num(n), card, {{0, -68}, {160, 56}}, "button_green", "",
                                   onController(holder, AC::buyOperation(n)));
        ui::image(e, "btn" + num(n) + "Coin", buy, {{-52, 0}, {32, 32}}, "icon_coin");
        ui::label(e, "btn" + num(n) + "Price", buy, {{16, 0}, {110, 46}}, num(AC::price(n)), 24, kText,
                  TextAlign::Center, true);
        c.*AC::buttonField(n) = Ref<Button>(buy);
    }

    // Each page arrow shows only where there is a page to turn to.
    ObjectRef pageText = ui::label(e, "shopPageText", panel, {{0, -240}, {160, 40}}, "1 / 2", 26, kSoft);
    ObjectRef prev = ui::image(e, "shopPrev", panel, {{-140, -240}, {70, 70}}, "button_arrow_left");
    ObjectRef next = ui::image(e, "shopNext", panel, {{140, -240}, {70, 70}}, "button_arrow_right");
    auto showPage = [pages, pageText, prev, next](int p) {
        pages[0].setActive(p == 0);
        pages[1].setActive(p == 1);
        prev.setActive(p > 0);
        next.setActive(p < 1);
        if (Label* l = pageText.get<Label>()) l->text = num(p + 1) + " / 2";
    };
    e.add<Button>(prev).bind([showPage] { showPage(0); });
    e.add<Button>(next).bind([showPage] { showPage(1); });
    showPage(0);

    panel.setActive(false);
    camera.shopPanel = panel;

    // At the top left, under the coins: clear of the shop's close control at the panel's top right.
    ui::button(e, "shopButton", root, {{20, -96}, {200, 64}, {0, 1}, {0, 1}}, "button_gold", "SHOP",
               [panel] { panel.setActive(!panel.activeSelf()); });
}

void buildTopBar(Engine& e, ObjectRef root, ObjectRef holder, AC& c) {
    ObjectRef coins = ui::image(e, "coinCard", root, {{20, -18}, {230, 64}, {0, 1}, {0, 1}}, "panel_dark");
    ui::image(e, "coinIcon", coins, {{-80, 0}, {44, 44}}, "icon_coin");
    c.scoreText = Ref<Label>(
        ui::label(e, "scoreText", coins, {{25, 0}, {150, 50}}, "0", 34, kText, TextAlign::Left, true));
    ObjectRef bones = ui::image(e, "boneCard", root, {{266, -18}, {230, 64}, {0, 1}, {0, 1}}, "panel_dark");
    ui::image(e, "boneIcon", bones, {{-78, 0}, {56, 34}}, "icon_fishbone");
    c.kilcikText = Ref<Label>(
        ui::label(e, "kilcikText", bones, {{28, 0}, {150, 50}}, "0", 34, kText, TextAlign::Left, true));
    ui::label(e, "mySeaTitle", root, {{0, -50}, {400, 70}, {0.5f, 1}}, "MY SEA", 56, kGold, TextAlign::Center,
              true);
    ui::button(e, "backButton", root, {{-20, -18}, {200, 64}, {1, 1}, {1, 1}}, "button_blue", "MENU",
               onController(holder, &AC::PlayGame));
    buildSoundToggle(e, root, {{-236, -18}, {64, 64}, {1, 1}, {1, 1}});
}

}  // namespace

void buildAquarium(Engine& e) {
    buildSceneBasics(e);
    ObjectRef camera = e.find("Main Camera");
    camera.transform().localPosition = kCameraStart;
    camera.transform().localRotation = {kCameraTilt, 0, 0};
    Camera& cam = e.add<Camera>(camera);
    cam.perspective = true;
    cam.fieldOfView = kFieldOfView;
    cam.background = Color::hex(0x0d5a86);
    ScrollAndPinch& view = e.add<ScrollAndPinch>(camera);
    view.smoothSpeed = 10;
    view.zoomTimeOut = 0.2f;
    view.minDelta = 0.01f;
    view.minY = kLowest;
    view.maxY = kHighest;

    ObjectRef holder = e.createObject("aquarium");
    AC& c = e.add<AC>(holder);
    buildTank(e, c);

    ObjectRef root = ui::canvas(e, "aquariumUi", 0);
    buildTopBar(e, root, holder, c);
    buildShop(e, root, holder, c, view);
}

}  // namespace fb
