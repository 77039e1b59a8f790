/*
 * Interns names per table: a map finds the id of a known name, and a vector indexed by id gives
 * the name back, so both must grow together.
 */
#include "platform/core/names.h"

#include <map>
#include <unordered_map>
#include <vector>

namespace fb {

namespace {
struct Table {
    std::unordered_map<std::string, std::uint32_t> ids;
    // Index 0 is taken by the empty name, so a table's first real name gets id 1.
    std::vector<std::string> names{""};
};
Table& table(int t) {
    static std::map<int, Table> tables;
    return tables[t];
}
}  // namespace

std::uint32_t internName(int t, std::string_view name) {
    if (name.empty()) return 0;
    Table& tb = table(t);
    auto it = tb.ids.find(std::string(name));
    if (it != tb.ids.end()) return it->second;
    auto id = std::uint32_t(tb.names.size());
    tb.names.emplace_back(name);
    tb.ids.emplace(std::string(name), id);
    return id;
}

const std::string& nameOf(int t, std::uint32_t id) {
    Table& tb = table(t);
    return id < tb.names.size() ? tb.names[id] : tb.names[0];
}

}  // namespace fb
