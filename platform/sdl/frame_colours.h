#pragma once
// The frame's 5:6:5 pixels as the 8:8:8 the window shows.

#include <cstdint>

// One 5:6:5 pixel as 0x00RRGGBB, widened by the screenshot writer's own widen_5650, so the
// window shows exactly the colours a screenshot holds.
uint32_t widenPixel(uint16_t pixel);
