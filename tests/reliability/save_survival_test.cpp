// The whole game, saving to SQLite in a child process, killed with SIGKILL at a random moment
// while a random player taps through the menu, the aquarium and the stages; then started again
// on what it left, and killed again, many times over.
//
// The child tells the parent what every frame is about to commit, just before the commit.
// After each kill the parent checks the save on disk: SQLite finds it whole, it opens without a
// warning, and it holds exactly what the game had committed, give or take the one frame that
// was being written when the kill came. Progress the game only ever adds to (best scores, fish,
// stages, decorations, tutorials seen) never goes back, within a life or across restarts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/app/headless.h"
#include "platform/store/sqlite_store.h"
#include "progress/keys.h"
#include "random_player.h"
#include "scenes/game.h"
#include "test_files.h"

namespace fb {
namespace {

using Values = std::map<std::string, std::int32_t>;

// One frame's report: "F <frame>" then " key=value" for each key the frame changed.
// Reports are sent as one write of at most PIPE_BUF bytes, so they arrive whole or not at all.
constexpr std::size_t kMaxReport = PIPE_BUF;

// Passes everything on to the real save, telling the parent what each commit is about to write.
class ReportingStore final : public Store {
public:
    ReportingStore(std::unique_ptr<Store> inner, int reportFd) : m_inner(std::move(inner)), m_fd(reportFd) {}

    std::int32_t getInt(std::string_view key) const override { return m_inner->getInt(key); }
    std::vector<std::string> storedKeys() const override { return m_inner->storedKeys(); }
    void setInt(std::string_view key, std::int32_t value) override {
        if (m_inner->getInt(key) != value || m_pending.count(std::string(key)))
            m_pending[std::string(key)] = value;
        m_inner->setInt(key, value);
    }
    void commit() override {
        std::string report = "F" + std::to_string(++m_frame);
        for (const auto& [key, value] : m_pending) report += " " + key + "=" + std::to_string(value);
        m_pending.clear();
        if (report.size() > kMaxReport) ::_exit(6);
        if (::write(m_fd, report.data(), report.size() + 1) != ssize_t(report.size() + 1)) ::_exit(3);
        m_inner->commit();
    }

private:
    std::unique_ptr<Store> m_inner;
    int m_fd;
    std::int64_t m_frame = 0;
    Values m_pending;
};

// Runs in the forked child: opens the save as the game does and plays until killed.
[[noreturn]] void playUntilKilled(const std::string& path, int reportFd, std::uint32_t seed) {
    try {
        std::string warning;
        auto save = SqliteStore::open(path, &warning);
        if (!warning.empty()) ::_exit(2);
        HeadlessOptions options;
        options.seed = seed;
        HeadlessGame game(std::make_unique<ReportingStore>(std::move(save), reportFd), options, registerGame);
        const char* scenes[] = {"Menu", "Menu", "Scene1", "Scene2", "Scene3", "MySea"};
        if (!game.engine().loadSceneNow(scenes[seed % 6])) ::_exit(7);
        test::RandomPlayer player(game.engine(), seed);
        for (;;) game.frames(player.act());
    } catch (...) {
        ::_exit(4);
    }
    ::_exit(5);
}

// Reads the child's reports; keeps every complete one.
class Reports {
public:
    explicit Reports(int fd) : m_fd(fd) {}
    /// Reads until at least `count` reports have arrived (or the pipe ends); false at end of pipe.
    bool readAtLeast(std::size_t count) {
        while (m_reports.size() < count)
            if (!readSome()) return false;
        return true;
    }
    /// Reads everything left once the child is gone.
    void drain() {
        while (readSome()) {
        }
    }
    const std::vector<std::string>& all() const { return m_reports; }

private:
    bool readSome() {
        char buffer[8192];
        ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) return true;
        if (n <= 0) return false;
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] == '\0') {
                m_reports.push_back(m_partial);
                m_partial.clear();
            } else {
                m_partial += buffer[i];
            }
        }
        return true;
    }
    int m_fd;
    std::string m_partial;
    std::vector<std::string> m_reports;
};

// Applies one report to the values; false (with a test failure) when it can't be read.
bool apply(const std::string& report, Values& values) {
    std::size_t at = report.find(' ');
    if (report.empty() || report[0] != 'F') {
        ADD_FAILURE() << "unreadable report: " << report;
        return false;
    }
    while (at != std::string::npos) {
        std::size_t next = report.find(' ', at + 1);
        std::string pair =
            report.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        std::size_t eq = pair.find('=');
        if (eq == std::string::npos) {
            ADD_FAILURE() << "unreadable change " << pair << " in " << report;
            return false;
        }
        values[pair.substr(0, eq)] = std::int32_t(std::stol(pair.substr(eq + 1)));
        at = next;
    }
    return true;
}

// Progress that the game only ever adds to.
bool onlyGrows(const std::string& key) {
    static const std::vector<std::string> grows = [] {
        std::vector<std::string> k;
        for (int s = 1; s <= keys::kStageCount; ++s) k.emplace_back(keys::bestScore(s));
        for (int f = 2; f <= keys::kFishCount; ++f) k.emplace_back(keys::fishOwned(f));
        for (int d = 1; d <= keys::kDecorationCount; ++d) k.emplace_back(keys::decorationOwned(d));
        for (auto key : {keys::s2i, keys::s3i, keys::firstlg, keys::ttgame}) k.emplace_back(key);
        return k;
    }();
    return std::find(grows.begin(), grows.end(), key) != grows.end();
}

// Every row of the save, read behind the store's back after SQLite has checked the file.
Values readSave(const std::string& path) {
    test::RawDb db(path, SQLITE_OPEN_READWRITE);
    EXPECT_EQ(db.scalar("PRAGMA integrity_check"), "ok");
    Values rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.handle(), "SELECT key, value FROM progress", -1, &statement, nullptr) !=
        SQLITE_OK) {
        ADD_FAILURE() << "the save has no progress table: " << sqlite3_errmsg(db.handle());
        return rows;
    }
    while (sqlite3_step(statement) == SQLITE_ROW)
        rows[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
            sqlite3_column_int(statement, 1);
    sqlite3_finalize(statement);
    return rows;
}

std::string describe(const Values& a, const Values& b) {
    std::string out;
    for (const auto& [key, value] : a) {
        auto it = b.find(key);
        if (it == b.end() || it->second != value)
            out += " " + key + ": " + std::to_string(value) + " vs " +
                   (it == b.end() ? std::string("absent") : std::to_string(it->second));
    }
    for (const auto& [key, value] : b)
        if (!a.count(key)) out += " " + key + ": absent vs " + std::to_string(value);
    return out;
}

constexpr std::uint32_t kPlayers = 6;

/// How many times the game of player 1 to kPlayers is killed: 150 games in all for the test
/// command, or as many as FISHBONE_KILLS=N asks for (scripts/kill-test.sh N).
int livesOf(std::uint32_t player) {
    long kills = 150;
    if (const char* asked = std::getenv("FISHBONE_KILLS")) {
        char* end = nullptr;
        long n = std::strtol(asked, &end, 10);
        if (end != asked && *end == '\0' && n > 0 && n <= 1000000)
            kills = n;
        else
            ADD_FAILURE() << "FISHBONE_KILLS must be a whole number of kills, not '" << asked << "'";
    }
    return int(kills / kPlayers + (player <= std::uint32_t(kills % kPlayers) ? 1 : 0));
}

class SaveSurvivalTest : public testing::TestWithParam<std::uint32_t> {};

TEST_P(SaveSurvivalTest, AKilledGameKeepsEverythingButTheFrameInProgress) {
    const std::uint32_t seed = GetParam();
    const int lives = livesOf(seed);
    std::mt19937 dice(seed);
    test::ScratchDir dir;
    const std::string path = dir.file("progress.db");
    {
        // A player with money to spend, so the random taps buy fish, upgrades and decorations.
        std::string warning;
        auto save = SqliteStore::open(path, &warning);
        save->setInt(keys::scoretp, 200000);
        save->setInt(keys::kilciktp, 20000);
        save->commit();
    }
    Values saved = readSave(path);
    std::size_t framesPlayed = 0;
    for (int life = 0; life < lives; ++life) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", life " + std::to_string(life));
        struct Context {
            const std::string* path;
            std::uint32_t seed;
        } context{&path, seed * 131u + std::uint32_t(life)};
        test::ChildProcess child(
            [](int fd, void* c) {
                auto* context = static_cast<Context*>(c);
                playUntilKilled(*context->path, fd, context->seed);
            },
            &context);
        ASSERT_TRUE(child.started());

        // Mostly a few seconds of play; sometimes a kill while the game is still starting up.
        std::size_t killAfter = dice() % 8 == 0 ? dice() % 3 : 30 + dice() % 1500;
        Reports reports(child.reportFd());
        reports.readAtLeast(killAfter);
        ASSERT_TRUE(child.kill()) << "the game stopped before it was killed";
        reports.drain();
        framesPlayed += reports.all().size();

        // What the save held after each reported frame; the last one may not have reached the disk.
        Values afterLast = saved, beforeLast = saved;
        for (const std::string& report : reports.all()) {
            beforeLast = afterLast;
            Values next = afterLast;
            ASSERT_TRUE(apply(report, next));
            for (const auto& [key, value] : next) {
                auto was = afterLast.find(key);
                if (onlyGrows(key) && was != afterLast.end()) {
                    EXPECT_GE(value, was->second) << key << " went back in " << report;
                }
            }
            afterLast = std::move(next);
        }

        for (const std::string& name : dir.list()) {
            EXPECT_EQ(name.find("damaged"), std::string::npos) << "the save was moved aside as " << name;
        }
        Values onDisk = readSave(path);
        EXPECT_TRUE(onDisk == afterLast || onDisk == beforeLast)
            << "after " << reports.all().size()
            << " frames the save differs from the last frame:" << describe(onDisk, afterLast)
            << "\nand from the one before:" << describe(onDisk, beforeLast);
        for (const auto& [key, value] : saved) {
            if (onlyGrows(key)) {
                EXPECT_GE(onDisk[key], value) << key << " went back across the restart";
            }
        }
        {
            std::string warning = "unset";
            auto reopened = SqliteStore::open(path, &warning);
            EXPECT_EQ(warning, "");
        }
        saved = onDisk;
    }
    // The random player got somewhere: frames were played and the save changed beyond its coins.
    EXPECT_GT(framesPlayed, std::size_t(lives * 100));
    EXPECT_GT(saved.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Players, SaveSurvivalTest, testing::Range(1u, kPlayers + 1));

}  // namespace
}  // namespace fb
