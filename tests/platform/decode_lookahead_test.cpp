// Decoding ahead: load_image gives the same image whether or not the picture was prefetched,
// never the old pixels of a file changed since, and nothing at all for a file it cannot read.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "picture_fixtures.h"
#include "platform/kit.h"
#include "platform/kit_settings.h"
#include "platform/raster/image_pixels.h"

namespace {

using namespace fixtures;

// Long enough for a worker to finish a small picture; the outcome must not depend on it.
void letTheWorkersRun() {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

TEST(DecodeLookahead, APrefetchedPictureAndItsScaledCopyAreTheSameAsWithout) {
    const std::string path = temp_path("lookahead_same.png");
    write_png(path, rgbGradient(300, 200, 1));
    for (const int format : {pixel_format_5650, pixel_format_5551, pixel_format_8888}) {
        // The plain pair is made before this format's prefetch, so it can serve as the reference
        // for the pair loaded after it.
        const ImageHandle plain = load_image(path, 0, format);
        const ImageHandle plainCopy = scale_image_copy(plain.get(), 0, 120, 90, format);
        // The size and both formats match the load and the copy made below; a copy of another size
        // would not be served from this work.
        prefetch_scaled_image(path, format, 120, 90, format);
        letTheWorkersRun();
        const ImageHandle ahead = load_image(path, 0, format);
        const ImageHandle aheadCopy = scale_image_copy(ahead.get(), 0, 120, 90, format);
        ASSERT_TRUE(plain && ahead && plainCopy && aheadCopy);
        EXPECT_TRUE(samePixels(*plain, *ahead)) << "format " << format;
        EXPECT_TRUE(samePixels(*plainCopy, *aheadCopy)) << "format " << format;
    }
}

TEST(DecodeLookahead, FinishedDecodesAreKeptWithinTheBudgetTheNewestFirst) {
    const std::string first = temp_path("lookahead_budget_1.png");
    const std::string second = temp_path("lookahead_budget_2.png");
    write_png(first, rgbGradient(100, 100, 1));
    write_png(second, rgbGradient(100, 100, 2));
    // One 100 x 100 5:6:5 picture: 200 bytes a row.
    KitSettings settings = desktop_kit_settings();
    // 100 rows of 200 bytes are 20,000 bytes, so a second picture of this size cannot be kept
    // beside the first.
    settings.lookahead_budget = 100 * 200;
    const KitSettingsScope onePicture(settings);
    // Look-ahead is switched off and on because the exact byte counts below need a start with
    // nothing kept from earlier tests.
    set_image_lookahead(false);
    set_image_lookahead(true);
    prefetch_image(first, pixel_format_5650);
    letTheWorkersRun();
    EXPECT_EQ(lookahead_bytes_kept(), 100u * 200);
    prefetch_image(second, pixel_format_5650);
    letTheWorkersRun();
    // Keeping both pictures would give 40,000. The total alone cannot tell which one stayed; the
    // load below does.
    EXPECT_EQ(lookahead_bytes_kept(), 100u * 200);
    // The first went; the second is kept and taken.
    const ImageHandle taken = load_image(second, 0, pixel_format_5650);
    ASSERT_TRUE(taken);
    // Loading a kept picture takes its bytes out of the budget. Had the first picture been the one
    // kept, loading the second would have left 20,000 here.
    EXPECT_EQ(lookahead_bytes_kept(), 0u);
    set_image_lookahead(false);
    set_image_lookahead(true);
}

TEST(DecodeLookahead, AFileChangedAfterItsPrefetchIsDecodedAnew) {
    const std::string path = temp_path("lookahead_changed.png");
    write_png(path, rgbGradient(64, 48, 1));
    prefetch_image(path, pixel_format_8888);
    letTheWorkersRun();
    // The new picture differs in size as well as in pixels, 80 x 40 against 64 x 48, so a stale
    // decode could not pass for it.
    write_png(path, rgbGradient(80, 40, 2));
    const ImageHandle loaded = load_image(path, 0, pixel_format_8888);
    // With look-ahead off, the next load has to decode the file itself, which makes it the
    // reference for the one before.
    set_image_lookahead(false);
    const ImageHandle fresh = load_image(path, 0, pixel_format_8888);
    set_image_lookahead(true);
    ASSERT_TRUE(loaded && fresh);
    EXPECT_TRUE(samePixels(*loaded, *fresh));
}

TEST(DecodeLookahead, PrefetchingAMissingOrBrokenFileChangesNothing) {
    const std::string broken = temp_path("lookahead_broken.png");
    // The name and the first four bytes are a PNG's, but the file's seven bytes are fewer than the
    // eight of a PNG signature.
    write_bytes(broken, Bytes{0x89, 'P', 'N', 'G', 1, 2, 3});
    const std::string missing = temp_path("lookahead_missing.png");
    const int imagesBefore = live_image_count();
    for (const std::string& path : {broken, missing}) {
        prefetch_image(path, pixel_format_5650);
        letTheWorkersRun();
        // The count is checked before the load as well, so that an image left over from the failed
        // prefetch would show by itself.
        EXPECT_EQ(live_image_count(), imagesBefore) << path;
        EXPECT_EQ(load_image(path, 0, pixel_format_5650), nullptr) << path;
    }
    EXPECT_EQ(live_image_count(), imagesBefore);
}

TEST(DecodeLookahead, ADecodeNeverAskedForIsNotCountedAsALiveImage) {
    const std::string path = temp_path("lookahead_unasked.png");
    write_png(path, rgbGradient(32, 32, 3));
    // Counts are compared with this starting value, since other images may be live already.
    const int imagesBefore = live_image_count();
    prefetch_scaled_image(path, pixel_format_5551, 16, 16, pixel_format_5551);
    letTheWorkersRun();
    EXPECT_EQ(live_image_count(), imagesBefore);
    set_image_lookahead(false);
    set_image_lookahead(true);
    // Dropping a decode that was never counted must not lower the count either.
    EXPECT_EQ(live_image_count(), imagesBefore);
    {
        // The handle lives only in this block, so the count rises by one on the load and falls
        // back when the block ends.
        const ImageHandle loaded = load_image(path, 0, pixel_format_5551);
        EXPECT_EQ(live_image_count(), imagesBefore + 1);
    }
    EXPECT_EQ(live_image_count(), imagesBefore);
}

struct CountCase {
    const char* what;
    bool prefetch;
    bool rewriteAfterPrefetch;
    int scaledWidth;  // the copy asked for at the load; the prefetch asks for one 40 wide
    // Hits come first, then misses, as the change made by one load. The scales below are the same
    // for one copy, so each pair has a single 1.
    LookaheadCount decodes;
    LookaheadCount scales;
};

// What the look-ahead served shows in its counts, not in the pixels, which are the same either way.
TEST(DecodeLookahead, CountsTheLoadsAndCopiesItServedAndThoseMadeAtTheCall) {
    // In the third row the picture is served but the copy is not, as 41 is not the 40 asked for
    // ahead. In the last row both miss, because a copy scaled from the old file is as stale as its
    // decode.
    const CountCase cases[] = {
        {"nothing asked for ahead", false, false, 40, {0, 1}, {0, 1}},
        {"the picture and its copy asked for ahead", true, false, 40, {1, 0}, {1, 0}},
        {"a copy of another size", true, false, 41, {1, 0}, {0, 1}},
        {"a file changed since it was asked for", true, true, 40, {0, 1}, {0, 1}},
    };
    const std::string path = temp_path("lookahead_counted.png");
    for (const CountCase& row : cases) {
        SCOPED_TRACE(row.what);
        write_png(path, rgbGradient(64, 48, 4));
        if (row.prefetch) {
            prefetch_scaled_image(path, pixel_format_5551, 40, 30, pixel_format_5551);
            // This waits for the work instead of sleeping, so the hits expected below do not hang
            // on how fast a worker runs.
            wait_for_image_lookahead();
        }
        if (row.rewriteAfterPrefetch) {
            // One more row, 49 instead of 48, and another seed make the file differ from the one
            // prefetched.
            write_png(path, rgbGradient(64, 49, 5));
        }
        // The counters carry on from row to row, so each row checks only what its own load and
        // copy added.
        const LookaheadCount decodesBefore = lookahead_decodes();
        const LookaheadCount scalesBefore = lookahead_scales();
        const ImageHandle loaded = load_image(path, 0, pixel_format_5551);
        ASSERT_NE(loaded, nullptr);
        EXPECT_NE(scale_image_copy(loaded.get(), 0, row.scaledWidth, 30, pixel_format_5551), nullptr);
        EXPECT_EQ(lookahead_decodes().hits - decodesBefore.hits, row.decodes.hits);
        EXPECT_EQ(lookahead_decodes().misses - decodesBefore.misses, row.decodes.misses);
        EXPECT_EQ(lookahead_scales().hits - scalesBefore.hits, row.scales.hits);
        EXPECT_EQ(lookahead_scales().misses - scalesBefore.misses, row.scales.misses);
    }
}

}  // namespace
