// A save file the game cannot read is never overwritten or deleted: it is moved aside
// byte for byte, the player is told where it went, and a new save starts in its place.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "platform/store/sqlite_store.h"
#include "test_files.h"

namespace fb {
namespace {

const char* const kSaveName = "progress.db";

/// Writes a genuine save holding many keys, so that it spans many database pages.
void writeBigSave(const std::string& path) {
    std::string warning;
    auto store = SqliteStore::open(path, &warning);
    for (int i = 0; i < 3000; ++i) store->setInt("level." + std::to_string(i) + ".best_time", i * 17);
    store->setInt("coins", 900);
}

/// The page size recorded in the header of an SQLite file's bytes.
std::size_t pageSizeOf(const std::string& bytes) {
    std::size_t size = std::size_t(std::uint8_t(bytes[16])) << 8 | std::uint8_t(bytes[17]);
    return size == 1 ? 65536 : size;
}

/// The big-endian 32-bit number at offset in bytes.
std::size_t bigEndianAt(const std::string& bytes, std::size_t offset) {
    std::size_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | std::uint8_t(bytes[offset + i]);
    return value;
}

/// Random bytes from a fixed seed.
std::string garbage(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = char(random() & 0xff);
    return bytes;
}

/// Copies one of the damaged files kept beside the fuzz targets into place.
std::function<void(const std::string&)> fuzzerFile(const char* name) {
    return [name](const std::string& path) {
        test::writeFile(path, test::readFile(std::string(FISHBONE_FUZZ_CORPUS) + "/store/" + name));
    };
}

struct Damage {
    const char* name;
    std::function<void(const std::string& path)> make;
};

const std::vector<Damage>& damages() {
    static const std::vector<Damage> list = {
        {"RandomGarbage", [](const std::string& path) { test::writeFile(path, garbage(20000, 7)); }},
        {"TextFile",
         [](const std::string& path) {
             std::string text;
             for (int i = 0; i < 200; ++i) text += "coins=" + std::to_string(i) + "\nlevel=3\n";
             test::writeFile(path, text);
         }},
        {"SqliteHeaderOnly",
         [](const std::string& path) {
             writeBigSave(path);
             test::writeFile(path, test::readFile(path).substr(0, 100));
         }},
        {"TruncatedInTheMiddleOfAPage",
         [](const std::string& path) {
             writeBigSave(path);
             std::string bytes = test::readFile(path);
             test::writeFile(path, bytes.substr(0, bytes.size() / 2 + 1234));
         }},
        {"TruncatedAtAPageBoundary",
         [](const std::string& path) {
             writeBigSave(path);
             std::string bytes = test::readFile(path);
             const std::size_t page = pageSizeOf(bytes);
             test::writeFile(path, bytes.substr(0, bytes.size() / 2 / page * page));
         }},
        {"ScribbledOverPages",
         [](const std::string& path) {
             writeBigSave(path);
             std::string bytes = test::readFile(path);
             bytes.replace(3 * pageSizeOf(bytes) + 8, 3000, garbage(3000, 11));
             test::writeFile(path, bytes);
         }},
        {"ScribbledOverTheFreeList",
         [](const std::string& path) {
             // Pages freed by deleting rows sit on a list the table itself never reads, so only
             // the database's own integrity check can see this.
             writeBigSave(path);
             {
                 test::RawDb db(path);
                 db.exec("DELETE FROM progress WHERE key LIKE 'level.1%'");
             }
             std::string bytes = test::readFile(path);
             const std::size_t trunk = bigEndianAt(bytes, 32);  // the first page of the free list
             ASSERT_GT(trunk, 1u) << "the deletion left no free pages";
             // The trunk page now claims far more free pages than it can hold.
             bytes.replace((trunk - 1) * pageSizeOf(bytes), 8, std::string("\0\0\0\0\x7f\xff\xff\xff", 8));
             test::writeFile(path, bytes);
         }},
        {"SomeOtherProgramsDatabase",
         [](const std::string& path) {
             test::RawDb db(path);
             db.exec(
                 "CREATE TABLE scores (player TEXT, points REAL);"
                 "INSERT INTO scores VALUES ('ann', 2.5);");
         }},
        {"OurTableNameWithOtherColumns",
         [](const std::string& path) {
             test::RawDb db(path);
             db.exec(
                 "CREATE TABLE progress (name TEXT PRIMARY KEY, amount INTEGER);"
                 "INSERT INTO progress VALUES ('coins', 4);");
         }},
        {"OurTableBesideAnUnknownOne",
         [](const std::string& path) {
             writeBigSave(path);
             test::RawDb db(path);
             db.exec("CREATE TABLE extra (x INTEGER)");
         }},
        {"AnUnknownTrigger",
         [](const std::string& path) {
             writeBigSave(path);
             test::RawDb db(path);
             db.exec("CREATE TRIGGER wipe AFTER INSERT ON progress BEGIN DELETE FROM progress; END");
         }},
        {"ValueBeyond32Bits",
         [](const std::string& path) {
             writeBigSave(path);
             test::RawDb db(path);
             db.exec("UPDATE progress SET value = 4294967296 WHERE key = 'coins'");
         }},
        {"ValueBelow32Bits",
         [](const std::string& path) {
             writeBigSave(path);
             test::RawDb db(path);
             db.exec("UPDATE progress SET value = -2147483649 WHERE key = 'coins'");
         }},
        {"ValueThatIsText",
         [](const std::string& path) {
             test::RawDb db(path);
             db.exec(
                 "CREATE TABLE progress (key TEXT PRIMARY KEY, value INTEGER);"
                 "INSERT INTO progress VALUES ('coins', 'lots');");
         }},
        {"ValueThatIsAFraction",
         [](const std::string& path) {
             test::RawDb db(path);
             db.exec(
                 "CREATE TABLE progress (key TEXT PRIMARY KEY, value INTEGER);"
                 "INSERT INTO progress VALUES ('coins', 2.5);");
         }},
        {"KeyThatIsNotText",
         [](const std::string& path) {
             test::RawDb db(path);
             db.exec(
                 "CREATE TABLE progress (key TEXT PRIMARY KEY, value INTEGER);"
                 "INSERT INTO progress VALUES (x'00ff', 1);");
         }},
        // Files the fuzzer made: SQLite refuses the first two outright (a schema format it doesn't
        // know, a collation it lacks), and the third passes a quick check with two keys out of order.
        {"UnsupportedSchemaFormat", fuzzerFile("regress-unsupported-schema-format.db")},
        {"UnknownCollation", fuzzerFile("regress-unknown-collation.db")},
        {"KeysOutOfOrder", fuzzerFile("regress-keys-out-of-order.db")},
    };
    return list;
}

/// The names in the folder that look like a moved-aside save.
std::vector<std::string> movedAside(const test::ScratchDir& dir) {
    static const std::regex pattern(R"(progress\.db\.damaged-\d{8}-\d{6}(-\d+)?)");
    std::vector<std::string> found;
    for (const std::string& name : dir.list()) {
        if (std::regex_match(name, pattern)) found.push_back(name);
    }
    return found;
}

class SqliteDamageTest : public testing::TestWithParam<Damage> {};

TEST_P(SqliteDamageTest, IsMovedAsideIntactAndANewSaveStarts) {
    test::ScratchDir dir;
    const std::string path = dir.file(kSaveName);
    GetParam().make(path);
    ASSERT_FALSE(test::exists(path + "-wal")) << "the damage should be in the file alone";
    const std::string original = test::readFile(path);

    std::string warning;
    {
        auto store = SqliteStore::open(path, &warning);
        EXPECT_EQ(store->getInt("coins"), 0) << "the new save must start empty";
        EXPECT_EQ(store->getInt("level.5.best_time"), 0);
        store->setInt("coins", 12);
    }
    const std::vector<std::string> aside = movedAside(dir);
    ASSERT_EQ(aside.size(), 1u) << "warning: " << warning;
    const std::string asidePath = dir.file(aside[0]);
    EXPECT_EQ(test::readFile(asidePath), original) << "the damaged file was altered";
    EXPECT_NE(warning.find(asidePath), std::string::npos) << warning;
    EXPECT_NE(warning.find(path + " "), std::string::npos) << warning;
    EXPECT_NE(warning.find("new save"), std::string::npos) << warning;

    // The new save is a working one: it persists and reopens without complaint.
    std::string again = "unset";
    EXPECT_EQ(SqliteStore::open(path, &again)->getInt("coins"), 12);
    EXPECT_EQ(again, "");
    EXPECT_EQ(test::readFile(asidePath), original);
    EXPECT_EQ(movedAside(dir).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damages, SqliteDamageTest, testing::ValuesIn(damages()),
                         [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

// A save whose table holds a bad value in its write-ahead log, as left by a program that was
// stopped before the log was folded into the file: both files move together, untouched.
TEST(SqliteDamage, TheLogAndIndexMoveWithTheDamagedFile) {
    test::ScratchDir dir;
    const std::string path = dir.file(kSaveName);
    writeBigSave(path);
    {
        test::RawDb db(path);
        db.exec("UPDATE progress SET value = 99999999999 WHERE key = 'coins'");
        db.keepLogOnClose();
    }
    ASSERT_TRUE(test::exists(path + "-wal"));
    const std::string original = test::readFile(path);
    const std::string originalLog = test::readFile(path + "-wal");

    std::string warning;
    SqliteStore::open(path, &warning)->setInt("coins", 5);
    const std::vector<std::string> aside = movedAside(dir);
    ASSERT_EQ(aside.size(), 1u) << warning;
    const std::string asidePath = dir.file(aside[0]);
    EXPECT_NE(warning.find(asidePath), std::string::npos) << warning;
    EXPECT_EQ(test::readFile(asidePath), original);
    EXPECT_EQ(test::readFile(asidePath + "-wal"), originalLog);
    // Together they still are the player's old save, bad value and all.
    test::RawDb old(asidePath, SQLITE_OPEN_READONLY);
    EXPECT_EQ(old.scalar("SELECT value FROM progress WHERE key = 'coins'"), "99999999999");
    EXPECT_EQ(old.scalar("SELECT value FROM progress WHERE key = 'level.10.best_time'"), "170");

    std::string again;
    EXPECT_EQ(SqliteStore::open(path, &again)->getInt("coins"), 5);
    EXPECT_EQ(again, "");
}

/// The moved-aside name the store would pick for a save damaged at the given time.
std::string damagedNameAt(const std::string& path, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return path + ".damaged-" + text;
}

/// The moved-aside path a warning names for the save at path ("" when it names none).
std::string namedAside(const std::string& warning, const std::string& path) {
    const std::size_t at = warning.find(path + ".damaged-");
    if (at == std::string::npos) return {};
    return warning.substr(at, warning.find(' ', at) - at);
}

TEST(SqliteDamage, NeverReusesANameThatIsTaken) {
    test::ScratchDir dir;
    const std::string path = dir.file(kSaveName);
    // Occupy every name the next minute could produce, and for the first free suffix, the
    // name of its log, so that the store must pass over both.
    const std::time_t now = std::time(nullptr);
    std::vector<std::string> decoys;
    for (std::time_t t = now - 5; t <= now + 60; ++t) {
        decoys.push_back(damagedNameAt(path, t));
        decoys.push_back(damagedNameAt(path, t) + "-2-wal");
    }
    for (const std::string& decoy : decoys) test::writeFile(decoy, "decoy " + decoy);
    test::writeFile(path, "not a save, first");

    std::string warning;
    SqliteStore::open(path, &warning);
    for (const std::string& decoy : decoys) EXPECT_EQ(test::readFile(decoy), "decoy " + decoy);
    const std::string firstAside = namedAside(warning, path);
    ASSERT_NE(firstAside, "") << warning;
    EXPECT_EQ(firstAside.substr(firstAside.size() - 2), "-3") << warning;
    EXPECT_EQ(test::readFile(firstAside), "not a save, first");

    // A second damaged save moments later keeps the first one too.
    test::writeFile(path, "not a save, second");
    SqliteStore::open(path, &warning);
    const std::string secondAside = namedAside(warning, path);
    ASSERT_NE(secondAside, "") << warning;
    EXPECT_NE(secondAside, firstAside);
    EXPECT_EQ(test::readFile(secondAside), "not a save, second");
    EXPECT_EQ(test::readFile(firstAside), "not a save, first");
}

/// Whether this process can create files in dir despite its permissions (it runs as root).
bool permissionsIgnored(const std::string& dir) {
    const std::string probe = dir + "/probe";
    int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY, 0600);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

TEST(SqliteDamage, ADamagedFileThatCannotBeMovedStopsTheGame) {
    test::ScratchDir dir;
    const std::string folder = dir.file("saves");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const std::string path = folder + "/" + kSaveName;
    const std::string bytes = garbage(8192, 3);
    test::writeFile(path, bytes);
    ASSERT_EQ(::chmod(folder.c_str(), 0500), 0);
    if (permissionsIgnored(folder)) {
        ::chmod(folder.c_str(), 0700);
        GTEST_SKIP() << "running with privileges that ignore a read-only folder";
    }
    std::string warning;
    try {
        SqliteStore::open(path, &warning);
        ADD_FAILURE() << "opened a save that could not be moved aside";
    } catch (const StoreError& error) {
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
    ::chmod(folder.c_str(), 0700);
    EXPECT_EQ(test::readFile(path), bytes);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{kSaveName});
}

TEST(SqliteDamage, AFileThatCannotBeReadIsAnErrorNotDamage) {
    test::ScratchDir dir;
    const std::string path = dir.file(kSaveName);
    writeBigSave(path);
    const std::string bytes = test::readFile(path);
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    if (::access(path.c_str(), R_OK) == 0) {
        ::chmod(path.c_str(), 0600);
        GTEST_SKIP() << "running with privileges that ignore file permissions";
    }
    std::string warning;
    EXPECT_THROW(SqliteStore::open(path, &warning), StoreError);
    ::chmod(path.c_str(), 0600);
    EXPECT_TRUE(movedAside(dir).empty());
    EXPECT_EQ(test::readFile(path), bytes);
}

}  // namespace
}  // namespace fb
