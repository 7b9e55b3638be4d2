#include "platform/memory_text.h"

std::string mebibytes(uint64_t bytes, Rounding rounding) {
    constexpr uint64_t mebibyte = 1u << 20;
    // Tenths of a MiB, in whole numbers: bytes * 10 / MiB.
    uint64_t tenths = bytes * 10 / mebibyte;
    const uint64_t rest = bytes * 10 % mebibyte;
    if ((rounding == Rounding::up && rest > 0) || (rounding == Rounding::nearest && rest * 2 >= mebibyte)) {
        ++tenths;
    }
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MiB";
}
