#include "platform/kit_settings.h"

#include "platform/picture_storage.h"

namespace {

KitSettings current_settings = desktop_kit_settings();

}  // namespace

KitSettings desktop_kit_settings() {
    KitSettings settings;
    settings.foreground_budget = 64u << 20;
    settings.storage = PictureStorage::desktop;
    return settings;
}

KitSettings handheld_kit_settings() {
    KitSettings settings;
    settings.foreground_budget = handheld_video_memory - handheld_display_buffers;
    settings.storage = PictureStorage::handheld;
    return settings;
}

void set_kit_settings(const KitSettings& settings) {
    current_settings = settings;
}

const KitSettings& kit_settings() {
    return current_settings;
}
