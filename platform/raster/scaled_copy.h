#pragma once
// The look-ahead's workers make their scaled copies here: as scale_image_copy does, without
// taking a copy made ahead and without being counted in lookahead_scales.

#include "platform/kit.h"

ImageHandle scale_copy_ahead(const Image* source, int width, int height, int format);
