// Scaled copies: their sizes, area averaging when shrinking, bilinear smoothness when enlarging.

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "picture_fixtures.h"
#include "platform/kit.h"
#include "platform/raster/pixel_format.h"

namespace {

// Builds a picture straight from bytes, without a PNG. The vector must hold width * height * 4
// bytes in R, G, B, A order with no padding between rows, since each row's start is computed from
// the width alone; store_rgba_row does the conversion into the picture's format.
ImageHandle source_picture(int width, int height, int format, const std::vector<uint8_t>& rgba) {
    ImageHandle image(new Image(static_cast<uint16_t>(width), static_cast<uint16_t>(height), format));
    for (int y = 0; y < height; ++y) {
        store_rgba_row(*image, y, rgba.data() + static_cast<std::size_t>(y) * width * 4);
    }
    return image;
}

// The pixel is four bytes, R, G, B, A, repeated for the whole area before the conversion to the
// asked format.
ImageHandle solid(int width, int height, int format, std::vector<uint8_t> pixel) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) {
        rgba.insert(rgba.end(), pixel.begin(), pixel.end());
    }
    return source_picture(width, height, format, rgba);
}

// A checkerboard of single black and white pixels.
ImageHandle checkerboard(int width, int height) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t grey = (x + y) % 2 == 0 ? 0 : 255;
            rgba.insert(rgba.end(), {grey, grey, grey, 255});
        }
    }
    return source_picture(width, height, pixel_format_8888, rgba);
}

// Takes bits 16 to 23 of a 32-bit word, so it suits 8888 and 5:5:5:1 pictures but not 5:6:5, whose
// pixels are 16 bits wide. The pictures measured with it are opaque greys, so premultiplication
// leaves the value as it was and red stands for all three channels.
int red_of(const Image& image, int x, int y) {
    return static_cast<int>(fixtures::word_at(image, x, y) >> 16 & 0xFF);
}

struct SizeCase {
    const char* name;
    int width;
    int height;
    int format;
    bool gives_copy;
};

// Each side may run from 1 to 4096: 4096 is accepted while 0, -4 and 4097 are refused. The 100000
// by 100000 case has a product of 10,000,000,000, which does not fit in 32 bits, so the sides have
// to be judged before they are multiplied in an int.
const SizeCase size_cases[] = {
    {"shrink", 7, 3, pixel_format_8888, true},
    {"enlarge", 100, 60, pixel_format_5650, true},
    {"largest_side", 4096, 1, pixel_format_5551, true},
    {"zero_width", 0, 5, pixel_format_8888, false},
    {"zero_height", 5, 0, pixel_format_8888, false},
    {"negative_width", -4, 5, pixel_format_8888, false},
    {"wider_than_4096", 4097, 1, pixel_format_8888, false},
    {"taller_than_4096", 1, 4097, pixel_format_8888, false},
    {"huge_both_ways", 100000, 100000, pixel_format_8888, false},
    {"unknown_format", 5, 5, 2, false},
};

class ScaledSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ScaledSizes, GiveACopyOfTheAskedSizeOrNull) {
    const SizeCase& test = GetParam();
    const ImageHandle source = checkerboard(20, 10);
    // A position away from the origin shows that the copy starts at 0, 0 rather than taking over
    // the source's place.
    source->x = 33;
    source->y = -7;
    // Counted once the source exists, so that a refused call must leave the number unchanged: it
    // may not leave behind a picture it had begun.
    const int images_before = live_image_count();
    const ImageHandle copy = scale_image_copy(source.get(), 0, test.width, test.height, test.format);
    if (!test.gives_copy) {
        EXPECT_EQ(copy, nullptr);
        EXPECT_EQ(live_image_count(), images_before);
        return;
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->width, test.width);
    EXPECT_EQ(copy->height, test.height);
    EXPECT_EQ(copy->format, test.format);
    EXPECT_EQ(copy->x, 0);
    EXPECT_EQ(copy->y, 0);
}

INSTANTIATE_TEST_SUITE_P(, ScaledSizes, ::testing::ValuesIn(size_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScaleImageCopy, NullSourceGivesNull) {
    EXPECT_EQ(scale_image_copy(nullptr, 0, 10, 10, pixel_format_8888), nullptr);
}

// Nearest-pixel sampling would give black or white; an area average gives the mean grey.
TEST(ScaleImageCopy, ShrinkingAveragesTheArea) {
    const ImageHandle source = checkerboard(64, 48);
    // The first two sizes divide the source evenly, so each pixel averages as many black as white
    // ones: 127.5. At 21 by 17 a pixel covers about 3 by 3 source pixels, where 4 or 5 of 9 are
    // white, giving about 113 or 142; the tolerance of 16 leaves room for that. The outermost
    // pixels are not compared.
    for (const auto& [width, height] : {std::pair{32, 24}, {16, 12}, {21, 17}}) {
        const ImageHandle copy = scale_image_copy(source.get(), 0, width, height, pixel_format_8888);
        ASSERT_NE(copy, nullptr);
        for (int y = 1; y < height - 1; ++y) {
            for (int x = 1; x < width - 1; ++x) {
                EXPECT_NEAR(red_of(*copy, x, y), 128, 16)
                    << width << "x" << height << " at " << x << "," << y;
            }
        }
    }
}

// Two pixels, black then white, widened to eight: a ramp through the centres of the two,
// where nearest or pixel mixing would jump from black to white.
TEST(ScaleImageCopy, EnlargingIsBilinear) {
    const ImageHandle source = source_picture(2, 1, pixel_format_8888, {0, 0, 0, 255, 255, 255, 255, 255});
    const ImageHandle copy = scale_image_copy(source.get(), 0, 8, 3, pixel_format_8888);
    ASSERT_NE(copy, nullptr);
    // Column x samples the source at (x + 0.5) / 4 - 0.5. Column 2 lands at 0.125, which gives
    // 0.125 * 255 = 32, and column 5 at 0.875, which gives 223. Columns 0, 1, 6 and 7 fall outside
    // the two centres and take the nearest pixel's value. The source has one row, so all three
    // rows of the copy are alike.
    const int expected[] = {0, 0, 32, 96, 159, 223, 255, 255};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_NEAR(red_of(*copy, x, y), expected[x], 3) << x << "," << y;
        }
    }
}

// Each axis chooses its own filter: columns shrink by averaging while rows enlarge smoothly.
TEST(ScaleImageCopy, ShrinksOneAxisWhileEnlargingTheOther) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The upper row alternates black and white, the lower is solid white, so the averaged
            // columns give 127.5 above and 255 below.
            const uint8_t grey = y == 0 ? static_cast<uint8_t>(x % 2 == 0 ? 0 : 255) : 255;
            rgba.insert(rgba.end(), {grey, grey, grey, 255});
        }
    }
    const ImageHandle source = source_picture(8, 2, pixel_format_8888, rgba);
    const ImageHandle copy = scale_image_copy(source.get(), 0, 4, 8, pixel_format_8888);
    ASSERT_NE(copy, nullptr);
    // Row y samples at (y + 0.5) / 4 - 0.5 between those two values: row 2 lands at 0.125, giving
    // 127.5 + 0.125 * 127.5 = 143.4, and row 5 at 0.875, giving 239. The rows beyond the two
    // centres stay at 128 and 255.
    const int expected_rows[] = {128, 128, 144, 175, 207, 239, 255, 255};
    for (int y = 0; y < 8; ++y) {
        EXPECT_NEAR(red_of(*copy, 1, y), expected_rows[y], 4) << "row " << y;
    }
}

// The edges extend the picture rather than fading into transparency.
TEST(ScaleImageCopy, SolidPictureStaysSolidToItsEdges) {
    // The width shrinks by exactly 4 but the height by 1080 / 272 = 3.97, so the rows of the copy
    // do not line up with whole source rows.
    const ImageHandle source = solid(1920, 1080, pixel_format_5650, {255, 0, 0, 255});
    const ImageHandle copy = scale_image_copy(source.get(), 0, 480, 272, pixel_format_5650);
    ASSERT_NE(copy, nullptr);
    int wrong = 0;
    for (int y = 0; y < 272; ++y) {
        for (int x = 0; x < 480; ++x) {
            wrong += fixtures::pixel565_at(*copy, x, y) != 0xF800;
        }
    }
    EXPECT_EQ(wrong, 0);
    // The temporary source lives until the end of this statement, long enough for the call, and is
    // gone when the copy is read.
    const ImageHandle enlarged = scale_image_copy(solid(3, 3, pixel_format_8888, {0, 0, 255, 255}).get(), 0,
                                                  50, 50, pixel_format_8888);
    ASSERT_NE(enlarged, nullptr);
    // A corner pixel samples at 0.5 * 3 / 50 - 0.5 = -0.47, outside the outermost source centres.
    // If the area beyond the edge counted as transparent, alpha and blue would both drop below 255
    // here.
    EXPECT_EQ(fixtures::word_at(*enlarged, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(fixtures::word_at(*enlarged, 49, 49), 0xFF0000FFu);
}

// A half-transparent picture scaled into 5:5:5:1 keeps only what that format holds.
TEST(ScaleImageCopy, ConvertsIntoTheRequestedFormat) {
    const ImageHandle source = solid(4, 4, pixel_format_8888, {200, 100, 50, 200});
    const ImageHandle as_5551 = scale_image_copy(source.get(), 0, 2, 2, pixel_format_5551);
    const ImageHandle as_5650 = scale_image_copy(solid(4, 4, pixel_format_8888, {200, 100, 50, 255}).get(), 0,
                                                 2, 2, pixel_format_5650);
    const ImageHandle faint = scale_image_copy(solid(4, 4, pixel_format_8888, {200, 100, 50, 100}).get(), 0,
                                               2, 2, pixel_format_5551);
    ASSERT_NE(as_5551, nullptr);
    ASSERT_NE(as_5650, nullptr);
    ASSERT_NE(faint, nullptr);
    // Alpha 200 makes the pixel opaque, and its colours are the straight ones: 200 >> 3 = 25
    // widens to 0xCE. The 8888 source holds red premultiplied as 157, which would have ended as
    // 0x9C, so the alpha must be divided out before the bits are cut.
    EXPECT_EQ(fixtures::word_at(*as_5551, 1, 1), 0xFFCE6331u);
    EXPECT_EQ(fixtures::pixel565_at(*as_5650, 1, 1), 0xCB26);
    // Alpha 100 is below 128, so the whole word is zero, with no colour left in it.
    EXPECT_EQ(fixtures::word_at(*faint, 0, 0), 0u);
}

struct SameSizeCase {
    const char* name;
    int source_format;
    int copy_format;
    bool opaque;  // whether the pixels are made opaque, for a copy into 5:6:5, which drops alpha
};

// Rows marked opaque involve 5:6:5 on one side. A picture stored directly in 5:6:5 keeps the
// colour of a clear pixel, while premultiplied 8888 has already lost it, so with random alpha the
// two ways would differ. A copy out of 5:6:5 has no alpha to carry over either.
const SameSizeCase same_size_cases[] = {
    {"rgba_8888_to_8888", pixel_format_8888, pixel_format_8888, false},
    {"rgba_8888_to_5650", pixel_format_8888, pixel_format_5650, true},
    {"rgb_5650_to_5650", pixel_format_5650, pixel_format_5650, true},
    {"rgba_5551_to_5551", pixel_format_5551, pixel_format_5551, false},
    {"rgb_5650_to_8888", pixel_format_5650, pixel_format_8888, true},
};

class CopyAtTheSameSize : public ::testing::TestWithParam<SameSizeCase> {};

// A copy at the source's own size holds exactly what storing the source's pixels in the copy's
// format holds, whether it is converted or copied as it is.
TEST_P(CopyAtTheSameSize, KeepsEveryPixel) {
    const SameSizeCase& row = GetParam();
    // An odd width, so that 5:6:5 rows carry padding that a plain copy has to respect.
    constexpr int width = 37;
    constexpr int height = 23;
    std::vector<uint8_t> rgba;
    std::srand(7);
    for (int i = 0; i < width * height * 4; ++i) {
        rgba.push_back(static_cast<uint8_t>(std::rand()));
    }
    // The flag is part of the loop condition, so rows that keep their random alpha skip the loop.
    // Starting at 3 and stepping by 4 touches only alpha bytes.
    for (std::size_t i = 3; row.opaque && i < rgba.size(); i += 4) {
        rgba[i] = 255;
    }
    // A 5:6:5 source holds 5 and 6 bits a channel: the copy is expected of those bits.
    const ImageHandle source = source_picture(width, height, row.source_format, rgba);
    if (row.source_format == pixel_format_5650) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // The widened word has red in bits 16 to 23, green in 8 to 15 and blue in the low
                // byte. Writing it back over the noise removes low bits the source never stored,
                // which an 8888 copy could not reproduce. Alpha stays at the 255 set above.
                const uint32_t widened = widen_5650(fixtures::pixel565_at(*source, x, y));
                uint8_t* pixel = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
                pixel[0] = static_cast<uint8_t>(widened >> 16);
                pixel[1] = static_cast<uint8_t>(widened >> 8);
                pixel[2] = static_cast<uint8_t>(widened);
            }
        }
    }
    const ImageHandle expected = source_picture(width, height, row.copy_format, rgba);
    const ImageHandle copy = scale_image_copy(source.get(), 0, width, height, row.copy_format);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->format, row.copy_format);
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Each comparison adds 0 or 1, so a broken copy reports one count instead of up to 37
            // * 23 = 851 failures. The accessor follows the copy's pixel size, 16 bits for 5:6:5
            // and 32 for the others.
            wrong += row.copy_format == pixel_format_5650
                         ? fixtures::pixel565_at(*copy, x, y) != fixtures::pixel565_at(*expected, x, y)
                         : fixtures::word_at(*copy, x, y) != fixtures::word_at(*expected, x, y);
        }
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(, CopyAtTheSameSize, ::testing::ValuesIn(same_size_cases),
                         [](const ::testing::TestParamInfo<SameSizeCase>& info) { return info.param.name; });

// Shrinking only the height leaves every column as sharp as it was.
TEST(ScaleImageCopy, AnAxisKeptAtItsSizeIsNotBlurred) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // All rows are the same stripes, so averaging 8 rows into 3 changes nothing, and a
            // value other than 0 or 255 could only come from filtering across columns. That is why
            // the check below allows no tolerance.
            const uint8_t grey = x % 2 == 0 ? 0 : 255;
            rgba.insert(rgba.end(), {grey, grey, grey, 255});
        }
    }
    const ImageHandle stripes = source_picture(8, 8, pixel_format_8888, rgba);
    const ImageHandle copy = scale_image_copy(stripes.get(), 0, 8, 3, pixel_format_8888);
    ASSERT_NE(copy, nullptr);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(red_of(*copy, x, y), x % 2 == 0 ? 0 : 255) << x << ", " << y;
        }
    }
}

}  // namespace
