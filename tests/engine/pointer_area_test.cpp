// Pointer areas under more than one pointer: each pointer's drags and lift go to the area it
// pressed, and an area held by one pointer at a time hears no other pointer while it is held.
#include <string>
#include <vector>

#include "engine_test_util.h"
#include "platform/ui/ui.h"

namespace fb::test {

namespace {

// Builds a scene with one PointerArea whose callbacks append the event's kind and whole x to a
// single list, heard. A test queues events by pointer id, runs a frame so that the input hands
// them out, and compares the list with the order it expects. Each test runs with onePointer off
// and on; only the first expects a different list for each.
class PointerAreaTest : public EngineTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        loadScene("Areas", [this](Engine& e) {
            ObjectRef canvas = e.createObject("canvas");
            e.add<UiCanvas>(canvas);
            ObjectRef pad = e.createObject("pad", canvas);
            UiRect& r = e.add<UiRect>(pad);
            r.anchorMin = {0, 0};
            r.anchorMax = {0.5f, 1};  // the left half: x 0..640
            r.size = {0, 0};
            PointerArea& a = e.add<PointerArea>(pad);
            a.onePointer = GetParam();
            // The callbacks are given a position but no pointer id, so the tests use different x
            // values to tell which pointer was heard.
            a.onDown = [this](Vec2 p) { heard.push_back("down " + std::to_string(int(p.x))); };
            a.onDrag = [this](Vec2 p) { heard.push_back("drag " + std::to_string(int(p.x))); };
            a.onUp = [this](Vec2 p) { heard.push_back("up " + std::to_string(int(p.x))); };
        });
    }
    // The height is fixed at 300, inside the full-height pad, so x alone decides whether a press
    // lands on it: below 640 it does.
    void pointer(int id, PointerKind kind, float x) { e().input().queuePointer(kind, {x, 300}, id); }
    std::vector<std::string> heard;
};

TEST_P(PointerAreaTest, ASecondPointerOnTheAreaIsHeardUnlessTheAreaTakesOnePointer) {
    pointer(0, PointerKind::Down, 100);
    frames(1);
    pointer(1, PointerKind::Down, 200);
    pointer(1, PointerKind::Drag, 250);
    frames(1);
    // Pointer 0 still holds its own press, so this drag is heard in both modes, and in queue
    // order: before "up 260" when both pointers are heard.
    pointer(0, PointerKind::Drag, 120);
    pointer(1, PointerKind::Up, 260);
    frames(1);
    pointer(0, PointerKind::Up, 130);
    frames(1);
    if (GetParam())
        EXPECT_EQ(heard, (std::vector<std::string>{"down 100", "drag 120", "up 130"}));
    else
        EXPECT_EQ(heard, (std::vector<std::string>{"down 100", "down 200", "drag 250", "drag 120", "up 260",
                                                   "up 130"}));
}

TEST_P(PointerAreaTest, APointerOffTheAreaIsNeverHeard) {
    pointer(1, PointerKind::Down, 1000);  // the right half: nothing there
    frames(1);
    pointer(0, PointerKind::Down, 100);
    pointer(1, PointerKind::Drag, 400);  // dragged over the area: still not its press
    frames(1);
    // It lifts at x 400, over the pad, yet no "up 400" is expected, because its press was at 1000.
    pointer(1, PointerKind::Up, 400);
    pointer(0, PointerKind::Up, 110);
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"down 100", "up 110"}));
}

TEST_P(PointerAreaTest, OnceTheHolderLiftsAnotherPointerTakesTheArea) {
    pointer(0, PointerKind::Down, 100);
    pointer(1, PointerKind::Down, 200);
    frames(1);
    pointer(0, PointerKind::Up, 100);
    pointer(1, PointerKind::Up, 200);
    frames(1);
    pointer(1, PointerKind::Down, 300);
    pointer(1, PointerKind::Drag, 320);
    frames(1);
    // Only the last two entries are compared, since the earlier ones depend on the mode: pointer
    // 1's press and lift at 200 are heard only when onePointer is off.
    std::vector<std::string> tail(heard.end() - 2, heard.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"down 300", "drag 320"}));
}

INSTANTIATE_TEST_SUITE_P(Areas, PointerAreaTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "HeldByOnePointer" : "HeardByEveryPointer");
                         });

}  // namespace

}  // namespace fb::test
