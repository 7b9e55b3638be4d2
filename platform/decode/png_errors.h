#pragma once
// libpng's error and warning handlers for the reader and the writer alike: an error jumps back
// to the setjmp of the step under way, and nothing is printed.

#include <png.h>

inline void on_png_error(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

inline void on_png_warning(png_structp, png_const_charp) {}
