#include "platform/render/picture_cache.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/user_folders.h"
#include "platform/render/art.h"
#include "platform/render/art_version.h"

namespace fb {

namespace fs = std::filesystem;

namespace {

/// A picture's name as a file name: letters, digits, '.', '-' and '_' stay, anything else is
/// written as its hex value after '%'.
std::string fileName(std::string_view picture, float detail) {
    std::string out;
    for (unsigned char ch : picture) {
        if (std::isalnum(ch) || ch == '.' || ch == '-' || ch == '_') {
            out += char(ch);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02x", ch);
            out += hex;
        }
    }
    char at[32];
    std::snprintf(at, sizeof at, "@%.3g.png", double(detail));
    return out + at;
}

/// True for a folder name an art version can have (the root holds nothing else of ours).
bool looksLikeVersion(const std::string& name) {
    if (name.size() != 16) return false;
    for (char c : name)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

const char* artVersion() { return FISHBONE_ART_VERSION; }

std::string defaultPictureCacheRoot() {
    std::string cache = userFolder("XDG_CACHE_HOME", ".cache");
    return cache.empty() ? cache : cache + "/fishbone/pictures";
}

PictureCache::PictureCache(std::string root, std::string version)
    : m_root(std::move(root)), m_version(std::move(version)), m_folder(m_root + "/" + m_version) {}

std::string PictureCache::fileOf(std::string_view picture, float detail) const {
    return m_folder + "/" + fileName(picture, detail);
}

std::optional<Image> PictureCache::load(std::string_view picture, float detail, int width, int height) const {
    std::string path = fileOf(picture, detail);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<unsigned char> bytes;
    unsigned char chunk[1 << 16];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels =
        bytes.empty() || bytes.size() > (1u << 30)
            ? nullptr
            : stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) return std::nullopt;
    std::optional<Image> image;
    if (w == width && h == height) {
        image.emplace(w, h);
        std::memcpy(image->pixels.data(), pixels, image->pixels.size());
    }
    stbi_image_free(pixels);
    return image;
}

bool PictureCache::store(std::string_view picture, float detail, const Image& image,
                         std::string* error) const {
    std::error_code ec;
    fs::create_directories(m_folder, ec);
    if (ec) {
        if (error) *error = "cannot make " + m_folder + ": " + ec.message();
        return false;
    }
    // Written beside and renamed over, so that a start that reads it meanwhile (or a write cut
    // short) never finds half a picture.
    std::string path = fileOf(picture, detail), part = path + ".part";
    if (!writePng(image, part, error)) {
        fs::remove(part, ec);
        return false;
    }
    fs::rename(part, path, ec);
    if (ec) {
        if (error) *error = "cannot write " + path + ": " + ec.message();
        fs::remove(part, ec);
        return false;
    }
    return true;
}

PictureCache::~PictureCache() {
#ifndef __EMSCRIPTEN__
    {
        // What is still waiting is dropped (the next start draws it again); only the file being
        // written is finished, so that closing the game never waits long.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    if (m_writer.joinable()) m_writer.join();
#endif
}

void PictureCache::storeLater(std::string picture, float detail, const Image& image) {
#ifdef __EMSCRIPTEN__
    store(picture, detail, image);
#else
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back({std::move(picture), detail, image});  // the writer's own copy
        if (!m_writer.joinable()) m_writer = std::thread([this] { writeQueued(); });
    }
    m_wake.notify_one();
#endif
}

void PictureCache::flush() {
#ifndef __EMSCRIPTEN__
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_writing; });
#endif
}

#ifndef __EMSCRIPTEN__
void PictureCache::writeQueued() {
    removeOtherVersions();  // once, before the first file of this version
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty()) return;  // stopping with nothing left
        Pending next = std::move(m_queue.front());
        m_queue.pop_front();
        m_writing = true;
        lock.unlock();
        store(next.picture, next.detail, next.image);  // a failure only costs the next start a drawing
        lock.lock();
        m_writing = false;
        if (m_queue.empty()) m_idle.notify_all();
        if (m_stopping && m_queue.empty()) return;
    }
}
#endif

void PictureCache::removeOtherVersions() const {
    std::error_code ec;
    for (fs::directory_iterator it(m_root, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name != m_version && looksLikeVersion(name) && it->is_directory(ec))
            fs::remove_all(it->path(), ec);
    }
}

}  // namespace fb
