// Decoding ahead: load_image gives the same image whether or not the picture was prefetched,
// never the old pixels of a file changed since, and nothing at all for a file it cannot read.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "picture_fixtures.h"
#include "platform/kit.h"
#include "platform/kit_services.h"
#include "platform/raster/image_pixels.h"

namespace {

using namespace fixtures;

// Long enough for a worker to finish a small picture; the outcome must not depend on it.
void letTheWorkersRun() {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

TEST(DecodeLookahead, APrefetchedPictureAndItsScaledCopyAreTheSameAsWithout) {
    const KitServices services(desktop_kit_settings());
    const std::string path = temp_path("lookahead_same.png");
    write_png(path, rgbGradient(300, 200, 1));
    for (const int format : {pixel_format_5650, pixel_format_5551, pixel_format_8888}) {
        const ImageHandle plain = load_image(path, 0, format);
        const ImageHandle plainCopy = scale_image_copy(plain.get(), 0, 120, 90, format);
        prefetch_scaled_image(path, format, 120, 90, format);
        letTheWorkersRun();
        const ImageHandle ahead = load_image(path, 0, format);
        const ImageHandle aheadCopy = scale_image_copy(ahead.get(), 0, 120, 90, format);
        ASSERT_TRUE(plain && ahead && plainCopy && aheadCopy);
        EXPECT_TRUE(samePixels(*plain, *ahead)) << "format " << format;
        EXPECT_TRUE(samePixels(*plainCopy, *aheadCopy)) << "format " << format;
        // The copy made ahead as the rows arrived, which only load_scaled_image takes.
        prefetch_scaled_image(path, format, 120, 90, format);
        letTheWorkersRun();
        ScaledSize source;
        const ImageHandle scaledAhead = load_scaled_image(
            path, 0, format, format,
            [](int, int) {
                return ScaledSize{120, 90};
            },
            &source);
        ASSERT_TRUE(scaledAhead);
        EXPECT_TRUE(samePixels(*plainCopy, *scaledAhead)) << "format " << format;
    }
}

TEST(DecodeLookahead, FinishedDecodesAreKeptWithinTheBudgetTheNewestFirst) {
    const std::string first = temp_path("lookahead_budget_1.png");
    const std::string second = temp_path("lookahead_budget_2.png");
    write_png(first, rgbGradient(100, 100, 1));
    write_png(second, rgbGradient(100, 100, 2));
    // One 100 x 100 5:6:5 picture: 200 bytes a row.
    KitSettings settings = desktop_kit_settings();
    settings.lookahead_budget = 100 * 200;
    const KitServices onePicture(settings);
    prefetch_image(first, pixel_format_5650);
    letTheWorkersRun();
    EXPECT_EQ(lookahead_bytes_kept(), 100u * 200);
    prefetch_image(second, pixel_format_5650);
    letTheWorkersRun();
    EXPECT_EQ(lookahead_bytes_kept(), 100u * 200);
    // The first went; the second is kept and taken.
    const ImageHandle taken = load_image(second, 0, pixel_format_5650);
    ASSERT_TRUE(taken);
    EXPECT_EQ(lookahead_bytes_kept(), 0u);
}

TEST(DecodeLookahead, AFileChangedAfterItsPrefetchIsDecodedAnew) {
    const std::string path = temp_path("lookahead_changed.png");
    write_png(path, rgbGradient(64, 48, 1));
    KitServices services(desktop_kit_settings());
    prefetch_image(path, pixel_format_8888);
    letTheWorkersRun();
    write_png(path, rgbGradient(80, 40, 2));
    const ImageHandle loaded = load_image(path, 0, pixel_format_8888);
    services.lookahead().enable(false);
    const ImageHandle fresh = load_image(path, 0, pixel_format_8888);
    ASSERT_TRUE(loaded && fresh);
    EXPECT_TRUE(samePixels(*loaded, *fresh));
}

TEST(DecodeLookahead, PrefetchingAMissingOrBrokenFileChangesNothing) {
    const std::string broken = temp_path("lookahead_broken.png");
    write_bytes(broken, Bytes{0x89, 'P', 'N', 'G', 1, 2, 3});
    const std::string missing = temp_path("lookahead_missing.png");
    const KitServices services(desktop_kit_settings());
    const int imagesBefore = live_image_count();
    for (const std::string& path : {broken, missing}) {
        prefetch_image(path, pixel_format_5650);
        letTheWorkersRun();
        EXPECT_EQ(live_image_count(), imagesBefore) << path;
        EXPECT_EQ(load_image(path, 0, pixel_format_5650), nullptr) << path;
    }
    EXPECT_EQ(live_image_count(), imagesBefore);
}

TEST(DecodeLookahead, ADecodeNeverAskedForIsNotCountedAsALiveImage) {
    const std::string path = temp_path("lookahead_unasked.png");
    write_png(path, rgbGradient(32, 32, 3));
    KitServices services(desktop_kit_settings());
    const int imagesBefore = live_image_count();
    prefetch_scaled_image(path, pixel_format_5551, 16, 16, pixel_format_5551);
    letTheWorkersRun();
    EXPECT_EQ(live_image_count(), imagesBefore);
    services.lookahead().enable(false);
    services.lookahead().enable(true);
    EXPECT_EQ(live_image_count(), imagesBefore);
    {
        const ImageHandle loaded = load_image(path, 0, pixel_format_5551);
        EXPECT_EQ(live_image_count(), imagesBefore + 1);
    }
    EXPECT_EQ(live_image_count(), imagesBefore);
}

struct CountCase {
    const char* what;
    bool prefetch;
    bool rewriteAfterPrefetch;
    // The copy the prefetch asks for, and the one asked for at the load: through load_image and
    // scale_image_copy, or through load_scaled_image.
    ScaledSize ahead;
    ScaledSize loaded;
    bool throughLoadScaled;
    LookaheadCount decodes;
    LookaheadCount scales;
};

// What the look-ahead served shows in its counts, not in the pixels, which are the same either
// way. A copy smaller than the 64 x 48 picture is made ahead as the rows arrive, without the
// picture, so only load_scaled_image takes it; a larger one is made from the picture decoded
// ahead, which load_image takes.
TEST(DecodeLookahead, CountsTheLoadsAndCopiesItServedAndThoseMadeAtTheCall) {
    const CountCase cases[] = {
        {"nothing asked for ahead", false, false, {80, 60}, {80, 60}, false, {0, 1}, {0, 1}},
        {"the picture and its copy asked for ahead", true, false, {80, 60}, {80, 60}, false, {1, 0}, {1, 0}},
        {"a copy of another size", true, false, {80, 60}, {81, 60}, false, {1, 0}, {0, 1}},
        {"a file changed since it was asked for", true, true, {80, 60}, {80, 60}, false, {0, 1}, {0, 1}},
        {"a smaller copy, nothing asked for ahead", false, false, {40, 30}, {40, 30}, true, {0, 1}, {0, 1}},
        {"a smaller copy asked for ahead", true, false, {40, 30}, {40, 30}, true, {1, 0}, {1, 0}},
        {"a smaller copy of another size", true, false, {40, 30}, {41, 30}, true, {0, 1}, {0, 1}},
        {"a smaller copy of a file changed since", true, true, {40, 30}, {40, 30}, true, {0, 1}, {0, 1}},
        {"the picture after a smaller copy asked for ahead",
         true,
         false,
         {40, 30},
         {40, 30},
         false,
         {0, 1},
         {0, 1}},
    };
    const std::string path = temp_path("lookahead_counted.png");
    for (const CountCase& row : cases) {
        SCOPED_TRACE(row.what);
        const KitServices services(desktop_kit_settings());
        write_png(path, rgbGradient(64, 48, 4));
        if (row.prefetch) {
            prefetch_scaled_image(path, pixel_format_5551, row.ahead.width, row.ahead.height,
                                  pixel_format_5551);
            wait_for_image_lookahead();
        }
        if (row.rewriteAfterPrefetch) {
            write_png(path, rgbGradient(64, 49, 5));
        }
        const LookaheadCount decodesBefore = lookahead_decodes();
        const LookaheadCount scalesBefore = lookahead_scales();
        if (row.throughLoadScaled) {
            ScaledSize source;
            const ImageHandle copy = load_scaled_image(
                path, 0, pixel_format_5551, pixel_format_5551, [&](int, int) { return row.loaded; }, &source);
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->width, row.loaded.width);
            EXPECT_EQ(source.width, 64);
        } else {
            const ImageHandle loaded = load_image(path, 0, pixel_format_5551);
            ASSERT_NE(loaded, nullptr);
            EXPECT_NE(
                scale_image_copy(loaded.get(), 0, row.loaded.width, row.loaded.height, pixel_format_5551),
                nullptr);
        }
        EXPECT_EQ(lookahead_decodes().hits - decodesBefore.hits, row.decodes.hits);
        EXPECT_EQ(lookahead_decodes().misses - decodesBefore.misses, row.decodes.misses);
        EXPECT_EQ(lookahead_scales().hits - scalesBefore.hits, row.scales.hits);
        EXPECT_EQ(lookahead_scales().misses - scalesBefore.misses, row.scales.misses);
    }
}

}  // namespace
