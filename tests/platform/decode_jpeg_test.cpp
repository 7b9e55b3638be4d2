// JPEG decoding: the colour spaces and codings libjpeg-turbo reads, to the colour written.

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "picture_fixtures.h"
#include "platform/kit.h"
#include "platform/kit_services.h"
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

struct ScanWorkCase {
    const char* name;
    int repeats;          // the last scan comes this many times more than the 10 of the file
    const char* failure;  // empty where the picture is shown
};

// The textured picture is 64 x 48; the limit is set to the work of 40 of its scans.
const ScanWorkCase scan_work_cases[] = {
    {"forty_scans_are_the_limit", 30, ""},
    {"forty_one_scans_pass_it", 31, "41 scans of 64 x 48 pixels, over the decoding work limit"},
    {"five_thousand_scans_stop_at_the_limit", 5000,
     "41 scans of 64 x 48 pixels, over the decoding work limit"},
};

TEST(JpegScanWork, AFileWhoseScansPassTheWorkLimitIsRefusedWhenTheyReachIt) {
    KitSettings settings = kit_settings();
    settings.largest_jpeg_scan_work = 40ull * 64 * 48;
    const KitServices limit(settings);
    for (const ScanWorkCase& test : scan_work_cases) {
        const std::string path = fixtures::temp_path(std::string(test.name) + ".jpg");
        fixtures::write_bytes(path, with_last_scan_repeated(test.repeats));
        const ImageHandle image = load_image(path, 0, pixel_format_5650);
        if (*test.failure == '\0') {
            EXPECT_NE(image, nullptr) << test.name << ": " << image_load_failure();
            continue;
        }
        EXPECT_EQ(image, nullptr) << test.name;
        EXPECT_EQ(image_load_fault(), Fault::overDecodingWork) << test.name;
        EXPECT_EQ(image_load_failure(), test.failure) << test.name;
    }
}

// A header that claims a picture of the largest size, and nothing after its scan's header: no
// grey picture of that size is made from it.
TEST(JpegTruncation, AFileCutAfterItsHeaderIsRefusedAsSoonAsItsDataEnds) {
    const std::string whole_path = fixtures::temp_path("cut_after_header_whole.jpg");
    fixtures::write_jpeg(whole_path, textured(false));
    fixtures::Bytes bytes = fixtures::read_bytes(whole_path);
    const std::size_t scan = last_scan(bytes);
    bytes.resize(scan + 2 + (std::size_t{bytes[scan + 2]} << 8 | bytes[scan + 3]));
    for (std::size_t at = 0; at + 8 < scan; ++at) {
        if (bytes[at] == 0xFF && bytes[at + 1] == 0xC0) {
            bytes[at + 5] = 4882 >> 8;
            bytes[at + 6] = 4882 & 0xFF;
            bytes[at + 7] = 8192 >> 8;
            bytes[at + 8] = 8192 & 0xFF;
        }
    }
    const std::string path = fixtures::temp_path("cut_after_header.jpg");
    fixtures::write_bytes(path, bytes);
    EXPECT_EQ(load_image(path, 0, pixel_format_5650), nullptr);
    EXPECT_EQ(image_load_fault(), Fault::truncated);
    EXPECT_EQ(image_load_failure(), "truncated");
}

}  // namespace
