// Pictures as the page keeps them between visits: what inflates to the picture with its
// checksum is the picture, pixel for pixel, and anything else is drawn again.
#include "platform/render/picture_pack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace fb {
namespace {

/// A zlib stream of stored (uncompressed) deflate blocks: what any inflater must read, made
/// here without a compressor.
std::vector<std::uint8_t> storedZlib(const std::vector<std::uint8_t>& data) {
    // The two header bytes name deflate with a 32 KB window. Read as one number, 0x7801 is 30721 =
    // 31 * 991, and zlib requires a multiple of 31.
    std::vector<std::uint8_t> out{0x78, 0x01};
    std::size_t at = 0;
    // The test comes at the end so that empty data still gives one final block of length zero,
    // which the format needs.
    do {
        // A stored block has a 16-bit length, so 65535 bytes is the most it can carry.
        std::size_t n = std::min<std::size_t>(65535, data.size() - at);
        bool last = at + n == data.size();
        out.push_back(last ? 1 : 0);
        // The length goes low byte first, followed by its complement: 300 (0x012C) is written as
        // 2C 01 D3 FE. An inflater refuses the block when the two don't agree.
        out.push_back(std::uint8_t(n));
        out.push_back(std::uint8_t(n >> 8));
        out.push_back(std::uint8_t(~n));
        out.push_back(std::uint8_t(~n >> 8));
        out.insert(out.end(), data.begin() + std::ptrdiff_t(at), data.begin() + std::ptrdiff_t(at + n));
        at += n;
    } while (at < data.size());
    // Adler-32 of the uncompressed bytes: a starts at 1, b sums the values of a, and both are kept
    // modulo 65521, the largest prime below 65536.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    std::uint32_t adler = (b << 16) | a;
    // The checksum goes high byte first, unlike the block lengths.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(adler >> shift));
    return out;
}

Image sample(int w, int h) {
    Image img(w, h);
    for (std::size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = std::uint8_t(i * 37 + i / 7);
    return img;
}

TEST(PicturePack, WhatWasKeptComesBackPixelForPixel) {
    // 181 * 97 * 4 is 70228 bytes, so the stream has a block of 65535 and one of 4693.
    Image img = sample(181, 97);  // more than one stored block
    std::vector<std::uint8_t> zlib = storedZlib(img.pixels);
    std::optional<Image> back = unpackPicture(zlib.data(), zlib.size(), 181, 97, pictureChecksum(img));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 181);
    EXPECT_EQ(back->height, 97);
    EXPECT_EQ(back->pixels, img.pixels);
}

TEST(PicturePack, AnythingButThePictureItselfIsNoPicture) {
    const Image img = sample(40, 30);
    const std::uint32_t sum = pictureChecksum(img);
    const std::vector<std::uint8_t> good = storedZlib(img.pixels);
    std::vector<std::uint8_t> flipped = good;
    // The stream is 4811 bytes long (2 + 5 + 4800 + 4), so index 2405 falls among the pixels and
    // not in a header or the trailer.
    flipped[good.size() / 2] ^= 0x10;  // one pixel's byte changed: inflates fine, checksum differs
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2));
    std::vector<std::uint8_t> junk(good.size(), 0xA7);
    // The bytes of a sample depend on their index alone, so the first 30 rows here equal those of
    // the good picture. Reading 30 rows and ignoring the rest would pass the checksum; the surplus
    // itself has to be noticed.
    Image bigger = sample(40, 31);
    std::vector<std::uint8_t> longer = storedZlib(bigger.pixels);
    struct Case {
        const char* what;
        const std::vector<std::uint8_t>* bytes;
        int w, h;
        std::uint32_t sum;
    };
    // In the last case the pixel count is 2^32, which wraps to 0 in 32 bits, so the size has to be
    // judged without such a product.
    const Case cases[] = {
        {"another checksum", &good, 40, 30, sum ^ 1},
        {"a byte changed", &flipped, 40, 30, sum},
        {"cut short", &cut, 40, 30, sum},
        {"not zlib at all", &junk, 40, 30, sum},
        {"rows for a taller picture", &longer, 40, 30, sum},
        {"rows for a smaller picture", &good, 40, 31, sum},
        {"a picture of no size", &good, 0, 30, sum},
        {"a size past what memory holds", &good, 1 << 16, 1 << 16, sum},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(unpackPicture(c.bytes->data(), c.bytes->size(), c.w, c.h, c.sum)) << c.what;
    EXPECT_FALSE(unpackPicture(nullptr, 0, 40, 30, sum)) << "nothing";
    // The untouched stream is accepted, which shows that the refusals above come from what was
    // changed in them.
    EXPECT_TRUE(unpackPicture(good.data(), good.size(), 40, 30, sum)) << "and the picture itself";
}

TEST(PicturePack, TheChecksumTellsTheSizeAsWellAsThePixels) {
    Image wide(4, 1), tall(1, 4);  // the same sixteen zero bytes
    EXPECT_NE(pictureChecksum(wide), pictureChecksum(tall));
    Image a = sample(8, 8), b = a;
    b.pixels[63] ^= 1;
    EXPECT_NE(pictureChecksum(a), pictureChecksum(b));
    EXPECT_EQ(pictureChecksum(a), pictureChecksum(sample(8, 8)));
}

TEST(PicturePack, EachPictureAndDetailHasAKeyOfItsVersion) {
    // The detail is written without trailing zeros, and a space in the name stays as it is.
    EXPECT_EQ(keptPictureKey("0123abcd", "fish1", 1.5f), "0123abcd/fish1@1.5");
    EXPECT_EQ(keptPictureKey("0123abcd", "menu bg", 2), "0123abcd/menu bg@2");
    EXPECT_NE(keptPictureKey("a", "fish1", 1), keptPictureKey("b", "fish1", 1));
    EXPECT_NE(keptPictureKey("a", "fish1", 1), keptPictureKey("a", "fish1", 1.5f));
}

}  // namespace
}  // namespace fb
