// The "MySea" scene as built: the tank in the camera's view, the fish, the decorations, the
// layers, and the controls of the shop and the way back.
#include <set>
#include <string>

#include "aquarium_test_util.h"
#include "platform/physics/physics.h"

namespace fb::test {

class SceneTest : public AquariumTest {};

TEST_F(SceneTest, TheWholeTankIsInViewFromWhereTheCameraStarts) {
    open();
    Vec2 screen = e().input().screenSize();
    using namespace aquarium;
    const Vec3 corners[] = {{-1, -3, 0},
                            {23, -3, 0},
                            {-1, 3, 0},
                            {23, 3, 0},
                            {kTankLeft, kTankFloor, 0},
                            {kTankRight, kTankFloor, 0},
                            {kTankLeft, kTankTop, 0},
                            {kTankRight, kTankTop, 0}};
    for (Vec3 c : corners) {
        Vec3 s = camera().worldToScreen(c, screen);
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_GT(s.z, 0);
        EXPECT_GE(s.x, 0);
        EXPECT_LE(s.x, screen.x);
        EXPECT_GE(s.y, 0);
        EXPECT_LE(s.y, screen.y);
    }
}

TEST_F(SceneTest, EveryRayThroughTheScreenMeetsTheGroundAhead) {
    open();
    Vec2 screen = e().input().screenSize();
    for (Vec2 px : {Vec2{0, 0}, Vec2{1280, 0}, Vec2{0, 720}, Vec2{1280, 720}, Vec2{640, 360}}) {
        Ray r = camera().screenPointToRay(px, screen);
        EXPECT_LT(r.direction.y, -0.05f) << px.x << "," << px.y;
    }
    EXPECT_TRUE(camera().perspective);
    EXPECT_GE(cameraAt().y, view().minY);
    EXPECT_LE(cameraAt().y, view().maxY);
    EXPECT_GT(view().minY, 0);
}

TEST_F(SceneTest, TheTwelveFishCanSwimAndBump) {
    load();
    for (int n = 1; n <= 12; ++n) {
        ObjectRef f = named("f" + std::to_string(n));
        SCOPED_TRACE(n);
        ASSERT_NE(f.get<Sprite>(), nullptr);
        EXPECT_EQ(pictureName(f.get<Sprite>()->picture), "fish" + std::to_string(n));
        const Body* b = f.get<Body>();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->kind, BodyKind::Dynamic);
        EXPECT_EQ(b->gravityScale, 0);
        EXPECT_TRUE(b->fixedRotation);
        const BoxCollider* box = f.get<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->trigger);
        EXPECT_EQ(box->layer, aquarium::kFishLayer);
        EXPECT_NE(f.get<aquariumFish>(), nullptr);
        EXPECT_EQ(f.activeSelf(), n == 1);
        EXPECT_EQ(controller().*aquariumController::fishField(n), f);
    }
}

TEST_F(SceneTest, DecorationsStandOnTheFloorBehindTheFishFaintUntilBought) {
    load();
    std::set<std::string> pictures;
    int fishOrder = named("f1").get<Sprite>()->order;
    for (int n = 1; n <= 20; ++n) {
        ObjectRef u = named("u" + std::to_string(n));
        SCOPED_TRACE(n);
        const Sprite* s = u.get<Sprite>();
        ASSERT_NE(s, nullptr);
        pictures.insert(pictureName(s->picture));
        EXPECT_EQ(pictureName(s->picture), "decor" + std::to_string(n));
        EXPECT_EQ(s->color, (Color{1, 1, 1, 0.25f}));
        EXPECT_LT(s->order, fishOrder);
        Vec3 p = u.transform().position();
        EXPECT_GT(p.z, 0);  // further from the camera than the fish
        EXPECT_NEAR(p.y - s->size.y / 2, aquarium::kTankFloor, 1e-4);
        EXPECT_GE(p.x, aquarium::kTankLeft);
        EXPECT_LE(p.x, aquarium::kTankRight);
        EXPECT_EQ((controller().*aquariumController::decorationField(n)).object(), u);
        EXPECT_EQ((controller().*aquariumController::buttonField(n)).object(),
                  named("btn" + std::to_string(n)));
    }
    EXPECT_EQ(pictures.size(), 20u);
}

TEST_F(SceneTest, FishMeetFishAndTheTankOnly) {
    load();
    physics::PhysicsWorld& w = PhysicsSystem::current()->world();
    using namespace aquarium;
    EXPECT_TRUE(w.layersMeet(kFishLayer, kFishLayer));
    EXPECT_TRUE(w.layersMeet(kFishLayer, kWallLayer));
    EXPECT_FALSE(w.layersMeet(kWallLayer, kWallLayer));
    EXPECT_FALSE(w.layersMeet(kFishLayer, 0));
    EXPECT_FALSE(w.layersMeet(kWallLayer, 0));
    for (const char* wall : {"tankFloor", "tankTop", "tankLeft", "tankRight"}) {
        ObjectRef o = named(wall);
        ASSERT_NE(o.get<BoxCollider>(), nullptr) << wall;
        EXPECT_EQ(o.get<BoxCollider>()->layer, kWallLayer) << wall;
        EXPECT_FALSE(o.get<BoxCollider>()->trigger) << wall;
        EXPECT_EQ(o.get<Body>(), nullptr) << wall;  // never moves
    }
}

TEST_F(SceneTest, ManyFishSwimForAMinuteAndStayInTheTank) {
    for (int n = 2; n <= 12; ++n) store().setInt(keys::fishOwned(n), 1);
    open();
    frames(3600);
    for (int n = 1; n <= 12; ++n) {
        Vec3 p = named("f" + std::to_string(n)).transform().position();
        EXPECT_GT(p.x, aquarium::kTankLeft) << n;
        EXPECT_LT(p.x, aquarium::kTankRight) << n;
        EXPECT_GT(p.y, aquarium::kTankFloor) << n;
        EXPECT_LT(p.y, aquarium::kTankTop) << n;
    }
}

TEST_F(SceneTest, TheShopButtonOpensAndClosesTheShopWithItsTwoPages) {
    open();
    EXPECT_FALSE(active("shopPanel"));
    e().input().queueClick(named("shopButton"));
    frames(1);
    EXPECT_TRUE(active("shopPanel"));
    EXPECT_TRUE(named("btn1").activeInHierarchy());
    EXPECT_FALSE(named("btn11").activeInHierarchy());
    EXPECT_EQ(text("shopPageText"), "1 / 2");
    e().input().queueClick(named("shopNext"));
    frames(1);
    EXPECT_FALSE(named("btn1").activeInHierarchy());
    EXPECT_TRUE(named("btn11").activeInHierarchy());
    EXPECT_TRUE(named("btn20").activeInHierarchy());
    EXPECT_EQ(text("shopPageText"), "2 / 2");
    e().input().queueClick(named("shopPrev"));
    frames(1);
    EXPECT_TRUE(named("btn10").activeInHierarchy());
    EXPECT_FALSE(named("btn11").activeInHierarchy());
    e().input().queueClick(named("shopButton"));
    frames(1);
    EXPECT_FALSE(active("shopPanel"));
    e().input().queueClick(named("shopButton"));
    frames(1);
    e().input().queueClick(named("shopClose"));
    frames(1);
    EXPECT_FALSE(active("shopPanel"));
}

// Each page arrow shows only where there is a page to turn to.
TEST_F(SceneTest, TheShopShowsOnlyThePageArrowThatTurns) {
    open();
    e().input().queueClick(named("shopButton"));
    frames(1);
    struct Step {
        const char* press;  // nullptr: as the shop opens
        const char* page;
        bool prevShown, nextShown;
    };
    const Step steps[] = {{nullptr, "1 / 2", false, true},
                          {"shopNext", "2 / 2", true, false},
                          {"shopPrev", "1 / 2", false, true}};
    for (const Step& s : steps) {
        if (s.press) {
            e().input().queueClick(named(s.press));
            frames(1);
        }
        EXPECT_EQ(text("shopPageText"), s.page);
        EXPECT_EQ(named("shopPrev").activeInHierarchy(), s.prevShown) << s.page;
        EXPECT_EQ(named("shopNext").activeInHierarchy(), s.nextShown) << s.page;
    }
}

// With the shop open, the SHOP control and the shop's close control both stay in reach: their
// rectangles are apart, and a press on either lands on that one.
TEST_F(SceneTest, TheShopControlAndTheCloseControlDoNotOverlap) {
    open();
    e().input().queueClick(named("shopButton"));
    frames(1);
    Rect shop = uiRectOf(named("shopButton")), close = uiRectOf(named("shopClose"));
    bool apart = shop.x + shop.w < close.x || close.x + close.w < shop.x || shop.y + shop.h < close.y ||
                 close.y + close.h < shop.y;
    EXPECT_TRUE(apart) << "SHOP " << shop.x << "," << shop.y << " close " << close.x << "," << close.y;
    for (const char* name : {"shopButton", "shopClose"}) {
        ObjectRef hit = uiHitTest(uiRectOf(named(name)).center());
        ASSERT_TRUE(hit) << name;
        EXPECT_TRUE(hit == named(name) || hit.parent() == named(name)) << name << " got " << hit.name();
    }
    // Both on screen, whole.
    for (Rect r : {shop, close}) {
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, 1280);
        EXPECT_LE(r.y + r.h, 720);
    }
}

TEST_F(SceneTest, EachBuyButtonShowsItsPriceAndBuysItsDecoration) {
    const int prices[] = {100,   200,   300,   400,   500,   600,   700,   800,   900,   1000,
                          11000, 12000, 13000, 14000, 15000, 20000, 25000, 40000, 50000, 75000};
    for (int n = 1; n <= 20; ++n)
        EXPECT_EQ((load(), text("btn" + std::to_string(n) + "Price")), std::to_string(prices[n - 1])) << n;

    store().setInt(keys::scoretp, 12300);
    open();
    e().input().queueClick(named("shopButton"));
    frames(1);
    e().input().queueClick(named("btn3"));
    frames(1);
    EXPECT_EQ(store().getInt(keys::scoretp), 12000);
    EXPECT_EQ(store().getInt(keys::decorationOwned(3)), 1);
    EXPECT_FALSE(active("btn3"));
    EXPECT_EQ(text("scoreText"), "12000");
    e().input().queueClick(named("shopNext"));
    frames(1);
    e().input().queueClick(named("btn12"));
    frames(1);
    EXPECT_EQ(store().getInt(keys::scoretp), 0);
    EXPECT_EQ(store().getInt(keys::decorationOwned(12)), 1);
    EXPECT_FLOAT_EQ(named("u12").get<Sprite>()->color.a, 0.8f);
    EXPECT_FALSE(active("btn12"));
    EXPECT_TRUE(active("decorOwned12"));
}

TEST_F(SceneTest, TheBackButtonReturnsToTheMenuAfterASecond) {
    open();
    e().input().queueClick(named("backButton"));
    frames(1);
    EXPECT_EQ(e().activeScene().name, "MySea");
    frames(58);
    EXPECT_EQ(e().activeScene().name, "MySea");
    frames(2);
    EXPECT_EQ(e().activeScene().name, "Menu");
    EXPECT_EQ(e().activeScene().buildIndex, 0);
}

TEST_F(SceneTest, TheToolsReachTheAquariumClasses) {
    const ClassRegistry& classes = game->classes();
    const ClassInfo* c = classes.find("aquariumController");
    ASSERT_NE(c, nullptr);
    for (const char* f : {"scoretp", "kilciktp", "p2i", "p12i", "u1int", "u20int"})
        EXPECT_NE(c->field(f), nullptr) << f;
    for (const char* op : {"UpdateScore", "U1BUY", "U10BUY", "U20BUY", "PlayGame"})
        EXPECT_NE(c->operation(op), nullptr) << op;
    const ClassInfo* fishInfo = classes.find("aquariumFish");
    ASSERT_NE(fishInfo, nullptr);
    EXPECT_NE(fishInfo->field("lor"), nullptr);
    EXPECT_NE(fishInfo->field("xint"), nullptr);
    const ClassInfo* v = classes.find("ScrollAndPinch");
    ASSERT_NE(v, nullptr);
    for (const char* f : {"smoothSpeed", "zoomTimeOut", "minDelta", "minY", "maxY", "delta0", "origin0Set",
                          "delta1", "origin1Set", "middleSet", "radius", "velocitySet", "zoomTimer"})
        EXPECT_NE(v->field(f), nullptr) << f;
}

}  // namespace fb::test
