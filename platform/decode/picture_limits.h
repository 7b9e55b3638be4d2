#pragma once
// The largest pictures the decoders accept, checked against a file's header before any pixels
// are allocated.

#include <cstdint>

constexpr uint64_t largest_picture_side = 8192;
constexpr uint64_t largest_picture_area = 40'000'000;

inline bool picture_size_allowed(uint64_t width, uint64_t height) {
    return width > 0 && height > 0 && width <= largest_picture_side && height <= largest_picture_side &&
           width * height <= largest_picture_area;
}
