#pragma once
// The player's saved progress on disk: an SQLite database holding one table of
// (key, value) pairs.
//
// Every row is loaded into memory when the store opens, so reads never touch the disk.
// commit() writes the keys changed since the previous commit in one transaction; the
// database runs in write-ahead-log mode, so a process killed at any moment loses at most
// the frame it had not committed yet and never leaves a broken file behind.
//
// A file that cannot be read as our save is never overwritten or deleted: it is renamed
// next to the original (PATH.damaged-YYYYMMDD-HHMMSS, beside the file itself when PATH is a
// link), together with the log and index SQLite keeps beside it, a new save is started from
// every row that still reads as a key and a 32-bit value, and open() hands back a sentence for
// the player saying so and naming what was left out. An emptied file beside a log that still
// holds the progress is such a file too: SQLite would take it for a new save and delete the log.
//
// A save that is gone while the log and index SQLite kept beside it are still there (the save
// deleted after a game was killed) starts empty, as a deleted save should, but those files are
// moved aside under the same damaged name, not deleted with what they hold, and open() says where.
//
// One game per save: open() takes the save's lock (see save_lock.h) before reading anything and
// the store holds it until it closes; a save another game holds throws SaveInUseError.
//
// A frame never waits on another program's lock: a commit that can't have it, or that the
// disk refuses, throws StoreError saying why and keeps its changes for the next commit. Only
// commitLast(), as the game closes, waits for it a moment.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/store/save_lock.h"
#include "platform/store/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fb {

class SqliteStore final : public Store {
public:
    /// Opens (creating if needed) the save at path; a damaged file is moved aside and *warning explains it.
    static std::unique_ptr<SqliteStore> open(const std::string& path, std::string* warning);
    /// Where the game keeps the player's progress: under $XDG_DATA_HOME, else $HOME/.local/share, else "."
    /// (a relative $XDG_DATA_HOME counts as unset, see userFolder).
    static std::string defaultPath();
    /// Whether writing to other would write over the save at path or a file kept with it (its log,
    /// index, journal or lock), told by device and inode, links followed, also before any exists.
    static bool isPartOfSave(const std::string& path, const std::string& other);

    /// Commits whatever is still pending (unless commitLast() already failed to), then closes the
    /// database and lets go of the save's lock.
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    /// The value under key, or 0 when the key was never written. Served from memory.
    std::int32_t getInt(std::string_view key) const override;
    /// Replaces the value under key; writing the value it already reads marks nothing for saving.
    void setInt(std::string_view key, std::int32_t value) override;
    /// Writes every key changed since the last commit in one transaction; does nothing when none changed.
    /// Throws StoreError with the reason when it can't, without waiting for a lock; the changes stay pending.
    void commit() override;
    /// As commit(), waiting up to two seconds for a lock another program holds.
    void commitLast() override;
    /// Every key the save holds a value under.
    std::vector<std::string> storedKeys() const override;

    /// How many transactions commit() has written to disk since the store was opened.
    int transactionsWritten() const { return m_transactionsWritten; }
    /// How many keys changed since the last commit.
    std::size_t pendingChanges() const { return m_dirty.size(); }
    /// The database file this store reads and writes.
    const std::string& path() const { return m_path; }

private:
    struct Entry {
        std::int32_t value = 0;
        bool dirty = false;
    };
    // Lets the map be searched with a string_view without building a std::string.
    struct KeyHash {
        using is_transparent = void;
        /// Hashes a key given in any string form.
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    struct DbCloser {
        /// Closes the database connection.
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        /// Releases a prepared statement.
        void operator()(sqlite3_stmt* statement) const;
    };
    using Values = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    /// A store for the save named path (as the player knows it) kept in file (path with its link followed).
    SqliteStore(std::string path, std::string file);
    /// Opens the database and loads every row; throws when the file is damaged or unusable.
    void load();
    /// Reads the whole table into memory, keeping every row that is one of ours; notes what is wrong
    /// with the table in problems and every row it leaves out in leftOut.
    void readRows(const std::string& table, std::vector<std::string>& problems,
                  std::vector<std::string>& leftOut);
    /// Switches the database to the write-ahead log, creates the table and prepares the statements.
    void prepareForWriting(bool tableExists);
    /// Runs one statement that returns nothing, turning failures into the matching error.
    void execute(const char* sql, const char* what);
    /// Throws the error matching an SQLite result code met while trying to `what` the save.
    [[noreturn]] void fail(int rc, const char* what);
    /// Prepares a statement kept for the life of the store.
    Statement prepare(const char* sql);
    /// Undoes a half-written transaction after a failed commit and throws StoreError naming the problem.
    [[noreturn]] void abandonCommit(int rc, const std::string& problem);
    /// Starts a new save at path (kept in file) from the rows kept of the one moved to movedTo.
    static std::unique_ptr<SqliteStore> startOver(
        const std::string& path, const std::string& file, const std::string& movedTo,
        const std::vector<std::pair<std::string, std::int32_t>>& rows);
    /// Reads back what the log beside an emptied save still holds, from a copy of it.
    static std::vector<std::pair<std::string, std::int32_t>> readBackFromLog(const std::string& path,
                                                                             const std::string& file);

    std::string m_path;
    std::string m_file;
    // Declared before the database, so that it is let go of after the database is closed.
    SaveLock m_lock;
    // Declared before the statements so that they are released first.
    std::unique_ptr<sqlite3, DbCloser> m_db;
    Statement m_begin;
    Statement m_upsert;
    Statement m_end;
    Values m_values;
    // Entries of m_values changed since the last commit; map nodes never move, so the pointers stay valid.
    std::vector<Values::value_type*> m_dirty;
    int m_transactionsWritten = 0;
    // commitLast() failed and nothing changed since: the game has said those changes are lost.
    bool m_lastCommitFailed = false;
};

}  // namespace fb
