// The frame's triangles built from a running scene, without a window: sprites through the
// camera, draw order, particle bursts and the UI overlay.
#include "platform/render/scene_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/app/headless.h"
#include "platform/render/art.h"
#include "platform/render/camera.h"

namespace fb {
namespace {

// The register function has no parameter for a test's own scene, so the builder is passed through
// this global. It has to be set before the scene is loaded.
std::function<void(Engine&)> g_build;

void registerDrawScene(Engine& e, ClassRegistry&) {
    e.registerScene("Draw", 0, [](Engine& engine) {
        if (g_build) g_build(engine);
    });
}

/// A headless game showing the scene g_build makes, and a drawer for it.
class Drawn : public ::testing::Test {
protected:
    void SetUp() override { clearPictures(); }
    void TearDown() override {
        // The builders may capture locals of the test by reference, so none is kept past its test.
        g_build = nullptr;
        clearPictures();
    }
    // Can be called several times in one test; the former drawer and game are gone before the new
    // game is made. The assertion inside leaves only this function, so the test itself runs on
    // after a failed load.
    void start(std::function<void(Engine&)> build) {
        g_build = std::move(build);
        m_drawer.reset();
        m_game.reset();  // one engine at a time
        m_game = std::make_unique<HeadlessGame>(HeadlessOptions{}, registerDrawScene);
        // The scene is built within this call, so pointers that a builder hands out are set when
        // start returns.
        ASSERT_TRUE(m_game->engine().loadSceneNow("Draw"));
        m_drawer = std::make_unique<SceneDrawer>(m_atlas);
    }
    // Fills m_list and the counts anew and returns the clear colour. What corner and counts tell
    // is about the last call.
    Color draw(Vec2 window = {1280, 720}) { return m_drawer->build(m_game->engine(), window, m_list); }
    Engine& engine() { return m_game->engine(); }
    const DrawCounts& counts() { return m_drawer->counts(); }
    /// The corner i (0 top-left, clockwise) of quad q.
    /// Corner i (top-left, top-right, bottom-right, bottom-left as given) of the q-th quad drawn.
    const DrawVertex& corner(int q, int i) {
        // A quad takes six indices, two triangles. The first three are corners 0 to 2, and the
        // last one is corner 3: corner(2, 3) reads index 2 * 6 + 5 = 17.
        static constexpr int kIndexOf[4] = {0, 1, 2, 5};
        return m_list.vertices()[std::size_t(m_list.indices()[std::size_t(q) * 6 + kIndexOf[i]])];
    }

    std::unique_ptr<HeadlessGame> m_game;
    // Declared before the drawer that uses it, so it is destroyed after it.
    RenderAtlas m_atlas{512};
    std::unique_ptr<SceneDrawer> m_drawer;
    DrawList m_list;
};

ObjectRef addCamera(Engine& e, Vec3 at = {0, 0, -10}, bool perspective = false) {
    ObjectRef cam = e.createObject("Main Camera");
    cam.transform().localPosition = at;
    Camera& c = e.add<Camera>(cam);
    // Half the view's height: 720 pixels over 10 units give 72 pixels a unit, which the expected
    // places below are worked out from.
    c.orthographicSize = 5;
    c.perspective = perspective;
    // Counts for the perspective camera. At 90° the half height equals the distance: 10 units
    // away, 720 pixels show 20 units, 36 pixels a unit.
    c.fieldOfView = 90;
    c.background = Color::hex(0x123456);
    return cam;
}

Sprite& addSprite(Engine& e, const char* name, Vec3 at, Vec2 size, Color color = {}, int order = 0,
                  ObjectRef parent = {}) {
    ObjectRef o = e.createObject(name, parent);
    o.transform().localPosition = at;
    Sprite& s = e.add<Sprite>(o);
    s.size = size;
    s.color = color;
    s.order = order;
    return s;
}

/// The smallest rectangle holding the points at(i) for i in [first, last), x, y top-left.
template <class At>
Rect boundsOf(std::size_t first, std::size_t last, At at) {
    // The bounds start inside out so that the first point sets all four. An empty range leaves a
    // negative size, so callers pass at least one point.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (std::size_t i = first; i < last; ++i) {
        Vec2 p = at(i);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

/// The smallest rectangle holding vertices [first, first + count), x, y top-left.
Rect boundsOf(const DrawList& list, std::size_t first, std::size_t count) {
    // Goes by the vertices in the order they are stored, whether or not an index uses them.
    return boundsOf(first, first + count, [&](std::size_t i) { return list.vertices()[i].position; });
}

/// The smallest rectangle holding quads [first, first + count) as drawn, x, y top-left.
Rect boundsOfQuads(const DrawList& list, std::size_t first, std::size_t count) {
    // Goes through the indices, six to a quad, so it fits the quad numbers that corner takes.
    return boundsOf(first * 6, (first + count) * 6,
                    [&](std::size_t i) { return list.vertices()[std::size_t(list.indices()[i])].position; });
}

void expectRect(Rect got, Rect expected) {
    EXPECT_NEAR(got.x, expected.x, 1e-3f);
    EXPECT_NEAR(got.y, expected.y, 1e-3f);
    EXPECT_NEAR(got.w, expected.w, 1e-3f);
    EXPECT_NEAR(got.h, expected.h, 1e-3f);
}

void expectAt(const DrawVertex& v, Vec2 p) {
    EXPECT_NEAR(v.position.x, p.x, 1e-3f);
    EXPECT_NEAR(v.position.y, p.y, 1e-3f);
}

TEST_F(Drawn, SpriteCornersLandWhereTheCameraShowsThem) {
    start([](Engine& e) {
        addCamera(e);
        // The box reaches from 0 to 2 in x and from 1.5 to 2.5 in y. Its right edge is at 640 + 2
        // * 72 = 784, its top at 360 - 2.5 * 72 = 180.
        addSprite(e, "box", {1, 2, 0}, {2, 1}, Color{1, 0, 0, 0.5f});
    });
    Color bg = draw();
    EXPECT_EQ(bg, Color::hex(0x123456));
    ASSERT_EQ(counts().sprites, 1);
    expectAt(corner(0, 0), {640, 180});  // (0, 2.5)
    expectAt(corner(0, 1), {784, 180});  // (2, 2.5)
    expectAt(corner(0, 2), {784, 252});  // (2, 1.5)
    expectAt(corner(0, 3), {640, 252});
    EXPECT_EQ(corner(0, 0).color.r, 255);
    EXPECT_EQ(corner(0, 0).color.g, 0);
    // Half of 255 is 127.5, rounded up.
    EXPECT_EQ(corner(0, 0).color.a, 128);
    // Without a picture it is a plain rectangle: every corner samples the same white texel.
    EXPECT_EQ(corner(0, 0).uv.x, corner(0, 2).uv.x);
}

TEST_F(Drawn, MissingPictureIsAPlainShapeReportedOnce) {
    start([](Engine& e) {
        addCamera(e);
        addSprite(e, "one", {0, 0, 0}, {1, 1}).picture = pictureId("test.nowhere");
        addSprite(e, "two", {1, 0, 0}, {1, 1}).picture = pictureId("test.nowhere");
    });
    engine().diagnostics().take();
    engine().log().take();
    draw();
    draw();
    EXPECT_EQ(counts().sprites, 2);
    EXPECT_EQ(corner(0, 0).uv.x, corner(0, 2).uv.x);  // the white texel
    EXPECT_TRUE(engine().log().lines().empty()) << "said on the diagnostic output, not in the game's log";
    std::vector<LogLine> lines = engine().diagnostics().take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("test.nowhere"), std::string::npos) << lines[0].text;
}

TEST_F(Drawn, RotationScaleParentsAndMirroringAreApplied) {
    // A real picture is needed for the mirroring check: on a plain shape the corners share one
    // texel and their uv could not differ.
    registerPicture("test.pic", 8, 8, [](Canvas& c) { c.fill(Path::rect({0, 0, 8, 8}), {1, 1, 1, 1}); });
    start([](Engine& e) {
        addCamera(e);
        ObjectRef parent = e.createObject("parent");
        parent.transform().localPosition = {-2, 0, 0};
        parent.transform().localScale = {2, 2, 1};
        // The parent's scale also applies to the child's place: -2 + 2 * 1 = 0.
        Sprite& s = addSprite(e, "turned", {1, 0, 0}, {2, 1}, {}, 0, parent);  // world centre (0, 0)
        s.transform().localRotation = {0, 0, 90};
        s.picture = pictureId("test.pic");
        s.mirrored = true;
    });
    draw();
    ASSERT_EQ(counts().sprites, 1);
    // The local top-left (-1, 0.5) turns to (-0.5, -1) and doubles to (-1, -2).
    expectAt(corner(0, 0), {640 - 72, 360 + 144});
    expectAt(corner(0, 2), {640 + 72, 360 - 144});
    // Corners 0 and 1 are the sprite's own top-left and top-right, however it is turned, so this
    // compares along its own width.
    EXPECT_GT(corner(0, 0).uv.x, corner(0, 1).uv.x);  // mirrored: left takes the right of the picture
}

TEST_F(Drawn, OrderThenCreationDecidesWhatIsOnTop) {
    start([](Engine& e) {
        addCamera(e);
        addSprite(e, "a", {0, 0, 0}, {1, 1}, Color{1, 0, 0, 1}, 2);
        addSprite(e, "b", {0, 0, 0}, {1, 1}, Color{0, 1, 0, 1}, 0);
        addSprite(e, "c", {0, 0, 0}, {1, 1}, Color{0, 0, 1, 1}, 2);
        addSprite(e, "d", {0, 0, 0}, {1, 1}, Color{1, 1, 0, 1}, -1);
    });
    draw();
    ASSERT_EQ(counts().sprites, 4);
    // The expected drawing order is d (-1), b (0), then a and c, which share order 2 and keep the
    // order they were created in. The colours tell the sprites apart.
    const Rgba8 expected[] = {{255, 255, 0, 255}, {0, 255, 0, 255}, {255, 0, 0, 255}, {0, 0, 255, 255}};
    for (int q = 0; q < 4; ++q) {
        EXPECT_EQ(corner(q, 0).color.r, expected[q].r) << q;
        EXPECT_EQ(corner(q, 0).color.g, expected[q].g) << q;
        EXPECT_EQ(corner(q, 0).color.b, expected[q].b) << q;
    }
}

// A component that keeps a sprite as data, and hands it to the drawer as a record.
struct MarkOnly : Component {
    SpriteLook look;
};

void markRecords(Engine& e, bool clearToo, std::vector<SpriteRecord>& out) {
    for (ComponentRecord* r : e.recordsOf(typeId<MarkOnly>())) {
        const MarkOnly& m = *static_cast<const MarkOnly*>(r->ptr);
        if (clearToo || m.look.color.a > 0) out.push_back({r->owner, r->sequence, &m.look});
    }
}

// A sprite record draws as a sprite on a child of its object would (turned, scaled and mirrored
// with it), takes its turn by its order and then its sequence among the sprites, and is left
// out with its object inactive or its colour clear; the quick walk and the plain walk alike.
TEST_F(Drawn, ASpriteRecordDrawsAsASpriteOnAChildOfItsObject) {
    addSpriteRecordSource(&markRecords);
    const SpriteLook look{0, Color{0, 1, 0, 1}, {1, 0.5f}, {}, 1, {0.5f, 0.25f}};
    auto place = [](ObjectRef o) {
        o.transform().localPosition = {2, 1, 0};
        o.transform().localRotation = {0, 0, 30};
        o.transform().localScale = {-2, 2, 1};
    };
    ObjectRef marked;
    start([&](Engine& e) {
        addCamera(e);
        // The same look as a sprite on a child, drawn first (order 0).
        ObjectRef twin = e.createObject("twin");
        place(twin);
        addSprite(e, "child", Vec3(look.offset, 0), look.size, Color{1, 1, 1, 1}, 0, twin);
        addSprite(e, "before", {0, 0, 0}, {1, 1}, Color{1, 0, 0, 1}, 1);
        marked = e.createObject("marked");
        place(marked);
        e.add<MarkOnly>(marked).look = look;
        e.add<MarkOnly>(e.createObject("clear")).look.color = Color{1, 1, 1, 0};
        addSprite(e, "after", {0, 0, 0}, {1, 1}, Color{0, 0, 1, 1}, 1);
    });
    for (bool plain : {false, true}) {
        SCOPED_TRACE(plain ? "plain walk" : "quick walk");
        m_drawer->setPlainWalk(plain);
        marked.setActive(true);
        draw();
        ASSERT_EQ(counts().sprites, 4);
        // By order, then by creation: the child, red, the record (green), blue.
        EXPECT_EQ(corner(1, 0).color.r, 255);
        EXPECT_EQ(corner(2, 0).color.g, 255);
        EXPECT_EQ(corner(2, 0).color.r, 0);
        EXPECT_EQ(corner(3, 0).color.b, 255);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(corner(2, i).position.x, corner(0, i).position.x) << i;
            EXPECT_EQ(corner(2, i).position.y, corner(0, i).position.y) << i;
            EXPECT_EQ(corner(2, i).uv.x, corner(0, i).uv.x) << i;
        }
        marked.setActive(false);
        draw();
        EXPECT_EQ(counts().sprites, 3);
    }
}

TEST_F(Drawn, InactiveAndOffScreenSpritesAreLeftOut) {
    start([](Engine& e) {
        addCamera(e);
        addSprite(e, "shown", {0, 0, 0}, {1, 1});
        // This sprite and the three below are left out for different reasons: inactive itself,
        // under an inactive parent, outside the view (which ends near x = 8.9), and fully
        // transparent.
        addSprite(e, "hidden", {0, 0, 0}, {1, 1}).object().setActive(false);
        ObjectRef off = e.createObject("offParent");
        off.setActive(false);
        addSprite(e, "underHidden", {0, 0, 0}, {1, 1}, {}, 0, off);
        addSprite(e, "farAway", {40, 0, 0}, {1, 1});
        addSprite(e, "clear", {0, 0, 0}, {1, 1}, Color{1, 1, 1, 0});
    });
    draw();
    EXPECT_EQ(counts().sprites, 1);
}

// A sprite record's pulse is worked out by the drawer from the game's clock: nothing writes the
// record between frames, yet each frame draws it at its beat, quick walk and plain walk alike,
// on an object with a parent or not; a clear one stays clear however it pulses.
TEST_F(Drawn, APulsingRecordBeatsWithTheGameClockUnwritten) {
    addSpriteRecordSource(&markRecords);
    const SpritePulse pulse{1.5f, 2, 0.4f, 0.5f};
    start([&](Engine& e) {
        addCamera(e);
        ObjectRef alone = e.createObject("alone");
        alone.transform().localPosition = {-3, 0, 0};
        e.add<MarkOnly>(alone).look = SpriteLook{0, Color{1, 1, 1, 0.5f}, {2, 1}, pulse, 0, {}};
        ObjectRef parent = e.createObject("parent");
        parent.transform().localPosition = {3, 0, 0};
        e.add<MarkOnly>(e.createObject("onParent", parent)).look =
            SpriteLook{0, Color{1, 1, 1, 0.5f}, {2, 1}, pulse, 1, {}};
        e.add<MarkOnly>(e.createObject("clear")).look =
            SpriteLook{0, Color{1, 1, 1, 0}, {2, 1}, pulse, 0, {}};
    });
    float least = 1, most = 0;
    for (int f = 0; f < 12; ++f) {
        engine().runFrame(0.07f);
        const float t = float(engine().time().now);
        const float w = std::pow(0.5f + 0.5f * std::sin(t * 2 * 3.14159265f * 1.5f), 2.f);
        least = std::min(least, w);
        most = std::max(most, w);
        for (bool plain : {false, true}) {
            SCOPED_TRACE(std::string(plain ? "plain" : "quick") + " walk, frame " + std::to_string(f));
            m_drawer->setPlainWalk(plain);
            draw();
            ASSERT_EQ(counts().sprites, 2);
            for (int q = 0; q < 2; ++q) {
                EXPECT_NEAR(corner(q, 1).position.x - corner(q, 0).position.x, 144 * (1 + 0.5f * w), 1e-2f);
                EXPECT_NEAR(corner(q, 3).position.y - corner(q, 0).position.y, 72 * (1 + 0.5f * w), 1e-2f);
                EXPECT_NEAR(corner(q, 0).color.a, 255 * (0.5f + 0.4f * w), 1.f);
            }
        }
    }
    EXPECT_GT(most - least, 0.5f) << "the frames met the beat high and low";
}

TEST_F(Drawn, PerspectiveCameraDrawsFartherSpritesSmaller) {
    start([](Engine& e) {
        addCamera(e, {0, 0, -10}, true);
        addSprite(e, "near", {-2, 0, 0}, {1, 1});
        addSprite(e, "far", {2, 0, 10}, {1, 1});
        // Lies behind the camera at z = -10. It has to be dropped, or it would be projected as a
        // third quad.
        addSprite(e, "behind", {0, 0, -20}, {1, 1});
    });
    draw();
    ASSERT_EQ(counts().sprites, 2);
    float nearWidth = corner(0, 1).position.x - corner(0, 0).position.x;
    float farWidth = corner(1, 1).position.x - corner(1, 0).position.x;
    // The near sprite is 10 units away, at 36 pixels a unit. The far one is at twice the distance
    // and half the width.
    EXPECT_NEAR(nearWidth, 36, 1e-3f);
    EXPECT_NEAR(farWidth, 18, 1e-3f);
}

TEST_F(Drawn, ProjectionAgreesWithTheCameraItself) {
    struct Case {
        bool perspective;
        Vec3 rotation;
    };
    // The last case turns the camera about all three axes, so the sprite is no longer parallel to
    // the picture and its corners lie at different depths.
    const Case cases[] = {{false, {0, 0, 0}}, {false, {0, 0, 30}}, {true, {0, 0, 0}}, {true, {10, -20, 15}}};
    for (const Case& k : cases) {
        // Every round starts a new game, so the pointer belongs to the round and is set again by
        // the builder.
        Camera* camera = nullptr;
        start([&](Engine& e) {
            ObjectRef cam = addCamera(e, {1, 2, -10}, k.perspective);
            cam.transform().localRotation = k.rotation;
            camera = cam.get<Camera>();
            addSprite(e, "a", {2, 1, 3}, {1.5f, 0.5f}).transform().localRotation = {0, 0, 40};
        });
        // Not the usual 16:9 shape, so a scale taken from the wrong side of the window would show.
        const Vec2 window{1000, 800};
        draw(window);
        ASSERT_EQ(counts().sprites, 1);
        Affine m = engine().find("a").transform().worldMatrix();
        const Vec3 local[4] = {
            {-0.75f, 0.25f, 0}, {0.75f, 0.25f, 0}, {0.75f, -0.25f, 0}, {-0.75f, -0.25f, 0}};
        for (int i = 0; i < 4; ++i) {
            // The camera's own function is the reference here. It counts y from the bottom and the
            // drawn vertices from the top, hence the flip two lines below.
            Vec3 s = camera->worldToScreen(m.apply(local[i]), window);  // from the bottom-left
            EXPECT_NEAR(corner(0, i).position.x, s.x, 1e-2f) << i;
            EXPECT_NEAR(corner(0, i).position.y, window.y - s.y, 1e-2f) << i;
        }
    }
}

TEST_F(Drawn, ThousandsOfSpritesOfOnePictureAreOneBatch) {
    registerPicture("test.dot", 8, 8, [](Canvas& c) { c.fill(Path::circle({4, 4}, 4), {1, 1, 1, 1}); });
    start([](Engine& e) {
        addCamera(e);
        // A grid of 60 columns and 50 rows, from -7 to 7.75 in x and from -4.5 to 4.32 in y. All
        // of it is in view, so none of the 3000 is left out of the count.
        for (int i = 0; i < 3000; ++i)
            addSprite(e, "dot", {float(i % 60) * 0.25f - 7, float(i / 60) * 0.18f - 4.5f, 0}, {0.2f, 0.2f})
                .picture = pictureId("test.dot");
    });
    draw();
    EXPECT_EQ(counts().sprites, 3000);
    EXPECT_EQ(m_list.batches().size(), 1u);
}

// ---- particle bursts ----

ParticleEffect& addBurst(Engine& e, Vec3 at, int particles, float duration) {
    ObjectRef o = e.createObject("burst");
    o.transform().localPosition = at;
    ParticleEffect& p = e.add<ParticleEffect>(o);
    p.particles = particles;
    p.duration = duration;
    p.color = Color{1, 0.5f, 0, 1};
    return p;
}

// Averages over all quads in the list, so it fits a scene with nothing but a burst. A quad's
// centre is the middle between the opposite corners 0 and 2, and no quads give 0.
float meanDistance(const DrawList& list, Vec2 from) {
    float sum = 0;
    std::size_t quads = list.indices().size() / 6;
    const auto& v = list.vertices();
    const auto& ix = list.indices();
    for (std::size_t q = 0; q < quads; ++q) {
        Vec2 c = (v[std::size_t(ix[q * 6])].position + v[std::size_t(ix[q * 6 + 2])].position) / 2;
        sum += (c - from).length();
    }
    return quads ? sum / quads : 0;
}

TEST_F(Drawn, ParticleBurstSpreadsFadesAndEnds) {
    ParticleEffect* burst = nullptr;
    start([&burst](Engine& e) {
        addCamera(e);
        burst = &addBurst(e, {1, 1, 0}, 12, 1);
    });
    // A burst doesn't start on its own; until play is called, nothing of it is drawn.
    EXPECT_FALSE(burst->isPlaying());
    draw();
    EXPECT_EQ(counts().particles, 0);
    burst->play();
    m_game->frames(6);  // 0.1 s
    draw();
    EXPECT_EQ(counts().particles, 12);
    // (712, 288) is the burst's place (1, 1) in pixels: 640 + 72 and 360 - 72.
    float earlySpread = meanDistance(m_list, {712, 288});
    // Kept as a number now, because the next draw refills the list.
    int earlyAlpha = m_list.vertices()[0].color.a;
    m_game->frames(30);  // 0.6 s
    draw();
    EXPECT_EQ(counts().particles, 12);
    EXPECT_GT(meanDistance(m_list, {712, 288}), earlySpread * 1.5f);
    EXPECT_LT(m_list.vertices()[0].color.a, earlyAlpha);
    // The fade works on alpha alone; the green of 0.5 is still 128.
    EXPECT_EQ(m_list.vertices()[0].color.g, 128);
    // 66 frames in all, 1.1 s of a burst that lasts 1 s.
    m_game->frames(30);  // past the end
    draw();
    EXPECT_EQ(counts().particles, 0);
}

TEST_F(Drawn, ParticleBurstIsTheSameEveryTimeItIsDrawn) {
    ParticleEffect* burst = nullptr;
    start([&burst](Engine& e) {
        addCamera(e);
        burst = &addBurst(e, {0, 0, 0}, 20, 2);
    });
    burst->play();
    m_game->frames(20);
    draw();
    std::vector<DrawVertex> first = m_list.vertices();
    // No frame runs between the two draws, so the time is the same. The places have to follow from
    // the burst and its age, not from fresh random numbers at drawing.
    draw();
    ASSERT_EQ(first.size(), m_list.vertices().size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position.x, m_list.vertices()[i].position.x);
        EXPECT_EQ(first[i].position.y, m_list.vertices()[i].position.y);
    }
    // A new burst scatters differently.
    burst->play();
    // The same 20 frames as before give the same age, so a difference can only come from the new
    // scatter.
    m_game->frames(20);
    draw();
    ASSERT_EQ(first.size(), m_list.vertices().size());
    int moved = 0;
    for (std::size_t i = 0; i < first.size(); ++i)
        moved += first[i].position.x != m_list.vertices()[i].position.x;
    // More than half of the vertices have to differ, so a few stray changes don't pass as a new
    // scatter.
    EXPECT_GT(moved, int(first.size()) / 2);
}

// ---- the UI overlay ----

ObjectRef addElement(Engine& e, const char* name, ObjectRef parent, Vec2 centre, Vec2 size) {
    ObjectRef o = e.createObject(name, parent);
    UiRect& r = e.add<UiRect>(o);
    // Anchored to the parent's bottom-left corner, so `centre` is in overlay units from there,
    // with y upwards.
    r.anchorMin = r.anchorMax = {0, 0};
    r.anchoredPosition = centre;
    r.size = size;
    return o;
}

/// An image covering the whole overlay, the way the scenes' backdrops do.
UiImage& addBackdrop(Engine& e, ObjectRef canvas) {
    ObjectRef back = e.createObject("backdrop", canvas);
    UiRect& r = e.add<UiRect>(back);
    // The anchors span the whole canvas and the size adds nothing to it. This is the shape the
    // backdrop test expects to be stretched to the window.
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.size = {0, 0};
    return e.add<UiImage>(back);
}

TEST_F(Drawn, APictureStillDrawnInPiecesShowsNothingUntilItIsAllThere) {
    registerPicture("test.backdrop", 640, 300, [](Canvas& c) {
        c.fill(Path::rect({0, 0, 640, 300}), {0.2f, 0.4f, 0.8f, 1});
    });
    registerPicture("test.pic", 8, 8, [](Canvas& c) { c.fill(Path::rect({0, 0, 8, 8}), {1, 1, 1, 1}); });
    m_atlas.setStreaming(true);
    m_atlas.setDrawnInPieces(1000);
    start([](Engine& e) {
        addCamera(e);
        addSprite(e, "far sea", {0, 0, 0}, {4, 2}).picture = pictureId("test.backdrop");
        addSprite(e, "fish", {1, 0, 0}, {1, 1}).picture = pictureId("test.pic");
        ObjectRef parent = e.createObject("turned");  // the full way of placing, not the quick one
        parent.transform().localRotation = {0, 0, 30};
        addSprite(e, "near sea", {0, 1, 0}, {4, 2}, {}, 0, parent).picture = pictureId("test.backdrop");
        ObjectRef canvas = e.createObject("canvas");
        e.add<UiCanvas>(canvas);
        addBackdrop(e, canvas).picture = pictureId("test.backdrop");
    });
    draw();
    // Neither the plain white patch nor anything else stands in for it: the scene's colour shows.
    EXPECT_EQ(counts().sprites, 1);
    EXPECT_EQ(counts().images, 0);
    EXPECT_EQ(m_list.vertices().size(), 4u);
    EXPECT_TRUE(m_atlas.pending(pictureId("test.backdrop")));
    m_drawer->setPlainWalk(true);  // and the plain way through the sprites
    draw();
    EXPECT_EQ(counts().sprites, 1);
    EXPECT_EQ(counts().images, 0);
    m_drawer->setPlainWalk(false);
    m_atlas.drawPieces([] { return true; });
    draw();
    EXPECT_EQ(counts().sprites, 3);
    EXPECT_EQ(counts().images, 1);
}

TEST_F(Drawn, PartlyFilledImageStopsAtItsFill) {
    start([](Engine& e) {
        addCamera(e);
        ObjectRef canvas = e.createObject("canvas");
        e.add<UiCanvas>(canvas);
        UiImage& bar = e.add<UiImage>(addElement(e, "bar", canvas, {640, 600}, {400, 40}));
        bar.fillMethod = FillMethod::Horizontal;
        bar.fillAmount = 0.5f;
        bar.color = Color{0, 1, 0, 1};
    });
    draw();
    ASSERT_EQ(counts().images, 1);
    // The full bar spans x from 440 to 840 and, from the top, y from 100 to 140. Half of it is 200
    // wide, cut in the geometry itself.
    expectRect(boundsOf(m_list, 0, m_list.vertices().size()), {440, 100, 200, 40});
}

TEST_F(Drawn, ButtonsLookPressedOrDisabled) {
    Button* button = nullptr;
    start([&button](Engine& e) {
        addCamera(e);
        ObjectRef canvas = e.createObject("canvas");
        e.add<UiCanvas>(canvas);
        ObjectRef b = addElement(e, "button", canvas, {640, 360}, {200, 100});
        e.add<UiImage>(b).color = Color{0.2f, 0.6f, 1, 1};
        button = &e.add<Button>(b);
    });
    draw();
    float restWidth = corner(0, 1).position.x - corner(0, 0).position.x;
    Rgba8 rest = corner(0, 0).color;
    EXPECT_FLOAT_EQ(restWidth, 200);

    // The state is set by hand without any input, so the test is about the drawing alone.
    button->pressed = true;
    draw();
    float pressedWidth = corner(0, 1).position.x - corner(0, 0).position.x;
    EXPECT_LT(pressedWidth, restWidth);
    EXPECT_GT(pressedWidth, restWidth * 0.85f);
    // The middle of the top edge stays at 640; shrinking towards a corner would move it.
    EXPECT_NEAR((corner(0, 0).position.x + corner(0, 1).position.x) / 2, 640,
                1e-3f);  // shrinks about its middle
    EXPECT_LT(corner(0, 0).color.b, rest.b);
    EXPECT_LT(corner(0, 0).color.g, rest.g);

    button->pressed = false;
    button->interactable = false;
    draw();
    Rgba8 off = corner(0, 0).color;
    // Equal channels mean the blue has turned to grey, and the lower alpha makes it fainter too.
    EXPECT_EQ(off.r, off.g);
    EXPECT_EQ(off.g, off.b);
    EXPECT_LT(off.a, 255);
}

TEST_F(Drawn, FullScreenBackdropReachesPastTheOverlay) {
    start([](Engine& e) {
        addCamera(e);
        ObjectRef canvas = e.createObject("canvas");
        e.add<UiCanvas>(canvas);
        addBackdrop(e, canvas);
        e.add<UiImage>(addElement(e, "small", canvas, {0, 0}, {200, 200}));
    });
    // The overlay is scaled by 1080 / 720 = 1.5 to 1920 pixels and centred, which leaves 240 free
    // at either side. The backdrop has to cover those as well.
    draw({2400, 1080});
    ASSERT_EQ(counts().images, 2);
    ASSERT_EQ(m_list.vertices().size(), 8u);
    expectRect(boundsOf(m_list, 0, 4), {0, 0, 2400, 1080});
    // The element's centre is the overlay's bottom-left corner, (240, 1080) in the window, and its
    // 200 units become 300 pixels. Half of it reaches out of the overlay to the left and is not
    // cut off.
    expectRect(boundsOf(m_list, 4, 4),
               {240 - 150, 1080 - 150, 300, 300});  // an ordinary element stays in the overlay
}

TEST_F(Drawn, BurstOnAUiElementDrawsOverItsRectangleInTheCanvasOrder) {
    ParticleEffect* burst = nullptr;
    start([&burst](Engine& e) {
        addCamera(e);
        ObjectRef canvas = e.createObject("canvas");
        e.add<UiCanvas>(canvas);
        addBackdrop(e, canvas).color = Color{0, 0, 1, 1};
        ObjectRef holder = addElement(e, "confetti", canvas, {640, 360}, {600, 300});
        burst = &e.add<ParticleEffect>(holder);
        burst->particles = 12;
        burst->duration = 1;
        burst->color = Color{0, 1, 0, 1};
        // Created after the burst's element, so it has to be drawn over the burst.
        e.add<UiImage>(addElement(e, "cover", canvas, {100, 100}, {50, 50})).color = Color{1, 0, 0, 1};
    });
    burst->play();
    m_game->frames(30);  // half its life
    // The second window doubles the scale, so places left in overlay units would fail there.
    for (Vec2 window : {Vec2{1280, 720}, Vec2{2560, 1440}}) {
        draw(window);
        float k = window.x / 1280;
        // The backdrop, then the burst over it, then the element after it: nothing in the world.
        EXPECT_EQ(counts().particles, 12);
        // 14 quads: the backdrop, 12 particles and the cover, found below as quads 0, 1 to 12, and
        // 13.
        ASSERT_EQ(m_list.indices().size(), std::size_t(6 * 14));
        EXPECT_EQ(corner(0, 0).color.b, 255);
        EXPECT_EQ(corner(0, 0).color.g, 0);
        for (int q = 1; q <= 12; ++q) {
            EXPECT_EQ(corner(q, 0).color.g, 255) << q;
            EXPECT_EQ(corner(q, 0).color.b, 0) << q;
        }
        EXPECT_EQ(corner(13, 0).color.r, 255);
        EXPECT_EQ(corner(13, 0).color.g, 0);
        // Spread over the element's rectangle, about its middle, in window pixels.
        Rect spread = boundsOfQuads(m_list, 1, 12);
        // The element covers x from 340 to 940 and y from 210 to 510, and particles may reach 60
        // units past it. The width check below rules out a burst that stays in one spot.
        EXPECT_GE(spread.x, (340 - 60) * k);
        EXPECT_LE(spread.x + spread.w, (940 + 60) * k);
        EXPECT_GE(spread.y, (210 - 60) * k);
        EXPECT_LE(spread.y + spread.h, (510 + 60) * k);
        EXPECT_GT(spread.w, 200 * k);
    }
    // Hidden with its element, and over once its time is up.
    burst->object().setActive(false);
    draw();
    EXPECT_EQ(counts().particles, 0);
    burst->object().setActive(true);
    // With the 30 frames from before this makes 70, past the burst's 1 s.
    m_game->frames(40);
    draw();
    EXPECT_EQ(counts().particles, 0);
}

TEST_F(Drawn, LabelsDrawOneQuadPerVisibleGlyphInTheirBox) {
    start([](Engine& e) {
        addCamera(e);
        ObjectRef canvas = e.createObject("canvas");
        e.add<UiCanvas>(canvas);
        Label& l = e.add<Label>(addElement(e, "label", canvas, {640, 360}, {600, 100}));
        l.text = "Fish go";
        l.fontSize = 40;
        l.align = TextAlign::Left;
    });
    draw();
    // Seven characters, but the space has nothing to draw.
    EXPECT_EQ(counts().glyphs, 6);
    float minX = 1e9f, minY = 1e9f, maxY = -1e9f;
    for (const DrawVertex& v : m_list.vertices()) {
        minX = std::min(minX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    EXPECT_GE(minX, 340);
    EXPECT_LT(minX, 350);  // left aligned in the box from x = 340
    EXPECT_GT(minY, 310);  // within the box's 310..410
    EXPECT_LT(maxY, 410);
    // Less than 50 pixels high at a font size of 40: the text stayed on one line.
    EXPECT_LT(maxY - minY, 50);
}

// A rimmed label draws its glyphs eight times in the rim's colour, a rim's width around, before
// the glyphs themselves; the rim fades with the text.
TEST_F(Drawn, ARimmedLabelDrawsItsRimUnderItsGlyphs) {
    Label* label = nullptr;
    start([&label](Engine& e) {
        addCamera(e);
        ObjectRef canvas = e.createObject("canvas");
        e.add<UiCanvas>(canvas);
        label = &e.add<Label>(addElement(e, "label", canvas, {640, 360}, {600, 100}));
        label->text = "Fin";
        label->fontSize = 40;
        label->color = Color{1, 1, 1, 1};
        label->outline = Color{0, 0, 0.5f, 1};
        label->outlineWidth = 3;
    });
    draw();
    // Three glyphs, drawn eight times for the rim and once for the text itself.
    ASSERT_EQ(counts().glyphs, 3 * 9);
    // The first eight copies of the first glyph are the rim, shifted up to 3 pixels each way.
    const DrawVertex& glyph = corner(8 * 3, 0);
    EXPECT_EQ(glyph.color.r, 255);
    float reach = 0;
    for (int copy = 0; copy < 8; ++copy) {
        const DrawVertex& rim = corner(copy * 3, 0);
        EXPECT_EQ(rim.color.r, 0);
        EXPECT_EQ(rim.color.b, 128);
        reach = std::max({reach, std::abs(rim.position.x - glyph.position.x),
                          std::abs(rim.position.y - glyph.position.y)});
    }
    // The largest shift along one axis is the outline's width itself, neither less nor more.
    EXPECT_FLOAT_EQ(reach, 3);
    // Half faded, the rim is half faded too; without a rim colour there is no rim.
    label->color.a = 0.5f;
    draw();
    // The first quad belongs to the rim. Its alpha is the rim's own times the text's: 1 * 0.5 *
    // 255 = 127.5, hence the tolerance of 1.
    EXPECT_NEAR(corner(0, 0).color.a, 128, 1);
    // The width is still 3, so a transparent rim colour alone has to be enough to leave the eight
    // passes out.
    label->outline.a = 0;
    draw();
    EXPECT_EQ(counts().glyphs, 3);
}

}  // namespace
}  // namespace fb
