#pragma once

#include <cstdint>

// The half-transparent black that the screens opened over the play screen lay over it first.
inline constexpr uint32_t dimming_colour = 0x80000000;
