// The budgets of each run's settings against what they are sized for: a typical page of a 16-bit
// 1920 x 1080 background and two 800 x 1000 characters, and the runs' peak goals.

#include <gtest/gtest.h>

#include "platform/decode/picture_rows.h"
#include "platform/kit.h"
#include "platform/kit_settings.h"
#include "platform/picture_storage.h"

namespace {

const uint64_t background_decoded = decoded_picture_bytes(1920, 1080, pixel_format_5650);
const uint64_t character_decoded = decoded_picture_bytes(800, 1000, pixel_format_5551);

TEST(KitSettings, TheLookaheadHoldsTheNextPageAtTheSizeItShows) {
    const uint64_t screen_copy = desktop_picture_bytes(screen_width, screen_height, pixel_format_8888);
    EXPECT_EQ(desktop_kit_settings().lookahead_budget, image_lookahead_limit * screen_copy);
    EXPECT_LT(desktop_kit_settings().lookahead_budget, background_decoded + 2 * character_decoded);
}

TEST(KitSettings, TheWindowDecodesATypicalPageSideBySideAndKeepsItsCacheWithinItsGoal) {
    const KitSettings settings = desktop_kit_settings();
    EXPECT_GE(settings.decode_memory_budget, background_decoded + 2 * character_decoded);
    // Ten typical pages as the screen shows them, at least, and nothing that wrapped below 0.
    const uint64_t page_shown = desktop_picture_bytes(screen_width, screen_height, pixel_format_5650) +
                                2 * desktop_picture_bytes(200, 252, pixel_format_5551);
    EXPECT_GE(settings.picture_cache_budget, 10 * page_shown);
    EXPECT_LT(settings.picture_cache_budget + settings.decode_memory_budget + settings.lookahead_budget,
              48u << 20);
}

// Under its 20 MiB a headless run decodes a typical page's pictures side by side where their rows
// are scaled to the screen as they arrive, and one at a time where each is held whole; it keeps
// the window's look-ahead and cache.
TEST(KitSettings, AHeadlessRunDecodesATypicalPageSideBySideOnlyInOnePass) {
    const KitSettings headless = headless_kit_settings();
    EXPECT_GE(headless.decode_memory_budget, background_decoded);
    EXPECT_LT(headless.decode_memory_budget, 2 * character_decoded);
    const ScaleTarget background_shown{screen_width, screen_height, pixel_format_5650};
    const ScaleTarget character_shown{200, 252, pixel_format_5551};
    const uint64_t page_in_one_pass =
        decoding_bytes({1920, 1080, {}, true}, pixel_format_5650, background_shown) +
        2 * decoding_bytes({800, 1000, {}, true}, pixel_format_5551, character_shown);
    EXPECT_LE(page_in_one_pass, headless.decode_memory_budget);
    EXPECT_EQ(headless.lookahead_budget, desktop_kit_settings().lookahead_budget);
    EXPECT_EQ(headless.picture_cache_budget, desktop_kit_settings().picture_cache_budget);
}

}  // namespace
