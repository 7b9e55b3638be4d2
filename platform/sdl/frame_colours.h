#pragma once
// The frame's 5:6:5 pixels as the 8:8:8 the window shows.

#include <cstdint>

// One 5:6:5 pixel as 0x00RRGGBB, widened by the screenshot writer's own widen_5650, so the
// window shows exactly the colours a screenshot holds.
uint32_t widenPixel(uint16_t pixel);

// A row of `width` pixels widened into `xrgb`.
void widenRow(const uint16_t* pixels, int width, uint32_t* xrgb);
