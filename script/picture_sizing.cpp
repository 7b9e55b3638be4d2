#include "script/picture_sizing.h"

#include <cmath>
#include <limits>

#include "platform/kit.h"

namespace {

float sideFactor(int screenSide, uint16_t pictureSide) {
    return static_cast<float>(screenSide) / static_cast<float>(pictureSide);
}

}  // namespace

PictureFactors factorsAfterBackground(uint16_t width, uint16_t height) {
    return {sideFactor(screen_width, width), sideFactor(screen_height, height)};
}

int scaledSide(uint16_t side, float factor) {
    return static_cast<int>(std::ceil(static_cast<float>(side) * factor));
}

int32_t scaledPosition(int32_t position, float factor) {
    const float product = static_cast<float>(position) * factor;
    if (product >= static_cast<float>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (product <= static_cast<float>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(product);
}
