#pragma once

#include <cstdint>
#include <string_view>

#include "script/line_kind.h"
#include "script/picture_sizing.h"

struct Image;

// What a script's commands act on: the text box and the picture layers of a screen. The play
// screen is the stage of a reader's run; a tool that runs a novel's commands without a screen
// brings a stage of its own.
class Stage {
public:
    virtual ~Stage() = default;

    // Lays the text out into lines of the given kind and appends them, then a gap line.
    virtual void addText(std::string_view text, LineKind kind) = 0;
    // Appends one line to the text box as it stands.
    virtual void addTextLine(std::string_view text, LineKind kind) = 0;
    // Replaces the background with the novel's picture background/fileName, scaled to the
    // screen; its size gives the factors for the foregrounds after it.
    virtual void loadBackground(std::string_view fileName) = 0;
    // Adds the novel's picture foreground/fileName over the pictures shown, sized and placed by
    // the factors; the new image, or null when none was made.
    virtual Image* addForeground(std::string_view fileName, int32_t x, int32_t y) = 0;
    // Removes every foreground picture; the factors stay.
    virtual void clearForegrounds() = 0;
    // The factors the next foreground will be sized and placed by, which the look-ahead needs
    // to size the next page's pictures as this stage will.
    virtual PictureFactors pictureFactors() const = 0;
};
