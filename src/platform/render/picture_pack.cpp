/*
 * Names kept pictures, hashes their pixels, and inflates stored rows back into an image that is
 * returned only if length and hash both match.
 */
#include "platform/render/picture_pack.h"

#include <stb_image.h>

#include <climits>
#include <cstdio>

namespace fb {

std::uint32_t pictureChecksum(const Image& image) {
    std::uint32_t h = 2166136261u;
    auto mix = [&h](std::uint8_t byte) { h = (h ^ byte) * 16777619u; };
    // The sides go in lowest byte first, so 2 × 8 and 8 × 2 images with equal pixels still feed
    // the hash differently.
    for (int v : {image.width, image.height})
        for (int shift = 0; shift < 32; shift += 8) mix(std::uint8_t(unsigned(v) >> shift));
    for (std::uint8_t byte : image.pixels) mix(byte);
    return h;
}

std::string keptPictureKey(std::string_view version, std::string_view picture, float detail) {
    char at[32];
    // Three significant digits: details 1.231 and 1.234 both give "@1.23" and share a key.
    std::snprintf(at, sizeof at, "@%.3g", double(detail));
    std::string key(version);
    key += '/';
    key += picture;
    return key + at;
}

std::optional<Image> unpackPicture(const std::uint8_t* zlib, std::size_t size, int width, int height,
                                   std::uint32_t checksum) {
    // Widened before multiplying: 65536 × 65536 would overflow an int, but here exceeds INT_MAX /
    // 4 and is refused, keeping the byte count at four a pixel within int.
    if (!zlib || size == 0 || size > std::size_t(INT_MAX) || width <= 0 || height <= 0 ||
        static_cast<long long>(width) * height > INT_MAX / 4)
        return std::nullopt;
    Image image(width, height);
    const int expected = int(image.pixels.size());
    // Into exactly the picture's pixels: rows that would go on past them fail (-1), fewer come short.
    int got = stbi_zlib_decode_buffer(reinterpret_cast<char*>(image.pixels.data()), expected,
                                      reinterpret_cast<const char*>(zlib), int(size));
    if (got != expected || pictureChecksum(image) != checksum) return std::nullopt;
    return image;
}

}  // namespace fb
