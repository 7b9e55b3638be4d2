#include "platform/kit_settings.h"

#include "platform/handheld_model.h"
#include "platform/kit.h"
#include "platform/picture_storage.h"

namespace {

KitSettings current_settings = desktop_kit_settings();

}  // namespace

KitSettings desktop_kit_settings() {
    KitSettings settings;
    settings.foreground_budget = 48u << 20;
    settings.storage = PictureStorage::desktop;
    // Some thirty pages' pictures at the screen's size: a reader going back and forth between
    // scenes finds them all.
    settings.picture_cache_budget = 32u << 20;
    // One for each picture of a typical page: its background and two characters.
    settings.decode_workers = 3;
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

void set_kit_settings(const KitSettings& settings) {
    current_settings = settings;
}

const KitSettings& kit_settings() {
    return current_settings;
}
