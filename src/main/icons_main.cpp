// Writes the game's icon, drawn by its own art, as PNG files of the sizes phones and desktops
// ask for: the page's manifest and the installed game use them.
//
//   fishbone-icons DIR [SIZE...]     (default sizes 48 64 128 192 256 512)
//
// Writes DIR/icon-SIZE.png for each size; exits 1 when a file can't be written.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/game_art.h"
#include "platform/render/art.h"
#include "platform/sdl/sdl_renderer.h"

namespace {

/// The icon at size × size pixels: drawn at the smallest detail that covers the size, then
/// averaged down over whole source areas (a box filter on premultiplied colour).
fb::Image iconOfSize(int size) {
    const fb::PictureInfo* info = fb::pictureInfo(fb::pictureId(fb::kWindowIconPicture));
    float detail = std::clamp(float(size) / float(info->width), 1.f, 4.f);
    fb::setPictureDetail(std::ceil(detail * 4) / 4);
    const fb::Image& big = *fb::pictureImage(fb::pictureId(fb::kWindowIconPicture));
    fb::Image out(size, size);
    const double sx = double(big.width) / size, sy = double(big.height) / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double sum[4] = {0, 0, 0, 0}, weight = 0;
            int x0 = int(x * sx), x1 = std::max(x0 + 1, int((x + 1) * sx));
            int y0 = int(y * sy), y1 = std::max(y0 + 1, int((y + 1) * sy));
            for (int v = y0; v < std::min(y1, big.height); ++v)
                for (int u = x0; u < std::min(x1, big.width); ++u) {
                    const std::uint8_t* p = big.pixel(u, v);
                    double a = p[3] / 255.0;
                    for (int k = 0; k < 3; ++k) sum[k] += p[k] * a;
                    sum[3] += a;
                    weight += 1;
                }
            std::uint8_t* d = out.pixel(x, y);
            double a = weight > 0 ? sum[3] / weight : 0;
            d[3] = std::uint8_t(std::lround(a * 255));
            for (int k = 0; k < 3; ++k) d[k] = sum[3] > 0 ? std::uint8_t(std::lround(sum[k] / sum[3])) : 0;
        }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: fishbone-icons DIR [SIZE...]\n");
        return 2;
    }
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i) {
        int n = std::atoi(argv[i]);
        if (n < 16 || n > 1024) {
            std::fprintf(stderr, "fishbone-icons: a size is 16 to 1024 pixels, not %s\n", argv[i]);
            return 2;
        }
        sizes.push_back(n);
    }
    if (sizes.empty()) sizes = {48, 64, 128, 192, 256, 512};
    fb::registerGameArt();
    for (int size : sizes) {
        std::string path = std::string(argv[1]) + "/icon-" + std::to_string(size) + ".png";
        std::string why;
        if (!fb::writePng(iconOfSize(size), path, &why)) {
            std::fprintf(stderr, "fishbone-icons: %s\n", why.c_str());
            return 1;
        }
    }
    return 0;
}
