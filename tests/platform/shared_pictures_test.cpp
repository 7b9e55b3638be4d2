// Pictures shown more than once: load_scaled_image asked for a picture while the program holds
// one of the same file, unchanged, formats and size gives a new image over the same pixels, with
// no decode and no copy; anything else is made anew, and the pixels go with the last image.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "picture_fixtures.h"
#include "platform/kit.h"
#include "platform/kit_settings.h"

namespace {

using namespace fixtures;

ImageHandle finished(const std::string& path, int width, int height, int format = pixel_format_5551) {
    ScaledSize source;
    return load_scaled_image(
        path, 0x11, format, format,
        [width, height](int, int) {
            return ScaledSize{width, height};
        },
        &source);
}

// The copy scale_image_copy makes of a fresh decode, past everything kept.
ImageHandle decodedAndScaled(const std::string& path, int width, int height, int format) {
    const ImageHandle loaded = load_image(path, 0x11, format);
    return scale_image_copy(loaded.get(), 0x11, width, height, format);
}

// No cache of finished pictures, whose copies would serve the second asking without sharing.
KitSettings withoutCache() {
    KitSettings settings = desktop_kit_settings();
    settings.picture_cache_budget = 0;
    return settings;
}

class SharedPictures : public ::testing::Test {
protected:
    const KitSettingsScope noCache{withoutCache()};
};

struct SecondAsking {
    const char* what;
    int width;
    int height;
    int format;
    std::function<void(const std::string& path)> before;  // done to the file before it
    bool shares;
};

TEST_F(SharedPictures, APictureAskedForAgainWhileOneIsHeldSharesItsPixels) {
    const SecondAsking cases[] = {
        {"the same size and format", 120, 90, pixel_format_5551, nullptr, true},
        {"another size", 121, 90, pixel_format_5551, nullptr, false},
        {"another format", 120, 90, pixel_format_5650, nullptr, false},
        {"the file rewritten", 120, 90, pixel_format_5551,
         [](const std::string& path) {
             write_png(path, rgbGradient(300, 200, 9));
             // A time the clock's granularity cannot make equal to the first writing's.
             std::filesystem::last_write_time(
                 path, std::filesystem::last_write_time(path) + std::chrono::seconds(1));
         },
         false},
    };
    for (const SecondAsking& row : cases) {
        SCOPED_TRACE(row.what);
        const std::string path = temp_path("shared.png");
        write_png(path, rgbGradient(300, 200, 1));
        const ImageHandle first = finished(path, 120, 90);
        ASSERT_TRUE(first);
        if (row.before) {
            row.before(path);
        }
        const std::size_t bytesBefore = live_pixel_bytes();
        const int imagesBefore = live_image_count();
        const LookaheadCount decodesBefore = lookahead_decodes();
        const ImageHandle again = finished(path, row.width, row.height, row.format);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->pixels == first->pixels, row.shares);
        EXPECT_EQ(live_pixel_bytes() == bytesBefore, row.shares);
        EXPECT_EQ(lookahead_decodes().misses == decodesBefore.misses, row.shares);
        EXPECT_EQ(live_image_count(), imagesBefore + 1);
        EXPECT_EQ(again->width, row.width);
        EXPECT_EQ(again->format, row.format);
        EXPECT_EQ(again->x, 0);
        EXPECT_TRUE(samePixels(*again, *decodedAndScaled(path, row.width, row.height, row.format)));
    }
}

TEST_F(SharedPictures, ThePixelsGoWithTheLastImageAndArePickedUpByNoLaterAsking) {
    const std::string path = temp_path("released.png");
    write_png(path, rgbGradient(64, 48, 2));
    const std::size_t bytesBefore = live_pixel_bytes();
    ImageHandle first = finished(path, 32, 24);
    ImageHandle second = finished(path, 32, 24);
    const std::size_t bytesOfOne = live_pixel_bytes() - bytesBefore;
    EXPECT_GT(bytesOfOne, 0u);
    first.reset();
    EXPECT_EQ(live_pixel_bytes() - bytesBefore, bytesOfOne);
    second.reset();
    EXPECT_EQ(live_pixel_bytes(), bytesBefore);

    const LookaheadCount decodesBefore = lookahead_decodes();
    const ImageHandle third = finished(path, 32, 24);
    ASSERT_TRUE(third);
    EXPECT_EQ(lookahead_decodes().misses, decodesBefore.misses + 1);
}

}  // namespace
