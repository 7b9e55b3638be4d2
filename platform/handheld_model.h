#pragma once
// The one model of the handheld that a --handheld run, check and the storyboard all ask: its
// main and video memory as its kit stores pictures (platform/picture_storage.h), what a picture
// needs there while it loads and why it is refused, and the glyphs its Latin system fonts have.
// Its memory card finds names whatever their case (find_path_any_case) and its decoders pick by
// the last extension (platform/decode/picture_decoder.h). Its clock, the time a page's commands
// take on its CPU, is platform/handheld_clock.h.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/picture_storage.h"

// The program's own share of main memory, measured from its MIPS build: its image, and its heap
// at the selection screen.
uint64_t handheld_program_bytes();

// The system fonts ltn0.pgf and ltn8.pgf hold ASCII and Latin-1 only; the handheld draws
// nothing, and moves the pen by nothing, for any other character.
bool handheld_has_glyph(char32_t character);

struct MemoryFigures {
    uint64_t main = 0;
    uint64_t video = 0;
};

// The bytes the handheld's 32-bit heap takes for a script of so many bytes and lines: its bytes
// once and where each line starts in them, as the script reader keeps them.
uint64_t handheldScriptBytes(std::size_t bytes, std::size_t lines);
// The bytes for one line of the text box of this length. Our estimate: a list slot, the object
// with its heap header, and the text where it is too long to live inside its string (15 bytes).
uint64_t handheldTextLineBytes(std::size_t textLength);

// What a picture's loading asks of its memory: the bytes it needs there at its peak (the loaded
// picture alone where that does not fit, else the loaded picture and its scaled copy, which
// exist together), and the bytes free before it.
struct PictureLoad {
    bool fits = false;
    uint64_t needed = 0;
    uint64_t free = 0;
};

// A foreground of width x height loading into the video memory left beside the display buffers
// and the foregrounds shown, which take foregroundsShown bytes, to be scaled to scaledWidth x
// scaledHeight.
PictureLoad handheldForegroundLoad(uint64_t foregroundsShown, int width, int height, int scaledWidth,
                                   int scaledHeight);
// Why a load that does not fit is refused, with the figures everywhere the same:
// "needs 2.0 MiB of video memory while it loads; 1.4 MiB are free".
std::string handheldLoadRefusal(const PictureLoad& load, MemoryPlace place);

class HandheldMemory {
public:
    // fixedMain: the program, and the selection screen with its thumbnails beneath the play
    // screen; scriptBytes: the script's commands.
    HandheldMemory(uint64_t fixedMain, uint64_t scriptBytes);

    // A background of width x height loads into main memory and is scaled to the screen; the
    // background before it is released first. Only a picture that fits is shown.
    PictureLoad loadBackground(int width, int height);
    // A foreground loads into video memory at its own size and is scaled to scaledWidth x
    // scaledHeight beside the foregrounds shown.
    PictureLoad addForeground(int width, int height, int scaledWidth, int scaledHeight);
    void clearForegrounds();
    // A background that cannot be loaded leaves the screen without one.
    void releaseBackground() { backgroundBytes = 0; }
    void addTextLine(std::size_t textLength);

    // What is held now, and the most held or asked for since the last startPage.
    MemoryFigures now() const;
    MemoryFigures pagePeak() const { return peak; }
    void startPage() { peak = now(); }

private:
    void asked(uint64_t main, uint64_t video);

    uint64_t fixedMain;
    uint64_t scriptBytes;
    uint64_t textBytes = 0;
    uint64_t backgroundBytes = 0;
    uint64_t foregroundBytes = 0;
    MemoryFigures peak;
};
