/*
 * Keeps one process-wide table of pictures, each a recipe with its registered size, and turns them
 * into images on demand. Registering stores only the recipe; pictureImage draws when there is no
 * image or the detail has changed, and otherwise hands out the image it has. Drawing asks the
 * running engine's picture cache first and gives it what had to be drawn anew. The same table
 * holds the scenes' picture lists and the queue of pictures to draw ahead, and writePng saves an
 * image to a file.
 */
#include "platform/render/art.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/engine.h"

namespace fb {

namespace {

// drawnAt outlives the image: after releasePictureImage it still tells which detail was drawn
// last, so drawing again at that detail keeps the revision.
struct Entry {
    PictureInfo info;
    int registrations = 0;  // a picture registered again isn't taken from the picture cache
    Recipe recipe;
    std::unique_ptr<Image> image;  // drawn at `drawnAt` detail, or none yet
    float drawnAt = 0;
};

struct Registry {
    std::unordered_map<PictureId, Entry> entries;
    std::vector<PictureId> order;
    std::unordered_map<std::string, std::vector<PictureId>> scenes;  // each scene's large pictures
    std::vector<PictureId> overEveryScene;
    std::vector<PictureId> ahead;  // asked for ahead, not taken yet
    float detail = 1;
    // Shared by all pictures and not reset by clearPictures, so a picture registered afterwards
    // can't repeat a revision seen before.
    std::uint64_t nextRevision = 1;
};

// Built on the first call, so pictures can be registered even while other static objects are being
// initialised.
Registry& registry() {
    static Registry r;
    return r;
}

// Rounds up, so a partly covered last pixel gets a whole one: 3 picture pixels at detail 1.5 give
// 4.5 and so 5. The small subtraction keeps a product a hair above a whole number from adding a
// pixel.
std::pair<int, int> imageSize(const PictureInfo& info, float detail) {
    return {std::max(1, int(std::ceil(float(info.width) * detail - 1e-3f))),
            std::max(1, int(std::ceil(float(info.height) * detail - 1e-3f)))};
}

/// The rows from rowFrom to rowTo of the picture's image at detail, drawn on a canvas of those
/// rows only.
Image drawRows(const Entry& e, float detail, int rowFrom, int rowTo, SoftCarry* carry) {
    auto [w, h] = imageSize(e.info, detail);
    Canvas canvas(w, h, rowFrom, rowTo, carry);
    // The scale comes from the rounded size, not from detail, so the drawing reaches the image's
    // edge: 3 picture pixels in an image 5 wide scale by 5/3, not by 1.5.
    canvas.scale({float(w) / std::max(1, e.info.width), float(h) / std::max(1, e.info.height)});
    if (e.recipe) e.recipe(canvas);
    return std::move(canvas).takeImage();
}

void draw(Entry& e, float detail) {
    auto [w, h] = imageSize(e.info, detail);
    PictureKeeper* cache = e.registrations == 1 && Engine::exists() ? engine().pictures() : nullptr;
    std::optional<Image> kept = cache ? cache->load(e.info.name, detail, w, h) : std::nullopt;
    if (kept) {
        e.image = std::make_unique<Image>(std::move(*kept));
    } else {
        {
            Canvas canvas(w, h);
            canvas.scale({float(w) / std::max(1, e.info.width), float(h) / std::max(1, e.info.height)});
            if (e.recipe) e.recipe(canvas);
            e.image = std::make_unique<Image>(std::move(canvas).takeImage());
        }  // the canvas (four floats a pixel) is let go before the image is handed on
        if (cache) cache->storeLater(e.info.name, detail, *e.image);
    }
    // The same recipe at the same detail draws the same image, so drawing again what was let
    // go (releasePictureImage) is no change.
    if (e.drawnAt != detail) e.info.revision = registry().nextRevision++;
    e.drawnAt = detail;
}

}  // namespace

// Registering a name again reuses its entry, so the id keeps its first place in the order, while
// the old image goes and the revision moves on.
PictureId registerPicture(std::string_view name, int widthPx, int heightPx, Recipe recipe, NineSlice slice) {
    Registry& r = registry();
    PictureId id = pictureId(name);
    auto [it, inserted] = r.entries.try_emplace(id);
    if (inserted) r.order.push_back(id);
    Entry& e = it->second;
    e.info.name = std::string(name);
    e.info.width = std::max(1, widthPx);
    e.info.height = std::max(1, heightPx);
    e.info.slice = slice;
    e.info.revision = r.nextRevision++;
    e.recipe = std::move(recipe);
    e.image.reset();
    // Detail is never below 1, so 0 matches none and the next draw gives yet another revision.
    // Code that remembers a revision must read it after pictureImage.
    e.drawnAt = 0;
    ++e.registrations;
    return id;
}

bool hasPicture(PictureId id) { return id != 0 && registry().entries.count(id) > 0; }

const PictureInfo* pictureInfo(PictureId id) {
    auto it = registry().entries.find(id);
    return it == registry().entries.end() ? nullptr : &it->second.info;
}

const Image* pictureImage(PictureId id) {
    Registry& r = registry();
    auto it = r.entries.find(id);
    if (it == r.entries.end()) return nullptr;
    Entry& e = it->second;
    if (!e.image || e.drawnAt != r.detail) draw(e, r.detail);
    return e.image.get();
}

Image drawPictureRows(PictureId id, int rowFrom, int rowTo, SoftCarry* carry) {
    Registry& r = registry();
    auto it = r.entries.find(id);
    if (it == r.entries.end()) return {};
    return drawRows(it->second, r.detail, rowFrom, rowTo, carry);
}

void releasePictureImage(PictureId id) {
    auto it = registry().entries.find(id);
    if (it != registry().entries.end()) it->second.image.reset();
}

std::optional<std::pair<int, int>> pictureImageSize(PictureId id) {
    Registry& r = registry();
    auto it = r.entries.find(id);
    if (it == r.entries.end()) return std::nullopt;
    return imageSize(it->second.info, r.detail);
}

std::vector<PictureId> registeredPictures() { return registry().order; }

void drawAllPictures() {
    for (PictureId id : registry().order) pictureImage(id);
}

void setPictureCache(PictureKeeper* keeper) {
    if (Engine::exists()) engine().setPictures(keeper);
}

void setPictureDetail(float scale) { registry().detail = std::clamp(scale, 1.f, 4.f); }

float pictureDetail() { return registry().detail; }

void clearPictures() {
    Registry& r = registry();
    r.entries.clear();
    r.order.clear();
}

// Goes by the registered size, whatever the detail: 600 × 500 is exactly the limit and not large,
// 601 × 500 is.
bool isLargePicture(PictureId id) {
    const PictureInfo* info = pictureInfo(id);
    return info && long(info->width) * info->height > kLargePicturePixels;
}

void setScenePictures(std::string_view scene, std::vector<PictureId> pictures) {
    registry().scenes[std::string(scene)] = std::move(pictures);
}

std::vector<PictureId> scenePictures(std::string_view scene) {
    auto it = registry().scenes.find(std::string(scene));
    return it == registry().scenes.end() ? std::vector<PictureId>{} : it->second;
}

void setPicturesOverEveryScene(std::vector<PictureId> pictures) {
    registry().overEveryScene = std::move(pictures);
}

const std::vector<PictureId>& picturesOverEveryScene() { return registry().overEveryScene; }

// Adds to what is already queued and skips ids still waiting there; once taken, a picture can be
// queued again.
void drawSceneAhead(std::string_view scene) {
    Registry& r = registry();
    for (PictureId id : scenePictures(scene))
        if (std::find(r.ahead.begin(), r.ahead.end(), id) == r.ahead.end()) r.ahead.push_back(id);
}

std::vector<PictureId> takePicturesAhead() { return std::exchange(registry().ahead, {}); }

bool writePng(const Image& image, const std::string& path, std::string* error) {
    if (image.empty()) {
        if (error) *error = "the picture is empty";
        return false;
    }
    // Encoded in memory first, so that every step of the write itself can be checked: a full
    // disk shows only when the bytes are written out or the file is closed.
    std::vector<unsigned char> png;
    auto append = [](void* to, void* data, int size) {
        auto& out = *static_cast<std::vector<unsigned char>*>(to);
        auto* bytes = static_cast<unsigned char*>(data);
        out.insert(out.end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.pixels.data(),
                                image.width * 4)) {
        if (error) *error = "cannot encode the picture for " + path;
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // Cleared so that a value left by earlier calls isn't taken for this write's error.
    errno = 0;
    bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size() && std::fflush(f) == 0;
    // Saved before fclose, which may set errno itself.
    int why = errno;
    // fclose stands left of the && so that the file is closed even when the write failed.
    written = std::fclose(f) == 0 && written;
    if (!written) {
        // The write's error comes first, then the one from closing; EIO is used when neither set
        // errno.
        if (error) *error = "cannot write " + path + ": " + std::strerror(why ? why : errno ? errno : EIO);
        return false;
    }
    return true;
}

}  // namespace fb
