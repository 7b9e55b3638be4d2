#pragma once
// Why the kit or the player refuses a file, a picture or a foreground: one word for each kind of
// refusal, so that what acts on a refusal asks its kind and never reads its log text.

#include <string>

enum class Fault {
    none,
    missing,            // no such file
    notRegularFile,     // a FIFO, a device, a socket
    folder,             // a folder where a file was asked for
    tooLarge,           // larger than the largest file of its kind
    outOfMemory,        // too large for the memory left
    unreadable,         // the system refused to open or read it
    linkOutOfNovel,     // it resolves to a place outside the novel's folder
    unknownExtension,   // no .png, .jpg or .gif
    notItsFormat,       // its bytes are not of the format its name gives
    overPictureLimits,  // its header claims a picture over the picture limits
    overDecodingWork,   // its scans would take more work than the limit allows
    truncated,          // its data ends before its last row
    broken,             // the decoder refused its data
    noPicture,          // a file of its format that holds no picture
    cancelled,          // the decode was stopped before it ended
    noPixelFormat,      // asked for in a pixel format the kit does not have
    overMemoryBound,    // too large for the memory its location names
    tooLargeToScale,    // its scaled copy cannot be made
    overBudget,         // over the memory the shown foregrounds may take
};

// A refusal and its text for the end of a log line; fault none (and no text) where nothing was
// refused.
struct Refusal {
    Fault fault = Fault::none;
    std::string text;

    explicit operator bool() const { return fault != Fault::none; }
};
