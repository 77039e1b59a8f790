// What the player must be told first: a notice over the menu until OK is pressed, and the
// line breaking that fits its sentence into the panel.
#include "scenes/ui_builder.h"
#include "stage_test_util.h"

namespace fb::test {

class NoticeTest : public StageTest {
protected:
    bool exists(const std::string& name) {
        for (ObjectRef r : e().objects())
            if (r.name() == name) return true;
        return false;
    }
    void tap(const std::string& name) { e().input().queueClick(named(name)); }
};

TEST_F(NoticeTest, ShowsOverTheMenuUntilOk) {
    store().setInt(keys::firstlg, 1);
    e().notifyPlayer(
        "The saved progress at /home/player/.local/share/fishbone/progress.db could not be read.");
    load("Menu");
    frames(1);
    ASSERT_TRUE(active("saveNotice"));
    const std::string text = named("saveNoticeText").get<Label>()->text;
    EXPECT_EQ(text,
              "The saved progress at\n/home/player/.local/share/fishbone/progress.db could not\nbe read.");
    EXPECT_TRUE(active("button_set")) << "the menu is there underneath";
    EXPECT_EQ(named("saveNotice").get<UiCanvas>()->sortOrder, 20) << "over the menu and its tutorial";
    tap("saveNoticeOk");
    frames(1);
    EXPECT_FALSE(active("saveNotice"));
    // Told once: the next visit to the menu has nothing to say.
    load("Menu");
    frames(1);
    EXPECT_FALSE(exists("saveNotice"));
}

TEST_F(NoticeTest, NothingToSayBuildsNothing) {
    load("Menu");
    frames(1);
    EXPECT_FALSE(exists("saveNotice"));
}

struct WrapCase {
    const char* text;
    std::size_t width;
    const char* lines;
};

TEST(WrapTest, BreaksAtSpacesAndInsideOverlongWords) {
    const WrapCase cases[] = {
        {"", 10, ""},
        {"short", 10, "short"},
        {"exactly ten", 11, "exactly ten"},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"  spaces   between ", 20, "spaces between"},
        {"/a/long/path/name here", 8, "/a/long/\npath/\nname\nhere"},
        {"abcdefghijkl", 5, "abcde\nfghij\nkl"},
        {"/abcdefgh", 4, "/abc\ndefg\nh"},
    };
    for (const WrapCase& c : cases)
        EXPECT_EQ(ui::wrap(c.text, c.width), c.lines) << c.text << " / " << c.width;
}

}  // namespace fb::test
