#include "platform/store/browser_store.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "platform/store/browser_store_format.h"
#include "platform/store/timestamp.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace fb {
namespace {

// At most this many things left out are named to the player; the rest are counted.
constexpr std::size_t kMostNamed = 5;

/// The reasons joined into one clause, the first few named and the rest counted.
std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size() && i < kMostNamed; ++i) text += (i == 0 ? "" : "; ") + items[i];
    if (items.size() > kMostNamed) text += "; and " + std::to_string(items.size() - kMostNamed) + " more";
    return text;
}

std::string values(std::size_t count) { return std::to_string(count) + (count == 1 ? " value" : " values"); }

/// The browser's words without the full stop they may end with, to go inside a sentence of ours.
std::string withoutFullStop(std::string words) {
    while (!words.empty() && (words.back() == '.' || words.back() == ' ')) words.pop_back();
    return words;
}

}  // namespace

BrowserStore::BrowserStore(std::unique_ptr<BrowserStorage> storage, std::string name)
    : m_storage(std::move(storage)), m_name(std::move(name)) {}

BrowserStore::~BrowserStore() {
    try {
        commit();
    } catch (const std::exception& error) {
        // Nobody is left to tell; the frames committed before are kept by the browser.
        std::fprintf(stderr, "fishbone: the last changes to the saved progress were lost: %s\n",
                     error.what());
    }
}

std::unique_ptr<BrowserStore> BrowserStore::open(std::unique_ptr<BrowserStorage> storage,
                                                 const std::string& name, std::string* warning,
                                                 std::function<std::string()> now) {
    auto tell = [warning](std::string sentence) {
        if (warning != nullptr) *warning = std::move(sentence);
    };
    tell("");
    if (!storage) {
        tell(
            "This browser keeps no storage for the game, so progress will last only until the page is "
            "closed.");
        return std::unique_ptr<BrowserStore>(new BrowserStore(nullptr, name));
    }

    std::optional<std::string> text;
    try {
        text = storage->read(name);
    } catch (const StoreError& error) {
        tell(std::string("The browser's storage could not be read (") + error.what() +
             "), so progress will last only until the page is closed.");
        return std::unique_ptr<BrowserStore>(new BrowserStore(nullptr, name));
    }
    std::unique_ptr<BrowserStore> store(new BrowserStore(std::move(storage), name));
    if (!text) return store;  // the first launch in this browser

    ProgressReading reading = parseProgressText(*text);
    if (reading.ok) {
        for (auto& [key, value] : reading.values) store->m_values.load(std::move(key), value);
        store->m_written = std::move(*text);
        return store;
    }
    // Damaged, but every line that still reads is the player's: the game goes on from those.
    for (auto& [key, value] : reading.values) store->m_values.load(std::move(key), value);

    // Keep an exact copy under a free name before anything may write over it.
    BrowserStorage& storageRef = *store->m_storage;
    const std::string aside =
        freeDamagedName(name, now ? now() : localTimestamp(),
                        [&storageRef](const std::string& candidate) { return storageRef.has(candidate); });
    std::string problem;
    std::vector<std::string> reasons = reading.problems;
    reasons.insert(reasons.end(), reading.leftOut.begin(), reading.leftOut.end());
    if (!storageRef.copy(name, aside, &problem)) {
        store->m_storage.reset();
        tell("The saved progress in this browser could not be read (" + listed(reasons) +
             ") and could not be kept aside (" + withoutFullStop(problem) + "), so it was left as it was" +
             (reading.values.empty() ? ""
                                     : "; the game goes on from the " + values(reading.values.size()) +
                                           " that could still be read, but") +
             " progress made now will last only until the page is closed.");
        return store;
    }
    // The same words as the desktop's for the same trouble (SqliteStore::open), but for where the
    // text was kept.
    if (!reading.readable) {
        tell("The saved progress in this browser could not be read (" + listed(reasons) +
             "), so it was kept aside as \"" + aside + "\" and a new save was started.");
    } else {
        tell("The saved progress in this browser could not be read as the game wrote it" +
             (reading.problems.empty() ? "" : " (" + listed(reading.problems) + ")") +
             ", so it was kept aside as \"" + aside + "\" and a new save was started" +
             (reading.values.empty()
                  ? ""
                  : " from the " + values(reading.values.size()) + " that could still be read") +
             (reading.leftOut.empty() ? "." : "; left out: " + listed(reading.leftOut) + "."));
    }
    // Put a good text in its place at once, so the next launch does not keep it aside again; if the
    // browser refuses now, the next commit tries again.
    store->m_changed = true;
    try {
        store->commit();
    } catch (const StoreError&) {
    }
    return store;
}

std::int32_t BrowserStore::getInt(std::string_view key) const { return m_values.get(key); }

void BrowserStore::setInt(std::string_view key, std::int32_t value) {
    if (m_values.set(key, value)) m_changed = true;
}

std::vector<std::string> BrowserStore::storedKeys() const {
    std::vector<std::string> keys;
    for (const auto& entry : m_values.all()) keys.push_back(entry.first);
    return keys;
}

void BrowserStore::commit() {
    if (!m_changed || !m_storage) return;
    ProgressValues values(m_values.all().begin(), m_values.all().end());
    std::string text = formatProgressText(std::move(values));
    if (text != m_written) {
        std::string problem;
        if (!m_storage->write(m_name, text, &problem)) {
            // The changes stay pending, so the next commit tries them again. Whatever the browser
            // said (its storage full, or storage refused to the page), the player hears it as full.
            // The browser's own words may end a sentence already ("... exceeded the quota.").
            throw StoreError(
                "Could not save the progress in the browser's storage: " + withoutFullStop(problem) + ".",
                SaveTrouble::StorageFull);
        }
        m_written = std::move(text);
        ++m_textsWritten;
    }
    m_changed = false;
}

#ifdef __EMSCRIPTEN__
namespace {

// The page's localStorage, reached through globalThis so that a stand-in works under node.
// Every call catches what the browser throws (storage switched off, full, blocked).
// clang-format off

EM_JS(int, fb_local_storage_usable, (), {
    try {
        var storage = globalThis.localStorage;
        if (!storage) return 0;
        storage.getItem("fishbone.probe");
        return 1;
    } catch (e) {
        return 0;
    }
});

// The length in UTF-8 bytes of the text under name; -1 when there is none, -2 when reading failed.
EM_JS(int, fb_local_storage_length, (const char* name), {
    try {
        var text = globalThis.localStorage.getItem(UTF8ToString(name));
        return text === null ? -1 : lengthBytesUTF8(text);
    } catch (e) {
        return -2;
    }
});

// Copies the text under name into buffer as UTF-8; the byte count, -1 when there is none, -2 on failure.
EM_JS(int, fb_local_storage_read, (const char* name, char* buffer, int size), {
    try {
        var text = globalThis.localStorage.getItem(UTF8ToString(name));
        return text === null ? -1 : stringToUTF8(text, buffer, size);
    } catch (e) {
        return -2;
    }
});

EM_JS(int, fb_local_storage_has, (const char* name), {
    try {
        return globalThis.localStorage.getItem(UTF8ToString(name)) === null ? 0 : 1;
    } catch (e) {
        return 0;
    }
});

// Stores text (or, when from is given, the text under from) under name; 1 on success, else 0 with
// the browser's reason in error.
EM_JS(int, fb_local_storage_put, (const char* name, const char* text, const char* from, char* error, int errorSize), {
    try {
        var value;
        if (from) {
            value = globalThis.localStorage.getItem(UTF8ToString(from));
            if (value === null) throw new Error("nothing is stored under " + UTF8ToString(from));
        } else {
            value = UTF8ToString(text);
        }
        globalThis.localStorage.setItem(UTF8ToString(name), value);
        return 1;
    } catch (e) {
        var reason = e && e.name ? e.name + (e.message ? ": " + e.message : "") : String(e);
        stringToUTF8(reason, error, errorSize);
        return 0;
    }
});

// clang-format on

class LocalStorage final : public BrowserStorage {
public:
    std::optional<std::string> read(const std::string& name) override {
        int length = fb_local_storage_length(name.c_str());
        if (length == -1) return std::nullopt;
        if (length < 0) throw StoreError("the browser refused to read it");
        std::vector<char> buffer(std::size_t(length) + 1);
        int got = fb_local_storage_read(name.c_str(), buffer.data(), int(buffer.size()));
        if (got == -1) return std::nullopt;
        if (got < 0) throw StoreError("the browser refused to read it");
        return std::string(buffer.data(), std::size_t(got));
    }

    bool has(const std::string& name) override { return fb_local_storage_has(name.c_str()) != 0; }

    bool write(const std::string& name, const std::string& text, std::string* problem) override {
        return put(name, text.c_str(), nullptr, problem);
    }

    bool copy(const std::string& from, const std::string& to, std::string* problem) override {
        return put(to, nullptr, from.c_str(), problem);
    }

private:
    static bool put(const std::string& name, const char* text, const char* from, std::string* problem) {
        char error[256] = {};
        if (fb_local_storage_put(name.c_str(), text, from, error, int(sizeof error)) != 0) return true;
        if (problem != nullptr) *problem = error[0] != '\0' ? error : "the browser refused";
        return false;
    }
};

}  // namespace

std::unique_ptr<BrowserStore> BrowserStore::open(const std::string& name, std::string* warning) {
    std::unique_ptr<BrowserStorage> storage;
    if (fb_local_storage_usable() != 0) storage = std::make_unique<LocalStorage>();
    return open(std::move(storage), name, warning);
}
#endif

}  // namespace fb
