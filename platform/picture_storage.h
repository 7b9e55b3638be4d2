#pragma once
// What a picture costs the memory it lives in. The handheld's kit rounds each side of a picture
// up to the next power of two (at least 8) and stores 2 bytes a pixel for formats 0 and 1 and 4
// for format 3; its location word says whether the picture lives in video or main memory.

#include <cstdint>

constexpr uint64_t handheld_video_memory = 2u << 20;
// The display buffer and the drawing buffer: 2 x 512 x 272 pixels of 2 bytes.
constexpr uint64_t handheld_display_buffers = 2 * 512 * 272 * 2;
constexpr uint64_t handheld_main_memory = 24u << 20;

enum class MemoryPlace { video, main };

// Location words 1, 9 and 0x11 are video memory; 2, 0xa and 0x12 (and any other) main memory.
MemoryPlace memory_place(int location);

// A side as the handheld's kit stores it: the next power of two, at least 8.
uint64_t handheld_stored_side(int side);
// The bytes the handheld's kit takes for a width x height picture of the pixel format.
uint64_t handheld_picture_bytes(int width, int height, int format);
// The bytes this kit's decode of a width x height picture of the pixel format holds: its rows.
uint64_t decoded_picture_bytes(int width, int height, int format);
// The bytes this kit takes for a width x height picture of the pixel format, drawn once.
uint64_t desktop_picture_bytes(int width, int height, int format);
// The bytes a picture takes by the storage the kit settings count in.
uint64_t picture_bytes(int width, int height, int format);
