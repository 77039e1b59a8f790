#pragma once
// Drawn pictures as the page keeps them between visits (the browser's IndexedDB, see
// browser_picture_cache.h): each image's RGBA rows deflate-compressed in the zlib format, as the
// browser's CompressionStream("deflate") writes them, beside a checksum of the pixels taken
// when the picture was drawn. Rows that don't inflate to exactly the picture's size, or whose
// checksum differs, are no picture: it is drawn again.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/vector.h"

namespace fb {

/// FNV-1a over the image's width, height and pixels.
std::uint32_t pictureChecksum(const Image& image);

/// The name a picture drawn at detail is kept under, for art version `version`: "VERSION/NAME@DETAIL".
std::string keptPictureKey(std::string_view version, std::string_view picture, float detail);

/// The image of width × height from its zlib-compressed rows, when they inflate to exactly that
/// many pixels and those have the checksum; else nullopt.
std::optional<Image> unpackPicture(const std::uint8_t* zlib, std::size_t size, int width, int height,
                                   std::uint32_t checksum);

}  // namespace fb
