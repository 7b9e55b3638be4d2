#include "platform/decode/jpeg_scans.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr uint8_t marker_prefix = 0xFF;
constexpr uint8_t start_of_scan = 0xDA;
constexpr uint8_t end_of_image = 0xD9;

bool is_restart(uint8_t code) {
    return code >= 0xD0 && code <= 0xD7;
}

// Markers that stand alone, without a length and a segment after them.
bool stands_alone(uint8_t code) {
    return code == 0x01 || is_restart(code);
}

}  // namespace

int count_jpeg_scans(std::string_view bytes, int stop_after) {
    const auto at = [bytes](std::size_t offset) { return static_cast<uint8_t>(bytes[offset]); };
    int scans = 0;
    // Past the start-of-image marker, segments follow one another, each a marker and a
    // big-endian length that counts itself; bytes between them are skipped as libjpeg skips them.
    std::size_t offset = 2;
    while (offset + 1 < bytes.size()) {
        if (at(offset) != marker_prefix || at(offset + 1) == marker_prefix || at(offset + 1) == 0) {
            ++offset;
            continue;
        }
        const uint8_t code = at(offset + 1);
        if (code == end_of_image) {
            break;
        }
        if (stands_alone(code)) {
            offset += 2;
            continue;
        }
        if (offset + 3 >= bytes.size()) {
            break;
        }
        offset += 2 + (static_cast<std::size_t>(at(offset + 2)) << 8 | at(offset + 3));
        if (code != start_of_scan) {
            continue;
        }
        if (++scans > stop_after) {
            break;
        }
        // The scan's coded data runs to the next marker: an 0xFF that is no stuffed zero and
        // no restart.
        while (offset + 1 < bytes.size() &&
               !(at(offset) == marker_prefix && at(offset + 1) != 0 && !is_restart(at(offset + 1)))) {
            ++offset;
        }
    }
    return scans;
}
