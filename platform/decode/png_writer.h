#pragma once
// Screenshots: 5:6:5 pixels written as an 8-bit RGB PNG.

#include <cstdint>
#include <string>

// Each channel widened by repeating its top bits, so white stays 255. The file replaces one of
// its name only once it is written whole. False where it cannot be written or the size is not
// positive.
bool write_png_file(const std::string& path, const uint16_t* pixels565, int width, int height);
// As above; where it answers false, fault holds the reason ("No space left on device").
bool write_png_file(const std::string& path, const uint16_t* pixels565, int width, int height,
                    std::string& fault);
