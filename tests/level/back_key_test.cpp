// The back key during a run: the run controller looks at it on refresh frames only (every 25th),
// and a press on any frame of the cycle waits for the next of them, so none is lost; the pause
// itself still comes on the refresh frame.
#include <gtest/gtest.h>

#include <string>

#include "level/game_controller.h"
#include "stage_test_util.h"

namespace fb::test {

namespace {

constexpr int kCycle = 25;

/// The press lands on frame `frame` (1 to 25) of a cycle; frame 25 is the refresh frame itself.
class BackKeyCycleTest : public StageTest, public ::testing::WithParamInterface<int> {};

TEST_P(BackKeyCycleTest, APressOnAnyFrameOfTheCyclePausesOnTheNextRefreshFrame) {
    const int frame = GetParam();
    chooseFish(1);
    load("Scene1");
    toNextRefresh();
    const std::uint64_t cycleStart = e().frameCount();
    frames(frame - 1);
    e().input().queueBack();
    frames(1);
    ASSERT_EQ(e().frameCount(), cycleStart + std::uint64_t(frame)) << "the press is delivered in this frame";
    // Not before the refresh frame: the run plays on up to it.
    while (e().frameCount() % kCycle != 0) {
        EXPECT_EQ(e().timeScale(), 1) << "frame " << e().frameCount();
        EXPECT_FALSE(active("PauseObj")) << "frame " << e().frameCount();
        frames(1);
    }
    EXPECT_EQ(e().frameCount(), cycleStart + kCycle);
    EXPECT_EQ(e().timeScale(), 0);
    EXPECT_TRUE(active("PauseObj"));
}

INSTANTIATE_TEST_SUITE_P(Frames, BackKeyCycleTest, ::testing::Range(1, kCycle + 1),
                         [](const ::testing::TestParamInfo<int>& i) {
                             std::string n = std::to_string(i.param);
                             return "Frame" + std::string(n.size() < 2 ? "0" : "") + n +
                                    (i.param == kCycle ? "TheRefreshFrame" : "OfTheCycle");
                         });

TEST_F(StageTest, TheControllersBIsABackPressThatWaitsToo) {
    chooseFish(1);
    load("Scene1");
    toNextRefresh();
    frames(6);
    e().input().queuePadAdded(3);
    e().input().queuePadButton(3, PadButton::B, true);
    e().input().queuePadButton(3, PadButton::B, false);
    frames(1);
    EXPECT_EQ(e().timeScale(), 1);
    toNextRefresh();
    EXPECT_EQ(e().timeScale(), 0);
    EXPECT_TRUE(active("PauseObj"));
}

TEST_F(StageTest, OnePressPausesOnceAndIsGoneAfterTheResume) {
    chooseFish(1);
    load("Scene1");
    toNextRefresh();
    frames(3);
    e().input().queueBack();
    toNextRefresh();
    ASSERT_EQ(e().timeScale(), 0);
    e().input().queueClick(named("resumeButton"));
    frames(1);
    ASSERT_EQ(e().timeScale(), 1);
    for (int i = 0; i < 3; ++i) toNextRefresh();
    EXPECT_EQ(e().timeScale(), 1) << "the press that paused is used up";
    EXPECT_FALSE(active("PauseObj"));
}

TEST_F(StageTest, ABackPressInTheMenuDoesNotPauseTheRunAfterIt) {
    chooseFish(1);
    load("Menu");
    frames(3);
    e().input().queueBack();
    frames(2);
    load("Scene1");
    for (int i = 0; i < 3; ++i) toNextRefresh();
    EXPECT_EQ(e().timeScale(), 1);
    EXPECT_FALSE(active("PauseObj"));
}

}  // namespace

}  // namespace fb::test
