#pragma once
// Drawn pictures kept by the page between visits, in the browser's IndexedDB: a picture drawn
// once at a detail is read back on the next visit instead of drawn again.
//
// The browser's side is the page's (web/shell.js, window.fishbonePictures): before the game
// starts it reads every kept picture of the game's art version into memory, still compressed;
// a picture handed over after it is drawn is compressed and written there in the background.
// Pictures of other art versions are removed. Entries are checked as picture_pack.h says, so a
// damaged one is drawn again. Without IndexedDB (a private window, an old browser) nothing is
// kept and the game draws every picture, as before.
#include <string>

#include "platform/render/art.h"

namespace fb {

class BrowserPictureCache : public PictureKeeper {
public:
    /// Pictures of art version `version`; tells the page which version is current.
    explicit BrowserPictureCache(std::string version);
    std::optional<Image> load(std::string_view picture, float detail, int width, int height) const override;
    void storeLater(std::string picture, float detail, const Image& image) override;

private:
    std::string m_version;
};

}  // namespace fb
