#pragma once
// A store that lives only in memory: nothing survives the process. Used by tests and by
// headless runs that must not touch the player's saved progress.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/store/store.h"
#include "platform/store/value_map.h"

namespace fb {

class MemoryStore final : public Store {
public:
    /// An empty store: every key reads 0.
    MemoryStore() = default;

    /// The value under key, or 0 when the key was never written.
    std::int32_t getInt(std::string_view key) const override;
    /// Replaces the value under key; writing the value it already reads changes nothing.
    void setInt(std::string_view key, std::int32_t value) override;
    /// Ends the current frame; counts it when some value changed since the last commit.
    void commit() override;
    /// Every key written so far.
    std::vector<std::string> storedKeys() const override;

    /// How many commits had at least one changed value to make durable.
    int commitsWithChanges() const { return m_commitsWithChanges; }
    /// How many times commit() was called, with or without changes.
    int commitCalls() const { return m_commitCalls; }
    /// Whether some value changed since the last commit.
    bool hasUncommittedChanges() const { return m_changed; }

private:
    ValueMap m_values;
    bool m_changed = false;
    int m_commitsWithChanges = 0;
    int m_commitCalls = 0;
};

}  // namespace fb
