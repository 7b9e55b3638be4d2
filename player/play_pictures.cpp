#include <cstdint>
#include <iostream>
#include <string>

#include "library/card_path.h"
#include "library/novel.h"
#include "platform/log_text.h"
#include "player/picture_path.h"
#include "player/play_state.h"
#include "script/picture_sizing.h"

namespace {

constexpr int foreground_location = 0x11;
constexpr int scaled_foreground_location = 9;
constexpr int background_location = 0x12;
constexpr int scaled_background_location = 0xa;

// The author sees which picture is missing or broken, and why; the script goes on without it.
void logUnloadable(const std::string& path, const std::string& reason) {
    std::cout << "Couldn't load picture: " << log_text(path) << " (" << reason << ")" << std::endl;
}

// A picture is opened only where its name stays inside the novel's folder; null otherwise. A
// name that differs from the file's only in case opens that file, as on the memory card.
ImageHandle loadNovelPicture(const std::string& path, std::string_view fileName, int location, int format) {
    if (!staysInsideNovelFolder(fileName)) {
        std::cout << "Refused picture outside the novel's folder: " << log_text(path) << std::endl;
        return nullptr;
    }
    const std::string used = cardPath(path);
    logCardPath(path, used);
    ImageHandle picture = load_image(used, location, format);
    if (!picture) {
        logUnloadable(used, image_load_failure());
    }
    return picture;
}

// The kit makes no scaled copy past its largest side.
ImageHandle scaledCopy(const std::string& path, const Image& loaded, int location, int width, int height,
                       int format) {
    ImageHandle copy = scale_image_copy(&loaded, location, width, height, format);
    if (!copy) {
        logUnloadable(path,
                      "too large to scale to " + std::to_string(width) + " x " + std::to_string(height));
    }
    return copy;
}

}  // namespace

Image* PlayState::addForeground(std::string_view fileName, int32_t x, int32_t y) {
    const std::string path = novel->filePath("foreground", fileName);
    const ImageHandle loaded = loadNovelPicture(path, fileName, foreground_location, pixel_format_5551);
    if (!loaded) {
        return nullptr;
    }
    ImageHandle copy =
        scaledCopy(path, *loaded, scaled_foreground_location, scaledSide(loaded->width, scale.x),
                   scaledSide(loaded->height, scale.y), pixel_format_5551);
    if (!copy) {
        return nullptr;
    }
    copy->x = scaledPosition(x, scale.x);
    copy->y = scaledPosition(y, scale.y);
    foregrounds.push_back(std::move(copy));
    return foregrounds.back().get();
}

void PlayState::clearForegrounds() {
    for (ImageHandle& foreground : foregrounds) {
        foreground.reset();
    }
    foregrounds.clear();
}

// A background that cannot be shown leaves the screen black and the factors as they were.
void PlayState::loadBackground(std::string_view fileName) {
    const std::string path = novel->filePath("background", fileName);
    background.reset();
    const ImageHandle loaded = loadNovelPicture(path, fileName, background_location, pixel_format_5650);
    if (!loaded) {
        return;
    }
    ImageHandle copy =
        scaledCopy(path, *loaded, scaled_background_location, screen_width, screen_height, pixel_format_5650);
    if (!copy) {
        return;
    }
    scale = factorsAfterBackground(loaded->width, loaded->height);
    background = std::move(copy);
}
