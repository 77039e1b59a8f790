#include "platform/store/sqlite_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <utility>

#include "platform/store/timestamp.h"

namespace fb {
namespace {

constexpr const char* kTable = "progress";
// WITHOUT ROWID keeps the key itself as the table's b-tree key, so there is no second index.
constexpr const char* kCreateTable =
    "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO progress (key, value) VALUES (?1, ?2)";
// How long a commit waits for a lock held by some other program reading the file.
constexpr int kBusyTimeoutMs = 2000;
// Files SQLite keeps next to the database; a damaged save is moved aside together with them.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// Raised while opening when the file's contents cannot be our save. Only this kind of
// failure moves the file aside; anything else (permissions, locks, I/O) refuses to open.
struct DamagedFile {
    std::string reason;
};

/// Whether an SQLite result code says the file's contents are broken rather than unreachable.
/// Opening runs only our own fixed statements, so an SQLITE_ERROR there comes from the file
/// itself: a schema format this SQLite does not know, a collation or function it lacks.
bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT ||
           primary == SQLITE_ERROR;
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

/// A name next to path, free for the damaged save and each of its companions.
std::string freeDamagedName(const std::string& path) {
    const std::string base = path + ".damaged-" + localTimestamp();
    for (int attempt = 1;; ++attempt) {
        std::string candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        bool taken = pathTaken(candidate);
        for (const char* suffix : kCompanionSuffixes) taken = taken || pathTaken(candidate + suffix);
        if (!taken) return candidate;
    }
}

/// Renames the damaged save and its companions out of the way; returns where the save went.
std::string moveAside(const std::string& path) {
    const std::string target = freeDamagedName(path);
    if (std::rename(path.c_str(), target.c_str()) != 0) {
        throw StoreError("The saved progress at " + path + " is damaged and could not be moved aside to " +
                         target + " (" + std::strerror(errno) +
                         "); it was left untouched and the game will not start until it can be moved.");
    }
    std::vector<std::pair<std::string, std::string>> moved{{path, target}};
    for (const char* suffix : kCompanionSuffixes) {
        std::string from = path + suffix;
        if (!pathTaken(from)) continue;
        std::string to = target + suffix;
        if (std::rename(from.c_str(), to.c_str()) != 0) {
            // A companion left behind would be read back into the new save, so undo and refuse.
            std::string error = std::strerror(errno);
            for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
                std::rename(it->second.c_str(), it->first.c_str());
            }
            throw StoreError("The saved progress at " + path + " is damaged and its file " + from +
                             " could not be moved aside (" + error + "); nothing was changed.");
        }
        moved.emplace_back(from, to);
    }
    return target;
}

/// Creates the folders above path and checks that path itself could hold a file.
void prepareLocation(const std::string& path) {
    if (path.empty()) throw StoreError("No path was given for the saved progress.");
    const std::filesystem::path file(path);
    if (file.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (error) {
            throw StoreError("Could not create the folder " + file.parent_path().string() +
                             " for the saved progress at " + path + ": " + error.message() + ".");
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

}  // namespace

void SqliteStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqliteStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteStore::SqliteStore(std::string path) : m_path(std::move(path)) {}

SqliteStore::~SqliteStore() {
    try {
        commit();
    } catch (const std::exception& error) {
        // Nobody is left to tell; the frames committed before are safe on disk.
        std::fprintf(stderr, "fishbone: the last changes to the saved progress were lost: %s\n",
                     error.what());
    }
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, std::string* warning) {
    if (warning != nullptr) warning->clear();
    prepareLocation(path);
    std::unique_ptr<SqliteStore> store(new SqliteStore(path));
    try {
        store->load();
        return store;
    } catch (const DamagedFile& damage) {
        // Close our handle first: the damaged file must be left exactly as we found it.
        store.reset();
        const std::string movedTo = moveAside(path);
        std::unique_ptr<SqliteStore> fresh(new SqliteStore(path));
        try {
            fresh->load();
        } catch (const DamagedFile& again) {
            throw StoreError("A new save could not be started at " + path +
                             " after moving the damaged one to " + movedTo + ": " + again.reason + ".");
        }
        if (warning != nullptr) {
            *warning = "The saved progress at " + path + " could not be read (" + damage.reason +
                       "), so it was moved to " + movedTo + " and a new save was started.";
        }
        return fresh;
    }
}

std::string SqliteStore::defaultPath() {
    // Relative or empty values of these variables are ignored, as the desktop conventions ask.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') {
        return (std::filesystem::path(dataHome) / "fishbone" / "progress.db").string();
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return (std::filesystem::path(home) / ".local" / "share" / "fishbone" / "progress.db").string();
    }
    return "./fishbone-progress.db";
}

void SqliteStore::load() {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(m_path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    m_db.reset(raw);
    if (rc != SQLITE_OK) {
        std::string message = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        throw StoreError("Could not open the saved progress at " + m_path + ": " + message + ".");
    }
    sqlite3_extended_result_codes(raw, 1);
    // Until the file is known to be ours, closing must not fold the write-ahead log back into it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    if (sqlite3_db_readonly(raw, "main") == 1) {
        throw StoreError("The saved progress at " + m_path + " is read-only, so the game could not save.");
    }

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
        if (verdict != "ok") throw DamagedFile{"it failed the database integrity check: " + oneLine(verdict)};
    }

    bool tableExists = false;
    {
        Statement schema = prepare("SELECT type, name, tbl_name FROM sqlite_master");
        while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
            std::string type = columnText(schema.get(), 0);
            std::string name = columnText(schema.get(), 1);
            std::string table = columnText(schema.get(), 2);
            if (type == "table" && name == kTable) {
                tableExists = true;
            } else if (!(type == "index" && table == kTable && name.rfind("sqlite_autoindex_", 0) == 0)) {
                throw DamagedFile{"it holds a " + type + " named " + shownKey(name) +
                                  " that the game never writes"};
            }
        }
        if (rc != SQLITE_DONE) fail(rc, "read");
    }
    if (tableExists) readRows();
    prepareForWriting(tableExists);
    // From here on the file is ours: closing may tidy the write-ahead log into it as usual.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

void SqliteStore::readRows() {
    struct Column {
        const char* name;
        const char* type;
        int primaryKey;
    };
    constexpr Column kColumns[] = {{"key", "TEXT", 1}, {"value", "INTEGER", 0}};
    {
        Statement info = prepare("PRAGMA table_info(progress)");
        std::size_t count = 0;
        int rc;
        while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
            bool matches = count < std::size(kColumns) && columnText(info.get(), 1) == kColumns[count].name &&
                           sqlite3_stricmp(columnText(info.get(), 2).c_str(), kColumns[count].type) == 0 &&
                           sqlite3_column_int(info.get(), 5) == kColumns[count].primaryKey;
            if (!matches) throw DamagedFile{"its progress table does not have the columns the game writes"};
            ++count;
        }
        if (rc != SQLITE_DONE) fail(rc, "read");
        if (count != std::size(kColumns)) {
            throw DamagedFile{"its progress table does not have the columns the game writes"};
        }
    }

    Statement rows = prepare("SELECT key, value FROM progress");
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT) {
            throw DamagedFile{"it holds a key that is not text"};
        }
        std::string key = columnText(rows.get(), 0);
        // The type must be asked before the value is fetched, which may convert it.
        bool isInteger = sqlite3_column_type(rows.get(), 1) == SQLITE_INTEGER;
        sqlite3_int64 value = sqlite3_column_int64(rows.get(), 1);
        if (!isInteger || value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            throw DamagedFile{"the value under key " + shownKey(key) + " is not a 32-bit whole number"};
        }
        if (!m_values.try_emplace(std::move(key), Entry{std::int32_t(value), false}).second) {
            throw DamagedFile{"it holds the same key twice"};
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
    if (isDamage(rc)) throw DamagedFile{"it is not a readable save: " + message};
    int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        throw StoreError("The saved progress at " + m_path + " is in use by another program: " + message +
                         ".");
    }
    throw StoreError("Could not " + std::string(what) + " the saved progress at " + m_path + ": " + message +
                     ".");
}

SqliteStore::Statement SqliteStore::prepare(const char* sql) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(m_db.get(), sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) fail(rc, "read");
    return statement;
}

void SqliteStore::abandonCommit(const std::string& problem) {
    sqlite3_reset(m_begin.get());
    sqlite3_reset(m_upsert.get());
    sqlite3_clear_bindings(m_upsert.get());
    sqlite3_reset(m_end.get());
    if (sqlite3_get_autocommit(m_db.get()) == 0) {
        sqlite3_exec(m_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // The changes stay pending, so the next commit tries them again.
    throw StoreError("Could not save the progress to " + m_path + ": " + problem + ".");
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
    if (!it->second.dirty) {
        it->second.dirty = true;
        m_dirty.push_back(&*it);
    }
}

void SqliteStore::commit() {
    if (m_dirty.empty() || !m_db) return;
    if (sqlite3_step(m_begin.get()) != SQLITE_DONE) abandonCommit(sqlite3_errmsg(m_db.get()));
    sqlite3_reset(m_begin.get());
    for (const Values::value_type* entry : m_dirty) {
        const std::string& key = entry->first;
        if (key.size() > std::size_t(std::numeric_limits<int>::max())) abandonCommit("a key is too long");
        sqlite3_bind_text(m_upsert.get(), 1, key.data(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(m_upsert.get(), 2, entry->second.value);
        if (sqlite3_step(m_upsert.get()) != SQLITE_DONE) abandonCommit(sqlite3_errmsg(m_db.get()));
        sqlite3_reset(m_upsert.get());
    }
    sqlite3_clear_bindings(m_upsert.get());
    if (sqlite3_step(m_end.get()) != SQLITE_DONE) abandonCommit(sqlite3_errmsg(m_db.get()));
    sqlite3_reset(m_end.get());
    for (Values::value_type* entry : m_dirty) entry->second.dirty = false;
    m_dirty.clear();
    ++m_transactionsWritten;
}

}  // namespace fb
