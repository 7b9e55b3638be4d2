#pragma once

#include <optional>
#include <string>

#include "script/picture_name.h"

// "background room.png" or "foreground girl.png"; empty for no picture.
inline std::string describePicture(const std::optional<PictureName>& picture) {
    if (!picture) {
        return "";
    }
    return (picture->layer == PictureLayer::Background ? "background " : "foreground ") +
           std::string(picture->fileName);
}
