#include "platform/kit_settings.h"

#include "platform/handheld_model.h"
#include "platform/kit.h"
#include "platform/picture_storage.h"

namespace {

thread_local const KitSettings* settings_on_this_thread = nullptr;

// The peaks a run is held to: the window's over ten pages of new pictures, a headless run's
// over one page.
constexpr uint64_t window_goal = 48u << 20;
constexpr uint64_t headless_goal = 20u << 20;
// Peak resident memory of runs that show one page of text and no picture (/usr/bin/time -v):
// the program, its libraries, fonts and screen. A headless run measured 12.2 MiB; the window
// 27.9 MiB with one page of the typical pictures below, of which 10.1 MiB were their decodes.
constexpr uint64_t headless_without_pictures = 12'500u << 10;
constexpr uint64_t window_without_pictures = 18u << 20;
// What the allocator and the workers' stacks add beside the pixels, measured as the rest of
// those peaks.
constexpr uint64_t run_overhead = 1u << 20;

// A typical page, the pictures the benchmarks turn: a 1920 x 1080 background and two 800 x 1000
// characters, in the formats the play screen loads them; and the same page as the screen shows
// it, the characters shrunk with the background to 200 x 252.
uint64_t typical_page_decoded() {
    return desktop_picture_bytes(1920, 1080, pixel_format_5650) +
           2 * desktop_picture_bytes(800, 1000, pixel_format_5551);
}
uint64_t typical_page_shown() {
    return desktop_picture_bytes(screen_width, screen_height, pixel_format_5650) +
           2 * desktop_picture_bytes(200, 252, pixel_format_5551);
}

// The next page as it will be shown: at most image_lookahead_limit copies, none larger than the
// screen in 32-bit pixels (a picture decoded ahead without a copy is kept whole, and the older
// ones go).
uint64_t next_page_shown() {
    return image_lookahead_limit * desktop_picture_bytes(screen_width, screen_height, pixel_format_8888);
}

}  // namespace

KitSettings desktop_kit_settings() {
    KitSettings settings;
    settings.foreground_budget = 48u << 20;
    settings.storage = PictureStorage::desktop;
    settings.lookahead_budget = next_page_shown();
    // One for each picture of a typical page: its background and two characters, decoded side
    // by side.
    settings.decode_workers = 3;
    settings.decode_memory_budget = typical_page_decoded();
    // What the window's goal leaves beside the run itself, the page's decodes, the next page
    // and the page shown: some twenty typical pages, for a reader going back and forth between
    // scenes.
    settings.picture_cache_budget = window_goal - window_without_pictures - run_overhead -
                                    settings.decode_memory_budget - settings.lookahead_budget -
                                    typical_page_shown();
    return settings;
}

KitSettings headless_kit_settings() {
    KitSettings settings = desktop_kit_settings();
    // What the headless goal leaves beside the run itself and its page, shown and cached: the
    // pictures decode one after another where two of them would not fit together.
    settings.decode_memory_budget =
        headless_goal - headless_without_pictures - run_overhead - 2 * typical_page_shown();
    return settings;
}

KitSettings handheld_kit_settings() {
    KitSettings settings;
    settings.foreground_budget = handheld_video_memory - handheld_display_buffers;
    settings.storage = PictureStorage::handheld;
    settings.glyphs = GlyphSet::handheld;
    // The handheld has no memory to spare for pictures not shown.
    settings.picture_cache_budget = 0;
    // One CPU, and room in video memory for one foreground loading at a time.
    settings.decode_workers = 1;
    settings.largest_video_memory_picture = handheld_video_memory - handheld_display_buffers;
    // The program as the MIPS build measured it, and the background shown while the next loads.
    settings.largest_main_memory_picture =
        handheld_main_memory - handheld_program_bytes() -
        handheld_picture_bytes(screen_width, screen_height, pixel_format_5650);
    return settings;
}

const KitSettings& kit_settings() {
    static const KitSettings desktop = desktop_kit_settings();
    return settings_on_this_thread ? *settings_on_this_thread : desktop;
}

KitSettingsOnThisThread::KitSettingsOnThisThread(const KitSettings& settings)
    : before(settings_on_this_thread) {
    settings_on_this_thread = &settings;
}

KitSettingsOnThisThread::~KitSettingsOnThisThread() {
    settings_on_this_thread = before;
}
