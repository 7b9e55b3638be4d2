// GIF decoding: the first frame on its logical screen, colour tables and transparency.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "picture_fixtures.h"
#include "platform/kit.h"

namespace {

using fixtures::GifFrame;
using fixtures::GifPicture;
using fixtures::opaque;

// Writes small GIFs with known indexes, loads them through load_image as 8888 pixels and compares
// each pixel of the screen with an expected word. gif_cases describes the pictures, with frame and
// gif filling in the fixture structs, and the parameterised test writes each one to a temp file
// before loading it. A separate test loads hand-made bytes for a file that has no colour table at
// all. Drawn pixels are expected as opaque words, while transparent pixels and those outside the
// frame are 0. This palette is the global table of each picture gif builds, so index 0 is red, 1
// green and 2 blue.
const std::vector<GifColorType> red_green_blue{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

// Indexes run along each row, top row first. Interlacing and the local table keep their defaults,
// so a case that needs them sets them afterwards.
GifFrame frame(int left, int top, int width, int height, fixtures::Bytes indexes) {
    GifFrame result;
    result.left = left;
    result.top = top;
    result.width = width;
    result.height = height;
    result.indexes = std::move(indexes);
    return result;
}

// The width and height here are the logical screen's, which may be larger or smaller than the
// frame's.
GifPicture gif(int width, int height, GifFrame first_frame) {
    GifPicture picture;
    picture.width = width;
    picture.height = height;
    picture.colours = red_green_blue;
    picture.frame = std::move(first_frame);
    return picture;
}

struct GifCase {
    const char* name;
    GifPicture picture;
    std::vector<uint32_t> expected;  // every pixel of the screen, rows top first
};

std::vector<GifCase> gif_cases() {
    GifPicture local = gif(2, 1, frame(0, 0, 2, 1, {0, 1}));
    local.frame.colours = {{9, 8, 7}, {6, 5, 4}};
    GifPicture transparent = gif(3, 1, frame(0, 0, 3, 1, {0, 1, 2}));
    transparent.transparent_index = 1;
    // Ten rows reach all four GIF interlace passes, stored as rows 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    // Left in stored order, the second pixel would be row 8's blue instead of green.
    GifPicture interlaced = gif(1, 10, frame(0, 0, 1, 10, {0, 1, 2, 0, 1, 2, 0, 1, 2, 0}));
    interlaced.frame.interlaced = true;
    const uint32_t red = opaque(255, 0, 0);
    const uint32_t green = opaque(0, 255, 0);
    const uint32_t blue = opaque(0, 0, 255);
    // In the cut case the 2 x 2 frame starts at (1, 1) of a 2 x 2 screen, so only its first index,
    // red, lands on it.
    return {
        {"global_table", gif(3, 1, frame(0, 0, 3, 1, {2, 1, 0})), {blue, green, red}},
        {"local_table_wins", local, {opaque(9, 8, 7), opaque(6, 5, 4)}},
        {"transparent_index_is_clear", transparent, {red, 0, blue}},
        {"index_past_table_is_black", gif(2, 1, frame(0, 0, 2, 1, {3, 0})), {opaque(0, 0, 0), red}},
        {"frame_smaller_than_screen_leaves_rest_clear",
         gif(3, 2, frame(1, 1, 2, 1, {0, 1})),
         {0, 0, 0, 0, red, green}},
        {"frame_past_right_and_bottom_is_cut", gif(2, 2, frame(1, 1, 2, 2, {0, 1, 2, 2})), {0, 0, 0, red}},
        {"frame_wholly_outside_leaves_screen_clear", gif(2, 1, frame(5, 0, 1, 1, {0})), {0, 0}},
        {"interlaced_rows_in_place", interlaced, {red, green, blue, red, green, blue, red, green, blue, red}},
    };
}

class GifFirstFrames : public ::testing::TestWithParam<GifCase> {};

TEST_P(GifFirstFrames, ComposeOntoTheScreen) {
    const GifCase& test = GetParam();
    const std::string path = fixtures::temp_path(std::string(test.name) + ".gif");
    fixtures::write_gif(path, test.picture);
    const ImageHandle image = load_image(path, 0, pixel_format_8888);
    ASSERT_NE(image, nullptr);
    // The size checks must stop the test, because the loops below index the expected pixels by the
    // image's own size.
    ASSERT_EQ(image->width, test.picture.width);
    ASSERT_EQ(image->height, test.picture.height);
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            EXPECT_EQ(fixtures::word_at(*image, x, y), test.expected[std::size_t(y * image->width + x)])
                << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, GifFirstFrames, ::testing::ValuesIn(gif_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// giflib writes no frame without a colour table, so this 2 x 1 GIF of indexes 7 and 200 is
// spelled out: header, screen without a table, frame, 8-bit LZW codes clear, 7, 200, end.
TEST(GifWithoutColourTable, DrawsInAGreyRamp) {
    const fixtures::Bytes bytes{'G', 'I', 'F', '8', '7', 'a', 2, 0, 1, 0,    0,    0,    0,    0x2C, 0, 0,
                                0,   0,   2,   0,   1,   0,   0, 8, 5, 0x00, 0x0F, 0x20, 0x0B, 0x08, 0, 0x3B};
    const std::string path = fixtures::temp_path("no_colour_table.gif");
    fixtures::write_bytes(path, bytes);
    const ImageHandle image = load_image(path, 0, pixel_format_8888);
    ASSERT_NE(image, nullptr);
    // Without a table an index serves as its own grey level, so 7 gives (7, 7, 7).
    EXPECT_EQ(fixtures::word_at(*image, 0, 0), opaque(7, 7, 7));
    EXPECT_EQ(fixtures::word_at(*image, 1, 0), opaque(200, 200, 200));
}

}  // namespace
