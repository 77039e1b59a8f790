#pragma once
// Drawn pictures kept on disk between starts: a picture drawn once at a detail is read back the
// next time instead of drawn again, so a second start draws nothing it drew before.
//
// The files sit in a folder of their own per art version (one name for everything that decides
// a picture's pixels: the recipes, the drawing code and the compiler that built them), one PNG
// file a picture and detail, with the checksum of its pixels (picture_pack.h, as the page's cache
// keeps it) in a text chunk of its own, checked after decoding. A file that is missing, damaged
// (one wrong pixel is enough) or of another size is no picture: it is drawn as before. Nothing here is needed
// for the game to run; a cache that can't be written only costs the time of drawing.
//
// The game removes only what it made: each version's folder holds a mark (a small file naming
// its version), written before the first picture, and the folders of other versions go only
// when they are marked, and then only the pictures the game wrote in them (links unlinked, never
// followed); anything else under the root stays where it is.
#include <atomic>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#ifndef __EMSCRIPTEN__
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

#include "platform/render/art.h"
#include "platform/render/vector.h"

namespace fb {

class PictureCache : public PictureKeeper {
public:
    /// Pictures of art version `version` under folder root (made when first written).
    PictureCache(std::string root, std::string version);
    /// Finishes the file being written and drops what still waits (see storeLater).
    ~PictureCache() override;
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    /// The picture's image drawn at detail before, of width × height; nullopt when none is kept
    /// (or its file is damaged or of another size). Only a regular file of the folder's own (not
    /// a link, a pipe, a device or a folder) of at most largestFile(width, height) bytes is read,
    /// and never waited on; anything else is no picture, drawn again and written over.
    std::optional<Image> load(std::string_view picture, float detail, int width, int height) const override;
    /// The most bytes this cache writes for a picture of width × height (its pixels kept
    /// uncompressed, with a filter byte a row, and the PNG's headers): a larger file is not one
    /// of its pictures.
    static std::uint64_t largestFile(int width, int height);
    /// How many bytes load() has read from files so far.
    std::uint64_t bytesRead() const { return m_bytesRead; }
    /// Keeps the image for the next start; false (with *error set) when it can't be written.
    bool store(std::string_view picture, float detail, const Image& image,
               std::string* error = nullptr) const;
    /// Keeps the image for the next start, written on a thread of its own (at once in the
    /// browser): drawing goes on meanwhile. The first write also removes the other versions.
    void storeLater(std::string picture, float detail, const Image& image) override;
    /// Waits until everything handed to storeLater is written.
    void flush();
    /// Removes the marked folders of other art versions under root (their pictures can't be used
    /// again), as said above.
    void removeOtherVersions() const;

    /// The folder of this version's files.
    const std::string& folder() const { return m_folder; }
    /// The file that holds a picture at a detail.
    std::string fileOf(std::string_view picture, float detail) const;

private:
    /// The bytes of the file at path when it is a regular file (not a link) of 1 to largest bytes.
    std::optional<std::vector<unsigned char>> readKept(const std::string& path, std::uint64_t largest) const;
    /// Makes this version's folder and its mark when they aren't there; false (with *error set)
    /// when they can't be made.
    bool markFolder(std::string* error) const;

    std::string m_root, m_version, m_folder;
    mutable std::atomic<std::uint64_t> m_bytesRead = 0;
#ifndef __EMSCRIPTEN__
    struct Pending {
        std::string picture;
        float detail;
        Image image;
    };
    void writeQueued();
    std::mutex m_mutex;
    std::condition_variable m_wake, m_idle;
    std::deque<Pending> m_queue;
    bool m_writing = false, m_stopping = false;
    std::thread m_writer;
#endif
};

/// The game's own folder for its pictures in a folder the player named (FISHBONE_PICTURE_CACHE=DIR):
/// DIR/fishbone-pictures, so that nothing else in DIR is ever the game's to remove.
std::string pictureCacheFolderIn(const std::string& folder);

/// The folder the desktop keeps drawn pictures in: $XDG_CACHE_HOME/fishbone/pictures when that
/// is an absolute path, else ~/.cache/fishbone/pictures; empty when neither is known.
std::string defaultPictureCacheRoot();

/// The art version this build draws (see above).
const char* artVersion();

}  // namespace fb
