// The size of a picture from its header alone: what load_image would give it, and nothing for
// a file load_image refuses by its name or its header.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "picture_fixtures.h"
#include "platform/kit.h"

namespace {

using namespace fixtures;

// Compares read_image_size with load_image: both must give the same size for PNG, JPEG and GIF
// files, and both must refuse a file for its name or header. Each test writes a fixture picture to
// a temp path, and expectSizeOfLoadedPicture takes the fully loaded image as the reference. A PNG
// cut in half shows where the two part, since its size is still read while its load fails. The PNG
// pixels come from a fixed formula, so each run writes the same picture.
PngPicture rgbNoise(int width, int height) {
    PngPicture picture;
    picture.width = width;
    picture.height = height;
    for (int index = 0; index < width * height * 3; ++index) {
        // Each byte moves on by 7919 % 251 = 138, wrapping at 251, so the values start 0, 138, 25
        // and neighbours differ.
        picture.pixels.push_back(static_cast<uint8_t>(index * 7919 % 251));
    }
    return picture;
}

// Expects read_image_size to give the size that load_image gives the picture.
void expectSizeOfLoadedPicture(const std::string& path) {
    const ImageHandle loaded = load_image(path, 0, pixel_format_8888);
    // A failed assertion returns from this helper alone; it also keeps the null handle from being
    // dereferenced below.
    ASSERT_TRUE(loaded) << path;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(read_image_size(path, &width, &height)) << path;
    EXPECT_EQ(width, loaded->width) << path;
    EXPECT_EQ(height, loaded->height) << path;
}

TEST(DecodeImageSize, GivesTheSizeLoadImageGivesInEachFormat) {
    const std::string png = temp_path("size_of.png");
    write_png(png, rgbNoise(37, 23));
    expectSizeOfLoadedPicture(png);

    JpegPicture jpegPicture;
    jpegPicture.width = 41;
    jpegPicture.height = 19;
    jpegPicture.pixel = {10, 200, 30};
    // The upper-case extension checks that the size is read whatever the case of the name.
    const std::string jpeg = temp_path("size_of.JPG");
    write_jpeg(jpeg, jpegPicture);
    expectSizeOfLoadedPicture(jpeg);

    GifPicture gifPicture;
    gifPicture.width = 21;
    gifPicture.height = 13;
    gifPicture.colours = {{0, 0, 0}, {255, 255, 255}};
    // The frame is narrower than the 21 x 13 screen and set in from its corner, so a size taken
    // from the frame would not match.
    gifPicture.frame.left = 2;
    gifPicture.frame.top = 3;
    gifPicture.frame.width = 4;
    gifPicture.frame.indexes = {1, 0, 1, 0};
    const std::string gif = temp_path("size_of.gif");
    write_gif(gif, gifPicture);
    expectSizeOfLoadedPicture(gif);
}

TEST(DecodeImageSize, ReadsOnlyTheHeaderSoBrokenPixelsStillGiveTheSize) {
    const std::string path = temp_path("size_of_cut.png");
    write_png(path, rgbNoise(64, 48));
    Bytes bytes = read_bytes(path);
    // The header sits at the front and survives the cut; the end of the pixel data is lost.
    bytes.resize(bytes.size() / 2);
    write_bytes(path, bytes);
    int width = 0;
    int height = 0;
    EXPECT_TRUE(read_image_size(path, &width, &height));
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 48);
    EXPECT_FALSE(load_image(path, 0, pixel_format_8888));
}

struct RefusedCase {
    const char* name;
    const char* file;
    Bytes bytes;
};

TEST(DecodeImageSize, RefusesWhatLoadImageRefusesByNameOrHeader) {
    const std::string png = temp_path("size_refused_source.png");
    write_png(png, rgbNoise(8, 8));
    Bytes oversized = png_header_only(9000, 10);
    // A zero length and the type IDAT begin a pixel chunk, so a reader that walks the chunks up to
    // the pixel data finds it.
    append_big_endian(oversized, 0);
    oversized.insert(oversized.end(), {'I', 'D', 'A', 'T'});
    const std::string jpeg = temp_path("size_refused_source.jpg");
    JpegPicture jpegPicture;
    jpegPicture.pixel = {1, 2, 3};
    write_jpeg(jpeg, jpegPicture);
    // The first two rows hold whole, valid pictures, so only their names can get them refused.
    const RefusedCase cases[] = {
        {"unknown extension", "size_refused.bmp", read_bytes(png)},
        {"a JPEG named .jpeg, which the handheld does not decode", "size_refused.jpeg", read_bytes(jpeg)},
        {"not a picture", "size_refused.png", {'n', 'o', 't'}},
        {"empty file", "size_refused.gif", {}},
        {"over the largest side", "size_refused_wide.png", oversized},
    };
    for (const RefusedCase& refused : cases) {
        const std::string path = temp_path(refused.file);
        write_bytes(path, refused.bytes);
        int width = -1;
        int height = -1;
        EXPECT_FALSE(read_image_size(path, &width, &height)) << refused.name;
        EXPECT_FALSE(load_image(path, 0, pixel_format_8888)) << refused.name;
    }
    // The loop writes a file for each of its rows, so the missing file is tried apart from them.
    int width = -1;
    int height = -1;
    EXPECT_FALSE(read_image_size(temp_path("size_missing.png"), &width, &height)) << "missing file";
}

}  // namespace
