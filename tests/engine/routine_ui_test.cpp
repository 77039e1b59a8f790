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

// A small control takes a fingertip: presses near it reach it, within its touch size about its
// middle; a control drawn over that ring still takes the presses on itself.
TEST_F(UiTest, ATouchSizeReachesPastTheControlsPicture) {
    button.get<Button>()->touchSize = {260, 160};  // x 510..770, y 280..440 about (640, 360)
    struct Press {
        Vec2 at;
        bool reaches;
    } presses[] = {
        {{520, 300}, true},   // left of and below its picture, inside the touch area
        {{505, 360}, false},  // just beyond the touch area's left edge
        {{640, 435}, true},   // above its picture
        {{640, 445}, false},  // above the touch area
        {{700, 360}, false},  // on the picture, but the later element "cover" takes it
    };
    int expected = 0;
    for (const Press& p : presses) {
        SCOPED_TRACE(std::to_string(int(p.at.x)) + "," + std::to_string(int(p.at.y)));
        pointer(PointerKind::Down, p.at.x, p.at.y);
        pointer(PointerKind::Up, p.at.x, p.at.y);
        frames(1);
        expected += p.reaches;
        EXPECT_EQ(clicks, expected);
    }
    Rect t = uiTouchRectOf(button);
    EXPECT_FLOAT_EQ(t.x, 510);
    EXPECT_FLOAT_EQ(t.w, 260);
    EXPECT_FLOAT_EQ(t.y, 280);
    // A touch size smaller than the picture changes nothing.
    button.get<Button>()->touchSize = {50, 50};
    EXPECT_FLOAT_EQ(uiTouchRectOf(button).w, 200);
}

// A canvas that fills the window reaches the window's own edges, however its shape differs from
// the 1280 x 720 overlay; an ordinary canvas stays the overlay, centred.
TEST_F(UiTest, AWindowCanvasReachesTheWindowsEdges) {
    ObjectRef strip;
    ObjectRef root = e().createObject("windowCanvas");
    e().add<UiCanvas>(root).fillsWindow = true;
    strip = e().createObject("strip", root);
    UiRect& r = e().add<UiRect>(strip);
    r.anchorMin = r.anchorMax = {0.5f, 0};
    r.pivot = {0.5f, 0};
    r.size = {320, 50};
    struct Shape {
        Vec2 pixels;
        Rect window;  // UI units
    } shapes[] = {
        {{1280, 720}, {0, 0, 1280, 720}},
        {{960, 720}, {0, -120, 1280, 960}},   // 4:3: taller than the overlay
        {{1560, 720}, {-140, 0, 1560, 720}},  // 19.5:9: wider
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(std::to_string(int(s.pixels.x)));
        e().input().setScreenSize(s.pixels);
        Rect w = uiRectOf(root);
        EXPECT_NEAR(w.x, s.window.x, 0.01f);
        EXPECT_NEAR(w.y, s.window.y, 0.01f);
        EXPECT_NEAR(w.w, s.window.w, 0.01f);
        EXPECT_NEAR(w.h, s.window.h, 0.01f);
        Rect b = uiRectOf(strip);
        EXPECT_NEAR(b.y, s.window.y, 0.01f) << "the strip sits on the window's bottom edge";
        EXPECT_NEAR(b.x + b.w / 2, 640, 0.01f);
        EXPECT_FLOAT_EQ(uiRectOf(button).y, 310) << "the overlay's own elements don't move";
    }
}
}  // namespace fb::test
