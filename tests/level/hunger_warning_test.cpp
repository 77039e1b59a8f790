// The hunger warning's plate: a dark backdrop drawn under the words, shown and hidden with them
// by the run's own switch. (The layout check looks at how the words read on it.)
#include "stage_test_util.h"

namespace fb::test {

class HungerWarningTest : public StageTest {
protected:
    void SetUp() override {
        chooseFish(1);
        load("Scene1");
        frames(3);
    }
    ObjectRef words() { return named("hungry"); }
};

TEST_F(HungerWarningTest, ThePlateComesAndGoesWithTheWords) {
    gc().htimer = 0.9f;
    toNextRefresh();
    ASSERT_TRUE(words().activeInHierarchy());
    // The plate is on the words' own object: drawn first, under the text, over the words' box.
    const UiImage* plate = words().get<UiImage>();
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->picture, pictureId("panel_dark"));
    EXPECT_GE(plate->color.a, 0.9f);
    EXPECT_EQ(words().get<Label>()->text, "HUNGRY!  EAT SOMETHING!");

    // Fed again: the run switches the words off, and the plate goes with them.
    gc().htimer = 0.5f;
    toNextRefresh();
    EXPECT_FALSE(words().activeInHierarchy());
    EXPECT_FALSE(words().activeSelf());
}

}  // namespace fb::test
