#include "progress/save_check.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "progress/keys.h"

namespace fb::progress {
namespace {

/// A key as the log shows it: quoted, shortened, and any byte that isn't printable spelled \xNN.
std::string quoted(std::string_view key) {
    constexpr std::size_t kMax = 60;
    std::string shown = "\"";
    for (std::size_t i = 0; i < key.size() && i < kMax; ++i) {
        const unsigned char c = static_cast<unsigned char>(key[i]);
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            shown += char(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
        }
    }
    if (key.size() > kMax) shown += "...";
    return shown + "\"";
}

}  // namespace

std::vector<std::string> oddValues(const Store& store) {
    std::vector<std::string> found;
    auto report = [&](std::string_view key, const std::string& what) {
        found.push_back("save: " + quoted(key) + " holds " + std::to_string(store.getInt(key)) + ", " + what);
    };

    // Amounts and scores only ever grow from zero or are spent down to it.
    for (std::string_view key : {keys::scoretp, keys::kilciktp}) {
        if (store.getInt(key) < 0)
            report(key, "but it can't be negative; nothing can be bought until it is earned back");
    }
    for (int stage = 1; stage <= keys::kStageCount; ++stage) {
        for (std::string_view key :
             {keys::runScore(stage), keys::runFishbones(stage), keys::bestScore(stage)}) {
            if (store.getInt(key) < 0) report(key, "but a score can't be negative");
        }
    }

    // 0 is a save that has never been to the menu; the menu chooses fish 1 or 12 in its place.
    std::int32_t pint = store.getInt(keys::pint);
    if (pint < 0 || pint > keys::kFishCount)
        report(keys::pint, "which is no fish (1 to 12); the menu chooses fish " +
                               std::to_string(pint < 1 ? 1 : keys::kFishCount) + " instead");

    // The menu writes every fish's two upgrades the first time it opens; before that they read 0.
    const bool menuHasRun = store.getInt(keys::firstlg) != 0;
    for (int fish = 1; fish <= keys::kFishCount; ++fish) {
        std::int32_t booster = store.getInt(keys::booster(fish));
        if (booster != 24 && booster != 8 && (booster != 0 || menuHasRun))
            report(keys::booster(fish), "which is neither booster level (24 or 8); it counts as 24");
        std::int32_t health = store.getInt(keys::health(fish));
        if (health != 60 && health != 75 && (health != 0 || menuHasRun))
            report(keys::health(fish), "which is neither health level (60 or 75); it counts as 60");
    }

    // Yes/no flags.
    std::vector<std::string_view> flags = {keys::s2i,     keys::s3i,    keys::sint,
                                           keys::firstlg, keys::ttgame, keys::bscontrol};
    for (int fish = 2; fish <= keys::kFishCount; ++fish) flags.push_back(keys::fishOwned(fish));
    for (int d = 1; d <= keys::kDecorationCount; ++d) flags.push_back(keys::decorationOwned(d));
    for (std::string_view key : flags) {
        std::int32_t v = store.getInt(key);
        if (v != 0 && v != 1) report(key, "but it is a yes/no flag (0 or 1)");
    }

    // Keys the game never writes: a name damaged in the file ("scoratp"), or something else's.
    const auto& known = keys::all();
    std::vector<std::string> unknown;
    for (std::string& key : store.storedKeys()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) unknown.push_back(std::move(key));
    }
    std::sort(unknown.begin(), unknown.end());
    for (const std::string& key : unknown) report(key, "a key the game doesn't know; nothing reads it");
    return found;
}

}  // namespace fb::progress
