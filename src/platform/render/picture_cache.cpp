#include "platform/render/picture_cache.h"

#include <dirent.h>
#include <fcntl.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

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
#include "platform/render/picture_pack.h"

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

/// True for a folder name an art version can have.
bool looksLikeVersion(const std::string& name) {
    if (name.size() != 16) return false;
    for (char c : name)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

/// The file in each version's folder that says the game made it, and what it holds: a folder
/// is ours to remove only when this file in it names the folder's own version.
constexpr const char* kMarkName = ".fishbone-pictures";
std::string markText(const std::string& version) {
    return "Pictures drawn by Fishbone, art version " + version +
           ". The game removes this folder when its art changes.\n";
}

/// True for a file name this cache writes in a version's folder: a picture ("...@D.png") or one
/// being written ("...@D.png.part-XXXXXX").
bool isPictureFileName(const std::string& name) {
    auto endsWith = [&name](std::string_view end) {
        return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
    };
    return endsWith(".png") || name.find(".png.part-") != std::string::npos;
}

/// The keyword of the PNG text chunk in which the cache keeps the checksum of a picture's pixels
/// (pictureChecksum, as the page's cache keeps it), as 8 hex digits.
constexpr std::string_view kSumKeyword = "fishbone-pixels";

/// The CRC of a PNG chunk's type and data.
std::uint32_t chunkCrc(const unsigned char* bytes, std::size_t size) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putBigEndian(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

std::uint32_t bigEndianAt(const unsigned char* at) {
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3];
}

/// The PNG signature and its header chunk, which come first in every PNG.
constexpr std::size_t kPngHead = 8 + 12 + 13;

/// Puts a text chunk holding sum into png, right after its header chunk.
void addSumChunk(std::vector<unsigned char>& png, std::uint32_t sum) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", unsigned(sum));
    std::vector<unsigned char> chunk;
    putBigEndian(chunk, std::uint32_t(kSumKeyword.size() + 1 + 8));
    for (char c : std::string_view("tEXt")) chunk.push_back(static_cast<unsigned char>(c));
    chunk.insert(chunk.end(), kSumKeyword.begin(), kSumKeyword.end());
    chunk.push_back(0);
    chunk.insert(chunk.end(), hex, hex + 8);
    putBigEndian(chunk, chunkCrc(chunk.data() + 4, chunk.size() - 4));
    png.insert(png.begin() + std::ptrdiff_t(kPngHead), chunk.begin(), chunk.end());
}

/// The checksum in the PNG's text chunk of the cache's own, or nullopt when it has none.
std::optional<std::uint32_t> keptSum(const std::vector<unsigned char>& png) {
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = bigEndianAt(&png[at]);
        if (length > png.size() - at - 12) break;
        const unsigned char* type = &png[at + 4];
        const char* data = reinterpret_cast<const char*>(&png[at + 8]);
        if (std::memcmp(type, "tEXt", 4) == 0 && length == kSumKeyword.size() + 1 + 8 &&
            std::string_view(data, kSumKeyword.size()) == kSumKeyword && data[kSumKeyword.size()] == 0) {
            const std::string digits(data + kSumKeyword.size() + 1, 8);
            for (char digit : digits)
                if (!std::isxdigit(static_cast<unsigned char>(digit))) return std::nullopt;
            return std::uint32_t(std::strtoul(digits.c_str(), nullptr, 16));
        }
        if (std::memcmp(type, "IEND", 4) == 0) break;
        at += 12 + length;
    }
    return std::nullopt;
}

/// Writes bytes as the file at path: into a new file of its own beside it (never one that was
/// there, nor where a link points; readable by the player alone), then renamed over it, so that
/// a reader never finds half a file and whatever had the name before is only unlinked.
bool writeWhole(const std::string& path, const void* bytes, std::size_t size, std::string* error) {
    std::string part = path + ".part-XXXXXX";
    int fd = ::mkstemp(part.data());
    if (fd < 0) {
        if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const char* at = static_cast<const char*>(bytes);
    std::size_t left = size;
    int why = 0;
    while (left > 0) {
        ssize_t wrote = ::write(fd, at, left);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            why = wrote < 0 ? errno : EIO;
            break;
        }
        at += wrote;
        left -= std::size_t(wrote);
    }
    if (::close(fd) != 0 && !why) why = errno;
    if (!why && ::rename(part.c_str(), path.c_str()) != 0) {
        why = errno;
        // An empty folder in the file's place goes (a folder with anything in it is not ours).
        if ((why == EISDIR || why == ENOTEMPTY || why == EEXIST) && ::rmdir(path.c_str()) == 0)
            why = ::rename(part.c_str(), path.c_str()) == 0 ? 0 : errno;
    }
    if (why) {
        ::unlink(part.c_str());
        if (error) *error = "cannot write " + path + ": " + std::strerror(why);
        return false;
    }
    return true;
}

/// True when the folder open at fd holds the mark of version (a small regular file, not a link,
/// with exactly the text markText gives).
bool markedAs(int folder, const std::string& version) {
    int fd = ::openat(folder, kMarkName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    const std::string expected = markText(version);
    struct stat st {};
    std::string text(expected.size() + 1, '\0');
    ssize_t got = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && std::size_t(st.st_size) == expected.size()
                      ? ::read(fd, text.data(), text.size())
                      : -1;
    ::close(fd);
    return got == ssize_t(expected.size()) && text.compare(0, expected.size(), expected) == 0;
}

/// The names in the folder open at fd (without "." and "..").
std::vector<std::string> namesIn(int folder) {
    std::vector<std::string> names;
    int copy = ::dup(folder);
    DIR* listing = copy < 0 ? nullptr : ::fdopendir(copy);
    if (!listing) {
        if (copy >= 0) ::close(copy);
        return names;
    }
    while (const dirent* entry = ::readdir(listing)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(std::move(name));
    }
    ::closedir(listing);
    return names;
}

/// Removes what this cache wrote in the folder `version` of the root open at fd, when that is a
/// folder (not a link to one) marked as ours: its pictures, then its mark, then the folder if
/// nothing else is left in it. Links are unlinked, never followed; folders in it are not ours.
void removeVersion(int root, const std::string& version) {
    int folder = ::openat(root, version.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) return;
    if (markedAs(folder, version)) {
        for (const std::string& name : namesIn(folder)) {
            struct stat st {};
            if (isPictureFileName(name) && ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                !S_ISDIR(st.st_mode))
                ::unlinkat(folder, name.c_str(), 0);
        }
        ::unlinkat(folder, kMarkName, 0);
        ::unlinkat(root, version.c_str(), AT_REMOVEDIR);  // fails, and leaves it, when anything is left
    }
    ::close(folder);
}

}  // namespace

const char* artVersion() { return FISHBONE_ART_VERSION; }

std::string pictureCacheFolderIn(const std::string& folder) { return folder + "/fishbone-pictures"; }

std::string defaultPictureCacheRoot() {
    std::string cache = userFolder("XDG_CACHE_HOME", ".cache");
    return cache.empty() ? cache : cache + "/fishbone/pictures";
}

PictureCache::PictureCache(std::string root, std::string version)
    : m_root(std::move(root)), m_version(std::move(version)), m_folder(m_root + "/" + m_version) {}

std::string PictureCache::fileOf(std::string_view picture, float detail) const {
    return m_folder + "/" + fileName(picture, detail);
}

std::uint64_t PictureCache::largestFile(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    // The PNG's rows as the encoder compresses them: a filter byte and four bytes a pixel each.
    // When compressing would make them larger it keeps them as they are, in stored blocks of at
    // most 32767 bytes with 5 bytes of header each. Around them: the zlib header and checksum
    // (6 bytes), the PNG's signature and its IHDR, IDAT and IEND chunks (57) and the text chunk
    // with the pixels' checksum (36); 1 KiB covers those with room to spare.
    const std::uint64_t rows = std::uint64_t(height) * (std::uint64_t(width) * 4 + 1);
    return rows + 5 * (rows / 32767 + 1) + 1024;
}

std::optional<std::vector<unsigned char>> PictureCache::readKept(const std::string& path,
                                                                 std::uint64_t largest) const {
    // Without waiting (a pipe has no writer to wait for) and without following a link: only a
    // file of this folder's own is a kept picture.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::vector<unsigned char>> bytes;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
        std::uint64_t(st.st_size) <= largest) {
        bytes.emplace(std::size_t(st.st_size));
        std::size_t got = 0;
        while (got < bytes->size()) {
            ssize_t n = ::read(fd, bytes->data() + got, bytes->size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += std::size_t(n);
        }
        m_bytesRead += got;
        if (got != bytes->size()) bytes.reset();  // shorter than it said: cut short meanwhile
    }
    ::close(fd);
    return bytes;
}

std::optional<Image> PictureCache::load(std::string_view picture, float detail, int width, int height) const {
    std::optional<std::vector<unsigned char>> bytes =
        readKept(fileOf(picture, detail), largestFile(width, height));
    if (!bytes) return std::nullopt;
    const std::optional<std::uint32_t> sum = keptSum(*bytes);
    if (!sum) return std::nullopt;  // not written by this cache, or damaged
    // The size its header gives first: a small file may say it holds a huge picture.
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes->data(), int(bytes->size()), &w, &h, &channels) || w != width ||
        h != height)
        return std::nullopt;
    unsigned char* pixels = stbi_load_from_memory(bytes->data(), int(bytes->size()), &w, &h, &channels, 4);
    if (!pixels) return std::nullopt;
    std::optional<Image> image;
    if (w == width && h == height) {
        image.emplace(w, h);
        std::memcpy(image->pixels.data(), pixels, image->pixels.size());
    }
    stbi_image_free(pixels);
    // A flipped bit in the compressed rows can decode to other pixels without any error.
    if (image && pictureChecksum(*image) != *sum) return std::nullopt;
    return image;
}

bool PictureCache::markFolder(std::string* error) const {
    std::error_code ec;
    fs::create_directories(m_folder, ec);
    if (ec) {
        if (error) *error = "cannot make " + m_folder + ": " + ec.message();
        return false;
    }
    int folder = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool marked = folder >= 0 && markedAs(folder, m_version);
    if (folder >= 0) ::close(folder);
    if (!marked) {
        const std::string text = markText(m_version);
        if (!writeWhole(m_folder + "/" + kMarkName, text.data(), text.size(), error)) return false;
    }
    return true;
}

bool PictureCache::store(std::string_view picture, float detail, const Image& image,
                         std::string* error) const {
    if (image.empty()) {
        if (error) *error = "the picture is empty";
        return false;
    }
    // The folder is marked as the game's before the first picture goes in.
    if (!markFolder(error)) return false;
    std::vector<unsigned char> png;
    auto append = [](void* to, void* data, int size) {
        auto& out = *static_cast<std::vector<unsigned char>*>(to);
        auto* bytes = static_cast<unsigned char*>(data);
        out.insert(out.end(), bytes, bytes + size);
    };
    const std::string path = fileOf(picture, detail);
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.pixels.data(),
                                image.width * 4)) {
        if (error) *error = "cannot encode the picture for " + path;
        return false;
    }
    addSumChunk(png, pictureChecksum(image));
    return writeWhole(path, png.data(), png.size(), error);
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
    int root = ::open(m_root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0) return;
    for (const std::string& name : namesIn(root))
        if (name != m_version && looksLikeVersion(name)) removeVersion(root, name);
    ::close(root);
}

}  // namespace fb
