// The whole game, saving to SQLite in a child process, killed with SIGKILL at a random moment
// while a random player taps through the menu, the aquarium and the stages; then started again
// on what it left, and killed again, many times over.
//
// The child tells the parent what every frame is about to commit, just before the commit.
// After each kill the parent checks the save on disk: SQLite finds it whole, it opens without a
// warning, and it holds exactly what the game had committed, give or take the one frame that
// was being written when the kill came. Progress the game only ever adds to (best scores, fish,
// stages, decorations, tutorials seen) never goes back, within a life or across restarts.
//
// A life is long and varied: the player plays runs through (eating, caught, continuing after an
// advert), shops, visits the aquarium and goes from scene to scene, and is killed some frames
// after a random number of commits, up to several hundred. A lost commit shows only until a later
// commit writes the same keys again, and the coins and a run's score are written by nearly every
// commit; so before the kill the game is also frozen where it stands (SIGSTOP) after every few
// commits, and a copy of its files, which are what a kill at that moment would leave, is checked
// in the same way before it goes on.
//
// The test proves that this catches a lost commit: with a store planted to lose the Nth commit of
// every life (FISHBONE_LOSE_COMMIT=N for the whole kill test), the same players and kills find
// the loss, for N from 10 to 200.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "fixture/case_name.h"
#include "platform/app/headless.h"
#include "platform/store/sqlite_store.h"
#include "progress/keys.h"
#include "random_player.h"
#include "scenes/game.h"
#include "test_files.h"

namespace fb {
namespace {

using Values = std::map<std::string, std::int32_t>;

// One frame's report: "F<frame>", then "@SCENE" when the frame ends in another scene than the
// frame before, "+ad" when an advert came on screen in it, then " key=value" for each key the
// frame changed. Reports are sent as one write of at most PIPE_BUF bytes, so they arrive whole
// or not at all.
constexpr std::size_t kMaxReport = PIPE_BUF;

// Passes everything on to the real save, telling the parent what each commit is about to write.
class ReportingStore final : public Store {
public:
    ReportingStore(std::unique_ptr<Store> inner, int reportFd) : m_inner(std::move(inner)), m_fd(reportFd) {}

    /// The game whose scenes and adverts the reports tell of; until then they tell only the values.
    void watch(Engine& engine) { m_engine = &engine; }

    std::int32_t getInt(std::string_view key) const override { return m_inner->getInt(key); }
    std::vector<std::string> storedKeys() const override { return m_inner->storedKeys(); }
    void setInt(std::string_view key, std::int32_t value) override {
        if (m_inner->getInt(key) != value || m_pending.count(std::string(key)))
            m_pending[std::string(key)] = value;
        m_inner->setInt(key, value);
    }
    void commit() override {
        std::string report = "F" + std::to_string(++m_frame);
        if (m_engine) {
            if (m_engine->activeScene().name != m_scene) {
                m_scene = m_engine->activeScene().name;
                report += " @" + m_scene;
            }
            const bool advert = bool(m_engine->find("adOverlay"));
            if (advert && !m_advert) report += " +ad";
            m_advert = advert;
        }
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
    Engine* m_engine = nullptr;
    std::string m_scene;
    bool m_advert = false;
};

// The fault the kill test must catch, planted only to prove that it does (by the tests below and
// by FISHBONE_LOSE_COMMIT): a save that silently loses the Nth commit of the life. The game goes on reading
// what it wrote, the commit says nothing, and the disk never gets those changes, unless a later commit
// changes the same keys again.
class LosingStore final : public Store {
public:
    LosingStore(std::unique_ptr<Store> inner, int lose) : m_inner(std::move(inner)), m_lose(lose) {
        for (const std::string& key : m_inner->storedKeys()) m_values[key] = m_inner->getInt(key);
    }

    std::int32_t getInt(std::string_view key) const override {
        auto it = m_values.find(std::string(key));
        return it == m_values.end() ? 0 : it->second;
    }
    std::vector<std::string> storedKeys() const override {
        std::vector<std::string> keys;
        for (const auto& entry : m_values) keys.push_back(entry.first);
        return keys;
    }
    void setInt(std::string_view key, std::int32_t value) override {
        if (getInt(key) == value) return;
        m_values[std::string(key)] = value;
        m_pending[std::string(key)] = value;
    }
    void commit() override {
        if (!m_pending.empty() && ++m_commits == m_lose) {
            m_pending.clear();
            return;
        }
        for (const auto& [key, value] : m_pending) m_inner->setInt(key, value);
        m_pending.clear();
        m_inner->commit();
    }

private:
    std::unique_ptr<Store> m_inner;
    int m_lose;
    int m_commits = 0;
    Values m_values, m_pending;
};

// How the kill test's player plays: runs played through, the shop and the aquarium in between.
test::RandomPlayer::Style lifelongPlayer() {
    test::RandomPlayer::Style style;
    style.tapPercent = 25;
    style.playsRuns = true;
    return style;
}

// Runs in the forked child: opens the save as the game does and plays until killed. With
// loseCommit above 0 the save loses that commit of the life.
[[noreturn]] void playUntilKilled(const std::string& path, int reportFd, std::uint32_t seed, int loseCommit) {
    try {
        std::string warning;
        std::unique_ptr<Store> save = SqliteStore::open(path, &warning);
        if (!warning.empty()) ::_exit(2);
        if (loseCommit > 0) save = std::make_unique<LosingStore>(std::move(save), loseCommit);
        auto reporting = std::make_unique<ReportingStore>(std::move(save), reportFd);
        ReportingStore* reports = reporting.get();
        HeadlessOptions options;
        options.seed = seed;
        HeadlessGame game(std::move(reporting), options, registerGame);
        reports->watch(game.engine());
        const char* scenes[] = {"Menu", "Menu", "Scene1", "Scene2", "Scene3", "MySea"};
        if (!game.engine().loadSceneNow(scenes[seed % 6])) ::_exit(7);
        test::RandomPlayer player(game.engine(), seed, lifelongPlayer());
        for (;;) game.frames(player.act());
    } catch (...) {
        ::_exit(4);
    }
    ::_exit(5);
}

// Whether a report changed any value ("F12 @Menu" changed none, "F13 pint=2" did).
bool changesValues(const std::string& report) {
    for (std::size_t at = report.find(' '); at != std::string::npos; at = report.find(' ', at + 1))
        if (at + 1 < report.size() && report[at + 1] != '@' && report[at + 1] != '+') return true;
    return false;
}

// Applies one report to the values; false (with the reason in *fault) when it can't be read.
bool apply(const std::string& report, Values& values, std::string* fault) {
    if (report.empty() || report[0] != 'F') {
        *fault = "unreadable report: " + report;
        return false;
    }
    for (std::size_t at = report.find(' '); at != std::string::npos;) {
        std::size_t next = report.find(' ', at + 1);
        std::string word =
            report.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        at = next;
        if (!word.empty() && (word[0] == '@' || word[0] == '+')) continue;  // a scene or an advert
        std::size_t eq = word.find('=');
        if (eq == std::string::npos) {
            *fault = "unreadable change " + word + " in " + report;
            return false;
        }
        values[word.substr(0, eq)] = std::int32_t(std::stol(word.substr(eq + 1)));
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

// Whether a change of key from `was` (0 when absent) to `now` is something bought in the shop or
// the aquarium: a fish or a decoration owned, or an upgrade leaving the value the menu gives it
// while it is not bought.
bool isPurchase(const std::string& key, std::int32_t was, std::int32_t now) {
    if (was == now) return false;
    for (int n = 1; n <= keys::kFishCount; ++n) {
        if (key == keys::booster(n) || key == keys::health(n)) return was != 0;
        if (n > 1 && key == keys::fishOwned(n)) return now == 1;
    }
    for (int d = 1; d <= keys::kDecorationCount; ++d)
        if (key == keys::decorationOwned(d)) return now == 1;
    return false;
}

// Every row of the save, read behind the store's back after SQLite has checked the file; what is
// wrong with the file goes to faults.
Values readSave(const std::string& path, std::vector<std::string>& faults) {
    test::RawDb db(path, SQLITE_OPEN_READWRITE);
    const std::string integrity = db.scalar("PRAGMA integrity_check");
    if (integrity != "ok") faults.push_back("SQLite finds the save damaged: " + integrity);
    Values rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.handle(), "SELECT key, value FROM progress", -1, &statement, nullptr) !=
        SQLITE_OK) {
        faults.push_back(std::string("the save has no progress table: ") + sqlite3_errmsg(db.handle()));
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

// The keys whose values differ between a and b (a key absent from one reads 0 there).
std::set<std::string> differing(const Values& a, const Values& b) {
    std::set<std::string> out;
    auto read = [](const Values& v, const std::string& key) {
        auto it = v.find(key);
        return it == v.end() ? 0 : it->second;
    };
    for (const auto& [key, value] : a)
        if (read(b, key) != value) out.insert(key);
    for (const auto& [key, value] : b)
        if (read(a, key) != value) out.insert(key);
    return out;
}

// What one life showed: how far it got, and what the checks of its save found wrong.
struct Life {
    std::size_t frames = 0;     // frames reported
    std::size_t commits = 0;    // of them, frames that changed values
    std::size_t scenes = 0;     // changes of scene, after the first one
    std::size_t adverts = 0;    // adverts that came on screen
    std::size_t purchases = 0;  // fish, upgrades and decorations bought
    std::size_t looks = 0;      // times the game was frozen and its files checked before the kill
    std::size_t meant = 0;      // commits the life was to reach before its kill (0: killed starting up)
    std::vector<std::string> faults;
    // When a check found the save neither at the last frame nor at the one before: the keys it
    // has wrong (against the nearer of the two), and which check it was.
    std::set<std::string> lost;
    std::string lostAt;
    // With a commit planted to be lost: the keys whose values that commit changed (none when the
    // life ended before it).
    std::set<std::string> lostCommitWrote;
};

// What the parent knows of a life as the child's reports come in: the values after the last
// reported frame and after the frame before it, and how far the life has got.
class LifeWatch {
public:
    LifeWatch(const Values& saved, int loseCommit, Life& life)
        : m_after(saved), m_before(saved), m_loseCommit(loseCommit), m_life(life) {}

    /// Takes the next report.
    void take(const std::string& report) {
        Values next = m_after;
        std::string fault;
        if (!apply(report, next, &fault)) {
            m_life.faults.push_back(fault);
            return;
        }
        ++m_life.frames;
        for (const auto& [key, value] : next) {
            auto was = m_after.find(key);
            const std::int32_t before = was == m_after.end() ? 0 : was->second;
            if (onlyGrows(key) && value < before) m_life.faults.push_back(key + " went back in " + report);
            if (isPurchase(key, before, value)) ++m_life.purchases;
            if (int(m_life.commits) + 1 == m_loseCommit && value != before)
                m_life.lostCommitWrote.insert(key);
        }
        if (changesValues(report)) ++m_life.commits;
        if (report.find(" @") != std::string::npos && m_life.frames > 1) ++m_life.scenes;
        if (report.find(" +ad") != std::string::npos) ++m_life.adverts;
        m_before = std::move(m_after);
        m_after = std::move(next);
    }

    /// Checks the save at path, as a kill at this point of the reports would leave it: whole, and
    /// holding what the last reported frame committed, or what the one before it did.
    Values check(const std::string& path, const std::string& when) {
        Values onDisk = readSave(path, m_life.faults);
        if (onDisk != m_after && onDisk != m_before) {
            std::set<std::string> fromLast = differing(onDisk, m_after),
                                  fromBefore = differing(onDisk, m_before);
            if (m_life.lost.empty()) {
                m_life.lost = fromLast.size() <= fromBefore.size() ? fromLast : fromBefore;
                m_life.lostAt = when + " at frame " + std::to_string(m_life.frames) + ", commit " +
                                std::to_string(m_life.commits);
            }
            m_life.faults.push_back(when + " (frame " + std::to_string(m_life.frames) + ", commit " +
                                    std::to_string(m_life.commits) +
                                    "), the save differs from the last frame:" + describe(onDisk, m_after) +
                                    "\n    and from the one before:" + describe(onDisk, m_before));
        }
        return onDisk;
    }

private:
    Values m_after, m_before;
    int m_loseCommit;
    Life& m_life;
};

// Reads the child's reports and hands each complete one to the watch.
class Reports {
public:
    Reports(int fd, LifeWatch& watch) : m_fd(fd), m_watch(watch) {}
    /// Reads what comes next, waiting for it; false at the end of the pipe.
    bool readSome() {
        char buffer[8192];
        ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) return true;
        if (n <= 0) return false;
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] == '\0') {
                m_watch.take(m_partial);
                m_partial.clear();
            } else {
                m_partial += buffer[i];
            }
        }
        return true;
    }
    /// Reads everything the pipe holds now, without waiting for more (a frozen child writes none).
    void readWaiting() {
        pollfd p{m_fd, POLLIN, 0};
        while (::poll(&p, 1, 0) == 1 && (p.revents & POLLIN) && readSome()) {
        }
    }
    /// Reads everything left once the child is gone.
    void drain() {
        while (readSome()) {
        }
    }

private:
    int m_fd;
    LifeWatch& m_watch;
    std::string m_partial;
};

// Players with a save each, killed in turn; each is a test of its own, so that they play side by
// side (the sanitizers' run of the tests too).
constexpr std::uint32_t kPlayers = 12;
// A kill comes after up to this many commits of the life (and a few frames more).
constexpr std::size_t kMostCommits = 600;
// Before it, the game is frozen and its files checked after every few commits, up to this many.
constexpr std::size_t kMostCommitsBetweenLooks = 20;
// A life that commits too seldom is killed after this many frames, whatever it has committed.
constexpr std::size_t kMostFrames = 400000;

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

/// The commit of every life the save is to lose: FISHBONE_LOSE_COMMIT=N plants the loss in the
/// kill test itself, to see it fail (scripts/kill-test.sh); 0, losing nothing, without it.
int plantedLoss() {
    const char* asked = std::getenv("FISHBONE_LOSE_COMMIT");
    if (!asked) return 0;
    char* end = nullptr;
    long n = std::strtol(asked, &end, 10);
    if (end != asked && *end == '\0' && n > 0 && n <= 1000000) return int(n);
    ADD_FAILURE() << "FISHBONE_LOSE_COMMIT must be a commit's number in a life, not '" << asked << "'";
    return 0;
}

// One player's save, played and killed life after life.
class KilledGame {
public:
    /// A fresh save for player `seed`, whose lives lose commit loseCommit (0: none).
    KilledGame(std::uint32_t seed, int loseCommit)
        : m_path(m_dir.file("progress.db")), m_seed(seed), m_loseCommit(loseCommit) {
        // A player with money to spend, so the random taps buy fish, upgrades and decorations.
        std::string warning;
        auto save = SqliteStore::open(m_path, &warning);
        save->setInt(keys::scoretp, 200000);
        save->setInt(keys::kilciktp, 20000);
        save->commit();
        save.reset();
        std::vector<std::string> faults;
        m_saved = readSave(m_path, faults);
        for (const std::string& fault : faults) ADD_FAILURE() << "the first save: " << fault;
    }

    /// Starts the game on the save, plays until the kill and checks what it left.
    Life live(int life) {
        Life out;
        struct Context {
            const std::string* path;
            std::uint32_t seed;
            int loseCommit;
        } context{&m_path, m_seed * 131u + std::uint32_t(life), m_loseCommit};
        test::ChildProcess child(
            [](int fd, void* c) {
                auto* context = static_cast<Context*>(c);
                playUntilKilled(*context->path, fd, context->seed, context->loseCommit);
            },
            &context);
        if (!child.started()) {
            out.faults.push_back("the game could not be started");
            return out;
        }
        LifeWatch watch(m_saved, m_loseCommit, out);
        Reports reports(child.reportFd(), watch);

        // Each life's own dice, so that where it is killed doesn't hang on how the lives before went.
        std::seed_seq seeds{m_seed, std::uint32_t(life)};
        std::mt19937 dice(seeds);
        if (dice() % 8 == 0) {
            // Now and then a kill while the game is still starting up.
            const std::size_t frames = dice() % 3;
            while (out.frames < frames && reports.readSome()) {
            }
        } else {
            // Mostly a long stretch of play, killed some frames after a random number of commits,
            // and frozen and looked at after every few commits before that.
            const std::size_t killAfter = 1 + dice() % kMostCommits, thenFrames = dice() % 120;
            out.meant = killAfter;
            std::size_t nextLook = 1 + dice() % kMostCommitsBetweenLooks;
            std::size_t killAt = kMostFrames;
            while (out.frames < killAt && reports.readSome()) {
                if (out.commits >= killAfter) {
                    killAt = std::min(killAt, out.frames + thenFrames);
                } else if (out.commits >= nextLook) {
                    look(child, reports, watch, out);
                    nextLook = out.commits + 1 + dice() % kMostCommitsBetweenLooks;
                }
            }
        }
        if (!child.kill()) out.faults.push_back("the game stopped before it was killed");
        reports.drain();

        for (const std::string& name : m_dir.list())
            if (name.find("damaged") != std::string::npos)
                out.faults.push_back("the save was moved aside as " + name);
        Values onDisk = watch.check(m_path, "after the kill");
        for (const auto& [key, value] : m_saved) {
            auto now = onDisk.find(key);
            if (onlyGrows(key) && (now == onDisk.end() ? 0 : now->second) < value)
                out.faults.push_back(key + " went back across the restart");
        }
        {
            std::string warning = "unset";
            auto reopened = SqliteStore::open(m_path, &warning);
            if (!warning.empty()) out.faults.push_back("the save opens with a warning: " + warning);
        }
        m_saved = onDisk;
        return out;
    }

    /// What the save holds after the last life.
    const Values& saved() const { return m_saved; }

private:
    // Freezes the game where it is and checks a copy of its files, which are what a kill at this
    // moment would leave; then lets it go on.
    void look(test::ChildProcess& child, Reports& reports, LifeWatch& watch, Life& out) {
        if (!child.freeze()) {
            out.faults.push_back("the game could not be frozen");
            return;
        }
        reports.readWaiting();
        const std::string copy = m_looks.file("progress.db");
        std::error_code error;
        std::filesystem::copy_file(m_path, copy, std::filesystem::copy_options::overwrite_existing, error);
        if (!error) {
            if (test::exists(m_path + "-wal"))
                std::filesystem::copy_file(m_path + "-wal", copy + "-wal",
                                           std::filesystem::copy_options::overwrite_existing, error);
            else
                std::filesystem::remove(copy + "-wal", error);
        }
        std::error_code ignored;
        std::filesystem::remove(copy + "-shm", ignored);
        child.thaw();
        if (error) {
            out.faults.push_back("the save could not be copied: " + error.message());
            return;
        }
        ++out.looks;
        watch.check(copy, "frozen");
    }

    test::ScratchDir m_dir, m_looks;
    std::string m_path;
    std::uint32_t m_seed;
    int m_loseCommit;
    Values m_saved;
};

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += "\n  " + line;
    return out;
}

class SaveSurvivalTest : public testing::TestWithParam<std::uint32_t> {};

TEST_P(SaveSurvivalTest, AKilledGameKeepsEverythingButTheFrameInProgress) {
    const std::uint32_t seed = GetParam();
    const int lives = livesOf(seed);
    if (lives == 0) GTEST_SKIP() << "no kills left for player " << seed;
    KilledGame game(seed, plantedLoss());
    std::size_t framesPlayed = 0, scenes = 0, adverts = 0, purchases = 0, looks = 0, longLives = 0;
    std::vector<std::size_t> commits;
    for (int life = 0; life < lives; ++life) {
        Life l = game.live(life);
        EXPECT_TRUE(l.faults.empty()) << "seed " << seed << ", life " << life << ":" << joined(l.faults);
        // The player keeps the game committing: every life gets as far as it was meant to.
        EXPECT_GE(l.commits, l.meant)
            << "seed " << seed << ", life " << life << " stopped after " << l.frames << " frames";
        framesPlayed += l.frames;
        commits.push_back(l.commits);
        if (l.commits >= 200) ++longLives;
        scenes += l.scenes;
        adverts += l.adverts;
        purchases += l.purchases;
        looks += l.looks;
    }
    std::sort(commits.begin(), commits.end());
    std::printf(
        "player %u: %d lives, %zu frames, commits a life %zu / %zu / %zu (min / median / max), "
        "%zu of them 200 or more, %zu looks before the kills, %zu scene changes, %zu adverts, %zu "
        "purchases\n",
        seed, lives, framesPlayed, commits.front(), commits[commits.size() / 2], commits.back(), longLives,
        looks, scenes, adverts, purchases);
    // The random player got somewhere: frames were played and the save changed beyond its coins.
    EXPECT_GT(framesPlayed, std::size_t(lives * 100));
    EXPECT_GT(game.saved().size(), 2u);
    if (lives >= 10) {
        // Long lives, and varied: many of hundreds of commits, scene changes, adverts and purchases.
        EXPECT_GE(longLives, std::size_t(lives) / 4);
        EXPECT_GE(scenes, std::size_t(lives) * 10);
        EXPECT_GE(adverts, std::size_t(lives));
        EXPECT_GE(purchases, 5u);
    }
}

INSTANTIATE_TEST_SUITE_P(Players, SaveSurvivalTest, testing::Range(1u, kPlayers + 1),
                         [](const ::testing::TestParamInfo<std::uint32_t>& i) {
                             return "player" + std::to_string(i.param);
                         });

// The kill test proves what it says: the same players, lives and kills as above, on a save that
// silently loses the Nth commit of every life, find the loss: some check after a kill or while the
// game stood frozen sees the save without what that commit wrote. Played until the first catch.
class PlantedLossTest : public testing::TestWithParam<int> {};

TEST_P(PlantedLossTest, TheKillsCatchASaveThatLosesThisCommitOfEveryLife) {
    const int lose = GetParam();
    int kills = 0;
    for (std::uint32_t seed = 1; seed <= kPlayers; ++seed) {
        KilledGame game(seed, lose);
        for (int life = 0; life < livesOf(seed); ++life) {
            Life l = game.live(life);
            ++kills;
            if (l.faults.empty()) continue;
            // Caught: by the save missing something the lost commit wrote, and nothing else.
            ASSERT_FALSE(l.lost.empty()) << "a fault other than the loss:" << joined(l.faults);
            for (const std::string& key : l.lost)
                EXPECT_TRUE(l.lostCommitWrote.count(key))
                    << key << " is wrong, but commit " << lose << " didn't write it:" << joined(l.faults);
            std::printf(
                "commit %d of every life lost: caught after %d kills (player %u, life %d, %zu commits, "
                "%s)\n",
                lose, kills, seed, life, l.commits, l.lostAt.c_str());
            RecordProperty("caughtAfterKills", kills);
            return;
        }
    }
    ADD_FAILURE() << "the save lost commit " << lose << " of every life, and " << kills
                  << " kills never noticed";
}

INSTANTIATE_TEST_SUITE_P(Lost, PlantedLossTest, testing::Values(10, 30, 50, 100, 200),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Commit" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace fb
