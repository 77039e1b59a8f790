/*
 * Keeps values in a map and uses one changed flag to tell commits that had something to save from
 * idle ones.
 */
#include "platform/store/memory_store.h"

namespace fb {

std::int32_t MemoryStore::getInt(std::string_view key) const { return m_values.get(key); }

void MemoryStore::setInt(std::string_view key, std::int32_t value) {
    if (m_values.set(key, value)) m_changed = true;
}

std::vector<std::string> MemoryStore::storedKeys() const {
    std::vector<std::string> keys;
    for (const auto& entry : m_values.all()) keys.push_back(entry.first);
    return keys;
}

void MemoryStore::commit() {
    // Counted before the early return, so idle commits are included.
    ++m_commitCalls;
    if (!m_changed) return;
    ++m_commitsWithChanges;
    m_changed = false;
}

}  // namespace fb
