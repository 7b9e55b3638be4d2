// The handheld's clock: the work a picture adds to the cost model's terms, and instructions
// turned into the handheld's seconds at 333 MHz.

#include <gtest/gtest.h>

#include "platform/handheld_clock.h"

namespace {

struct PictureWorkCase {
    const char* name;
    PictureCoding coding;
    int width;
    int height;
    int pixelBits;
    int shownWidth;
    int shownHeight;
    HandheldWork expected;
};

HandheldWork pictureTerms(uint64_t png, uint64_t pngBytes, uint64_t jpeg, uint64_t gif, uint64_t scaledSource,
                          uint64_t scaled) {
    HandheldWork work;
    work.pictures = 1;
    work.pngPixels = png;
    work.pngSampleBytes = pngBytes;
    work.jpegPixels = jpeg;
    work.gifPixels = gif;
    work.scaledSourcePixels = scaledSource;
    work.scaledPixels = scaled;
    return work;
}

class PictureWork : public ::testing::TestWithParam<PictureWorkCase> {};

TEST_P(PictureWork, CountsItsPixelsByCodingAndScaling) {
    const PictureWorkCase& picture = GetParam();
    HandheldWork work;
    work.addPicture(picture.coding, picture.width, picture.height, picture.pixelBits, picture.shownWidth,
                    picture.shownHeight);
    EXPECT_EQ(handheldWorkJson(work), handheldWorkJson(picture.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureWork,
    ::testing::Values(
        // 480 x 272 = 130,560 pixels of 3 bytes, shown at their own size: nothing is scaled.
        PictureWorkCase{"ScreenSizedRgbPng", PictureCoding::png, 480, 272, 24, 480, 272,
                        pictureTerms(130'560, 391'680, 0, 0, 0, 0)},
        // 16-bit RGBA takes 8 bytes a pixel in its rows.
        PictureWorkCase{"SixteenBitRgbaPng", PictureCoding::png, 100, 200, 64, 50, 100,
                        pictureTerms(20'000, 160'000, 0, 0, 20'000, 5'000)},
        // A palette of 4 bits: half a byte a pixel.
        PictureWorkCase{"FourBitPalettePng", PictureCoding::png, 10, 10, 4, 10, 10,
                        pictureTerms(100, 50, 0, 0, 0, 0)},
        PictureWorkCase{"FullHdJpeg", PictureCoding::jpeg, 1920, 1080, 24, 480, 272,
                        pictureTerms(0, 0, 2'073'600, 0, 2'073'600, 130'560)},
        PictureWorkCase{"EnlargedGif", PictureCoding::gif, 256, 192, 8, 480, 272,
                        pictureTerms(0, 0, 0, 49'152, 49'152, 130'560)}),
    [](const ::testing::TestParamInfo<PictureWorkCase>& info) { return info.param.name; });

TEST(HandheldClock, InstructionsTakeTheirCyclesAt333MHz) {
    // 222 million instructions of 1.5 cycles are 333 million cycles: one second.
    EXPECT_DOUBLE_EQ(handheldSeconds(222e6), 1.0);
    EXPECT_DOUBLE_EQ(handheldSeconds(0.0), 0.0);
}

TEST(HandheldClock, TheWorkOfTwoCommandsTakesTheSumOfTheirTimes) {
    HandheldWork background;
    background.commands = 1;
    background.addPicture(PictureCoding::jpeg, 960, 544, 24, 480, 272);
    HandheldWork text;
    text.commands = 1;
    text.textBytes = 120;
    // Both commands' work counted together, as a page counts it.
    HandheldWork page = background;
    page.commands += text.commands;
    page.textBytes += text.textBytes;
    EXPECT_DOUBLE_EQ(handheldSeconds(page), handheldSeconds(background) + handheldSeconds(text));
    EXPECT_GT(handheldSeconds(background), handheldSeconds(text));
    EXPECT_GT(handheldSeconds(text), 0.0);
}

TEST(HandheldClock, AFrameOfReadingLeavesTheLookAheadPartOfTheCpu) {
    EXPECT_GT(handheldIdleShare(), 0.0);
    EXPECT_LE(handheldIdleShare(), 1.0);
}

}  // namespace
