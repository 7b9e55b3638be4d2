#pragma once

#include <string_view>

// The two picture layers of a page: the background fills the screen, foregrounds lie over it.
enum class PictureLayer { Background, Foreground };

// A picture that a command loads when it runs: a file name inside the novel's folder of the layer.
struct PictureName {
    PictureLayer layer;
    std::string_view fileName;
};
