#pragma once
// The player's saved progress in a phone's browser: one text (see browser_store_format.h)
// under one name in the page's persistent storage, window.localStorage.
//
// The text is read once when the store opens, so reads never touch the storage. commit()
// writes the whole text again, in one go, when some value changed since the previous commit;
// the browser replaces a stored text whole, so a page closed at any moment keeps either the
// previous frame's progress or this one's.
//
// A text that cannot be read as our save is never overwritten: it is copied unchanged to
// NAME.damaged-YYYYMMDD-HHMMSS next to the original, a new save is started from every line of
// it that still reads as a key and a 32-bit value (none when the text is not ours at all), and
// open() hands back a sentence for the player saying so and naming what was left out, in the
// desktop's words. When the browser keeps no storage for the page, or has no room to keep a
// damaged text aside, the store still works but only in memory (persistent() is false) and
// open() says that progress will not be kept.
//
// The store itself is plain C++ over the small BrowserStorage interface, so it is tested on
// the desktop with a storage of the test's own; the localStorage back end exists only in the
// browser build (__EMSCRIPTEN__).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/store/store.h"
#include "platform/store/value_map.h"

namespace fb {

/// Named texts kept by the browser for the page: localStorage in the browser, a map in tests.
class BrowserStorage {
public:
    virtual ~BrowserStorage() = default;
    /// The text under name, converted to UTF-8, or nothing when the name holds none.
    /// Throws StoreError when the storage cannot be read at all.
    virtual std::optional<std::string> read(const std::string& name) = 0;
    /// Whether the name holds a text.
    virtual bool has(const std::string& name) = 0;
    /// Stores text under name, replacing what was there; false with *problem when the browser refuses.
    virtual bool write(const std::string& name, const std::string& text, std::string* problem) = 0;
    /// Copies the text under from to `to` exactly as the browser holds it (not through read(),
    /// which cannot carry every text unchanged); false with *problem when that fails.
    virtual bool copy(const std::string& from, const std::string& to, std::string* problem) = 0;
};

class BrowserStore final : public Store {
public:
    /// The name the game keeps its progress under.
    static constexpr const char* kDefaultName = "fishbone.progress";

#ifdef __EMSCRIPTEN__
    /// Opens the progress kept under name in the page's localStorage; *warning explains a damaged
    /// text that was kept aside, or storage the browser does not give (then progress stays in memory).
    static std::unique_ptr<BrowserStore> open(const std::string& name, std::string* warning);
#endif
    /// Opens the progress kept under name in storage (nullptr: the browser gives none, so the
    /// store lives in memory only). *warning as above. `now` gives the local time for the name
    /// of a damaged copy (YYYYMMDD-HHMMSS); empty for the clock.
    static std::unique_ptr<BrowserStore> open(std::unique_ptr<BrowserStorage> storage,
                                              const std::string& name, std::string* warning,
                                              std::function<std::string()> now = {});

    /// Commits whatever is still pending.
    ~BrowserStore() override;
    BrowserStore(const BrowserStore&) = delete;
    BrowserStore& operator=(const BrowserStore&) = delete;

    /// The value under key, or 0 when the key was never written. Served from memory.
    std::int32_t getInt(std::string_view key) const override;
    /// Replaces the value under key; writing the value it already reads marks nothing for saving.
    void setInt(std::string_view key, std::int32_t value) override;
    /// Writes the whole text when some value changed since the last commit; throws StoreError
    /// (SaveTrouble::StorageFull) when the browser refuses, keeping the changes for the next commit.
    void commit() override;
    /// Every key the store holds a value under, those read from the saved text included.
    std::vector<std::string> storedKeys() const override;

    /// Whether commits reach the browser's storage (false: memory only, see open()).
    bool persistent() const { return m_storage != nullptr; }
    /// How many times commit() has written the text to the storage since the store was opened.
    int textsWritten() const { return m_textsWritten; }
    /// Whether some value changed since the last commit that reached the storage.
    bool hasUncommittedChanges() const { return m_changed; }
    /// The name the progress is kept under.
    const std::string& name() const { return m_name; }

private:
    BrowserStore(std::unique_ptr<BrowserStorage> storage, std::string name);

    std::unique_ptr<BrowserStorage> m_storage;
    std::string m_name;
    ValueMap m_values;
    // The text the storage holds now, so a frame that changes a value and changes it back writes nothing.
    std::string m_written;
    bool m_changed = false;
    int m_textsWritten = 0;
};

}  // namespace fb
