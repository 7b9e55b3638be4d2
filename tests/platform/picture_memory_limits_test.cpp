// Pictures whose headers claim more than the kit allows are refused before their pixels are
// allocated, and scaled copies past 4096 on a side are never made: peak memory stays small.
// Where memory runs out for what the limits allow, the kit gives null and the program goes on.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "child_probe.h"
#include "picture_fixtures.h"
#include "platform/file_reader.h"
#include "platform/kit.h"

namespace {

using fixtures::Bytes;

// Far less than any refused picture would take: 16 MB over what the child started with.
constexpr long allowed_growth_kilobytes = 16 * 1024;

void put_little_endian16(Bytes& bytes, std::size_t at, int value) {
    bytes[at] = static_cast<uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8 & 0xFF);
}

void put_big_endian16(Bytes& bytes, std::size_t at, int value) {
    bytes[at] = static_cast<uint8_t>(value >> 8 & 0xFF);
    bytes[at + 1] = static_cast<uint8_t>(value & 0xFF);
}

// A real 16 x 16 JPEG whose frame header claims the size instead.
Bytes jpeg_claiming(int width, int height) {
    const std::string path = fixtures::temp_path("claim.jpg");
    fixtures::JpegPicture picture;
    picture.pixel = {10, 20, 30};
    fixtures::write_jpeg(path, picture);
    Bytes bytes = fixtures::read_bytes(path);
    for (std::size_t at = 2; at + 8 < bytes.size(); ++at) {
        if (bytes[at] == 0xFF && (bytes[at + 1] == 0xC0 || bytes[at + 1] == 0xC2)) {
            put_big_endian16(bytes, at + 5, height);
            put_big_endian16(bytes, at + 7, width);
            break;
        }
    }
    return bytes;
}

// A real GIF of one 2 x 2 frame on a 2 x 2 screen, with the screen and the frame made to
// claim the sizes instead.
Bytes gif_claiming(int screen_width, int screen_height, int frame_width, int frame_height) {
    const std::string path = fixtures::temp_path("claim.gif");
    fixtures::GifPicture picture;
    picture.width = 2;
    picture.height = 2;
    picture.colours = {{0, 0, 0}, {255, 255, 255}};
    picture.frame.width = 2;
    picture.frame.height = 2;
    picture.frame.indexes = {0, 1, 1, 0};
    fixtures::write_gif(path, picture);
    Bytes bytes = fixtures::read_bytes(path);
    put_little_endian16(bytes, 6, screen_width);
    put_little_endian16(bytes, 8, screen_height);
    // The image descriptor follows the screen descriptor and its two-colour table.
    const std::size_t descriptor = 13 + 6;
    EXPECT_EQ(bytes[descriptor], 0x2C);
    put_little_endian16(bytes, descriptor + 5, frame_width);
    put_little_endian16(bytes, descriptor + 7, frame_height);
    return bytes;
}

struct ClaimingFile {
    const char* name;
    const char* file_name;
    Bytes bytes;
};

std::vector<ClaimingFile> claiming_files() {
    return {
        {"PngOf100000x100000", "huge.png", fixtures::png_claiming(100000, 100000)},
        {"PngOf100000x1", "wide.png", fixtures::png_claiming(100000, 1)},
        {"PngOf8193x8", "past_side.png", fixtures::png_claiming(8193, 8)},
        {"PngOf8000x8000", "past_area.png", fixtures::png_claiming(8000, 8000)},
        {"JpegOf65000x65000", "huge.jpg", jpeg_claiming(65000, 65000)},
        {"JpegOf30000x30000", "past_area.jpg", jpeg_claiming(30000, 30000)},
        {"JpegOf60000x1", "wide.jpg", jpeg_claiming(60000, 1)},
        {"GifScreenOf65535x65535", "huge.gif", gif_claiming(65535, 65535, 2, 2)},
        {"GifScreenOf8000x8000", "past_area.gif", gif_claiming(8000, 8000, 2, 2)},
        {"GifFrameOf65535x65535OnATinyScreen", "huge_frame.gif", gif_claiming(2, 2, 65535, 65535)},
        {"GifFrameOf8000x5000CutToATinyScreen", "wide_frame.gif", gif_claiming(2, 2, 8000, 5000)},
    };
}

class PictureClaimingTooMuch : public ::testing::TestWithParam<ClaimingFile> {};

TEST_P(PictureClaimingTooMuch, IsRefusedWithoutTakingItsMemory) {
    const ClaimingFile& claim = GetParam();
    const std::string path = fixtures::temp_path(claim.file_name);
    fixtures::write_bytes(path, claim.bytes);
    const probe::Outcome outcome =
        probe::run_in_child([&] { return load_image(path, 2, pixel_format_8888) == nullptr ? 0 : 1; });
    ASSERT_TRUE(outcome.exited) << claim.file_name << " ended the loader by signal " << outcome.status;
    EXPECT_EQ(outcome.status, 0) << claim.file_name << " gave a picture";
    EXPECT_LT(outcome.peak_growth_kilobytes, allowed_growth_kilobytes) << claim.file_name;
}

INSTANTIATE_TEST_SUITE_P(, PictureClaimingTooMuch, ::testing::ValuesIn(claiming_files()),
                         [](const ::testing::TestParamInfo<ClaimingFile>& info) { return info.param.name; });

struct CopySizeCase {
    const char* name;
    int width;
    int height;
};

class ScaledCopyPastTheLimit : public ::testing::TestWithParam<CopySizeCase> {};

TEST_P(ScaledCopyPastTheLimit, IsNullAndTakesNoMemory) {
    const CopySizeCase size = GetParam();
    const Image source(4, 4, pixel_format_8888);
    for (const int format : {pixel_format_5650, pixel_format_5551, pixel_format_8888}) {
        const probe::Outcome outcome = probe::run_in_child(
            [&] { return scale_image_copy(&source, 2, size.width, size.height, format) == nullptr ? 0 : 1; });
        ASSERT_TRUE(outcome.exited);
        EXPECT_EQ(outcome.status, 0) << size.width << " x " << size.height << " in format " << format;
        EXPECT_LT(outcome.peak_growth_kilobytes, allowed_growth_kilobytes);
    }
}

INSTANTIATE_TEST_SUITE_P(, ScaledCopyPastTheLimit,
                         ::testing::Values(CopySizeCase{"OneWiderThan4096", 4097, 1},
                                           CopySizeCase{"OneTallerThan4096", 1, 4097},
                                           CopySizeCase{"ForegroundAfterAOnePixelBackground", 48000, 16320},
                                           CopySizeCase{"LargestInt", 2147483647, 2147483647}),
                         [](const ::testing::TestParamInfo<CopySizeCase>& info) { return info.param.name; });

// As the play screen does it: a 1 x 1 background makes the factors 480 and 272, and a 100 x 60
// foreground would then be scaled to 48000 x 16320.
TEST(PictureMemoryLimits, ForegroundOverAOnePixelBackgroundIsRefusedNotAllocated) {
    const std::string background_path = fixtures::temp_path("one_pixel.png");
    const std::string foreground_path = fixtures::temp_path("foreground.png");
    fixtures::write_rgba_png(background_path, {1, 2, 3, 255});
    fixtures::PngPicture foreground;
    foreground.width = 100;
    foreground.height = 60;
    foreground.pixels.assign(fixtures::png_row_bytes(foreground) * 60, 200);
    fixtures::write_png(foreground_path, foreground);

    const probe::Outcome outcome = probe::run_in_child([&] {
        const ImageHandle background = load_image(background_path, 0x12, pixel_format_5650);
        const ImageHandle shown =
            scale_image_copy(background.get(), 0xa, screen_width, screen_height, pixel_format_5650);
        if (!shown) {
            return 2;
        }
        const float factor_x = static_cast<float>(shown->width) / static_cast<float>(background->width);
        const float factor_y = static_cast<float>(shown->height) / static_cast<float>(background->height);
        const ImageHandle picture = load_image(foreground_path, 0x11, pixel_format_5551);
        if (!picture) {
            return 3;
        }
        const ImageHandle copy =
            scale_image_copy(picture.get(), 9, static_cast<int>(std::ceil(picture->width * factor_x)),
                             static_cast<int>(std::ceil(picture->height * factor_y)), pixel_format_5551);
        return copy == nullptr ? 0 : 1;
    });
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.status, 0) << "1: the copy was made; 2: no background; 3: no foreground";
    EXPECT_LT(outcome.peak_growth_kilobytes, allowed_growth_kilobytes);
}

// Far less than any of the allocations below: a picture of 6000 x 6000 pixels takes 137 MiB in
// format 3, a 4096 x 4096 copy in format 3 64 MiB, the file 200 MiB.
constexpr std::size_t capped_headroom = 24u << 20;

// With too little memory left, `attempt` gives the empty result (its answer 0) and the child
// goes on to exit normally, instead of ending by std::bad_alloc.
void expect_empty_without_the_memory(const std::function<int()>& attempt, const std::string& what) {
    const probe::Outcome outcome = probe::run_in_capped_child(attempt, capped_headroom);
    if (outcome.exited && outcome.status == probe::cap_not_enforced) {
        GTEST_SKIP() << "the address space cannot be capped here (under an emulator or a sanitizer)";
    }
    ASSERT_TRUE(outcome.exited) << what << " ended the child by signal " << outcome.status;
    EXPECT_EQ(outcome.status, 0) << what << " gave a result";
}

TEST(OutOfMemory, APictureWhosePixelsDoNotFitIsNull) {
    const std::string path = fixtures::temp_path("six_thousand.png");
    fixtures::write_bytes(path, fixtures::png_claiming(6000, 6000));
    expect_empty_without_the_memory([&] { return load_image(path, 2, pixel_format_8888) == nullptr ? 0 : 1; },
                                    "load_image");
}

TEST(OutOfMemory, APictureDecodedAheadWhosePixelsDoNotFitIsNull) {
    const std::string path = fixtures::temp_path("six_thousand_ahead.png");
    fixtures::write_bytes(path, fixtures::png_claiming(6000, 6000));
    expect_empty_without_the_memory(
        [&] {
            prefetch_scaled_image(path, pixel_format_5650, screen_width, screen_height, pixel_format_5650);
            return load_image(path, 2, pixel_format_5650) == nullptr ? 0 : 1;
        },
        "load_image after prefetch_scaled_image");
}

TEST(OutOfMemory, AScaledCopyThatDoesNotFitIsNull) {
    const Image source(4, 4, pixel_format_8888);
    expect_empty_without_the_memory(
        [&] { return scale_image_copy(&source, 2, 4096, 4096, pixel_format_8888) == nullptr ? 0 : 1; },
        "scale_image_copy");
}

TEST(OutOfMemory, AFileThatDoesNotFitIsRefused) {
    const std::string path = fixtures::temp_path("two_hundred_mebibytes.txt");
    std::ofstream(path, std::ios::binary).close();
    std::filesystem::resize_file(path, 200u << 20);
    expect_empty_without_the_memory(
        [&] {
            const FileContents file = read_file(path, FileKind::script);
            return file.fault == FileFault::outOfMemory && file.reason == "too large for the memory left" ? 0
                                                                                                          : 1;
        },
        "read_file");
    std::filesystem::remove(path);
}

// The measure itself: a header within the limits has its pixels allocated before the rows are
// found missing, and that shows in the child's peak.
TEST(PictureMemoryLimits, TheMeasureSeesAnAllowedPicturesPixels) {
    const std::string path = fixtures::temp_path("allowed.png");
    fixtures::write_bytes(path, fixtures::png_claiming(4000, 4000));
    const probe::Outcome outcome =
        probe::run_in_child([&] { return load_image(path, 2, pixel_format_8888) == nullptr ? 0 : 1; });
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_GT(outcome.peak_growth_kilobytes, 4000L * 4000 * 4 / 1024 / 2);
}

}  // namespace
