#include "platform/store/memory_store.h"

namespace fb {

std::int32_t MemoryStore::getInt(std::string_view key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? 0 : it->second;
}

void MemoryStore::setInt(std::string_view key, std::int32_t value) {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        // An absent key already reads 0, so storing 0 under it would change nothing.
        if (value == 0) return;
        m_values.emplace(std::string(key), value);
    } else {
        if (it->second == value) return;
        it->second = value;
    }
    m_changed = true;
}

void MemoryStore::commit() {
    ++m_commitCalls;
    if (!m_changed) return;
    ++m_commitsWithChanges;
    m_changed = false;
}

}  // namespace fb
