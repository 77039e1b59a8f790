// The whole game started on a save it can't read, or on one holding values it never writes:
// it starts, says what is wrong, keeps the damaged file as it was, and plays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fixture/case_name.h"
#include "platform/app/headless.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"
#include "progress/save_check.h"
#include "scenes/game.h"
#include "test_files.h"

namespace fb {
namespace {

/// The error lines on the engine's diagnostic output so far (none belong in the game's log).
std::vector<std::string> errorLines(Engine& engine) {
    for (const LogLine& l : engine.log().lines()) EXPECT_FALSE(l.error) << "in the game's log: " << l.text;
    std::vector<std::string> lines;
    for (const LogLine& l : engine.diagnostics().lines())
        if (l.error) lines.push_back(l.text);
    return lines;
}

/// Plays a little of the menu and of stage 1, the way a player starting the game would.
void playMenuThenStage(HeadlessGame& game) {
    ASSERT_TRUE(game.engine().loadSceneNow("Menu"));
    game.frames(120);
    ASSERT_TRUE(game.engine().loadSceneNow("Scene1"));
    game.frames(300);
    EXPECT_EQ(game.engine().activeScene().name, "Scene1");
}

/// A genuine save of a player well into the game, spanning several database pages.
void writeGenuineSave(const std::string& path) {
    std::string warning;
    auto store = SqliteStore::open(path, &warning);
    store->setInt(keys::scoretp, 4321);
    store->setInt(keys::firstlg, 1);
    for (int i = 0; i < 400; ++i) store->setInt("scrap." + std::to_string(i), i);
}

struct Damage {
    const char* name;
    std::function<void(const std::string& path)> make;
};

class DamagedFileTest : public testing::TestWithParam<Damage> {};

TEST_P(DamagedFileTest, TheGameStartsOnANewSaveAndKeepsTheOldFileAsItWas) {
    test::ScratchDir dir;
    const std::string path = dir.file("progress.db");
    GetParam().make(path);
    const std::string original = test::readFile(path);

    std::string warning;
    HeadlessOptions options;
    options.storePath = path;
    {
        HeadlessGame game(options, registerGame, &warning);
        // The player is told, on the diagnostic output, what happened and where the old file went.
        ASSERT_NE(warning, "");
        EXPECT_NE(warning.find("new save"), std::string::npos) << warning;
        std::vector<std::string> errors = errorLines(game.engine());
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.front(), warning);
        // And on the menu's screen, over everything, until OK.
        ASSERT_TRUE(game.engine().loadSceneNow("Menu"));
        game.frames(1);
        ObjectRef notice = game.engine().find("saveNotice"), text = game.engine().find("saveNoticeText");
        ASSERT_TRUE(notice && text);
        EXPECT_TRUE(notice.activeInHierarchy());
        std::string shown = text.get<Label>()->text;
        std::erase(shown, '\n');
        EXPECT_NE(shown.find(".damaged-"), std::string::npos) << shown;
        game.engine().input().queueClick(game.engine().find("saveNoticeOk"));
        game.frames(1);
        EXPECT_FALSE(notice.activeInHierarchy());
        playMenuThenStage(game);
        EXPECT_EQ(game.engine().store().getInt(keys::scoretp), 0) << "the new save starts empty";
    }
    std::vector<std::string> aside;
    for (const std::string& name : dir.list())
        if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            aside.push_back(name);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(warning.find(aside[0]), std::string::npos) << warning;
    EXPECT_EQ(test::readFile(dir.file(aside[0])), original) << "the damaged file was altered";

    // The new save is a good one: the next start opens it without a word.
    std::string again = "unset";
    HeadlessGame next(options, registerGame, &again);
    EXPECT_EQ(again, "");
    ASSERT_TRUE(next.engine().loadSceneNow("Menu"));
    EXPECT_FALSE(next.engine().find("saveNotice")) << "a good save raises no notice";
    EXPECT_EQ(next.engine().store().getInt(keys::booster(1)), 24) << "the menu's first visit was saved";
    EXPECT_EQ(test::readFile(dir.file(aside[0])), original);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedFileTest,
    testing::Values(Damage{"Truncated",
                           [](const std::string& path) {
                               writeGenuineSave(path);
                               std::string bytes = test::readFile(path);
                               test::writeFile(path, bytes.substr(0, bytes.size() / 2 + 100));
                           }},
                    Damage{"Garbage",
                           [](const std::string& path) {
                               std::string bytes(9000, '\0');
                               for (std::size_t i = 0; i < bytes.size(); ++i)
                                   bytes[i] = char((i * 2654435761u) >> 13);
                               test::writeFile(path, bytes);
                           }},
                    Damage{"WrongSchema",
                           [](const std::string& path) {
                               test::RawDb db(path);
                               db.exec(
                                   "CREATE TABLE progress (name TEXT, amount REAL, note TEXT);"
                                   "INSERT INTO progress VALUES ('scoretp', 1.5, 'x');");
                           }},
                    Damage{"Empty",
                           [](const std::string& path) { test::writeFile(path, std::string(37, 'x')); }}),
    [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

// The save deleted while its log still held the last frames of a game that was killed: the game
// starts on a new, empty save, and the menu tells the player where the log was kept.
TEST(DeletedSaveTest, TheMenuSaysWhereTheLogLeftBesideItWasKept) {
    test::ScratchDir dir;
    const std::string path = dir.file("progress.db");
    writeGenuineSave(path);
    {
        test::RawDb db(path);
        db.exec("UPDATE progress SET value = 5000 WHERE key = 'scoretp'");
        db.keepLogOnClose();
    }
    const std::string log = test::readFile(path + "-wal");
    ASSERT_GT(log.size(), 0u);
    ASSERT_EQ(::unlink(path.c_str()), 0);

    std::string warning;
    HeadlessOptions options;
    options.storePath = path;
    HeadlessGame game(options, registerGame, &warning);
    const std::size_t at = warning.find(path + ".damaged-");
    ASSERT_NE(at, std::string::npos) << warning;
    const std::string kept = warning.substr(at, warning.find_first_of(" ,", at) - at);
    ASSERT_EQ(kept.substr(kept.size() - 4), "-wal") << warning;
    EXPECT_EQ(test::readFile(kept), log) << "the log was not kept as it was";
    std::vector<std::string> errors = errorLines(game.engine());
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), warning);

    ASSERT_TRUE(game.engine().loadSceneNow("Menu"));
    game.frames(1);
    ObjectRef notice = game.engine().find("saveNotice"), text = game.engine().find("saveNoticeText");
    ASSERT_TRUE(notice && text);
    EXPECT_TRUE(notice.activeInHierarchy());
    // A long name is cut over lines: the words are read without their breaks and spaces.
    std::string shown = text.get<Label>()->text;
    std::erase(shown, '\n');
    std::erase(shown, ' ');
    EXPECT_NE(shown.find(kept.substr(dir.path().size() + 1)), std::string::npos) << shown;
    EXPECT_EQ(game.engine().store().getInt(keys::scoretp), 0) << "the new save starts empty";
}

struct OddValue {
    const char* key;
    int value;
    const char* says;  ///< what the diagnostic line must hold
};

class OddValueTest : public testing::TestWithParam<OddValue> {};

TEST_P(OddValueTest, IsNamedOnTheDiagnosticOutputAndTheGameStillPlays) {
    const OddValue odd = GetParam();
    test::ScratchDir dir;
    const std::string path = dir.file("progress.db");
    {
        std::string warning;
        auto store = SqliteStore::open(path, &warning);
        store->setInt(keys::firstlg, 1);  // a player who has been to the menu before
        for (int fish = 1; fish <= keys::kFishCount; ++fish) {
            store->setInt(keys::booster(fish), 24);
            store->setInt(keys::health(fish), 60);
        }
        store->setInt(odd.key, odd.value);
    }
    HeadlessOptions options;
    options.storePath = path;
    std::string warning;
    HeadlessGame game(options, registerGame, &warning);
    EXPECT_EQ(warning, "") << "a readable file is not moved aside";
    std::vector<std::string> errors = errorLines(game.engine());
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
    const std::string expected = std::string("save: \"") + odd.key + "\" holds " + std::to_string(odd.value);
    EXPECT_EQ(errors[0].rfind(expected, 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(odd.says), std::string::npos) << errors[0];
    playMenuThenStage(game);
    EXPECT_EQ(dir.list().front(), "progress.db");
    for (const std::string& name : dir.list()) EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Values, OddValueTest,
    testing::Values(OddValue{"scoretp", -50, "can't be negative"},
                    OddValue{"kilciktp", INT32_MIN, "can't be negative"},
                    OddValue{"highscore2", -1, "score can't be negative"},
                    OddValue{"pint", 99, "the menu chooses fish 12"},
                    OddValue{"pint", -4, "the menu chooses fish 1"}, OddValue{"eprefs", 0, "counts as 24"},
                    OddValue{"eprefs9", 25, "counts as 24"}, OddValue{"hprefs12", 0, "counts as 60"},
                    OddValue{"hprefs3", -60, "counts as 60"}, OddValue{"p7i", 2, "yes/no flag"},
                    OddValue{"u20int", -1, "yes/no flag"}, OddValue{"sint", 5, "yes/no flag"}),
    [](const ::testing::TestParamInfo<OddValue>& i) {
        return fb::test::caseName(std::string(i.param.key) + " " + std::to_string(i.param.value));
    });

// A key's name damaged in place in the file: the save still opens, and the diagnostic output names the key
// the game doesn't know, with the value the coins would have had.
TEST(SaveCheckTest, AKeyDamagedInPlaceIsNamedOnTheDiagnosticOutput) {
    test::ScratchDir dir;
    const std::string path = dir.file("progress.db");
    {
        std::string warning;
        auto store = SqliteStore::open(path, &warning);
        store->setInt(keys::firstlg, 1);
        for (int fish = 1; fish <= keys::kFishCount; ++fish) {
            store->setInt(keys::booster(fish), 24);
            store->setInt(keys::health(fish), 60);
        }
        store->setInt(keys::scoretp, 4321);
    }
    std::string bytes = test::readFile(path);
    const std::size_t at = bytes.find("scoretp");
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(bytes.find("scoretp", at + 1), std::string::npos);
    bytes[at + 4] = 'a';  // one bit: "scoretp" becomes "scoratp"
    test::writeFile(path, bytes);

    HeadlessOptions options;
    options.storePath = path;
    std::string warning;
    HeadlessGame game(options, registerGame, &warning);
    EXPECT_EQ(warning, "") << "the file itself is whole";
    EXPECT_EQ(game.engine().store().getInt(keys::scoretp), 0);
    std::vector<std::string> errors = errorLines(game.engine());
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(errors[0].rfind("save: \"scoratp\" holds 4321, ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("doesn't know"), std::string::npos) << errors[0];
    playMenuThenStage(game);
}

TEST(SaveCheckTest, SavesTheGameWritesItselfRaiseNothing) {
    // A fresh save: nothing yet, every key reads 0.
    MemoryStore fresh;
    EXPECT_EQ(progress::oddValues(fresh), std::vector<std::string>{});

    // A save after the menu's first visit, a purchase and a run in stage 1.
    HeadlessGame game(HeadlessOptions{}, registerGame);
    Store& s = game.engine().store();
    s.setInt(keys::kilciktp, 300);
    ASSERT_TRUE(game.engine().loadSceneNow("Menu"));
    game.frames(2);
    for (ObjectRef r : game.engine().objects())
        if (r.name() == "ttNextButton" && r.activeInHierarchy()) game.engine().input().queueClick(r);
    game.frames(2);
    ASSERT_EQ(s.getInt(keys::firstlg), 1);
    s.setInt(keys::fishOwned(2), 1);
    s.setInt(keys::booster(2), 8);
    s.setInt(keys::health(2), 75);
    s.setInt(keys::pint, 2);
    ASSERT_TRUE(game.engine().loadSceneNow("Scene1"));
    game.frames(600);
    EXPECT_EQ(progress::oddValues(s), std::vector<std::string>{});
}

TEST(SaveCheckTest, EveryOddValueIsNamedOnce) {
    MemoryStore s;
    s.setInt(keys::firstlg, 1);
    s.setInt(keys::scoretp, -1);
    s.setInt(keys::pint, 13);
    s.setInt("scoretq", 8);
    s.setInt(std::string("p2i\0", 4), 1);
    // firstlg 1 with no upgrades written: all 24 upgrade keys are odd.
    std::vector<std::string> lines = progress::oddValues(s);
    ASSERT_EQ(lines.size(), 2u + 2u * keys::kFishCount + 2u);
    EXPECT_EQ(lines[0],
              "save: \"scoretp\" holds -1, but it can't be negative; nothing can be bought until it is "
              "earned back");
    EXPECT_EQ(lines[1],
              "save: \"pint\" holds 13, which is no fish (1 to 12); the menu chooses fish 12 instead");
    // Keys the game doesn't know come last, in order, their odd bytes spelled out.
    EXPECT_EQ(lines[lines.size() - 2],
              "save: \"p2i\\x00\" holds 1, a key the game doesn't know; nothing reads it");
    EXPECT_EQ(lines.back(), "save: \"scoretq\" holds 8, a key the game doesn't know; nothing reads it");
}

}  // namespace
}  // namespace fb
