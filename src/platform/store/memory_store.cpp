#include "platform/store/memory_store.h"

namespace fb {

std::int32_t MemoryStore::getInt(std::string_view key) const { return m_values.get(key); }

void MemoryStore::setInt(std::string_view key, std::int32_t value) {
    if (m_values.set(key, value)) m_changed = true;
}

void MemoryStore::commit() {
    ++m_commitCalls;
    if (!m_changed) return;
    ++m_commitsWithChanges;
    m_changed = false;
}

}  // namespace fb
