// What a running decode is counted as holding, read from its file's header: a band of rows and
// the copy where the rows arrive top down and are scaled as they do, the whole picture where
// they do not or no smaller copy is asked for, with the copy made from it beside it.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "picture_fixtures.h"
#include "platform/decode/picture_file.h"
#include "platform/decode/picture_rows.h"
#include "platform/kit.h"

namespace {

using namespace fixtures;

constexpr int held_picture_width = 640;
constexpr int held_picture_height = 480;

void write_plain_png(const std::string& path, bool interlaced) {
    PngPicture picture = rgbGradient(held_picture_width, held_picture_height, 3);
    picture.interlaced = interlaced;
    write_png(path, picture);
}

void write_grey_jpeg(const std::string& path, bool progressive) {
    JpegPicture picture;
    picture.width = held_picture_width;
    picture.height = held_picture_height;
    picture.pixel = {90, 120, 150};
    picture.progressive = progressive;
    write_jpeg(path, picture);
}

void write_one_colour_gif(const std::string& path, bool interlaced) {
    GifPicture picture;
    picture.width = held_picture_width;
    picture.height = held_picture_height;
    picture.colours = {{0, 0, 0}, {200, 100, 50}};
    picture.frame.width = held_picture_width;
    picture.frame.height = held_picture_height;
    picture.frame.interlaced = interlaced;
    picture.frame.indexes.assign(static_cast<std::size_t>(held_picture_width) * held_picture_height, 1);
    write_gif(path, picture);
}

struct HeldCase {
    const char* file;
    std::function<void(const std::string&)> write;
    ScaleTarget copy;
    bool scaledAsTheRowsArrive;
};

TEST(DecodeMemoryHeld, IsTheBandAndTheCopyOnlyWhereTheRowsAreScaledAsTheyArrive) {
    const ScaleTarget smaller{160, 120, pixel_format_5650};
    const ScaleTarget larger{800, 600, pixel_format_5650};
    const HeldCase cases[] = {
        {"plain.png", [](const std::string& path) { write_plain_png(path, false); }, smaller, true},
        {"interlaced.png", [](const std::string& path) { write_plain_png(path, true); }, smaller, false},
        {"baseline.jpg", [](const std::string& path) { write_grey_jpeg(path, false); }, smaller, true},
        {"progressive.jpg", [](const std::string& path) { write_grey_jpeg(path, true); }, smaller, false},
        {"plain.gif", [](const std::string& path) { write_one_colour_gif(path, false); }, smaller, true},
        {"interlaced.gif", [](const std::string& path) { write_one_colour_gif(path, true); }, smaller, false},
        {"larger_copy.png", [](const std::string& path) { write_plain_png(path, false); }, larger, false},
        {"no_copy.png", [](const std::string& path) { write_plain_png(path, false); }, {}, false},
    };
    // The 5:6:5 picture itself, 2 bytes a pixel.
    const std::size_t whole = std::size_t{held_picture_width} * held_picture_height * 2;
    const auto copy_bytes = [](const ScaleTarget& copy) { return std::size_t(copy.width) * copy.height * 2; };
    for (const HeldCase& row : cases) {
        SCOPED_TRACE(row.file);
        const std::string path = temp_path(std::string("memory_held_") + row.file);
        row.write(path);
        const PictureSize size = read_picture_file_size(path);
        ASSERT_FALSE(size.failure) << size.failure.text;
        const std::size_t held = decoding_bytes(size, pixel_format_5650, row.copy);
        if (row.scaledAsTheRowsArrive) {
            EXPECT_GT(held, copy_bytes(row.copy));
            EXPECT_LT(held, whole / 2);
        } else {
            // The whole picture, and the copy made from it while both are held.
            EXPECT_EQ(held, whole + copy_bytes(row.copy));
        }
    }
}

}  // namespace
