#pragma once
// The look-ahead's workers make their scaled copies here: as scale_image_copy does, without
// taking a copy made ahead and without being counted in lookahead_scales.

#include "platform/kit.h"

ImageHandle scale_copy_ahead(const Image* source, int width, int height, int format);
// Counts in lookahead_scales a copy made as a picture's rows arrived: one made ahead as a hit,
// one made at the call as a miss.
void count_scaled_copy(bool made_ahead);
