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

namespace {

using namespace fixtures;

// Long enough for a worker to finish a small picture; the outcome must not depend on it.
void letTheWorkersRun() {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

ScaledSizeFor fixedSize(int width, int height) {
    return [width, height](int, int) { return ScaledSize{width, height}; };
}

// A copy smaller than the picture is made ahead as its rows arrive, a larger one from the picture
// decoded whole; either way only the copy is kept, and it has the bytes of one made at the call.
TEST(DecodeLookahead, APrefetchedPictureAndItsScaledCopyAreTheSameAsWithout) {
    const KitServices services(desktop_kit_settings());
    const std::string path = temp_path("lookahead_same.png");
    write_png(path, rgbGradient(300, 200, 1));
    for (const int format : {pixel_format_5650, pixel_format_5551, pixel_format_8888}) {
        for (const ScaledSize size : {ScaledSize{120, 90}, ScaledSize{360, 240}}) {
            SCOPED_TRACE("format " + std::to_string(format) + ", copy " + std::to_string(size.width));
            const ImageHandle plain = load_image(path, 0, format);
            const ImageHandle plainCopy = scale_image_copy(plain.get(), 0, size.width, size.height, format);
            prefetch_image(path, format);
            letTheWorkersRun();
            const ImageHandle ahead = load_image(path, 0, format);
            prefetch_scaled_image(path, format, size.width, size.height, format);
            letTheWorkersRun();
            ScaledSize source;
            const ImageHandle aheadCopy =
                load_scaled_image(path, 0, format, format, fixedSize(size.width, size.height), &source);
            ASSERT_TRUE(plain && ahead && plainCopy && aheadCopy);
            EXPECT_TRUE(samePixels(*plain, *ahead));
            EXPECT_TRUE(samePixels(*plainCopy, *aheadCopy));
            EXPECT_EQ(source.width, 300);
            EXPECT_EQ(source.height, 200);
        }
    }
}

// A picture asked for with the copy the page shows is kept as that copy alone, however large the
// picture itself: 40 x 30 pixels of a 640 x 480 picture, at most 4 bytes a pixel.
TEST(DecodeLookahead, AScaledPrefetchKeepsOnlyItsCopy) {
    const std::string path = temp_path("lookahead_copy_only.png");
    write_png(path, rgbGradient(640, 480, 6));
    const KitServices services(desktop_kit_settings());
    prefetch_scaled_image(path, pixel_format_5551, 40, 30, pixel_format_5551);
    wait_for_image_lookahead();
    EXPECT_GT(lookahead_bytes_kept(), 0u);
    EXPECT_LE(lookahead_bytes_kept(), 40u * 30 * 4);
    prefetch_image(path, pixel_format_5551);
    wait_for_image_lookahead();
    // Asked for alone, the picture is kept whole, in at least 2 bytes a pixel.
    EXPECT_GE(lookahead_bytes_kept(), 640u * 480 * 2);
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

// A copy made ahead counts once load_scaled_image hands it out, as one made at the call does.
TEST(DecodeLookahead, ACopyMadeAheadCountsAsALiveImageOnceHandedOut) {
    const std::string path = temp_path("lookahead_copy_counted.png");
    write_png(path, rgbGradient(32, 32, 4));
    const KitServices services(desktop_kit_settings());
    const int imagesBefore = live_image_count();
    prefetch_scaled_image(path, pixel_format_5551, 16, 16, pixel_format_5551);
    wait_for_image_lookahead();
    EXPECT_EQ(live_image_count(), imagesBefore);
    const LookaheadCount before = lookahead_scales();
    {
        ScaledSize source;
        const ImageHandle copy = load_scaled_image(
            path, 0, pixel_format_5551, pixel_format_5551,
            [](int, int) {
                return ScaledSize{16, 16};
            },
            &source);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(lookahead_scales().hits, before.hits + 1);
        EXPECT_EQ(live_image_count(), imagesBefore + 1);
    }
    EXPECT_EQ(live_image_count(), imagesBefore);
}

// Pictures each larger than the memory the decodes running may hold take turns on the workers,
// each alone, and come out as without the look-ahead.
TEST(DecodeLookahead, PicturesOverTheDecodeBudgetDecodeOneAfterAnotherWithTheSamePixels) {
    std::vector<std::string> paths;
    for (int picture = 0; picture < 3; ++picture) {
        paths.push_back(temp_path("lookahead_turns_" + std::to_string(picture) + ".png"));
        write_png(paths.back(), rgbGradient(200, 150, 10 + picture));
    }
    KitSettings settings = desktop_kit_settings();
    settings.decode_workers = 3;
    settings.decode_memory_budget = 1;
    const KitServices services(settings);
    std::vector<ImageHandle> plain;
    for (const std::string& path : paths) {
        plain.push_back(load_image(path, 0, pixel_format_8888));
    }
    for (const std::string& path : paths) {
        prefetch_image(path, pixel_format_8888, DecodeStart::atOnce);
    }
    wait_for_image_lookahead();
    const LookaheadCount before = lookahead_decodes();
    for (std::size_t picture = 0; picture < paths.size(); ++picture) {
        const ImageHandle ahead = load_image(paths[picture], 0, pixel_format_8888);
        ASSERT_TRUE(ahead && plain[picture]) << paths[picture];
        EXPECT_TRUE(samePixels(*ahead, *plain[picture])) << paths[picture];
    }
    EXPECT_EQ(lookahead_decodes().hits - before.hits, paths.size());
}

struct CountCase {
    const char* what;
    // The copy asked for ahead; a width of 0 asks for the picture alone, -1 for nothing.
    ScaledSize ahead;
    bool rewriteAfterPrefetch;
    // The copy asked for at the load: through load_scaled_image, or the picture alone through
    // load_image.
    ScaledSize loaded;
    bool throughLoadScaled;
    // Hits come first, then misses, as the change made by one load. The scales below are the same
    // for one copy, so each pair has a single 1.
    LookaheadCount decodes;
    LookaheadCount scales;
};

// What the look-ahead served shows in its counts, not in the pixels, which are the same either
// way. A copy made ahead is kept alone, whether made as the rows arrive (smaller than the 64 x 48
// picture) or from the picture decoded whole (larger): only the load_scaled_image call asking for
// that very copy takes it, and load_image decodes the picture again.
TEST(DecodeLookahead, CountsTheLoadsAndCopiesItServedAndThoseMadeAtTheCall) {
    const CountCase cases[] = {
        {"nothing asked for ahead", {-1, 0}, false, {80, 60}, true, {0, 1}, {0, 1}},
        {"the picture and its copy asked for ahead", {80, 60}, false, {80, 60}, true, {1, 0}, {1, 0}},
        {"the picture alone asked for ahead", {0, 0}, false, {40, 30}, true, {1, 0}, {0, 1}},
        {"a copy of another size", {80, 60}, false, {81, 60}, true, {0, 1}, {0, 1}},
        {"a file changed since it was asked for", {80, 60}, true, {80, 60}, true, {0, 1}, {0, 1}},
        {"the picture after its copy asked for ahead", {80, 60}, false, {}, false, {0, 1}, {0, 0}},
        {"a smaller copy, nothing asked for ahead", {-1, 0}, false, {40, 30}, true, {0, 1}, {0, 1}},
        {"a smaller copy asked for ahead", {40, 30}, false, {40, 30}, true, {1, 0}, {1, 0}},
        {"a smaller copy of another size", {40, 30}, false, {41, 30}, true, {0, 1}, {0, 1}},
        {"a smaller copy of a file changed since", {40, 30}, true, {40, 30}, true, {0, 1}, {0, 1}},
        {"the picture after a smaller copy asked for ahead", {40, 30}, false, {}, false, {0, 1}, {0, 0}},
        {"the picture alone asked for ahead, loaded alone", {0, 0}, false, {}, false, {1, 0}, {0, 0}},
    };
    const std::string path = temp_path("lookahead_counted.png");
    for (const CountCase& row : cases) {
        SCOPED_TRACE(row.what);
        const KitServices services(desktop_kit_settings());
        write_png(path, rgbGradient(64, 48, 4));
        if (row.ahead.width > 0) {
            prefetch_scaled_image(path, pixel_format_5551, row.ahead.width, row.ahead.height,
                                  pixel_format_5551);
        } else if (row.ahead.width == 0) {
            prefetch_image(path, pixel_format_5551);
        }
        wait_for_image_lookahead();
        if (row.rewriteAfterPrefetch) {
            write_png(path, rgbGradient(64, 49, 5));
        }
        const LookaheadCount decodesBefore = lookahead_decodes();
        const LookaheadCount scalesBefore = lookahead_scales();
        if (row.throughLoadScaled) {
            ScaledSize source;
            const ImageHandle copy =
                load_scaled_image(path, 0, pixel_format_5551, pixel_format_5551,
                                  fixedSize(row.loaded.width, row.loaded.height), &source);
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->width, row.loaded.width);
            EXPECT_EQ(source.width, 64);
        } else {
            EXPECT_NE(load_image(path, 0, pixel_format_5551), nullptr);
        }
        EXPECT_EQ(lookahead_decodes().hits - decodesBefore.hits, row.decodes.hits);
        EXPECT_EQ(lookahead_decodes().misses - decodesBefore.misses, row.decodes.misses);
        EXPECT_EQ(lookahead_scales().hits - scalesBefore.hits, row.scales.hits);
        EXPECT_EQ(lookahead_scales().misses - scalesBefore.misses, row.scales.misses);
    }
}

}  // namespace
