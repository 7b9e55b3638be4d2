#include "platform/raster/composed_page.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_set>

#include "platform/kit.h"
#include "platform/raster/image_pixels.h"
#include "platform/raster/page_layers.h"
#include "platform/raster/screen.h"
#include "platform/trace.h"

namespace {

// Set while a page's layers are drawn; the list is null where only their trace lines are wanted.
bool taking_layers = false;
std::vector<PageLayer>* taken_layers = nullptr;

class TakingLayers {
public:
    explicit TakingLayers(std::vector<PageLayer>* layers) {
        taking_layers = true;
        taken_layers = layers;
    }
    ~TakingLayers() {
        taking_layers = false;
        taken_layers = nullptr;
    }
    TakingLayers(const TakingLayers&) = delete;
    TakingLayers& operator=(const TakingLayers&) = delete;
};

bool covers_screen(int x0, int y0, int64_t x1, int64_t y1) {
    return x0 <= 0 && y0 <= 0 && x1 >= screen_width && y1 >= screen_height;
}

// Whether the layer sets every pixel of the screen whatever was there before.
bool covers_screen_opaquely(const PageLayer& layer) {
    if (layer.image == nullptr) {
        return layer.colour >> 24 == 0xFF && covers_screen(layer.x0, layer.y0, layer.x1, layer.y1);
    }
    const Image& image = *layer.image;
    return image.format == pixel_format_5650 && image.pixels->picture &&
           covers_screen(layer.x0, layer.y0, int64_t{layer.x0} + image.width,
                         int64_t{layer.y0} + image.height);
}

// A picture whose every pixel is opaque or transparent at one place: drawn again later there,
// it sets again each pixel it set before, whatever came between.
struct PicturePlace {
    const ImagePixels* pixels;
    int x;
    int y;

    bool operator==(const PicturePlace&) const = default;
};

struct PicturePlaceHash {
    std::size_t operator()(const PicturePlace& place) const {
        const uint64_t position =
            uint64_t{static_cast<uint32_t>(place.x)} << 32 | static_cast<uint32_t>(place.y);
        return std::hash<const ImagePixels*>{}(place.pixels) ^ (std::hash<uint64_t>{}(position)*31);
    }
};

bool sets_pixels_without_blending(const Image& image) {
    return image.format == pixel_format_5551 || image.format == pixel_format_5650;
}

// Draws the layers bottom first, leaving out each picture that a later layer draws again at
// the same place: the screen ends as it would with all of them drawn.
void compose(const std::vector<PageLayer>& layers) {
    std::vector<bool> drawnAgainLater(layers.size(), false);
    std::unordered_set<PicturePlace, PicturePlaceHash> placesAbove;
    for (std::size_t index = layers.size(); index-- > 0;) {
        const PageLayer& layer = layers[index];
        if (layer.image != nullptr && sets_pixels_without_blending(*layer.image)) {
            drawnAgainLater[index] =
                !placesAbove.insert({layer.image->pixels.get(), layer.x0, layer.y0}).second;
        }
    }
    for (std::size_t index = 0; index < layers.size(); ++index) {
        if (!drawnAgainLater[index]) {
            draw_page_layer(layers[index]);
        }
    }
}

}  // namespace

bool take_page_layer(const PageLayer& layer) {
    if (!taking_layers) {
        return false;
    }
    if (taken_layers != nullptr) {
        taken_layers->push_back(layer);
    }
    return true;
}

void ComposedPage::draw(const std::function<void()>& drawLayers) {
    uint16_t* screen = screen_back_pixels();
    if (kept) {
        std::copy(pixels.begin(), pixels.end(), screen);
        if (kit_trace() != nullptr) {
            const TakingLayers traceOnly(nullptr);
            drawLayers();
        }
        return;
    }
    std::vector<PageLayer> layers;
    {
        const TakingLayers taking(&layers);
        drawLayers();
    }
    compose(layers);
    kept = !layers.empty() && covers_screen_opaquely(layers.front());
    if (kept) {
        pixels.assign(screen, screen + screen_width * screen_height);
    }
}
