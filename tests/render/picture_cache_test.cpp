// Drawn pictures kept on disk between starts: what is read back is what was drawn, and
// anything else (no file, another size, a damaged file, another art version) is drawn again.
#include "platform/render/picture_cache.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fixture/scoped_env.h"
#include "platform/core/engine.h"
#include "platform/render/art.h"
#include "platform/store/memory_store.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// Checks the disk cache for pictures by two routes. Some tests call store and load on a
// PictureCache directly; others set a cache with setPictureCache, register a picture and ask for
// its image, where a counter in the recipe tells drawing from reading back. A new start of the
// game is played by clearing the registered pictures and making another PictureCache on the same
// folder. The set cache, the registered pictures and the detail outlive a test body, so the
// fixture puts them back. In the registry route, flush has to come before a test looks at the
// files, and a cache local to a block or helper is unset before it goes out of scope.
class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart, and the test's name
        // keeps the tests of one program apart. The name of a parameterised test has a slash
        // before its case, so root is then two folders deep.
        root = fs::path(::testing::TempDir()) /
               ("picture_cache_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left files under the same process id, and the tests that
        // expect an empty cache would find them.
        fs::remove_all(root);
        clearPictures();
        // TearDown doesn't put the detail back, so a test that draws at 1.5 would otherwise pass
        // that on to the next one.
        setPictureDetail(1);
    }
    void TearDown() override {
        // The caches are locals of the test bodies, and a body may end, or stop at a failed
        // ASSERT, with its cache still set. The pointer is dropped before the pictures are cleared
        // and the folder is removed.
        setPictureCache(nullptr);
        clearPictures();
        fs::remove_all(root);
    }
    // Gives the same bytes for the same size on each call, so a test can make a picture twice
    // rather than keep it. The sum wraps at 256 (byte 7 is 259 + 1 = 260, stored as 4), and alpha
    // varies like the colours, so a channel that was dropped or swapped would show.
    static Image sample(int w, int h) {
        Image img(w, h);
        for (std::size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = std::uint8_t(i * 37 + i / 5);
        return img;
    }
    fs::path root;
    Engine engine{std::make_unique<MemoryStore>()};  // the picture cache is the running engine's
};

TEST_F(PictureCacheTest, WhatIsStoredIsReadBackAndNothingElse) {
    PictureCache cache(root.string(), "0123456789abcdef");
    EXPECT_FALSE(cache.load("fish", 1, 6, 4)) << "nothing kept yet";
    Image img = sample(6, 4);
    std::string why;
    // The 6 by 4 are the image's own pixels and aren't multiplied by the detail again. The detail
    // goes into the file's name, which is why the loads below can ask for the same name at another
    // detail and find nothing.
    ASSERT_TRUE(cache.store("fish", 1.5f, img, &why)) << why;
    std::optional<Image> back = cache.load("fish", 1.5f, 6, 4);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, img.pixels);
    EXPECT_FALSE(cache.load("fish", 1, 6, 4)) << "another detail is another picture";
    EXPECT_FALSE(cache.load("fish", 1.5f, 6, 5)) << "a picture of another size";
    // With the rename as the last step, a start cut short while writing leaves a .part file and
    // not half a picture under the real name.
    EXPECT_FALSE(fs::exists(cache.fileOf("fish", 1.5f) + ".part")) << "written beside, then renamed";
}

// The file is spoilt in place under its right name, so load has to refuse it by its contents. The
// store at the end shows that a spoilt file doesn't block a new one.
TEST_F(PictureCacheTest, ADamagedFileIsNoPictureAndIsWrittenAgain) {
    PictureCache cache(root.string(), "0123456789abcdef");
    Image img = sample(5, 5);
    ASSERT_TRUE(cache.store("shell", 1, img));
    const std::string file = cache.fileOf("shell", 1);
    for (const char* damage : {"", "not a picture at all", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"}) {
        SCOPED_TRACE(damage);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << damage;
        EXPECT_FALSE(cache.load("shell", 1, 5, 5));
    }
    fs::resize_file(file, 0);
    ASSERT_TRUE(cache.store("shell", 1, img));
    EXPECT_TRUE(cache.load("shell", 1, 5, 5));
}

TEST_F(PictureCacheTest, NamesStayInTheirFolderAndOtherVersionsGo) {
    PictureCache cache(root.string(), "0123456789abcdef");
    // A picture's name is free text, so the slashes and dots in this one must not lead out of the
    // cache's folder. The parent of the resulting path is compared with the folder itself.
    const std::string file = cache.fileOf("../../escape me", 2);
    EXPECT_EQ(fs::path(file).parent_path(), fs::path(cache.folder()));
    EXPECT_EQ(fs::path(file).filename().string().find('/'), std::string::npos);
    ASSERT_TRUE(cache.store("../../escape me", 2, sample(3, 3)));
    EXPECT_TRUE(fs::exists(file));
    // The other version is written by a real cache, so its folder carries the mark that removal
    // looks for. A folder made by hand under that name would stay, as the tests of a player's
    // files below show.
    ASSERT_TRUE(
        PictureCache(root.string(), "fedcba9876543210").store("fish", 1, sample(2, 2)));  // an older version
    fs::create_directories(root / "notes");  // not ours to remove
    cache.removeOtherVersions();
    EXPECT_FALSE(fs::exists(root / "fedcba9876543210"));
    EXPECT_TRUE(fs::exists(root / "notes"));
    EXPECT_TRUE(fs::exists(file));
}

/// The folders a player keeps beside the game's: whatever a start does, they stay as they were.
class OthersFilesTest : public PictureCacheTest {
protected:
    // Differs from 0123456789abcdef and fedcba9876543210, the names the tests plant, so that those
    // count as other versions when a start clears up.
    static constexpr const char* kVersion = "a1b2c3d4e5f60718";
    /// A start of the game with its pictures in folder: one picture drawn and written, which
    /// also removes the other versions.
    void start(const fs::path& folder) {
        PictureCache cache(folder.string(), kVersion);
        setPictureCache(&cache);
        // Asking for the image is what draws the picture and hands it to the cache; registering
        // alone does neither.
        const Image* img = pictureImage(registerPicture("test.start", 4, 4, [](Canvas& c) {
            c.fill(Path::rect({0, 0, 4, 4}), {0, 0.5f, 1, 1});
        }));
        ASSERT_TRUE(img);
        // Writing and clearing up must be over before the callers look at the folder, and before
        // the cache, a local here, goes away.
        cache.flush();
        setPictureCache(nullptr);
        clearPictures();
        // Without this the tests that expect a folder to stay would also pass for a start that did
        // nothing at all.
        EXPECT_TRUE(fs::is_regular_file(cache.fileOf("test.start", 1))) << "the start kept its picture";
    }
    /// A player's file with some text in it.
    static void keep(const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "a day at the beach";
    }
    // A file that is gone can't be opened, so text stays empty and the answer is false; no
    // separate check that it exists is needed.
    static bool kept(const fs::path& file) {
        std::ifstream in(file);
        std::string text;
        std::getline(in, text);
        return text == "a day at the beach";
    }
};

TEST_F(OthersFilesTest, AFolderNamedLikeAVersionInTheFolderThePlayerNamedStays) {
    const fs::path beach = root / "0123456789abcdef" / "photos" / "beach.txt";
    keep(beach);
    // The player named root, so the game works in a folder of its own inside it. The planted
    // folder lies beside that one, outside what is cleared.
    start(pictureCacheFolderIn(root.string()));
    EXPECT_TRUE(kept(beach));
    EXPECT_TRUE(fs::is_directory(root / "fishbone-pictures" / kVersion)) << "the game's own folder in it";
}

TEST_F(OthersFilesTest, AnUnmarkedFolderNamedLikeAVersionInTheGamesOwnFolderStays) {
    const fs::path beach = root / "0123456789abcdef" / "photos" / "beach.txt";
    keep(beach);
    // Here root itself is the game's folder, so the planted folder lies right among the versions.
    // Its name fits one, and the mark it lacks is what saves it.
    start(root);
    EXPECT_TRUE(kept(beach));
}

// A real version folder is moved to another version's name. Having a mark isn't enough to be
// removed: the mark must agree with the folder's present name.
TEST_F(OthersFilesTest, AFolderWithTheMarkOfAnotherVersionStays) {
    ASSERT_TRUE(PictureCache(root.string(), "fedcba9876543210").store("fish", 1, sample(2, 2)));
    fs::rename(root / "fedcba9876543210", root / "0123456789abcdef");  // its mark names the old name
    start(root);
    EXPECT_TRUE(fs::exists(root / "0123456789abcdef" / "fish@1.png"));
}

TEST_F(OthersFilesTest, AMarkedOlderVersionGoesButNotWhatItsLinksPointAt) {
    PictureCache older(root.string(), "fedcba9876543210");
    ASSERT_TRUE(older.store("fish", 1, sample(2, 2)));
    const fs::path beach = root / "elsewhere" / "beach.txt", photos = root / "photos" / "beach.txt";
    keep(beach);
    keep(photos);
    // This link has a picture's name, so clearing up removes the link itself; following it would
    // reach the player's beach.txt. The folder link below has no picture's name, so it stays and
    // keeps the old version's folder from being removed.
    fs::create_symlink(beach, older.fileOf("linked", 1));  // named as the game names its pictures
    fs::create_directory_symlink(photos.parent_path(), fs::path(older.folder()) / "photos");
    start(root);
    EXPECT_TRUE(kept(beach));
    EXPECT_TRUE(kept(photos));
    EXPECT_FALSE(fs::exists(older.fileOf("fish", 1))) << "its picture went";
    // is_symlink looks at the link itself, where exists would follow it and answer for beach.txt.
    EXPECT_FALSE(fs::is_symlink(older.fileOf("linked", 1))) << "the link named as a picture was unlinked";
    EXPECT_TRUE(fs::is_symlink(fs::path(older.folder()) / "photos"))
        << "anything else stays, with its folder";
}

// Name and mark agree here, since the folder was written by a cache of that version. Being a link
// is the one thing that tells it from an old version to remove.
TEST_F(OthersFilesTest, AVersionsNameLinkedToAMarkedFolderElsewhereIsNotFollowed) {
    const fs::path elsewhere = root / "elsewhere";
    PictureCache older(elsewhere.string(), "fedcba9876543210");
    ASSERT_TRUE(older.store("fish", 1, sample(2, 2)));
    fs::create_directories(root / "pictures");
    fs::create_directory_symlink(older.folder(), root / "pictures" / "fedcba9876543210");
    start(root / "pictures");
    EXPECT_TRUE(fs::exists(older.fileOf("fish", 1)));
}

TEST_F(PictureCacheTest, AFolderThatCantBeMadeIsToldAndDrawingGoesOn) {
    fs::create_directories(root);
    std::ofstream(root / "blocked") << "a file where the folder would be";
    // The cache's root is an ordinary file, so no version folder can be made in it and each store
    // fails.
    PictureCache cache((root / "blocked").string(), "0123456789abcdef");
    std::string why;
    EXPECT_FALSE(cache.store("fish", 1, sample(2, 2), &why));
    EXPECT_NE(why.find("cannot make"), std::string::npos) << why;
    setPictureCache(&cache);
    PictureId id = registerPicture("test.blocked", 4, 4, [](Canvas& c) {
        c.fill(Path::rect({0, 0, 4, 4}), {1, 0, 0, 1});
    });
    const Image* img = pictureImage(id);
    ASSERT_TRUE(img);
    // The rectangle covers the whole picture in an opaque colour, so a pixel in the middle is
    // exactly the fill, with no soft edge mixed in.
    EXPECT_EQ(img->at(2, 2), (Color{1, 0, 0, 1}));
    // The write of this picture fails too, and flush must still return.
    cache.flush();
}

TEST_F(PictureCacheTest, ASecondStartReadsWhatTheFirstDrew) {
    int runs = 0;
    // Counts its runs: a picture read from disk leaves runs as it was, so the number tells the two
    // apart.
    auto recipe = [&runs](Canvas& c) {
        ++runs;
        c.fill(Path::circle({8, 5}, 4), Color{0.2f, 0.6f, 1, 0.8f});
    };
    Image first;
    {
        PictureCache cache(root.string(), "0123456789abcdef");
        setPictureCache(&cache);
        setPictureDetail(1.5f);
        // Copied, because the pictures are cleared before the comparison at the second start.
        first = *pictureImage(registerPicture("test.kept", 16, 10, recipe));
        EXPECT_EQ(runs, 1);
        cache.flush();
        EXPECT_TRUE(fs::exists(cache.fileOf("test.kept", 1.5f)));
        setPictureCache(nullptr);
    }
    // The next start: the same pictures registered, the same cache.
    clearPictures();
    // A new cache object on the same folder has nothing in memory from the first, so what it gives
    // must come from the file. The detail is still 1.5, which is part of the file's name.
    PictureCache cache(root.string(), "0123456789abcdef");
    setPictureCache(&cache);
    const Image* again = pictureImage(registerPicture("test.kept", 16, 10, recipe));
    EXPECT_EQ(runs, 1) << "read back, not drawn";
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixels, first.pixels);
    // A picture registered again may be drawn otherwise than its file: it is drawn.
    PictureId changed = registerPicture("test.kept", 16, 10, recipe);
    // Called for the drawing alone; the count below is what is checked.
    pictureImage(changed);
    EXPECT_EQ(runs, 2);
    // Another art version finds nothing of this one.
    PictureCache other(root.string(), "aaaaaaaaaaaaaaaa");
    // 24 by 15 is the registered 16 by 10 at detail 1.5, the size this picture's file really has.
    // Name, detail and size all fit, so the version is what makes the load fail.
    EXPECT_FALSE(other.load("test.kept", 1.5f, 24, 15));
    cache.flush();
}

/// What can be found in a picture file's place instead of a picture the cache wrote.
struct OddFile {
    const char* name;
    /// Puts it at path (in a scratch folder, other).
    std::function<void(const fs::path& path, const fs::path& other)> make;
};

// GoogleTest finds this by the argument's type and shows the case's name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const OddFile& f, std::ostream* os) { *os << f.name; }

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class OddPictureFileTest : public PictureCacheTest, public ::testing::WithParamInterface<OddFile> {};

// Whatever is in its place, a start reads nothing of it (and doesn't wait on it), draws the
// picture and writes a picture file of its own in its place.
TEST_P(OddPictureFileTest, IsNeitherReadNorWaitedOnAndThePictureIsDrawnAndWrittenOver) {
    const fs::path other = root / "other";
    fs::create_directories(other);
    int runs = 0;
    auto recipe = [&runs](Canvas& c) {
        ++runs;
        c.fill(Path::rect({0, 0, 8, 8}), {1, 0, 1, 1});
    };
    PictureCache cache(root.string(), "0123456789abcdef");
    // No store has run yet, so the folder must be made by hand before something can be put in the
    // picture's place.
    fs::create_directories(cache.folder());
    GetParam().make(cache.fileOf("test.odd", 1), other);
    EXPECT_FALSE(cache.load("test.odd", 1, 8, 8));
    setPictureCache(&cache);
    const Image* img = pictureImage(registerPicture("test.odd", 8, 8, recipe));
    ASSERT_TRUE(img);
    EXPECT_EQ(runs, 1) << "drawn";
    EXPECT_EQ(img->at(4, 4), (Color{1, 0, 1, 1}));
    // The object has to be turned down by its kind or its size, before its contents are read. A
    // cache that read first and then found no picture would fail here.
    EXPECT_EQ(cache.bytesRead(), 0u) << "nothing of it was read";
    cache.flush();
    // symlink_status doesn't follow links. With status, a link left in place would pass as the
    // regular file it points at.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(cache.fileOf("test.odd", 1)))) << "written over";
    std::optional<Image> again = PictureCache(root.string(), "0123456789abcdef").load("test.odd", 1, 8, 8);
    ASSERT_TRUE(again) << "the next start reads it";
    EXPECT_EQ(again->pixels, img->pixels);
    // The text is 18 characters long. A picture written through the link, instead of in the link's
    // place, would change that size.
    EXPECT_EQ(fs::file_size(other / "beach.txt"), 18u) << "what a link pointed at is as it was";
}

void beachIn(const fs::path& other) { std::ofstream(other / "beach.txt") << "a day at the beach"; }

INSTANTIATE_TEST_SUITE_P(InItsPlace, OddPictureFileTest,
                         ::testing::Values(OddFile{"APipe",
                                                   [](const fs::path& path, const fs::path& other) {
                                                       // Opening a pipe to read normally waits until
                                                       // something opens it to write. Nothing does here, so
                                                       // a plain open would hang the test.
                                                       ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
                                                       beachIn(other);
                                                   }},
                                           OddFile{"ALinkToDevZero",
                                                   [](const fs::path& path, const fs::path& other) {
                                                       // This device never comes to an end, so reading up
                                                       // to the end of the file would never finish.
                                                       fs::create_symlink("/dev/zero", path);
                                                       beachIn(other);
                                                   }},
                                           OddFile{"ALinkToAFileElsewhere",
                                                   [](const fs::path& path, const fs::path& other) {
                                                       beachIn(other);
                                                       fs::create_symlink(other / "beach.txt", path);
                                                   }},
                                           OddFile{"AThreeGibibyteSparseFile",
                                                   [](const fs::path& path, const fs::path& other) {
                                                       std::ofstream(path).close();
                                                       // Gives 3221225472 bytes with next to nothing on
                                                       // disk. The cast comes before the shift because the
                                                       // result doesn't fit a 32-bit int.
                                                       fs::resize_file(path, std::uintmax_t(3) << 30);
                                                       beachIn(other);
                                                   }},
                                           OddFile{"AFileOneByteLargerThanAnyPictureOfItsSize",
                                                   [](const fs::path& path, const fs::path& other) {
                                                       std::ofstream(path).close();
                                                       // One byte over the bound for 8 by 8 pixels, so the
                                                       // size alone must rule it out; bytesRead staying at
                                                       // 0 confirms that.
                                                       fs::resize_file(path,
                                                                       PictureCache::largestFile(8, 8) + 1);
                                                       beachIn(other);
                                                   }},
                                           OddFile{"AnEmptyFolder",
                                                   [](const fs::path& path, const fs::path& other) {
                                                       // A file can't be renamed over a folder, even an
                                                       // empty one, so the cache has to clear the folder
                                                       // away before its own file can take the name.
                                                       fs::create_directory(path);
                                                       beachIn(other);
                                                   }}),
                         [](const ::testing::TestParamInfo<OddFile>& info) {
                             // The name becomes part of the test's name, where GoogleTest takes
                             // letters, digits and underscores but no spaces.
                             return std::string(info.param.name);
                         });

// A folder with something in it isn't the game's to remove: the picture is drawn at every start.
TEST_F(PictureCacheTest, AFolderWithFilesInAPicturesPlaceStays) {
    PictureCache cache(root.string(), "0123456789abcdef");
    const fs::path place = cache.fileOf("test.odd", 1);
    // Makes the version folder on the way, so the store fails at the picture's own place and not
    // earlier; the message checked below names that place.
    fs::create_directories(place);
    std::ofstream(place / "beach.txt") << "a day at the beach";
    std::string why;
    EXPECT_FALSE(cache.store("test.odd", 1, sample(4, 4), &why));
    EXPECT_NE(why.find("cannot write " + place.string()), std::string::npos) << why;
    EXPECT_TRUE(fs::exists(place / "beach.txt"));
    EXPECT_FALSE(cache.load("test.odd", 1, 4, 4));
}

/// Pictures as unlike to compress as pictures come.
struct HardPicture {
    const char* name;
    int width, height;
};

void PrintTo(const HardPicture& p, std::ostream* os) { *os << p.name; }

class PictureFileBoundTest : public PictureCacheTest, public ::testing::WithParamInterface<HardPicture> {};

// The largest file a picture can have is large enough for what the cache writes for the picture
// that compresses worst (noise), however its rows are shaped.
TEST_P(PictureFileBoundTest, TheFileOfAPictureOfNoiseIsWithinTheBoundAndIsReadBack) {
    const HardPicture& p = GetParam();
    Image noise(p.width, p.height);
    // A fixed start gives the same noise on each run. It must not be 0, since shifting and xoring
    // 0 gives 0 again and the picture would be blank.
    std::uint32_t x = 2463534242u;
    for (std::uint8_t& byte : noise.pixels) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        byte = std::uint8_t(x >> 24);
    }
    PictureCache cache(root.string(), "0123456789abcdef");
    ASSERT_TRUE(cache.store("noise", 1, noise));
    EXPECT_LE(fs::file_size(cache.fileOf("noise", 1)), PictureCache::largestFile(p.width, p.height));
    // For the 64 by 64 case the pixels alone are 16384 bytes. The file must be larger than that,
    // which shows the noise really put the bound to the test.
    EXPECT_GT(fs::file_size(cache.fileOf("noise", 1)), std::uintmax_t(p.width) * p.height * 4)
        << "noise doesn't compress: the bound is no larger than it must be for it";
    std::optional<Image> back = cache.load("noise", 1, p.width, p.height);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, noise.pixels);
}

// The shapes load different parts of the overhead. A PNG adds a filter byte to each row, so 1 by
// 2000 has 2000 of them on 8000 bytes of pixels while 3000 by 1 has a single one. 300 by 200 gives
// 240200 bytes with its filter bytes, which takes four stored blocks of at most 65535 bytes.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PictureFileBoundTest,
    ::testing::Values(HardPicture{"Square", 64, 64}, HardPicture{"OnePixelWide", 1, 2000},
                      HardPicture{"OnePixelHigh", 3000, 1}, HardPicture{"ManyStoredBlocks", 300, 200}),
    [](const ::testing::TestParamInfo<HardPicture>& info) { return std::string(info.param.name); });

/// A file's bytes.
std::vector<std::uint8_t> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// loaded straight after.
void writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

/// Where the first chunk of the type starts in a PNG's bytes, and how long it is whole (its
/// length, type and CRC with its data); {0, 0} when there is none.
std::pair<std::size_t, std::size_t> chunkOf(const std::vector<std::uint8_t>& png, const char* type) {
    // Starts after the 8 bytes of the PNG signature. A chunk takes at least 12 bytes (length, type
    // and CRC, 4 each), so the check keeps the reads below inside the data even when a file is cut
    // short.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        // The length is stored high byte first and counts the data alone. For the header chunk 0,
        // 0, 0, 13 gives 13, so the chunk is 25 bytes whole and the next starts at 33.
        std::size_t length = std::size_t(png[at]) << 24 | std::size_t(png[at + 1]) << 16 |
                             std::size_t(png[at + 2]) << 8 | png[at + 3];
        if (std::memcmp(&png[at + 4], type, 4) == 0) return {at, length + 12};
        at += length + 12;
    }
    return {0, 0};
}

/// The picture every checksum test draws: a few shapes, so that its rows compress as a real one's.
void drawShell(Canvas& c) {
    c.fill(Path::rect({0, 0, 12, 10}), {0.1f, 0.3f, 0.6f, 1});
    c.fill(Path::circle({6, 5}, 4), {1, 0.8f, 0.6f, 0.9f});
}

// A bit flipped in a picture file's pixels, in a PNG that is otherwise sound (it decodes without
// an error): the checksum kept with it finds it, and the picture is drawn again.
TEST_F(PictureCacheTest, APngWithOnePixelChangedIsDrawnAgain) {
    int runs = 0;
    auto recipe = [&runs](Canvas& c) {
        ++runs;
        drawShell(c);
    };
    PictureCache cache(root.string(), "0123456789abcdef");
    setPictureCache(&cache);
    const Image drawn = *pictureImage(registerPicture("test.shell", 12, 10, recipe));
    cache.flush();
    const fs::path file = cache.fileOf("test.shell", 1);

    // The same file with one bit of one pixel other: its pixels encoded again, its chunks kept.
    std::vector<std::uint8_t> png = bytesOf(file);
    Image flipped = drawn;
    // The green byte of the pixel at x 5, y 3: (3 * 12 + 5) * 4 + 1 = 165. It lies inside the
    // circle, and the flip moves it by 16 steps.
    flipped.pixels[(3 * 12 + 5) * 4 + 1] ^= 0x10;
    std::vector<std::uint8_t> encoded;
    // The writer takes a plain function pointer, so the lambda captures nothing and gets the
    // vector through the void pointer.
    auto append = [](void* to, void* data, int size) {
        auto* bytes = static_cast<std::uint8_t*>(data);
        static_cast<std::vector<std::uint8_t>*>(to)->insert(
            static_cast<std::vector<std::uint8_t>*>(to)->end(), bytes, bytes + size);
    };
    ASSERT_TRUE(stbi_write_png_to_func(append, &encoded, 12, 10, 4, flipped.pixels.data(), 12 * 4));
    auto [idat, idatLength] = chunkOf(encoded, "IDAT");
    auto [oldIdat, oldIdatLength] = chunkOf(png, "IDAT");
    ASSERT_GT(idatLength, 0u);
    ASSERT_GT(oldIdatLength, 0u);
    // Taking the old chunk out leaves its start as the right place to insert the new one. The new
    // chunk brings its own CRC, and the checksum of the old pixels stays in the chunks that are
    // kept.
    png.erase(png.begin() + std::ptrdiff_t(oldIdat), png.begin() + std::ptrdiff_t(oldIdat + oldIdatLength));
    png.insert(png.begin() + std::ptrdiff_t(oldIdat), encoded.begin() + std::ptrdiff_t(idat),
               encoded.begin() + std::ptrdiff_t(idat + idatLength));
    writeBytes(file, png);
    int w = 0, h = 0, n = 0;
    // Decoded without the cache, to prove that the file itself is readable and holds the changed
    // pixel; otherwise the redraw below might be owed to a broken PNG.
    unsigned char* decoded = stbi_load(file.c_str(), &w, &h, &n, 4);
    ASSERT_TRUE(decoded) << "the changed file is a sound PNG";
    EXPECT_TRUE(std::equal(flipped.pixels.begin(), flipped.pixels.end(), decoded)) << "of the changed pixels";
    stbi_image_free(decoded);
    setPictureCache(nullptr);
    clearPictures();

    // The next start draws it again, and the one after reads what that one wrote.
    for (int start = 2; start <= 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        PictureCache next(root.string(), "0123456789abcdef");
        setPictureCache(&next);
        const Image* img = pictureImage(registerPicture("test.shell", 12, 10, recipe));
        ASSERT_TRUE(img);
        EXPECT_TRUE(img->pixels == drawn.pixels) << "the pixels as they were drawn";
        EXPECT_EQ(runs, 2) << "drawn again at the second start, read back at the third";
        // The next turn of the loop reads this file, so it must be written before the cache goes.
        next.flush();
        setPictureCache(nullptr);
        clearPictures();
    }
}

// Any one bit flipped in the compressed pixels: the cache gives the picture as it was drawn or
// none, never other pixels.
TEST_F(PictureCacheTest, NoFlippedBitInThePixelDataGivesOtherPixels) {
    Image drawn(12, 10);
    {
        // Drawn on a bare canvas, without the registry, so the test deals with store and load
        // alone. The canvas gives its pixels away and isn't used after that, hence the block.
        Canvas c(12, 10);
        drawShell(c);
        drawn = std::move(c).takeImage();
    }
    PictureCache cache(root.string(), "0123456789abcdef");
    ASSERT_TRUE(cache.store("shell", 1, drawn));
    const fs::path file = cache.fileOf("shell", 1);
    const std::vector<std::uint8_t> png = bytesOf(file);
    auto [idat, idatLength] = chunkOf(png, "IDAT");
    // 12 bytes is a chunk with no data, which would leave the loop below with nothing to flip.
    ASSERT_GT(idatLength, 12u);
    int wrong = 0, caught = 0;
    // Runs over the data alone: 8 bytes of length and type are skipped at the front and 4 of CRC
    // at the back.
    for (std::size_t at = idat + 8; at < idat + idatLength - 4; ++at)
        for (int bit = 0; bit < 8; ++bit) {
            // Starts from the sound bytes each time, so that flips don't add up and each file
            // differs by a single bit.
            std::vector<std::uint8_t> damaged = png;
            damaged[at] ^= std::uint8_t(1 << bit);
            writeBytes(file, damaged);
            std::optional<Image> back = cache.load("shell", 1, 12, 10);
            // A flip can also leave the decoded pixels as they were. Such a load is right and
            // counts as neither caught nor wrong.
            if (!back)
                ++caught;
            else if (back->pixels != drawn.pixels)
                ++wrong;
        }
    EXPECT_EQ(wrong, 0) << "of " << (idatLength - 12) * 8 << " flipped bits (" << caught << " caught)";
    // Shows that the flips reached the file and that load noticed some; with no load refused, the
    // test would say little about the checksum.
    EXPECT_GT(caught, 0);
}

// A PNG of the right size without the checksum (as an older build wrote them) is no picture.
TEST_F(PictureCacheTest, APngWithoutTheChecksumIsNoPicture) {
    PictureCache cache(root.string(), "0123456789abcdef");
    ASSERT_TRUE(cache.store("shell", 1, sample(6, 4)));
    // Loads the cache's own file first, so that the refusal below can be put down to the file that
    // replaces it. That one has the same pixels, size and place.
    EXPECT_TRUE(cache.load("shell", 1, 6, 4));
    ASSERT_TRUE(writePng(sample(6, 4), cache.fileOf("shell", 1)));
    EXPECT_FALSE(cache.load("shell", 1, 6, 4));
}

// The two variables as the test sets them, with nullopt for one that isn't set, and the folder
// expected from them.
struct CachePlace {
    const char* name;
    std::optional<std::string> cacheHome, home;
    std::string root;
};

void PrintTo(const CachePlace& c, std::ostream* os) { *os << c.name; }

class PictureCachePlaceTest : public ::testing::TestWithParam<CachePlace> {};

TEST_P(PictureCachePlaceTest, TheFolderIsInTheCacheFolderAndARelativeCacheHomeIsIgnored) {
    const CachePlace& c = GetParam();
    // Both variables are set for each case, so the result doesn't depend on the environment the
    // tests are run in.
    test::ScopedEnv cache("XDG_CACHE_HOME", c.cacheHome), home("HOME", c.home);
    EXPECT_EQ(defaultPictureCacheRoot(), c.root);
}

// A relative XDG_CACHE_HOME counts as not set: "cache" with the home /home/p gives
// /home/p/.cache/fishbone/pictures. With no HOME to fall back on either, the result is an empty
// string, so the caller must be ready for having no folder.
INSTANTIATE_TEST_SUITE_P(
    Places, PictureCachePlaceTest,
    ::testing::Values(
        CachePlace{"InTheCacheHome", "/var/cache/p", "/home/p", "/var/cache/p/fishbone/pictures"},
        CachePlace{"UnderHomeWithoutACacheHome", std::nullopt, "/home/p", "/home/p/.cache/fishbone/pictures"},
        CachePlace{"UnderHomeWhenTheCacheHomeIsRelative", "cache", "/home/p",
                   "/home/p/.cache/fishbone/pictures"},
        CachePlace{"NowhereWhenTheCacheHomeIsRelativeAndThereIsNoHome", "cache", std::nullopt, ""}),
    [](const ::testing::TestParamInfo<CachePlace>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fb
