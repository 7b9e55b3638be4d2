// PNG decoding: each colour type and depth to known pixels, in every storage format.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "picture_fixtures.h"
#include "platform/decode/picture_file.h"
#include "platform/kit.h"

namespace {

using fixtures::Bytes;
using fixtures::opaque;
using fixtures::PngPicture;

// A row of the table that both parameterised tests below run on. The name serves twice, as part of
// the temporary file's name and as the test's own name, so it must be unique and hold only
// letters, digits and underscores.
struct PngCase {
    const char* name;
    PngPicture picture;
    // One word per pixel. A fully transparent pixel is expected as plain 0, since premultiplying
    // by alpha 0 clears its colour too.
    std::vector<uint32_t> expected;  // a8r8g8b8 premultiplied, left to right on row 0
};

// The pixels are the row's bytes as PNG lays them out: samples under 8 bits are packed from the
// high bit down, and 16-bit samples have their high byte first. The height keeps PngPicture's
// default, which the decoding test expects to be 1.
PngPicture png(int width, int colour_type, int bit_depth, Bytes pixels) {
    PngPicture picture;
    picture.width = width;
    picture.colour_type = colour_type;
    picture.bit_depth = bit_depth;
    picture.pixels = std::move(pixels);
    return picture;
}

// Alphas go with palette entries in order and may be fewer than the colours; PNG treats the
// entries past the last alpha as opaque.
PngPicture with_palette(PngPicture picture, std::vector<png_color> palette, Bytes alphas = {}) {
    picture.palette = std::move(palette);
    picture.transparent_alphas = std::move(alphas);
    return picture;
}

// The fields of png_color_16 run index, red, green, blue, gray. A grey key of 9 is therefore {0,
// 0, 0, 0, 9}, and an RGB key of 1, 2, 3 is {0, 1, 2, 3, 0}.
PngPicture with_transparent_colour(PngPicture picture, png_color_16 colour) {
    picture.transparent_colour = colour;
    picture.has_transparent_colour = true;
    return picture;
}

std::vector<PngCase> png_cases() {
    const std::vector<png_color> four_colours{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30}};
    // Narrow grey samples widen to the full range: 2-bit 1 and 2 become 85 and 170 (times 85), and
    // 4-bit 3 becomes 51 (times 17). 16-bit samples are rounded, not cut to their high byte:
    // 0x00FF gives 1, where the high byte alone would give 0. White at alpha 128 premultiplies to
    // 0x80 in each channel. Palette byte 0b11100100 reads as indexes 3, 2, 1, 0, and 0x12 as 1
    // then 2, where entry 1 has alpha 0.
    return {
        {"grey_1_bit",
         png(2, PNG_COLOR_TYPE_GRAY, 1, {0b0100'0000}),
         {opaque(0, 0, 0), opaque(255, 255, 255)}},
        {"grey_2_bit_widens_by_repeating",
         png(2, PNG_COLOR_TYPE_GRAY, 2, {0b0110'0000}),
         {opaque(85, 85, 85), opaque(170, 170, 170)}},
        {"grey_4_bit", png(2, PNG_COLOR_TYPE_GRAY, 4, {0x3F}), {opaque(51, 51, 51), opaque(255, 255, 255)}},
        {"grey_8_bit", png(2, PNG_COLOR_TYPE_GRAY, 8, {7, 200}), {opaque(7, 7, 7), opaque(200, 200, 200)}},
        {"grey_16_bit_scales_to_8",
         png(2, PNG_COLOR_TYPE_GRAY, 16, {0x80, 0x80, 0x00, 0xFF}),
         {opaque(128, 128, 128), opaque(1, 1, 1)}},
        {"grey_with_transparent_value",
         with_transparent_colour(png(2, PNG_COLOR_TYPE_GRAY, 8, {9, 10}), {0, 0, 0, 0, 9}),
         {0, opaque(10, 10, 10)}},
        {"grey_alpha_8_bit",
         png(2, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {200, 255, 200, 0}),
         {opaque(200, 200, 200), 0}},
        {"grey_alpha_16_bit",
         png(1, PNG_COLOR_TYPE_GRAY_ALPHA, 16, {0x40, 0x00, 0xFF, 0xFF}),
         {opaque(64, 64, 64)}},
        {"rgb_8_bit",
         png(2, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 250, 128, 0}),
         {opaque(1, 2, 3), opaque(250, 128, 0)}},
        {"rgb_16_bit_scales_to_8",
         png(1, PNG_COLOR_TYPE_RGB, 16, {0xFF, 0xFF, 0x80, 0x80, 0x00, 0x00}),
         {opaque(255, 128, 0)}},
        {"rgb_with_transparent_colour",
         with_transparent_colour(png(2, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 1, 2, 4}), {0, 1, 2, 3, 0}),
         {0, opaque(1, 2, 4)}},
        {"rgba_8_bit_half_alpha_premultiplies",
         png(2, PNG_COLOR_TYPE_RGB_ALPHA, 8, {255, 0, 0, 255, 255, 255, 255, 128}),
         {opaque(255, 0, 0), 0x80808080}},
        {"rgba_16_bit",
         png(1, PNG_COLOR_TYPE_RGB_ALPHA, 16, {0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF}),
         {opaque(0, 255, 0)}},
        {"palette_1_bit",
         with_palette(png(2, PNG_COLOR_TYPE_PALETTE, 1, {0b0100'0000}), {four_colours[0], four_colours[1]}),
         {opaque(255, 0, 0), opaque(0, 255, 0)}},
        {"palette_2_bit",
         with_palette(png(4, PNG_COLOR_TYPE_PALETTE, 2, {0b1110'0100}), four_colours),
         {opaque(10, 20, 30), opaque(0, 0, 255), opaque(0, 255, 0), opaque(255, 0, 0)}},
        {"palette_4_bit_with_alphas",
         with_palette(png(2, PNG_COLOR_TYPE_PALETTE, 4, {0x12}), four_colours, {255, 0, 255}),
         {0, opaque(0, 0, 255)}},
        {"palette_8_bit",
         with_palette(png(2, PNG_COLOR_TYPE_PALETTE, 8, {3, 0}), four_colours),
         {opaque(10, 20, 30), opaque(255, 0, 0)}},
    };
}

class PngColourTypes : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngColourTypes, DecodeToKnownPixels) {
    const PngCase& test = GetParam();
    const std::string path = fixtures::temp_path(std::string(test.name) + ".png");
    fixtures::write_png(path, test.picture);
    const ImageHandle image = load_image(path, 0, pixel_format_8888);
    ASSERT_NE(image, nullptr);
    // Stops the test on a wrong width, because the loop below uses the image's width to index the
    // expected words.
    ASSERT_EQ(image->width, test.picture.width);
    ASSERT_EQ(image->height, 1);
    for (int x = 0; x < image->width; ++x) {
        EXPECT_EQ(fixtures::word_at(*image, x, 0), test.expected[std::size_t(x)]) << "pixel " << x;
    }
}

// The checker times a PNG's decode by the bytes of its rows, which its header tells.
TEST_P(PngColourTypes, HeaderTellsTheBitsOfAPixel) {
    const PngCase& test = GetParam();
    // The suffix keeps this file apart from the one the decoding test writes for the same case.
    const std::string path = fixtures::temp_path(std::string(test.name) + "-header.png");
    fixtures::write_png(path, test.picture);
    const PictureSize size = read_picture_file_size(path);
    ASSERT_FALSE(size.failure) << size.failure.text;
    // Depth times channels of the stored colour type, so 16-bit RGB is 48 and a 4-bit palette is
    // 4. A transparent colour adds no channel: RGB with one is still 24.
    EXPECT_EQ(size.pngPixelBits, test.picture.bit_depth * fixtures::png_channels(test.picture.colour_type));
}

// A row added to png_cases() gets both tests with no further change here.
INSTANTIATE_TEST_SUITE_P(, PngColourTypes, ::testing::ValuesIn(png_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Every pixel of a 9 x 9 picture differs, so a row or column out of place in any of the seven
// passes shows.
TEST(PngInterlace, AdamSevenPlacesEveryPixel) {
    // Nine is one more than the 8 x 8 tile that Adam7 repeats, so the picture also reaches into
    // the next tile on both axes.
    PngPicture picture = png(9, PNG_COLOR_TYPE_RGB, 8, {});
    picture.height = 9;
    picture.interlaced = true;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            // Red gives the column and green the row, in steps of 20 up to 160, so a misplaced
            // pixel's value tells where it came from: red 60 and green 100 belong at 3,5. The
            // pixels are listed in plain row order, although the file is interlaced.
            picture.pixels.insert(picture.pixels.end(),
                                  {static_cast<uint8_t>(x * 20), static_cast<uint8_t>(y * 20), 77});
        }
    }
    const std::string path = fixtures::temp_path("interlaced.png");
    fixtures::write_png(path, picture);
    const ImageHandle image = load_png(path, 0, pixel_format_8888);
    ASSERT_NE(image, nullptr);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            EXPECT_EQ(fixtures::word_at(*image, x, y), opaque(uint8_t(x * 20), uint8_t(y * 20), 77))
                << x << "," << y;
        }
    }
}

TEST(PngDecoding, KeepsTheFormatAndPlacesTheImageAtTheOrigin) {
    const std::string path = fixtures::temp_path("origin.png");
    fixtures::write_rgba_png(path, {1, 2, 3, 255});
    // One opaque pixel, written once, is loaded in each format in turn; only the format and
    // position are checked here, not the colour.
    for (const int format : {pixel_format_5650, pixel_format_5551, pixel_format_8888}) {
        const ImageHandle image = load_png(path, 0, format);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->format, format);
        EXPECT_EQ(image->x, 0);
        EXPECT_EQ(image->y, 0);
    }
}

}  // namespace
