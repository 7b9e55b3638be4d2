/*
 * Serves a decoder its bytes in order, first from those start() read ahead and then from the
 * source behind readSome() and skipSome(). start() appends whatever the source gives next, so it
 * has to come before reads that go past the bytes held.
 */
#include "platform/decode/picture_input.h"

#include <algorithm>
#include <cstring>

std::string_view PictureInput::start(std::size_t count) {
    while (ahead.size() < count) {
        const std::size_t had = ahead.size();
        ahead.resize(count);
        const std::size_t got = readSome(ahead.data() + had, count - had);
        // Shrinks to what arrived: asked for 8 with 3 held and 2 read, it holds 5 and tries again.
        ahead.resize(had + got);
        if (got == 0) {
            break;
        }
    }
    return std::string_view(ahead).substr(0, std::min(count, ahead.size()));
}

std::size_t PictureInput::read(void* data, std::size_t count) {
    auto* out = static_cast<char*>(data);
    std::size_t filled = std::min(count, ahead.size() - aheadRead);
    std::memcpy(out, ahead.data() + aheadRead, filled);
    aheadRead += filled;
    while (filled < count) {
        const std::size_t got = readSome(out + filled, count - filled);
        if (got == 0) {
            // Set only by asking past the end; a read of exactly the remaining bytes leaves it
            // false.
            endReached = true;
            break;
        }
        filled += got;
    }
    return filled;
}

uint64_t PictureInput::skip(uint64_t count) {
    const auto fromAhead = static_cast<std::size_t>(std::min<uint64_t>(count, ahead.size() - aheadRead));
    aheadRead += fromAhead;
    // With 6 bytes left ahead, skip(10) passes those and asks the source for 4.
    const uint64_t passed = fromAhead + (count > fromAhead ? skipSome(count - fromAhead) : 0);
    endReached = endReached || passed < count;
    return passed;
}

std::size_t BytesInput::readSome(void* data, std::size_t count) {
    // The offset never exceeds the size, so the subtraction cannot wrap; at the end this gives 0,
    // which read() takes as the end.
    const std::size_t got = std::min(count, bytes.size() - offset);
    std::memcpy(data, bytes.data() + offset, got);
    offset += got;
    return got;
}

uint64_t BytesInput::skipSome(uint64_t count) {
    const auto passed = static_cast<std::size_t>(std::min<uint64_t>(count, bytes.size() - offset));
    offset += passed;
    return passed;
}
