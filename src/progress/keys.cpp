/*
 * Maps stage, fish and decoration numbers to the store's key names, and reads and writes values
 * through the engine's store. The numbered helpers share pick, which checks the number against its
 * family's table; all() joins those tables and the single keys into one list on first use. The
 * views handed out point at string literals, so callers may keep them.
 */
#include "progress/keys.h"

#include <stdexcept>

#include "platform/core/engine.h"

namespace fb::keys {

namespace {
// Family members are kept as static strings, so the views handed out stay valid.
template <std::size_t N>
std::string_view pick(const std::array<std::string_view, N>& family, int n, int first, const char* what) {
    // first is the number of the table's first entry. Ownership has 11 keys and starts at 2, so
    // fish 12 gives index 10, "p12i", while fish 1 throws instead of reading another fish's key.
    if (n < first || n >= first + int(N)) throw std::out_of_range(std::string("no such ") + what);
    return family[std::size_t(n - first)];
}
constexpr std::array<std::string_view, 3> kRunScores{scr, scr2, scr3};
constexpr std::array<std::string_view, 3> kRunFishbones{kilcik, kilcik2, kilcik3};
constexpr std::array<std::string_view, 3> kBest{highscore, highscore2, highscore3};
// An entry's position decides its number, so reordering a table would make one fish read the value
// saved for another.
constexpr std::array<std::string_view, 12> kBooster{"eprefs",  "eprefs2",  "eprefs3",  "eprefs4",
                                                    "eprefs5", "eprefs6",  "eprefs7",  "eprefs8",
                                                    "eprefs9", "eprefs10", "eprefs11", "eprefs12"};
constexpr std::array<std::string_view, 12> kHealth{"hprefs",  "hprefs2",  "hprefs3",  "hprefs4",
                                                   "hprefs5", "hprefs6",  "hprefs7",  "hprefs8",
                                                   "hprefs9", "hprefs10", "hprefs11", "hprefs12"};
constexpr std::array<std::string_view, 11> kOwned{"p2i", "p3i", "p4i",  "p5i",  "p6i", "p7i",
                                                  "p8i", "p9i", "p10i", "p11i", "p12i"};
constexpr std::array<std::string_view, 2> kStages{s2i, s3i};
constexpr std::array<std::string_view, 20> kDecorations{
    "u1int",  "u2int",  "u3int",  "u4int",  "u5int",  "u6int",  "u7int",  "u8int",  "u9int",  "u10int",
    "u11int", "u12int", "u13int", "u14int", "u15int", "u16int", "u17int", "u18int", "u19int", "u20int"};
}  // namespace

std::string_view runScore(int stage) { return pick(kRunScores, stage, 1, "stage"); }
std::string_view runFishbones(int stage) { return pick(kRunFishbones, stage, 1, "stage"); }
std::string_view bestScore(int stage) { return pick(kBest, stage, 1, "stage"); }
std::string_view booster(int fish) { return pick(kBooster, fish, 1, "fish"); }
std::string_view health(int fish) { return pick(kHealth, fish, 1, "fish"); }
std::string_view fishOwned(int fish) { return pick(kOwned, fish, 2, "fish with an ownership key"); }
std::string_view decorationOwned(int decoration) { return pick(kDecorations, decoration, 1, "decoration"); }

const std::array<std::string_view, 73>& all() {
    // Built once, on the first call; later calls return the same array, so the reference stays
    // valid.
    static const std::array<std::string_view, 73> keys = [] {
        std::array<std::string_view, 73> a{};
        std::size_t i = 0;
        for (auto k : {scoretp, kilciktp}) a[i++] = k;
        for (auto k : kRunScores) a[i++] = k;
        for (auto k : kRunFishbones) a[i++] = k;
        for (auto k : kBest) a[i++] = k;
        a[i++] = pint;
        for (auto k : kOwned) a[i++] = k;
        for (auto k : kStages) a[i++] = k;
        for (auto k : kBooster) a[i++] = k;
        for (auto k : kHealth) a[i++] = k;
        for (auto k : kDecorations) a[i++] = k;
        for (auto k : {sint, firstlg, ttgame, bscontrol}) a[i++] = k;
        // The sizes add up as 2 + 3 + 3 + 3 + 1 + 11 + 2 + 12 + 12 + 20 + 4 = 73. Were a family
        // left out, i would stop short and the tail would hold empty keys.
        if (i != a.size()) throw std::logic_error("key table out of step");
        return a;
    }();
    return keys;
}

}  // namespace fb::keys

namespace fb::progress {

std::int32_t get(std::string_view key) { return engine().store().getInt(key); }
void set(std::string_view key, std::int32_t value) { engine().store().setInt(key, value); }

std::int32_t add(std::string_view key, std::int32_t amount) {
    // Near the limit the result is clamped: 2147483640 plus 10 stores and returns 2147483647, so
    // the total can rise by less than amount.
    std::int32_t sum = saturatingAdd(get(key), amount);
    set(key, sum);
    return sum;
}

}  // namespace fb::progress
