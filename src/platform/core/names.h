#pragma once
// Interned names: pictures and sound clips are referred to by small ids made from names.
#include <cstdint>
#include <string>
#include <string_view>

namespace fb {

/// The id of a name in the given table (0 is reserved for "none"); the same name always gives the same id.
std::uint32_t internName(int table, std::string_view name);
/// The name behind an id of the given table, or "" for 0 or an unknown id.
const std::string& nameOf(int table, std::uint32_t id);

using PictureId = std::uint32_t;
/// The id of a picture by its name (the game's art draws it); 0 is no picture.
inline PictureId pictureId(std::string_view name) { return internName(0, name); }
/// The name of a picture id.
inline const std::string& pictureName(PictureId id) { return nameOf(0, id); }

}  // namespace fb
