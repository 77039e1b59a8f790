// The large pictures drawn whole and a band of rows at a time: for each picture of more than
// 300,000 pixels, the time to draw it whole, the bands' total and the slowest band, and the
// working memory of each way (the canvas's four floats a pixel against a band's).
//
//   picture_pieces_bench [DETAIL] [BAND_PIXELS] [RUNS] [atlas]   (defaults 1.5, 65536, 3)
//
// With "atlas", the bands go the window's way instead: through a streaming atlas (its own
// bands, of about 64k pixels, into the page, the colours bled, the blocks handed on).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "art/game_art.h"
#include "platform/render/art.h"
#include "platform/render/atlas.h"

namespace {

double msSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

int main(int argc, char** argv) {
    const float detail = argc > 1 ? std::strtof(argv[1], nullptr) : 1.5f;
    const long bandPixels = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 65536;
    const int runs = argc > 3 ? std::atoi(argv[3]) : 3;
    const bool throughAtlas = argc > 4 && std::string(argv[4]) == "atlas";
    fb::registerGameArt();
    fb::setPictureDetail(detail);
    std::printf("detail %.2f, bands of %ld pixels, best of %d runs", detail, bandPixels, runs);
    if (throughAtlas) std::printf(", through the atlas");
    std::printf("\n");
    std::printf("%-22s %11s %9s %9s %9s %6s %10s %10s\n", "picture", "image", "whole ms", "bands ms",
                "worst ms", "bands", "whole MB", "band MB");
    for (fb::PictureId id : fb::registeredPictures()) {
        const fb::PictureInfo* info = fb::pictureInfo(id);
        if (long(info->width) * info->height <= 300L * 1000) continue;
        auto [w, h] = *fb::pictureImageSize(id);
        const int rows = int(std::max(8L, bandPixels / std::max(1, w)));
        double whole = 1e30, total = 1e30, worst = 1e30;
        int bands = 0;
        for (int r = 0; r < runs; ++r) {
            fb::releasePictureImage(id);
            auto t = std::chrono::steady_clock::now();
            fb::drawPictureRows(id, 0, h);
            whole = std::min(whole, msSince(t));
            double sum = 0, slowest = 0;
            bands = 0;
            fb::SoftCarry carry;  // as the window draws them: each soft fill goes on from the band above
            if (throughAtlas) {
                fb::RenderAtlas atlas(2048);
                atlas.setStreaming(true);
                atlas.atlas().setBlockSink([](fb::Atlas::Block&&) {});
                atlas.setDrawnInPieces(1);
                atlas.drawAhead(id);
                for (bool more = true; more; ++bands) {
                    auto b = std::chrono::steady_clock::now();
                    more = atlas.drawPieces([n = 0]() mutable { return n++ == 0; });
                    double ms = msSince(b);
                    sum += ms;
                    slowest = std::max(slowest, ms);
                }
            }
            for (int y = 0; !throughAtlas && y < h; y += rows, ++bands) {
                auto b = std::chrono::steady_clock::now();
                fb::drawPictureRows(id, y, std::min(h, y + rows), &carry);
                double ms = msSince(b);
                sum += ms;
                slowest = std::max(slowest, ms);
            }
            total = std::min(total, sum);
            worst = std::min(worst, slowest);
        }
        // The canvas's floats and its coverage scratch (five floats a pixel), whole or a band's.
        const double mb = 1.0 / (1024 * 1024);
        std::printf("%-22s %5dx%-5d %9.1f %9.1f %9.2f %6d %10.1f %10.2f\n", info->name.c_str(), w, h, whole,
                    total, worst, bands, double(w) * h * 20 * mb, double(w) * rows * 20 * mb);
    }
    return 0;
}
