// What the player sees agrees with the eat rule. For every stage, every fish of it and every
// growth level of that fish (its start, and each growth step at the score where it applies),
// a creature that kills the fish is drawn larger than the fish, and one the fish eats is drawn
// smaller: "drawn" is the picture's opaque pixels times the world size the scene draws it at.
// Every kind of the stage wears the cue its touch calls for there: food, a danger, the eat
// rule's "nothing", or no cue at all. And every collider of the sea lies within the visible
// body of its picture.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "art/game_art.h"
#include "platform/render/art.h"
#include "sea_test_util.h"
#include "sealife/danger_cue.h"
#include "sealife/sea_creature.h"

namespace fb::test {

namespace {

// A pixel is part of the body when its alpha is above this (0 to 255).
constexpr int kOpaqueAlpha = 128;
// A creature drawn larger (smaller) than the fish is so by at least this factor in area.
constexpr float kClearlyBigger = 1.05f;
// At least this share of a collider's area lies on opaque pixels of its picture.
constexpr float kColliderInside = 0.9f;

// Which pixels of a picture are opaque, and their share of the picture.
struct Silhouette {
    int width = 0, height = 0;
    std::vector<char> opaque;
    float share = 0;
    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && opaque[std::size_t(y) * width + x];
    }
};

const Silhouette& silhouetteOf(PictureId id) {
    static std::map<PictureId, Silhouette> cache;
    auto it = cache.find(id);
    if (it != cache.end()) return it->second;
    Silhouette s;
    if (const Image* img = pictureImage(id)) {
        s.width = img->width, s.height = img->height;
        s.opaque.resize(std::size_t(s.width) * s.height);
        int n = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                bool o = img->pixel(x, y)[3] > kOpaqueAlpha;
                s.opaque[std::size_t(y) * s.width + x] = o;
                n += o;
            }
        s.share = s.width > 0 && s.height > 0 ? float(n) / float(s.width * s.height) : 0;
    }
    return cache.emplace(id, std::move(s)).first->second;
}

// The world area of the opaque pixels of the object's picture, as the object is drawn now.
float drawnArea(ObjectRef o) {
    const Sprite* s = o.get<Sprite>();
    if (!s || !hasPicture(s->picture)) return 0;
    Vec2 scale = o.transform().worldScale2D();
    return silhouetteOf(s->picture).share * std::abs(s->size.x * scale.x * s->size.y * scale.y);
}

// Whether a point of the object's own space (before its scale) is on an opaque pixel of its sprite.
// With turned, as the picture shows when the object turns round.
bool onBody(const Sprite& s, const Silhouette& sil, Vec2 p, bool turned) {
    float u = p.x / s.size.x + 0.5f, v = 0.5f - p.y / s.size.y;
    if (s.mirrored != turned) u = 1 - u;
    return sil.at(int(std::floor(u * float(sil.width))), int(std::floor(v * float(sil.height))));
}

// The share of the object's collider that lies on opaque pixels of its picture, sampled on a
// grid of points, with the picture as drawn or turned round; -1 when it has no collider or no picture.
float colliderInside(ObjectRef o, bool turned = false) {
    const Sprite* s = o.get<Sprite>();
    if (!s || !hasPicture(s->picture)) return -1;
    const Silhouette& sil = silhouetteOf(s->picture);
    constexpr int kGrid = 60;
    int in = 0, all = 0;
    if (const BoxCollider* b = o.get<BoxCollider>()) {
        for (int i = 0; i < kGrid; ++i)
            for (int j = 0; j < kGrid; ++j) {
                Vec2 f{(float(i) + 0.5f) / kGrid - 0.5f, (float(j) + 0.5f) / kGrid - 0.5f};
                Vec2 p = b->offset + Vec2{f.x * b->size.x, f.y * b->size.y};
                ++all;
                in += onBody(*s, sil, p, turned);
            }
    } else if (const CircleCollider* c = o.get<CircleCollider>()) {
        for (int i = 0; i < kGrid; ++i)
            for (int j = 0; j < kGrid; ++j) {
                Vec2 d{(float(i) + 0.5f) / kGrid * 2 - 1, (float(j) + 0.5f) / kGrid * 2 - 1};
                if (d.x * d.x + d.y * d.y > 1) continue;
                ++all;
                in += onBody(*s, sil, c->offset + d * c->radius, turned);
            }
    } else {
        return -1;
    }
    return all ? float(in) / float(all) : -1;
}

// The creatures the eat rule decides for, by stage: the template's name and its size level.
struct Creature {
    int stage;
    const char* name;
    int size;
};
const Creature kCreatures[] = {
    {1, "EnemyL", 1},   {1, "enemyR", 2},    {1, "enemyL2", 3},   {1, "enemyR2", 4},   {1, "enemyL3", 5},
    {1, "enemyR3", 6},  {1, "enemyL4", 7},   {2, "EnemyL_", 1},   {2, "enemyR_", 2},   {2, "enemyL2_", 3},
    {2, "enemyR2_", 4}, {2, "enemyL3_", 5},  {2, "enemyR3_", 6},  {2, "enemyL4_", 7},  {3, "EnemyL__", 1},
    {3, "enemyR__", 2}, {3, "enemyL2__", 3}, {3, "enemyR2__", 4}, {3, "enemyL3__", 5}, {3, "enemyR3__", 6},
    {3, "enemyL4_", 7},
};
// The creatures outside the eat rule, by stage: those that eat the fish whatever its size (the
// shark, the whale, the diver), those every fish eats (the plankton), and those whose touch does
// nothing (the shadow, the crosser, the birds, and the chest, which keeps its own look).
using Outcome = sea::Decision::Outcome;
enum class Told : std::uint8_t {
    BySizeAndCue,  ///< drawn to scale against every fish, and its cue says it
    ByCueAlone,    ///< the diver is drawn smaller than most fish it kills: its cue tells
    NoCue,         ///< it wears none
};
struct Special {
    int stage;
    const char* name;
    Outcome outcome;
    Told told;
};
const Special kSpecials[] = {
    {1, "SharkL", Outcome::Kills, Told::BySizeAndCue},
    {2, "balinaL", Outcome::Kills, Told::BySizeAndCue},
    {3, "balinaL", Outcome::Kills, Told::BySizeAndCue},
    {3, "planktonL", Outcome::Eaten, Told::BySizeAndCue},
    {3, "planktonR", Outcome::Eaten, Told::BySizeAndCue},
    {2, "dalgic", Outcome::Kills, Told::ByCueAlone},
    {3, "dalgic", Outcome::Kills, Told::ByCueAlone},
    {1, "golge", Outcome::Nothing, Told::NoCue},
    {2, "golge", Outcome::Nothing, Told::NoCue},
    {3, "golge", Outcome::Nothing, Told::NoCue},
    {2, "sualtiL", Outcome::Nothing, Told::NoCue},
    {3, "sualtiL", Outcome::Nothing, Told::NoCue},
    {1, "bird", Outcome::Nothing, Told::NoCue},
    {2, "bird", Outcome::Nothing, Told::NoCue},
    {3, "bird", Outcome::Nothing, Told::NoCue},
    {1, "treasure", Outcome::Nothing, Told::NoCue},
    {2, "treasure", Outcome::Nothing, Told::NoCue},
    {3, "treasure", Outcome::Nothing, Told::NoCue},
};

// The cue a player reads for an outcome: a creature of the eat rule that it leaves alone shows
// nothing, though it wears a cue.
std::optional<DangerCue::Shows> cueFor(Outcome o, bool wearsCue) {
    if (!wearsCue) return std::nullopt;
    return o == Outcome::Eaten   ? DangerCue::Shows::Food
           : o == Outcome::Kills ? DangerCue::Shows::Danger
                                 : DangerCue::Shows::Harmless;
}
const char* cueName(std::optional<DangerCue::Shows> s) {
    return !s                               ? "no cue"
           : *s == DangerCue::Shows::Food   ? "food"
           : *s == DangerCue::Shows::Danger ? "danger"
                                            : "nothing shown";
}

// The run scores at which each fish is at its start level and after its first and second
// growth step (the game's growth table; the test checks below that its scale steps there).
const int kGrowthScores[12][3] = {
    {0, 10, 50},    {0, 50, 100},    {0, 100, 200}, {0, 200, 300},  {0, 60, 250},    {0, 250, 500},
    {0, 500, 1000}, {0, 1000, 2000}, {0, 250, 600}, {0, 600, 1200}, {0, 1200, 2500}, {0, 2500, 5000},
};

const char* outcomeName(Outcome o) {
    return o == Outcome::Eaten ? "eats it" : o == Outcome::Kills ? "is killed by it" : "ignores it";
}

class HonestSizeTest : public SeaTest {
protected:
    // The game's pictures, as the window registers them when it opens.
    void SetUp() override { registerGameArt(); }
    void TearDown() override { clearPictures(); }

    // Loads fish n's stage with the run score at `score` and runs to the next refresh, where
    // the run controller grows the fish; returns the fish's object.
    ObjectRef fishAt(int n, int score) {
        chooseFish(n);
        int stage = (n - 1) / 4 + 1;
        load(stage);
        quiet();
        store().setInt(keys::runScore(stage), score);
        do frames(1);
        while (e().frameCount() % 25 != 0);
        return named("p" + std::to_string(n));
    }

    // The cue a live one of the kind shows now: the one the scene placed, or a copy of its
    // template, started for a frame and then let go.
    std::optional<DangerCue::Shows> cueOfKind(const char* name) {
        ObjectRef o = named(name);
        if (o.activeInHierarchy()) return DangerCue::shownOn(o);
        ObjectRef copy = e().instantiate(o);
        frames(1);
        std::optional<DangerCue::Shows> shown = DangerCue::shownOn(copy);
        e().remove(copy);
        return shown;
    }
};

}  // namespace

// The table: stages × their four fish × three growth levels × the stage's creatures.
TEST_F(HonestSizeTest, KillersAreDrawnBiggerAndPreySmallerAtEveryGrowthLevel) {
    int cells = 0, cues = 0;
    std::ostringstream wrong;
    for (int n = 1; n <= 12; ++n) {
        const int stage = (n - 1) / 4 + 1;
        for (int g = 0; g < 3; ++g) {
            const int score = kGrowthScores[n - 1][g];
            ObjectRef fish = fishAt(n, score);
            const float fishArea = drawnArea(fish);
            ASSERT_GT(fishArea, 0) << "fish " << n << " has no picture";

            auto check = [&](const char* name, Outcome outcome) {
                const float area = drawnArea(named(name));
                ASSERT_GT(area, 0) << name << " has no picture";
                ++cells;
                const bool ok = outcome == Outcome::Kills   ? area >= fishArea * kClearlyBigger
                                : outcome == Outcome::Eaten ? area * kClearlyBigger <= fishArea
                                                            : true;
                if (!ok)
                    wrong << "stage " << stage << ", fish " << n << " at growth level " << g << " (score "
                          << score << ", drawn " << fishArea << ") " << outcomeName(outcome) << ": " << name
                          << " drawn " << area << "\n";
            };
            // What its cue says agrees with the same outcome, read once the sizes are.
            auto checkCue = [&](const char* name, Outcome outcome, bool wearsCue) {
                ++cues;
                const std::optional<DangerCue::Shows> shown = cueOfKind(name),
                                                      want = cueFor(outcome, wearsCue);
                if (shown != want)
                    wrong << "stage " << stage << ", fish " << n << " at growth level " << g << " (score "
                          << score << ") " << outcomeName(outcome) << ": " << name << " shows "
                          << cueName(shown) << ", not " << cueName(want) << "\n";
            };
            for (const Creature& c : kCreatures)
                if (c.stage == stage) check(c.name, sea::decide(stage, c.size, n, score).outcome);
            for (const Special& s : kSpecials)
                if (s.stage == stage && s.told == Told::BySizeAndCue) check(s.name, s.outcome);
            for (const Creature& c : kCreatures)
                if (c.stage == stage) checkCue(c.name, sea::decide(stage, c.size, n, score).outcome, true);
            for (const Special& s : kSpecials)
                if (s.stage == stage) checkCue(s.name, s.outcome, s.told != Told::NoCue);
        }
    }
    // 12 fish × 3 growth levels × the 7 size levels, and the specials drawn to scale: the shark,
    // the whale twice and the two plankton.
    EXPECT_EQ(cells, 12 * 3 * 7 + 12 * 5);
    // The cues of the same, and of the rest: per growth level of each fish of the reef the shark,
    // shadow, birds and chest; of the open sea the whale, diver, shadow, crosser, birds and chest;
    // of the deep those and the two plankton.
    EXPECT_EQ(cues, 12 * 3 * 7 + 4 * 3 * (4 + 6 + 8));
    EXPECT_TRUE(wrong.str().empty()) << wrong.str();
}

// The scores of the table above are where the fish grows: its scale steps at each of them.
TEST_F(HonestSizeTest, TheFishGrowsAtTheScoresOfTheTable) {
    for (int n = 1; n <= 12; ++n) {
        float before = 0;
        for (int g = 0; g < 3; ++g) {
            const int score = kGrowthScores[n - 1][g];
            if (g > 0) {
                EXPECT_FLOAT_EQ(fishAt(n, score - 1).transform().worldScale2D().y, before)
                    << "fish " << n << " grows below " << score;
            }
            const float now = fishAt(n, score).transform().worldScale2D().y;
            if (g > 0) {
                EXPECT_GT(now, before) << "fish " << n << " does not grow at " << score;
            }
            before = now;
        }
    }
}

// Every collider of a stage's sea life and of its fish lies within the body it is drawn with.
TEST_F(HonestSizeTest, CollidersLieWithinTheVisibleBody) {
    int checked = 0;
    std::ostringstream wrong;
    for (int stage = 1; stage <= 3; ++stage) {
        chooseFish(4 * stage - 3);
        load(stage);
        std::vector<std::string> seen;
        for (ObjectRef o : e().objects()) {
            if (!o.get<Sprite>() || (!o.get<BoxCollider>() && !o.get<CircleCollider>())) continue;
            if (std::find(seen.begin(), seen.end(), o.name()) != seen.end()) continue;
            seen.push_back(o.name());
            // The player's fish turns by mirroring its picture and the diver by its scale, and
            // neither turns its collider's offset with it: they must fit either way round.
            const bool turns = o.tag() == "Player" || o.name() == sealife_names::kDiver;
            float inside = colliderInside(o);
            if (turns) inside = std::min(inside, colliderInside(o, true));
            if (inside < 0) continue;
            ++checked;
            if (inside < kColliderInside)
                wrong << "stage " << stage << ": " << o.name() << " has " << int(std::lround(inside * 100))
                      << "% of its collider on its body\n";
        }
    }
    // Per stage: the creatures and the player's four fish, plus the specials each stage has.
    EXPECT_GE(checked, 3 * (7 + 4));
    EXPECT_TRUE(wrong.str().empty()) << wrong.str();
}

}  // namespace fb::test
