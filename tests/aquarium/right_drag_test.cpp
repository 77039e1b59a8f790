// The mouse's right button pans the aquarium as one finger does on the phone, and presses nothing.
#include <vector>

#include "aquarium_test_util.h"

namespace fb::test {

namespace {

class RightDragTest : public AquariumTest {
protected:
    /// A drag from `from` by `step` each frame for `steps` frames, then let go and 30 frames of
    /// coasting; the camera's place after every frame. With `right`, the right button's; else one
    /// finger's touch at the same screen points.
    std::vector<Vec3> pan(bool right, Vec2 from, Vec2 step, int steps) {
        restart(1);
        open();
        Input& in = e().input();
        std::vector<Vec3> at;
        auto event = [&](PointerKind kind, TouchPhase phase, Vec2 ui) {
            if (right)
                in.queueSecondary(kind, ui);
            else
                in.queueTouch(0, phase, in.uiToScreen(ui));
            frames(1);
            at.push_back(cameraAt());
        };
        event(PointerKind::Down, TouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i) event(PointerKind::Drag, TouchPhase::Moved, from + step * float(i));
        event(PointerKind::Up, TouchPhase::Ended, from + step * float(steps));
        for (int i = 0; i < 30; ++i) {
            frames(1);
            at.push_back(cameraAt());
        }
        return at;
    }
};

TEST_F(RightDragTest, PansFrameByFrameAsOneFingerDoes) {
    const struct {
        const char* what;
        Vec2 from, step;
    } cases[] = {{"to the right", {640, 300}, {30, 0}}, {"up and to the left", {700, 250}, {-20, 12}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Vec3> mouse = pan(true, c.from, c.step, 10);
        std::vector<Vec3> finger = pan(false, c.from, c.step, 10);
        ASSERT_EQ(mouse.size(), finger.size());
        for (std::size_t i = 0; i < mouse.size(); ++i)
            expectNear(mouse[i], finger[i], 1e-5f, "frame " + std::to_string(i));
        EXPECT_GT((mouse.back() - mouse.front()).length(), 1.f) << "the view moved";
    }
}

TEST_F(RightDragTest, ARightClickOnAControlPressesNothing) {
    open();
    Rect menuButton = uiRectOf(named("backButton"));
    Vec2 middle{menuButton.x + menuButton.w / 2, menuButton.y + menuButton.h / 2};
    e().input().queueSecondary(PointerKind::Down, middle);
    frames(1);
    e().input().queueSecondary(PointerKind::Up, middle);
    frames(90);  // the way out waits a second
    EXPECT_EQ(e().activeScene().name, "MySea");
    // The left button there does go back to the menu: the control is within reach.
    e().input().queuePointer(PointerKind::Down, middle);
    e().input().queuePointer(PointerKind::Up, middle);
    frames(90);  // the way out waits a second
    EXPECT_EQ(e().activeScene().name, "Menu");
}

}  // namespace

}  // namespace fb::test
