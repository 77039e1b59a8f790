#pragma once
// A browser storage of the test's own: named texts in a map, which can refuse, like a browser,
// to read, to write or to copy. What it holds and how it behaves is shared with the test after
// a store has taken the storage.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/store/browser_store.h"

namespace fb::test {

/// What a fake browser storage holds and how it behaves.
struct StorageState {
    std::map<std::string, std::string> texts;
    bool refuseWrites = false;
    bool refuseCopies = false;
    bool readFails = false;
    /// What the browser says when it refuses a write or a copy.
    std::string refusal = "QuotaExceededError: the quota has been exceeded";
    int writes = 0;
};

class FakeStorage final : public BrowserStorage {
public:
    explicit FakeStorage(std::shared_ptr<StorageState> state) : m_state(std::move(state)) {}

    std::optional<std::string> read(const std::string& name) override {
        if (m_state->readFails) throw StoreError("SecurityError: the operation is insecure");
        auto it = m_state->texts.find(name);
        if (it == m_state->texts.end()) return std::nullopt;
        return it->second;
    }
    bool has(const std::string& name) override { return m_state->texts.count(name) != 0; }
    bool write(const std::string& name, const std::string& text, std::string* problem) override {
        if (m_state->refuseWrites) {
            *problem = m_state->refusal;
            return false;
        }
        m_state->texts[name] = text;
        ++m_state->writes;
        return true;
    }
    bool copy(const std::string& from, const std::string& to, std::string* problem) override {
        if (m_state->refuseCopies || m_state->texts.count(from) == 0) {
            *problem = m_state->refusal;
            return false;
        }
        m_state->texts[to] = m_state->texts[from];
        ++m_state->writes;
        return true;
    }

private:
    std::shared_ptr<StorageState> m_state;
};

}  // namespace fb::test
