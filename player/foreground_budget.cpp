#include "player/foreground_budget.h"

#include "platform/byte_size_text.h"
#include "platform/kit.h"
#include "platform/kit_settings.h"
#include "platform/picture_storage.h"

Refusal ForegroundBudget::refusal(int loadedWidth, int loadedHeight, int shownWidth, int shownHeight) const {
    const KitSettings& settings = kit_settings();
    uint64_t needed = picture_bytes(shownWidth, shownHeight, pixel_format_5551);
    if (settings.storage == PictureStorage::handheld) {
        needed += picture_bytes(loadedWidth, loadedHeight, pixel_format_5551);
    }
    const uint64_t left = settings.foreground_budget - std::min(used, settings.foreground_budget);
    if (needed <= left) {
        return {};
    }
    return {Fault::overBudget, "over the foreground budget: needs " + byte_size_text(needed) + ", " +
                                   byte_size_text(left) + " of " +
                                   byte_size_text(settings.foreground_budget) + " left"};
}

void ForegroundBudget::add(int shownWidth, int shownHeight) {
    used += picture_bytes(shownWidth, shownHeight, pixel_format_5551);
}
