/*
 * Works out whether one more foreground fits in memory beside those shown. The order is refusal
 * first, then add, which checks no limit itself; clear starts the count again. The storage setting
 * picks the way of counting: the handheld's model, or one charge for each distinct picture.
 * refusal and add must follow the same rule for shared pictures, or used would part from what was
 * checked.
 */
#include "player/foreground_budget.h"

#include <algorithm>

#include "platform/byte_size_text.h"
#include "platform/handheld_model.h"
#include "platform/kit.h"
#include "platform/kit_settings.h"
#include "platform/picture_storage.h"

namespace {

bool eachForegroundIsAPictureOfItsOwn() {
    return kit_settings().storage == PictureStorage::handheld;
}

}  // namespace

Refusal ForegroundBudget::refusal(std::string_view path, int loadedWidth, int loadedHeight, int shownWidth,
                                  int shownHeight) const {
    if (eachForegroundIsAPictureOfItsOwn()) {
        // The handheld's own model, so that the log gives the figures check gives.
        const PictureLoad load =
            handheldForegroundLoad(used, loadedWidth, loadedHeight, shownWidth, shownHeight);
        if (load.fits) {
            return {};
        }
        return {Fault::overBudget,
                "over the foreground budget: " + handheldLoadRefusal(load, MemoryPlace::video)};
    }
    const KitSettings& settings = kit_settings();
    uint64_t needed = 0;
    if (!sharesShownPicture(path, shownWidth, shownHeight)) {
        needed = picture_bytes(shownWidth, shownHeight, pixel_format_5551);
    }
    // Capping used at the budget keeps the unsigned subtraction from wrapping: 1200 used of a
    // budget of 1000 leaves 0.
    const uint64_t left = settings.foreground_budget - std::min(used, settings.foreground_budget);
    if (needed <= left) {
        return {};
    }
    return {Fault::overBudget, "over the foreground budget: needs " + byte_size_text(needed) + ", " +
                                   byte_size_text(left) + " of " +
                                   byte_size_text(settings.foreground_budget) + " left"};
}

bool ForegroundBudget::sharesShownPicture(std::string_view path, int shownWidth, int shownHeight) const {
    const auto sameNameAndSize = [&](const ShownPicture& picture) {
        return picture.width == shownWidth && picture.height == shownHeight && picture.path == path;
    };
    // The file's status is read only where a picture of its name and size is shown.
    if (std::none_of(shown.begin(), shown.end(), sameNameAndSize)) {
        return false;
    }
    // A file changed since it was shown has another stamp, and so needs a picture of its own.
    const FileStamp stamp = file_stamp(path);
    return std::any_of(shown.begin(), shown.end(), [&](const ShownPicture& picture) {
        return sameNameAndSize(picture) && picture.stamp == stamp;
    });
}

void ForegroundBudget::add(std::string_view path, int shownWidth, int shownHeight) {
    // Asked before the push below, or the picture would find itself and count as shared.
    const bool shared = sharesShownPicture(path, shownWidth, shownHeight);
    if (!shared) {
        shown.push_back({std::string(path), file_stamp(path), shownWidth, shownHeight});
    }
    // The same picture added twice has one entry in shown, but is charged twice with handheld
    // storage and once otherwise.
    if (!shared || eachForegroundIsAPictureOfItsOwn()) {
        used += picture_bytes(shownWidth, shownHeight, pixel_format_5551);
    }
}

void ForegroundBudget::clear() {
    shown.clear();
    used = 0;
}
