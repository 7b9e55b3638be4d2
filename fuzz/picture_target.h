#pragma once
// The body shared by the picture targets: the bytes become a picture file of the given
// extension, which load_image decodes and scale_image_copy scales.

#include <cstddef>
#include <cstdint>
#include <string_view>

int fuzzPicture(const uint8_t* data, size_t size, std::string_view extension);
