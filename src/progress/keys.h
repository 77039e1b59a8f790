#pragma once
// The saved progress: every key of the store the game uses, by name, and access to it.
//
// All state that outlives a scene lives here as 32-bit integers; an absent key reads 0.
// Numbered families have helpers so that no class spells a key by hand.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace fb::keys {

inline constexpr std::string_view scoretp = "scoretp";    ///< coins
inline constexpr std::string_view kilciktp = "kilciktp";  ///< fishbones
inline constexpr std::string_view scr = "scr";            ///< run score, stage 1
inline constexpr std::string_view scr2 = "scr2";
inline constexpr std::string_view scr3 = "scr3";
inline constexpr std::string_view kilcik = "kilcik";  ///< run fishbones, stage 1
inline constexpr std::string_view kilcik2 = "kilcik2";
inline constexpr std::string_view kilcik3 = "kilcik3";
inline constexpr std::string_view highscore = "highscore";  ///< best run score, stage 1
inline constexpr std::string_view highscore2 = "highscore2";
inline constexpr std::string_view highscore3 = "highscore3";
inline constexpr std::string_view pint = "pint";            ///< the chosen fish, 1 to 12
inline constexpr std::string_view s2i = "s2i";              ///< stage 2 unlocked
inline constexpr std::string_view s3i = "s3i";              ///< stage 3 unlocked
inline constexpr std::string_view sint = "sint";            ///< 0 sound on, 1 sound off
inline constexpr std::string_view firstlg = "firstlg";      ///< the menu tutorial has been started
inline constexpr std::string_view ttgame = "ttgame";        ///< the stage tutorial has been closed
inline constexpr std::string_view bscontrol = "bscontrol";  ///< the energy bar of the run has filled

inline constexpr int kFishCount = 12;
inline constexpr int kStageCount = 3;
inline constexpr int kDecorationCount = 20;

/// Run score of stage 1 to 3: "scr", "scr2", "scr3".
std::string_view runScore(int stage);
/// Run fishbones of stage 1 to 3: "kilcik", "kilcik2", "kilcik3".
std::string_view runFishbones(int stage);
/// Best score of stage 1 to 3: "highscore", "highscore2", "highscore3".
std::string_view bestScore(int stage);
/// Booster value of fish 1 to 12: "eprefs", "eprefs2" … "eprefs12".
std::string_view booster(int fish);
/// Health value of fish 1 to 12: "hprefs", "hprefs2" … "hprefs12".
std::string_view health(int fish);
/// Ownership of fish 2 to 12: "p2i" … "p12i" (fish 1 is always owned and has no key).
std::string_view fishOwned(int fish);
/// Ownership of decoration 1 to 20: "u1int" … "u20int".
std::string_view decorationOwned(int decoration);

/// Every key of the saved progress, 73 in all.
const std::array<std::string_view, 73>& all();

}  // namespace fb::keys

namespace fb::progress {

/// The stored value under key (0 when absent).
std::int32_t get(std::string_view key);
/// Stores value under key at once.
void set(std::string_view key, std::int32_t value);
/// Adds amount to the stored counter (saturating at the 32-bit limits) and stores the sum; returns it.
std::int32_t add(std::string_view key, std::int32_t amount);

}  // namespace fb::progress
