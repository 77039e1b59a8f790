#include "platform/store/sqlite_store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <utility>

#include "platform/core/user_folders.h"
#include "platform/store/timestamp.h"

namespace fb {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::pair<std::string, std::int32_t>>;

constexpr const char* kTable = "progress";
// WITHOUT ROWID keeps the key itself as the table's b-tree key, so there is no second index.
constexpr const char* kCreateTable =
    "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO progress (key, value) VALUES (?1, ?2)";
// How long opening the save, and the last commit on the way out, wait for a lock some other
// program holds. A frame's commit never waits: it tries again at the next frame.
constexpr int kBusyTimeoutMs = 2000;
// Files SQLite keeps next to the database; a damaged save is moved aside together with them.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};
constexpr std::size_t kCompanionCount = std::size(kCompanionSuffixes);
// What moving a damaged save aside says when something can't be moved.
constexpr const char* kDamaged = "is damaged";
// At most this many things left out are named to the player; the rest are counted.
constexpr std::size_t kMostNamed = 5;

// Raised while opening when the file's contents are not our save as the game writes it. Only
// this kind of failure moves the file aside; anything else (permissions, locks, a full disk)
// refuses to open.
struct DamagedFile {
    std::vector<std::string> problems;  // what is wrong with the file as a whole
    std::vector<std::string> leftOut;   // what the game never writes, left out of the new save
    bool readable = false;              // every row of the table could be read
    Rows rows;                          // the rows that read as a key and a 32-bit value
};

/// The reasons joined into one clause, the first few named and the rest counted.
std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size() && i < kMostNamed; ++i) text += (i == 0 ? "" : "; ") + items[i];
    if (items.size() > kMostNamed) text += "; and " + std::to_string(items.size() - kMostNamed) + " more";
    return text;
}

/// Whether an SQLite result code says the file's contents are broken rather than unreachable.
/// Opening runs only our own fixed statements, so an SQLITE_ERROR there comes from the file
/// itself: a schema format this SQLite does not know, a collation or function it lacks.
bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT ||
           primary == SQLITE_ERROR;
}

/// What a failed system call means for saving.
SaveTrouble troubleOfErrno(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return SaveTrouble::DiskFull;
        case EROFS:
        case EACCES:
        case EPERM:
        case EISDIR:
            return SaveTrouble::ReadOnly;
        default:
            return SaveTrouble::Other;
    }
}

/// What an SQLite failure means for saving, from its result code and the system's error behind it.
SaveTrouble troubleOf(int rc, int systemError) {
    switch (rc & 0xff) {
        case SQLITE_FULL:
            return SaveTrouble::DiskFull;
        case SQLITE_READONLY:
            return SaveTrouble::ReadOnly;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return SaveTrouble::InUse;
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
            return troubleOfErrno(systemError);
        default:
            return SaveTrouble::Other;
    }
}

/// The end of a sentence about the save: ": detail", or " (detail): what it means" for a trouble
/// the player can do something about.
std::string because(const std::string& detail, SaveTrouble trouble) {
    switch (trouble) {
        case SaveTrouble::DiskFull:
            return " (" + detail + "): the disk is full";
        case SaveTrouble::ReadOnly:
            return " (" + detail + "): it can't be written to";
        case SaveTrouble::InUse:
            return " (" + detail + "): another program is using it";
        default:
            return ": " + detail;
    }
}

/// A key shortened and quoted for a message to the player.
std::string shownKey(std::string_view key) {
    constexpr std::size_t kMax = 40;
    std::string shown(key.substr(0, kMax));
    if (key.size() > kMax) shown += "...";
    return "'" + shown + "'";
}

/// SQLite's multi-line findings folded into one short line for the player.
std::string oneLine(const std::string& findings) {
    constexpr std::size_t kMax = 160;
    std::string line;
    std::size_t start = 0;
    while (start <= findings.size()) {
        std::size_t end = findings.find('\n', start);
        if (end == std::string::npos) end = findings.size();
        std::string part = findings.substr(start, end - start);
        // SQLite heads its findings with the name of the database; ours has only one.
        if (!part.empty() && part.rfind("***", 0) != 0) line += (line.empty() ? "" : "; ") + part;
        start = end + 1;
    }
    if (line.size() > kMax) line = line.substr(0, kMax) + "...";
    return line;
}

/// Whether anything (a file, a directory, a dangling link) exists at path.
bool pathTaken(const std::string& path) {
    struct stat info;
    if (::lstat(path.c_str(), &info) == 0) return true;
    // A name we cannot even look at is not one we may safely take.
    return errno != ENOENT;
}

/// The size of the regular file at path; -1 when there is none.
long long regularFileSize(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return static_cast<long long>(info.st_size);
}

/// Where a file written at path lands: the absolute path with the links on the way followed, the
/// last one too, even when what it points to isn't there yet.
fs::path landingPath(const std::string& path) {
    std::error_code error;
    fs::path at = fs::absolute(path, error);
    if (error) return fs::path(path).lexically_normal();
    for (int hops = 0; hops < 40; ++hops) {
        const fs::path folder = fs::weakly_canonical(at.parent_path(), error);
        if (!error) at = folder / at.filename();
        struct stat info;
        if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
        const fs::path target = fs::read_symlink(at, error);
        if (error) break;
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    return at.lexically_normal();
}

/// The file a save path names: the path itself, or where it leads when it is a link (also a link
/// to a file that isn't there yet, which SQLite would make).
std::string fileBehind(const std::string& path) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    return landingPath(path).string();
}

/// Whether a and b (landing paths) are one file: the same device and inode when both are there,
/// else the same name in the same folder.
bool sameFile(const fs::path& a, const fs::path& b) {
    struct stat first, second;
    const bool aThere = ::stat(a.c_str(), &first) == 0, bThere = ::stat(b.c_str(), &second) == 0;
    if (aThere && bThere) return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    if (aThere != bThere || a.filename() != b.filename()) return false;
    if (a == b) return true;
    struct stat folderA, folderB;
    return ::stat(a.parent_path().c_str(), &folderA) == 0 && ::stat(b.parent_path().c_str(), &folderB) == 0 &&
           folderA.st_dev == folderB.st_dev && folderA.st_ino == folderB.st_ino;
}

/// Which of the files SQLite keeps beside a save were there.
struct Companions {
    bool present[kCompanionCount] = {};
};

Companions companionsOf(const std::string& file) {
    Companions found;
    for (std::size_t i = 0; i < kCompanionCount; ++i)
        found.present[i] = pathTaken(file + kCompanionSuffixes[i]);
    return found;
}

/// Removes what merely opening the save made beside it: the shared-memory index, an empty log or
/// journal. They hold nothing, and a copy of them beside a moved-aside save would only mislead.
void removeMadeCompanions(const std::string& file, const Companions& before) {
    for (std::size_t i = 0; i < kCompanionCount; ++i) {
        if (before.present[i]) continue;
        const std::string made = file + kCompanionSuffixes[i];
        const bool isIndex = std::strcmp(kCompanionSuffixes[i], "-shm") == 0;
        const long long size = regularFileSize(made);
        if (size > 0 && !isIndex) continue;  // never ours to throw away
        if (size >= 0) ::unlink(made.c_str());
    }
}

/// A name next to file, free for the damaged save and each of its companions.
std::string freeDamagedName(const std::string& file) {
    const std::string base = file + ".damaged-" + localTimestamp();
    for (int attempt = 1;; ++attempt) {
        std::string candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        bool taken = pathTaken(candidate);
        for (const char* suffix : kCompanionSuffixes) taken = taken || pathTaken(candidate + suffix);
        if (!taken) return candidate;
    }
}

/// Renames the save (file, where the save at path lives), when it is there, and its companions out
/// of the way, under one free damaged name; returns that name. state says what is wrong with the
/// save, for the sentence when something can't be moved ("is damaged").
std::string moveAside(const std::string& path, const std::string& file, const std::string& state) {
    const std::string target = freeDamagedName(file);
    std::vector<std::pair<std::string, std::string>> moved;
    if (pathTaken(file)) {
        if (std::rename(file.c_str(), target.c_str()) != 0) {
            const int error = errno;
            throw StoreError(
                "The saved progress at " + path + " " + state + " and could not be moved aside to " + target +
                    " (" + std::strerror(error) +
                    "); it was left untouched and the game will not start until it can be moved.",
                troubleOfErrno(error));
        }
        moved.emplace_back(file, target);
    }
    for (const char* suffix : kCompanionSuffixes) {
        std::string from = file + suffix;
        if (!pathTaken(from)) continue;
        std::string to = target + suffix;
        if (std::rename(from.c_str(), to.c_str()) != 0) {
            // A companion left behind would be read back into the new save, so undo and refuse.
            const int error = errno;
            for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
                std::rename(it->second.c_str(), it->first.c_str());
            }
            throw StoreError("The saved progress at " + path + " " + state + " and its file " + from +
                                 " could not be moved aside (" + std::strerror(error) +
                                 "); nothing was changed.",
                             troubleOfErrno(error));
        }
        moved.emplace_back(from, to);
    }
    return target;
}

/// Creates the folders above path and checks that path itself could hold a file.
void prepareLocation(const std::string& path) {
    if (path.empty()) throw StoreError("No path was given for the saved progress.");
    const fs::path file(path);
    if (file.has_parent_path()) {
        std::error_code error;
        fs::create_directories(file.parent_path(), error);
        if (error) {
            throw StoreError("Could not create the folder " + file.parent_path().string() +
                                 " for the saved progress at " + path + ": " + error.message() + ".",
                             troubleOfErrno(error.value()));
        }
    }
    struct stat info;
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        throw StoreError("The saved progress at " + path + " cannot be opened: it is not a regular file.");
    }
}

/// The text of a result column, or an empty string for NULL.
std::string columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       std::size_t(sqlite3_column_bytes(statement, column)));
}

/// "1 value", "12 values".
std::string values(std::size_t count) { return std::to_string(count) + (count == 1 ? " value" : " values"); }

// A folder of our own beside the save, removed with everything in it when this goes.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& nextTo) {
        std::string pattern = nextTo + ".reading-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            const int error = errno;
            throw StoreError("Could not make a folder beside the saved progress at " + nextTo +
                                 " to read it: " + std::strerror(error) + ".",
                             troubleOfErrno(error));
        }
        m_path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

/// The page size a write-ahead log's header records; 0 when it records none SQLite could use.
std::size_t logPageSize(const std::string& log) {
    std::ifstream in(log, std::ios::binary);
    unsigned char header[12] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return 0;
    const std::size_t size = std::size_t(header[8]) << 24 | std::size_t(header[9]) << 16 |
                             std::size_t(header[10]) << 8 | std::size_t(header[11]);
    const bool powerOfTwo = size != 0 && (size & (size - 1)) == 0;
    return powerOfTwo && size >= 512 && size <= 65536 ? size : 0;
}

}  // namespace

void SqliteStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqliteStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteStore::SqliteStore(std::string path, std::string file)
    : m_path(std::move(path)), m_file(std::move(file)) {}

SqliteStore::~SqliteStore() {
    // After a failed commitLast() the game has told the player those changes are lost.
    if (!m_db || m_dirty.empty() || m_lastCommitFailed) return;
    try {
        commitLast();
    } catch (const std::exception& error) {
        // Nobody is left to tell; the frames committed before are safe on disk.
        std::fprintf(stderr, "fishbone: the last changes to the saved progress were lost: %s\n",
                     error.what());
    }
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, std::string* warning) {
    if (warning != nullptr) warning->clear();
    prepareLocation(path);
    const std::string file = fileBehind(path);
    // One game per save: nothing of it is read until no other game can be writing it.
    SaveLock lock = SaveLock::take(path, file);

    // A save deleted after a killed game leaves its log, which may hold the last of the progress,
    // and SQLite would delete it with the new save. Deleting the save may be meant, so the game
    // starts empty, but what was left beside it is kept under the damaged name.
    std::string keptAside;
    if (!pathTaken(file)) {
        const Companions left = companionsOf(file);
        if (std::find(std::begin(left.present), std::end(left.present), true) != std::end(left.present)) {
            const std::string movedTo = moveAside(path, file, "is gone, with the files kept beside it left,");
            std::vector<std::string> kept;
            for (std::size_t i = 0; i < kCompanionCount; ++i)
                if (left.present[i]) kept.push_back(movedTo + kCompanionSuffixes[i]);
            std::string names;
            for (std::size_t i = 0; i < kept.size(); ++i)
                names += (i == 0 ? "" : i + 1 == kept.size() ? " and " : ", ") + kept[i];
            const bool one = kept.size() == 1;
            keptAside =
                "The saved progress at " + path + " was gone, but " +
                (one ? "the file SQLite kept beside it was not, and it may hold progress: it was"
                     : "the files SQLite kept beside it were not, and they may hold progress: they were") +
                " kept as " + names + ", and a new, empty save was started.";
        }
    }

    // SQLite takes an empty file for a new save and deletes the log beside it, which may be all
    // that is left of the player's progress: read the log back from a copy, then move both aside.
    if (regularFileSize(file) == 0 && regularFileSize(file + "-wal") > 0) {
        const Rows rows = readBackFromLog(path, file);
        const std::string movedTo = moveAside(path, file, kDamaged);
        auto fresh = startOver(path, file, movedTo, rows);
        fresh->m_lock = std::move(lock);
        if (warning != nullptr) {
            *warning = "The saved progress at " + path +
                       " was empty but had its log beside it, so both were moved to " + movedTo +
                       " and a new save was started" +
                       (rows.empty() ? "; nothing could be read back from the log."
                                     : " from the " + values(rows.size()) + " read back from the log.");
        }
        return fresh;
    }

    const Companions before = companionsOf(file);
    std::unique_ptr<SqliteStore> store(new SqliteStore(path, file));
    try {
        store->load();
        store->m_lock = std::move(lock);
        if (warning != nullptr) *warning = keptAside;
        return store;
    } catch (const DamagedFile& damage) {
        // Close our handle first: the damaged file must be left exactly as we found it.
        store.reset();
        removeMadeCompanions(file, before);
        const std::string movedTo = moveAside(path, file, kDamaged);
        auto fresh = startOver(path, file, movedTo, damage.rows);
        fresh->m_lock = std::move(lock);
        if (warning == nullptr) return fresh;
        if (!damage.readable) {
            std::vector<std::string> reasons = damage.problems;
            reasons.insert(reasons.end(), damage.leftOut.begin(), damage.leftOut.end());
            *warning = "The saved progress at " + path + " could not be read (" + listed(reasons) +
                       "), so it was moved to " + movedTo + " and a new save was started.";
        } else {
            *warning = "The saved progress at " + path + " could not be read as the game wrote it" +
                       (damage.problems.empty() ? "" : " (" + listed(damage.problems) + ")") +
                       ", so it was moved to " + movedTo + " and a new save was started" +
                       (damage.rows.empty()
                            ? ""
                            : " from the " + values(damage.rows.size()) + " that could still be read") +
                       (damage.leftOut.empty() ? "." : "; left out: " + listed(damage.leftOut) + ".");
        }
        return fresh;
    } catch (const StoreError&) {
        // A save that can't be opened is left as it was found, without an index or log of ours.
        store.reset();
        removeMadeCompanions(file, before);
        throw;
    }
}

std::unique_ptr<SqliteStore> SqliteStore::startOver(const std::string& path, const std::string& file,
                                                    const std::string& movedTo, const Rows& rows) {
    std::unique_ptr<SqliteStore> fresh(new SqliteStore(path, file));
    try {
        fresh->load();
    } catch (const DamagedFile& again) {
        throw StoreError("A new save could not be started at " + path + " after moving the damaged one to " +
                         movedTo + ": " + listed(again.problems) + ".");
    }
    for (const auto& [key, value] : rows) fresh->setInt(key, value);
    try {
        fresh->commit();
    } catch (const StoreError&) {
        // The kept values stay pending: every frame's commit tries them again and says why it can't.
    }
    return fresh;
}

Rows SqliteStore::readBackFromLog(const std::string& path, const std::string& file) {
    const std::size_t pageSize = logPageSize(file + "-wal");
    if (pageSize == 0) return {};
    // The copy's database file is one blank page: SQLite then reads every page, the first one
    // included, from the log, as far as the log's own checksums hold.
    ScratchFolder scratch(file);
    const std::string copy = scratch.path() + "/progress.db";
    std::error_code error;
    fs::copy_file(file + "-wal", copy + "-wal", error);
    if (!error) {
        std::ofstream blank(copy, std::ios::binary);
        blank << std::string(pageSize, '\0');
        blank.close();
        if (!blank) error = std::make_error_code(std::errc::io_error);
    }
    if (error) {
        throw StoreError("Could not read back the log of the saved progress at " + path +
                             because(error.message(), troubleOfErrno(error.value())) +
                             "; it was left untouched.",
                         troubleOfErrno(error.value()));
    }
    SqliteStore reader(copy, copy);
    try {
        reader.load();
    } catch (const DamagedFile& damage) {
        return damage.rows;
    } catch (const StoreError& failure) {
        throw StoreError(
            "Could not read back the log of the saved progress at " + path + ": " + failure.what(),
            failure.trouble());
    }
    Rows rows;
    for (const auto& [key, entry] : reader.m_values) rows.emplace_back(key, entry.value);
    return rows;
}

std::string SqliteStore::defaultPath() {
    const std::string data = userFolder("XDG_DATA_HOME", ".local/share");
    if (data.empty()) return "./fishbone-progress.db";
    return (fs::path(data) / "fishbone" / "progress.db").string();
}

bool SqliteStore::isPartOfSave(const std::string& path, const std::string& other) {
    const fs::path save = landingPath(path), written = landingPath(other);
    if (sameFile(written, save) || sameFile(written, SaveLock::fileFor(save.string()))) return true;
    for (const char* suffix : kCompanionSuffixes)
        if (sameFile(written, save.string() + suffix)) return true;
    return false;
}

void SqliteStore::load() {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(m_file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    m_db.reset(raw);
    if (rc != SQLITE_OK) {
        std::string message = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        const SaveTrouble trouble = troubleOf(rc, raw != nullptr ? sqlite3_system_errno(raw) : 0);
        throw StoreError("Could not open the saved progress at " + m_path + because(message, trouble) + ".",
                         trouble);
    }
    sqlite3_extended_result_codes(raw, 1);
    // Until the file is known to be ours, closing must not fold the write-ahead log back into it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    if (sqlite3_db_readonly(raw, "main") == 1) {
        throw StoreError("The saved progress at " + m_path + " is read-only, so the game could not save.",
                         SaveTrouble::ReadOnly);
    }

    DamagedFile found;
    // The integrity check reads every page, so a truncated or scribbled-over file shows up here. The
    // quick check would miss keys out of order, and a later write would then add a second row under
    // a key the file already holds.
    {
        Statement check = prepare("PRAGMA integrity_check");
        std::string verdict;
        while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
            if (!verdict.empty()) verdict += '\n';
            verdict += columnText(check.get(), 0);
        }
        if (rc != SQLITE_DONE) fail(rc, "check");
        if (verdict != "ok")
            found.problems.push_back("it failed the database integrity check: " + oneLine(verdict));
    }

    // The table, under whatever letter case (SQLite's names ignore it); anything else is left out.
    std::string table;
    {
        Statement schema = prepare("SELECT type, name, tbl_name FROM sqlite_master");
        while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
            std::string type = columnText(schema.get(), 0);
            std::string name = columnText(schema.get(), 1);
            std::string owner = columnText(schema.get(), 2);
            if (type == "table" && sqlite3_stricmp(name.c_str(), kTable) == 0) {
                table = name;
            } else if (!(type == "index" && sqlite3_stricmp(owner.c_str(), kTable) == 0 &&
                         name.rfind("sqlite_autoindex_", 0) == 0)) {
                found.leftOut.push_back("a " + type + " named " + shownKey(name));
            }
        }
        if (rc != SQLITE_DONE) fail(rc, "read");
    }
    if (table.empty()) {
        // Nothing at all is a new save; anything else holds no progress of ours.
        if (found.problems.empty() && found.leftOut.empty()) {
            prepareForWriting(false);
        } else {
            std::string only;
            for (const std::string& other : found.leftOut) only += (only.empty() ? ", only " : ", ") + other;
            found.problems.push_back("it holds no table of the game's progress" + only);
            found.leftOut.clear();
            throw found;
        }
    } else {
        if (table != kTable) found.problems.push_back("its table is named " + shownKey(table));
        try {
            readRows(table, found.problems, found.leftOut);
        } catch (DamagedFile& unreadable) {
            // The rows themselves can't all be read: nothing of them is kept.
            found.problems.insert(found.problems.end(), unreadable.problems.begin(),
                                  unreadable.problems.end());
            found.leftOut.clear();
            throw found;
        }
        if (!found.problems.empty() || !found.leftOut.empty()) {
            found.readable = true;
            for (auto& [key, entry] : m_values) found.rows.emplace_back(key, entry.value);
            m_values.clear();
            throw found;
        }
        prepareForWriting(true);
    }
    // From here on the file is ours: closing may tidy the write-ahead log into it as usual, and a
    // frame's commit never waits for a lock.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(raw, 0);
}

void SqliteStore::readRows(const std::string& table, std::vector<std::string>& problems,
                           std::vector<std::string>& leftOut) {
    struct Column {
        const char* name;
        const char* type;
        int primaryKey;
    };
    constexpr Column kColumns[] = {{"key", "TEXT", 1}, {"value", "INTEGER", 0}};
    const std::string ofTable = "its progress table does not have the columns the game writes";
    bool columnsAsWritten = true;
    {
        const std::string sql = "PRAGMA table_info(" + table + ")";  // the name is "progress" in some case
        Statement info = prepare(sql.c_str());
        std::size_t count = 0;
        int rc;
        while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
            bool matches = count < std::size(kColumns) && columnText(info.get(), 1) == kColumns[count].name &&
                           sqlite3_stricmp(columnText(info.get(), 2).c_str(), kColumns[count].type) == 0 &&
                           sqlite3_column_int(info.get(), 5) == kColumns[count].primaryKey;
            columnsAsWritten = columnsAsWritten && matches;
            ++count;
        }
        if (rc != SQLITE_DONE) fail(rc, "read");
        columnsAsWritten = columnsAsWritten && count == std::size(kColumns);
    }

    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(m_db.get(), "SELECT key, value FROM progress", -1, &raw, nullptr);
    Statement rows(raw);
    // No column to read the keys or values from: nothing in the table is ours.
    if ((rc & 0xff) == SQLITE_ERROR) throw DamagedFile{{ofTable}, {}, false, {}};
    if (rc != SQLITE_OK) fail(rc, "read");
    if (!columnsAsWritten) problems.push_back(ofTable);
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT) {
            leftOut.push_back("a key that is not text");
            continue;
        }
        std::string key = columnText(rows.get(), 0);
        // The type must be asked before the value is fetched, which may convert it.
        bool isInteger = sqlite3_column_type(rows.get(), 1) == SQLITE_INTEGER;
        sqlite3_int64 value = sqlite3_column_int64(rows.get(), 1);
        if (!isInteger || value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            std::string shown = columnText(rows.get(), 1).substr(0, 20);
            leftOut.push_back("the value under " + shownKey(key) + " (" + (shown.empty() ? "none" : shown) +
                              ", not a 32-bit whole number)");
            continue;
        }
        if (!m_values.try_emplace(key, Entry{std::int32_t(value), false}).second) {
            leftOut.push_back("a second value under " + shownKey(key));
        }
    }
    if (rc != SQLITE_DONE) fail(rc, "read");
}

void SqliteStore::prepareForWriting(bool tableExists) {
    {
        // The log keeps every committed frame intact when the process dies; syncing at checkpoints
        // only is enough, since a killed process does not lose what the system already holds.
        Statement journal = prepare("PRAGMA journal_mode=WAL");
        int rc = sqlite3_step(journal.get());
        if (rc != SQLITE_ROW) fail(rc, "set up");
        std::string mode = columnText(journal.get(), 0);
        if (sqlite3_stricmp(mode.c_str(), "wal") != 0) {
            throw StoreError("The saved progress at " + m_path +
                             " cannot use a write-ahead log (the journal is \"" + mode +
                             "\"), so it would not survive the game being stopped.");
        }
    }
    execute("PRAGMA synchronous=NORMAL", "set up");
    if (!tableExists) execute(kCreateTable, "set up");
    m_begin = prepare("BEGIN IMMEDIATE");
    m_upsert = prepare(kUpsert);
    m_end = prepare("COMMIT");
}

void SqliteStore::execute(const char* sql, const char* what) {
    int rc = sqlite3_exec(m_db.get(), sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(rc, what);
}

void SqliteStore::fail(int rc, const char* what) {
    std::string message = sqlite3_errmsg(m_db.get());
    if (isDamage(rc)) throw DamagedFile{{"it is not a readable save: " + message}, {}, false, {}};
    const SaveTrouble trouble = troubleOf(rc, sqlite3_system_errno(m_db.get()));
    throw StoreError("Could not " + std::string(what) + " the saved progress at " + m_path +
                         because(message, trouble) + ".",
                     trouble);
}

SqliteStore::Statement SqliteStore::prepare(const char* sql) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(m_db.get(), sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) fail(rc, "read");
    return statement;
}

void SqliteStore::abandonCommit(int rc, const std::string& problem) {
    // Asked before anything else runs on the connection and replaces it.
    const SaveTrouble trouble = troubleOf(rc, sqlite3_system_errno(m_db.get()));
    sqlite3_reset(m_begin.get());
    sqlite3_reset(m_upsert.get());
    sqlite3_clear_bindings(m_upsert.get());
    sqlite3_reset(m_end.get());
    if (sqlite3_get_autocommit(m_db.get()) == 0) {
        sqlite3_exec(m_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // The changes stay pending, so the next commit tries them again.
    throw StoreError("Could not save the progress to " + m_path + because(problem, trouble) + ".", trouble);
}

std::int32_t SqliteStore::getInt(std::string_view key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? 0 : it->second.value;
}

void SqliteStore::setInt(std::string_view key, std::int32_t value) {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        // An absent key already reads 0, so storing 0 under it would change nothing.
        if (value == 0) return;
        it = m_values.emplace(std::string(key), Entry{value, false}).first;
    } else {
        if (it->second.value == value) return;
        it->second.value = value;
    }
    m_lastCommitFailed = false;
    if (!it->second.dirty) {
        it->second.dirty = true;
        m_dirty.push_back(&*it);
    }
}

std::vector<std::string> SqliteStore::storedKeys() const {
    std::vector<std::string> keys;
    keys.reserve(m_values.size());
    for (const auto& entry : m_values) keys.push_back(entry.first);
    return keys;
}

void SqliteStore::commitLast() {
    if (!m_db) return;
    // On the way out the last frame may wait a moment for a lock, as frames never do.
    sqlite3_busy_timeout(m_db.get(), kBusyTimeoutMs);
    try {
        commit();
    } catch (const StoreError&) {
        sqlite3_busy_timeout(m_db.get(), 0);
        m_lastCommitFailed = true;
        throw;
    }
    sqlite3_busy_timeout(m_db.get(), 0);
}

void SqliteStore::commit() {
    if (m_dirty.empty() || !m_db) return;
    // With no busy handler, a lock held elsewhere fails this at once and the next frame tries again.
    int rc = sqlite3_step(m_begin.get());
    if (rc != SQLITE_DONE) abandonCommit(rc, sqlite3_errmsg(m_db.get()));
    sqlite3_reset(m_begin.get());
    for (const Values::value_type* entry : m_dirty) {
        const std::string& key = entry->first;
        if (key.size() > std::size_t(std::numeric_limits<int>::max()))
            abandonCommit(SQLITE_TOOBIG, "a key is too long");
        sqlite3_bind_text(m_upsert.get(), 1, key.data(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(m_upsert.get(), 2, entry->second.value);
        rc = sqlite3_step(m_upsert.get());
        if (rc != SQLITE_DONE) abandonCommit(rc, sqlite3_errmsg(m_db.get()));
        sqlite3_reset(m_upsert.get());
    }
    sqlite3_clear_bindings(m_upsert.get());
    rc = sqlite3_step(m_end.get());
    if (rc != SQLITE_DONE) abandonCommit(rc, sqlite3_errmsg(m_db.get()));
    sqlite3_reset(m_end.get());
    for (Values::value_type* entry : m_dirty) entry->second.dirty = false;
    m_dirty.clear();
    ++m_transactionsWritten;
}

}  // namespace fb
