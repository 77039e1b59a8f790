#pragma once
// The integer key-value store: the game's only saved state.
//
// Keys are case-sensitive strings, values signed 32-bit integers, an absent key reads 0.
// Reads are served from memory; a write is visible at once to every later read. The
// engine calls commit() at the end of every frame, which makes the changed values durable
// (one transaction for the whole frame), and commitLast() on exit.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

class Store {
public:
    virtual ~Store() = default;
    /// The value under key, or 0 when the key was never written. Cheap: no disk access.
    virtual std::int32_t getInt(std::string_view key) const = 0;
    /// Replaces the value under key; visible at once. Writing the stored value again changes nothing.
    virtual void setInt(std::string_view key, std::int32_t value) = 0;
    /// Makes every change since the last commit durable. Called by the engine once per frame.
    virtual void commit() = 0;
    /// The last commit, as the game closes: as commit(), but it may wait a moment for a lock that
    /// a frame's commit never waits for. What it can't write (it throws StoreError) is lost.
    virtual void commitLast() { commit(); }
    /// Every key the store holds a value under, in no set order; a store that can't list them gives none.
    virtual std::vector<std::string> storedKeys() const { return {}; }
};

/// Adds two counter values, saturating at the 32-bit limits instead of wrapping.
constexpr std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
    std::int64_t sum = std::int64_t(a) + std::int64_t(b);
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return std::int32_t(sum);
}

/// Why saving fails, as far as the player needs to know.
enum class SaveTrouble {
    None,         ///< saving works
    DiskFull,     ///< the disk (or the folder's file system) has no room left
    ReadOnly,     ///< the save, its journal or its folder can't be written
    InUse,        ///< another program holds the save's lock
    StorageFull,  ///< the browser's storage for the page is full or refused
    Other,        ///< anything else the disk or the storage reported
};

/// What the player is told while saving fails for that reason, e.g. "Progress can't be saved:
/// the disk is full"; "" for None.
std::string saveTroubleText(SaveTrouble trouble);

/// Raised when the store cannot be opened without risking the player's saved progress, or
/// when a commit fails (its changes then stay pending for the next commit).
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const std::string& what, SaveTrouble trouble = SaveTrouble::Other)
        : std::runtime_error(what), m_trouble(trouble) {}
    /// Why, in the player's terms.
    SaveTrouble trouble() const { return m_trouble; }

private:
    SaveTrouble m_trouble;
};

/// Raised when the save can't be opened because another game is playing on it: one game per
/// save at a time, so that neither writes over what the other saved.
class SaveInUseError : public StoreError {
public:
    explicit SaveInUseError(const std::string& what) : StoreError(what, SaveTrouble::InUse) {}
};

}  // namespace fb
