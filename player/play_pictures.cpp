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
constexpr int background_location = 0x12;

// The author sees which picture is missing or broken, and why; the script goes on without it.
void logUnloadable(const std::string& path, const std::string& reason) {
    std::cout << "Couldn't load picture: " << log_text(path) << " (" << reason << ")" << std::endl;
}

// A picture is opened only where its name stays inside the novel's folder; null otherwise. A
// name that differs from the file's only in case opens that file, as on the memory card. The kit
// gives it finished, scaled to the size sizeFor asks of its own, and its own size in source.
ImageHandle loadNovelPicture(const std::string& path, std::string_view fileName, int location, int format,
                             const ScaledSizeFor& sizeFor, ScaledSize* source) {
    if (!staysInsideNovelFolder(fileName)) {
        std::cout << "Refused picture outside the novel's folder: " << log_text(path) << std::endl;
        return nullptr;
    }
    const std::string used = cardPath(path);
    logCardPath(path, used);
    ImageHandle picture = load_scaled_image(used, location, format, format, sizeFor, source);
    if (!picture) {
        logUnloadable(used, image_load_failure());
    }
    return picture;
}

}  // namespace

Image* PlayState::addForeground(std::string_view fileName, int32_t x, int32_t y) {
    const std::string path = novel->filePath("foreground", fileName);
    const PictureFactors factors = scale;
    ScaledSize source;
    ImageHandle copy = loadNovelPicture(
        path, fileName, foreground_location, pixel_format_5551,
        [factors](int width, int height) {
            return ScaledSize{scaledSide(static_cast<uint16_t>(width), factors.x),
                              scaledSide(static_cast<uint16_t>(height), factors.y)};
        },
        &source);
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
    ScaledSize source;
    ImageHandle copy = loadNovelPicture(
        path, fileName, background_location, pixel_format_5650,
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
