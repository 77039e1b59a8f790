// The drawer's quick walk of the world (each object's data read once, transparent sprites left
// out before the sort, flat cameras worked out without the matrix's zeros, each picture asked
// for once a frame) against its plain walk: the same triangles to the bit, in the same order,
// the same counts, over seeded scenes with parents, turns, scales, clear and missing pictures,
// numbers that aren't finite, bursts and the UI overlay, under every kind of camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/app/headless.h"
#include "platform/render/art.h"
#include "platform/render/camera.h"
#include "platform/render/scene_draw.h"

namespace fb {
namespace {

std::function<void(Engine&)> g_build;

void registerWalkScene(Engine& e, ClassRegistry&) {
    e.registerScene("Walk", 0, [](Engine& engine) {
        if (g_build) g_build(engine);
    });
}

enum class View { Flat, FlatElsewhere, Turned, Perspective, NoCamera };

struct Case {
    const char* name;
    View view;
    Vec2 window;
    unsigned seed;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

/// One frame's output, everything compared bit for bit.
struct Frame {
    std::vector<std::uint32_t> words;  // every vertex's and index's bits, then each batch
    DrawCounts counts;
    Color background;
};

Frame frameOf(SceneDrawer& drawer, Engine& engine, Vec2 window) {
    DrawList list;
    Frame f;
    f.background = drawer.build(engine, window, list);
    f.counts = drawer.counts();
    for (const DrawVertex& v : list.vertices()) {
        for (float x : {v.position.x, v.position.y, v.uv.x, v.uv.y})
            f.words.push_back(std::bit_cast<std::uint32_t>(x));
        f.words.push_back(std::bit_cast<std::uint32_t>(v.color));
    }
    f.words.push_back(0xFFFFFFFFu);  // vertices end
    for (int i : list.indices()) f.words.push_back(std::uint32_t(i));
    f.words.push_back(0xFFFFFFFFu);
    for (const DrawBatch& b : list.batches())
        for (int x : {b.page, b.firstIndex, b.indexCount}) f.words.push_back(std::uint32_t(x));
    return f;
}

void expectSame(const Frame& plain, const Frame& quick, const std::string& where) {
    EXPECT_EQ(plain.counts.sprites, quick.counts.sprites) << where;
    EXPECT_EQ(plain.counts.particles, quick.counts.particles) << where;
    EXPECT_EQ(plain.counts.images, quick.counts.images) << where;
    EXPECT_EQ(plain.counts.glyphs, quick.counts.glyphs) << where;
    EXPECT_EQ(plain.background, quick.background) << where;
    ASSERT_EQ(plain.words.size(), quick.words.size()) << where;
    for (std::size_t i = 0; i < plain.words.size(); ++i)
        ASSERT_EQ(plain.words[i], quick.words[i]) << where << ": word " << i << " of " << plain.words.size();
}

float pick(std::mt19937& rng, std::initializer_list<float> values) {
    std::uniform_int_distribution<std::size_t> at(0, values.size() - 1);
    return values.begin()[at(rng)];
}

/// A seeded sea of sprites: some on parents (chains too), turned about z or every way, scaled
/// (mirrored, flattened), clear, inactive, far off, with pictures registered or not; a few
/// numbers not finite; bursts among them in draw order; a panel and a label over it all.
void buildScene(Engine& e, const Case& c, std::vector<Sprite*>& sprites,
                std::vector<ParticleEffect*>& bursts) {
    std::mt19937 rng(c.seed);
    std::uniform_real_distribution<float> unit(0, 1), spread(-9, 9), turn(-360, 360);
    auto chance = [&](float p) { return unit(rng) < p; };
    if (c.view != View::NoCamera) {
        ObjectRef cam = e.createObject("Main Camera");
        cam.transform().localPosition = {c.view == View::FlatElsewhere ? 1.25f : 0,
                                         c.view == View::FlatElsewhere ? -0.7f : 0, -10};
        if (c.view == View::Turned) cam.transform().localRotation = {0, 0, 17};
        Camera& camera = e.add<Camera>(cam);
        camera.orthographicSize = 5;
        camera.perspective = c.view == View::Perspective;
        camera.fieldOfView = 70;
        camera.background = Color::hex(0x204060);
    }
    const PictureId pictures[] = {0, pictureId("walk.a"), pictureId("walk.b"), pictureId("walk.nowhere")};
    std::vector<ObjectRef> objects;
    for (int i = 0; i < 400; ++i) {
        ObjectRef parent;
        if (!objects.empty() && chance(0.3f))
            parent = objects[std::uniform_int_distribution<std::size_t>(0, objects.size() - 1)(rng)];
        ObjectRef o = e.createObject("thing", parent);
        Transform& t = o.transform();
        t.localPosition = {spread(rng), spread(rng) * 0.7f, chance(0.2f) ? spread(rng) : 0};
        if (chance(0.15f))
            t.localRotation = {turn(rng), turn(rng), turn(rng)};
        else if (chance(0.1f))  // flipped or tipped about one axis of the screen
            t.localRotation =
                chance(0.5f) ? Vec3{0, pick(rng, {180, 30}), 0} : Vec3{pick(rng, {180, -40}), 0, 0};
        else if (chance(0.7f))
            t.localRotation = {0, 0, chance(0.3f) ? pick(rng, {90, 180, -90, 0}) : turn(rng)};
        if (chance(0.4f))
            t.localScale = {pick(rng, {1, -1, 2, 0.5f, 0}) * (0.5f + unit(rng)), pick(rng, {1, -1, 0.75f}),
                            pick(rng, {1, -2, 0})};
        objects.push_back(o);
        if (chance(0.1f)) continue;  // an empty parent, moved and turned
        Sprite& s = e.add<Sprite>(o);
        s.size = {0.2f + 3 * unit(rng), 0.2f + 2 * unit(rng)};
        s.color = {unit(rng), unit(rng), unit(rng), chance(0.3f) ? pick(rng, {0, -0.5f, 0}) : unit(rng)};
        s.picture = pictures[std::uniform_int_distribution<int>(0, 3)(rng)];
        s.mirrored = chance(0.5f);
        s.order = std::uniform_int_distribution<int>(-3, 3)(rng);
        if (chance(0.05f)) o.setActive(false);
        sprites.push_back(&s);
        if (chance(0.04f)) {
            ParticleEffect& p =
                e.add<ParticleEffect>(e.createObject("burst", chance(0.5f) ? o : ObjectRef{}));
            p.particles = 6;
            p.duration = 5;
            p.order = std::uniform_int_distribution<int>(-3, 3)(rng);
            p.play();
            bursts.push_back(&p);
        }
    }
    // Numbers that aren't finite, on sprites of their own.
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const Vec3 odd[][3] = {{{inf, 0, 0}, {}, {1, 1, 1}},
                           {{0, 0, 0}, {0, 0, 30}, {1, 1, inf}},
                           {{0, 0, 0}, {0, 0, nan}, {1, 1, 1}},
                           {{1, 1, nan}, {}, {1, 1, 1}},
                           {{0, 0, 0}, {}, {inf, 1, 1}},
                           {{3e38f, 0, 0}, {0, 0, 45}, {3e38f, 1, 1}},
                           {{0, 0, 0}, {}, {3e38f, 1, 1}},
                           {{0, 0, 0}, {}, {1, 3e38f, 1}}};  // finite, but the corners aren't
    for (const auto& [at, turned, scaled] : odd) {
        ObjectRef o = e.createObject("odd");
        o.transform().localPosition = at;
        o.transform().localRotation = turned;
        o.transform().localScale = scaled;
        Sprite& s = e.add<Sprite>(o);
        s.size = {4, 4};
        sprites.push_back(&s);
    }
    ObjectRef canvas = e.createObject("canvas");
    e.add<UiCanvas>(canvas);
    ObjectRef panel = e.createObject("panel", canvas);
    UiRect& r = e.add<UiRect>(panel);
    r.anchoredPosition = {200, 100};
    r.size = {300, 80};
    e.add<UiImage>(panel).picture = pictureId("walk.a");
    Label& label = e.add<Label>(panel);
    label.text = "Deep";
    label.fontSize = 30;
    ParticleEffect& over = e.add<ParticleEffect>(panel);
    over.play();
    bursts.push_back(&over);
}

void registerWalkPictures(Color colour) {
    registerPicture("walk.a", 16, 8, [colour](Canvas& c) { c.fill(Path::rect({0, 0, 16, 8}), colour); });
    registerPicture("walk.b", 8, 24, [](Canvas& c) { c.fill(Path::rect({0, 0, 8, 24}), {0, 1, 0, 0.5f}); });
}

class QuickWalk : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { clearPictures(); }
    void TearDown() override {
        g_build = nullptr;
        clearPictures();
    }
};

TEST_P(QuickWalk, DrawsWhatThePlainWalkDraws) {
    const Case c = GetParam();
    registerWalkPictures({1, 0, 0, 1});
    std::vector<Sprite*> sprites;
    std::vector<ParticleEffect*> bursts;
    g_build = [&](Engine& e) { buildScene(e, c, sprites, bursts); };
    HeadlessGame game(HeadlessOptions{}, registerWalkScene);
    ASSERT_TRUE(game.engine().loadSceneNow("Walk"));
    game.frames(30);  // the bursts half a second along

    // Each walk has an atlas of its own, so that each places the pictures as it meets them.
    RenderAtlas plainAtlas{512}, quickAtlas{512};
    SceneDrawer plain{plainAtlas}, quick{quickAtlas};
    plain.setPlainWalk(true);
    std::mt19937 rng(c.seed + 1);
    std::uniform_real_distribution<float> nudge(-0.5f, 0.5f);
    for (int frame = 0; frame < 3; ++frame) {
        std::string where = std::string(c.name) + ", frame " + std::to_string(frame);
        Frame a = frameOf(plain, game.engine(), c.window), b = frameOf(quick, game.engine(), c.window);
        expectSame(a, b, where);
        if (c.window.x > 0 && c.view != View::NoCamera) {
            // Enough of each kind is drawn for the comparison to mean something.
            EXPECT_GT(a.counts.sprites, 40) << where;
            EXPECT_GT(a.counts.particles, 0) << where;
            EXPECT_EQ(a.counts.images, 1) << where;
        }
        // Next frame: things move and turn, one picture is drawn anew, and clear ones show.
        for (Sprite* s : sprites) {
            Transform& t = s->transform();
            t.localPosition.x += nudge(rng);
            t.localRotation.z += 10 * nudge(rng);
            if (s->color.a == 0) s->color.a = 0.5f;
        }
        registerWalkPictures({0, 0, 1, frame * 0.3f});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, QuickWalk,
    ::testing::Values(Case{"flat camera", View::Flat, {1280, 720}, 7},
                      Case{"flat camera, another sea", View::Flat, {1280, 720}, 8},
                      Case{"flat camera off the origin, tall window", View::FlatElsewhere, {480, 900}, 9},
                      Case{"camera turned about z", View::Turned, {1280, 720}, 10},
                      Case{"perspective camera", View::Perspective, {1280, 720}, 11},
                      Case{"no camera", View::NoCamera, {1280, 720}, 12},
                      Case{"window of no size", View::Flat, {0, 0}, 13}),
    [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

// The order's sort: by order, then by sequence, whether the sequences lie close together (one
// number a key) or far apart.
TEST(DrawOrder, SortsByOrderThenSequence) {
    struct Spread {
        const char* name;
        std::uint64_t base;
        std::uint64_t range;
    };
    const Spread spreads[] = {{"close", 1, 5000},
                              {"close, far from 0", 0xFFFF'FFFF'0000'0000ull, 5000},
                              {"just within 32 bits", 10, 0xFFFF'FFFFull},
                              {"past 32 bits", 10, 0x1'0000'0000ull},
                              {"far apart", 3, 0xFFFF'FFFF'FFFF'FFF0ull}};
    for (const Spread& s : spreads) {
        std::mt19937_64 rng(5);
        std::uniform_int_distribution<std::uint64_t> seq(0, s.range);
        std::uniform_int_distribution<int> order(-4, 4);
        std::set<std::uint64_t> used{s.base, s.base + s.range};  // both ends of the range are met
        std::vector<DrawOrderItem> items{{s.base, 0, 0}, {s.base + s.range, 0, 1}};
        for (std::uint32_t i = 2; i < 3000; ++i) {
            std::uint64_t q = s.base + seq(rng);
            if (!used.insert(q).second) continue;  // each sequence once, as components have them
            int o = i % 97 == 0 ? INT_MIN : i % 89 == 0 ? INT_MAX : order(rng);
            items.push_back({q, o, i});
        }
        std::vector<DrawOrderItem> expected = items;
        std::sort(expected.begin(), expected.end(), [](const DrawOrderItem& a, const DrawOrderItem& b) {
            return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
        });
        sortByDrawOrder(items);
        ASSERT_EQ(items.size(), expected.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            ASSERT_EQ(items[i].item, expected[i].item) << s.name << ", place " << i;
    }
}

}  // namespace
}  // namespace fb
