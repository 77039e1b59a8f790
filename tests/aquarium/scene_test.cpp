// The "MySea" scene as built: the tank in the camera's view, the fish, the decorations, the
// layers, and the controls of the shop and the way back.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "aquarium_test_util.h"
#include "platform/physics/physics.h"

namespace fb::test {

class SceneTest : public AquariumTest {};

namespace {

// The window shapes the aquarium is looked at in: a wide phone's 16:9, a long phone's 19.5:9 and
// a tablet's 4:3.
struct Shape {
    const char* name;
    Vec2 pixels;
};
const Shape kShapes[] = {{"wide", {1280, 720}}, {"long", {1560, 720}}, {"tablet", {960, 720}}};

// A polygon cut to the part inside the rectangle 0 … size.
std::vector<Vec2> cutToScreen(std::vector<Vec2> poly, Vec2 size) {
    auto cut = [&poly](auto inside, auto meet) {
        std::vector<Vec2> out;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            Vec2 a = poly[(i + poly.size() - 1) % poly.size()], b = poly[i];
            if (inside(b)) {
                if (!inside(a)) out.push_back(meet(a, b));
                out.push_back(b);
            } else if (inside(a)) {
                out.push_back(meet(a, b));
            }
        }
        poly = out;
    };
    auto atX = [](float x) {
        return [x](Vec2 a, Vec2 b) { return Vec2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    };
    auto atY = [](float y) {
        return [y](Vec2 a, Vec2 b) { return Vec2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    };
    cut([](Vec2 p) { return p.x >= 0; }, atX(0));
    cut([&](Vec2 p) { return p.x <= size.x; }, atX(size.x));
    cut([](Vec2 p) { return p.y >= 0; }, atY(0));
    cut([&](Vec2 p) { return p.y <= size.y; }, atY(size.y));
    return poly;
}

float areaOf(const std::vector<Vec2>& p) {
    float twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

}  // namespace

class OpeningViewTest : public SceneTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        e().input().setScreenSize(GetParam().pixels);
        open();
    }
    Vec2 screen() { return GetParam().pixels; }
    Vec3 shown(Vec3 world) { return camera().worldToScreen(world, screen()); }
    bool onScreen(Vec3 world) {
        Vec3 s = shown(world);
        return s.z > 0 && s.x >= 0 && s.x <= screen().x && s.y >= 0 && s.y <= screen().y;
    }
    /// The share of the screen that an upright rectangle of the tank's front plane (z = 0) covers.
    float shareOfScreen(Vec2 min, Vec2 max) {
        std::vector<Vec2> poly;
        for (Vec2 c : {min, Vec2{max.x, min.y}, max, Vec2{min.x, max.y}}) {
            Vec3 s = shown(Vec3(c, 0));
            EXPECT_GT(s.z, 0);
            poly.push_back({s.x, s.y});
        }
        return areaOf(cutToScreen(poly, screen())) / (screen().x * screen().y);
    }
};

// As the aquarium opens, the tank is what the player sees: its water covers at least 70% of the
// screen and the tank with its sand, surface and glass at least 95% (little of the room around
// it shows); the tank runs on past both sides of the screen; the water's whole depth is in view,
// surface and floor and every height a fish swims at, and a fish is a tenth of the screen's
// height or more; and the ten decorations bought first stand wholly in view.
TEST_P(OpeningViewTest, TheTankFillsTheViewAsTheAquariumOpens) {
    using namespace aquarium;
    float water = shareOfScreen({kTankLeft, kTankFloor}, {kTankRight, kTankTop});
    // From the foot of the sand's front to the top of the glass, across the front glass and its frame.
    auto edge = [this](const char* part, float side) {
        ObjectRef o = named(part);
        return o.transform().position().y + side * o.get<Sprite>()->size.y / 2;
    };
    float tank = shareOfScreen({kTankLeft - 1, edge("tankFloor", -1)}, {kTankRight + 1, edge("tankLeft", 1)});
    EXPECT_GE(water, 0.70f);
    EXPECT_GE(tank, 0.95f);
    float x = cameraAt().x;
    for (float y : {kTankFloor, 0.f, kTankTop}) {
        EXPECT_LT(shown({kTankLeft, y, 0}).x, 0) << y;
        EXPECT_GT(shown({kTankRight, y, 0}).x, screen().x) << y;
    }
    for (float y : {kTankFloor, -3.55f, 0.f, 3.55f, kTankTop}) EXPECT_TRUE(onScreen({x, y, 0})) << y;
    float fish = shown({x, 0.55f, 0}).y - shown({x, -0.55f, 0}).y;
    EXPECT_GE(fish, screen().y * 0.1f);
    for (int n = 1; n <= 10; ++n) {
        ObjectRef u = named("u" + std::to_string(n));
        Vec3 p = u.transform().position();
        Vec2 half = u.get<Sprite>()->size * 0.5f;
        for (Vec2 c :
             {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{-half.x, half.y}, Vec2{half.x, half.y}})
            EXPECT_TRUE(onScreen(p + Vec3(c, 0))) << "u" << n << " corner " << c.x << "," << c.y;
    }
}

// The tank reaches the window's top edge, at every shape and every height the camera zooms to:
// every ray through the top row of the screen meets the back pane (its glass above the waterline
// at the highest), never the room behind it.
TEST_P(OpeningViewTest, TheTankFillsTheWindowToItsTopEdge) {
    ObjectRef back = named("tankGlassAbove");
    const Vec3 pane = back.transform().position();
    const Vec2 size = back.get<Sprite>()->size;
    // The glass stands on the water's picture, on the same pane.
    ObjectRef water = named("tankWater");
    EXPECT_EQ(water.transform().position().z, pane.z);
    EXPECT_NEAR(water.transform().position().y + water.get<Sprite>()->size.y / 2, pane.y - size.y / 2, 1e-4);
    Vec2 s = screen();
    for (float height : {view().minY, view().maxY}) {
        Vec3 p = cameraAt();
        named("Main Camera").transform().localPosition = {p.x, height, p.z};
        for (float x = 0; x <= s.x; x += s.x / 8) {
            Ray r = camera().screenPointToRay({x, s.y}, s);
            ASSERT_GT(r.direction.z, 0);
            Vec3 hit = r.origin + r.direction * ((pane.z - r.origin.z) / r.direction.z);
            EXPECT_LE(hit.y, pane.y + size.y / 2)
                << "above the back pane at " << x << ", camera at " << height;
            EXPECT_GE(hit.x, pane.x - size.x / 2) << x;
            EXPECT_LE(hit.x, pane.x + size.x / 2) << x;
        }
    }
}

// Every ray through the screen meets the ground (y = 0) ahead, as the camera's panning needs, at
// every shape and every height the camera zooms to.
TEST_P(OpeningViewTest, EveryRayThroughTheScreenMeetsTheGroundAhead) {
    Vec2 s = screen();
    EXPECT_TRUE(camera().perspective);
    EXPECT_GT(view().minY, 0);
    EXPECT_LT(view().minY, view().maxY);
    EXPECT_GE(cameraAt().y, view().minY);
    EXPECT_LE(cameraAt().y, view().maxY);
    for (float height : {view().minY, view().maxY}) {
        Vec3 p = cameraAt();
        named("Main Camera").transform().localPosition = {p.x, height, p.z};
        for (Vec2 px : {Vec2{0, 0}, Vec2{s.x, 0}, Vec2{0, s.y}, s, s * 0.5f}) {
            Ray r = camera().screenPointToRay(px, s);
            EXPECT_LT(r.direction.y, -0.05f) << px.x << "," << px.y;
            EXPECT_GT(groundUnder(px).z, r.origin.z) << px.x << "," << px.y;  // ahead, not behind
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, OpeningViewTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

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
        // Wholly inside the tank: between the end panes, under the surface, before the back.
        EXPECT_GE(p.x - s->size.x / 2, aquarium::kTankLeft);
        EXPECT_LE(p.x + s->size.x / 2, aquarium::kTankRight);
        EXPECT_LE(p.y + s->size.y / 2, aquarium::kTankTop);
        EXPECT_LT(p.z, aquarium::kTankBack);
        EXPECT_EQ((controller().*aquariumController::decorationField(n)).object(), u);
        EXPECT_EQ((controller().*aquariumController::buttonField(n)).object(),
                  named("btn" + std::to_string(n)));
    }
    EXPECT_EQ(pictures.size(), 20u);
}

TEST_F(SceneTest, FishMeetFishAndTheTankOnly) {
    load();
    physics::PhysicsWorld& w = fb::engine().physics()->world();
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

// With the shop open, the SHOP control and the shop's close control both stay in reach: the
// SHOP control lies wholly outside the panel (clear of its border and so of its close control),
// and a press on either lands on that one.
TEST_F(SceneTest, TheShopControlAndTheCloseControlDoNotOverlap) {
    open();
    e().input().queueClick(named("shopButton"));
    frames(1);
    Rect shop = uiRectOf(named("shopButton")), close = uiRectOf(named("shopClose"));
    Rect panel = uiRectOf(named("shopPanel"));
    auto apart = [](Rect a, Rect b) {
        return a.x + a.w < b.x || b.x + b.w < a.x || a.y + a.h < b.y || b.y + b.h < a.y;
    };
    EXPECT_TRUE(apart(shop, close)) << "SHOP " << shop.x << "," << shop.y << " close " << close.x << ","
                                    << close.y;
    EXPECT_TRUE(apart(shop, panel)) << "SHOP " << shop.x << "," << shop.y << " panel " << panel.x << ","
                                    << panel.y << " " << panel.w << "x" << panel.h;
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
