#pragma once
// Sizes of files and of memory as messages give them to a reader.

#include <cstdint>
#include <string>

// "900 bytes", "64 KiB", "256 MiB", "1.5 MiB": whole units where the size is a whole number of
// them, else one decimal.
std::string byte_size_text(uint64_t bytes);
