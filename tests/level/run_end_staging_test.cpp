// The game over as the player sees it round the rules: the card of the panel stands aside from
// the catch at every window shape, the catcher's spot stays marked until play resumes, and the
// resume beat after a continue counts down over the frozen sea with the dangers near the fish
// marked and the card out of reach.

#include <ostream>
#include <string>
#include <vector>

#include "ads/AdsReward.h"
#include "platform/ads/ad_network.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "scenes/stage_scene.h"
#include "sealife/RunEndStaging.h"
#include "sealife/danger_cue.h"
#include "sealife/sea_fish.h"
#include "stage_test_util.h"

namespace fb::test {

namespace {

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool inside(const Rect& in, const Rect& out) {
    return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.x + in.w <= out.x + out.w + 0.5f &&
           in.y + in.h <= out.y + out.h + 0.5f;
}

}  // namespace

class StagingTest : public StageTest {
protected:
    RunEndStaging& staging() { return *e().findComponent<RunEndStaging>(); }
    ads::AdNetwork& net() { return *fb::engine().ads(); }
    ObjectRef fish() { return e().findWithTag("Player"); }
    /// Where a world point shows on the overlay, UI units.
    Vec2 onOverlay(Vec3 world) { return test::onOverlay(e(), world); }
    /// The overlay's rectangle round a picture of the world.
    Rect onOverlay(Vec3 middle, Vec2 look) {
        Vec2 lo = onOverlay(middle - Vec3{look.x / 2, look.y / 2, 0});
        Vec2 hi = onOverlay(middle + Vec3{look.x / 2, look.y / 2, 0});
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    Rect fishOnOverlay() {
        const Sprite* s = fish().get<Sprite>();
        float k = fish().transform().localScale.x;
        return onOverlay(fish().transform().position(), s->size * k);
    }
    /// The stage of a catcher, with its fish chosen and its adverts loaded.
    void stageOf(fx::Catcher who) {
        const bool reef = who == fx::Catcher::BiggerFish || who == fx::Catcher::Shark;
        chooseFish(reef ? 1 : 5);
        load(reef ? "Scene1" : "Scene2");
        frames(3);
        AdsReward* r = e().findComponent<AdsReward>();
        for (int i = 0; i < 5 && !r->rewardedAd; ++i) frames(1);
        ASSERT_TRUE(r->rewardedAd);
    }
    /// The continue advert asked for on the panel and watched to its end: the resume beat starts.
    void continueWatched() {
        e().input().queueClick(named(stage_names::kOverContinueAd));
        frames(1);
        ASSERT_EQ(net().showing(), ads::Format::Rewarded);
        net().watch();
        frames(1);
        ASSERT_TRUE(net().rewardDueIn());
    }
    std::vector<ObjectRef> allNamed(const std::string& name) {
        std::vector<ObjectRef> out;
        for (ObjectRef o : e().objects())
            if (o.name() == name && o.activeInHierarchy()) out.push_back(o);
        return out;
    }
    bool markedAt(Vec3 spot) {
        for (ObjectRef m : allNamed("dangerMark"))
            if ((m.transform().position() - spot).length() < 0.01f) return true;
        return false;
    }
};

const char* catcherName(fx::Catcher c) {
    switch (c) {
        case fx::Catcher::BiggerFish:
            return "BiggerFish";
        case fx::Catcher::Shark:
            return "Shark";
        case fx::Catcher::Whale:
            return "Whale";
        case fx::Catcher::Diver:
            return "Diver";
        case fx::Catcher::Unknown:
            break;
    }
    return "Unknown";
}

struct AsideCase {
    fx::Catcher catcher;
    float dx;  ///< the catcher's middle from the fish's, world units
    int width, height;
};
std::ostream& operator<<(std::ostream& o, const AsideCase& c) {
    return o << catcherName(c.catcher) << " at " << c.dx << ", " << c.width << "x" << c.height;
}

class CardAsideTest : public StagingTest, public ::testing::WithParamInterface<AsideCase> {};

TEST_P(CardAsideTest, CardAndBandLeaveTheFishAndItsCatcherInSight) {
    const AsideCase& c = GetParam();
    e().input().setScreenSize({float(c.width), float(c.height)});
    stageOf(c.catcher);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(sendCatcher(c.catcher, c.dx));
    toNextRefresh();
    ASSERT_TRUE(active("gocanvas"));
    const Rect win = uiWindowRect(), card = uiRectOf(named("overPanel")), band = uiRectOf(named("gocanvas"));
    const Rect fishAt = fishOnOverlay();
    const CatchRecord* r = CatchRecord::find();
    ASSERT_NE(r, nullptr);
    const Vec2 catcherMiddle = onOverlay(r->spot);

    EXPECT_TRUE(inside(card, win)) << "card " << card.x << "," << card.y << " " << card.w << "x" << card.h;
    EXPECT_FALSE(overlap(card, fishAt));
    EXPECT_FALSE(overlap(band, fishAt));
    EXPECT_FALSE(card.contains(catcherMiddle));
    EXPECT_FALSE(band.contains(catcherMiddle));
    // Away from the catcher: on the other side of the fish.
    EXPECT_EQ(card.center().x > fishAt.center().x, c.dx < 0);
    EXPECT_EQ(staging().side, c.dx < 0 ? 1 : -1);
    // The band darkens the card's side from the window's edge; the press of a finger anywhere
    // on the window stops at the panel.
    EXPECT_TRUE(inside(card, band));
    EXPECT_TRUE(c.dx < 0 ? band.x + band.w >= win.x + win.w - 0.5f : band.x <= win.x + 0.5f);
    EXPECT_TRUE(inside(win, uiRectOf(named("overBlocker"))));
}

std::vector<AsideCase> asideCases() {
    std::vector<AsideCase> out;
    const std::pair<fx::Catcher, float> catchers[] = {
        {fx::Catcher::BiggerFish, -2.5f}, {fx::Catcher::BiggerFish, 2.5f}, {fx::Catcher::Shark, -3},
        {fx::Catcher::Shark, 3},          {fx::Catcher::Whale, -6},        {fx::Catcher::Whale, 1.5f},
        {fx::Catcher::Diver, -0.7f},      {fx::Catcher::Diver, 0.7f}};
    // Each catcher on either side of the fish (the whale catches with its head, which leads), at
    // each window shape.
    for (auto [who, dx] : catchers)
        for (auto [w, h] : {std::pair{1280, 720}, std::pair{1560, 720}, std::pair{960, 720}})
            out.push_back({who, dx, w, h});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Catches, CardAsideTest, ::testing::ValuesIn(asideCases()),
                         // "Whale_Left_960x720": the catcher, its side of the fish and the window.
                         [](const ::testing::TestParamInfo<AsideCase>& info) {
                             const AsideCase& c = info.param;
                             return std::string(catcherName(c.catcher)) + (c.dx < 0 ? "_Left_" : "_Right_") +
                                    std::to_string(c.width) + "x" + std::to_string(c.height);
                         });

struct MarkCase {
    fx::Catcher catcher;
    float dx;     ///< the catcher's middle from the fish's, world units
    bool leaves;  ///< the catcher goes at the catch
};
std::ostream& operator<<(std::ostream& o, const MarkCase& c) { return o << catcherName(c.catcher); }

class CatchMarkTest : public StagingTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(CatchMarkTest, CatchersSpotIsMarkedUntilPlayResumes) {
    const MarkCase& c = GetParam();
    stageOf(c.catcher);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(sendCatcher(c.catcher, c.dx));
    const CatchRecord* r = CatchRecord::find();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->catcher, int(c.catcher));
    const Vec3 spot = r->spot;
    const PictureId picture = r->picture;
    EXPECT_NE(picture, 0u);
    // From the catch's own frame: the catch's own mark round the spot, not a danger's ring.
    ObjectRef ring = e().find("catchMark");
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring.transform().position(), spot);
    EXPECT_GT(ring.get<Sprite>()->size.x, r->look.x);
    EXPECT_GT(ring.get<Sprite>()->size.y, r->look.y);
    EXPECT_EQ(ring.get<Sprite>()->picture, pictureId("fx_catch_mark"));
    EXPECT_TRUE(staging().catchMarked);

    // A catcher that left is drawn where it was; one that stayed is left to show itself.
    frames(1);
    ObjectRef ghost = e().find("catchGhost");
    ASSERT_TRUE(ghost);
    EXPECT_EQ(ghost.get<Sprite>()->picture, picture);
    EXPECT_EQ(ghost.transform().position(), spot);
    EXPECT_EQ(ghost.get<Sprite>()->color.a > 0, c.leaves);

    // The marks stay through the interstitial and after it.
    throughCatchBeat();
    ASSERT_EQ(net().showing(), ads::Format::Interstitial);
    net().close();
    frames(30);
    EXPECT_TRUE(e().find("catchMark"));
    EXPECT_EQ(e().find("catchMark").transform().position(), spot);

    // The resume beat marks what is there now: a catcher that stayed, not the spot of one that left.
    continueWatched();
    if (HasFatalFailure()) return;
    EXPECT_FALSE(e().find("catchMark"));
    EXPECT_FALSE(e().find("catchGhost"));
    EXPECT_EQ(markedAt(spot), !c.leaves);
    throughResumeBeat();
    frames(1);
    EXPECT_EQ(e().timeScale(), 1);
    EXPECT_TRUE(allNamed("dangerMark").empty());
    EXPECT_FALSE(e().find("catchMark"));
    EXPECT_FALSE(staging().catchMarked);
}

INSTANTIATE_TEST_SUITE_P(Catchers, CatchMarkTest,
                         ::testing::Values(MarkCase{fx::Catcher::BiggerFish, 1.5f, true},
                                           MarkCase{fx::Catcher::Shark, 1.5f, false},
                                           MarkCase{fx::Catcher::Whale, -6, false},
                                           MarkCase{fx::Catcher::Diver, 0.7f, true}),
                         [](const ::testing::TestParamInfo<MarkCase>& info) {
                             return std::string(catcherName(info.param.catcher));
                         });

TEST_F(StagingTest, ResumeBeatMarksTheDangersNearTheFishAndCountsDown) {
    stageOf(fx::Catcher::BiggerFish);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(sendCatcher(fx::Catcher::BiggerFish, 0));  // it leaves at the catch
    toNextRefresh();
    // Creatures placed in the frozen sea: dangers near the fish, on the screen and just beyond
    // its right edge (two close together) and its top, one far beyond, and food near it.
    const Vec3 f = fish().transform().position();
    const Camera* cam = named("Main Camera").get<Camera>();
    const float halfHeight = cam->orthographicSize, halfWidth = halfHeight * 1280.f / 720.f;
    const Vec3 camAt = named("Main Camera").transform().position();
    auto place = [&](const char* name, Vec3 at) {
        ObjectRef o = e().instantiate(named(name));
        frames(1);  // it starts at its lane's start
        o.transform().localPosition = at;
        if (auto* k = o.get<enemyL4>()) k->xpos = at.x, k->ypos = at.y;
        if (auto* k = o.get<EnemyL>()) k->xpos = at.x, k->ypos = at.y;
        return at;
    };
    const Vec3 near = place("enemyL4", f + Vec3{6, 3, 0});
    const Vec3 edge = place("enemyL4", Vec3{camAt.x + halfWidth + 6, f.y, 0});  // 8 units long
    const Vec3 beside = place("enemyL4", edge + Vec3{3, 0.6f, 0});
    const Vec3 over = place("enemyL4", Vec3{f.x + 1, camAt.y + halfHeight + 3, 0});
    const Vec3 far = place("enemyL4", Vec3{camAt.x + halfWidth + halfHeight * 3, f.y, 0});
    const Vec3 food = place("EnemyL", f + Vec3{-5, -2, 0});
    frames(1);  // their cues read them
    ASSERT_EQ(DangerCue::shownOn(e().find("EnemyL")), DangerCue::Shows::Food);

    continueWatched();
    if (HasFatalFailure()) return;
    EXPECT_EQ(staging().dangersMarked, 4);
    EXPECT_TRUE(markedAt(near));
    EXPECT_TRUE(markedAt(edge));
    EXPECT_TRUE(markedAt(beside));
    EXPECT_TRUE(markedAt(over));
    EXPECT_FALSE(markedAt(far));
    EXPECT_FALSE(markedAt(food));
    // Those off the screen have badges on its edge on their side, level with them where that
    // leaves the bars and controls clear; one badge stands for two close together.
    std::vector<ObjectRef> badges = allNamed("dangerEdge");
    ASSERT_EQ(badges.size(), 2u);
    const Rect win = uiWindowRect();
    const Vec2 level = uiRectOf(badges[0]).center(), high = uiRectOf(badges[1]).center();
    EXPECT_GT(level.x, win.x + win.w - 120);
    EXPECT_LT(std::abs(level.y - onOverlay(f).y), 40.f);
    EXPECT_GT(high.x, win.x + win.w - 120);
    EXPECT_GT(high.y, level.y + 100);
    for (ObjectRef b : badges)
        for (const char* hud : {"fishCard", "scoreCard", stage_names::kPause, "joystickBG", "levelTrack"})
            EXPECT_FALSE(overlap(uiRectOf(b), uiRectOf(named(hud)))) << hud;

    // The count: 3, 2, 1 over the beat's thirds, beside the fish, covering neither the fish nor
    // the danger near it.
    ObjectRef count = named(stage_names::kResumeCount);
    EXPECT_TRUE(count.activeInHierarchy());
    EXPECT_EQ(count.get<Label>()->text, "3");
    const Rect countAt = uiRectOf(named("resumeBeat"));
    EXPECT_TRUE(inside(countAt, win));
    EXPECT_FALSE(overlap(countAt, fishOnOverlay()));
    EXPECT_FALSE(overlap(countAt, onOverlay(near, e().find("enemyL4").get<Sprite>()->size)));
    EXPECT_LT((countAt.center() - onOverlay(f)).length(), 400.f);
    const int third = framesOf(ads::AdNetwork::kResumeBeatSeconds) / 3;
    frames(third);
    EXPECT_EQ(count.get<Label>()->text, "2");
    // The card has stepped out of sight, its controls out of reach; Enter presses nothing.
    EXPECT_FALSE(named("overPanel").activeInHierarchy());
    EXPECT_TRUE(active("gocanvas"));
    EXPECT_FALSE(uiWithinReach(named(stage_names::kOverContinueAd)));
    const int shows = net().shows();
    e().input().queueKey(Key::Enter, true);
    e().input().queueKey(Key::Enter, false);
    frames(1);
    EXPECT_EQ(net().shows(), shows);
    frames(third - 1);
    EXPECT_EQ(count.get<Label>()->text, "1");
    EXPECT_EQ(staging().shownCount, 1);

    // Play resumes: the marks and the count go, and the card is the panel's again.
    throughResumeBeat();
    ASSERT_EQ(e().timeScale(), 1);
    frames(1);
    EXPECT_TRUE(allNamed("dangerMark").empty());
    EXPECT_TRUE(allNamed("dangerEdge").empty());
    EXPECT_EQ(staging().shownCount, 0);
    EXPECT_TRUE(named("overPanel").activeSelf());
    EXPECT_TRUE(named(stage_names::kOverContinueAd).get<Button>()->interactable);
    EXPECT_FALSE(named("resumeBeat").activeSelf());
}

TEST_F(StagingTest, ThePanelKeepsPressesFromTheRunBehindIt) {
    stageOf(fx::Catcher::BiggerFish);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(sendCatcher(fx::Catcher::BiggerFish, 2.5f));  // the card stands on the left
    toNextRefresh();
    ASSERT_EQ(staging().side, -1);
    // The pause control, top right, is in the clear sea beside the card.
    ObjectRef pause = named(stage_names::kPause);
    const Vec2 at = uiRectOf(pause).center();
    ASSERT_FALSE(uiRectOf(named("gocanvas")).contains(at));
    EXPECT_NE(uiHitTest(at), pause);
    e().input().queuePointer(PointerKind::Down, at);
    frames(1);
    e().input().queuePointer(PointerKind::Up, at);
    frames(1);
    EXPECT_FALSE(active("PauseObj"));
    EXPECT_EQ(e().timeScale(), 0);
    e().input().queueKey(Key::P, true);
    e().input().queueKey(Key::P, false);
    frames(1);
    EXPECT_FALSE(active("PauseObj"));
}

}  // namespace fb::test
