// The window kept between starts, as plain functions without a display: what a settings file
// reads to (missing, damaged, partial, sizes beyond the limits), writing it and reading it back,
// where it lives, which kept place still shows on the displays there are, and what the window
// opens with when the command line gives a size.
#include "main/window_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "desktop/run_program.h"
#include "fixture/scoped_env.h"
#include "platform/sdl/window_place.h"
#include "platform/store/sqlite_store.h"

namespace fb {
namespace {

namespace fs = std::filesystem;
using desktop_test::readText;
using desktop_test::ScratchFolder;
using desktop_test::writeText;

// Builds the expected values for the tables below. Passing {} for x or y leaves that optional
// empty, which stands for a window with no kept place.
WindowSettings settings(int w, int h, std::optional<int> x, std::optional<int> y, bool full) {
    WindowSettings s;
    s.width = w;
    s.height = h;
    s.x = x;
    s.y = y;
    s.fullscreen = full;
    return s;
}

// What the reader falls back to: as the tests below expect it, 1280x720 with no place and not on
// the whole screen.
const WindowSettings kDefaults;

// Runs the parser alone on text from a table, with no file involved. Two kinds of trouble are told
// apart: a damaged text gives up everything it held, while a half-given pair or a size out of
// range loses just that part and the other values stand.
TEST(WindowSettings, WhatAFileReadsTo) {
    struct Case {
        const char* what;
        std::string text;
        WindowSettings expected;
        // Matched as a substring, so a case can pin the telling words without spelling out the
        // whole message.
        const char* problem;  ///< a part of the problem told, or "" for none
    };
    // For the size beyond the limits, 20000x500 falls back to 1280x720 but x=5, y=6 and
    // fullscreen=1 are kept. With a key given twice, even the valid height=500 is dropped. The
    // binary text passes its length because a plain literal would end at the first NUL:
    // "width=900\n" is 10 bytes and the three after it make 13.
    const Case cases[] = {
        {"empty", "", kDefaults, ""},
        {"all of it", "width=900\nheight=500\nx=40\ny=30\nfullscreen=1\n", settings(900, 500, 40, 30, true),
         ""},
        {"comments, blank lines, spaces and CRLF",
         "# kept\r\n\r\n  width = 1000 \r\nheight=600\r\nfullscreen=0", settings(1000, 600, {}, {}, false),
         ""},
        {"a place on a display left of the first", "x=-1500\ny=-20\n", settings(1280, 720, -1500, -20, false),
         ""},
        {"partial: only full screen", "fullscreen=1\n", settings(1280, 720, {}, {}, true), ""},
        {"partial: a width without a height", "width=900\nx=5\ny=6\n", settings(1280, 720, 5, 6, false),
         "a width without a height"},
        {"partial: an x without a y", "width=900\nheight=500\nx=5\n", settings(900, 500, {}, {}, false),
         "an x without a y"},
        {"size beyond the limits", "width=20000\nheight=500\nx=5\ny=6\nfullscreen=1\n",
         settings(1280, 720, 5, 6, true), "the size 20000x500 is outside 320x180 to 16384x16384"},
        {"size under the limits", "width=100\nheight=50\n", kDefaults, "the size 100x50 is outside"},
        {"a key of another version", "width=900\nheight=500\nmaximised=1\n",
         settings(900, 500, {}, {}, false), "line 3: the key 'maximised' means nothing to this version"},
        {"damaged: a line that isn't KEY=VALUE", "width=900\nheight=500\nwindow big please\n", kDefaults,
         "is damaged (line 3 is not KEY=VALUE)"},
        {"damaged: a value that isn't a number", "width=900px\nheight=500\n", kDefaults,
         "is damaged (line 1: '900px' is not a whole number)"},
        {"damaged: a number beyond int", "width=99999999999\nheight=500\n", kDefaults,
         "'99999999999' is not a whole number"},
        {"damaged: an empty value", "width=\nheight=500\n", kDefaults, "'' is not a whole number"},
        {"damaged: full screen neither 0 nor 1", "fullscreen=2\n", kDefaults, "fullscreen is 0 or 1, not 2"},
        {"damaged: a key twice", "width=900\nheight=500\nwidth=800\n", kDefaults,
         "line 3: width is given twice"},
        {"damaged: binary", std::string("width=900\n\0\x01\x02", 13), kDefaults, "it holds binary data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Filled beforehand so that a good text has to clear it: the parser must write an empty
        // problem, not merely leave the string alone.
        std::string problem = "left over";
        // The path serves to name the file in the message; the text parsed is the one from the
        // table.
        WindowSettings s = parseWindowSettings(c.text, "/p/window.conf", &problem);
        EXPECT_EQ(s.width, c.expected.width);
        EXPECT_EQ(s.height, c.expected.height);
        EXPECT_EQ(s.x, c.expected.x);
        EXPECT_EQ(s.y, c.expected.y);
        EXPECT_EQ(s.fullscreen, c.expected.fullscreen);
        if (*c.problem == '\0') {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
            // rfind with position 0 can match only at the start, so this asks that the message
            // begins with the file's path, whatever the problem was.
            EXPECT_EQ(problem.rfind("the window settings file /p/window.conf", 0), 0u) << problem;
            EXPECT_EQ(problem.find('\n'), std::string::npos) << "one line: " << problem;
        }
    }
}

// Covers what can stand at the path instead of a good file. A missing file is the normal first
// start and must say nothing; the others give the same defaults but have to tell why.
TEST(WindowSettings, AFileThatIsMissingOrCantBeReadGivesTheDefaults) {
    ScratchFolder scratch("window-read");
    const fs::path dir = scratch.path();
    fs::create_directories(dir / "a-folder");
    // One byte past the limit is the smallest size refused. The text is one long '#' comment,
    // which would parse without complaint, so the problem expected can come only from the size.
    writeText(dir / "too-big", std::string(kMaxWindowSettingsBytes + 1, '#'));
    // Holds no NUL byte, and is expected to fail as a line without KEY=VALUE, not with the message
    // for binary data.
    writeText(dir / "damaged", "\x89PNG garbage");
    // Opening a pipe for reading normally waits until someone opens it for writing, and nobody
    // does here. A reader that didn't look at the kind of file first could hang this test instead
    // of failing it.
    ASSERT_EQ(::mkfifo((dir / "a-pipe").c_str(), 0600), 0);
    struct Case {
        const char* name;
        const char* problem;
    };
    const Case cases[] = {
        {"missing", ""},
        {"a-folder", "can't be read (it is not a plain file)"},
        {"a-pipe", "can't be read (it is not a plain file)"},
        {"too-big", "more than a window's settings ever are"},
        {"damaged", "is damaged (line 1 is not KEY=VALUE)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        EXPECT_EQ(readWindowSettings((dir / c.name).string(), &problem), kDefaults);
        if (*c.problem == '\0')
            EXPECT_EQ(problem, "");
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

// Checks writer and reader against each other, so a change to the format in one of them alone
// fails here. The cases include a negative x and settings without a place, which must come back
// empty and not as 0.
TEST(WindowSettings, WhatIsWrittenReadsBackTheSame) {
    ScratchFolder scratch("window-write");
    // A folder not there yet is made, as on a first start.
    const fs::path file = scratch.path() / "data" / "fishbone" / "window.conf";
    // All of these go to the same file in turn: the first write makes the folders and the file,
    // the later ones replace what the case before left.
    const WindowSettings cases[] = {
        settings(900, 500, 40, 30, false),
        settings(1920, 1080, -1920, 0, true),
        settings(1280, 720, {}, {}, true),
        kDefaults,
    };
    for (const WindowSettings& s : cases) {
        std::string why;
        // Stops the test on failure, since reading back would then only show the settings of an
        // earlier case.
        ASSERT_TRUE(writeWindowSettings(file.string(), s, &why)) << why;
        std::string problem;
        EXPECT_EQ(readWindowSettings(file.string(), &problem), s) << formatWindowSettings(s);
        EXPECT_EQ(problem, "");
        // Nothing is left beside it.
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(file.parent_path())) names.push_back(e.path().filename());
        // Comparing the whole list, not just looking for window.conf, is what catches a temporary
        // file left in the folder.
        EXPECT_EQ(names, std::vector<std::string>{"window.conf"});
    }
}

// A window.conf that is a symbolic link stays one, and the file it points to gets the settings:
// through a relative link, a link to a link, and a link to a file not there yet.
TEST(WindowSettings, ASymbolicLinkIsWrittenThroughToItsTarget) {
    struct Case {
        const char* what;
        fs::path link;             // in the scratch folder
        // A leading "@/" stands for the scratch folder, whose path isn't known when the table is
        // written. Anything else goes into the link as it is, so relative links stay relative.
        std::vector<fs::path> to;  // what each link in the chain points to, as written in it
        fs::path file;             // the file written at the end of the chain
    };
    const Case cases[] = {
        {"an absolute link", "a/window.conf", {"@/kept/real.conf"}, "kept/real.conf"},
        {"a relative link", "b/window.conf", {"../kept/b.conf"}, "kept/b.conf"},
        {"a link to a link", "c/window.conf", {"second", "@/kept/c.conf"}, "kept/c.conf"},
        {"a link to a file not there yet", "d/window.conf", {"@/new/folder/d.conf"}, "new/folder/d.conf"},
    };
    for (const Case& c : cases) {
        ScratchFolder scratch("window-link");
        const fs::path& root = scratch.path();
        fs::create_directories(root / "kept");
        fs::path at = root / c.link;
        fs::create_directories(at.parent_path());
        // Builds the chain from its front: a link is made at the current place, then that place
        // moves to where the link points. For the link to a link, c/window.conf is made pointing
        // to "second", then c/second is made pointing to kept/c.conf.
        for (const fs::path& to : c.to) {
            const std::string written = to.string();
            // Both characters of "@/" are cut off. With the slash left on, the rest would be an
            // absolute path, and joining it would throw the scratch folder away.
            const fs::path target = written.rfind("@/", 0) == 0 ? root / written.substr(2) : to;
            fs::create_symlink(target, at);
            // A relative target counts from the folder holding the link, not from the working
            // folder, so the next place is worked out the same way: "../kept/b.conf" in b/ leads
            // to kept/b.conf.
            at = target.is_absolute() ? target : at.parent_path() / target;
        }
        const fs::path file = root / c.file;
        // Gives the target older settings, 700x400, that the write has to replace. Where the
        // folder isn't there, nothing is made and the link dangles, so the writer must create
        // new/folder itself.
        if (fs::exists(file.parent_path())) writeText(file, "width=700\nheight=400\n");
        std::string why;
        const WindowSettings s = settings(900, 500, 40, 30, false);
        ASSERT_TRUE(writeWindowSettings((root / c.link).string(), s, &why)) << c.what << ": " << why;
        EXPECT_TRUE(fs::is_symlink(root / c.link)) << c.what << ": the link was replaced";
        // symlink_status doesn't follow links, so this asks that the end of the chain is itself a
        // plain file and hasn't become another link.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << c.what;
        std::string problem;
        EXPECT_EQ(readWindowSettings(file.string(), &problem), s) << c.what;
        // Reads through the link as well, the way the settings are found at the next start.
        EXPECT_EQ(readWindowSettings((root / c.link).string(), &problem), s) << c.what;
        // Done inside the loop because the scratch folder goes away at the end of each round.
        // HasFailure looks at the whole test so far, so the folders of cases after a failed one
        // are kept too.
        if (HasFailure()) scratch.keep();
    }
}

TEST(WindowSettings, ALinkThatGoesRoundInALoopIsToldAndLeftAsItWas) {
    ScratchFolder scratch("window-link-loop");
    const fs::path a = scratch.path() / "window.conf", b = scratch.path() / "other.conf";
    // The target comes first and the link second. The first link points to a name that doesn't
    // exist yet, which is allowed; the second closes the ring.
    fs::create_symlink(b, a);
    fs::create_symlink(a, b);
    std::string why;
    EXPECT_FALSE(writeWindowSettings(a.string(), kDefaults, &why));
    EXPECT_NE(why.find("loop"), std::string::npos) << why;
    // is_symlink looks at the link itself without following it, so it gives an answer even for a
    // ring.
    EXPECT_TRUE(fs::is_symlink(a));
    EXPECT_TRUE(fs::is_symlink(b));
}

TEST(WindowSettings, AWriteThatFailsLeavesTheFileAsItWas) {
    ScratchFolder scratch("window-write-fails");
    // The file's place is a folder: the new text can't be renamed over it.
    const fs::path taken = scratch.path() / "window.conf";
    // The folder inside makes it possible to see afterwards that the one in the way was neither
    // emptied nor replaced.
    fs::create_directories(taken / "inside");
    std::string why;
    EXPECT_FALSE(writeWindowSettings(taken.string(), kDefaults, &why));
    EXPECT_NE(why.find("cannot keep the window's settings in " + taken.string()), std::string::npos) << why;
    EXPECT_TRUE(fs::is_directory(taken / "inside"));
    // This listing has to come before "plain" is written below, which would add a second entry to
    // the scratch folder.
    std::vector<fs::path> left(fs::directory_iterator(scratch.path()), fs::directory_iterator());
    EXPECT_EQ(left, std::vector<fs::path>{taken}) << "no temporary file stays";

    // Its folder can't be made (a file is in the way): told, and nothing is written.
    writeText(scratch.path() / "plain", "x");
    // The path treats a plain file as a folder, so creating the parent must fail; the file's one
    // byte is then checked to be untouched.
    EXPECT_FALSE(writeWindowSettings((scratch.path() / "plain" / "window.conf").string(), kDefaults, &why));
    EXPECT_EQ(readText(scratch.path() / "plain"), "x");
}

// Pins the order of choice: an absolute XDG_DATA_HOME first, then .local/share under HOME, then
// the working folder. A relative XDG_DATA_HOME is passed over.
TEST(WindowSettings, TheFileLivesBesideTheDefaultSave) {
    struct Case {
        std::optional<std::string> dataHome, home;
        const char* path;
    };
    const Case cases[] = {
        {"/data", "/home/p", "/data/fishbone/window.conf"},
        {std::nullopt, "/home/p", "/home/p/.local/share/fishbone/window.conf"},
        {"relative/ignored", "/home/p", "/home/p/.local/share/fishbone/window.conf"},
        {std::nullopt, std::nullopt, "./fishbone-window.conf"},
    };
    for (const Case& c : cases) {
        // Both variables must stay set until the end of the round, as the settings path and the
        // save's path are worked out from them in the checks below.
        test::ScopedEnv data("XDG_DATA_HOME", c.dataHome), home("HOME", c.home);
        EXPECT_EQ(windowSettingsPath(), c.path);
        // Ties the two paths together: moving the default save to another folder without moving
        // the settings fails here.
        EXPECT_EQ(fs::path(windowSettingsPath()).parent_path(),
                  fs::path(SqliteStore::defaultPath()).parent_path());
    }
}

TEST(WindowPlace, AKeptPlaceIsUsedOnlyWhereTheWindowStillShows) {
    const std::vector<ScreenRect> one = {{0, 0, 1920, 1080}};
    // The second display covers x from -1280 up to 0 and y from 200 up to 1224, so it starts lower
    // than the first.
    const std::vector<ScreenRect> two = {{0, 0, 1920, 1080}, {-1280, 200, 1280, 1024}};
    struct Case {
        const char* what;
        ScreenRect window;
        // A reference, so the lists above must outlive the table. The {} in the last case makes a
        // temporary list, which lives as long as the table because it is bound in brace
        // initialization of an aggregate.
        const std::vector<ScreenRect>& displays;
        bool shows;
    };
    // The edges of the rule: 64 points of the width must show, or the whole width of a narrower
    // window, and the top edge must be on a display with at least 32 rows below it. At x = 1856,
    // 1920 - 1856 = 64 points show and the place is used; at 1857 only 63 do and it isn't. A
    // window at y = 100 left of the first display fails because the second begins at y = 200.
    const Case cases[] = {
        {"in the middle", {300, 200, 900, 500}, one, true},
        {"at the top-left corner", {0, 0, 900, 500}, one, true},
        {"mostly off the right edge, 64 points on", {1920 - 64, 100, 900, 500}, one, true},
        {"off the right edge but 63 points", {1920 - 63, 100, 900, 500}, one, false},
        {"far off to the right", {50000, 100, 900, 500}, one, false},
        {"its top above the screen", {300, -10, 900, 500}, one, false},
        {"its top 32 rows above the bottom", {300, 1080 - 32, 900, 500}, one, true},
        {"its top 31 rows above the bottom", {300, 1080 - 31, 900, 500}, one, false},
        {"on a display left of the first", {-1000, 400, 900, 500}, two, true},
        {"where that display was unplugged", {-1000, 400, 900, 500}, one, false},
        {"left of the first, above the second", {-1000, 100, 900, 500}, two, false},
        {"a window narrower than 64 points, all on", {1900, 100, 20, 20}, one, true},
        {"no displays", {300, 200, 900, 500}, {}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(showsOnADisplay(c.window, c.displays), c.shows) << c.what;
}

TEST(WindowPlace, AKeptWindowIsFittedToTheUsableAreaOfItsDisplay) {
    // A 1920 × 1080 screen less a 40-point panel at its top, and a second one to its left.
    const std::vector<ScreenRect> one = {{0, 40, 1920, 1040}};
    const std::vector<ScreenRect> two = {{0, 40, 1920, 1040}, {-1280, 200, 1280, 1024}};
    struct Case {
        const char* what;
        ScreenRect window;
        // False for a window without a kept place: only its size is fitted, and x and y come back
        // as they were passed in, even where the usable area begins at y = 40.
        bool placed;
        const std::vector<ScreenRect>& usable;
        ScreenRect fitted;
    };
    // The size is cut down first and the place moved after. The 2400 wide window becomes 1920
    // wide, which fits only at x = 0, while its y = 100 stays. The one off the bottom keeps its
    // 500 rows, and as the usable area ends at 40 + 1040 = 1080, its top moves to 580.
    const Case cases[] = {
        {"one that fits stays as it is", {300, 200, 900, 500}, true, one, {300, 200, 900, 500}},
        {"larger both ways: the whole usable area", {100, 50, 3000, 2000}, true, one, {0, 40, 1920, 1040}},
        {"wider: as wide, moved left to show", {1500, 100, 2400, 500}, true, one, {0, 100, 1920, 500}},
        {"under the panel: moved down below it", {300, 0, 900, 500}, true, one, {300, 40, 900, 500}},
        {"off the bottom: moved up onto it", {300, 900, 900, 500}, true, one, {300, 580, 900, 500}},
        {"centred: only its size", {0, 0, 2560, 1440}, false, one, {0, 0, 1920, 1040}},
        {"on the second display: fitted to that one",
         {-1200, 300, 1600, 1200},
         true,
         two,
         {-1280, 200, 1280, 1024}},
        {"centred opens on the first", {0, 0, 1600, 1200}, false, two, {0, 0, 1600, 1040}},
        {"no displays: left as it is", {100, 50, 3000, 2000}, true, {}, {100, 50, 3000, 2000}},
    };
    for (const Case& c : cases) {
        const ScreenRect f = fitToUsableArea(c.window, c.placed, c.usable);
        EXPECT_EQ(f.x, c.fitted.x) << c.what;
        EXPECT_EQ(f.y, c.fitted.y) << c.what;
        EXPECT_EQ(f.width, c.fitted.width) << c.what;
        EXPECT_EQ(f.height, c.fitted.height) << c.what;
    }
}

TEST(WindowSettings, TheWindowOpensAsKeptButTheCommandLinesSizeWins) {
    // The size here differs from both the kept one and the defaults, so the checks below show
    // where a value came from.
    WindowOptions base;
    base.width = 800;
    base.height = 600;
    base.vsync = false;
    const WindowSettings kept = settings(900, 500, 40, 30, true);

    WindowOptions plain = windowToOpen(base, kept, false);
    EXPECT_EQ(plain.width, 900);
    EXPECT_EQ(plain.height, 500);
    EXPECT_EQ(plain.x, 40);
    EXPECT_EQ(plain.y, 30);
    EXPECT_TRUE(plain.fullscreen);
    EXPECT_FALSE(plain.vsync) << "the rest of the options stay";
    EXPECT_TRUE(plain.fitToDisplay) << "a kept size is fitted to the display it opens on";

    // Only the size and full screen change when a size was asked for; the kept place is still
    // used.
    WindowOptions sized = windowToOpen(base, kept, true);
    EXPECT_EQ(sized.width, 800);
    EXPECT_EQ(sized.height, 600);
    EXPECT_FALSE(sized.fullscreen) << "a size asked for is a window of that size";
    EXPECT_EQ(sized.x, 40);
    EXPECT_FALSE(sized.fitToDisplay) << "a size asked for opens as asked";

    // Without a size on the command line, the 800x600 in the base options gives way even to the
    // default settings.
    WindowOptions first = windowToOpen(base, kDefaults, false);
    EXPECT_EQ(first.width, 1280);
    EXPECT_EQ(first.height, 720);
    EXPECT_FALSE(first.x.has_value());
    EXPECT_FALSE(first.fullscreen);
}

// The way back from a window to settings, made when it closes. On the whole screen, the
// placement's size and place are those of the window to go back to.
TEST(WindowSettings, WhatIsKeptOfAWindow) {
    struct Case {
        const char* what;
        WindowPlacement placement;
        WindowSettings kept;
    };
    // A size too small is raised to the limits, 100x90 to 320x180, because the reader would refuse
    // it at the next start. A size of 0x0 means none is known and gives the defaults instead of
    // the smallest window.
    const Case cases[] = {
        {"a window", {900, 500, 40, 30, false}, settings(900, 500, 40, 30, false)},
        {"the whole screen, after a window", {900, 500, 40, 30, true}, settings(900, 500, 40, 30, true)},
        {"the whole screen from the start", {900, 500, {}, {}, true}, settings(900, 500, {}, {}, true)},
        {"shrunk below the limits", {100, 90, 0, 0, false}, settings(320, 180, 0, 0, false)},
        {"no size known", {0, 0, {}, {}, false}, kDefaults},
    };
    for (const Case& c : cases) EXPECT_EQ(settingsOf(c.placement), c.kept) << c.what;
}

}  // namespace
}  // namespace fb
