#include <cstdint>
#include <iostream>
#include <optional>
#include <string>

#include "library/card_path.h"
#include "library/novel.h"
#include "platform/log_text.h"
#include "player/picture_loading.h"
#include "player/picture_path.h"
#include "player/play_state.h"
#include "script/picture_sizing.h"

namespace {

// The author sees which picture is missing or broken, and why; the script goes on without it.
void logUnloadable(const std::string& path, const std::string& reason) {
    std::cout << "Couldn't load picture: " << log_text(path) << " (" << reason << ")" << std::endl;
}

// The path a picture of the layer is read from, or nothing where its name leaves the novel's
// folder. A name that differs from the file's only in case opens that file, as on the memory card.
std::optional<std::string> novelPicturePath(const Novel& novel, PictureLayer layer,
                                            std::string_view fileName) {
    const std::string path = novel.filePath(loadingOf(layer).folder, fileName);
    if (!staysInsideNovelFolder(fileName)) {
        std::cout << "Refused picture outside the novel's folder: " << log_text(path) << std::endl;
        return std::nullopt;
    }
    std::string used = cardPath(path);
    logCardPath(path, used);
    return used;
}

// The kit gives the picture finished, at the size the layer shows it at by the factors, and its
// own size in own.
ImageHandle loadPicture(const Novel& novel, const std::string& path, PictureLayer layer,
                        PictureFactors factors, ScaledSize* own) {
    const LayerLoading& loading = loadingOf(layer);
    ImageHandle picture = load_scaled_image(
        path, loading.location, loading.format, loading.scaledFormat,
        [layer, factors](int width, int height) {
            return shownSize(layer, {width, height}, factors);
        },
        own, novel.folder);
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
    const std::optional<std::string> path = novelPicturePath(*novel, PictureLayer::Foreground, fileName);
    if (!path) {
        return nullptr;
    }
    int width = 0;
    int height = 0;
    if (read_image_size(*path, &width, &height, novel->folder)) {
        const ScaledSize shown = shownSize(PictureLayer::Foreground, {width, height}, scale);
        const Refusal refusal = foregroundBudget.refusal(*path, width, height, shown.width, shown.height);
        if (refusal) {
            logUnloadable(*path, refusal.text);
            return nullptr;
        }
    }
    ScaledSize own;
    ImageHandle copy = loadPicture(*novel, *path, PictureLayer::Foreground, scale, &own);
    if (!copy) {
        return nullptr;
    }
    copy->x = scaledPosition(x, scale.x);
    copy->y = scaledPosition(y, scale.y);
    foregroundBudget.add(*path, copy->width, copy->height);
    foregrounds.push_back(std::move(copy));
    page.changed();
    return foregrounds.back().get();
}

void PlayState::clearForegrounds() {
    for (ImageHandle& foreground : foregrounds) {
        foreground.reset();
    }
    foregrounds.clear();
    foregroundBudget.clear();
    page.changed();
}

// A background that cannot be shown leaves the screen black and the factors as they were.
void PlayState::loadBackground(std::string_view fileName) {
    background.reset();
    page.changed();
    const std::optional<std::string> path = novelPicturePath(*novel, PictureLayer::Background, fileName);
    if (handheldMemory) {
        handheldMemory->releaseBackground();
    }
    if (!path) {
        return;
    }
    int width = 0;
    int height = 0;
    if (handheldMemory && read_image_size(*path, &width, &height)) {
        // Refused from its header by the handheld's model, with the figures check gives.
        const PictureLoad load = handheldMemory->loadBackground(width, height);
        if (!load.fits) {
            logUnloadable(*path, handheldLoadRefusal(load, MemoryPlace::main));
            return;
        }
    }
    ScaledSize own;
    ImageHandle copy = loadPicture(*novel, *path, PictureLayer::Background, scale, &own);
    if (!copy) {
        if (handheldMemory) {
            handheldMemory->releaseBackground();
        }
        return;
    }
    scale = factorsAfter(PictureLayer::Background, own, scale);
    background = std::move(copy);
}
