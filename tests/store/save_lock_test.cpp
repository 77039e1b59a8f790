// One game per save. Each game keeps its own copy of the progress and writes back the keys it
// changed, so two games on one save would each undo what the other saved. A second store on a
// save another one holds is refused, under whatever name it reaches the save; the lock goes with
// the store that held it, and with a game that was killed, so the next start always gets in.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/sqlite_store.h"
#include "test_files.h"

namespace fb {
namespace {

constexpr const char* kCoins = "scoretp";

/// The store a second game would open at name, or null when it is refused as in use (any other
/// refusal fails the test).
std::unique_ptr<SqliteStore> openUnlessInUse(const std::string& name, std::string* refusal) {
    try {
        std::string warning;
        return SqliteStore::open(name, &warning);
    } catch (const SaveInUseError& error) {
        EXPECT_EQ(error.trouble(), SaveTrouble::InUse);
        *refusal = error.what();
    } catch (const StoreError& error) {
        ADD_FAILURE() << "refused for another reason: " << error.what();
    }
    return nullptr;
}

/// The coins the save at path holds on disk, read behind the stores' back.
std::string coinsOnDisk(const std::string& path) {
    test::RawDb reader(path, SQLITE_OPEN_READONLY);
    return reader.scalar(std::string("SELECT value FROM progress WHERE key = '") + kCoins + "'");
}

struct SecondName {
    const char* name;
    /// Makes, in dir, the name a second game gives the save at dir/saves/progress.db.
    std::function<std::string(const test::ScratchDir& dir)> make;
};
void PrintTo(const SecondName& c, std::ostream* out) { *out << c.name; }

class OneGamePerSaveTest : public testing::TestWithParam<SecondName> {};

// Game A earns the advert's 480 coins while game B, started on the same save before, buys a
// 150-coin upgrade: with both playing, B's write of 850 would undo A's bonus. B is refused
// instead, and once A has closed it starts on A's 1,480 and saves 1,330.
TEST_P(OneGamePerSaveTest, ASecondGameIsRefusedAndNothingEitherSavedIsUndone) {
    test::ScratchDir dir;
    const std::string folder = dir.file("saves");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const std::string path = folder + "/progress.db";
    {
        std::string warning;
        SqliteStore::open(path, &warning)->setInt(kCoins, 1000);
    }
    const std::string second = GetParam().make(dir);

    std::string warning;
    auto gameA = SqliteStore::open(path, &warning);
    std::string refusal;
    std::unique_ptr<SqliteStore> gameB = openUnlessInUse(second, &refusal);
    EXPECT_EQ(gameB, nullptr) << "two games are playing on one save";
    EXPECT_NE(refusal.find(second), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("in use by another game"), std::string::npos) << refusal;

    gameA->setInt(kCoins, gameA->getInt(kCoins) + 480);  // the advert's bonus
    gameA->commit();
    EXPECT_EQ(coinsOnDisk(path), "1480");
    gameA.reset();
    if (!gameB) gameB = SqliteStore::open(second, &warning);  // started again once A has closed
    ASSERT_NE(gameB, nullptr);
    gameB->setInt(kCoins, gameB->getInt(kCoins) - 150);  // the upgrade
    gameB.reset();
    EXPECT_EQ(coinsOnDisk(path), "1330");

    // The lock's file went with the game that held it.
    EXPECT_FALSE(test::exists(path + ".lock"));
}

INSTANTIATE_TEST_SUITE_P(
    Names, OneGamePerSaveTest,
    testing::Values(
        SecondName{"TheSamePath", [](const test::ScratchDir& dir) { return dir.file("saves/progress.db"); }},
        SecondName{"ALinkToTheSave",
                   [](const test::ScratchDir& dir) {
                       const std::string link = dir.file("link.db");
                       EXPECT_EQ(::symlink(dir.file("saves/progress.db").c_str(), link.c_str()), 0);
                       return link;
                   }},
        SecondName{"ALinkToItsFolder",
                   [](const test::ScratchDir& dir) {
                       EXPECT_EQ(::symlink(dir.file("saves").c_str(), dir.file("elsewhere").c_str()), 0);
                       return dir.file("elsewhere/progress.db");
                   }},
        SecondName{"ADottedPath",
                   [](const test::ScratchDir& dir) { return dir.file("saves/../saves/./progress.db"); }},
        SecondName{"ARelativePath",
                   [](const test::ScratchDir& dir) {
                       return std::filesystem::relative(dir.file("saves/progress.db")).string();
                   }}),
    [](const testing::TestParamInfo<SecondName>& info) { return info.param.name; });

/// Runs in the forked child: a game that saved its coins and plays on until it is killed.
[[noreturn]] void holdUntilKilled(int reportFd, void* context) {
    const std::string& path = *static_cast<const std::string*>(context);
    try {
        std::string warning;
        auto store = SqliteStore::open(path, &warning);
        store->setInt(kCoins, store->getInt(kCoins) + 100);
        store->commit();
        char done = 1;
        if (::write(reportFd, &done, 1) != 1) ::_exit(3);
        for (;;) ::pause();
    } catch (...) {
        ::_exit(4);
    }
}

// Each life of the game is a fresh process started after the last was killed outright: while one
// lives the save is its alone, and the kernel lets go of its lock the moment it dies.
TEST(SaveLockTest, AKilledGameNeverKeepsTheNextOneOut) {
    test::ScratchDir dir;
    std::string path = dir.file("progress.db");
    for (int life = 1; life <= 3; ++life) {
        test::ChildProcess game(holdUntilKilled, &path);
        ASSERT_TRUE(game.started());
        char done = 0;
        ASSERT_EQ(::read(game.reportFd(), &done, 1), 1) << "life " << life << ": the game didn't start";
        std::string refusal;
        EXPECT_EQ(openUnlessInUse(path, &refusal), nullptr) << "life " << life << ": the save wasn't locked";
        ASSERT_TRUE(game.kill());

        std::string warning = "unset";
        auto next = SqliteStore::open(path, &warning);
        EXPECT_EQ(warning, "") << "life " << life;
        EXPECT_EQ(next->getInt(kCoins), 100 * life) << "life " << life;
    }
}

}  // namespace
}  // namespace fb
