#pragma once
// GIF through giflib: the first frame on its logical screen, which is the picture's size. Pixels
// the frame leaves unpainted and its transparent colour stay transparent; a frame reaching past
// the screen is cut to it. A GIF without any colour table is drawn in a grey ramp.

#include <string>

#include "platform/kit.h"

ImageHandle decode_gif(const std::string& path, int format);
// The logical screen's size from the header alone; false where decode_gif would refuse it there.
bool read_gif_size(const std::string& path, int* width, int* height);
