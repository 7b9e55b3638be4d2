#pragma once
// What the player will make of a picture a script names, read from the file's status and its
// header alone: whether it opens a file, which one, and whether that file gives a picture.

#include <string>
#include <string_view>

#include "platform/handheld_clock.h"

enum class PictureFault {
    none,
    outsideNovel,    // the name climbs out of the novel's folder, so it is refused unread
    missing,         // no file, not even one whose name differs only in case
    unreadable,      // a folder, a device, a file that cannot be opened
    extension,       // an extension the player does not decode (.jpeg, .bmp, ...)
    wrongFormat,     // bytes of another format than the extension says
    header,          // a header that cannot be read, or a picture over the limits
    linkOutOfNovel,  // a link whose file lies outside the novel's folder, so it is refused
};

struct PictureProbe {
    std::string askedPath;  // the path as filePath joins it
    std::string path;       // the file the player opens: askedPath, or the one differing only in case
    PictureFault fault = PictureFault::none;
    std::string detail;  // what is wrong, as a message goes on after the picture's name
    int width = 0;
    int height = 0;
    // How its file is coded, and the bits of a pixel in its rows (a PNG's bit depth times its
    // channels; 24 for JPEG and 8 for GIF, which their decoders turn into pixels of their own).
    PictureCoding coding = PictureCoding::png;
    int pixelBits = 0;

    bool caseDiffers() const { return !path.empty() && path != askedPath; }
};

// Probes subfolder/fileName of the novel's folder as the player's picture loaders will open it,
// confined to that folder.
PictureProbe probePicture(const std::string& novelFolder, std::string_view subfolder,
                          std::string_view fileName);
// Probes the file at path as a PNG, the only format a thumbnail is read in, confined to the
// novel's folder.
PictureProbe probePng(const std::string& path, std::string_view novelFolder);
