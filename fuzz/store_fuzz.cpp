// Fuzzes the loaders of the player's saved progress. Every input is tried these ways:
//
//  1. as the desktop save file: SqliteStore opens it, a value is written and committed, and the
//     file is opened again. A file that opens must hold exactly what the store read from it, and
//     after the commit exactly that plus the value written; a file that cannot be our save must
//     be moved aside byte for byte, with a new save in its place holding the rows that still read
//     as ours. In this folder nothing but the file's contents can stand in the way, so the store
//     must never refuse to open.
//  2. as the progress text of the browser build: a text that reads must be written back by
//     formatProgressText in its one canonical form, which reads as the same values; and, taken
//     apart into keys and values, as what formatProgressText is given: keys of any bytes at all
//     must come back from the text it writes.
//  3. as that text kept in a browser's storage: BrowserStore opens it, keeps a damaged text aside
//     unchanged, and writes a value that the next opening reads back.
// Any broken promise aborts with a line saying which, so libFuzzer keeps the input.
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/store/browser_store.h"
#include "platform/store/browser_store_format.h"
#include "platform/store/sqlite_store.h"

namespace fs = std::filesystem;

namespace {

using Values = std::map<std::string, std::int32_t>;

[[noreturn]] void broken(const char* promise, std::string_view detail = {}) {
    std::fprintf(stderr, "store_fuzz: %s%s%.*s\n", promise, detail.empty() ? "" : ": ", int(detail.size()),
                 detail.data());
    std::fflush(stderr);
    std::abort();
}

void check(bool kept, const char* promise, std::string_view detail = {}) {
    if (!kept) broken(promise, detail);
}

// ---- files -------------------------------------------------------------------------------------

/// The folder this process keeps its save in: made at start, emptied after every input, removed at exit.
fs::path g_folder;

void removeFolder() {
    std::error_code ignored;
    fs::remove_all(g_folder, ignored);
}

void emptyFolder() {
    for (const fs::directory_entry& entry : fs::directory_iterator(g_folder)) fs::remove_all(entry.path());
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    check(in.good(), "a file the store left could be read", path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    check(out.good(), "the input could be written to the scratch folder", path.string());
}

/// The names in the folder, without the save itself, its companion files and its lock.
std::vector<std::string> otherNames(const std::string& saveName) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(g_folder)) {
        std::string name = entry.path().filename().string();
        // The lock beside the save is the game's own, held while the store is open.
        if (name != saveName && name != saveName + "-wal" && name != saveName + "-shm" &&
            name != saveName + "-journal" && name != saveName + ".lock") {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

/// Every row of the progress table, read over a connection of our own.
Values rowsOf(const fs::path& path) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(db, sqlite3_close);
    check(rc == SQLITE_OK, "a save the store opened opens again", sqlite3_errstr(rc));
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, value FROM progress", -1, &raw, nullptr);
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    check(rc == SQLITE_OK, "a save the store opened holds the progress table", sqlite3_errmsg(db));
    Values rows;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        check(sqlite3_column_type(raw, 0) == SQLITE_TEXT && sqlite3_column_type(raw, 1) == SQLITE_INTEGER,
              "every row of a save that opened is a text key and a whole number");
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        std::string key(text, std::size_t(sqlite3_column_bytes(raw, 0)));
        sqlite3_int64 value = sqlite3_column_int64(raw, 1);
        check(value >= INT32_MIN && value <= INT32_MAX, "every value of a save that opened fits 32 bits");
        check(rows.emplace(std::move(key), std::int32_t(value)).second,
              "no key of a save that opened is there twice");
    }
    check(rc == SQLITE_DONE, "the rows of a save the store opened can be read", sqlite3_errmsg(db));
    return rows;
}

// ---- what to write -----------------------------------------------------------------------------

/// A value that depends on every byte of the input and is never 0, so writing it is a change.
std::int32_t valueFor(std::string_view bytes) {
    std::uint32_t hash = 2166136261u;
    for (char c : bytes) hash = (hash ^ std::uint8_t(c)) * 16777619u;
    hash |= 1;
    return std::int32_t(hash);
}

/// The key to write: one the save already holds when there is one (so it is replaced), else a new one.
std::string keyFor(const Values& held, std::string_view bytes) {
    if (held.empty()) return "coins";
    auto it = held.begin();
    std::advance(it, std::ptrdiff_t(bytes.size() % held.size()));
    return it->first;
}

// ---- 1. the desktop save -----------------------------------------------------------------------

void checkSqliteSave(std::string_view bytes) {
    const std::string saveName = "progress.db";
    const fs::path save = g_folder / saveName;
    writeFile(save, bytes);

    std::string warning = "unset";
    std::unique_ptr<fb::SqliteStore> store;
    try {
        store = fb::SqliteStore::open(save.string(), &warning);
    } catch (const fb::StoreError& error) {
        broken("a save whose only fault is its contents is moved aside, never refused", error.what());
    }

    Values held;
    if (warning.empty()) {
        // It opened as it was: the store must read every row of the file as the file holds it.
        check(otherNames(saveName).empty(), "a save that opens stays where it is, alone");
        held = rowsOf(save);
        for (const auto& [key, value] : held) {
            check(store->getInt(key) == value, "the store reads every value the save holds", key);
        }
    } else {
        // It could not be read as ours: the file is kept aside as it was.
        // The folder is emptied after every input, so the first name is always free:
        // progress.db.damaged-YYYYMMDD-HHMMSS, and beside it maybe the file's companions.
        const std::string prefix = saveName + ".damaged-";
        const std::size_t baseLength = prefix.size() + 15;
        std::vector<std::string> aside = otherNames(saveName);
        std::string base;
        for (const std::string& name : aside) {
            check(name.rfind(prefix, 0) == 0 && name.size() >= baseLength,
                  "nothing but the damaged save and its companions is moved aside", name);
            std::string suffix = name.substr(baseLength);
            check(suffix.empty() || suffix == "-wal" || suffix == "-shm" || suffix == "-journal",
                  "a damaged save is moved aside under one name", name);
            if (suffix.empty()) base = name;
        }
        check(!base.empty(), "a damaged save is moved aside", warning);
        check(readFile(g_folder / base) == bytes, "a damaged save is moved aside byte for byte");
        check(warning.find((g_folder / base).string()) != std::string::npos,
              "the warning says where the save went", warning);
        // The new save starts from the rows that still read as ours, and the store reads just those.
        held = rowsOf(save);
        for (const auto& [key, value] : held) {
            check(store->getInt(key) == value, "the new save reads what it kept of the damaged one", key);
        }
        check(store->storedKeys().size() == held.size(), "the new save holds only what it kept");
    }

    const std::string key = keyFor(held, bytes);
    const std::int32_t value = valueFor(bytes);
    try {
        store->setInt(key, value);
        store->commit();
    } catch (const fb::StoreError& error) {
        broken("a save that opened takes a commit", error.what());
    }
    check(store->pendingChanges() == 0, "a commit leaves nothing pending");
    store.reset();
    held[key] = value;

    // Opened again, the save is ours: it opens without complaint and holds what was written.
    std::string again = "unset";
    try {
        store = fb::SqliteStore::open(save.string(), &again);
    } catch (const fb::StoreError& error) {
        broken("a save the store wrote opens again", error.what());
    }
    check(again.empty(), "a save the store wrote opens again without complaint", again);
    check(rowsOf(save) == held, "the save holds what it held and the value written, nothing else");
    for (const auto& [k, v] : held)
        check(store->getInt(k) == v, "the reopened store reads what was written", k);
    store.reset();
}

// ---- 2. the browser's progress text ------------------------------------------------------------

/// Everything a reading says is wrong with a text, for a broken check's message.
std::string reasons(const fb::ProgressReading& reading) {
    std::string all;
    for (const std::string& problem : reading.problems) all += problem + "; ";
    for (const std::string& line : reading.leftOut) all += line + "; ";
    return all;
}

void checkProgressText(std::string_view text) {
    fb::ProgressReading reading = fb::parseProgressText(text);
    if (!reading.ok) {
        check(!reading.problems.empty() || !reading.leftOut.empty(), "a damaged text comes with the reason");
        if (!reading.readable) {
            check(reading.values.empty(), "a text that is not ours gives no values");
            return;
        }
    }
    Values canonical;
    bool inOrder = true;
    bool anyZero = false;
    for (std::size_t i = 0; i < reading.values.size(); ++i) {
        const auto& [key, value] = reading.values[i];
        if (i > 0 && !(reading.values[i - 1].first < key)) inOrder = false;
        if (value == 0) anyZero = true;
        if (value != 0) canonical.emplace(key, value);
    }
    // The reader takes keys in any order and keys reading 0; the writer puts them in its one form.
    std::string written = fb::formatProgressText(reading.values);
    if (reading.ok && inOrder && !anyZero)
        check(written == text, "a text in the canonical form is written back unchanged");
    std::set<std::string> keys;
    for (const auto& entry : reading.values) keys.insert(entry.first);
    check(keys.size() == reading.values.size(), "the values read hold each key once");
    fb::ProgressReading back = fb::parseProgressText(written);
    check(back.ok, "a written text reads", reasons(back));
    check(Values(back.values.begin(), back.values.end()) == canonical,
          "a written text reads as the values written");
    check(fb::formatProgressText(back.values) == written, "the canonical form is written the same twice");
}

/// Values built from the input itself, keys of any bytes, so the writer meets keys no text would hold.
void checkWrittenValues(std::string_view bytes) {
    Values values;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t length = std::uint8_t(bytes[at++]) % 24;
        std::string key(bytes.substr(at, length));
        at += key.size();
        std::uint32_t value = 0;
        for (int i = 0; i < 4 && at < bytes.size(); ++i) value = value << 8 | std::uint8_t(bytes[at++]);
        values[key] = std::int32_t(value);
    }
    fb::ProgressValues list(values.begin(), values.end());
    std::string text = fb::formatProgressText(list);
    for (char c : text) {
        check(c == '\n' || (c >= 0x20 && c < 0x7f), "a written text is plain printable ASCII");
    }
    fb::ProgressReading reading = fb::parseProgressText(text);
    check(reading.ok, "every written text reads", reasons(reading));
    std::erase_if(values, [](const auto& entry) { return entry.second == 0; });
    check(Values(reading.values.begin(), reading.values.end()) == values,
          "a written text reads as the values written");
}

// ---- 3. the browser store over a storage of our own ---------------------------------------------

/// A browser's storage as a map of names to texts; it never refuses.
class MapStorage final : public fb::BrowserStorage {
public:
    explicit MapStorage(std::map<std::string, std::string>& texts) : m_texts(texts) {}
    std::optional<std::string> read(const std::string& name) override {
        auto it = m_texts.find(name);
        if (it == m_texts.end()) return std::nullopt;
        return it->second;
    }
    bool has(const std::string& name) override { return m_texts.count(name) != 0; }
    bool write(const std::string& name, const std::string& text, std::string*) override {
        m_texts[name] = text;
        return true;
    }
    bool copy(const std::string& from, const std::string& to, std::string* problem) override {
        auto it = m_texts.find(from);
        if (it == m_texts.end()) {
            *problem = "nothing to copy";
            return false;
        }
        m_texts[to] = it->second;
        return true;
    }

private:
    std::map<std::string, std::string>& m_texts;
};

void checkBrowserStore(std::string_view text) {
    const std::string name = fb::BrowserStore::kDefaultName;
    const std::string stamp = "20240102-030405";
    std::map<std::string, std::string> texts{{name, std::string(text)}};
    // Now and then an earlier damaged copy already has the first free name, and must survive.
    const bool earlierCopy = text.size() % 2 == 1;
    const std::string earlier = "an earlier damaged copy";
    if (earlierCopy) texts[name + ".damaged-" + stamp] = earlier;

    const fb::ProgressReading reading = fb::parseProgressText(text);
    std::string warning = "unset";
    auto now = [&stamp] { return stamp; };
    auto store = fb::BrowserStore::open(std::make_unique<MapStorage>(texts), name, &warning, now);
    check(store->persistent(), "a storage that never refuses keeps the progress");
    Values held;
    if (reading.ok) {
        check(warning.empty(), "a text that reads opens without complaint", warning);
        check(texts.at(name) == text, "opening a good text writes nothing");
        for (const auto& [key, value] : reading.values) {
            held[key] = value;
            check(store->getInt(key) == value, "the store reads every value of the text", key);
        }
    } else {
        const std::string aside = name + ".damaged-" + stamp + (earlierCopy ? "-2" : "");
        check(texts.count(aside) == 1 && texts.at(aside) == text, "a damaged text is kept aside unchanged");
        check(!earlierCopy || texts.at(name + ".damaged-" + stamp) == earlier,
              "an earlier damaged copy is kept");
        check(warning.find(aside) != std::string::npos, "the warning names the copy", warning);
        check(texts.at(name) == fb::formatProgressText(reading.values),
              "a new save of every value that still reads takes the damaged text's place");
        for (const auto& [key, value] : reading.values) {
            held[key] = value;
            check(store->getInt(key) == value, "the store reads every value that still reads", key);
        }
    }

    const std::string key = keyFor(held, text);
    const std::int32_t value = valueFor(text);
    store->setInt(key, value);
    store->commit();
    store.reset();
    held[key] = value;
    std::erase_if(held, [](const auto& entry) { return entry.second == 0; });
    fb::ProgressReading stored = fb::parseProgressText(texts.at(name));
    check(stored.ok, "the store writes a text that reads", reasons(stored));
    check(Values(stored.values.begin(), stored.values.end()) == held,
          "the stored text holds what was written");

    std::string again = "unset";
    store = fb::BrowserStore::open(std::make_unique<MapStorage>(texts), name, &again, now);
    check(again.empty(), "a text the store wrote opens again without complaint", again);
    for (const auto& [k, v] : held)
        check(store->getInt(k) == v, "the reopened store reads what was written", k);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (fs::temp_directory_path() / "fishbone-store-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) broken("a scratch folder could be made", pattern);
    g_folder = pattern;
    std::atexit(removeFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkSqliteSave(bytes);
    emptyFolder();
    checkProgressText(bytes);
    checkWrittenValues(bytes);
    checkBrowserStore(bytes);
    return 0;
}
