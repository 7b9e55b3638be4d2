#pragma once
// How the play screen loads the pictures of each layer, in one place for loading them and for
// decoding them ahead: the folder of the novel they lie in, the kit's location word, and the
// pixel formats of the loaded picture and of the copy scaled to the screen.

#include <string_view>

#include "platform/kit.h"
#include "script/picture_name.h"

struct LayerLoading {
    std::string_view folder;
    int location;
    int format;
    int scaledFormat;
};

// Backgrounds have no alpha and live in main memory; foregrounds keep one bit of alpha and live
// in video memory.
inline constexpr LayerLoading background_loading{"background", 0x12, pixel_format_5650, pixel_format_5650};
inline constexpr LayerLoading foreground_loading{"foreground", 0x11, pixel_format_5551, pixel_format_5551};

constexpr const LayerLoading& loadingOf(PictureLayer layer) {
    return layer == PictureLayer::Background ? background_loading : foreground_loading;
}
