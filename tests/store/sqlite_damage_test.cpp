// A save file the game cannot read as it wrote it is never overwritten or deleted: it is moved
// aside byte for byte, the player is told where it went and what was left out, and a new save
// starts in its place from every value that still reads as one of ours.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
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

/// Flips one bit of the byte at offset in the file at path.
void flipBit(const std::string& path, std::size_t offset, int bit) {
    std::string bytes = test::readFile(path);
    ASSERT_LT(offset, bytes.size());
    bytes[offset] = char(bytes[offset] ^ (1 << bit));
    test::writeFile(path, bytes);
}

/// Runs statements on the genuine big save at path.
std::function<void(const std::string&)> bigSaveThen(std::string sql) {
    return [sql](const std::string& path) {
        writeBigSave(path);
        test::RawDb db(path);
        db.exec(sql);
    };
}

// What the new save keeps of a damaged one: how many rows, and what some keys read.
struct Kept {
    int rows;
    std::vector<std::pair<std::string, std::int32_t>> reads;
};
// No row of the table can be read: the new save starts empty.
const Kept kNothing{0, {{"coins", 0}, {"level.5.best_time", 0}}};
// Every row of the big save reads as one of ours (level 0's best time is 0, never written).
const Kept kEverything{3000,
                       {{"coins", 900}, {"level.5.best_time", 85}, {"level.2999.best_time", 2999 * 17}}};
// Every row of the big save but the odd one under "coins".
const Kept kAllButCoins{2999, {{"coins", 0}, {"level.5.best_time", 85}, {"level.2999.best_time", 2999 * 17}}};

struct Damage {
    const char* name;
    std::function<void(const std::string& path)> make;
    Kept kept = kNothing;
    const char* named = "";  ///< what the warning must name
};
/// Names the case in test output.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

const std::vector<Damage>& damages() {
    static const std::vector<Damage> list = {
        // Nothing in these reads as our table.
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
        // Files the fuzzer made: SQLite refuses these outright (a schema format it doesn't know,
        // a collation it lacks).
        {"UnsupportedSchemaFormat", fuzzerFile("regress-unsupported-schema-format.db")},
        {"UnknownCollation", fuzzerFile("regress-unknown-collation.db")},

        // Every row still reads; something around them is not what the game writes.
        {"ScribbledOverTheFreeList",
         [](const std::string& path) {
             // Pages freed by deleting rows sit on a list the table itself never reads, so only
             // the database's own integrity check can see this.
             writeBigSave(path);
             {
                 test::RawDb db(path);
                 db.exec("INSERT INTO progress SELECT 'spare.' || key, value FROM progress");
                 db.exec("DELETE FROM progress WHERE key LIKE 'spare.%'");
             }
             std::string bytes = test::readFile(path);
             const std::size_t trunk = bigEndianAt(bytes, 32);  // the first page of the free list
             ASSERT_GT(trunk, 1u) << "the deletion left no free pages";
             // The trunk page now claims far more free pages than it can hold.
             bytes.replace((trunk - 1) * pageSizeOf(bytes), 8, std::string("\0\0\0\0\x7f\xff\xff\xff", 8));
             test::writeFile(path, bytes);
         },
         kEverything, "integrity check"},
        {"AFlippedBitInTheFreePageCount",
         [](const std::string& path) {
             writeBigSave(path);
             flipBit(path, 39, 2);  // the header's count of free pages
         },
         kEverything, "integrity check"},
        {"AFlippedBitInAPageHeader",
         [](const std::string& path) {
             writeBigSave(path);
             const std::size_t page = pageSizeOf(test::readFile(path));
             flipBit(path, 4 * page + 7, 3);  // a page's count of fragmented bytes
         },
         kEverything, "integrity check"},
        {"OurTableBesideAnUnknownOne", bigSaveThen("CREATE TABLE extra (x INTEGER)"), kEverything, "'extra'"},
        {"AnUnknownTrigger",
         bigSaveThen("CREATE TRIGGER wipe AFTER INSERT ON progress BEGIN DELETE FROM progress; END"),
         kEverything, "'wipe'"},
        {"AnExtraIndex", bigSaveThen("CREATE INDEX by_value ON progress (value)"), kEverything, "'by_value'"},
        {"AnExtraView", bigSaveThen("CREATE VIEW rich AS SELECT key FROM progress WHERE value > 100"),
         kEverything, "'rich'"},
        {"TheTableInCapitals",
         bigSaveThen("ALTER TABLE progress RENAME TO moving; ALTER TABLE moving RENAME TO PROGRESS"),
         kEverything, "'PROGRESS'"},
        // Files the fuzzer made: two keys out of order, which only the full integrity check sees.
        {"KeysOutOfOrder", fuzzerFile("regress-keys-out-of-order.db"),
         Kept{73, {{"scoretp", 37}, {"r1efpse1", 1332}}}, "integrity check"},

        // One row is odd; every other row is kept.
        {"ValueBeyond32Bits", bigSaveThen("UPDATE progress SET value = 4294967296 WHERE key = 'coins'"),
         kAllButCoins, "'coins'"},
        {"ValueBelow32Bits", bigSaveThen("UPDATE progress SET value = -2147483649 WHERE key = 'coins'"),
         kAllButCoins, "'coins'"},
        {"ValueOf2To31", bigSaveThen("UPDATE progress SET value = 2147483648 WHERE key = 'coins'"),
         kAllButCoins, "'coins'"},
        {"ValueThatIsReal", bigSaveThen("UPDATE progress SET value = 2.5 WHERE key = 'coins'"), kAllButCoins,
         "'coins'"},
        {"ValueThatIsTextInABigSave", bigSaveThen("UPDATE progress SET value = 'lots' WHERE key = 'coins'"),
         kAllButCoins, "'coins'"},
        {"ValueThatIsText",
         [](const std::string& path) {
             test::RawDb db(path);
             db.exec(
                 "CREATE TABLE progress (key TEXT PRIMARY KEY, value INTEGER);"
                 "INSERT INTO progress VALUES ('coins', 'lots');");
         },
         kNothing, "'coins'"},
        {"ValueThatIsAFraction",
         [](const std::string& path) {
             test::RawDb db(path);
             db.exec(
                 "CREATE TABLE progress (key TEXT PRIMARY KEY, value INTEGER);"
                 "INSERT INTO progress VALUES ('coins', 2.5);");
         },
         kNothing, "'coins'"},
        {"KeyThatIsNotText",
         [](const std::string& path) {
             test::RawDb db(path);
             db.exec(
                 "CREATE TABLE progress (key TEXT PRIMARY KEY, value INTEGER);"
                 "INSERT INTO progress VALUES (x'00ff', 1);");
         },
         kNothing, "not text"},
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

/// How many rows the progress table of the save at path holds, read behind the store's back.
int rowCount(const std::string& path) {
    test::RawDb db(path, SQLITE_OPEN_READONLY);
    return std::stoi(db.scalar("SELECT count(*) FROM progress"));
}

class SqliteDamageTest : public testing::TestWithParam<Damage> {};

TEST_P(SqliteDamageTest, IsMovedAsideIntactAndANewSaveStartsFromWhatStillReads) {
    const Damage& damage = GetParam();
    test::ScratchDir dir;
    const std::string path = dir.file(kSaveName);
    damage.make(path);
    ASSERT_FALSE(test::exists(path + "-wal")) << "the damage should be in the file alone";
    const std::string original = test::readFile(path);

    std::string warning;
    {
        auto store = SqliteStore::open(path, &warning);
        for (const auto& [key, value] : damage.kept.reads)
            EXPECT_EQ(store->getInt(key), value) << key << "; " << warning;
        EXPECT_EQ(store->pendingChanges(), 0u) << "what was kept is saved at once";
        EXPECT_EQ(rowCount(path), damage.kept.rows);
        store->setInt("coins", 12);
    }
    const std::vector<std::string> aside = movedAside(dir);
    ASSERT_EQ(aside.size(), 1u) << "warning: " << warning;
    const std::string asidePath = dir.file(aside[0]);
    EXPECT_EQ(test::readFile(asidePath), original) << "the damaged file was altered";
    EXPECT_NE(warning.find(asidePath), std::string::npos) << warning;
    EXPECT_NE(warning.find(path + " "), std::string::npos) << warning;
    EXPECT_NE(warning.find("new save"), std::string::npos) << warning;
    EXPECT_NE(warning.find(damage.named), std::string::npos) << warning;
    // Only what was there is moved: no log or index made up beside the copy.
    for (const std::string& name : dir.list()) EXPECT_NE(name.rfind(aside[0] + "-", 0), 0u) << name;

    // The new save is a working one: it persists and reopens without complaint.
    std::string again = "unset";
    auto reopened = SqliteStore::open(path, &again);
    for (const auto& [key, value] : damage.kept.reads)
        EXPECT_EQ(reopened->getInt(key), key == "coins" ? 12 : value) << key;
    EXPECT_EQ(again, "");
    EXPECT_EQ(test::readFile(asidePath), original);
    EXPECT_EQ(movedAside(dir).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damages, SqliteDamageTest, testing::ValuesIn(damages()),
                         [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

/// Every row a plain query reads from the save at path that is a text key and a 32-bit value,
/// the first of any key held twice; false when the query can't read the whole table.
bool readableRows(const std::string& path, std::map<std::string, std::int32_t>& rows) {
    test::RawDb db(path, SQLITE_OPEN_READONLY);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.handle(), "SELECT key, value FROM progress", -1, &statement, nullptr) !=
        SQLITE_OK) {
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (sqlite3_column_type(statement, 0) != SQLITE_TEXT ||
            sqlite3_column_type(statement, 1) != SQLITE_INTEGER)
            continue;
        sqlite3_int64 value = sqlite3_column_int64(statement, 1);
        if (value < INT32_MIN || value > INT32_MAX) continue;
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                        std::size_t(sqlite3_column_bytes(statement, 0)));
        rows.emplace(std::move(key), std::int32_t(value));
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
}

// Single bits flipped anywhere in a genuine save: whenever SQLite still reads every row of the
// table, the store keeps every row that reads as ours, whether or not it moves the file aside.
TEST(SqliteDamage, AFlippedBitThatLeavesTheRowsReadableKeepsThem) {
    test::ScratchDir dir;
    const std::string made = dir.file("genuine.db");
    writeBigSave(made);
    const std::string genuine = test::readFile(made);
    std::mt19937 random(2024);
    int readable = 0, movedAsideCount = 0;
    for (int flip = 0; flip < 60; ++flip) {
        const std::size_t offset = random() % genuine.size();
        const int bit = int(random() % 8);
        SCOPED_TRACE("bit " + std::to_string(bit) + " of byte " + std::to_string(offset));
        test::ScratchDir trial;
        const std::string path = trial.file(kSaveName);
        std::string bytes = genuine;
        bytes[offset] = char(bytes[offset] ^ (1 << bit));
        // The reference reads a copy, so the file the store opens is as flipped.
        test::writeFile(trial.file("copy.db"), bytes);
        std::map<std::string, std::int32_t> rows;
        if (!readableRows(trial.file("copy.db"), rows)) continue;
        ++readable;
        test::writeFile(path, bytes);
        std::string warning;
        auto store = SqliteStore::open(path, &warning);
        if (!warning.empty()) ++movedAsideCount;
        std::vector<std::string> keys = store->storedKeys();
        std::sort(keys.begin(), keys.end());
        std::vector<std::string> expected;
        for (const auto& [key, value] : rows) {
            if (value != 0) expected.push_back(key);
            EXPECT_EQ(store->getInt(key), value) << key << "; " << warning;
        }
        EXPECT_EQ(keys, expected) << warning;
    }
    // Most flips land in the rows themselves and leave them readable; some of them show.
    EXPECT_GT(readable, 30);
    EXPECT_GT(movedAsideCount, 0);
}

// The game was killed before its log was ever folded into the file, and then the file itself was
// emptied: the log alone holds the player's progress. Both are moved aside together, and the new
// save starts from whatever SQLite can read back from the log.
struct EmptiedSave {
    const char* name;
    std::function<void(const std::string& path)> make;
    std::int32_t coins;  ///< what the new save reads back
};
/// Names the case in test output.
void PrintTo(const EmptiedSave& save, std::ostream* out) { *out << save.name; }

/// Runs in a forked child: saves the progress, says so, and waits to be killed.
[[noreturn]] void saveAndWait(int reportFd, void* context) {
    const std::string& path = *static_cast<const std::string*>(context);
    std::string warning;
    auto store = SqliteStore::open(path, &warning);
    store->setInt("coins", 4321);
    store->setInt("level.7.best_time", 119);
    store->commit();
    char done = 1;
    if (::write(reportFd, &done, 1) != 1) ::_exit(3);
    for (;;) ::pause();
}

class EmptiedSaveTest : public testing::TestWithParam<EmptiedSave> {};

TEST_P(EmptiedSaveTest, TheLogIsNeverDiscardedSilently) {
    const EmptiedSave& c = GetParam();
    test::ScratchDir dir;
    std::string path = dir.file(kSaveName);
    c.make(path);
    ASSERT_EQ(test::readFile(path), "");
    const std::string log = test::readFile(path + "-wal");
    ASSERT_GT(log.size(), 0u);

    std::string warning;
    {
        auto store = SqliteStore::open(path, &warning);
        EXPECT_EQ(store->getInt("coins"), c.coins) << warning;
        EXPECT_EQ(store->getInt("level.7.best_time"), c.coins != 0 ? 119 : 0) << warning;
    }
    const std::vector<std::string> aside = movedAside(dir);
    ASSERT_EQ(aside.size(), 1u) << warning;
    const std::string asidePath = dir.file(aside[0]);
    EXPECT_NE(warning.find(asidePath), std::string::npos) << warning;
    EXPECT_NE(warning.find("new save"), std::string::npos) << warning;
    EXPECT_EQ(test::readFile(asidePath), "");
    EXPECT_EQ(test::readFile(asidePath + "-wal"), log) << "the log was not kept as it was";

    std::string again = "unset";
    EXPECT_EQ(SqliteStore::open(path, &again)->getInt("coins"), c.coins);
    EXPECT_EQ(again, "");
}

INSTANTIATE_TEST_SUITE_P(Logs, EmptiedSaveTest,
                         testing::Values(EmptiedSave{"TheLogHoldsTheProgress",
                                                     [](const std::string& path) {
                                                         std::string where = path;
                                                         test::ChildProcess game(saveAndWait, &where);
                                                         ASSERT_TRUE(game.started());
                                                         char done = 0;
                                                         ASSERT_EQ(::read(game.reportFd(), &done, 1), 1);
                                                         ASSERT_TRUE(game.kill());
                                                         test::writeFile(path, "");
                                                     },
                                                     4321},
                                         EmptiedSave{"TheLogIsGarbage",
                                                     [](const std::string& path) {
                                                         test::writeFile(path, "");
                                                         test::writeFile(path + "-wal", garbage(9000, 5));
                                                     },
                                                     0}),
                         [](const testing::TestParamInfo<EmptiedSave>& info) { return info.param.name; });

// A save reached through a link is moved aside beside the file the link points to; the link
// stays, and the new save is made where it points.
TEST(SqliteDamage, ASaveBehindALinkIsMovedAsideWhereItLives) {
    test::ScratchDir dir;
    const std::string real = dir.file("real");
    ASSERT_EQ(::mkdir(real.c_str(), 0700), 0);
    const std::string target = real + "/" + kSaveName;
    const std::string link = dir.file(kSaveName);
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    const std::string bytes = garbage(8192, 9);
    test::writeFile(target, bytes);

    std::string warning;
    SqliteStore::open(link, &warning)->setInt("coins", 12);
    struct stat info;
    ASSERT_EQ(::lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link was replaced";
    char pointsTo[4096] = {};
    ASSERT_GT(::readlink(link.c_str(), pointsTo, sizeof pointsTo - 1), 0);
    EXPECT_EQ(std::string(pointsTo), target);
    EXPECT_EQ(dir.list(), (std::vector<std::string>{kSaveName, "real"}));

    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(real)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".damaged-") != std::string::npos) aside.push_back(name);
    }
    ASSERT_EQ(aside.size(), 1u) << warning;
    EXPECT_EQ(test::readFile(real + "/" + aside[0]), bytes);
    EXPECT_NE(warning.find(real + "/" + aside[0]), std::string::npos) << warning;
    ASSERT_EQ(::lstat(target.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));

    std::string again = "unset";
    EXPECT_EQ(SqliteStore::open(link, &again)->getInt("coins"), 12);
    EXPECT_EQ(again, "");
}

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
    {
        test::PermissionsEnforced enforced;
        if (!enforced.active()) GTEST_SKIP() << enforced.why();
        if (permissionsIgnored(folder))
            GTEST_SKIP() << "running with privileges that ignore a read-only folder";
        std::string warning;
        try {
            SqliteStore::open(path, &warning);
            ADD_FAILURE() << "opened a save that could not be moved aside";
        } catch (const StoreError& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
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
    {
        test::PermissionsEnforced enforced;
        if (!enforced.active()) GTEST_SKIP() << enforced.why();
        const int probe = ::open(path.c_str(), O_RDONLY);
        if (probe >= 0) {
            ::close(probe);
            GTEST_SKIP() << "running with privileges that ignore file permissions";
        }
        std::string warning;
        EXPECT_THROW(SqliteStore::open(path, &warning), StoreError);
    }
    ::chmod(path.c_str(), 0600);
    EXPECT_TRUE(movedAside(dir).empty());
    EXPECT_EQ(test::readFile(path), bytes);
}

// The game was killed with its last frames still in the log, and then the save itself was
// deleted, which may be a player starting afresh: the game starts empty, but the log and index
// SQLite would have deleted with the new save are kept under the damaged name, and the player is
// told where. Together with an empty file they are the old save again.
struct DeletedSave {
    const char* name;
    bool throughLink;      ///< the game knows the save by a link to it
    bool indexDeletedToo;  ///< the player deleted the index with the save
};
/// Names the case in test output.
void PrintTo(const DeletedSave& save, std::ostream* out) { *out << save.name; }

/// The damaged name (without a suffix) under which a warning says files of the save at file were kept.
std::string keptName(const std::string& warning, const std::string& file) {
    const std::string head = file + ".damaged-";
    const std::size_t at = warning.find(head);
    if (at == std::string::npos) return {};
    std::size_t end = at + head.size() + std::strlen("YYYYMMDD-HHMMSS");
    // A name taken already gets a number after it.
    if (end + 1 < warning.size() && warning[end] == '-' &&
        std::isdigit(static_cast<unsigned char>(warning[end + 1])))
        for (++end; end < warning.size() && std::isdigit(static_cast<unsigned char>(warning[end]));) ++end;
    return warning.substr(at, end - at);
}

class DeletedSaveTest : public testing::TestWithParam<DeletedSave> {};

TEST_P(DeletedSaveTest, StartsEmptyButKeepsTheLogLeftBesideIt) {
    const DeletedSave& c = GetParam();
    test::ScratchDir dir;
    const std::string folder = c.throughLink ? dir.file("real") : dir.path();
    const std::string file = folder + "/" + kSaveName;
    std::string path = dir.file(kSaveName);
    if (c.throughLink) {
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        ASSERT_EQ(::symlink(file.c_str(), path.c_str()), 0);
    }
    {
        test::ChildProcess game(saveAndWait, &path);
        ASSERT_TRUE(game.started());
        char done = 0;
        ASSERT_EQ(::read(game.reportFd(), &done, 1), 1);
        ASSERT_TRUE(game.kill());
    }
    ASSERT_TRUE(test::exists(file + "-wal") && test::exists(file + "-shm"));
    const std::string log = test::readFile(file + "-wal");
    ASSERT_GT(log.size(), 0u);
    ASSERT_EQ(::unlink(file.c_str()), 0);
    if (c.indexDeletedToo) {
        ASSERT_EQ(::unlink((file + "-shm").c_str()), 0);
    }
    std::vector<std::string> suffixes{"-wal"};
    if (!c.indexDeletedToo) suffixes.push_back("-shm");

    std::string warning;
    EXPECT_EQ(SqliteStore::open(path, &warning)->getInt("coins"), 0) << "the new save starts empty";
    const std::string asideName = keptName(warning, file);
    ASSERT_NE(asideName, "") << warning;
    EXPECT_NE(warning.find("new, empty save"), std::string::npos) << warning;
    std::vector<std::string> expected{kSaveName};
    for (const std::string& suffix : suffixes) {
        EXPECT_NE(warning.find(asideName + suffix), std::string::npos) << suffix << ": " << warning;
        expected.push_back(asideName.substr(folder.size() + 1) + suffix);
    }
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> there;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        there.push_back(entry.path().filename().string());
    std::sort(there.begin(), there.end());
    EXPECT_EQ(there, expected);
    EXPECT_EQ(test::readFile(asideName + "-wal"), log) << "the log was not kept as it was";

    // An empty file beside the kept log is the old save again.
    test::ScratchDir recovery;
    test::writeFile(recovery.file(kSaveName), "");
    test::writeFile(recovery.file(kSaveName) + "-wal", log);
    std::string recovered;
    EXPECT_EQ(SqliteStore::open(recovery.file(kSaveName), &recovered)->getInt("coins"), 4321) << recovered;

    std::string again = "unset";
    EXPECT_EQ(SqliteStore::open(path, &again)->getInt("coins"), 0);
    EXPECT_EQ(again, "");
}

INSTANTIATE_TEST_SUITE_P(Deletions, DeletedSaveTest,
                         testing::Values(DeletedSave{"TheSaveAlone", false, false},
                                         DeletedSave{"TheSaveAndItsIndex", false, true},
                                         DeletedSave{"TheFileBehindALink", true, false}),
                         [](const testing::TestParamInfo<DeletedSave>& info) { return info.param.name; });

}  // namespace
}  // namespace fb
