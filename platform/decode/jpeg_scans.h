#pragma once
// The scans of a JPEG file, counted from its markers without decoding any: a progressive file
// can repeat scans without end, and libjpeg decodes each over the whole picture.

#include <string_view>

// The number of scans in the bytes of a JPEG file, counting no further than stop_after + 1.
int count_jpeg_scans(std::string_view bytes, int stop_after);
