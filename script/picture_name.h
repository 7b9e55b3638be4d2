#pragma once

#include <cstdint>
#include <string_view>

// The two picture layers of a page: the background fills the screen, foregrounds lie over it.
enum class PictureLayer { Background, Foreground };

// A picture that a command loads when it runs: a file name inside the novel's folder of the
// layer, and where a foreground goes in the script's coordinates (0, 0 for a background, which
// fills the screen).
struct PictureName {
    PictureLayer layer;
    std::string_view fileName;
    int32_t x = 0;
    int32_t y = 0;
};
