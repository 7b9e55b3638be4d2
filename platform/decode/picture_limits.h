#pragma once
// The largest pictures the decoders accept (kit settings), checked against a file's header
// before any pixels are allocated.

#include <cstdint>

bool picture_size_allowed(uint64_t width, uint64_t height);
