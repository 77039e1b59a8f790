/*
 * Finds classes, fields and operations by name, and turns field values into text and back. The
 * type held by the variant picks the branch in both directions. Parsing takes that type from a
 * sample value, so the result suits a field's setter, whose std::get throws on any other type.
 */
#include "platform/core/class_registry.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fb {

const FieldInfo* ClassInfo::field(std::string_view n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* ClassInfo::operation(std::string_view n) const {
    for (const OperationInfo& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
    // The map's transparent comparator takes the string_view without building a string.
    auto it = m_classes.find(name);
    return it == m_classes.end() ? nullptr : &it->second;
}

static std::string formatFloat(float f) {
    char buf[64];
    // %g keeps six significant digits, so 0.1234567 becomes 0.123457.
    std::snprintf(buf, sizeof buf, "%g", double(f));
    return buf;
}

std::string formatFieldValue(const FieldValue& v) {
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) return formatFloat(*f);
    if (auto* b = std::get_if<bool>(&v)) return *b ? "1" : "0";
    const Vec2& p = std::get<Vec2>(v);
    return formatFloat(p.x) + "," + formatFloat(p.y);
}

static std::optional<float> parseFloat(std::string_view s) {
    // Empty text would otherwise pass the end check below as 0, because strtof consumes nothing.
    if (s.empty()) return std::nullopt;
    std::string str(s);
    char* end = nullptr;
    float f = std::strtof(str.c_str(), &end);
    if (end != str.c_str() + str.size()) return std::nullopt;
    return f;
}

static std::optional<int> parseInt(std::string_view s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // An out-of-range number sets ec; trailing characters, as in 12x, leave p short of the end.
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<FieldValue> parseFieldValue(const FieldValue& like, std::string_view text) {
    if (std::holds_alternative<int>(like)) {
        if (auto i = parseInt(text)) return FieldValue(*i);
        return std::nullopt;
    }
    if (std::holds_alternative<float>(like)) {
        if (auto f = parseFloat(text)) return FieldValue(*f);
        return std::nullopt;
    }
    if (std::holds_alternative<bool>(like)) {
        if (text == "1" || text == "true") return FieldValue(true);
        if (text == "0" || text == "false") return FieldValue(false);
        return std::nullopt;
    }
    // Only Vec2 is left. Text 1,2,3 splits into 1 and 2,3, and parseFloat rejects the second.
    auto comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    auto x = parseFloat(text.substr(0, comma)), y = parseFloat(text.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return FieldValue(Vec2{*x, *y});
}

}  // namespace fb
