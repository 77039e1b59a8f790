// Which files are the save's: the file itself and what SQLite and the game keep beside it (the
// log, the index, the journal, the lock). A picture or a recording the game is asked to write
// over one of them would erase the progress, so the game asks first. The same file is told by
// device and inode under any name, links followed; before the files exist, by folder and name.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/store/sqlite_store.h"
#include "test_files.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// Each case is built inside the test and not when the list is made: make gets the test's own
// scratch folder, sets up files there and hands back two paths, which the test passes to
// SqliteStore::isPartOfSave and compares with partOfSave.
struct OutputCase {
    // Also becomes the last part of the test's name, so it must be unique in the list and hold
    // nothing but letters, digits and underscores.
    const char* name;
    /// Makes what the case needs in dir; returns the save's path and the file to be written.
    std::function<std::pair<std::string, std::string>(const test::ScratchDir& dir)> make;
    bool partOfSave;
};
// GoogleTest finds this by argument type; without it a failure would print the case as raw bytes.
void PrintTo(const OutputCase& c, std::ostream* out) { *out << c.name; }

/// dir/saves/progress.db, a genuine save.
std::string genuineSave(const test::ScratchDir& dir) {
    const std::string path = dir.file("saves/progress.db");
    std::string warning;
    // The store is a temporary, so it is closed by the end of this statement. The cases therefore
    // look at a save no store holds open.
    SqliteStore::open(path, &warning)->setInt("scoretp", 1480);
    return path;
}

/// The save and a name beside it (path + suffix).
std::function<std::pair<std::string, std::string>(const test::ScratchDir&)> beside(const char* suffix) {
    // Keeps only the pointer, and runs long after beside has returned, so suffix must be a string
    // literal or live as long.
    return [suffix](const test::ScratchDir& dir) {
        const std::string save = genuineSave(dir);
        return std::pair{save, save + suffix};
    };
}

/// A symbolic link at dir/name pointing at target.
std::string link(const test::ScratchDir& dir, const char* name, const std::string& target) {
    const std::string at = dir.file(name);
    // The target need not exist, which the case of a save not yet made relies on. EXPECT and not
    // ASSERT, since ASSERT returns without a value and wouldn't compile here.
    EXPECT_EQ(::symlink(target.c_str(), at.c_str()), 0) << at;
    return at;
}

class SaveFilesTest : public testing::TestWithParam<OutputCase> {};

TEST_P(SaveFilesTest, AnOutputIsTheSavesWhenItWouldLandOnOneOfItsFiles) {
    // Must outlive the check, as the answer depends on files and links inside it.
    test::ScratchDir dir;
    const auto [save, output] = GetParam().make(dir);
    EXPECT_EQ(SqliteStore::isPartOfSave(save, output), GetParam().partOfSave) << save << " / " << output;
}

// Cases that expect true come first, then near misses. beside("2") gives progress.db2, which a
// mere comparison of beginnings would wrongly take for the save's.
INSTANTIATE_TEST_SUITE_P(
    Outputs, SaveFilesTest,
    testing::Values(
        OutputCase{"TheSaveItself", beside(""), true}, OutputCase{"ItsLog", beside("-wal"), true},
        OutputCase{"ItsIndex", beside("-shm"), true}, OutputCase{"ItsJournal", beside("-journal"), true},
        OutputCase{"ItsLockFile", beside(".lock"), true},
        OutputCase{"ItsLogWhileThere",
                   [](const test::ScratchDir& dir) {
                       const std::string save = genuineSave(dir);
                       // Written after the store has closed, so the log exists when asked about;
                       // in the plain "-wal" case it is just a name. The content doesn't matter,
                       // as nothing opens the save again.
                       test::writeFile(save + "-wal", "log");
                       return std::pair{save, save + "-wal"};
                   },
                   true},
        OutputCase{"ALinkToTheSave",
                   [](const test::ScratchDir& dir) {
                       const std::string save = genuineSave(dir);
                       // Nothing in the name shot.png hints at the save; following the link is
                       // what tells.
                       return std::pair{save, link(dir, "shot.png", save)};
                   },
                   true},
        OutputCase{"AHardLinkToTheSave",
                   [](const test::ScratchDir& dir) {
                       const std::string save = genuineSave(dir);
                       // A hard link has no target to follow: both names share one device and
                       // inode. The leading :: picks the system call over the link helper above.
                       EXPECT_EQ(::link(save.c_str(), dir.file("shot.png").c_str()), 0);
                       return std::pair{save, dir.file("shot.png")};
                   },
                   true},
        OutputCase{"ADottedName",
                   [](const test::ScratchDir& dir) {
                       // The braces evaluate left to right, so the save and its folder exist
                       // before the second path is used.
                       return std::pair{genuineSave(dir), dir.file("saves/../saves/./progress.db")};
                   },
                   true},
        OutputCase{"ARelativeName",
                   [](const test::ScratchDir& dir) {
                       const std::string save = genuineSave(dir);
                       // Relative to the folder the test runs in. The log isn't there, so it has
                       // no inode to compare, and the folder must be resolved.
                       return std::pair{save, fs::relative(save + "-wal").string()};
                   },
                   true},
        OutputCase{"ItsLogThroughALinkToItsFolder",
                   [](const test::ScratchDir& dir) {
                       const std::string save = genuineSave(dir);
                       // Here the link is the folder, not the file: elsewhere/progress.db-wal has
                       // to resolve to saves/progress.db-wal though no such log exists yet.
                       return std::pair{save, link(dir, "elsewhere", dir.file("saves")) + "/progress.db-wal"};
                   },
                   true},
        OutputCase{"ItsIndexWhereTheLinkedSaveLives",
                   [](const test::ScratchDir& dir) {
                       const std::string real = genuineSave(dir);
                       // The save is known as link.db, but its index belongs beside the real file,
                       // as saves/progress.db-shm.
                       return std::pair{link(dir, "link.db", real), real + "-shm"};
                   },
                   true},
        OutputCase{"ALinkToASaveNotYetMade",
                   [](const test::ScratchDir& dir) {
                       // The link dangles, yet writing through shot.png would create progress.db,
                       // the very file the save will use.
                       const std::string save = dir.file("progress.db");
                       return std::pair{save, link(dir, "shot.png", save)};
                   },
                   true},
        OutputCase{"ASaveInAFolderNotYetMade",
                   [](const test::ScratchDir& dir) {
                       // Neither the files nor their folder exist, so the paths alone must give
                       // the answer.
                       return std::pair{dir.file("new/folder/progress.db"),
                                        dir.file("new/folder/progress.db-journal")};
                   },
                   true},
        OutputCase{"AnotherFileBeside",
                   [](const test::ScratchDir& dir) {
                       return std::pair{genuineSave(dir), dir.file("saves/a.png")};
                   },
                   false},
        OutputCase{"ANameThatStartsTheSame", beside("2"), false},
        OutputCase{"AMovedAsideCopy", beside(".damaged-20270101-120000"), false},
        OutputCase{"TheSameNameInAnotherFolder",
                   [](const test::ScratchDir& dir) {
                       // Same file name, but one is in saves and the other a folder above, so the
                       // name alone must not decide.
                       return std::pair{genuineSave(dir), dir.file("progress.db")};
                   },
                   false},
        OutputCase{"ACopyOfTheSave",
                   [](const test::ScratchDir& dir) {
                       const std::string save = genuineSave(dir);
                       // Equal bytes in a file of its own: writing over the copy leaves the save
                       // as it was, so content must not count.
                       test::writeFile(dir.file("copy.db"), test::readFile(save));
                       return std::pair{save, dir.file("copy.db")};
                   },
                   false},
        OutputCase{"ALinkToAnotherFile",
                   [](const test::ScratchDir& dir) {
                       const std::string save = genuineSave(dir);
                       test::writeFile(dir.file("other.png"), "png");
                       // Being a link isn't enough; this one leads to other.png.
                       return std::pair{save, link(dir, "shot.png", dir.file("other.png"))};
                   },
                   false},
        OutputCase{"BesideTheLinkNotTheSave",
                   [](const test::ScratchDir& dir) {
                       // The mirror of the linked index case: the log lives at
                       // saves/progress.db-wal, so link.db-wal is an unrelated file.
                       const std::string save = link(dir, "link.db", genuineSave(dir));
                       return std::pair{save, save + "-wal"};
                   },
                   false},
        OutputCase{"AnotherFolderNotYetMade",
                   [](const test::ScratchDir& dir) {
                       // With both folders absent, new and other must still be told apart, though
                       // the file names match.
                       return std::pair{dir.file("new/progress.db"), dir.file("other/progress.db")};
                   },
                   false}),
    [](const testing::TestParamInfo<OutputCase>& info) { return info.param.name; });

}  // namespace
}  // namespace fb
