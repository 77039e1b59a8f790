// Routines in game time, and the UI: clicks, pointer areas, layout.
#include "engine_test_util.h"
#include "platform/ui/ui.h"

namespace fb::test {

struct Waiter : Component {
    int stage = 0;
    Routine run() {
        stage = 1;
        co_await waitSeconds(1.0);
        stage = 2;
        co_await waitSeconds(0.5);
        stage = 3;
    }
};

TEST_F(EngineTest, RoutineWaitsInScaledGameTime) {
    Waiter* w = nullptr;
    ObjectRef o;
    loadScene("A", [&](Engine& e) {
        o = e.createObject("w");
        w = &e.add<Waiter>(o);
    });
    e().startRoutine(o, w->run());
    EXPECT_EQ(w->stage, 1);  // runs at once up to its first wait
    frames(59);
    EXPECT_EQ(w->stage, 1);
    frames(1);
    EXPECT_EQ(w->stage, 2);  // 60 frames of 1/60 s
    e().setTimeScale(0);
    frames(300);
    EXPECT_EQ(w->stage, 2);  // frozen time: the wait stands still
    e().setTimeScale(1);
    frames(30);
    EXPECT_EQ(w->stage, 3);
}

TEST_F(EngineTest, RoutineStopsWhenItsObjectGoesInactiveOrIsRemoved) {
    Waiter *a = nullptr, *b = nullptr;
    ObjectRef oa, ob;
    loadScene("A", [&](Engine& e) {
        oa = e.createObject("a");
        a = &e.add<Waiter>(oa);
        ob = e.createObject("b");
        b = &e.add<Waiter>(ob);
    });
    e().startRoutine(oa, a->run());
    e().startRoutine(ob, b->run());
    oa.setActive(false);
    e().remove(ob);
    frames(70);
    oa.setActive(true);
    frames(70);
    EXPECT_EQ(a->stage, 1);  // stopped for good, not resumed on reactivation
}

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        loadScene("Ui", [this](Engine& e) {
            ObjectRef canvas = e.createObject("canvas");
            e.add<UiCanvas>(canvas);
            button = e.createObject("ok", canvas);
            UiRect& r = e.add<UiRect>(button);
            r.anchoredPosition = {0, 0};
            r.size = {200, 100};  // centred: x 540..740, y 310..410
            e.add<Button>(button).bind([this] { ++clicks; });
            pad = e.createObject("pad", canvas);
            UiRect& pr = e.add<UiRect>(pad);
            pr.anchorMin = {0, 0};
            pr.anchorMax = {0.25f, 1};
            pr.size = {0, 0};
            PointerArea& a = e.add<PointerArea>(pad);
            a.onDown = [this](Vec2 p) { events.push_back("down " + std::to_string(int(p.x))); };
            a.onDrag = [this](Vec2 p) { events.push_back("drag " + std::to_string(int(p.x))); };
            a.onUp = [this](Vec2 p) { events.push_back("up " + std::to_string(int(p.x))); };
            cover = e.createObject("cover", canvas);  // later sibling: on top
            UiRect& cr = e.add<UiRect>(cover);
            cr.anchoredPosition = {60, 0};  // x 650..750
            cr.size = {100, 100};
            e.add<UiImage>(cover);
        });
    }
    void pointer(PointerKind k, float x, float y) { e().input().queuePointer(k, {x, y}); }
    ObjectRef button, pad, cover;
    int clicks = 0;
    std::vector<std::string> events;
};

TEST_F(UiTest, LayoutFollowsAnchorsPivotAndParent) {
    Rect r = uiRectOf(button);
    EXPECT_FLOAT_EQ(r.x, 540);
    EXPECT_FLOAT_EQ(r.y, 310);
    EXPECT_FLOAT_EQ(r.w, 200);
    Rect p = uiRectOf(pad);
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.w, 320);
    EXPECT_FLOAT_EQ(p.h, 720);
}

TEST_F(UiTest, ButtonClicksOnReleaseOverItselfOnly) {
    pointer(PointerKind::Down, 600, 350);
    frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button.get<Button>()->pressed);
    pointer(PointerKind::Up, 610, 360);
    frames(1);
    EXPECT_EQ(clicks, 1);
    // Pressed on it, released elsewhere: no click.
    pointer(PointerKind::Down, 600, 350);
    pointer(PointerKind::Up, 100, 100);
    frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ButtonIgnoresPressesWhileNotInteractableOrInactive) {
    button.get<Button>()->interactable = false;
    pointer(PointerKind::Down, 600, 350);
    pointer(PointerKind::Up, 600, 350);
    frames(1);
    e().input().queueClick(button);
    frames(1);
    EXPECT_EQ(clicks, 0);
    button.get<Button>()->interactable = true;
    button.setActive(false);
    e().input().queueClick(button);
    pointer(PointerKind::Down, 600, 350);
    pointer(PointerKind::Up, 600, 350);
    frames(1);
    EXPECT_EQ(clicks, 0);
    button.setActive(true);
    e().input().queueClick(button);
    frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, PointerAreaGetsDownDragUpWithPositions) {
    pointer(PointerKind::Down, 100, 300);
    pointer(PointerKind::Drag, 150, 300);
    frames(1);
    pointer(PointerKind::Drag, 900, 300);  // drags keep going to the pressed area
    pointer(PointerKind::Up, 900, 300);
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"down 100", "drag 150", "drag 900", "up 900"}));
    // Touch list follows the same finger, in pixels (headless screen is 1280 × 720).
    ASSERT_EQ(e().input().touches().size(), 1u);
    EXPECT_EQ(e().input().touches()[0].phase, TouchPhase::Ended);
    frames(1);
    EXPECT_TRUE(e().input().touches().empty());
}

// The pointer position the game reads is the primary pointer's, kept by the input itself as
// it hands out each event: a receiver reads where that pointer is at its own event, and a
// second finger leaves it where the first one is.
TEST_F(UiTest, ThePointerPositionIsThePrimaryPointersAsOfEachEvent) {
    std::vector<float> seen;
    PointerArea& a = *pad.get<PointerArea>();
    a.onDown = [&](Vec2) { seen.push_back(e().input().pointerPosition().x); };
    a.onDrag = [&](Vec2) { seen.push_back(e().input().pointerPosition().x); };
    a.onUp = [&](Vec2) { seen.push_back(e().input().pointerPosition().x); };
    pointer(PointerKind::Down, 100, 300);
    pointer(PointerKind::Drag, 150, 300);
    pointer(PointerKind::Drag, 170, 300);
    frames(1);
    EXPECT_EQ(seen, (std::vector<float>{100, 150, 170}));
    e().input().queuePointer(PointerKind::Down, {260, 400}, 1);  // a second finger on the pad
    frames(1);
    EXPECT_EQ(seen.back(), 170) << "a second finger is not the primary pointer";
    EXPECT_EQ(e().input().pointerPosition(), (Vec2{170, 300}));
    pointer(PointerKind::Up, 180, 300);
    frames(1);
    EXPECT_EQ(e().input().pointerPosition(), (Vec2{180, 300}));
}

TEST_F(UiTest, TopmostElementCatchesThePointer) {
    // "cover" sits over the button's right half and catches presses there.
    pointer(PointerKind::Down, 700, 350);
    pointer(PointerKind::Up, 700, 350);
    frames(1);
    EXPECT_EQ(clicks, 0);
    cover.get<UiImage>()->catchesPointer = false;
    pointer(PointerKind::Down, 700, 350);
    pointer(PointerKind::Up, 700, 350);
    frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, BackKeyIsDownOnExactlyOneFrame) {
    e().input().queueBack();
    EXPECT_FALSE(e().input().backDown());
    frames(1);
    EXPECT_TRUE(e().input().backDown());
    frames(1);
    EXPECT_FALSE(e().input().backDown());
}

}  // namespace fb::test
