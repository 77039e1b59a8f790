#pragma once
// The in-memory side of a store: integer values under string keys, absent keys reading 0.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace fb {

class ValueMap {
public:
    // Lets the map be searched with a string_view without building a std::string.
    struct KeyHash {
        using is_transparent = void;
        /// Hashes a key given in any string form.
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Map = std::unordered_map<std::string, std::int32_t, KeyHash, std::equal_to<>>;

    /// The value under key, or 0 when the key was never written.
    std::int32_t get(std::string_view key) const {
        auto it = m_values.find(key);
        return it == m_values.end() ? 0 : it->second;
    }
    /// Stores value under key; returns false when the key already read that value.
    bool set(std::string_view key, std::int32_t value) {
        auto it = m_values.find(key);
        if (it == m_values.end()) {
            // An absent key already reads 0, so storing 0 under it would change nothing.
            if (value == 0) return false;
            m_values.emplace(std::string(key), value);
        } else {
            if (it->second == value) return false;
            it->second = value;
        }
        return true;
    }
    /// Every stored value. Valid until the next set.
    const Map& all() const { return m_values; }
    /// Puts a value in as loaded, without counting it as a change.
    void load(std::string key, std::int32_t value) { m_values.emplace(std::move(key), value); }

private:
    Map m_values;
};

}  // namespace fb
