#include <cstdint>
#include <iostream>
#include <optional>
#include <string>

#include "library/card_path.h"
#include "library/novel.h"
#include "platform/log_text.h"
#include "player/picture_path.h"
#include "player/play_state.h"
#include "script/picture_sizing.h"

namespace {

constexpr int foreground_location = 0x11;
constexpr int background_location = 0x12;

// The author sees which picture is missing or broken, and why; the script goes on without it.
void logUnloadable(const std::string& path, const std::string& reason) {
    std::cout << "Couldn't load picture: " << log_text(path) << " (" << reason << ")" << std::endl;
}

// The path a picture of the novel is read from, or nothing where its name leaves the novel's
// folder. A name that differs from the file's only in case opens that file, as on the memory card.
std::optional<std::string> novelPicturePath(const std::string& path, std::string_view fileName) {
    if (!staysInsideNovelFolder(fileName)) {
        std::cout << "Refused picture outside the novel's folder: " << log_text(path) << std::endl;
        return std::nullopt;
    }
    std::string used = cardPath(path);
    logCardPath(path, used);
    return used;
}

// The kit gives the picture finished, scaled to the size sizeFor asks of its own, and its own
// size in source.
ImageHandle loadPicture(const std::string& path, int location, int format, const ScaledSizeFor& sizeFor,
                        ScaledSize* source) {
    ImageHandle picture = load_scaled_image(path, location, format, format, sizeFor, source);
    if (!picture) {
        logUnloadable(path, image_load_failure());
    }
    return picture;
}

}  // namespace

// A foreground past the budget is refused from its header, before it is decoded: the handheld,
// whose video memory has run out, shows nothing in its place. A header that cannot be read
// leaves the refusal to the load.
Image* PlayState::addForeground(std::string_view fileName, int32_t x, int32_t y) {
    const std::optional<std::string> path =
        novelPicturePath(novel->filePath("foreground", fileName), fileName);
    if (!path) {
        return nullptr;
    }
    const PictureFactors factors = scale;
    const ScaledSizeFor sizeFor = [factors](int width, int height) {
        return ScaledSize{scaledSide(static_cast<uint16_t>(width), factors.x),
                          scaledSide(static_cast<uint16_t>(height), factors.y)};
    };
    int width = 0;
    int height = 0;
    if (read_image_size(*path, &width, &height)) {
        const ScaledSize shown = sizeFor(width, height);
        const std::string refusal = foregroundBudget.refusal(width, height, shown.width, shown.height);
        if (!refusal.empty()) {
            logUnloadable(*path, refusal);
            return nullptr;
        }
    }
    ScaledSize source;
    ImageHandle copy = loadPicture(*path, foreground_location, pixel_format_5551, sizeFor, &source);
    if (!copy) {
        return nullptr;
    }
    copy->x = scaledPosition(x, scale.x);
    copy->y = scaledPosition(y, scale.y);
    foregroundBudget.add(copy->width, copy->height);
    foregrounds.push_back(std::move(copy));
    return foregrounds.back().get();
}

void PlayState::clearForegrounds() {
    for (ImageHandle& foreground : foregrounds) {
        foreground.reset();
    }
    foregrounds.clear();
    foregroundBudget.clear();
}

// A background that cannot be shown leaves the screen black and the factors as they were.
void PlayState::loadBackground(std::string_view fileName) {
    background.reset();
    const std::optional<std::string> path =
        novelPicturePath(novel->filePath("background", fileName), fileName);
    if (!path) {
        return;
    }
    ScaledSize source;
    ImageHandle copy = loadPicture(
        *path, background_location, pixel_format_5650,
        [](int, int) {
            return ScaledSize{screen_width, screen_height};
        },
        &source);
    if (!copy) {
        return;
    }
    scale = factorsAfterBackground(static_cast<uint16_t>(source.width), static_cast<uint16_t>(source.height));
    background = std::move(copy);
}
