// store_seeds DIR: writes genuine saves into DIR for store_fuzz to start from, each made by the
// game's own stores: SQLite save files (*.db) and browser progress texts (*.txt) of the same values.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/browser_store_format.h"
#include "platform/store/sqlite_store.h"
#include "progress/keys.h"

namespace fs = std::filesystem;

namespace {

// The name goes into both output file names, so two seeds with the same name would overwrite each
// other's files.
struct Seed {
    const char* name;
    fb::ProgressValues values;
};

std::vector<Seed> seeds() {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    std::vector<Seed> list;
    list.push_back({"new", {}});
    list.push_back({"first-run", {{"scoretp", 150}, {"pint", 1}, {"firstlg", 1}}});
    Seed all{"every-key", {}};
    std::int32_t n = 0;
    // The counter rises before it is multiplied, so the first key gets 37 and the second 74: no
    // two keys share a value, and a mix-up between keys would show.
    for (std::string_view key : fb::keys::all()) all.values.emplace_back(std::string(key), ++n * 37);
    list.push_back(std::move(all));
    // Keys holding separators, a percent sign, non-ASCII bytes, a NUL, a line break or 300
    // characters, along with both ends of the 32-bit range. The NUL key passes its length of 3,
    // since a plain C string would end after the "a".
    list.push_back({"odd-keys",
                    {{"", 1},
                     {"a b", -1},
                     {"x=y", 2},
                     {"100%", 3},
                     {"gro\xc3\x9f", 4},
                     {std::string("a\0b", 3), kMin},
                     {"two\nlines", kMax},
                     {std::string(300, 'k'), 7}}});
    return list;
}

// Binary mode keeps line breaks untranslated, so the file holds the formatter's exact bytes on
// every platform. A path that can't be opened gives false.
bool writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return out.good();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: store_seeds DIR\n");
        return 2;
    }
    const fs::path dir = argv[1];
    fs::create_directories(dir);
    for (const Seed& seed : seeds()) {
        const fs::path db = dir / (std::string("save-") + seed.name + ".db");
        // An earlier run's save would otherwise keep its old keys beside the new ones; removing a
        // file that doesn't exist is no error.
        fs::remove(db);
        try {
            std::string warning;
            // Declared inside the try block so that the store is gone before the files beside the
            // database are removed below.
            auto store = fb::SqliteStore::open(db.string(), &warning);
            for (const auto& [key, value] : seed.values) store->setInt(key, value);
            store->commit();
        } catch (const fb::StoreError& error) {
            std::fprintf(stderr, "store_seeds: %s\n", error.what());
            return 1;
        }
        // Closing folds the write-ahead log into the file; nothing should be left beside it.
        for (const char* suffix : {"-wal", "-shm"}) fs::remove(db.string() + suffix);

        const fs::path text = dir / (std::string("text-") + seed.name + ".txt");
        if (!writeText(text, fb::formatProgressText(seed.values))) {
            std::fprintf(stderr, "store_seeds: could not write %s\n", text.c_str());
            return 1;
        }
    }
    return 0;
}
