#include "platform/kit_settings.h"

#include "platform/handheld_model.h"
#include "platform/kit.h"
#include "platform/picture_storage.h"

namespace {

thread_local const KitSettings* settings_on_this_thread = nullptr;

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
