#include "platform/render/browser_picture_cache.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/render/picture_pack.h"

namespace fb {

namespace {

// window.fishbonePictures is the page's (web/shell.js); every call does nothing without it.
// clang-format off

EM_JS(void, fb_pictures_open, (const char* version), {
    var kept = globalThis.fishbonePictures;
    if (kept && kept.open) kept.open(UTF8ToString(version));
});

// The compressed length of the picture kept under key (0 when none is), its checksum in *sum.
EM_JS(int, fb_pictures_size, (const char* key, std::uint32_t* sum), {
    var kept = globalThis.fishbonePictures;
    var entry = kept && kept.peek ? kept.peek(UTF8ToString(key)) : null;
    if (!entry || !entry.data || !entry.data.length) return 0;
    HEAPU32[sum >> 2] = entry.sum >>> 0;
    return entry.data.length;
});

// Copies the picture kept under key into `to` (size bytes, as fb_pictures_size said) and lets
// the page's copy go; 1 when it was there.
EM_JS(int, fb_pictures_take, (const char* key, std::uint8_t* to, int size), {
    var kept = globalThis.fishbonePictures;
    var entry = kept && kept.take ? kept.take(UTF8ToString(key)) : null;
    if (!entry || !entry.data || entry.data.length !== size) return 0;
    HEAPU8.set(entry.data, to);
    return 1;
});

// Hands a drawn picture's pixels over to be compressed and kept (copied: the game frees its own).
EM_JS(void, fb_pictures_put, (const char* key, const std::uint8_t* pixels, int size, std::uint32_t sum), {
    var kept = globalThis.fishbonePictures;
    if (kept && kept.put) kept.put(UTF8ToString(key), HEAPU8.slice(pixels, pixels + size), sum >>> 0);
});

// clang-format on

}  // namespace

BrowserPictureCache::BrowserPictureCache(std::string version) : m_version(std::move(version)) {
    fb_pictures_open(m_version.c_str());
}

std::optional<Image> BrowserPictureCache::load(std::string_view picture, float detail, int width,
                                               int height) const {
    std::string key = keptPictureKey(m_version, picture, detail);
    std::uint32_t sum = 0;
    int size = fb_pictures_size(key.c_str(), &sum);
    if (size <= 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!fb_pictures_take(key.c_str(), bytes.data(), size)) return std::nullopt;
    return unpackPicture(bytes.data(), bytes.size(), width, height, sum);
}

void BrowserPictureCache::storeLater(std::string picture, float detail, const Image& image) {
    std::string key = keptPictureKey(m_version, picture, detail);
    fb_pictures_put(key.c_str(), image.pixels.data(), int(image.pixels.size()), pictureChecksum(image));
}

}  // namespace fb
#endif
