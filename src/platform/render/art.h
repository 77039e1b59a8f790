#pragma once
// The game's pictures: each one a recipe that draws it with vector shapes on a canvas,
// registered under a name and drawn into an image once, the first time it is needed (the
// window draws every registered picture when it opens).
//
// A Sprite, UiImage or ParticleEffect whose picture is pictureId(name) shows the picture
// registered under name. Without a registered picture a sprite or UI image is a plain
// rectangle of its colour, and a particle burst is made of soft round dots.
//
// A recipe draws in picture pixels (origin top-left, y down) on a canvas of the registered
// size; the image may be drawn larger than that (see setPictureDetail) without the recipe
// knowing. In the UI overlay one picture pixel is one UI unit, which is what the nine-slice
// borders of panels and buttons are measured in.
//
// Recipes run on the main thread. Nothing here needs a window.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/render/vector.h"

namespace fb {

/// A picture's recipe: draws the picture on a canvas of its registered size.
using Recipe = std::function<void(Canvas&)>;

/// Border widths of a stretchable picture, in picture pixels: the corners keep their size
/// when the picture is drawn larger, the edges stretch along one axis, the middle along both.
/// UI images use them; world sprites stretch the whole picture.
struct NineSlice {
    float left = 0, top = 0, right = 0, bottom = 0;
    /// The same border on every side.
    static constexpr NineSlice uniform(float border) { return {border, border, border, border}; }
    /// True when any border is set.
    constexpr bool any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
};

/// What is known of a registered picture.
struct PictureInfo {
    std::string name;
    int width = 0, height = 0;  ///< registered size in picture pixels
    NineSlice slice;
    std::uint64_t revision =
        0;  ///< changes whenever the picture is registered again or drawn at another detail
};

/// Registers (or replaces) the picture called name: widthPx × heightPx picture pixels drawn by
/// recipe, stretched by nine-slice borders when slice has any. Returns its id.
PictureId registerPicture(std::string_view name, int widthPx, int heightPx, Recipe recipe,
                          NineSlice slice = {});
/// True when a picture is registered under id.
bool hasPicture(PictureId id);
/// What is registered under id, or nullptr. Valid until the next registerPicture or clearPictures.
const PictureInfo* pictureInfo(PictureId id);
/// The picture drawn at the current detail (drawn now if it was not yet), or nullptr when no
/// picture is registered under id. Valid until the picture is registered again, the detail
/// changes, or clearPictures.
const Image* pictureImage(PictureId id);
/// The rows from rowFrom to rowTo of the picture's image at the current detail, drawn now on
/// their own (neither kept nor taken from a picture cache): the same bytes as those rows of
/// pictureImage(), in memory for those rows only. Empty when no picture is registered under id.
/// A picture drawn band after band, top to bottom, hands each band the same carry, so that its
/// soft fills go on from the band above instead of starting again at their tops.
Image drawPictureRows(PictureId id, int rowFrom, int rowTo, SoftCarry* carry = nullptr);
/// Lets the drawn image of the picture go (a window that has it in a texture needs it no more);
/// pictureImage() draws it again, the same, when asked. Nothing when no picture is under id.
void releasePictureImage(PictureId id);
/// The size in pixels the picture's image has at the current detail, without drawing it;
/// nullopt when no picture is registered under id.
std::optional<std::pair<int, int>> pictureImageSize(PictureId id);
/// Every registered picture id, in registration order.
std::vector<PictureId> registeredPictures();
/// Draws every registered picture not drawn yet at the current detail.
void drawAllPictures();
/// Sets how many image pixels a picture pixel becomes (1 to 4; default 1); pictures are redrawn
/// when next needed.
void setPictureDetail(float scale);
/// How many image pixels a picture pixel becomes.
float pictureDetail();
/// Forgets every registered picture (tests).
void clearPictures();

/// Where drawn pictures may be kept between starts (PictureCache keeps them on disk).
class PictureKeeper {
public:
    virtual ~PictureKeeper() = default;
    /// The picture's image drawn at detail before, of width × height; nullopt when none is kept.
    virtual std::optional<Image> load(std::string_view picture, float detail, int width,
                                      int height) const = 0;
    /// Keeps the image for the next start (at its own pace: drawing goes on meanwhile); a keeper
    /// that needs the image later takes its own copy.
    virtual void storeLater(std::string picture, float detail, const Image& image) = 0;
};

/// Makes pictures drawn from now on come from keeper when it holds them, and go to it when they
/// are drawn (nullptr: none, the default). The keeper is the running engine's
/// (Engine::pictures): nothing is kept while no engine runs. Only pictures registered once are
/// kept: one that was registered again may be drawn otherwise than what its name's file holds.
/// Not owned.
void setPictureCache(PictureKeeper* keeper);

/// Pictures of more picture pixels than this are large: a tenth of a second or more to draw,
/// so a window draws them a band of rows at a time, and ahead of the scene that shows them.
constexpr long kLargePicturePixels = 300L * 1000;
/// True when the picture registered under id is large.
bool isLargePicture(PictureId id);

/// Sets the large pictures a scene shows (the scenes keep the table; see drawSceneAhead).
void setScenePictures(std::string_view scene, std::vector<PictureId> pictures);
/// The large pictures set for a scene (none when it has none set).
std::vector<PictureId> scenePictures(std::string_view scene);
/// Sets the large pictures that may come up over any scene (an advert's card): a window draws
/// them ahead once a scene has settled.
void setPicturesOverEveryScene(std::vector<PictureId> pictures);
/// The large pictures that may come up over any scene.
const std::vector<PictureId>& picturesOverEveryScene();
/// Asks for the large pictures of a scene about to come to be drawn ahead, in the window's spare
/// milliseconds of the frames before it (nothing is drawn here, and nothing without a window).
void drawSceneAhead(std::string_view scene);
/// The pictures asked for ahead since the last call, each once, in the order asked (the window
/// takes them each frame).
std::vector<PictureId> takePicturesAhead();

/// Writes an image as a PNG file; false (with *error set) when the file can't be written.
bool writePng(const Image& image, const std::string& path, std::string* error = nullptr);

}  // namespace fb
