#pragma once
// libpng's error and warning handlers for the reader: an error jumps back to the setjmp of the
// step under way, and nothing is printed. Where the error pointer given to libpng is a
// std::string, it receives the error's message.

#include <string>

#include <png.h>

inline void on_png_error(png_structp png, png_const_charp message) {
    if (auto* text = static_cast<std::string*>(png_get_error_ptr(png))) {
        *text = message;
    }
    png_longjmp(png, 1);
}

inline void on_png_warning(png_structp, png_const_charp) {}
