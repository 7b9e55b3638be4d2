#pragma once
// The colours the font tests draw in: white text without a shadow on opaque blue.

#include <cstdint>

inline constexpr uint32_t background = 0xFFFF0000;  // opaque blue
inline constexpr uint32_t text_colour = 0xFFFFFFFF;
inline constexpr uint32_t no_shadow = 0x00000000;
