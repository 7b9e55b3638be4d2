/*
 * Works out picture sizes and positions in 32-bit float. The factors that factorsAfter takes from
 * a background feed shownSize and scaledPosition for later foregrounds, so calls must follow the
 * order of the pictures.
 */
#include "script/picture_sizing.h"

#include <cmath>
#include <limits>

#include "platform/kit.h"

namespace {

// A side of 100 at factor 1.875 is 187.5 and gives 188.
int scaledSide(int side, float factor) {
    return static_cast<int>(std::ceil(static_cast<float>(side) * factor));
}

float sideFactor(int screenSide, int pictureSide) {
    return static_cast<float>(screenSide) / static_cast<float>(pictureSide);
}

}  // namespace

ScaledSize shownSize(PictureLayer layer, ScaledSize own, PictureFactors factors) {
    if (layer == PictureLayer::Background) {
        return {screen_width, screen_height};
    }
    return {scaledSide(own.width, factors.x), scaledSide(own.height, factors.y)};
}

PictureFactors factorsAfter(PictureLayer layer, ScaledSize own, PictureFactors factors) {
    if (layer == PictureLayer::Foreground) {
        return factors;
    }
    return {sideFactor(screen_width, own.width), sideFactor(screen_height, own.height)};
}

int32_t scaledPosition(int32_t position, float factor) {
    const float product = static_cast<float>(position) * factor;
    // As a float the maximum rounds up to 2147483648, so >= catches every product too large for
    // the cast below.
    if (product >= static_cast<float>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (product <= static_cast<float>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(product);
}
