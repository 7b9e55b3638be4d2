/*
 * Turns a byte count into short text, in bytes below 1024, in KiB below 1 MiB and in MiB from
 * there up.
 */
#include "platform/byte_size_text.h"

#include <cstdio>

std::string byte_size_text(uint64_t bytes) {
    constexpr uint64_t kibibyte = 1024;
    constexpr uint64_t mebibyte = 1024 * kibibyte;
    if (bytes < kibibyte) {
        return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    }
    const uint64_t unit = bytes < mebibyte ? kibibyte : mebibyte;
    const char* name = unit == kibibyte ? "KiB" : "MiB";
    if (bytes % unit == 0) {
        return std::to_string(bytes / unit) + " " + name;
    }
    // 1536 is no whole number of KiB, so 1536 / 1024 prints as "1.5 KiB".
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", static_cast<double>(bytes) / static_cast<double>(unit), name);
    return text;
}
