// JPEG decoding: the colour spaces and codings libjpeg-turbo reads, to the colour written.

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "picture_fixtures.h"
#include "platform/decode/jpeg_scans.h"
#include "platform/kit.h"
#include "platform/kit_settings.h"

namespace {

using fixtures::JpegPicture;

struct JpegCase {
    const char* name;
    JpegPicture picture;
    uint32_t expected;  // a8r8g8b8, within a step or two of JPEG's rounding
};

JpegPicture jpeg(J_COLOR_SPACE space, fixtures::Bytes pixel, bool progressive = false,
                 bool arithmetic = false) {
    JpegPicture picture;
    picture.colour_space = space;
    picture.pixel = std::move(pixel);
    picture.progressive = progressive;
    picture.arithmetic = arithmetic;
    return picture;
}

// libjpeg marks its CMYK files as Adobe's, whose inks are stored inverted: 255 is no ink.
const JpegCase jpeg_cases[] = {
    {"baseline_rgb", jpeg(JCS_RGB, {200, 100, 50}), fixtures::opaque(200, 100, 50)},
    {"grey", jpeg(JCS_GRAYSCALE, {90}), fixtures::opaque(90, 90, 90)},
    {"progressive", jpeg(JCS_RGB, {20, 220, 120}, true), fixtures::opaque(20, 220, 120)},
    {"arithmetic", jpeg(JCS_RGB, {20, 40, 240}, false, true), fixtures::opaque(20, 40, 240)},
    {"adobe_cmyk_cyan_ink", jpeg(JCS_CMYK, {0, 255, 255, 255}), fixtures::opaque(0, 255, 255)},
    {"adobe_cmyk_half_black", jpeg(JCS_CMYK, {255, 255, 255, 128}), fixtures::opaque(128, 128, 128)},
};

class JpegColourSpaces : public ::testing::TestWithParam<JpegCase> {};

TEST_P(JpegColourSpaces, DecodeToTheWrittenColour) {
    const JpegCase& test = GetParam();
    const std::string path = fixtures::temp_path(std::string(test.name) + ".jpg");
    fixtures::write_jpeg(path, test.picture);
    const ImageHandle image = load_image(path, 0, pixel_format_8888);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->width, test.picture.width);
    ASSERT_EQ(image->height, test.picture.height);
    const uint32_t pixel = fixtures::word_at(*image, 5, 7);
    EXPECT_EQ(pixel >> 24, 0xFFu);
    for (const int shift : {16, 8, 0}) {
        EXPECT_LE(std::abs(int(pixel >> shift & 0xFF) - int(test.expected >> shift & 0xFF)), 2)
            << std::hex << pixel << " for " << test.expected;
    }
}

INSTANTIATE_TEST_SUITE_P(, JpegColourSpaces, ::testing::ValuesIn(jpeg_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The handheld decodes by ".jpg" in any case and gives no picture for ".jpeg"; so does the kit.
TEST(JpegDecoding, DecodesTheShortExtensionInAnyCaseAndNotTheLongOne) {
    for (const char* name : {"short_extension.JPG", "short_extension.jpg"}) {
        const std::string path = fixtures::temp_path(name);
        fixtures::write_jpeg(path, jpeg(JCS_RGB, {1, 2, 3}));
        EXPECT_NE(load_image(path, 0, pixel_format_5650), nullptr) << name;
    }
    for (const char* name : {"long_extension.jpeg", "long_extension.JPEG"}) {
        const std::string path = fixtures::temp_path(name);
        fixtures::write_jpeg(path, jpeg(JCS_RGB, {1, 2, 3}));
        EXPECT_EQ(load_image(path, 0, pixel_format_5650), nullptr) << name;
    }
}

// A picture of every colour a little different, so that each scanline has data of its own.
JpegPicture textured(bool progressive, bool arithmetic = false) {
    JpegPicture picture = jpeg(JCS_RGB, {0, 0, 0}, progressive, arithmetic);
    picture.width = 64;
    picture.height = 48;
    uint32_t seed = 12345;
    for (int byte = 0; byte < picture.width * picture.height * 3; ++byte) {
        seed = seed * 1103515245 + 12345;
        picture.pixels.push_back(static_cast<uint8_t>(seed >> 16));
    }
    return picture;
}

// The offset of the last start-of-scan marker.
std::size_t last_scan(const fixtures::Bytes& bytes) {
    std::size_t found = 0;
    for (std::size_t at = 0; at + 1 < bytes.size(); ++at) {
        if (bytes[at] == 0xFF && bytes[at + 1] == 0xDA) {
            found = at;
        }
    }
    return found;
}

struct EndCase {
    const char* name;
    JpegPicture picture;
    // How many bytes of the whole file are kept.
    std::size_t (*kept)(const fixtures::Bytes& whole);
    const char* failure;  // empty where the picture is shown as the whole file shows it
};

std::size_t without_end_marker(const fixtures::Bytes& whole) {
    return whole.size() - 2;
}
std::size_t halfway_into_the_last_scan(const fixtures::Bytes& whole) {
    return (last_scan(whole) + whole.size()) / 2;
}

// Cameras and editors often leave out the end marker; browsers show such files.
const EndCase end_cases[] = {
    {"baseline_without_its_end_marker", textured(false), without_end_marker, ""},
    {"progressive_without_its_end_marker", textured(true), without_end_marker, ""},
    {"baseline_cut_before_its_last_scanline", textured(false), halfway_into_the_last_scan, "truncated"},
    {"progressive_cut_inside_its_last_scan", textured(true), halfway_into_the_last_scan, "truncated"},
    // Arithmetic coding cannot tell a missing marker from missing data.
    {"arithmetic_without_its_end_marker", textured(false, true), without_end_marker, "truncated"},
};

class JpegEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(JpegEnd, ShowsAFileThatLacksOnlyItsEndMarker) {
    const EndCase& test = GetParam();
    const std::string whole_path = fixtures::temp_path(std::string(test.name) + "_whole.jpg");
    fixtures::write_jpeg(whole_path, test.picture);
    fixtures::Bytes bytes = fixtures::read_bytes(whole_path);
    bytes.resize(test.kept(bytes));
    const std::string cut_path = fixtures::temp_path(std::string(test.name) + ".jpg");
    fixtures::write_bytes(cut_path, bytes);

    const ImageHandle cut = load_image(cut_path, 0, pixel_format_8888);
    if (*test.failure != '\0') {
        EXPECT_EQ(cut, nullptr);
        EXPECT_EQ(image_load_failure(), test.failure);
        return;
    }
    ASSERT_NE(cut, nullptr) << image_load_failure();
    const ImageHandle whole = load_image(whole_path, 0, pixel_format_8888);
    ASSERT_NE(whole, nullptr);
    for (int y = 0; y < whole->height; ++y) {
        for (int x = 0; x < whole->width; ++x) {
            ASSERT_EQ(fixtures::word_at(*cut, x, y), fixtures::word_at(*whole, x, y)) << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, JpegEnd, ::testing::ValuesIn(end_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A progressive file whose last scan comes `repeats` times more, as a hostile file repeats it.
fixtures::Bytes with_last_scan_repeated(int repeats) {
    const std::string path = fixtures::temp_path("progressive_for_repeats.jpg");
    fixtures::write_jpeg(path, textured(true));
    const fixtures::Bytes bytes = fixtures::read_bytes(path);
    const auto scan = bytes.begin() + static_cast<long>(last_scan(bytes));
    const auto end_marker = bytes.end() - 2;
    fixtures::Bytes repeated(bytes.begin(), end_marker);
    for (int repeat = 0; repeat < repeats; ++repeat) {
        repeated.insert(repeated.end(), scan, end_marker);
    }
    repeated.insert(repeated.end(), end_marker, bytes.end());
    return repeated;
}

TEST(JpegScans, AreCountedFromTheMarkersAlone) {
    const std::string baseline = fixtures::temp_path("count_baseline.jpg");
    fixtures::write_jpeg(baseline, textured(false));
    const std::string progressive = fixtures::temp_path("count_progressive.jpg");
    fixtures::write_jpeg(progressive, textured(true));
    const auto count = [](const fixtures::Bytes& bytes, int stop_after) {
        return count_jpeg_scans(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                stop_after);
    };
    EXPECT_EQ(count(fixtures::read_bytes(baseline), 100), 1);
    // libjpeg's simple progression for three components.
    EXPECT_EQ(count(fixtures::read_bytes(progressive), 100), 10);
    EXPECT_EQ(count(with_last_scan_repeated(50), 100), 60);
    EXPECT_EQ(count(with_last_scan_repeated(5000), 100), 101);
}

TEST(JpegScans, AFileOfMoreScansThanTheLimitIsRefusedBeforeAnyIsDecoded) {
    const int limit = kit_settings().largest_jpeg_scan_count;
    const std::string within = fixtures::temp_path("scans_within.jpg");
    fixtures::write_bytes(within, with_last_scan_repeated(limit - 10));
    EXPECT_NE(load_image(within, 0, pixel_format_5650), nullptr) << image_load_failure();
    const std::string beyond = fixtures::temp_path("scans_beyond.jpg");
    fixtures::write_bytes(beyond, with_last_scan_repeated(limit - 9));
    EXPECT_EQ(load_image(beyond, 0, pixel_format_5650), nullptr);
    EXPECT_EQ(image_load_failure(), "more than " + std::to_string(limit) + " scans");
}

}  // namespace
