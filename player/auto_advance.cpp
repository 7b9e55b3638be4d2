/*
 * Decides when a waiting page turns by itself, by counting frames against a time worked out from
 * the length of the page's text. While the switch is off nothing is counted, no page turns and no
 * mark is drawn.
 */
#include "player/auto_advance.h"

#include "platform/kit.h"

namespace {

constexpr uint64_t frames_per_second = 60;
constexpr uint64_t fixed_pause_milliseconds = 1000;

// A play sign of three bars narrowing to the right, white on a dark frame.
constexpr int mark_left = 462;
constexpr int mark_top = 4;
constexpr uint32_t mark_colour = 0xFFFFFFFF;
constexpr uint32_t mark_frame_colour = 0xC0000000;

}  // namespace

void AutoAdvance::toggle() {
    on = !on;
    framesRead = 0;
}

bool AutoAdvance::frameRead(size_t textLength) {
    if (!on) {
        return false;
    }
    ++framesRead;
    const uint64_t milliseconds =
        fixed_pause_milliseconds + static_cast<uint64_t>(textLength) * static_cast<uint64_t>(readingTime);
    // Multiplying both sides out keeps the comparison in whole numbers: 40 bytes at 50 ms give
    // 3000 ms, so the 180th frame turns the page (180 * 1000 >= 3000 * 60).
    return framesRead * 1000 >= milliseconds * frames_per_second;
}

void AutoAdvance::drawMark() const {
    if (!on) {
        return;
    }
    draw_filled_rect(mark_left - 2, mark_top - 2, mark_left + 12, mark_top + 12, mark_frame_colour);
    draw_filled_rect(mark_left, mark_top, mark_left + 3, mark_top + 10, mark_colour);
    draw_filled_rect(mark_left + 3, mark_top + 2, mark_left + 6, mark_top + 8, mark_colour);
    draw_filled_rect(mark_left + 6, mark_top + 4, mark_left + 9, mark_top + 6, mark_colour);
}
