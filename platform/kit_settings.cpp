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
// Peak resident memory of runs that show no picture (/usr/bin/time -v): the program, its
// libraries, fonts and screen. Headless runs of one page of text measured 11.9 to 12.5 MiB; the
// window measured 27.9 MiB with one page of the typical pictures below, of which 10.1 MiB were
// their decodes running side by side.
constexpr uint64_t headless_without_pictures = 12'500u << 10;
constexpr uint64_t window_without_pictures = 18u << 20;
// What a page adds beside its decodes: its copies shown and cached, and the allocator's and the
// workers' share. Measured as a headless page's peak, its pictures decoded one at a time, less
// the run without pictures and the largest decode: 17.1 - 12.2 - 4.0 MiB.
constexpr uint64_t page_beside_its_decodes = 1u << 20;
// The libraries' share differs from one system to another; this much is kept in hand.
constexpr uint64_t kept_in_hand = 1u << 20;

// A typical page's decodes, the pictures the benchmarks turn: a 1920 x 1080 background and two
// 800 x 1000 characters, in the formats the play screen loads them.
uint64_t typical_page_decoded() {
    return decoded_picture_bytes(1920, 1080, pixel_format_5650) +
           2 * decoded_picture_bytes(800, 1000, pixel_format_5551);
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
    // What the window's goal leaves beside the run, the page's decodes (10.1 MiB) and the next
    // page (4.0 MiB): 14.0 MiB, some sixteen typical pages at the size shown, for a reader going
    // back and forth between scenes.
    settings.picture_cache_budget = window_goal - window_without_pictures - settings.decode_memory_budget -
                                    settings.lookahead_budget - page_beside_its_decodes - kept_in_hand;
    return settings;
}

KitSettings headless_kit_settings() {
    KitSettings settings = desktop_kit_settings();
    // What the headless goal leaves beside the run and its page (5.8 MiB). A typical page's
    // pictures, scaled to the screen as their rows arrive, hold some 1 MiB together and decode
    // side by side; held whole (interlaced or progressive files), each is larger than half of it
    // and they decode one after another.
    settings.decode_memory_budget =
        headless_goal - headless_without_pictures - page_beside_its_decodes - kept_in_hand;
    return settings;
}

KitSettings handheld_kit_settings() {
    KitSettings settings;
    settings.foreground_budget = handheld_video_memory - handheld_display_buffers;
    settings.storage = PictureStorage::handheld;
    settings.glyphs = GlyphSet::handheld;
    // The next page as the handheld shows it: a background at the screen's size in main memory,
    // and foregrounds within the video memory they may take.
    settings.lookahead_budget =
        handheld_picture_bytes(screen_width, screen_height, pixel_format_5650) + settings.foreground_budget;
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
