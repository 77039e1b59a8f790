// The back key as a press kept until it is taken: a reader that looks only now and then gets every
// press once, while backDown still says only the frame the key went down in.
#include "engine_test_util.h"

namespace fb::test {

namespace {

class BackPressTest : public EngineTest {
protected:
    void SetUp() override {
        e().registerScene("B", 8, [](Engine& e) { e.createObject("b"); });
        loadScene("A", [](Engine& e) { e.createObject("a"); });
    }
    Input& in() { return e().input(); }
};

TEST_F(BackPressTest, APressWaitsUntilItIsTakenAndIsTakenOnce) {
    in().queueBack();
    EXPECT_FALSE(in().takeBack()) << "not before the frame it is delivered in";
    frames(1);
    EXPECT_TRUE(in().backDown());
    frames(20);
    EXPECT_FALSE(in().backDown()) << "down in one frame only";
    EXPECT_TRUE(in().takeBack()) << "twenty frames later, still there";
    EXPECT_FALSE(in().takeBack()) << "and taken once";
    frames(1);
    EXPECT_FALSE(in().takeBack());
}

TEST_F(BackPressTest, PressesWaitingTogetherAreOne) {
    in().queueBack();
    frames(1);
    in().queueBack();
    frames(3);
    EXPECT_TRUE(in().takeBack());
    EXPECT_FALSE(in().takeBack());
}

TEST_F(BackPressTest, TheControllersBWaitsLikeTheKey) {
    in().queuePadAdded(5);
    in().queuePadButton(5, PadButton::B, true);
    frames(1);
    in().queuePadButton(5, PadButton::B, false);
    frames(5);
    EXPECT_TRUE(in().takeBack());
    EXPECT_FALSE(in().takeBack());
    in().queuePadButton(5, PadButton::A, true);  // another button is no back press
    frames(1);
    EXPECT_FALSE(in().takeBack());
}

TEST_F(BackPressTest, ASceneLoadForgetsAPressNobodyTook) {
    in().queueBack();
    frames(1);
    e().loadScene("B");
    frames(1);
    EXPECT_EQ(e().activeScene().name, "B");
    EXPECT_FALSE(in().takeBack());
    in().queueBack();  // a press in the new scene is its own
    frames(1);
    EXPECT_TRUE(in().takeBack());
}

}  // namespace

}  // namespace fb::test
