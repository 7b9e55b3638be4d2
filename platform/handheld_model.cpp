#include "platform/handheld_model.h"

#include <algorithm>

#include "platform/kit.h"
#include "platform/memory_text.h"
#include "platform/mips_program_memory.h"

namespace {

// A string of the handheld's 32-bit library keeps up to 15 bytes inside itself; a longer one
// takes a heap block of its bytes and their end, rounded to 8, behind an 8-byte header.
uint64_t stringHeapBytes(std::size_t length) {
    constexpr std::size_t kept_inside = 15;
    constexpr uint64_t block_header = 8;
    return length <= kept_inside ? 0 : (length + 1 + 7) / 8 * 8 + block_header;
}

// Where a script's line starts in its bytes.
constexpr uint64_t line_start_bytes = 4;
// A text line (a string and its kind) in the text box's list.
constexpr uint64_t text_line_bytes = 28;

uint64_t freeBytes(uint64_t total, uint64_t used) {
    return used >= total ? 0 : total - used;
}

PictureLoad pictureLoad(uint64_t free, uint64_t loaded, uint64_t copy) {
    if (loaded > free) {
        return {false, loaded, free};
    }
    return {loaded + copy <= free, loaded + copy, free};
}

}  // namespace

uint64_t handheld_program_bytes() {
    return mips_program_image_bytes + mips_selection_screen_heap_bytes;
}

bool handheld_has_glyph(char32_t character) {
    constexpr char32_t last_latin1 = 0xFF;
    return character <= last_latin1;
}

PictureLoad handheldForegroundLoad(uint64_t foregroundsShown, int width, int height, int scaledWidth,
                                   int scaledHeight) {
    return pictureLoad(freeBytes(handheld_video_memory, handheld_display_buffers + foregroundsShown),
                       handheld_picture_bytes(width, height, pixel_format_5551),
                       handheld_picture_bytes(scaledWidth, scaledHeight, pixel_format_5551));
}

std::string handheldLoadRefusal(const PictureLoad& load, MemoryPlace place) {
    // A need is rounded up and a free amount down, so that a refusal never seems to fit.
    return "needs " + mebibytes(load.needed, Rounding::up) + " of " +
           (place == MemoryPlace::video ? "video" : "main") + " memory while it loads; " +
           mebibytes(load.free, Rounding::down) + " are free";
}

uint64_t handheldScriptBytes(std::size_t bytes, std::size_t lines) {
    return bytes + lines * line_start_bytes;
}

uint64_t handheldTextLineBytes(std::size_t textLength) {
    return text_line_bytes + stringHeapBytes(textLength);
}

HandheldMemory::HandheldMemory(uint64_t fixedMain, uint64_t scriptBytes)
    : fixedMain(fixedMain), scriptBytes(scriptBytes), peak(now()) {}

MemoryFigures HandheldMemory::now() const {
    return {fixedMain + scriptBytes + textBytes + backgroundBytes,
            handheld_display_buffers + foregroundBytes};
}

void HandheldMemory::asked(uint64_t main, uint64_t video) {
    peak.main = std::max(peak.main, main);
    peak.video = std::max(peak.video, video);
}

PictureLoad HandheldMemory::loadBackground(int width, int height) {
    backgroundBytes = 0;
    const uint64_t used = now().main;
    const PictureLoad load = pictureLoad(
        freeBytes(handheld_main_memory, used), handheld_picture_bytes(width, height, pixel_format_5650),
        handheld_picture_bytes(screen_width, screen_height, pixel_format_5650));
    asked(used + load.needed, now().video);
    if (load.fits) {
        backgroundBytes = handheld_picture_bytes(screen_width, screen_height, pixel_format_5650);
    }
    return load;
}

PictureLoad HandheldMemory::addForeground(int width, int height, int scaledWidth, int scaledHeight) {
    const uint64_t used = now().video;
    const PictureLoad load =
        handheldForegroundLoad(foregroundBytes, width, height, scaledWidth, scaledHeight);
    asked(now().main, used + load.needed);
    if (load.fits) {
        foregroundBytes += handheld_picture_bytes(scaledWidth, scaledHeight, pixel_format_5551);
    }
    return load;
}

void HandheldMemory::clearForegrounds() {
    foregroundBytes = 0;
}

void HandheldMemory::addTextLine(std::size_t textLength) {
    textBytes += handheldTextLineBytes(textLength);
    asked(now().main, now().video);
}
