#pragma once
// The window's icon as a 32-bit BMP with alpha (desktop/window-icon.bmp), built into the
// program by cmake/window_icon.cmake.

extern const unsigned char window_icon_bmp[];
extern const unsigned long window_icon_bmp_size;
