#pragma once
// The screen's two 480 x 272 5:6:5 frame buffers. Everything draws into the back buffer;
// sync_frame swaps them so that the display shows the finished frame.

#include <cstdint>

#include <pixman.h>

// The buffer being drawn, as a pixman picture to composite onto.
pixman_image_t* screen_target();
// Its pixels, 480 per row.
uint16_t* screen_back_pixels();
// The buffer the display shows.
const uint16_t* screen_front_pixels();
void swap_screen_buffers();
