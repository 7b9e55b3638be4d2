// Every picture of the corpora in tests/data/images/ through the kit's loaders: valid files decode to
// ImageMagick's pixels, broken ones give null or a picture and never crash, hang or leak.

#include <malloc.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "child_probe.h"
#include "picture_corpus.h"
#include "platform/kit.h"
#include "platform/raster/image_pixels.h"

namespace {

// Valid files that the Debian libraries cannot decode as ImageMagick does, with the reason.
const std::map<std::string, std::string> known_exceptions = {
    {"jpeg-libjpeg-turbo/monkey12.jpg",
     "12-bit samples: Debian's libjpeg-turbo 2.1.5 decodes 8-bit JPEG only"},
    {"jpeg-decoder-rs/reftest/mozilla/jpg-size-6x6.jpg",
     "PNG bytes named .jpg: load_image picks its decoder by the extension, and the JPEG decoder refuses it"},
};

std::vector<corpus::Entry> entries_where(bool valid) {
    std::vector<corpus::Entry> chosen;
    for (const corpus::Entry& entry : corpus::read_manifest()) {
        if (entry.valid == valid) {
            chosen.push_back(entry);
        }
    }
    return chosen;
}

std::string entry_name(const ::testing::TestParamInfo<corpus::Entry>& info) {
    return corpus::test_name(info.param.path);
}

// The colour the image keeps for a straight RGBA pixel: premultiplied by its alpha, rounded as
// the kit rounds it. Comparing there leaves colour under alpha 0 out, and asks of colour under
// partial alpha only what premultiplied storage can hold.
uint32_t premultiplied(const uint8_t* rgba) {
    const auto scaled = [alpha = rgba[3]](uint8_t channel) {
        return (uint32_t(channel) * alpha + 127) / 255;
    };
    return uint32_t(rgba[3]) << 24 | scaled(rgba[0]) << 16 | scaled(rgba[1]) << 8 | scaled(rgba[2]);
}

int largest_channel_difference(uint32_t left, uint32_t right) {
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        largest = std::max(largest, std::abs(int(left >> shift & 0xFF) - int(right >> shift & 0xFF)));
    }
    return largest;
}

// 16-bit samples may differ by one: ImageMagick keeps them as 16-bit quanta and rounds them to
// 8 bits its own way, where libpng scales them. JPEG is exact, since ImageMagick decodes through
// the same libjpeg-turbo with the same default IDCT and upsampling.
int tolerance_for(const corpus::Entry& entry) {
    return entry.sixteen_bit() ? 1 : 0;
}

corpus::Reading reading_for(const corpus::Entry& entry) {
    if (entry.format == "PNG") {
        return corpus::Reading::samples_untouched;
    }
    return entry.format == "GIF" ? corpus::Reading::on_logical_screen : corpus::Reading::as_stored;
}

void expect_pixels_of_imagemagick(const corpus::Entry& entry, const Image& image, const char* loader) {
    const std::vector<uint8_t> reference = corpus::imagemagick_rgba(entry.file(), reading_for(entry));
    ASSERT_EQ(reference.size(), std::size_t(entry.width) * entry.height * 4)
        << "ImageMagick's decoding of " << entry.path << " is not " << entry.width << " x " << entry.height;
    const int tolerance = tolerance_for(entry);
    int mismatches = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint32_t expected = premultiplied(&reference[(std::size_t(y) * image.width + x) * 4]);
            const uint32_t actual = image.pixels->row32(y)[x];
            if (largest_channel_difference(expected, actual) > tolerance && ++mismatches <= 3) {
                ADD_FAILURE() << loader << " of " << entry.path << " at (" << x << ", " << y << "): a8r8g8b8 "
                              << std::hex << actual << ", ImageMagick " << expected;
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << loader << " of " << entry.path;
}

class ValidCorpusPicture : public ::testing::TestWithParam<corpus::Entry> {};

TEST_P(ValidCorpusPicture, DecodesToImageMagicksPixels) {
    const corpus::Entry& entry = GetParam();
    if (!corpus::imagemagick_available()) {
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    }
    const auto exception = known_exceptions.find(entry.path);
    if (exception != known_exceptions.end()) {
        EXPECT_EQ(load_image(entry.kit_file(), 2, pixel_format_8888), nullptr)
            << "now decodes: " << entry.path;
        GTEST_SKIP() << entry.path << ": " << exception->second;
    }
    const ImageHandle image = load_image(entry.kit_file(), 2, pixel_format_8888);
    ASSERT_NE(image, nullptr) << "load_image refused " << entry.path;
    ASSERT_EQ(image->width, entry.width);
    ASSERT_EQ(image->height, entry.height);
    expect_pixels_of_imagemagick(entry, *image, "load_image");
    if (entry.format == "PNG") {
        const ImageHandle png = load_png(entry.file(), 2, pixel_format_8888);
        ASSERT_NE(png, nullptr) << "load_png refused " << entry.path;
        expect_pixels_of_imagemagick(entry, *png, "load_png");
    }
}

INSTANTIATE_TEST_SUITE_P(, ValidCorpusPicture, ::testing::ValuesIn(entries_where(true)), entry_name);

// The child's answers about one broken file.
enum BrokenFileAnswer { gave_null = 0, gave_picture = 1, leaked_memory = 2, leaked_image = 3 };

int load_and_count(const std::string& file, ImageHandle (*loader)(std::string_view, int, int)) {
    // The first loads let the libraries set up what they keep for good and fill malloc's
    // per-thread caches, which mallinfo2 counts as in use. A library may still keep a few bytes
    // once later, as the heap's layout has it; memory that a load does not give back grows with
    // every round of loads after that.
    constexpr int settling_loads = 8;
    constexpr int rounds = 3;
    bool decoded = false;
    for (int load = 0; load < settling_loads; ++load) {
        decoded = loader(file, 2, pixel_format_8888) != nullptr;
    }
    const int images = live_image_count();
    std::size_t in_use = mallinfo2().uordblks;
    bool grew_every_round = true;
    for (int round = 0; round < rounds; ++round) {
        for (int load = 0; load < settling_loads; ++load) {
            loader(file, 2, pixel_format_8888).reset();
        }
        const std::size_t after = mallinfo2().uordblks;
        grew_every_round = grew_every_round && after > in_use;
        in_use = after;
    }
    if (live_image_count() != images) {
        return leaked_image;
    }
    if (grew_every_round) {
        return leaked_memory;
    }
    return decoded ? gave_picture : gave_null;
}

class BrokenCorpusPicture : public ::testing::TestWithParam<corpus::Entry> {};

TEST_P(BrokenCorpusPicture, GivesNullOrAPictureWithoutCrashHangOrLeak) {
    const corpus::Entry& entry = GetParam();
    std::vector<std::pair<const char*, ImageHandle (*)(std::string_view, int, int)>> loaders = {
        {"load_image",
         [](std::string_view path, int location, int format) { return load_image(path, location, format); }}};
    if (entry.format == "PNG") {
        loaders.emplace_back("load_png", load_png);
    }
    for (const auto& [name, loader] : loaders) {
        const probe::Outcome outcome =
            probe::run_in_child([&] { return load_and_count(entry.kit_file(), loader); });
        ASSERT_TRUE(outcome.exited) << name << " of " << entry.path << " ended by signal " << outcome.status
                                    << (outcome.status == SIGALRM ? " (it hung)" : "");
        EXPECT_TRUE(outcome.status == gave_null || outcome.status == gave_picture)
            << name << " of " << entry.path
            << (outcome.status == leaked_image ? " left an image alive" : " leaked memory");
    }
}

INSTANTIATE_TEST_SUITE_P(, BrokenCorpusPicture, ::testing::ValuesIn(entries_where(false)), entry_name);

}  // namespace
