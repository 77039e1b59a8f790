#include "scenes/aquarium_scene.h"

#include <array>
#include <string>

#include "aquarium/ScrollAndPinch.h"
#include "aquarium/aquariumController.h"
#include "aquarium/aquariumFish.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "scenes/price_sign.h"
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

// The camera starts at its highest, a little above the water and in front of the middle of the
// tank, looking down into it as one looks into a tank on a stand: the water's surface runs just
// under the coins and the sandy floor along the bottom of the screen, at any window shape (the
// field of view is vertical). The tilt is a few degrees more than half the field of view, so
// that every ray through the screen still meets the ground (y = 0, the tank's middle) ahead, as
// the camera's panning needs. Zooming in lowers it (and brings it up to the nearest it may come
// to the glass, z = -8) toward the floor and the decorations, which grow by about a sixth; at
// the lowest the surface has just gone off the top and sand still runs along the bottom.
constexpr Vec3 kCameraStart{11, 5.3f, -9};
constexpr float kCameraTilt = 26.5f;  // degrees about x, downward
constexpr float kFieldOfView = 44;
constexpr float kLowest = 3.8f, kHighest = 5.3f;

// Around the tank: the room and the stand under it.
constexpr Color kRoom = Color::hex(0x16222e);
constexpr Color kStand = Color::hex(0x3a2a20);
constexpr Color kStandEdge = Color::hex(0x5c4330);
// The back pane above the waterline, lit by the room, and how high it shows (world units): the top
// of the view at the camera's highest meets the back pane 0.83 above the water.
constexpr Color kGlass = Color::hex(0xb4e2ef);
constexpr float kGlassAbove = 1.2f;
// Inside: the end panes, seen through the water in front of them, and the sand bed from above.
constexpr Color kEndPane = Color::hex(0x1d6f9f, 0.9f);
constexpr Color kBed = Color::hex(0xe9cf98);

constexpr std::array<const char*, 20> kDecorationNames{
    "Pebbles",    "Sea Shell",      "Starfish",       "Seaweed",        "Sea Grass",
    "Coral Twig", "Sea Anemone",    "Clam",           "Mossy Rock",     "Coral Reef",
    "Old Anchor", "Treasure Chest", "Sunken Amphora", "Diver's Helmet", "Castle Tower",
    "Shipwreck",  "Bubble Volcano", "Giant Clam",     "Sunken Statue",  "Ghost Ship"};
// Width and height of each decoration's picture, world units before kDecorationScale.
constexpr std::array<Vec2, 20> kDecorationSize{
    {{1.2f, 0.6f}, {0.9f, 0.8f}, {1.0f, 1.0f}, {1.0f, 2.2f}, {1.4f, 1.6f}, {1.2f, 1.6f}, {1.2f, 1.2f},
     {1.1f, 0.9f}, {1.6f, 1.1f}, {2.2f, 1.8f}, {1.4f, 1.9f}, {1.6f, 1.3f}, {1.0f, 1.7f}, {1.3f, 1.4f},
     {1.6f, 2.6f}, {3.0f, 1.8f}, {1.6f, 1.5f}, {1.6f, 1.2f}, {1.3f, 2.4f}, {3.2f, 2.4f}}};
constexpr float kDecorationScale = 1.3f;

// Where each decoration stands on the sand: the middle of its foot across the tank (x) and how
// far back (z). The first ten, the cheap ones bought first, stand in the middle, in view when
// the aquarium opens; tall ones at the back, small ones in front, so that none hides another.
struct Spot {
    float x, z;
};
constexpr float kBack = 1.55f, kMiddle = 1.05f, kFront = 0.5f;
constexpr std::array<Spot, 20> kDecorationSpot{
    {{9.4f, kFront},  {12.4f, kFront}, {7.9f, kFront},  {5.5f, kBack},   {14.6f, kBack},
     {16.6f, kBack},  {16.2f, kFront}, {14.2f, kFront}, {6.0f, kFront},  {10.6f, kBack},
     {1.6f, kMiddle}, {-2.0f, kFront}, {0.6f, kFront},  {27.4f, kFront}, {-4.0f, kBack},
     {21.8f, kBack},  {21.6f, kFront}, {24.8f, kFront}, {-0.6f, kBack},  {26.2f, kBack}}};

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

// A part of the tank that only shows: a picture, or a plain colour without one, turned by
// rotation (degrees) from facing the camera.
void tankLook(Engine& e, const std::string& name, Vec3 centre, Vec3 rotation, Vec2 size, const char* picture,
              Color color, int order) {
    ObjectRef part = e.createObject(name);
    part.transform().localPosition = centre;
    part.transform().localRotation = rotation;
    Sprite& look = e.add<Sprite>(part);
    look.picture = picture ? pictureId(picture) : 0;
    look.color = color;
    look.size = size;
    look.order = order;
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

    // A box of water: the fish swim behind the front glass (z = 0), the decorations stand on
    // the sand further in, and the back pane shows the water's depths. Drawn back to front.
    float width = kTankRight - kTankLeft, height = kTankTop - kTankFloor;
    float midX = (kTankLeft + kTankRight) / 2, midY = (kTankFloor + kTankTop) / 2;
    const Vec3 upright{}, lying{90, 0, 0}, endOn{0, 90, 0};
    tankLook(e, "tankStand", {midX, kTankFloor - 4.9f, 0}, upright, {width + 3, 8}, nullptr, kStand, -130);
    tankLook(e, "tankStandEdge", {midX, kTankFloor - 1.1f, 0}, upright, {width + 3, 0.4f}, nullptr,
             kStandEdge, -129);
    // The back pane and the end panes reach above the waterline, past the top of the view at
    // the camera's highest: the window shows the tank to its top edge.
    tankLook(e, "tankWater", {midX, midY, kTankBack}, upright, {width, height}, "aquarium_water", {}, -100);
    tankLook(e, "tankGlassAbove", {midX, kTankTop + kGlassAbove / 2, kTankBack}, upright,
             {width, kGlassAbove}, nullptr, kGlass, -100);
    for (float x : {kTankLeft, kTankRight})
        tankLook(e, x < midX ? "tankLeftPane" : "tankRightPane", {x, midY + kGlassAbove / 2, kTankBack / 2},
                 endOn, {kTankBack, height + kGlassAbove}, nullptr, kEndPane, -95);
    tankLook(e, "tankBed", {midX, kTankFloor, kTankBack / 2}, lying, {width, kTankBack}, nullptr, kBed, -92);
    tankLook(e, "tankBedSand", {midX, kTankFloor, kTankBack / 2}, lying, {width, kTankBack}, "aquarium_sand",
             {}, -91);

    // The sand's face behind the front glass, under the rippled edge of its picture.
    tankLook(e, "tankBedFront", {midX, kTankFloor - 0.45f, 0}, upright, {width, 0.9f}, nullptr, kBed, -41);
    tankSide(e, "tankFloor", {midX, kTankFloor - 0.45f}, {width + 2, 0.9f}, "aquarium_sand", -40);
    tankSide(e, "tankTop", {midX, kTankTop + 0.3f}, {width + 2, 0.6f}, "aquarium_surface", 20);
    tankSide(e, "tankLeft", {kTankLeft - 0.5f, midY}, {1, height + 2}, "aquarium_glass", 20);
    tankSide(e, "tankRight", {kTankRight + 0.5f, midY}, {1, height + 2}, "aquarium_glass", 20);

    // The decorations stand on the sand, behind the fish, faint until bought; the further back,
    // the earlier drawn.
    for (int n = 1; n <= 20; ++n) {
        ObjectRef u = e.createObject("u" + num(n));
        Vec2 size = kDecorationSize[std::size_t(n - 1)] * kDecorationScale;
        Spot at = kDecorationSpot[std::size_t(n - 1)];
        u.transform().localPosition = {at.x, kTankFloor + size.y / 2, at.z};
        Sprite& look = e.add<Sprite>(u);
        look.picture = pictureId("decor" + num(n));
        look.size = size;
        look.color = kNotBought;
        look.order = at.z == kBack ? 3 : at.z == kMiddle ? 4 : 5;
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
    // Clear of the banner advert along the bottom edge, the page arrows at the sides.
    ObjectRef panel = ui::image(e, "shopPanel", root, {{0, -30}, {1100, 560}}, "panel");
    ui::label(e, "shopTitle", panel, {{0, 236}, {600, 56}}, "DECORATIONS", 44, kGold, TextAlign::Center,
              true);
    ui::button(e, "shopClose", panel, {{500, 232}, {64, 64}}, "button_blue", "X",
               [panel] { panel.setActive(false); });

    std::array<ObjectRef, 2> pages;
    for (int p = 0; p < 2; ++p) {
        pages[std::size_t(p)] = ui::element(e, "shopPage" + num(p + 1), panel, {{0, 10}, {940, 410}});
        pages[std::size_t(p)].setActive(p == 0);
    }
    for (int n = 1; n <= 20; ++n) {
        int slot = (n - 1) % 10;
        float x = -376 + 188.f * float(slot % 5), y = slot < 5 ? 100.f : -100.f;
        ObjectRef card = ui::image(e, "decorCard" + num(n), pages[std::size_t((n - 1) / 10)],
                                   {{x, y}, {180, 196}}, "panel_dark");
        // The name under the picture, on two lines where it is long, at a size a phone reads.
        ui::image(e, "decorIcon" + num(n), card, {{0, 56}, {88, 72}}, "decor" + num(n));
        ui::label(e, "decorName" + num(n), card, {{0, -6}, {176, 56}},
                  ui::wrap(kDecorationNames[std::size_t(n - 1)], 10), 23, kText, TextAlign::Center, true);
        // Behind the buy button: shown once the button goes.
        ui::label(e, "decorOwned" + num(n), card, {{0, -62}, {150, 50}}, "OWNED", 24, kSoft,
                  TextAlign::Center, true);
        ObjectRef buy = ui::button(e, "btn" + num(n), card, {{0, -62}, {160, 56}}, "button_green", "",
                                   onController(holder, AC::buyOperation(n)));
        ObjectRef coin = ui::image(e, "btn" + num(n) + "Coin", buy, {{-52, 0}, {32, 32}}, "icon_coin");
        ObjectRef figures = ui::label(e, "btn" + num(n) + "Price", buy, {{16, 0}, {110, 46}},
                                      num(AC::price(n)), 24, kText, TextAlign::Center, true);
        figures.get<Label>()->outline = ui::captionRim("button_green");
        c.*AC::buttonField(n) = Ref<Button>(buy);
        // Red on a dimmed button while the aquarium's coins (the copy its purchase checks) are short.
        PriceSign& sign = e.add<PriceSign>(e.createObject("btn" + num(n) + "Afford"));
        sign.tank = Ref<AC>(holder);
        sign.purse = PriceSign::kCoins;
        sign.price = AC::price(n);
        sign.look.control = Ref<Button>(buy);
        sign.look.amount = Ref<Label>(figures);
        sign.look.icons = {Ref<UiImage>(coin)};
    }

    // Each page arrow shows only where there is a page to turn to.
    ObjectRef pageText = ui::label(e, "shopPageText", panel, {{0, -236}, {160, 40}}, "1 / 2", 26, kSoft);
    ObjectRef prev = ui::image(e, "shopPrev", panel, {{-505, 10}, {70, 90}}, "button_arrow_left");
    ObjectRef next = ui::image(e, "shopNext", panel, {{505, 10}, {70, 90}}, "button_arrow_right");
    auto showPage = [pages, pageText, prev, next](int p) {
        pages[0].setActive(p == 0);
        pages[1].setActive(p == 1);
        prev.setActive(p > 0);
        next.setActive(p < 1);
        if (Label* l = pageText.get<Label>()) l->text = num(p + 1) + " / 2";
    };
    for (int page : {0, 1}) {
        ui::control(e, page == 0 ? prev : next).bind([showPage, page] { showPage(page); });
    }
    showPage(0);

    panel.setActive(false);
    camera.shopPanel = panel;

    // In the top bar, between the title and the sound control: above the open shop, clear of
    // its border and of its close control.
    ui::button(e, "shopButton", root, {{-316, -18}, {168, 64}, {1, 1}, {1, 1}}, "button_gold", "SHOP",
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
    // On a dark card like the counters beside it, so that it reads over the bright water's surface
    // at the top of the tank; narrow enough to leave room for the SHOP control on its right.
    ui::image(e, "mySeaCard", root, {{0, -50}, {280, 64}, {0.5f, 1}}, "panel_dark");
    ui::label(e, "mySeaTitle", root, {{0, -50}, {280, 64}, {0.5f, 1}}, "MY SEA", 48, kGold, TextAlign::Center,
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
    cam.background = kRoom;
    ScrollAndPinch& view = e.add<ScrollAndPinch>(camera);
    view.smoothSpeed = 10;
    view.zoomTimeOut = 0.2f;
    view.minDelta = 0.01f;
    view.minY = kLowest;
    view.maxY = kHighest;

    ObjectRef holder = e.createObject("aquarium");
    AC& c = e.add<AC>(holder);
    buildTank(e, c);

    // The top bar along the window's own top edge, whatever its shape.
    ObjectRef root = ui::canvas(e, "aquariumUi", 0);
    root.get<UiCanvas>()->fillsWindow = true;
    buildTopBar(e, root, holder, c);
    buildShop(e, root, holder, c, view);
}

}  // namespace fb
